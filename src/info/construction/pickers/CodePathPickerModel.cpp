// A shown text is the code, ": " and the name, so a level's name starts two characters after its code.
#include "info/construction/pickers/CodePathPickerModel.h"

namespace dt {

// Turns a walk through a master's levels into one joined code and one joined name, and splits a
// joined code back into list choices. The widths drive both directions and also set the number of
// levels, so they are counted for the base before being moved into the member. Derived pickers
// supply just a level table, widths and a message.
CodePathPickerModel::CodePathPickerModel(dao::WorkspacePtr workspace, const MasterLevel *levels, std::vector<int> widths,
                                         QString missingMessage, QObject *parent)
    : CodePickerModel(std::move(workspace), int(widths.size()), parent), levels_(levels), widths_(std::move(widths)),
      missing_(std::move(missingMessage))
{
}

QList<CodePickerModel::Entry> CodePathPickerModel::QueryLevel(int level)
{
    QList<Entry> entries;
    for (const MasterRow &row : ReadMasterLevel(database(), levels_[level], ParentCodes(level, widths_)))
        entries.append({MasterText(row.code) + QStringLiteral(": ") + MasterText(row.name), EntryCode(row.code)});
    return entries;
}

bool CodePathPickerModel::ComputeResults()
{
    QString code, name;
    for (int level = 0; level < LevelCount(); ++level) {
        const QString shown = CurrentText(level);
        const int width = widths_[size_t(level)];
        code += shown.left(width);
        // With width 2, "03: ABC" gives the code "03" and, from position 4, the name "ABC".
        name += shown.mid(width + 2);
    }
    code_ = code;
    name_ = name;
    return true;
}

void CodePathPickerModel::ClearResults()
{
    code_.clear();
    name_.clear();
}

void CodePathPickerModel::setChosenCode(const QString &code)
{
    code_ = code;
    if (!database())
        return;
    // Widths 2, 1, 3, 1 split "0312341" into "03", "1", "234" and "1". Levels go top down because
    // each choice fills the list searched next.
    int start = 0;
    for (int level = 0; level < LevelCount(); ++level) {
        const int width = widths_[size_t(level)];
        SelectByCode(level, EntryCode(code.mid(start, width)));
        start += width;
    }
}

frmSelectBunyaModel::frmSelectBunyaModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePathPickerModel(std::move(workspace), masterlevels::Bunya, {2, 1, 3, 1}, QStringLiteral("業務分野が選択されていません。"), parent)
{
}

// Uses the same level table as the four-level picker, but three widths stop it at the third level.
frmSelectNNBunyaModel::frmSelectNNBunyaModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePathPickerModel(std::move(workspace), masterlevels::Bunya, {2, 2, 3}, QStringLiteral("業務分野が選択されていません。"), parent)
{
}

frmSelectRosenModel::frmSelectRosenModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePathPickerModel(std::move(workspace), masterlevels::Rosen, {1, 1, 3}, QStringLiteral("業務対象水系路線が選択されていません。"), parent)
{
}

} // namespace dt
