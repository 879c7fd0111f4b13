// The rules of the background picture dialog (図の書式設定): the zoom and the two offsets of the
// current page's background picture as the dialog shows and limits them, what OK stores and what
// removing the picture leaves. Headless; the dialog wires its boxes to these.
#pragma once

#include "label/model/LayoutSheets.h"

#include <QString>

namespace dt::label {

struct DesignerState;

inline const QString kDeletePictureQuestion = QStringLiteral("現在の図を、背景から削除します。よろしいですか？");

// The page's values as the boxes show them ("0.0"): the zoom in percent, the offsets in millimetres.
QString PictureZoomText(const CDesignPage &page);
QString PictureOffsetText(std::int32_t twips);
// A box left by the user: the zoom's leading number kept within 1 to 200, an offset's within -99.9
// to 99.9, shown with one decimal.
QString CheckedPictureZoomText(const QString &text);
QString CheckedPictureOffsetText(const QString &text);

// OK: the zoom and the offsets (millimetres, rounded to whole twips) stored, the layout changed.
void ApplyPictureProperty(DesignerState &state, CDesignPage &page, const QString &zoomText, const QString &leftText,
                          const QString &topText);
// The picture removed from the page's background: no file, zoom 100, no offset; the layout changed.
void DeleteBackgroundPicture(DesignerState &state, CDesignPage &page);

} // namespace dt::label
