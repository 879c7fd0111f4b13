// Files arrive as URLs; only local files that exist are offered to the add-files command (folders
// and vanished paths are dropped here, before any copy starts).
#include "views/ViewEvents.h"

#include "common/basMSComctlLib.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

namespace dt {

// Turns raw Qt events of the tree and the lists into calls on hooks supplied from outside; no
// command is carried out here. Both event filters ask ViewKeyActionFor about a key and answer true
// when the widget must not see the event. A drag runs through several events: a move over a
// permitted node marks it in dropHighlight_ while tmrDragOver_ runs, the timer selects the marked
// node, and the drop hands its files over only if a mark still stands. An empty hook is skipped,
// yet its event stays consumed.
ViewKeyAction ViewKeyActionFor(int key, Qt::KeyboardModifiers modifiers, bool isList)
{
    // The mask drops the keypad flag: Enter on the number pad carries KeypadModifier and would
    // otherwise fail the comparison with NoModifier.
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m == Qt::NoModifier)
        return isList ? ViewKeyAction::Open : ViewKeyAction::Swallow;
    // The match is exact, so Ctrl+C is swallowed while Ctrl+Shift+C falls through to Ignore and
    // reaches the widget.
    if (m == Qt::ControlModifier &&
        (key == Qt::Key_X || key == Qt::Key_C || key == Qt::Key_Insert || key == Qt::Key_V || key == Qt::Key_A))
        return ViewKeyAction::Swallow;
    if (m == Qt::ShiftModifier && key == Qt::Key_Insert)
        return ViewKeyAction::Swallow;
    if (m == Qt::NoModifier && (key == Qt::Key_Delete || key == Qt::Key_Backspace))
        return ViewKeyAction::Delete;
    return ViewKeyAction::Ignore;
}

// Keeps order and duplicates. A drag of one file, one folder and one web link yields a single
// path. It asks the disk about the local entries, and the tree calls it again on drag moves.
QStringList ExistingDroppedFiles(const QList<QUrl> &urls)
{
    QStringList files;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

// Only Shift alone moves; Ctrl+Shift leaves two flags in the mask and therefore copies, as does no
// modifier.
DropEffect DragOverEffect(const QString &nodeKey, bool hasFiles, Qt::KeyboardModifiers modifiers)
{
    if (!hasFiles || nodeKey.isEmpty() || nodeKey == u"root" || nodeKey == u"photo")
        return DropEffect::None;
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return m == Qt::ShiftModifier ? DropEffect::Move : DropEffect::Copy;
}

// ---- Folder tree --------------------------------------------------------------------------------

FolderTreeEvents::FolderTreeEvents(QTreeWidget *tree, TreeEventHooks hooks, QObject *parent)
    : QObject(parent), tree_(tree), hooks_(std::move(hooks))
{
    // Single shot, so one hover selects once; a further move over a node has to start it again.
    tmrDragOver_.setSingleShot(true);
    tmrDragOver_.setInterval(3000);
    connect(&tmrDragOver_, &QTimer::timeout, this, &FolderTreeEvents::DragOverTimer);
    if (!tree_)
        return;
    // Both objects are needed: keys arrive at the tree itself, mouse and drag events at its
    // viewport.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    tree_->viewport()->setAcceptDrops(true);
    tree_->setDragDropMode(QAbstractItemView::DropOnly);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &FolderTreeEvents::onCollapsed);
    // A click on the node that is already current raises no currentItemChanged, so this signal is
    // needed too. A click on another node raises both, and nodeClick then runs more than once for
    // it.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (hooks_.nodeClick)
            hooks_.nodeClick(node);
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // Keyboard moves select too; the views follow them as they follow clicks.
        if (node && hooks_.nodeClick)
            hooks_.nodeClick(node);
    });
}

// The mark is more than colour: the timer selects the marked node, and a drop is refused without
// one. At most one node is marked, since the old one is cleared first.
void FolderTreeEvents::setDropHighlight(QTreeWidgetItem *node)
{
    if (dropHighlight_ == node)
        return;
    // An empty QVariant removes the background role, so the row goes back to its normal painting.
    if (dropHighlight_)
        dropHighlight_->setData(0, Qt::BackgroundRole, QVariant());
    dropHighlight_ = node;
    if (node)
        node->setData(0, Qt::BackgroundRole, tree_->palette().color(QPalette::Highlight).lighter(160));
}

void FolderTreeEvents::onCollapsed(QTreeWidgetItem *node)
{
    // The first top-level node can't stay closed: collapsing it opens it again at once.
    if (node && node == tree_->topLevelItem(0))
        node->setExpanded(true);
    if (hooks_.nodeClick)
        if (QTreeWidgetItem *selected = tree_->currentItem())
            hooks_.nodeClick(selected);
}

void FolderTreeEvents::DragOverTimer()
{
    tmrDragOver_.stop();
    // Takes the node marked now, not the one over which the timer was started. Over `root` or
    // `photo` nothing is marked, so only the current node is expanded.
    QTreeWidgetItem *node = dropHighlight_;
    if (node && node != tree_->currentItem()) {
        tree_->setCurrentItem(node);
        node->setSelected(true);
        if (hooks_.nodeClick)
            hooks_.nodeClick(node);
    }
    if (QTreeWidgetItem *selected = tree_->currentItem())
        if (!selected->isExpanded())
            selected->setExpanded(true);
}

bool FolderTreeEvents::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (object != tree_)
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        const ViewKeyAction action = ViewKeyActionFor(key->key(), key->modifiers(), false);
        if (action == ViewKeyAction::Ignore)
            break;
        // The key is consumed even without a delete hook, so it never reaches the tree's own
        // handling.
        if (action == ViewKeyAction::Delete && hooks_.deleteCommand)
            hooks_.deleteCommand();
        return true;
    }
    case QEvent::FocusIn:
        setDropHighlight(nullptr);
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (object != tree_->viewport() || mouse->button() != Qt::RightButton)
            break;
        if (tree_->isEnabled() && !tree_->hasFocus())
            tree_->setFocus(Qt::MouseFocusReason);
        // The menu opens only over the current node, since its commands would otherwise concern a
        // node other than the one clicked. The release is consumed either way.
        QTreeWidgetItem *hit = tree_->itemAt(mouse->position().toPoint());
        if (hit && hit == tree_->currentItem() && hooks_.popupMenu)
            hooks_.popupMenu(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (object != tree_->viewport())
            break;
        // QDragEnterEvent derives from QDragMoveEvent, so this one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool hasFiles = drag->mimeData()->hasUrls() && !ExistingDroppedFiles(drag->mimeData()->urls()).isEmpty();
        QTreeWidgetItem *node = hasFiles ? tree_->itemAt(drag->position().toPoint()) : nullptr;
        if (!hasFiles || !node) {
            // Over blank space the wait is given up; the next node starts a full 3000 ms.
            if (hasFiles)
                tmrDragOver_.stop();
            setDropHighlight(nullptr);
            drag->ignore();
            // Entering must be accepted for moves to follow; the move itself then refuses.
            if (event->type() == QEvent::DragEnter && drag->mimeData()->hasUrls())
                drag->accept();
            return true;
        }
        // Restarting on each move would keep pushing the end away. The time therefore runs on
        // across nodes: after 2 s over one node and 1 s over the next, the second is selected.
        if (!tmrDragOver_.isActive())
            tmrDragOver_.start();
        const DropEffect effect = DragOverEffect(ItemKey(node), true, drag->modifiers());
        // Expanding lets the user reach the folders below a node that takes no files itself. With
        // the mark cleared, a drop here hands nothing over.
        if (effect == DropEffect::None) {
            if (!node->isExpanded())
                node->setExpanded(true);
            setDropHighlight(nullptr);
            drag->ignore();
            // As above, a refused enter would stop the moves that could later find a permitted
            // node.
            if (event->type() == QEvent::DragEnter)
                drag->accept();
            return true;
        }
        // Set before accepting, so that the drag source and the cursor show copy or move according
        // to the keys held.
        drag->setDropAction(effect == DropEffect::Move ? Qt::MoveAction : Qt::CopyAction);
        drag->accept();
        setDropHighlight(node);
        return true;
    }
    case QEvent::DragLeave:
        if (object == tree_->viewport()) {
            setDropHighlight(nullptr);
            return true;
        }
        break;
    case QEvent::Drop: {
        if (object != tree_->viewport())
            break;
        auto *drop = static_cast<QDropEvent *>(event);
        tmrDragOver_.stop();
        // Read before the next line clears the mark, which is the only record that the last move
        // was permitted.
        const bool allowed = dropHighlight_ != nullptr;
        setDropHighlight(nullptr);
        const QStringList files = drop->mimeData()->hasUrls() ? ExistingDroppedFiles(drop->mimeData()->urls())
                                                              : QStringList();
        // The files go to the node selected now, not necessarily the one under the pointer.
        if (allowed && !files.isEmpty() && hooks_.addFiles)
            hooks_.addFiles(files);
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

// ---- Lists --------------------------------------------------------------------------------------

ListEvents::ListEvents(QTreeWidget *list, ListEventHooks hooks, QObject *parent)
    : QObject(parent), list_(list), hooks_(std::move(hooks))
{
    // Without a list no filter is installed, so the handler below never meets a null list_.
    if (!list_)
        return;
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

bool ListEvents::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object == list_) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Each of the four actions returns, so a key press on the list never reaches the mouse
        // test below.
        switch (ViewKeyActionFor(key->key(), key->modifiers(), true)) {
        case ViewKeyAction::Ignore: return QObject::eventFilter(object, event);
        case ViewKeyAction::Swallow: return true;
        case ViewKeyAction::Delete:
            if (hooks_.deleteCommand)
                hooks_.deleteCommand();
            return true;
        case ViewKeyAction::Open:
            if (hooks_.openFile)
                hooks_.openFile();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && object == list_->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (list_->isEnabled() && !list_->hasFocus())
                list_->setFocus(Qt::MouseFocusReason);
            // Unlike the tree, the list asks for its menu wherever the click falls, blank space
            // included.
            if (hooks_.popupMenu)
                hooks_.popupMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}

} // namespace dt
