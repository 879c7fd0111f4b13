// Rows keep their key, tag and icon key in the roles the category modules write (CategoryContentView.h),
// so a move exchanges exactly what the row stands for and never leaves two rows with one key.
#include "views/DocumentList.h"

#include "categories/CategoryRows.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTreeWidget>

namespace dt {

namespace {

// Draws each row's icon from its key, so the modules only name the picture.
class ListIconDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 0)
            return;
        const QString key = index.data(kRowIconRole).toString();
        if (key.isEmpty())
            return;
        option->icon = ListSmallIcon(key);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
    }
};

void SetUpList(QTreeWidget *list)
{
    if (!list)
        return;
    list->clear();
    list->setColumnCount(0);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(16, 16));
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsClickable(true);
    list->setItemDelegate(new ListIconDelegate(list));
}

} // namespace

void SetUpDocumentList(QTreeWidget *list) { SetUpList(list); }
void SetUpFileList(QTreeWidget *list) { SetUpList(list); }

QIcon ListSmallIcon(const QString &key)
{
    static QHash<QString, QIcon> icons;
    const auto it = icons.constFind(key);
    if (it != icons.constEnd())
        return it.value();
    QIcon icon;
    if (key == u"DOCUMENT")
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    else if (key != u"UNKNOWN") {
        // The desktop's icon of the file type, found by the name alone.
        static QFileIconProvider provider;
        icon = provider.icon(QFileInfo(QStringLiteral("file.") + key.toLower()));
    }
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    icons.insert(key, icon);
    return icon;
}

namespace {

bool MoveRow(QTreeWidget *list, int step)
{
    if (!list)
        return false;
    QTreeWidgetItem *current = list->currentItem();
    if (!current || !current->isSelected()) {
        const auto selected = list->selectedItems();
        current = selected.isEmpty() ? nullptr : selected.first();
    }
    const int n = list->topLevelItemCount();
    if (!current || n < 2 || list->columnCount() == 0)
        return false;
    const int p = list->indexOfTopLevelItem(current);
    const int q = p + step;
    if (q < 0 || q >= n)
        return false;
    QTreeWidgetItem *a = list->topLevelItem(p);
    QTreeWidgetItem *b = list->topLevelItem(q);
    // The rows trade their texts and tags: both as their files make them.
    ReadRowFacts(a);
    ReadRowFacts(b);
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString t = a->text(c);
        a->setText(c, b->text(c));
        b->setText(c, t);
    }
    const QString tag = ItemTag(a);
    SetItemTag(a, ItemTag(b));
    SetItemTag(b, tag);
    const QString iconA = ListRowIcon(a);
    SetListRowIcon(a, ListRowIcon(b));
    SetListRowIcon(b, iconA);
    const QString keyA = ItemKey(a), keyB = ItemKey(b);
    SetItemKey(a, QString());
    SetItemKey(b, keyA);
    SetItemKey(a, keyB);
    a->setSelected(false);
    list->setCurrentItem(b);
    b->setSelected(true);
    list->scrollToItem(b);
    return true;
}

} // namespace

bool MoveListItemUp(QTreeWidget *list) { return MoveRow(list, -1); }
bool MoveListItemDown(QTreeWidget *list) { return MoveRow(list, +1); }

} // namespace dt
