// The display order of the document and file lists: the column sort, the moves' command states, the
// note on folders where an order cannot be committed, and the commit that renumbers the records so
// their ids follow the list (the map is built here, the category modules apply it).
#pragma once

#include "categories/CategoryModule.h"
#include "views/ToolStatePatch.h"
#include "views/MainViews.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidget;

namespace dt {

// Sorts array[first … last] ascending in place; an index outside the array becomes its bound. The
// command states sort every row's number after each click on a row, so a list already in order
// (the usual case) must not cost the square of its length, as a quicksort on its first element would.
void SortLongArray(std::vector<std::int32_t> &array, int first, int last);
// The map for rows numbered `numbers` top to bottom: entry k = the new number of the row numbered
// k (the i-th row gets the i-th smallest number), 0 for numbers that do not occur; sized to the
// larger of the row count and the highest number, plus one.
RenumberMap BuildRenumberMap(const QList<std::int32_t> &numbers);
// True when some row would get another number.
bool RenumberPending(const QList<std::int32_t> &numbers, const RenumberMap &map);

enum class OrderList { None, DocList, FileList };

// The row-key prefix of the list under node K (parent P); empty when its order cannot be committed.
QString CommitPrefix(OrderList active, const QString &K, const QString &P);

// Column sort: the header's tag holds the direction used last ("" first, then 0 ascending, 1
// descending); the first click sorts ascending, each further click reverses.
void SortListByColumn(QTreeWidget *list, int column);

// The note shown after a move or sort in a folder whose order cannot be committed; empty for a
// node that needs none.
QString DisplayOrderNoteText(const QString &parentKey);

class RenumberFlow
{
public:
    struct Hooks
    {
        std::function<void(bool on)> dbWatch;
        std::function<void()> refreshStates;      // UpdateOrderCommandStates and UpdateFileCommandStates
        // Shows the note (frmConfirmOKOnly); true when "do not show again" was ticked. Without it the
        // note is a plain information box.
        std::function<bool(const QString &text)> showNote;
    };

    RenumberFlow(const MainViews &views, Hooks hooks = {}) : views_(views), hooks_(std::move(hooks)) {}

    // The active list (the window's active control).
    void setActiveList(OrderList active) { active_ = active; }
    OrderList activeList() const { return active_; }

    // CommitDisplayOrder: in check mode true when committing would change a number; else asks
    // "現在の順番で番号を振り直します。" and applies the map after OK; returns false.
    bool CommitDisplayOrder(bool checkOnly);
    ToolStatePatch UpdateOrderCommandStates();
    // ShowDisplayOrderNote: on the 1st, 6th, 11th … call for a meeting-type or OTHRS sub-folder.
    void ShowDisplayOrderNote();
    QString lastNote() const { return lastNote_; }

private:
    QTreeWidget *activeWidget() const;

    MainViews views_;
    Hooks hooks_;
    OrderList active_ = OrderList::None;
    int noteCounter_ = 0;
    QString lastNote_;
};

} // namespace dt
