// The click path of the main window's tools: a click only records its tool key; the command runs
// from a queued call once the click (and the menu it came from) has returned. Keys typed in between
// wait for the command and go where the focus is once it has started (the window it opened). The
// main window fills the handler table; a key that should run something but has no handler yet is
// reported instead.
#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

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
    // replaces the key, so only the last one runs. From a command's click until it has opened its
    // modal window or returned, typed keys and input-method text are held back (see releaseHeldInput).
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void holdInput();
    // Hands the held input on, in order, to the control that has the focus now: the focused control
    // of a modal window the command opened, else the window's own focused control. A key typed
    // right after Ctrl+N thus goes into the new-project window, not into the grid cell that had the
    // focus when Ctrl+N was pressed.
    void releaseHeldInput();

    QString pendingToolKey_;
    bool scheduled_ = false;
    bool holding_ = false;
    bool running_ = false;
    std::vector<std::unique_ptr<QEvent>> held_;
    QHash<QString, Handler> handlers_;
    UnhandledCallback unhandled_;
    Handler before_;
};

// PRINT_PAGESET: the information notice in place of a page-setup dialog.
void ShowPageSetupNotice(QWidget *owner);

} // namespace dt
