// The keys, right clicks, collapse and file drops of the folder tree and the two lists: which keys
// the views swallow, which commands they start, and how files dragged from the desktop reach the
// node under them (selected after three seconds over it, then handed to the add-files command).
#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace dt {

// What a key does in a view: Ignore (the view handles it), Swallow (consumed, nothing happens),
// Delete (the delete command), Open (open the row's file).
enum class ViewKeyAction { Ignore, Swallow, Delete, Open };
// isList: the document or file list (Enter opens the row's file); else the tree (Enter does nothing).
ViewKeyAction ViewKeyActionFor(int key, Qt::KeyboardModifiers modifiers, bool isList);

// The entries of a dragged file list that are existing files, in their order.
QStringList ExistingDroppedFiles(const QList<QUrl> &urls);

// The drop a drag over a node allows: none, or copy (move with exactly Shift). Over `root` and
// `photo` the node is expanded but nothing may be dropped.
enum class DropEffect { None, Copy, Move };
DropEffect DragOverEffect(const QString &nodeKey, bool hasFiles, Qt::KeyboardModifiers modifiers);

struct TreeEventHooks
{
    std::function<void(QTreeWidgetItem *node)> nodeClick;      // the deferred tree click
    std::function<void()> deleteCommand;                       // DeleteSelection
    std::function<void(const QPoint &globalPos)> popupMenu;     // POPUP_TREE
    std::function<void(const QStringList &files)> addFiles;     // AddFilesToCategory when the target allows
};

// Installs itself on the tree and its viewport.
class FolderTreeEvents : public QObject
{
    Q_OBJECT

public:
    FolderTreeEvents(QTreeWidget *tree, TreeEventHooks hooks, QObject *parent = nullptr);

    TreeEventHooks &hooks() { return hooks_; }
    QTreeWidgetItem *dropHighlight() const { return dropHighlight_; }
    bool dragTimerActive() const { return tmrDragOver_.isActive(); }
    // tmrDragOver's event (3000 ms after a drag came over a node).
    void DragOverTimer();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void setDropHighlight(QTreeWidgetItem *node);
    void onCollapsed(QTreeWidgetItem *node);

    QTreeWidget *tree_;
    TreeEventHooks hooks_;
    QTimer tmrDragOver_;
    QTreeWidgetItem *dropHighlight_ = nullptr;
};

struct ListEventHooks
{
    std::function<void()> openFile;                          // RunShellFileCommand (0, False)
    std::function<void()> deleteCommand;                     // DeleteSelection
    std::function<void(const QPoint &globalPos)> popupMenu;  // POPUP_LIST / POPUP_FILE
};

class ListEvents : public QObject
{
    Q_OBJECT

public:
    ListEvents(QTreeWidget *list, ListEventHooks hooks, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QTreeWidget *list_;
    ListEventHooks hooks_;
};

} // namespace dt
