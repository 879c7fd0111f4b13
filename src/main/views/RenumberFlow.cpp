// The commit keeps the set of numbers a list holds and only reassigns them in display order, so
// gaps in the ids survive and no record takes a number another record of the folder keeps.
#include "views/RenumberFlow.h"

#include "common/basMSComctlLib.h"
#include "common/mdlRegConst.h"
#include "platform/ui/MessageSeam.h"
#include "views/CategoryContentView.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace dt {

namespace {

// Commits the display order of the document or file list by dealing the numbers already in use out
// again in row order. CommitDisplayOrder reads the numbers from the row keys, BuildRenumberMap
// pairs each with its new one, and the category module applies the map once the user agrees. With
// checkOnly the same path tells UpdateOrderCommandStates whether a commit is pending. active_
// picks the list for all of this. Sorting by a column only rearranges rows, and the numbers wait
// for a commit.
bool Starts(const QString &key, const char *prefix) { return KeyStartsWith(key, QLatin1String(prefix)); }

// Gives one entry per top-level row, in display order. BuildRenumberMap relies on an entry's index
// being the row's position.
QList<std::int32_t> RowNumbers(const QTreeWidget *list, const QString &prefix)
{
    QList<std::int32_t> numbers;
    numbers.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        numbers << KeyToID(ItemKey(list->topLevelItem(i)), prefix);
    return numbers;
}

// What the list shows, for the module to tell whether its records are still these: the ids as
// numbered, and the texts read from the rows while the module's call lasts.
ShownRows ShownRowsOf(const QTreeWidget *list, const QList<std::int32_t> &numbers)
{
    ShownRows shown;
    for (int column = 0; column < list->columnCount(); ++column)
        shown.columnKeys << ListColumnKey(list, column);
    shown.ids.assign(numbers.begin(), numbers.end());
    // Holds the list pointer, not the texts, so it must not outlive the list. A row index past the
    // end gives an empty text.
    shown.text = [list](std::size_t row, qsizetype column) {
        const QTreeWidgetItem *item = list->topLevelItem(int(row));
        return item ? item->text(int(column)) : QString();
    };
    return shown;
}

} // namespace

// Sorts the part from first to last, both included. A bound outside the array falls back to that
// end, so -1, -1 sorts everything, while 1 and 3 in an array of five sort the middle three.
void SortLongArray(std::vector<std::int32_t> &array, int first, int last)
{
    if (array.empty())
        return;
    const int upper = int(array.size()) - 1;
    if (first < 0 || first > upper)
        first = 0;
    if (last < 0 || last > upper)
        last = upper;
    if (first < last)
        std::sort(array.begin() + first, array.begin() + last + 1);
}

// The index is the old number and the value the new one; 0 marks a number that got no entry. Rows
// showing 7, 2, 5 sort to 2, 5, 7, so the map has eight entries with 7 → 2, 2 → 5 and 5 → 7.
RenumberMap BuildRenumberMap(const QList<std::int32_t> &numbers)
{
    std::vector<std::int32_t> sorted(numbers.begin(), numbers.end());
    // Starting from the row count keeps m from being negative, so the map's size is valid even for
    // an empty list.
    std::int32_t m = std::int32_t(numbers.size());
    for (std::int32_t k : numbers)
        m = std::max(m, k);
    RenumberMap map(std::size_t(m) + 1, 0);
    SortLongArray(sorted, -1, -1);
    for (int i = 0; i < numbers.size(); ++i) {
        const std::int32_t k = numbers[i];
        // Numbers below 1 get no entry, which also keeps a negative number from indexing the
        // vector.
        if (k >= 1 && k <= m)
            map[std::size_t(k)] = sorted[std::size_t(i)];
    }
    return map;
}

// True as soon as one number would change: 7, 2, 5 is pending at its first row, 2, 5, 7 is not.
bool RenumberPending(const QList<std::int32_t> &numbers, const RenumberMap &map)
{
    for (std::int32_t k : numbers)
        if (k >= 0 && std::size_t(k) < map.size() && map[std::size_t(k)] != k)
            return true;
    return false;
}

// Gives the key prefix of the active list's rows, or an empty text where no order can be
// committed. The document list needs an exact folder key or a building kind; the file list also
// accepts keys that merely start with a known prefix, so "dirplan3" gives "fileplan".
QString CommitPrefix(OrderList active, const QString &K, const QString &P)
{
    if (active == OrderList::DocList) {
        static constexpr const char *pairs[][2] = {{"drawings", "docdrws"}, {"drawingf", "docdrwf"},
                                                   {"spec", "docspec"},     {"meet", "docmeet"},
                                                   {"plan", "docplan"},     {"othrs", "docothrs"},
                                                   {"facility", "docfacility"}};
        for (const auto &p : pairs)
            if (K == QLatin1String(p[0]))
                return QLatin1String(p[1]);
        return IsBuildingKindKey(K) ? QStringLiteral("doc") + K : QString();
    }
    if (active == OrderList::FileList) {
        if (K == u"meet" || IsMeetTypeNode(K) || Starts(K, "dirmeet"))
            return QStringLiteral("filemeet");
        if (K == u"plan" || Starts(K, "dirplan"))
            return QStringLiteral("fileplan");
        if (K == u"othrs" || Starts(K, "othrs_folder") || Starts(K, "dirothrs"))
            return QStringLiteral("fileothrs");
        if (K == u"facility" || Starts(K, "dirfacility"))
            return QStringLiteral("filefacility");
        if (IsBuildingKindKey(K))
            return QStringLiteral("file") + K;
        // The parent's key is tried last, so it decides only when the node's own key matched
        // nothing.
        if (IsBuildingKindKey(P))
            return QStringLiteral("file") + P;
    }
    return QString();
}

void SortListByColumn(QTreeWidget *list, int column)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    QTreeWidgetItem *header = list->headerItem();
    bool isNumber = false;
    const int d = header->data(column, kItemTagRole).toString().toInt(&isNumber);
    // The header tag holds the direction of the next sort. Without a number the first click sorts
    // ascending and stores "0"; the second reads 0, sorts descending and stores "1"; the third is
    // ascending again.
    const bool ascending = !isNumber || d != 0;
    header->setData(column, kItemTagRole, ascending ? QStringLiteral("0") : QStringLiteral("1"));
    ReadListFacts(list); // a column of file facts sorts by what every row's file says
    list->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The list is sorted once; rows added later go to the end. Turning sorting off also stops the
    // captions acting as buttons, which they must stay for the next sort.
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
}

// Takes the key of the selected node's parent, so the note belongs to nodes directly below these
// two folders and not to the folders themselves. Empty means there is nothing to show.
QString DisplayOrderNoteText(const QString &parentKey)
{
    if (parentKey == u"meet")
        return QStringLiteral("打合せ簿のサブフォルダでは並び順確定はおこなえません。\r\n\r\n"
                              "並び順の変更は、打合せ簿フォルダを選択しておこなってください。");
    if (parentKey == u"othrs")
        return QStringLiteral("その他サブフォルダでは並び順確定はおこなえません。\r\n\r\n"
                              "並び順の変更は、その他フォルダを選択しておこなってください。");
    return QString();
}

// Can be null even with a list active, when the window supplied no such widget, so callers test
// the result.
QTreeWidget *RenumberFlow::activeWidget() const
{
    switch (active_) {
    case OrderList::DocList: return views_.docList;
    case OrderList::FileList: return views_.fileList;
    case OrderList::None: return nullptr;
    }
    return nullptr;
}

// Returns true only for checkOnly with a change pending. A real commit returns false whether it
// succeeded, failed or was cancelled, so the result says nothing about success.
bool RenumberFlow::CommitDisplayOrder(bool checkOnly)
{
    const SelectionKeys s = CurrentKeys(views_);
    const QString &K = s.K, &P = s.P;
    if (K.isEmpty())
        return false;
    QTreeWidget *list = activeWidget();
    const QString prefix = CommitPrefix(active_, K, P);
    // With fewer than two rows there is no order to change.
    if (!list || prefix.isEmpty() || list->topLevelItemCount() < 2)
        return false;
    const QList<std::int32_t> numbers = RowNumbers(list, prefix);
    // Numbers already in order are what the reassignment would give them: nothing is pending, and
    // the command states asked after every change of a long list need no map.
    if (checkOnly && std::is_sorted(numbers.begin(), numbers.end()))
        return false;
    const RenumberMap map = BuildRenumberMap(numbers);
    const bool pending = RenumberPending(numbers, map);
    if (checkOnly)
        return pending;
    if (!pending)
        return false;
    if (ui::MsgBox(QStringLiteral("現在の順番で番号を振り直します。"), QStringLiteral("並べ替えの確認"),
                   ui::Icon::Question, ui::Buttons::OkCancel, 0, views_.mainWindow) != ui::Answer::Ok)
        return false;

    // Switched off for the module's work and on again after the catch block, so a failure restores
    // it too. An early return between the two calls would leave it off.
    if (hooks_.dbWatch)
        hooks_.dbWatch(false);
    // Taken before the module runs, because its announcement can change the rows and the selection
    // while the call lasts.
    const ViewSelection selection = CurrentSelection(views_);
    CategoryModule &module = CategoryModuleOf(selection.node.category);
    try {
        // The module announces what moved; the record shown follows through that announcement.
        const ShownRows shown = ShownRowsOf(list, numbers);
        // Records are renumbered within the selected node's scope, files within the record they
        // belong to.
        if (active_ == OrderList::DocList)
            module.RenumberRecords(map, selection.node.scope, shown);
        else
            module.RenumberFiles(selection.record.recordId, map, selection.record.scope, shown);
    } catch (...) {
        // The category reports and rolls back its own failure; the states are refreshed below.
    }
    if (hooks_.dbWatch)
        hooks_.dbWatch(true);
    if (hooks_.refreshStates)
        hooks_.refreshStates();
    return false;
}

ToolStatePatch RenumberFlow::UpdateOrderCommandStates()
{
    int n = 0, p = 0;
    if (QTreeWidget *list = activeWidget()) {
        const SelectionKeys s = CurrentKeys(views_);
        // In this case n and p stay 0, which turns off both move commands and EDIT_SELALL.
        if (!(active_ == OrderList::DocList && IsMeetTypeNode(s.K))) {
            n = list->topLevelItemCount();
            QTreeWidgetItem *row = SelectedRow(list);
            p = row ? list->indexOfTopLevelItem(row) + 1 : 0;
        }
    }
    // p counts from 1: of three rows, the first can only move down and the last only up.
    const bool up = n > 1 && p > 1;
    const bool down = n > 1 && p < n;
    const bool commit = CommitDisplayOrder(true);
    ToolStatePatch patch;
    patch.tools[QStringLiteral("MOVE_UP")].enabled = up;
    patch.tools[QStringLiteral("MOVE_DOWN")].enabled = down;
    patch.tools[QStringLiteral("COMMIT_SORT_ORDER")].enabled = commit;
    patch.tools[QStringLiteral("EDIT_SELALL")].enabled = n > 0;
    // Slots 4 to 6 and 7 to 9 carry the same three states, so both groups must be set together.
    patch.fileRibbonEnabled[4] = patch.fileRibbonEnabled[7] = up;
    patch.fileRibbonEnabled[5] = patch.fileRibbonEnabled[8] = down;
    patch.fileRibbonEnabled[6] = patch.fileRibbonEnabled[9] = commit;
    return patch;
}

void RenumberFlow::ShowDisplayOrderNote()
{
    lastNote_.clear();
    if (active_ != OrderList::DocList || !views_.docList || views_.docList->topLevelItemCount() < 2)
        return;
    // The counter runs through 0 to 4 and only 1 lets the note through, so one call in five can
    // show it. It advances before the node is tested, so a call without a selected node uses up
    // its turn.
    noteCounter_ = (noteCounter_ + 1) % 5;
    QTreeWidgetItem *node = SelectedNode(views_.tree);
    if (noteCounter_ != 1 || !node)
        return;
    if (ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("ShowSortOrderMessage"), 1) == 0)
        return;
    const QString text = DisplayOrderNoteText(ItemKey(node->parent()));
    if (text.isEmpty())
        return;
    lastNote_ = text;
    bool neverAgain = false;
    // Only the hook can report that the user wants no more notes; the plain message box leaves
    // neverAgain false.
    if (hooks_.showNote)
        neverAgain = hooks_.showNote(text);
    else
        ui::MsgBox(text, QStringLiteral("並び順確定に関する注意"), ui::Icon::Information, ui::Buttons::Ok, 0,
                   views_.mainWindow);
    if (neverAgain)
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("ShowSortOrderMessage"), 0);
}

} // namespace dt
