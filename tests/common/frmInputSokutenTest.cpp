// The station pop-up in the information forms' use: the signed parts by table, then the window fed
// key presses offscreen (the separator moves on, a box left is normalised, OK hands back the tag and
// both parts, every closing starts the next use afresh).
#include "common/PopupRules.h"
#include "common/frmInputSokuten.h"
#include "support/Waits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each character pressed and released at the box with the focus in `popup`, wherever the characters
// before it moved the focus.
void type(QWidget *popup, const QString &keys)
{
    for (const QChar ch : keys) {
        const int key = ch == u'.' ? int(Qt::Key_Period) : ch == u'+' ? int(Qt::Key_Plus) : ch == u'-' ? int(Qt::Key_Minus) : int(ch.unicode());
        QWidget *focused = test::WaitForFocusWidget(popup);
        ASSERT_NE(focused, nullptr) << "no box has the keyboard focus to type \"" << QString(ch).toStdString() << "\" into";
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        if (QWidget *after = test::WaitForFocusWidget(popup))
            QApplication::sendEvent(after, &release);
    }
}

TEST(StationInput, SignedPartsAreRoundedZeroFilledAndCutToTheLimit)
{
    const struct
    {
        const char *text;
        int limit;
        const char *part;
    } cases[] = {
        {"12", 4, "0012"},     {"-5", 4, "-005"},   {"7", 3, "007"},     {"", 4, ""},       {"12", 0, "12"},
        {"12345", 4, "1234"},  {"-1234", 4, "-123"}, {"2.5", 3, "002"},  {"-0", 4, "0000"}, {"abc", 3, "000"},
        {"１２", 4, "0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignedStationPart(QString::fromUtf8(c.text), c.limit), QString::fromUtf8(c.part)) << c.text << " " << c.limit;
}

TEST(StationInput, TheInformationFormsTypeSignedPartsAndGetTheirTagBack)
{
    QWidget owner;
    frmInputSokuten popup(&owner);
    popup.setMode(StationInputMode::Information);
    std::vector<std::tuple<int, QString, QString>> clicks;
    QObject::connect(&popup, &frmInputSokuten::Click,
                     [&](int tag, const QString &a, const QString &b) { clicks.emplace_back(tag, a, b); });
    popup.setInfoNo(1);
    popup.setPalam1Len(3);
    ASSERT_TRUE(test::FocusActive(popup.txtPalam1()));

    // "+" after the number moves on without being typed; the box left shows its part zero-filled.
    type(&popup, QStringLiteral("-5+"));
    EXPECT_TRUE(test::FocusComesTo(popup.txtPalam2()));
    EXPECT_EQ(popup.Palam1(), "-05");
    type(&popup, QStringLiteral("7"));
    popup.cmdOK()->setFocus();
    EXPECT_TRUE(test::FocusComesTo(popup.cmdOK()));
    EXPECT_EQ(popup.Palam2(), "007");
    popup.cmdOK()->click();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_tuple(1, QStringLiteral("-05"), QStringLiteral("007")));
    EXPECT_FALSE(popup.isVisible());

    // The next use starts afresh: empty boxes, the limits 4 and 3; the tag stays.
    EXPECT_EQ(popup.Palam1(), "");
    EXPECT_EQ(popup.Palam2(), "");
    EXPECT_EQ(popup.Palam1Len(), 4);
    EXPECT_EQ(popup.Palam2Len(), 3);
    EXPECT_EQ(popup.InfoNo(), 1);

    // OK at once pads by itself; an empty second part stays empty. "." moves on too.
    popup.setInfoNo(0);
    ASSERT_TRUE(test::FocusActive(popup.txtPalam1()));
    type(&popup, QStringLiteral("12."));
    EXPECT_TRUE(test::FocusComesTo(popup.txtPalam2()));
    popup.cmdOK_Click();
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], std::make_tuple(0, QStringLiteral("0012"), QString()));

    // Cancel hands nothing back and also starts the next use afresh.
    popup.show();
    popup.setPalam1(QStringLiteral("9"));
    popup.cmdCancel()->click();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(popup.Palam1(), "");
}

} // namespace
