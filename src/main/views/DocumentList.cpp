// Rows keep their key and tag in basMSComctlLib's roles and their icon key beside them, so a move
// exchanges exactly what the row stands for and never leaves two rows with one key.
#include "views/DocumentList.h"

#include "common/basMSComctlLib.h"
#include "common/basScreen.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace dt {

namespace {

QHash<QString, QIcon> &IconCache()
{
    static QHash<QString, QIcon> icons;
    if (icons.isEmpty()) {
        icons.insert(QStringLiteral("DOCUMENT"), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
        icons.insert(QStringLiteral("UNKNOWN"), QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    }
    return icons;
}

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
}

} // namespace

void SetUpDocumentList(QTreeWidget *list) { SetUpList(list); }
void SetUpFileList(QTreeWidget *list) { SetUpList(list); }

void ClearListView(QTreeWidget *list)
{
    if (!list)
        return;
    const bool shown = list->isVisible();
    list->setVisible(false);
    list->clear();
    list->setColumnCount(0);
    list->setVisible(shown);
}

int AddListColumn(QTreeWidget *list, const QString &key, const QString &caption, double widthTwips,
                  Qt::Alignment alignment)
{
    if (!list)
        return -1;
    const int column = list->columnCount();
    list->setColumnCount(column + 1);
    QTreeWidgetItem *header = list->headerItem();
    header->setText(column, caption);
    header->setData(column, kItemKeyRole, key);
    header->setTextAlignment(column, alignment | Qt::AlignVCenter);
    list->setColumnWidth(column, TwipsToPixelsX(widthTwips));
    return column;
}

int ListColumnIndex(const QTreeWidget *list, const QString &key)
{
    if (!list)
        return -1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->data(c, kItemKeyRole).toString() == key)
            return c;
    return -1;
}

QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey, const QString &text)
{
    if (!list)
        return nullptr;
    auto *row = new QTreeWidgetItem;
    row->setText(0, text);
    SetItemKey(row, key);
    SetListRowIcon(row, iconKey);
    list->addTopLevelItem(row);
    return row;
}

void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey)
{
    if (!row)
        return;
    row->setData(0, kListIconKeyRole, iconKey);
    row->setIcon(0, ListSmallIcon(iconKey));
}

QIcon ListSmallIcon(const QString &key)
{
    const auto &icons = IconCache();
    const auto it = icons.constFind(key);
    return it != icons.constEnd() ? it.value() : icons.value(QStringLiteral("UNKNOWN"));
}

QIcon GetSmallFileTypeIcon(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return QIcon();
    static QFileIconProvider provider;
    return provider.icon(info);
}

QString FileIconKey(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("UNKNOWN");
    const QString key = info.suffix().toUpper();
    if (key.isEmpty())
        return QStringLiteral("UNKNOWN");
    auto &icons = IconCache();
    if (!icons.contains(key)) {
        const QIcon icon = GetSmallFileTypeIcon(path);
        if (icon.isNull())
            return QStringLiteral("UNKNOWN");
        icons.insert(key, icon);
    }
    return key;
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
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString t = a->text(c);
        a->setText(c, b->text(c));
        b->setText(c, t);
    }
    const QString tag = ItemTag(a);
    SetItemTag(a, ItemTag(b));
    SetItemTag(b, tag);
    const QString iconA = a->data(0, kListIconKeyRole).toString();
    SetListRowIcon(a, b->data(0, kListIconKeyRole).toString());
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
