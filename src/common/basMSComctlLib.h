// Tree and list services of the main window and the dialogs. A tree view is a QTreeWidget; a list
// view in report style is a QTreeWidget without root decoration whose rows are its top-level items.
// Every node and row carries a key (unique within its control) and a tag, kept in column 0 under
// the roles below: all code that keys nodes or rows uses these roles.
#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

inline constexpr int kItemKeyRole = Qt::UserRole + 1;
inline constexpr int kItemTagRole = Qt::UserRole + 2;

QString ItemKey(const QTreeWidgetItem *item);
void SetItemKey(QTreeWidgetItem *item, const QString &key);
QString ItemTag(const QTreeWidgetItem *item);
void SetItemTag(QTreeWidgetItem *item, const QString &tag);

// Where a new node goes relative to an existing one.
enum class NodeRelationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

// Adds a node with the key and text: at the end of the top level when relative is nullptr, else
// placed by the relationship to relative. The new node, or nullptr for a relative of another tree.
QTreeWidgetItem *AddNode(QTreeWidget *tree, QTreeWidgetItem *relative, NodeRelationship relationship,
                         const QString &key, const QString &text);

// The first row (top-level item) whose key equals the text exactly, or nullptr.
QTreeWidgetItem *FindListItemByKey(const QTreeWidget *list, const QString &key);
// The first node, in depth-first order, whose key equals the text exactly, or nullptr.
QTreeWidgetItem *FindNodeByKey(const QTreeWidget *tree, const QString &key);
// Has the lookups above read every key of the tree again, at the next lookup: after items whose data
// is their own were given new keys without a word to the tree (many rows written at once).
void ReindexKeys(const QTreeWidget *tree);

// 0 for no node, 1 for a top-level node, one more for each parent.
int GetNodeLevel(const QTreeWidgetItem *node);
// Depth-first order: the first child, else the next sibling, else GetNextAncestorSibling.
QTreeWidgetItem *GetNextNode(const QTreeWidgetItem *node);
// The next sibling of the nearest ancestor that has one, or nullptr.
QTreeWidgetItem *GetNextAncestorSibling(const QTreeWidgetItem *node);
// The previous sibling's last descendant, else the parent, else nullptr.
QTreeWidgetItem *GetPreviousNode(const QTreeWidgetItem *node);
// The node itself when it has no child, else the last descendant of its last child.
QTreeWidgetItem *GetLastDescendant(QTreeWidgetItem *node);

// The row or node under the mouse cursor, or nullptr.
QTreeWidgetItem *GetListItemUnderCursor(const QTreeWidget *list);
QTreeWidgetItem *GetNodeUnderCursor(const QTreeWidget *tree);
// The width in twips that the columns can use: the list's width less its frame and a vertical
// scroll bar; 0 for no list.
double GetListViewInnerWidth(const QTreeWidget *list);
// Column captions stop acting as buttons; true when the list has a header to change.
bool MakeListViewHeaderFlat(QTreeWidget *list);

// Copies the source node and its descendants (texts; keys too with flag bit 1) to the target, the
// copy placed by the relationship to relative (top level for none). Returns the number of nodes
// copied, 0 for no source.
int CopyTreeBranch(QTreeWidget *target, QTreeWidgetItem *relative, NodeRelationship relationship,
                   const QTreeWidgetItem *source, int flags);
// Exchanges the contents of two rows: texts of every column, icon, check state, bold, text colour,
// tooltip, tag, selection and key. False when either row is missing.
bool SwapListItems(QTreeWidget *list, QTreeWidgetItem *a, QTreeWidgetItem *b);

} // namespace dt
