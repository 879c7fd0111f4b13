// Tool clicks of the main window become commands one event later, so a command never runs inside
// the menu or button event that chose it and never starts twice from one click.
#include "shell/CommandDispatcher.h"

#include "platform/ui/MessageSeam.h"
#include "shell/ToolTable.h"

#include <QDebug>
#include <exception>

namespace dt {

CommandDispatcher::CommandDispatcher(QObject *parent) : QObject(parent) {}

void CommandDispatcher::ToolClick(const QString &key)
{
    pendingToolKey_ = key;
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
    RunNow(key);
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
