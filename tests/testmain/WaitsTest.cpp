// The waits for a window's activation and focus that the window tests stand on: the focus asked of a
// window is that window's own, not one that another window still holds, and a window shown again
// after it was hidden becomes the active one again.
#include "support/Waits.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

// A window of two boxes.
struct Window
{
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    explicit Window(const char *name)
    {
        window.setObjectName(QLatin1String(name));
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        auto *v = new QVBoxLayout(&window);
        v->addWidget(first);
        v->addWidget(second);
    }
};

TEST(FocusWaits, TheFocusAskedOfAWindowIsItsOwnNotTheOneAnotherWindowStillHolds)
{
    Window before("before");
    Window shown("shown");
    ASSERT_TRUE(FocusActive(before.second));
    // The window the test types into comes up a moment later, as an X server reports it.
    shown.window.show();
    QTimer::singleShot(50, &shown.window, [&] { shown.window.activateWindow(); });
    QWidget *focused = WaitForFocusWidget(&shown.window);
    EXPECT_EQ(nameOf(focused), "first") << "the focus of the window shown, not of the one before";
    EXPECT_TRUE(shown.window.isActiveWindow());
    // The window before made the active one again: its control's focus comes back with it.
    ASSERT_TRUE(ShowActive(&before.window));
    EXPECT_TRUE(FocusComesTo(before.second));
}

TEST(FocusWaits, AWindowShownAgainAfterItWasHiddenBecomesTheActiveOneAgain)
{
    Window w("again");
    for (int showing = 1; showing <= 2; ++showing) {
        ASSERT_TRUE(ShowActive(&w.window)) << "showing " << showing;
        EXPECT_TRUE(FocusActive(w.second)) << "showing " << showing;
        w.window.hide();
        SettleWindowSystem();
    }
}

} // namespace DT_FILE_LOCAL
} // namespace dt::test
