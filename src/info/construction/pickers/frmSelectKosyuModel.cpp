// A work type's code is two characters and a method's three, so their names start at the fifth and
// sixth character of "code: name". The methods are looked up by the code the shown work type begins
// with, as the list shows it.
#include "info/construction/pickers/frmSelectKosyuModel.h"

#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {

constexpr int kNameStart[] = {4, 5};

// The name of a shown entry: after its first ":" (from its fixed start when it has none), trimmed.
QString entryName(const QString &text, int level)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    return (colon >= 0 ? text.mid(colon + 1) : text.mid(kNameStart[level])).trimmed();
}

} // namespace

frmSelectKosyuModel::frmSelectKosyuModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePickerModel(std::move(workspace), 2, parent)
{
}

QList<CodePickerModel::Entry> frmSelectKosyuModel::QueryLevel(int level)
{
    QStringList parents;
    if (level == 1) {
        const QString workType = CurrentText(0);
        const int colon = workType.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return {};
        parents << workType.left(colon).trimmed();
    }
    QList<Entry> entries;
    for (const MasterRow &row : ReadMasterLevel(database(), masterlevels::Kosyu[level], parents))
        entries.append({MasterText(row.code) + QStringLiteral(": ") + MasterText(row.name), EntryCode(row.code)});
    return entries;
}

bool frmSelectKosyuModel::ComputeResults()
{
    kosyu1_ = entryName(CurrentText(0), 0);
    kosyu2_ = entryName(CurrentText(1), 1);
    return true;
}

void frmSelectKosyuModel::ClearResults()
{
    kosyu1_.clear();
    kosyu2_.clear();
}

QString frmSelectKosyuModel::MissingMessage(int level) const
{
    return level == 0 ? QStringLiteral("工種が選択されていません。") : QStringLiteral("工法・型式が選択されていません。");
}

void frmSelectKosyuModel::setSelectKosyu1(const QString &name)
{
    kosyu1_ = name;
    if (name.isEmpty())
        return;
    const QList<Entry> &entries = Entries(0);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].text.mid(kNameStart[0]) == name) {
            Select(0, i);
            return;
        }
    }
}

void frmSelectKosyuModel::setSelectKosyu2(const QString &name)
{
    kosyu2_ = name;
    if (name.isEmpty())
        return;
    const QList<Entry> &entries = Entries(1);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].text.mid(kNameStart[1]) == name) {
            Select(1, i);
            return;
        }
    }
}

} // namespace dt
