// The watch timer: on for exactly one tick, then off by itself.
#include "common/frmTimer.h"
#include "support/Waits.h"

#include <QTimer>
#include <gtest/gtest.h>

// Reads the timer's defaults, then lets one short period run out while counting timeouts of the
// inner QTimer, and last switches the timer on and off again with no wait between, so no tick
// comes in.
TEST(frmTimer, SwitchedOnItTicksOnceAndSwitchesItselfOff)
{
    dt::frmTimer window;
    EXPECT_EQ(window.TimerInterval(), 3000);
    EXPECT_FALSE(window.TimerEnabled());

    window.setTimerInterval(5);
    window.setTimerEnabled(true);
    EXPECT_TRUE(window.TimerEnabled());

    int ticks = 0;
    QObject::connect(window.Timer(), &QTimer::timeout, [&] { ++ticks; });
    EXPECT_TRUE(dt::test::WaitFor([&] { return ticks > 0; }));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(window.TimerEnabled());

    window.setTimerEnabled(true);
    window.setTimerEnabled(false);
    EXPECT_FALSE(window.TimerEnabled());
}
