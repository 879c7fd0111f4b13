// Tool clicks of the main window become commands one event later, so a command never runs inside
// the menu or button event that chose it and never starts twice from one click.
#include "shell/CommandDispatcher.h"

#include "platform/ui/MessageSeam.h"
#include "shell/ToolTable.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace dt {

CommandDispatcher::CommandDispatcher(QObject *parent) : QObject(parent) {}

void CommandDispatcher::ToolClick(const QString &key)
{
    pendingToolKey_ = key;
    if (const ToolDef *tool = FindTool(key); tool && tool->runsCommand)
        holdInput();
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &CommandDispatcher::RunCommand, Qt::QueuedConnection);
}

void CommandDispatcher::FileRibbonClick(int index)
{
    const QString key = FileRibbonToolKey(index);
    if (!key.isEmpty())
        ToolClick(key);
}

void CommandDispatcher::FolderRibbonClick(int index)
{
    const QString key = FolderRibbonToolKey(index);
    if (!key.isEmpty())
        ToolClick(key);
}

void CommandDispatcher::setHandler(const QString &key, Handler handler)
{
    if (handler)
        handlers_.insert(key, std::move(handler));
    else
        handlers_.remove(key);
}

void CommandDispatcher::RunCommand()
{
    const QString key = pendingToolKey_;
    pendingToolKey_.clear();
    scheduled_ = false;
    running_ = true;
    RunNow(key);
    running_ = false;
    releaseHeldInput();
}

void CommandDispatcher::holdInput()
{
    if (holding_ || !qApp)
        return;
    holding_ = true;
    qApp->installEventFilter(this);
}

bool CommandDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (!holding_ || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // Shortcuts were matched before the key got here: a second command's key still chooses it.
        held_.emplace_back(event->clone());
        return true;
    case QEvent::Show:
        // The command's modal window has come up: what was typed goes to it, once it is shown.
        if (running_ && static_cast<QWidget *>(watched)->isWindow() && static_cast<QWidget *>(watched)->isModal())
            QTimer::singleShot(0, this, &CommandDispatcher::releaseHeldInput);
        return false;
    default:
        return false;
    }
}

namespace {

// Where typed keys go in a window: its focused control, else the first control of its tab chain,
// which activating the window would focus.
QWidget *KeyTarget(QWidget *window)
{
    if (QWidget *focused = window->focusWidget())
        return focused;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    return window;
}

} // namespace

void CommandDispatcher::releaseHeldInput()
{
    if (!holding_)
        return;
    holding_ = false;
    qApp->removeEventFilter(this);
    std::vector<std::unique_ptr<QEvent>> held;
    held.swap(held_);
    for (const std::unique_ptr<QEvent> &event : held) {
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *target = modal ? KeyTarget(modal) : QApplication::focusWidget();
        // No control takes keys now (the window is disabled): they are dropped as the window system
        // drops keys for a disabled window.
        if (target)
            QCoreApplication::sendEvent(target, event.get());
    }
}

void CommandDispatcher::RunNow(const QString &key)
{
    const ToolDef *tool = FindTool(key);
    if (!tool || !tool->runsCommand)
        return;
    if (before_)
        before_();
    const auto handler = handlers_.constFind(key);
    if (handler == handlers_.cend()) {
        if (unhandled_)
            unhandled_(key);
        return;
    }
    try {
        const Handler run = *handler; // a handler may replace itself while it runs
        run();
    } catch (const std::exception &e) {
        qWarning() << "command" << key << "failed:" << e.what();
    } catch (...) {
        qWarning() << "command" << key << "failed";
    }
    emit commandRun(key);
}

void ShowPageSetupNotice(QWidget *owner)
{
    ui::MsgBox(QStringLiteral("ページ設定ダイアログを表示します。\n"
                              "電子納品ソフト自身は印刷機能に重点が置かれないため、"
                              "ダイアログの内容は大したものにはなりません。"),
               QStringLiteral("ページ設定"), ui::Icon::Information, ui::Buttons::Ok, 0, owner);
}

} // namespace dt
