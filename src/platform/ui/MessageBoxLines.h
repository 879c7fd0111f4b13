// The message box of the Qt answerer: Qt's own box, made wider wherever Qt's width would leave the
// last one or two characters of a paragraph on a line of their own ("…チェックしま" / "す。"), which
// a Japanese reader takes for a cut word.
#pragma once

#include <QMessageBox>

class QFont;

namespace dt::ui {

// The fewest characters the last line of a paragraph that wraps keeps.
inline constexpr int kLeastLastLine = 3;

// The narrowest text width from `width` up to `limit` (pixels) at which every paragraph of the plain
// `text`, wrapped at word boundaries in `font` as a label wraps it, is one line or ends on a line of at
// least kLeastLastLine characters; `width` when no width up to `limit` is such.
int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit);

class LineKeepingMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace dt::ui
