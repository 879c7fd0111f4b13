// The label's project-information dialog under real keys sent through the X server, as a user types:
// dates typed into its four date boxes. Offscreen these tests skip; the x11 run of the program runs
// them.
#include "label/forms/DesignerFixture.h"
#include "label/forms/frmKojiInfo.h"

#include "label/LayoutFixture.h"
#include "support/RealInput.h"

#include <QDateEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

class KojiInfoRealKeys : public label::test::DesignerWindow
{
protected:
    void SetUp() override
    {
        DesignerWindow::SetUp();
        QString why;
        if (!dt::test::RealInputAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        project = label::test::MakeProject(6, 0, 0);
        start(project.folder);
    }

    label::test::Project project;
};

TEST_F(KojiInfoRealKeys, ADateTypedIntoADateBoxSetsYearMonthAndDay)
{
    frmKojiInfo info(design->state(), window);
    info.show();
    const struct
    {
        const char *box;
        int tab;
        QStringList before; // keys pressed in the box before typing
        QString typed;
        QDate date;
    } cases[] = {
        {"dtpKojiBegin", 0, {}, QStringLiteral("2027/04/20"), QDate(2027, 4, 20)},
        {"dtpKojiEnd", 0, {QStringLiteral("ctrl+a")}, QStringLiteral("2027/03/15"), QDate(2027, 3, 15)},
        {"dtpCreateDate", 2, {}, QStringLiteral("2024/1/9"), QDate(2024, 1, 9)},
        {"dtpCheckDate", 2, {}, QStringLiteral("2024"), QDate(2024, 3, 15)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QDateEdit *box = info.datePicker(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        info.tabMain()->setCurrentIndex(c.tab);
        box->setDate(QDate(2025, 3, 15));
        ASSERT_TRUE(dt::test::FocusForRealInput(box));
        if (!c.before.isEmpty())
            dt::test::RealKeys(c.before);
        dt::test::RealType(c.typed);
        dt::test::RealKeys({QStringLiteral("Tab")});
        EXPECT_EQ(box->date(), c.date);
    }
    // What was typed is what the label keeps.
    ASSERT_TRUE(info.StoreProjectInfoForm());
    const LabelProjectData &data = design->state().LabelData;
    EXPECT_EQ(data.Project.KojiBegin.Text, QStringLiteral("20270420"));
    EXPECT_EQ(data.Project.KojiEnd.Text, QStringLiteral("20270315"));
    EXPECT_EQ(data.Disc.CreateDate, QStringLiteral("20240109"));
    EXPECT_EQ(data.Disc.CheckDate, QStringLiteral("20240315"));
}

} // namespace
