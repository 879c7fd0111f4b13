// The construction-information windows under real keys sent through the X server, as a user types:
// the works period typed into its date boxes, and the Tab order of the first page. Offscreen these
// tests skip; the x11 run of the program runs them.
#include "info/InfoWindowTest.h"

#include "info/construction/forms/frmKojiInfoC3.h"
#include "platform/ui/MessageSeam.h"
#include "support/RealInput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QApplication>

using namespace dt;
using namespace dt::test;

namespace {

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

} // namespace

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
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        RealKeys({QStringLiteral("Tab")});
        QWidget *focused = QApplication::focusWidget();
        // An editable list's own line edit stands for its list.
        if (focused && !focused->objectName().startsWith(QLatin1String("cbo")) && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, (QStringList{"cboKojiNendo", "txtKojiNo", "txtKojiName", "cboCorinsVer", "cboKojiBunya", "cboKojiGyosyu",
                                    "vfaKojiKosyu"}));
}
