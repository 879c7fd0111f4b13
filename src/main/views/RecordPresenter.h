// Shows in the main window what a category module announced it changed: a new record's node and
// row (selected and shown), an edited record's row and node (moved to the folder of its new type,
// gone when the tree shows no such folder), a deleted record's node and row gone with the others
// re-keyed, renumbered rows, and a record's new files; then the folder counts and the command states
// follow.
#pragma once

#include "categories/CategoryData.h"
#include "views/MainViews.h"

#include <QObject>
#include <functional>

namespace dt {

class SelectionController;

class RecordPresenter : public QObject
{
    Q_OBJECT

public:
    // `refreshStates` refreshes the command states of the selection; both are the window's own.
    RecordPresenter(const MainViews &views, SelectionController &selection, std::function<void()> refreshStates,
                    QObject *parent = nullptr);

    void Apply(const RecordChange &change);

private:
    void added(const RecordChange &change);
    void edited(const RecordChange &change);
    void deleted(const RecordChange &change);
    void filesChanged(const RecordChange &change);
    // The document list shows the folder of the selected node (not a record node's empty list).
    bool listShows(const CategoryItem &record) const;
    bool recordShown(const CategoryItem &record) const;

    MainViews views_;
    SelectionController &selection_;
    std::function<void()> refreshStates_;
};

} // namespace dt
