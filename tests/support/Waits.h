// Waiting in a test for a state that something besides the test's own call brings about: the X
// server (a window's activation, the focus), a timer, a child process, the file system. Each wait
// ends as soon as its state holds; the limit is only for a state that never comes, and is generous
// so that a loaded machine never reaches it.
#pragma once

#include "platform/fs/FileStamp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace dt::test {

inline constexpr int kStateWaitMs = 30000;

// Runs the event loop until `state` holds or `limitMs` has passed; whether it holds. The loop wakes
// every few milliseconds as well, for a state that no event announces (a file, the clock).
template <class State>
[[nodiscard]] bool WaitFor(State &&state, int limitMs = kStateWaitMs)
{
    if (state())
        return true;
    const QDeadlineTimer deadline(limitMs);
    QTimer wake;
    wake.start(5);
    while (!state()) {
        if (deadline.hasExpired())
            return state();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs `then` in whatever event loop runs (a modal window's own, most often) once `state` holds, or
// once `limitMs` has passed without it. For a step that must wait inside a window's exec().
template <class State, class Then>
void WhenReady(QObject *context, State state, Then then, int limitMs = kStateWaitMs)
{
    auto *poll = new QTimer(context);
    const QDeadlineTimer deadline(limitMs);
    QObject::connect(poll, &QTimer::timeout, context, [poll, deadline, state = std::move(state), then = std::move(then)]() mutable {
        if (!state() && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(5);
}

// What the window system has to say about the requests made so far arrives and is handled: on an X
// server a round trip, which the server answers only after every event those requests raised (a
// window's new size, its mapping, the focus), then what handling those posted; offscreen the posted
// events. After a window's size has changed more than once, so that a late report of an earlier size
// no longer resizes it while the test looks.
inline void SettleWindowSystem()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

// The window of `widget` shown in front and activated; whether it has become the active window. On
// an X server the activation arrives a moment after the request.
[[nodiscard]] inline bool ShowActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    window->raise();
    window->activateWindow();
    return WaitFor([window] { return window->isActiveWindow(); });
}

// `widget` given the keyboard focus in its window, which is activated first; whether it has it.
[[nodiscard]] inline bool FocusActive(QWidget *widget)
{
    if (!ShowActive(widget))
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return WaitFor([widget] { return widget->hasFocus(); });
}

// The widget that has the keyboard focus, once one has: the window of `widget` is activated again
// first when no window is active (a late report of the window system can take the activation away
// while a test types). The focus may have moved on from `widget` by then, as a full box moves it on;
// keys sent to the answer go where the user's would. Null when no widget takes the focus, so that the
// caller fails the test rather than send a key to nothing.
[[nodiscard]] inline QWidget *WaitForFocusWidget(QWidget *widget)
{
    if (!QApplication::activeWindow())
        widget->window()->activateWindow();
    if (!WaitFor([] { return QApplication::focusWidget() != nullptr; }))
        return nullptr;
    return QApplication::focusWidget();
}

// Waits until each file or folder of `paths`, as it is now, is older than the file clock's tick, so
// that what is read from it can be trusted as long as its stamp stays the same; whether they came.
// Nothing there has nothing to wait for.
[[nodiscard]] inline bool WaitUntilSettled(const QStringList &paths)
{
    for (const QString &path : paths) {
        const fs::FileStamp stamp = fs::FileStamp::Of(path);
        if (stamp.present && !WaitFor([&] { return stamp.StillHolds(fs::FileStamp::Of(path), fs::FileStamp::Now()); }))
            return false;
    }
    return true;
}

} // namespace dt::test
