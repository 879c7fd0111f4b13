// The coordinate pop-up: decimal degrees split into the four boxes and joined back by table (the
// sign of a degree part of 0 and the carry of a rounding up included), then the window typed into
// offscreen.
#include "info/construction/inputs/CoordinateInputRules.h"
#include "info/construction/inputs/frmInputCoordinate2.h"

#include "common/frmInputSokuten.h"
#include "support/Screenshots.h"
#include "support/Waits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each character as a key press to the box with the focus in `popup`, wherever the characters before
// it moved the focus.
void type(QWidget *popup, const QString &keys)
{
    for (const QChar ch : keys) {
        QWidget *focused = test::WaitForFocusWidget(popup->window());
        ASSERT_NE(focused, nullptr) << "no box has the keyboard focus to type \"" << QString(ch).toStdString() << "\" into";
        const int key = ch == u'.' ? int(Qt::Key_Period) : ch == u'+' ? int(Qt::Key_Plus) : ch == u'-' ? int(Qt::Key_Minus) : int(ch.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(focused, &press);
    }
}

TEST(CoordinateInput, ValuesSplitIntoTheBoxesAndJoinBack)
{
    const struct
    {
        double value;
        CoordinateInputParts parts;
    } cases[] = {
        {135.25, {"135", "15", "00", "0000"}},
        {-35.5, {"-035", "30", "00", "0000"}},
        {0.5, {"000", "30", "00", "0000"}},
        {-0.5, {"-000", "30", "00", "0000"}},
        {0.0, {"000", "00", "00", "0000"}},
        {35.0 + 40.0 / 60 + 45.05 / 3600, {"035", "40", "45", "0500"}},
        // 59.99995 seconds round up to a whole minute, carried into the degrees.
        {139.0 + 59.0 / 60 + 59.99996 / 3600, {"140", "00", "00", "0000"}},
    };
    for (const auto &c : cases) {
        const CoordinateInputParts p = CoordinatePartsOfValue(c.value);
        EXPECT_EQ(p, c.parts) << c.value << " gave " << p.degrees.toStdString() << " " << p.minutes.toStdString() << " "
                              << p.seconds.toStdString() << " " << p.secondsDec.toStdString();
        EXPECT_NEAR(CoordinateValueOfParts(p), c.value, 0.5e-4 / 3600) << c.value;
    }
    // Typed boxes: a degree part of 0 without a sign is north or east; a box without a number counts 0.
    EXPECT_DOUBLE_EQ(CoordinateValueOfParts({"0", "30", "", ""}), 0.5);
    EXPECT_DOUBLE_EQ(CoordinateValueOfParts({"-0", "30", "", ""}), -0.5);
    EXPECT_DOUBLE_EQ(CoordinateValueOfParts({"x", "", "36", " 5 "}), (36 + 0.5) / 3600);
    EXPECT_EQ(CoordinatePartsOfValue(std::nan("")), (CoordinateInputParts{"000", "00", "00", "0000"}));
    // Other counts: no padding for a count of 0, a long decimal box filled with zeros.
    EXPECT_EQ(CoordinatePartsOfValue(5.5, {0, 2, 2, 12}), (CoordinateInputParts{"5", "30", "00", "000000000000"}));
}

TEST(CoordinateInput, BoxesLeftAreZeroFilledAndTypingMovesOn)
{
    EXPECT_EQ(CoordinateBoxOnLeave(CoordinateBox::Minutes, "7", 2), "07");
    EXPECT_EQ(CoordinateBoxOnLeave(CoordinateBox::Degrees, "-5", 3), "-005");
    EXPECT_EQ(CoordinateBoxOnLeave(CoordinateBox::Degrees, "", 3), "");
    EXPECT_EQ(CoordinateBoxOnLeave(CoordinateBox::SecondsDec, "05", 4), "0500");
    EXPECT_EQ(CoordinateBoxOnLeave(CoordinateBox::SecondsDec, "123456", 4), "123456");
    EXPECT_TRUE(CoordinateBoxMovesOn(CoordinateBox::Degrees, "135", 0, 3, 4));
    EXPECT_FALSE(CoordinateBoxMovesOn(CoordinateBox::Degrees, "17", 0, 2, 4));
    EXPECT_TRUE(CoordinateBoxMovesOn(CoordinateBox::Minutes, "7", 0, 1, 2));
    EXPECT_FALSE(CoordinateBoxMovesOn(CoordinateBox::SecondsDec, "7", 0, 1, 4));
}

TEST(CoordinateInput, TheWindowTakesATypedCoordinateAndHandsItBackOnOk)
{
    QWidget owner;
    frmInputCoordinate2 popup(&owner);
    popup.setValue(135.25);
    ASSERT_TRUE(test::ShowActive(&popup));
    ASSERT_TRUE(test::FocusComesTo(popup.txtDegrees())) << "the degrees box takes the focus";
    EXPECT_FALSE(popup.Edit());

    // 135 moves on by itself, "." moves on without a character, 7 moves on from the minutes.
    type(&popup, QStringLiteral("135"));
    EXPECT_TRUE(test::FocusComesTo(popup.txtMinutes()));
    type(&popup, QStringLiteral("7"));
    EXPECT_TRUE(test::FocusComesTo(popup.txtSeconds()));
    EXPECT_EQ(popup.Minutes(), "07");
    type(&popup, QStringLiteral("3.05"));
    EXPECT_EQ(popup.Seconds(), "03");
    EXPECT_EQ(popup.SecondsDec(), "05");
    popup.cmdOK()->click();
    EXPECT_TRUE(popup.Edit());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_NEAR(popup.Value(), 135 + 7.0 / 60 + 3.05 / 3600, 1e-9);

    // A showing ended any other way leaves Edit false, even after an earlier OK.
    popup.show();
    EXPECT_FALSE(popup.Edit());
    popup.cmdCancel()->click();
    EXPECT_FALSE(popup.Edit());

    // Shown modally, the call returns once the user has answered.
    QTimer::singleShot(0, &popup, [&] {
        EXPECT_TRUE(popup.isVisible());
        EXPECT_TRUE(popup.isModal());
        popup.setValue(-35.5);
        popup.cmdOK()->click();
    });
    popup.ShowModal(QPoint(20, 20));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.Edit());
    EXPECT_DOUBLE_EQ(popup.Value(), -35.5);
}

TEST(CoordinateInput, KeysTypedOnWhileItOpenedAreTakenAsTypedOnceItIsActive)
{
    QWidget owner;
    frmInputCoordinate2 popup(&owner);
    popup.setValue(35.5);
    popup.setTypedAhead(QStringLiteral("135"));
    ASSERT_TRUE(test::ShowActive(&popup));
    EXPECT_TRUE(test::WaitFor([&] { return popup.Degrees() == QLatin1String("135"); })) << popup.Degrees().toStdString();
    EXPECT_TRUE(test::FocusComesTo(popup.txtMinutes())) << "135 moves on, as typed";
    popup.cmdCancel()->click();

    // The next showing starts without them.
    popup.setValue(35.5);
    ASSERT_TRUE(test::ShowActive(&popup));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(popup.Degrees(), "035");
    popup.cmdCancel()->click();
}

TEST(CoordinateInput, TheInformationFormsPopupsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    QWidget owner;
    frmInputCoordinate2 coordinate(&owner);
    coordinate.setValue(139.7608333);
    test::Photograph(&coordinate, QStringLiteral("frmInputCoordinate2"));
    frmInputSokuten station(&owner);
    station.setMode(StationInputMode::Information);
    station.setPalam1(QStringLiteral("-012"));
    station.setPalam2(QStringLiteral("005"));
    test::Photograph(&station, QStringLiteral("frmInputSokuten_information"));
}

} // namespace
