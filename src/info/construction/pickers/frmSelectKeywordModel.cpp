// A keyword entry shows the keyword alone; the first two levels' codes are compared with two digits,
// the third level's with three.
#include "info/construction/pickers/frmSelectKeywordModel.h"

#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {

// ParentCodes(level, kWidths) needs the codes above the level only, so three widths serve even the
// fourth level of the ministry's tree; the two-level picker uses just the first.
const std::vector<int> kWidths{2, 2, 3};

// The code is not shown but travels with each entry, because the query of the next level is
// filtered by it.
QList<CodePickerModel::Entry> keywordEntries(const dao::DatabasePtr &db, int level, const QStringList &parents)
{
    QList<CodePickerModel::Entry> entries;
    for (const MasterRow &row : ReadMasterLevel(db, masterlevels::Keyword[level], parents))
        entries.append({MasterText(row.name), EntryCode(row.code)});
    return entries;
}

// The keyword of a second-level entry: after its "code: " when it has one, else the whole text.
QString entryKeyword(const QString &text)
{
    // For "05: dam" the colon is at 2 and mid(4) skips it and the blank after it, giving "dam".
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon >= 0 ? text.mid(colon + 2) : text;
}

} // namespace

KeywordPickerModel::KeywordPickerModel(dao::WorkspacePtr workspace, int levelCount, QObject *parent)
    : CodePickerModel(std::move(workspace), levelCount, parent)
{
}

QString KeywordPickerModel::MissingMessage(int) const
{
    return QStringLiteral("業務キーワードが選択されていません。");
}

void KeywordPickerModel::setSelectKeyword(const QString &keyword)
{
    keyword_ = keyword;
    // The keyword is already stored here, so it is kept even when there is no list to search; the
    // lists are then left as they are.
    if (keyword.isEmpty() || !database())
        return;
    const int firstCount = int(Entries(0).size());
    for (int i = 0; i < firstCount; ++i) {
        // Entries(1) holds only the children of the chosen first-level entry, so that entry has to
        // be chosen before its keywords can be compared.
        Select(0, i);
        const QList<Entry> &second = Entries(1);
        for (int j = 0; j < second.size(); ++j) {
            if (entryKeyword(second[j].text).compare(keyword, Qt::CaseInsensitive) == 0) {
                Select(1, j);
                return;
            }
        }
    }
    // The failed walk has left the last first-level entry chosen; this puts the lists back to the
    // first one.
    if (firstCount > 0)
        Select(0, 0);
}

// ---- TECRIS keywords ----------------------------------------------------------------------------

frmSelectKeywordModel::frmSelectKeywordModel(dao::WorkspacePtr workspace, QObject *parent)
    : KeywordPickerModel(std::move(workspace), 2, parent)
{
}

QList<CodePickerModel::Entry> frmSelectKeywordModel::QueryLevel(int level)
{
    return keywordEntries(database(), level, ParentCodes(level, kWidths));
}

bool frmSelectKeywordModel::ComputeResults()
{
    keyword_ = CurrentText(1).trimmed();
    return true;
}

// ---- the ministry's keywords ------------------------------------------------------------------------

frmSelectNNKeywordModel::frmSelectNNKeywordModel(dao::WorkspacePtr workspace, QObject *parent)
    : KeywordPickerModel(std::move(workspace), 4, parent)
{
}

QList<CodePickerModel::Entry> frmSelectNNKeywordModel::QueryLevel(int level)
{
    return keywordEntries(database(), level, ParentCodes(level, kWidths));
}

// Decides how deep the chosen branch goes. The next level is queried straight away, so the level
// passed must have one below it: at most 2 in this four-level tree.
void frmSelectNNKeywordModel::FillBelow(int level)
{
    ClearFrom(level + 1);
    const QList<Entry> entries = QueryLevel(level + 1);
    if (entries.isEmpty()) {
        // An empty next level means the branch ends here. Every lower level is greyed, not just
        // the next, since deepestEnabledLevel searches from the bottom up.
        for (int below = level + 1; below < LevelCount(); ++below) {
            SetLevelEnabled(below, false);
            SetEntries(below, {{QString::fromUtf16(kAbsent), 0}});
        }
        return;
    }
    // An earlier, shorter branch may have greyed these levels. Those further down are enabled
    // while still empty, so no keyword counts as chosen until the user reaches the end of the
    // branch.
    for (int below = level + 1; below < LevelCount(); ++below)
        SetLevelEnabled(below, true);
    SetEntries(level + 1, entries);
    // A single entry leaves nothing to decide, so it is chosen at once.
    if (entries.size() == 1)
        Select(level + 1, 0);
}

// When a branch ends at the second level, levels 2 and 3 are greyed and the result is 1. Level 0
// is returned without a test, which is why IsKeywordChosen checks that the level is enabled.
int frmSelectNNKeywordModel::deepestEnabledLevel() const
{
    for (int level = LevelCount() - 1; level > 0; --level)
        if (LevelEnabled(level))
            return level;
    return 0;
}

bool frmSelectNNKeywordModel::IsKeywordChosen() const
{
    const int deepest = deepestEnabledLevel();
    return LevelEnabled(deepest) && CurrentIndex(deepest) >= 0;
}

QString frmSelectNNKeywordModel::RefusalMessage() const
{
    // An empty text means that there is no refusal. MissingMessage ignores its level here, so 0
    // stands for them all.
    return IsKeywordChosen() ? QString() : MissingMessage(0);
}

bool frmSelectNNKeywordModel::ComputeResults()
{
    keyword_ = CurrentText(deepestEnabledLevel()).trimmed();
    return true;
}

} // namespace dt
