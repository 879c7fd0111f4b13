// The watch timer: on for exactly one tick, then off by itself.
#include "common/frmTimer.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(frmTimer, SwitchedOnItTicksOnceAndSwitchesItselfOff)
{
    dt::frmTimer window;
    EXPECT_EQ(window.TimerInterval(), 3000);
    EXPECT_FALSE(window.TimerEnabled());

    window.setTimerInterval(5);
    window.setTimerEnabled(true);
    EXPECT_TRUE(window.TimerEnabled());

    int ticks = 0;
    QEventLoop loop;
    QObject::connect(window.Timer(), &QTimer::timeout, &loop, [&] { ++ticks; loop.quit(); });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a guard, never reached when the timer works
    loop.exec();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(window.TimerEnabled());

    window.setTimerEnabled(true);
    window.setTimerEnabled(false);
    EXPECT_FALSE(window.TimerEnabled());
}
