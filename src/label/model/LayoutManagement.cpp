// The layout lists' rows, the name check and the new, import and delete operations on sheets.
#include "label/model/LayoutManagement.h"

#include "label/model/DesignerState.h"
#include "label/model/LayoutFile.h"

namespace dt::label {

// Supplies the texts and icons for the layout lists, checks names, and adds or removes sheets in
// the designer's state. New and imported sheets both come out of ImportSheets and go into
// LayoutSheets under their name as key. LayoutNameRefusal is not called by the add functions, so
// callers check the name first. LayoutChanged is set only after an operation has taken effect.
QStringList SheetKindNames()
{
    return {QStringLiteral("CD-Rラベル"), QStringLiteral("CD-Rラベルシール"), QStringLiteral("MOラベルシール"),
            QStringLiteral("ケースラベルシール")};
}

QString SheetKindIcon(std::int32_t shType)
{
    switch (shType) {
    case kSheetMoSeal:
        return QStringLiteral("mo");
    case kSheetCaseSeal:
        return QStringLiteral("case");
    default:
        return QStringLiteral("cd");
    }
}

std::optional<QString> LayoutNameRefusal(const CDesignSheets &sheets, const QString &name, const CDesignSheet *self)
{
    if (name.isEmpty())
        return kNoLayoutNameMessage;
    // The two dots are refused anywhere in the name, so "a..b" is turned down as well.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
        return kLayoutNameNotPlainMessage;
    const auto existing = sheets.Item(name);
    // A sheet being renamed may find itself under its own name; comparing the pointers lets it
    // keep that name.
    if (existing && existing.get() != self)
        return name + kLayoutNameExistsSuffix;
    return std::nullopt;
}

std::vector<LayoutListRow> LayoutListRows(const CDesignSheets &sheets)
{
    std::vector<LayoutListRow> rows;
    // Empty entries are skipped, so a row's index can be lower than the sheet's position in the
    // list.
    for (const auto &sheet : sheets)
        if (sheet)
            rows.push_back({sheet->Name(), sheet->Comment(), SheetKindIcon(sheet->shType())});
    return rows;
}

std::shared_ptr<CDesignSheet> AddNewLayoutSheet(DesignerState &state, const QString &templatePath, const QString &name,
                                                std::int32_t shType, const QString &comment, const CPoint &margin)
{
    // A template that is missing or refused gives a sheet with the defaults, never a sheet left over
    // from an earlier read.
    if (!CheckLayoutFileHeader(templatePath).ok() || !LoadSheetsForImport(state, templatePath).ok())
        state.ImportSheets.Clear();
    // Positions count from 1 while shType counts from 0: kind 2 takes the third sheet.
    auto sheet = state.ImportSheets.Item(shType + 1);
    // With no template sheet, Add creates one with the defaults. Otherwise it shares the
    // template's object, so the setters below change that same object.
    sheet = state.LayoutSheets.Add(sheet, 0, name, name);
    if (!sheet)
        return nullptr;
    sheet->setName(name);
    sheet->setComment(comment);
    sheet->setShType(shType);
    sheet->setPosName(kStandardPrintPositionName);
    sheet->Margin() = margin;
    state.LayoutChanged = true;
    return sheet;
}

std::shared_ptr<CDesignSheet> AddImportedSheet(DesignerState &state, const QString &importedName, const QString &name,
                                               std::int32_t shType, const QString &comment)
{
    const auto imported = state.ImportSheets.Item(importedName);
    if (!imported)
        return nullptr;
    const auto sheet = state.LayoutSheets.Add(imported, 0, name, name);
    sheet->setName(name);
    sheet->setComment(comment);
    sheet->setShType(shType);
    state.LayoutChanged = true;
    return sheet;
}

void DeleteLayoutSheet(DesignerState &state, const QString &name)
{
    // An unknown name leaves LayoutChanged untouched.
    if (!state.LayoutSheets.Contains(name))
        return;
    state.LayoutSheets.Remove(name);
    state.LayoutChanged = true;
}

} // namespace dt::label
