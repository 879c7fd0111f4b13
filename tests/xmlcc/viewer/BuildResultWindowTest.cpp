// The building-works result window over a real building check of the hand-written delivery with
// a seeded fault in the completion drawings: the tree and its counts, the finding's row with the
// drawing's own texts, the jumps it raises, column widths stored as they are dragged, the column
// settings, saving, and the close box.
#include "xmlcc/engine/BuildingDelivery.h"
#include "common/basMSComctlLib.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/viewer/CheckViewerWindows.h"
#include "xmlcc/viewer/frmCheckReportB.h"
#include "xmlcc/viewer/frmSetColsB.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::viewer;

QStringList RowTexts(const QTableWidget *grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return texts;
}

class BuildResultWindowTest : public BuildingTest
{
protected:
    void SetUp() override
    {
        BuildingTest::SetUp();
        writeCleanDelivery();
        // The drawing's original-file block misspelt: an unknown tag for the drawings in general,
        // and the block missing from drawing 1.
        WriteXml(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML"),
                 BuildDocument(8, DrawingRecord(projectFile(QStringLiteral("B_DRAWF/D0001.P21")),
                                                projectFile(QStringLiteral("B_DRAWF/ORG/D0001.JWW")))
                                      .replace(QStringLiteral("図面オリジナルファイル情報>"),
                                               QStringLiteral("図面オリジナルファイル情報外>"))));
        QObject::connect(&check, &DataCheckComponent::Jump,
                         [this](const QString &a, const QString &b, const QString &c, const QString &d,
                                const QString &e) { jumps << QStringList{a, b, c, d, e}; });
        QObject::connect(&check, &DataCheckComponent::ListHide, [this] { ++hides; });
        check.setStandardTypeIndexC(14);
        check.setStandardTypeDrawingF(9);
        check.setSourceFolder(project);
        check.Start(media, 0);
    }
    void TearDown() override
    {
        check.Initialize();
        BuildingTest::TearDown();
    }

    frmCheckReportB *Open()
    {
        EXPECT_EQ(check.ShowCheckList(&owner), -1);
        EXPECT_EQ(windows.CivilWindow(), nullptr);
        return windows.BuildingWindow();
    }

    CheckViewerWindows windows;
    DataCheckComponent check{ui::Seam(), &windows};
    QWidget owner;
    QList<QStringList> jumps;
    int hides = 0;
};

TEST_F(BuildResultWindowTest, TheSeededDrawingFaultIsListedWithItsDrawingAndJumpsToIt)
{
    frmCheckReportB *window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("root"));
    EXPECT_FALSE(window->IDM_SAVEDATA->isEnabled());
    EXPECT_EQ(ItemTag(FindNodeByKey(window->tvwMain, QStringLiteral("b_drawf"))), QStringLiteral("1#2"));
    EXPECT_EQ(ItemTag(FindNodeByKey(window->tvwMain, QStringLiteral("b_drawf2"))), QStringLiteral("1#1"));
    EXPECT_EQ(ItemTag(FindNodeByKey(window->tvwMain, QStringLiteral("b_plan"))), QStringLiteral("1#0"));

    // The record grid shows the finding beside the texts the check kept of drawing 1.
    window->SelectNode(QStringLiteral("b_drawf2"));
    EXPECT_TRUE(window->IDM_SAVEDATA->isEnabled());
    EXPECT_TRUE(window->IDM_OPTION->isEnabled());
    ASSERT_EQ(window->faReport2->rowCount(), 1);
    const CDrawBInfo *drawing = check.BuildingUnit()->ChkDataBDRAWF()->Item(1);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(RowTexts(window->faReport2, 0),
              QStringList({QStringLiteral("[図面オリジナルファイル情報] 図面オリジナルファイル情報を記入して下さい。"),
                           drawing->DataName, drawing->ZumenType, drawing->ZumenNo, drawing->KojiType,
                           QStringLiteral("D0001.P21")}));
    // The finding shows selected while the tree keeps the focus; the jump takes it.
    EXPECT_TRUE(window->faReport2->selectionModel()->isRowSelected(0, {}));
    ASSERT_TRUE(window->IDM_JUMP->isEnabled());
    EXPECT_TRUE(window->IDM_COPYDATA->isEnabled());
    window->IDM_JUMP->trigger();
    ASSERT_EQ(jumps.size(), 1);
    // The finding's item comes along, for the main window to show the record at it.
    EXPECT_EQ(jumps[0], QStringList({"b_drawf", "1", "", "図面オリジナルファイル情報", ""}));

    // The drawings' general finding names no record: the layer-list target with nothing to select.
    window->SelectNode(QStringLiteral("b_drawf0"));
    ASSERT_EQ(window->faReport1->rowCount(), 1);
    EXPECT_EQ(RowTexts(window->faReport1, 0),
              QStringList({QStringLiteral("全般"), QStringLiteral("'図面オリジナルファイル情報外' は不明なタグ名です。")}));
    window->RaiseBuildJump();
    ASSERT_EQ(jumps.size(), 2);
    EXPECT_EQ(jumps[1], QStringList({"b_drfcom", "", "", "", ""}));

    // The software category of a kind and the summary nodes jump nowhere.
    window->SelectNode(QStringLiteral("b_drawf1"));
    EXPECT_FALSE(window->IDM_JUMP->isEnabled());
    window->RaiseBuildJump();
    window->SelectNode(QStringLiteral("b_drawf"));
    EXPECT_FALSE(window->IDM_SAVEDATA->isEnabled());
    window->RaiseBuildJump();
    EXPECT_EQ(jumps.size(), 2);
}

TEST_F(BuildResultWindowTest, ADraggedColumnIsStoredAtOnceAndAHiddenEntryKeepsItsPlace)
{
    const QStringList stored = {"5#VisibleTrue#50", "2#VisibleFalse#77", "0#VisibleTrue#300",
                                "1#VisibleTrue#50", "3#VisibleTrue#50",  "4#VisibleTrue#50"};
    for (int p = 0; p < 6; ++p)
        SaveCheckSetting(kCheckSection, QStringLiteral("BDF01Col_") + QString::number(p), stored[p]);
    frmCheckReportB *window = Open();
    window->SelectNode(QStringLiteral("b_drawf2"));
    ASSERT_EQ(window->faReport2->columnCount(), 5);
    EXPECT_EQ(window->faReport2->horizontalHeaderItem(0)->text(), QStringLiteral("図面ファイル名"));
    EXPECT_EQ(window->faReport2->horizontalHeaderItem(1)->text(), QStringLiteral("エラーメッセージ"));

    window->faReport2->horizontalHeader()->resizeSection(1, 222);
    const QStringList expected = {"5#VisibleTrue#50", "2#VisibleFalse#77", "0#VisibleTrue#222",
                                  "1#VisibleTrue#50", "3#VisibleTrue#50",  "4#VisibleTrue#50"};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("BDF01Col_") + QString::number(p), QString()).toString(),
                  expected[p]);
    window->SelectNode(QStringLiteral("root"));
    window->SelectNode(QStringLiteral("b_drawf2"));
    EXPECT_EQ(window->faReport2->columnWidth(1), 222);

    // The error list's widths are the civil window's ColWidth1 and ColWidth2.
    window->SelectNode(QStringLiteral("b_drawf0"));
    window->faReport1->horizontalHeader()->resizeSection(0, 150);
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("ColWidth1"), QString()).toString(), QStringLiteral("150"));
}

TEST_F(BuildResultWindowTest, ColumnSettingsShowTheKindsNamesAndStoreOnlyOnOk)
{
    frmCheckReportB *window = Open();
    window->SelectNode(QStringLiteral("b_drawf2"));
    QString title;
    QStringList names;
    window->runColumnSettings = [&](frmSetColsB &dialog) {
        title = dialog.windowTitle();
        for (int i = 0; i < dialog.lvwList->topLevelItemCount(); ++i)
            names << dialog.lvwList->topLevelItem(i)->text(0);
        dialog.lvwList->setCurrentItem(dialog.lvwList->topLevelItem(2));
        dialog.cmdHide->click();
        dialog.cmdCancel->click();
    };
    window->IDM_OPTION->trigger();
    EXPECT_EQ(title, QStringLiteral("列の設定 [完成図 - 図面情報]"));
    EXPECT_EQ(names, QStringList({"エラーメッセージ", "図面名称", "図面種類", "図面番号", "工事種別", "図面ファイル名"}));
    EXPECT_EQ(window->faReport2->columnCount(), 6);
    EXPECT_FALSE(GetCheckSetting(kCheckSection, QStringLiteral("BDF01Col_2"), QVariant()).isValid());

    window->runColumnSettings = [&](frmSetColsB &dialog) {
        dialog.lvwList->setCurrentItem(dialog.lvwList->topLevelItem(2));
        dialog.cmdHide->click();
        dialog.cmdOK->click();
    };
    window->IDM_OPTION->trigger();
    EXPECT_EQ(window->faReport2->columnCount(), 5);
    EXPECT_EQ(GetCheckSetting(kCheckSection, QStringLiteral("BDF01Col_2"), QString()).toString(),
              QStringLiteral("2#VisibleFalse#120"));

    // The error list's widths are common to every list, and the caption says so.
    window->SelectNode(QStringLiteral("index3"));
    window->runColumnSettings = [&](frmSetColsB &dialog) {
        title = dialog.windowTitle();
        names = {dialog.lvwList->topLevelItem(0)->text(0), dialog.lvwList->topLevelItem(1)->text(0)};
    };
    window->IDM_OPTION->trigger();
    EXPECT_EQ(title, QStringLiteral("列の設定 [工事管理 - 工事情報](共通)"));
    EXPECT_EQ(names, QStringList({"項目名", "エラーメッセージ"}));
}

TEST_F(BuildResultWindowTest, SavingWritesTheShownOrAllCategoriesAndCopyTakesTheSelectedRow)
{
    frmCheckReportB *window = Open();
    window->SelectNode(QStringLiteral("b_drawf0"));
    const QString target = folder + QStringLiteral("/結果");
    window->askSaveType = [] { return std::optional<int>(0); };
    {
        ui::ScriptedAnswerer answers;
        answers.choose({target});
        window->IDM_SAVEDATA->trigger();
        EXPECT_TRUE(answers.messages.isEmpty());
    }
    QFile shown(target + QStringLiteral(".CSV"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(codepage::FromCP932(shown.readAll()),
              QStringLiteral("[完成図]\r\n項目名,エラーメッセージ\r\n全般,'図面オリジナルファイル情報外' は不明なタグ名です。\r\n\r\n"));
    shown.close();

    window->askSaveType = [] { return std::optional<int>(1); };
    {
        ui::ScriptedAnswerer answers;
        answers.choose({target + QStringLiteral(".csv")});
        window->IDM_SAVEDATA->trigger();
    }
    QFile all(target + QStringLiteral(".csv"));
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    EXPECT_EQ(all.readAll(), view::SavedFileBytes(window->Model().AllText()));
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("b_drawf0"));

    {
        ui::ScriptedAnswerer answers; // the Save As dialog is cancelled
        window->IDM_SAVEDATA->trigger();
        EXPECT_TRUE(answers.messages.isEmpty());
    }

    window->faReport1->setCurrentCell(0, 1);
    window->IDM_PopCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("全般\t'図面オリジナルファイル情報外' は不明なタグ名です。\r\n"));
}

TEST_F(BuildResultWindowTest, TheCloseBoxHidesTheListAndANewRunDropsIt)
{
    frmCheckReportB *window = Open();
    window->SelectNode(QStringLiteral("b_drawf2"));
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(window->SelectedKey(), QStringLiteral("b_drawf2"));
    check.Start(media, 0);
    EXPECT_EQ(windows.BuildingWindow(), nullptr);
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the summary, an error
// list and a record grid are saved as the user sees them, to be looked at by eye.
TEST_F(BuildResultWindowTest, TheWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmCheckReportB *window = Open();
    for (const char *key : {"root", "b_drawf0", "b_drawf2"}) {
        window->SelectNode(QLatin1String(key));
        Photograph(window, QStringLiteral("build-result-%1").arg(QLatin1String(key)));
    }
}

} // namespace
} // namespace dt::test
