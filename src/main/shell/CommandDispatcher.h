// The click path of the main window's tools: a click only records its tool key; the command runs
// from a queued call once the click (and the menu it came from) has returned. The main window fills
// the handler table; a key that should run something but has no handler yet is reported instead.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace dt {

class CommandDispatcher : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using UnhandledCallback = std::function<void(const QString &key)>;

    explicit CommandDispatcher(QObject *parent = nullptr);

    // Tool click: remembers the key and schedules RunCommand. A second click before it runs
    // replaces the key, so only the last one runs.
    void ToolClick(const QString &key);
    // Header ribbon buttons run the tool their index names; other indexes do nothing.
    void FileRibbonClick(int index);
    void FolderRibbonClick(int index);

    QString pendingToolKey() const { return pendingToolKey_; }

    void setHandler(const QString &key, Handler handler);
    bool hasHandler(const QString &key) const { return handlers_.contains(key); }
    void setUnhandledCallback(UnhandledCallback callback) { unhandled_ = std::move(callback); }
    // Runs before every command: the window ends an edit in progress there, so that a command never
    // works on a record whose typed value is still in an editor.
    void setBeforeCommand(Handler before) { before_ = std::move(before); }

    // The scheduled step: takes and clears the pending key and runs its command. Errors of a
    // command are ignored: a failing command leaves the window as it was.
    void RunCommand();
    // Runs a command at once, as its click would, leaving a pending click alone (a jump that opens
    // what a menu command opens).
    void RunNow(const QString &key);

signals:
    // After a command's handler has returned (or thrown).
    void commandRun(const QString &key);

private:
    QString pendingToolKey_;
    bool scheduled_ = false;
    QHash<QString, Handler> handlers_;
    UnhandledCallback unhandled_;
    Handler before_;
};

// PRINT_PAGESET: the information notice in place of a page-setup dialog.
void ShowPageSetupNotice(QWidget *owner);

} // namespace dt
