// The taken rows are owned by one object kept with the list: it deletes them a batch per pass of the
// event loop and, being the list's child, whatever is left when the list goes. A taken row belongs to
// no view, so nothing reaches it through the list, its key index or its selection any more.
#include "views/TakenRows.h"

#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace dt {

namespace {

constexpr char kTakenRows[] = "dtTakenRows";
// Rows deleted in one pass of the event loop: a millisecond or two, so that input stays prompt.
constexpr int kDeleteBatch = 500;

class TakenRows : public QObject
{
public:
    explicit TakenRows(QTreeWidget *list) : QObject(list)
    {
        setObjectName(QLatin1String(kTakenRows));
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { deleteBatch(); });
    }

    static TakenRows *of(const QTreeWidget *list, bool make)
    {
        auto *rows = list->findChild<TakenRows *>(QLatin1String(kTakenRows), Qt::FindDirectChildrenOnly);
        return rows || !make ? rows : new TakenRows(const_cast<QTreeWidget *>(list));
    }

    void take(const QList<QTreeWidgetItem *> &rows)
    {
        rows_.reserve(rows_.size() + size_t(rows.size()));
        for (QTreeWidgetItem *row : rows)
            rows_.emplace_back(row);
        if (!rows_.empty())
            timer_.start();
    }

    int waiting() const { return int(rows_.size()); }

private:
    void deleteBatch()
    {
        for (int done = 0; done < kDeleteBatch && !rows_.empty(); ++done)
            rows_.pop_back();
        if (rows_.empty()) {
            timer_.stop();
            // The emptied vector gives its block back too.
            std::vector<std::unique_ptr<QTreeWidgetItem>>().swap(rows_);
        }
    }

    std::vector<std::unique_ptr<QTreeWidgetItem>> rows_;
    QTimer timer_;
};

} // namespace

void TakeAllListRows(QTreeWidget *list)
{
    if (!list)
        return;
    list->selectionModel()->clear();
    if (list->topLevelItemCount() == 0)
        return;
    TakenRows::of(list, true)->take(list->invisibleRootItem()->takeChildren());
}

int RowsAwaitingDeletion(const QTreeWidget *list)
{
    const TakenRows *rows = list ? TakenRows::of(list, false) : nullptr;
    return rows ? rows->waiting() : 0;
}

} // namespace dt
