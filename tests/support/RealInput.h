// Keys and clicks sent through the X server (XTest, by xdotool), for the window tests that the under-x
// run repeats on a display of their own: they reach the program as a user's do, through focus, the
// input method's path and the widgets' own event filters, which QTest's posted events pass by.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class QWidget;

namespace dt::test {

// True on a real X server with xdotool at hand; offscreen (and without xdotool) a test that needs real
// input skips with this reason.
bool RealInputAvailable(QString *whyNot = nullptr);
// True where a window manager runs on the X server as well (the x11wm run), for the tests of what only
// a desktop with one shows: which window a click activates, tool windows above their owner.
bool WindowManagerRuns(QString *whyNot = nullptr);

// Shows the window of `widget` in front, activates it and gives `widget` the keyboard focus; true once
// the X server reports the window active and the widget focused (see Waits.h), the window is exposed,
// the server's input focus is that window, and, where a window manager runs, the manager names the
// window as the active one.
bool FocusForRealInput(QWidget *widget);
// Whether the window of `widget` has become active with `widget` focused by what the program did
// itself, as far as the program, the X server and, where one runs, the window manager tell: waits for it.
bool ActiveForRealInput(QWidget *widget);

// Key chords as xdotool names them ("ctrl+n", "Return", "Down"), one after another.
void RealKeys(const QStringList &chords);
// Text typed character by character; characters the keyboard map lacks (Japanese) are typed through a
// spare key code, as an input method's committed text arrives.
void RealType(const QString &text);
// Whether `widget` stands where it will stay, so that a click aimed at it lands on it: it is shown, its
// window is exposed, the X server holds the window at the size the program gave it, and neither the
// window's place on the server nor the widget's place in it changes over a round trip to the server
// and the event loop run until it had nothing left to do (a late report of an earlier size, a window
// manager's placing, a box that widens itself once shown, in steps). Waits for it; a failure says
// where it stood last.
::testing::AssertionResult StandsStill(QWidget *widget);
// A left click at `pos` inside `widget` (its own coordinates), once `widget` stands still. Where it
// never does, no click is made and the running test fails, naming it.
void RealClick(QWidget *widget, QPoint pos);

// Where the keys sent while it lives went, for a failed test to name: each window the X server sent a
// key to (ours by name, with the modal window over it, or one of no window of ours), and each control
// that was handed a key or an input method's commit.
class KeyLandings
{
public:
    KeyLandings();
    ~KeyLandings();
    KeyLandings(const KeyLandings &) = delete;
    KeyLandings &operator=(const KeyLandings &) = delete;
    std::string Where() const;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// Lets the events sent so far arrive and be handled: a round trip to the X server, which every event
// sent before it precedes, and the event loop run over what came.
void SettleRealInput();

} // namespace dt::test
