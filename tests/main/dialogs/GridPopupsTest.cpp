// The grid's pop-ups: what a cell's text gives each box, what OK hands back (zero-filled, the sign
// only where the degrees take four characters), that every way out says Hide and only OK or a chosen
// day gives a result, and the drawing file name composed from its parts.
#include "main/dialogs/DialogTestSupport.h"

#include "dialogs/RecordDialogs.h"
#include "dialogs/frmDrawFileName.h"
#include "dialogs/frmInputCalender.h"
#include "dialogs/frmInputCoordinate.h"
#include "common/frmInputSokuten.h"
#include "views/GridEditorRules.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <QWindow>

using namespace dt;
using dt::test::DialogProject;

namespace DT_FILE_LOCAL {

TEST(GridPopupCells, CellTextsSplitIntoTheBoxesAndResultsJoinZeroFilled)
{
    struct Station { QString text; int first; QString a, b; };
    // The text is cut at the full-width plus sign and the blanks around it go. The second argument
    // limits the first part and the second part holds three characters, so 12345＋6789 gives 1234
    // and 678. Without a plus sign everything belongs to the first part.
    for (const Station &c : {Station{"12 ＋ 34", 4, "12", "34"}, Station{"1234", 4, "1234", ""}, Station{"", 3, "", ""},
                             Station{"12345＋6789", 4, "1234", "678"}}) {
        const CellParts p = SplitStationCell(c.text, c.first);
        EXPECT_EQ(p.a, c.a) << c.text.toStdString();
        EXPECT_EQ(p.b, c.b) << c.text.toStdString();
    }
    struct Angle { QString text, d, m, s; };
    // The marks for degrees, minutes and seconds are the cuts. A number with no mark after it goes
    // into the next open box, so 35度7 gives 7 minutes and no seconds.
    for (const Angle &c : {Angle{"135度30分45秒", "135", "30", "45"}, Angle{"35度7", "35", "7", ""}, Angle{"35", "35", "", ""},
                           Angle{"", "", "", ""}}) {
        const CellParts p = SplitAngleCell(c.text);
        EXPECT_EQ(QStringList({p.a, p.b, p.c}), QStringList({c.d, c.m, c.s})) << c.text.toStdString();
    }
    // Each part is filled with zeros to its own width: 12 in four places and 34 in three make
    // 0012034.
    EXPECT_EQ(JoinPopupParts({"12", "34"}, {4, 3}), "0012034");
    // If all the parts are empty the result is empty too, so that clearing the boxes clears the
    // cell. A single empty part becomes zeros, as the seconds do in the next case.
    EXPECT_EQ(JoinPopupParts({"", ""}, {4, 3}), "");
    EXPECT_EQ(JoinPopupParts({"135", "7", ""}, {3, 2, 2}), "1350700");
}

class Popups : public DialogProject
{
};

TEST_F(Popups, TheStationPopupHandsBackBothPartsZeroFilledAndEveryWayOutSaysHide)
{
    frmInputSokuten popup;
    std::vector<QStringList> clicks;
    int hides = 0;
    // The signal's first argument is not looked at. The two texts are kept as one entry per click.
    QObject::connect(&popup, &frmInputSokuten::Click,
                     [&](int, const QString &a, const QString &b) { clicks.push_back({a, b}); });
    QObject::connect(&popup, &PopupWindow::Hide, [&] { ++hides; });
    popup.show();
    popup.setPalam1(QStringLiteral("12"));
    popup.setPalam2(QStringLiteral("5"));
    popup.cmdOK_Click();
    ASSERT_EQ(clicks.size(), 1);
    // The default widths are four and three, so 12 becomes 0012 and 5 becomes 005.
    EXPECT_EQ(clicks[0][0], "0012");
    EXPECT_EQ(clicks[0][1], "005");
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(popup.isVisible());

    // A box without a limit gives nothing to OK; Cancel gives Hide alone.
    popup.setPalam1Len(0);
    EXPECT_EQ(popup.Palam1Len(), 0);
    // A negative length is taken as 0, which is the same as no box at all.
    popup.setPalam1Len(-1);
    EXPECT_EQ(popup.Palam1Len(), 0);
    popup.show();
    popup.cmdOK_Click();
    // The first part still held 12 from before, yet with a length of 0 OK reports it as empty.
    EXPECT_EQ(clicks[1][0], "");
    popup.show();
    popup.cmdCancel()->click();
    EXPECT_EQ(clicks.size(), 2);
    // Two OKs and one Cancel make three Hides, while the number of clicks stays at two. An owner
    // can therefore rely on Hide for closing and on Click for a result.
    EXPECT_EQ(hides, 3);
}

TEST_F(Popups, TheAngleKeepsItsSignOnlyWithFourDegreeCharacters)
{
    frmInputCoordinate popup;
    std::vector<QStringList> clicks;
    QObject::connect(&popup, &frmInputCoordinate::Click,
                     [&](const QString &d, const QString &m, const QString &s) { clicks.push_back({d, m, s}); });
    popup.show();
    popup.setDegrees(QStringLiteral("5"));
    popup.setMinutes(QStringLiteral("7"));
    popup.setSeconds(QString());
    popup.cmdOK_Click();
    ASSERT_EQ(clicks.size(), 1);
    // An empty box stays empty here and is not filled with zeros, in contrast to the joining of
    // parts, which writes zeros for a gap.
    EXPECT_EQ(clicks[0], (QStringList{"005", "07", ""}));
    // The fourth character makes room for the sign, so -35 becomes -035 with three digits behind
    // the minus.
    popup.setDegreesLen(4);
    popup.setDegrees(QStringLiteral("-35"));
    popup.show();
    popup.cmdOK_Click();
    EXPECT_EQ(clicks[1][0], "-035");
    // The degrees are not set again. Only the width changes, and the same entry now comes back
    // without its sign.
    popup.setDegreesLen(3);
    popup.show();
    popup.cmdOK_Click();
    EXPECT_EQ(clicks[2][0], "035");
}

TEST_F(Popups, ReturnAndEnterAnswerOkUnlessTheFocusIsOnCancel)
{
    frmInputSokuten station;
    frmInputCoordinate angle;
    frmDrawFileName fileName;
    int answers = 0;
    QObject::connect(&station, &frmInputSokuten::Click, [&] { ++answers; });
    QObject::connect(&angle, &frmInputCoordinate::Click, [&] { ++answers; });
    QObject::connect(&fileName, &frmDrawFileName::Click, [&] { ++answers; });
    QWidget *const popups[] = {&station, &angle, &fileName};
    for (QWidget *popup : popups) {
        // Return and the Enter key of the number pad have different key codes, so both are sent to
        // each popup. OK hides the popup, which is why it is shown again in each round.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            const int before = answers;
            popup->show();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(popup, &press);
            EXPECT_EQ(answers, before + 1) << popup->metaObject()->className();
            EXPECT_FALSE(popup->isVisible()) << popup->metaObject()->className();
        }
    }
    // Without the focus on Cancel the next key would simply answer OK, so the test stops here if
    // the focus cannot be set.
    ASSERT_TRUE(test::FocusActive(station.cmdCancel()));
    const int before = answers;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&station, &press);
    EXPECT_EQ(answers, before);
}

TEST_F(Popups, TheCalendarHandsBackTheChosenOrHighlightedDayAndEscapeNone)
{
    frmInputCalender popup;
    std::vector<QDate> days;
    int hides = 0;
    QObject::connect(&popup, &frmInputCalender::DateClick, [&](const QDate &d) { days.push_back(d); });
    QObject::connect(&popup, &PopupWindow::Hide, [&] { ++hides; });
    popup.setValue(QDate(2005, 2, 28));
    popup.show();
    popup.PressEnter(); // right after opening: the day shown
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0], QDate(2005, 2, 28));
    popup.show();
    popup.ChooseDate(QDate(2024, 4, 1));
    EXPECT_EQ(days[1], QDate(2024, 4, 1));
    popup.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the calendar inside the popup and not to the popup itself, since that is
    // where a user's Escape would arrive.
    QApplication::sendEvent(popup.mvwCalender(), &escape);
    EXPECT_EQ(days.size(), 2);
    // The highlighted day, the chosen day and Escape each hide the popup once, but only the first
    // two add a day.
    EXPECT_EQ(hides, 3);
}

TEST_F(Popups, TheDrawingFileNameIsComposedFromItsPartsTheNumberAndTheExtension)
{
    frmDrawFileName popup;
    QStringList names;
    QObject::connect(&popup, &frmDrawFileName::Click, [&](const QString &n) { names << n; });
    popup.setNumber(QStringLiteral("12"));
    popup.setFileExt(QStringLiteral("SFC"));
    // From this name only the life cycle, reference, type and revision are used. The number 001
    // and the extension P21 give way to the 12 and SFC set before.
    popup.setFileName(QStringLiteral("C1PL0010.P21"));
    EXPECT_EQ(popup.cboType()->currentText(), "PL");
    EXPECT_EQ(popup.lblFileName()->text(), "C1PL0120.SFC");
    // Choosing revision replaces the last character of the stem with Z, so C1PL0120 becomes
    // C1PL012Z.
    popup.rbnRevision_Click();
    popup.show();
    popup.cmdOK_Click();
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0], "C1PL012Z.SFC");
    EXPECT_EQ(popup.FileName(), "C1PL012Z.SFC");

    // Another length: the defaults, two blanks for the type; no extension, no dot.
    popup.setFileExt(QString());
    popup.setNumber(QString());
    popup.setFileName(QStringLiteral("ABC"));
    EXPECT_EQ(popup.ComposedName(), "C1  0000");
}

// Keys reach the popup's boxes as a user's do, through the focused box: each box takes only what its
// part can hold, and the preview follows every accepted key, not only the leaving of a box.
TEST_F(Popups, TheFileNamePreviewFollowsEveryKeyTypedIntoABox)
{
    frmDrawFileName popup;
    popup.setNumber(QStringLiteral("12"));
    popup.setFileExt(QStringLiteral("P21"));
    popup.setFileName(QStringLiteral("C1PL0010.P21"));
    auto *timer = popup.findChild<QTimer *>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    // With no interval the timer fires as soon as events are processed, so the preview can be read
    // straight after the keys.
    timer->setInterval(0); // the preview's pause, which the test does not wait out
    ASSERT_TRUE(test::ShowActive(&popup));
    const bool real = test::RealInputAvailable();
    // A failed ASSERT leaves only this lambda and not the whole test, so the checks after a call
    // still run.
    const auto typeInto = [&](QComboBox *box, const QString &keys) {
        ASSERT_TRUE(test::FocusActive(box)) << box->objectName().toStdString() << " did not take the keyboard focus";
        // The old text is selected so that the first key replaces it. Otherwise the one-character
        // box would count as full and refuse the key.
        box->lineEdit()->selectAll();
        QCoreApplication::processEvents();
        if (real) {
            test::RealType(keys);
            return;
        }
        for (const QChar c : keys) {
            // The focused control is looked up again for each key, because a key must reach
            // whatever holds the focus at that moment.
            QWidget *focused = test::WaitForFocusWidget(box->window());
            ASSERT_NE(focused, nullptr) << "no control has the keyboard focus to type " << c.toLatin1() << " into";
            // The key code comes from the capital letter, but the event's text keeps the case that
            // was typed, which leaves the change to capitals to the box.
            QKeyEvent key(QEvent::KeyPress, QKeySequence(QString(c).toUpper())[0].key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused, &key);
            QCoreApplication::processEvents();
        }
    };
    if (real) {
        ASSERT_TRUE(test::FocusForRealInput(popup.cboLifeCycle()));
    }
    typeInto(popup.cboLifeCycle(), QStringLiteral("d"));
    EXPECT_EQ(popup.cboLifeCycle()->currentText().toStdString(), "D");
    EXPECT_EQ(popup.lblFileName()->text().toStdString(), "D1PL0120.P21");
    typeInto(popup.cboLifeCycle(), QStringLiteral("x"));
    // The D was selected when x was typed, so a refused key must not delete the selection either.
    EXPECT_EQ(popup.cboLifeCycle()->currentText().toStdString(), "D") << "x is no life cycle";
    typeInto(popup.cboType(), QStringLiteral("g9f"));
    // Of g9f the 9 is dropped and the two letters move together to GF.
    EXPECT_EQ(popup.cboType()->currentText().toStdString(), "GF") << "the type takes letters only";
    EXPECT_EQ(popup.lblFileName()->text().toStdString(), "D1GF0120.P21");
    EXPECT_TRUE(test::FocusComesTo(popup.cboType())) << "the preview follows without leaving the box";
}

} // namespace
