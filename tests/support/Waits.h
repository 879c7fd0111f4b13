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
#include <gtest/gtest.h>
#include <string>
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

// The window system asked to make `window` the active window. One that names the window focused
// already, from a showing before it was hidden (offscreen, whose hiding takes no focus away), reports
// no change and so no activation: the widgets are told as they would be on the report.
inline void RequestActivation(QWidget *window)
{
    if (window->isVisible() && !window->isActiveWindow() && window->windowHandle()
        && QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
    else
        window->activateWindow();
}

// The window of `widget` shown in front and activated; whether it has become the active window. On
// an X server the activation arrives a moment after the request.
[[nodiscard]] inline bool ShowActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    window->raise();
    window->activateWindow();
    return WaitFor([window] {
        if (window->isActiveWindow())
            return true;
        if (QGuiApplication::focusWindow() == window->windowHandle())
            RequestActivation(window);
        return window->isActiveWindow();
    });
}

// `widget` given the keyboard focus in its window, which is activated first; whether it has it.
[[nodiscard]] inline bool FocusActive(QWidget *widget)
{
    if (!ShowActive(widget))
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return WaitFor([widget] { return widget->hasFocus(); });
}

// What a failed wait for the focus names: the control's object name, or its class and the nearest
// named control it is part of when it has none.
inline std::string nameOf(const QWidget *widget)
{
    if (!widget)
        return "no control";
    if (!widget->objectName().isEmpty())
        return widget->objectName().toStdString();
    std::string name = widget->metaObject()->className();
    for (const QWidget *outer = widget->parentWidget(); outer; outer = outer->parentWidget())
        if (!outer->objectName().isEmpty())
            return name + " in " + outer->objectName().toStdString();
    return name;
}

// Runs the event loop until `state` of the keyboard focus holds, as WaitFor does; `window` is activated
// again whenever no window is active, for a late report of the window system can take the activation
// away while a test types, and the focus comes back with it.
template <class State>
[[nodiscard]] bool WaitForFocusState(QWidget *window, State &&state)
{
    return WaitFor([&] {
        if (!QApplication::activeWindow())
            RequestActivation(window);
        return state();
    });
}

// The widget that has the keyboard focus in `window` (a control's window() for a control), once one
// there has it. A focus in another window, as a window left over or not yet closed holds it, is not
// taken for this one's. The focus may have moved on inside the window, as a full box moves it on; keys
// sent to the answer go where the user's would. Null when no widget of the window takes the focus, so
// that the caller fails the test rather than send a key to nothing or to another window.
[[nodiscard]] inline QWidget *WaitForFocusWidget(QWidget *window)
{
    window = window->window();
    const auto inWindow = [window]() -> QWidget * {
        QWidget *focused = QApplication::focusWidget();
        return focused && focused->window() == window ? focused : nullptr;
    };
    return WaitForFocusState(window, [&] { return inWindow() != nullptr; }) ? inWindow() : nullptr;
}

// Whether `widget` has the keyboard focus, or takes it once its window is active again: the focus that
// a key, a click or a window's own code moved there. A failure names the control and where the focus
// is instead.
[[nodiscard]] inline ::testing::AssertionResult FocusComesTo(QWidget *widget)
{
    if (!widget)
        return ::testing::AssertionFailure() << "no control to find the keyboard focus at";
    if (WaitForFocusState(widget->window(), [widget] { return widget->hasFocus(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nameOf(widget) << " does not have the keyboard focus (it is at "
                                         << nameOf(QApplication::focusWidget()) << ")";
}

// Whether the keyboard focus is at a control inside `container` (a grid's viewport, whose open cell
// editor has it), or comes there as in FocusComesTo.
[[nodiscard]] inline ::testing::AssertionResult FocusComesInto(QWidget *container)
{
    if (WaitForFocusState(container->window(), [container] { return container->isAncestorOf(QApplication::focusWidget()); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no control inside " << nameOf(container) << " has the keyboard focus (it is at "
                                         << nameOf(QApplication::focusWidget()) << ")";
}

// Waits until each file or folder of `paths`, as it is now, is older than the coarsest tick of file
// clocks (two seconds), so that what is read from it can be trusted by its stamp alone as long as
// that stays the same; whether they came.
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
