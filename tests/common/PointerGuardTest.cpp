// The pointer guards: each shows its pointer while it lives and sets back the pointer it found,
// over the application's override cursor.
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <optional>

#include "common/PointerGuard.h"

namespace DT_FILE_LOCAL {

Qt::CursorShape shownShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(PointerGuard, ShowsItsPointerAndRestoresTheOneItFound)
{
    ASSERT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Default);
    {
        dt::PointerHourglass busy;
        EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Hourglass);
        EXPECT_EQ(shownShape(), Qt::WaitCursor);
        {
            dt::Hourglass inner;
            {
                dt::PointerDefault dialog;
                EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Default);
                EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            }
            EXPECT_EQ(shownShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Hourglass);
    }
    EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(PointerGuard, ReleasedOutOfOrderTheLastReleaseDecides)
{
    std::optional<dt::PointerHourglass> busy(std::in_place);
    std::optional<dt::PointerDefault> dialog(std::in_place);
    busy.reset();   // sets back the default it found
    dialog.reset(); // sets back the hourglass it found
    EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Hourglass);
    EXPECT_EQ(shownShape(), Qt::WaitCursor);
    dt::SetScreenMousePointer(dt::MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
