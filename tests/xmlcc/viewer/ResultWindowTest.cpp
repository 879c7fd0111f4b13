// The civil result window offscreen over a real run of the check: the list opens from the
// component, a finding of the plans is selected and jumped to with the record's serial number, the
// tools follow the view, the close box only hides, column widths are kept, and a save writes the
// file the model answers.
#include "xmlcc/XmlccTestSupport.h"
#include "common/basMSComctlLib.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/CheckViewerWindows.h"
#include "xmlcc/viewer/cOutlookLikeTree.h"
#include "xmlcc/viewer/frmCheckOption.h"
#include "xmlcc/viewer/frmCheckReportC.h"
#include "xmlcc/viewer/frmSetColsC.h"
#include "support/RealInput.h"
#include "support/Waits.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::viewer;

void GiveFocus(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusIn);
    QCoreApplication::sendEvent(widget, &event);
}

class ResultWindowTest : public XmlccTest
{
protected:
    void SetUp() override
    {
        XmlccTest::SetUp();
        // The sample project's export: the index and its construction plans.
        WriteFile(folder + QStringLiteral("/INDEX_C.XML"), ExportGolden("INDEX_C03.XML"));
        WriteFile(folder + QStringLiteral("/PLAN/PLAN.XML"), ExportGolden("PLAN03.XML"));
        QObject::connect(&check, &DataCheckComponent::Jump,
                         [this](const QString &a, const QString &b, const QString &c, const QString &d,
                                const QString &e) { jumps << QStringList{a, b, c, d, e}; });
        QObject::connect(&check, &DataCheckComponent::ListHide, [this] { ++hides; });
        check.Start(folder, civil_flag::IndexC | civil_flag::Plan);
    }
    void TearDown() override
    {
        check.Initialize();
        ClearOverlay();
        XmlccTest::TearDown();
    }

    frmCheckReportC *Open()
    {
        EXPECT_EQ(check.ShowCheckList(&owner), -1);
        return windows.CivilWindow();
    }

    CheckViewerWindows windows;
    DataCheckComponent check{ui::Seam(), &windows};
    QWidget owner;
    QList<QStringList> jumps;
    int hides = 0;
};

TEST_F(ResultWindowTest, AFindingOfThePlansJumpsToItsRecord)
{
    frmCheckReportC *window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("root"));
    EXPECT_FALSE(window->IDM_SAVEDATA->isEnabled());

    // The first plan finding on a record, and the serial number of that record, from the run itself.
    const auto *plans = dynamic_cast<const CheckPLAN *>(check.CivilUnit()->DocumentChecker(CheckDocument::Plan));
    ASSERT_NE(plans, nullptr);
    QString serial;
    for (const CErrorLog &log : *check.CivilUnit()->ErrorLogs())
        if (log.ErrTagID() == 26 && log.ErrInfoID() > 0) {
            for (const auto &plan : plans->PlanInfoDt())
                if (plan->SerialNo.trimmed() == QString::number(log.ErrInfoID()))
                    serial = plan->SerialNo;
            break;
        }
    ASSERT_FALSE(serial.isEmpty());

    // The list opens on its first finding, shown selected while the tree keeps the focus: the jump
    // and the copy act on that row at once.
    window->SelectNode(QStringLiteral("plan26"));
    EXPECT_TRUE(window->IDM_SAVEDATA->isEnabled());
    ASSERT_GT(window->faReport2->rowCount(), 0);
    EXPECT_EQ(window->faReport2->currentRow(), 0);
    EXPECT_TRUE(window->faReport2->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(window->IDM_COPYDATA->isEnabled());
    ASSERT_TRUE(window->IDM_JUMP->isEnabled());
    window->IDM_JUMP->trigger();
    ASSERT_EQ(jumps.size(), 1);
    // The finding's item comes along, for the main window to show the record at it.
    EXPECT_EQ(jumps[0], QStringList({"plan", serial, "", "施工計画書オリジナルファイル名", ""}));
    window->IDM_COPYDATA->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().section(u'\t', 0, 0), window->faReport2->item(0, 0)->text());

    // Where the focus goes does not change what the tools act on.
    GiveFocus(window->faReport2);
    GiveFocus(window->tvwMain);
    EXPECT_TRUE(window->IDM_JUMP->isEnabled());
    window->RaiseCivilJump();
    EXPECT_EQ(jumps.size(), 2);
    // A category shows the summary, which has no current finding: the tools are off.
    window->SelectNode(QStringLiteral("plan"));
    EXPECT_FALSE(window->IDM_JUMP->isEnabled());
    EXPECT_FALSE(window->IDM_COPYDATA->isEnabled());
    window->RaiseCivilJump();
    EXPECT_EQ(jumps.size(), 2);
    // A general node lists its findings but jumps nowhere.
    window->SelectNode(QStringLiteral("plan0"));
    window->RaiseCivilJump();
    EXPECT_EQ(jumps.size(), 2);
}

// With a click in the tree as the user makes it (a real one on a display): the tree keeps the focus,
// the list's first finding shows selected, and the jump takes it.
TEST_F(ResultWindowTest, AClickedNodeOpensItsListWithTheJumpOnTheRowShownSelected)
{
    frmCheckReportC *window = Open();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem *node = FindNodeByKey(window->tvwMain, QStringLiteral("plan26"));
    ASSERT_NE(node, nullptr);
    window->tvwMain->scrollToItem(node);
    if (RealInputAvailable()) {
        ASSERT_TRUE(FocusForRealInput(window->tvwMain));
        RealClick(window->tvwMain->viewport(), window->tvwMain->visualItemRect(node).center());
        QDeadlineTimer deadline(10000);
        while (window->SelectedKey() != QStringLiteral("plan26") && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(FocusComesTo(window->tvwMain));
    } else {
        window->tvwMain->setFocus();
        window->tvwMain->setCurrentItem(node);
    }
    ASSERT_EQ(window->SelectedKey(), QStringLiteral("plan26"));
    EXPECT_FALSE(window->faReport2->hasFocus());
    ASSERT_GT(window->faReport2->rowCount(), 0);
    EXPECT_TRUE(window->faReport2->selectionModel()->isRowSelected(window->faReport2->currentRow(), {}));
    ASSERT_TRUE(window->IDM_JUMP->isEnabled());
    EXPECT_TRUE(window->IDM_COPYDATA->isEnabled());
    window->IDM_JUMP->trigger();
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps[0].value(0), QStringLiteral("plan"));
}

TEST_F(ResultWindowTest, TheCloseBoxHidesTheListAndTheNextShowingKeepsItsSelection)
{
    frmCheckReportC *window = Open();
    window->SelectNode(QStringLiteral("plan26"));
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("plan26"));
    // A new run drops the window with the records it showed.
    check.Start(folder, civil_flag::Plan);
    EXPECT_EQ(windows.CivilWindow(), nullptr);
}

TEST_F(ResultWindowTest, RecordGridWidthsAreStoredWhenTheNodeIsLeft)
{
    frmCheckReportC *window = Open();
    window->SelectNode(QStringLiteral("plan26"));
    window->faReport2->setColumnWidth(2, 321);
    window->SelectNode(QStringLiteral("root"));
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("PLCol3_2"), QString()).toString(),
              QStringLiteral("2#VisibleTrue#321"));
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("PLCol3_0"), QString()).toString(),
              QStringLiteral("0#VisibleTrue#300"));
    window->SelectNode(QStringLiteral("plan26"));
    EXPECT_EQ(window->faReport2->columnWidth(2), 321);
}

TEST_F(ResultWindowTest, ColumnSettingsHideAColumnOfTheRecordGrid)
{
    frmCheckReportC *window = Open();
    window->SelectNode(QStringLiteral("plan26"));
    ASSERT_TRUE(window->IDM_OPTION->isEnabled());
    const int columns = window->faReport2->columnCount();
    QString title;
    window->runColumnSettings = [&](frmSetColsC &dialog) {
        title = dialog.windowTitle();
        dialog.lvwList->setCurrentItem(dialog.lvwList->topLevelItem(1));
        EXPECT_TRUE(dialog.cmdHide->isEnabled());
        dialog.cmdHide->click();
        dialog.cmdOK->click();
    };
    window->IDM_OPTION->trigger();
    EXPECT_EQ(title, QStringLiteral("列の設定 [施工計画書 - 施工計画書情報]"));
    EXPECT_EQ(window->faReport2->columnCount(), columns - 1);
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("PLCol3_1"), QString()).toString(),
              QStringLiteral("1#VisibleFalse#80"));
}

TEST_F(ResultWindowTest, SavingAllWritesTheModelsTextAndCancellingWritesNothing)
{
    frmCheckReportC *window = Open();
    window->SelectNode(QStringLiteral("plan26"));
    window->askSaveType = [] { return std::optional<int>(1); };
    const QString target = folder + QStringLiteral("/結果");
    {
        ui::ScriptedAnswerer answers;
        answers.choose({target});
        window->IDM_SAVEDATA->trigger();
        EXPECT_TRUE(answers.messages.isEmpty());
        ASSERT_EQ(answers.fileRequests.size(), 1);
        EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("表示されているチェックリストの保存"));
    }
    QFile saved(target + QStringLiteral(".CSV"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), view::SavedFileBytes(window->Model().AllText()));
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("plan26"));

    {
        ui::ScriptedAnswerer answers; // the Save As dialog is cancelled
        window->IDM_SAVEDATA->trigger();
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    // A file that cannot be written is told, not passed over.
    {
        ui::ScriptedAnswerer answers;
        answers.choose({folder + QStringLiteral("/no/such/folder/x.csv")});
        window->IDM_SAVEDATA->trigger();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("チェック結果の保存"));
    }
}

TEST_F(ResultWindowTest, ChoosingABuildingStandardReopensTheOptionsAsTheBuildingWindow)
{
    QObject::connect(&check, &DataCheckComponent::SelectStandard, [](int *indexC, int *drawingS, int *drawingF, int *photo) {
        *indexC = 14;
        *drawingS = 0;
        *drawingF = 9;
        *photo = 2;
    });
    QStringList shown;
    windows.runOption = [&](frmCheckOption &dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        if (shown.size() == 1) {
            dialog.chkRule[0]->click(); // changed, then left for the other family: not stored
            dialog.cmdStandardSelect->click();
        } else {
            dialog.chkRule[3]->click();
            dialog.cmdOK->click();
        }
    };
    check.setStandardTypeIndexC(7);
    check.ShowCheckSetting(&owner);
    EXPECT_EQ(shown, QStringList({"dt::xmlcc::viewer::frmCheckOptionC", "dt::xmlcc::viewer::frmCheckOptionB"}));
    EXPECT_EQ(check.StandardTypeIndexC(), 14);
    EXPECT_EQ(check.StandardTypeDrawingF(), 9);
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("ICDataCheck")).has_value());
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("DataCheckBME"), QString()).toString(), QStringLiteral("0"));
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("DataCheckBPL"), QString()).toString(), QStringLiteral("1"));
}

TEST_F(ResultWindowTest, TheTreeDrawsCountsOnlyForCategoriesWithFindings)
{
    const struct
    {
        const char *tag, *drawn;
    } cases[] = {{"0", ""}, {"3#0", ""}, {"3#12", "(12)"}, {"0#5", ""}, {"", ""}, {"1#3", "(3)"}};
    for (const auto &c : cases)
        EXPECT_EQ(cOutlookLikeTree::CountText(QString::fromUtf8(c.tag)), QString::fromUtf8(c.drawn)) << c.tag;
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the summary, an error
// list and a record grid are saved as the user sees them, to be looked at by eye.
TEST_F(ResultWindowTest, TheWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmCheckReportC *window = Open();
    for (const char *key : {"root", "plan", "plan0", "plan26"}) {
        window->SelectNode(QLatin1String(key));
        Photograph(window, QStringLiteral("civil-result-%1").arg(QLatin1String(key)));
    }
}

} // namespace
} // namespace dt::test
