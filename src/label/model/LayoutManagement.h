// The rules of the designer's layout management: the rows the layout lists show, the check of a
// layout's name, and the new, delete and import operations on the open layout's sheets. Headless;
// the create, select and import dialogs and the designer's commands use them.
#pragma once

#include "label/model/LayoutSheets.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dt::label {

struct DesignerState;

// The four sheet kinds in list order (the index is shType).
QStringList SheetKindNames();
// The icon of a kind in the designer's icon list: "cd" (0, 1), "mo" (2), "case" (3).
QString SheetKindIcon(std::int32_t shType);

// The longest name and comment the create dialog takes.
inline constexpr int kLayoutTextLimit = 50;
inline const QString kNoLayoutNameMessage = QStringLiteral("レイアウト名を入力してください。");
inline const QString kLayoutNameExistsSuffix = QStringLiteral("は既に存在します。違うレイアウト名にしてください");
inline const QString kLayoutNameNotPlainMessage = QStringLiteral("レイアウト名に「\\」「/」「..」は使えません。");

// Why a name (already trimmed) cannot name a sheet of the layout: empty, not a plain name (a path
// separator or ".."), or the name of another sheet than `self` (letter case ignored). Nothing when
// the name is fine.
std::optional<QString> LayoutNameRefusal(const CDesignSheets &sheets, const QString &name,
                                         const CDesignSheet *self = nullptr);

struct LayoutListRow
{
    QString Name, Comment, Icon;
};
std::vector<LayoutListRow> LayoutListRows(const CDesignSheets &sheets);

// A new sheet from the template's sheet of its kind (position shType + 1 of the template), or a
// sheet with the defaults when the template is missing, refused or has no such sheet; named, kind,
// comment, the standard print position and its margin set, added to the layout, and the layout
// marked changed. `templatePath` is the install folder's template file.
inline const QString kStandardPrintPositionName = QStringLiteral("標準印刷位置");
std::shared_ptr<CDesignSheet> AddNewLayoutSheet(DesignerState &state, const QString &templatePath, const QString &name,
                                                std::int32_t shType, const QString &comment, const CPoint &margin);

// The sheet `importedName` of the sheets read for import added to the layout as `name`, with the
// kind and comment given; everything else it had in its file is kept. Nothing when there is no such
// sheet.
std::shared_ptr<CDesignSheet> AddImportedSheet(DesignerState &state, const QString &importedName, const QString &name,
                                               std::int32_t shType, const QString &comment);

// Removes the sheet of that name and marks the layout changed.
void DeleteLayoutSheet(DesignerState &state, const QString &name);

} // namespace dt::label
