// The construction-information windows under real keys sent through the X server, as a user types:
// the works period typed into its date boxes, the Tab order of the first page, and the degrees typed on
// at once after the key that opens the coordinate dialog. Offscreen these tests skip; the x11 run of
// the program runs them.
#include "info/InfoWindowTest.h"

#include "info/construction/forms/frmKojiInfoB1.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "info/construction/inputs/frmInputCoordinate2.h"
#include "platform/ui/MessageSeam.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QApplication>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

#define DT_SKIP_WITHOUT_REAL_INPUT()                                                                                   \
    do {                                                                                                               \
        QString whyNot;                                                                                                \
        if (!RealInputAvailable(&whyNot))                                                                              \
            GTEST_SKIP() << whyNot.toStdString();                                                                      \
    } while (false)

class KojiInfoRealKeys : public KojiWindowTest<frmKojiInfoC3>
{
protected:
    std::int32_t rule() const override { return 6; }
};

class KojiInfoB1RealKeys : public KojiWindowTest<frmKojiInfoB1>
{
protected:
    std::int32_t rule() const override { return 14; }
};

TEST_F(KojiInfoRealKeys, ADateTypedIntoTheWorksPeriodSetsYearMonthAndDay)
{
    DT_SKIP_WITHOUT_REAL_INPUT();
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(1);
    const struct
    {
        const char *name;
        QStringList before; // keys pressed in the box before typing
        QString typed;
        QDate date;
    } cases[] = {
        {"over the year the box selects", {}, QStringLiteral("2027/04/20"), QDate(2027, 4, 20)},
        {"over the whole date selected", {QStringLiteral("ctrl+a")}, QStringLiteral("2027/03/15"), QDate(2027, 3, 15)},
        {"a year alone", {}, QStringLiteral("2024"), QDate(2024, 3, 15)},
        {"the day after moving to it", {QStringLiteral("Right"), QStringLiteral("Right")}, QStringLiteral("9"), QDate(2025, 3, 9)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.dtpKojiBegin->setDate(QDate(2025, 3, 15));
        ASSERT_TRUE(FocusForRealInput(w.dtpKojiBegin));
        if (!c.before.isEmpty())
            RealKeys(c.before);
        RealType(c.typed);
        RealKeys({QStringLiteral("Tab")});
        EXPECT_EQ(w.dtpKojiBegin->date(), c.date);
    }
    // What was typed is what OK saves.
    ASSERT_TRUE(FocusForRealInput(w.dtpKojiEnd));
    RealType(QStringLiteral("2028/01/31"));
    ui::ScriptedAnswerer answers;
    ASSERT_TRUE(pressOk());
    withDatabase(path, [](const dao::DatabasePtr &db) {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT KojiBegin, KojiEnd FROM tKOJI"));
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value(0).toString(), "20250309");
        EXPECT_EQ(rs->Value(1).toString(), "20280131");
    });
}

TEST_F(KojiInfoRealKeys, TabFromTheWorksNameGoesToTheCorinsVersionAndOnDownThePage)
{
    DT_SKIP_WITHOUT_REAL_INPUT();
    frmKojiInfoC3 &w = open();
    ASSERT_TRUE(FocusForRealInput(w.cboKojiNendo));
    QStringList visited{w.cboKojiNendo->objectName()};
    for (int i = 0; i < 6; ++i) {
        RealKeys({QStringLiteral("Tab")});
        QWidget *focused = WaitForFocusWidget(&w);
        // An editable list's own line edit stands for its list.
        if (focused && !focused->objectName().startsWith(QLatin1String("cbo")) && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, (QStringList{"cboKojiNendo", "txtKojiNo", "txtKojiName", "cboCorinsVer", "cboKojiBunya", "cboKojiGyosyu",
                                    "vfaKojiKosyu"}));
}

TEST_F(KojiInfoB1RealKeys, DigitsTypedOnAfterTheKeyThatOpensTheCoordinateDialogLandInItsDegrees)
{
    DT_SKIP_WITHOUT_REAL_INPUT();
    frmKojiInfoB1 &w = open();
    w.tabMain->setCurrentIndex(3);
    const struct
    {
        const char *name;
        QStringList keys;
        QString degrees, minutes;
        const char *focused;
    } cases[] = {
        {"F2 and a digit", {QStringLiteral("F2"), QStringLiteral("4")}, QStringLiteral("4"), QStringLiteral("30"), "txtDegrees"},
        {"Enter and three digits", {QStringLiteral("Return"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")},
         QStringLiteral("135"), QStringLiteral("30"), "txtMinutes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtShisetsuLat->setText(QStringLiteral("35.5"));
        ASSERT_TRUE(FocusForRealInput(w.txtShisetsuLat));
        QString degrees, minutes, focused;
        // Runs inside the dialog's own loop: once it is active and shows degrees other than those of
        // the box's value (it took the keys typed on; after the wait's limit without, what it shows all
        // the same), what it shows; then it is cancelled.
        QTimer watch;
        QDeadlineTimer patience(QDeadlineTimer::Forever);
        QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            frmInputCoordinate2 *d = w.coordinateInput();
            if (!d || !d->isVisible())
                return;
            if (patience.isForever())
                patience.setRemainingTime(kStateWaitMs);
            if (!patience.hasExpired() && (!d->isActiveWindow() || d->Degrees() == QLatin1String("035")))
                return;
            watch.stop();
            degrees = d->Degrees();
            minutes = d->Minutes();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            d->cmdCancel()->click();
        });
        watch.start(20);
        RealKeys(c.keys);
        EXPECT_TRUE(WaitFor([&] { return !degrees.isEmpty(); }, 2 * kStateWaitMs));
        EXPECT_EQ(degrees, c.degrees);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(focused, QLatin1String(c.focused));
        EXPECT_EQ(w.txtShisetsuLat->text(), "35.5") << "the keys were the dialog's, not the box's";
    }
}

} // namespace
