// The record editing dialogs as the real main window opens them: the grid's "..." buttons of a
// drawing (its layers and reference points entered, the project closed and opened again, the grid
// showing the same and the rows in the tables), the sub-list commands of the data menu, and that
// every editor code the grid's rows use reaches a dialog or pop-up of its own.
#include "MainWindowProject.h"

#include "main/dialogs/DialogTestSupport.h"
#include "support/Screenshots.h"

#include "categories/GridRowDefs.h"
#include "categories/mdlRuleCommon.h"
#include "dialogs/RecordDialogs.h"
#include "dialogs/frmDrawCoordinateBLs.h"
#include "dialogs/frmDrawFileName.h"
#include "dialogs/frmDrawLayers.h"
#include "dialogs/frmDrawTargetKoshus.h"
#include "dialogs/frmEditDrawFolders.h"
#include "dialogs/frmEditFileProperty.h"
#include "dialogs/frmEditOthrsFolders.h"
#include "dialogs/frmInputCalender.h"
#include "dialogs/frmInputCoordinate.h"
#include "common/frmInputSokuten.h"
#include "dialogs/frmBuildFloors.h"
#include "dialogs/frmBuildLayerList.h"
#include "views/DetailGridController.h"
#include "views/GridEditorRules.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

class DialogsWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        setDrawingRule(drawingRule());
        // An index standard that has the drawing and other-document sub-folders.
        SetUpWindow(6, true);
    }
    virtual int drawingRule() const { return 5; }

    int rowOfCode(std::uint32_t code) const
    {
        for (int r = 0; r < grid->Rows(); ++r)
            if (EditorCodeOf(grid->CellData(r, 2)) == std::int32_t(code))
                return r;
        return -1;
    }

    // The "..." button of the grid's row pressed as the user presses it.
    void pressButton(std::uint32_t code)
    {
        const int row = rowOfCode(code);
        ASSERT_GE(row, 0) << std::hex << code;
        focus(grid);
        grid->setCurrentCell(row, 2);
        ASSERT_TRUE(grid->EditCell());
        QToolButton *button = nullptr;
        for (QToolButton *b : grid->viewport()->findChildren<QToolButton *>(QStringLiteral("detailGridButton")))
            if (b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr);
        button->click();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString cell(std::uint32_t code) const { return grid->TextMatrix(rowOfCode(code), 2); }

    // Each grid pop-up this record's rows have, opened from its "..." button and saved as a picture.
    void photographPopups(const QString &prefix)
    {
        const GridPopups &popups = CurrentGridPopups();
        const std::pair<std::uint32_t, std::function<QWidget *()>> kinds[] = {
            {0x80000002u, [&] { return popups.sokuten.data(); }},
            {0x80000003u, [&] { return popups.sokuten.data(); }},
            {0x80000004u, [&] { return popups.coordinate.data(); }},
            {0x80000005u, [&] { return popups.fileName.data(); }},
        };
        for (const auto &[code, popup] : kinds) {
            if (rowOfCode(code) < 0)
                continue;
            pressButton(code);
            QWidget *w = popup();
            ASSERT_NE(w, nullptr) << std::hex << code;
            ASSERT_TRUE(w->isVisible()) << std::hex << code;
            test::Photograph(w, QStringLiteral("%1-popup-%2").arg(prefix).arg(code & 0xFu));
            w->hide();
            QCoreApplication::processEvents();
        }
    }

    static void addLayer(ModalScript &script, const QString &life, const QString &object, const QString &note)
    {
        script.then<frmDrawLayer>([=](frmDrawLayer *d) {
            d->cboLifeCycle()->setEditText(life);
            d->cboObject()->setEditText(object);
            d->cboNote()->setEditText(note);
            d->cmdOK()->click();
        });
    }
};

TEST_F(DialogsWindow, LayersAndPointsEnteredFromTheGridAreStoredShownAndSurviveReopening)
{
    clickNode(QStringLiteral("drawings"));
    run("DATA_DOCADD");
    ASSERT_EQ(selectedKey(docList), QStringLiteral("docdrws1"));

    {
        ModalScript script;
        script.then<frmDrawLayers>([](frmDrawLayers *d) {
            EXPECT_EQ(d->LinkID(), 1);
            EXPECT_EQ(d->FolderType(), 0);
            d->cmdAdd()->click();
            d->cmdAdd()->click();
            d->cmdOK()->click();
        });
        addLayer(script, QStringLiteral("D"), QStringLiteral("STR"), QStringLiteral("構造物"));
        addLayer(script, QStringLiteral("C"), QStringLiteral("BGD"), QStringLiteral("背景"));
        pressButton(0x8000000Bu);
        EXPECT_EQ(script.shown, (QStringList{"frmDrawLayers", "frmDrawLayer", "frmDrawLayer"}));
        EXPECT_EQ(script.unexpected, 0);
    }
    const QString layers = cell(0x8000000Bu);
    EXPECT_TRUE(layers.contains(QStringLiteral("D-STR"))) << layers.toStdString();
    EXPECT_TRUE(layers.contains(QStringLiteral("C-BGD"))) << layers.toStdString();

    {
        ModalScript script;
        script.then<frmDrawCoordinateBLs>([](frmDrawCoordinateBLs *d) {
            d->cmdAdd()->click();
            d->cmdOK()->click();
        });
        script.then<frmDrawCoordinateBL>([](frmDrawCoordinateBL *d) {
            d->setCoordinateB(QStringLiteral("0350012"));
            d->setCoordinateL(QStringLiteral("1353045"));
            d->cmdOK()->click();
        });
        pressButton(0x80000009u);
        EXPECT_EQ(script.unexpected, 0);
    }
    const QString points = cell(0x80000009u);
    EXPECT_TRUE(points.contains(QStringLiteral("35度00分12秒"))) << points.toStdString();

    ASSERT_TRUE(window->CloseProject());
    open(project);
    clickNode(QStringLiteral("drawings"));
    clickRow(0);
    EXPECT_EQ(cell(0x8000000Bu), layers);
    EXPECT_EQ(cell(0x80000009u), points);
    EXPECT_EQ(column(QStringLiteral("SELECT LinkID || ':' || LayerName || ':' || LayerNote || ':' || vno FROM tDRAWING_S_LAYER ORDER BY vno")),
              (QStringList{"1:D-STR:構造物:1", "1:C-BGD:背景:2"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Latitude || ':' || Longitude FROM tDRAWING_S_COORDINATEBL")),
              (QStringList{"0350012:1353045"}));
}

// The boundary coordinates in degrees, minutes and seconds belong to the drawings of the 2003 standard.
class AngleWindow : public DialogsWindow
{
protected:
    int drawingRule() const override { return 2; }
};

TEST_F(AngleWindow, APopupOfTheGridWritesItsResultIntoTheCellItWasOpenedFrom)
{
    clickNode(QStringLiteral("drawingf"));
    run("DATA_DOCADD");
    pressButton(0x80000004u);
    frmInputCoordinate *angle = CurrentGridPopups().coordinate;
    ASSERT_NE(angle, nullptr);
    EXPECT_TRUE(angle->isVisible());
    angle->setDegrees(QStringLiteral("135"));
    angle->setMinutes(QStringLiteral("7"));
    angle->setSeconds(QString());
    angle->cmdOK_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(angle->isVisible());
    EXPECT_EQ(window->viewRules()->grid().popupRow(), -1); // Hide forgot the cell
    const int row = rowOfCode(0x80000004u);
    EXPECT_FALSE(grid->TextMatrix(row, 2).isEmpty());
    EXPECT_TRUE(grid->TextMatrix(row, 2).startsWith(QStringLiteral("135"))) << grid->TextMatrix(row, 2).toStdString();
}

// The angle pop-up, which only the 2003 drawings' rows have, as the user meets it.
TEST_F(AngleWindow, TheAnglePopupCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    clickNode(QStringLiteral("drawingf"));
    run("DATA_DOCADD");
    photographPopups(QStringLiteral("drawing2003"));
}

TEST_F(DialogsWindow, TheSubListCommandsOpenTheirListsAndWhatOkStoresIsInTheTables)
{
    {
        ModalScript script;
        script.then<frmEditDrawFolders>([](frmEditDrawFolders *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("完成図サブフォルダ"));
            d->cmdAdd()->click();
            d->cmdOK()->click();
        });
        script.then<frmEditDrawFolder>([](frmEditDrawFolder *d) {
            d->setSubFolderName(QStringLiteral("KOUZOU"));
            d->setSubFolderNote(QStringLiteral("構造図"));
            d->cmdOK()->click();
        });
        run("DATA_DRAWF_FOLDERS");
        EXPECT_EQ(script.unexpected, 0);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID || ':' || SubFolderName || ':' || SubFolderNote FROM tDRAWING_F_FOLDER")),
              (QStringList{"1:KOUZOU:構造図"}));
    // After OK the tree shows its root again.
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("root"));

    {
        ModalScript script;
        script.then<frmEditOthrsFolders>([](frmEditOthrsFolders *d) { d->cmdCancel()->click(); });
        run("DATA_OTHRS_FOLDERS");
        EXPECT_EQ(script.shown, QStringList{"frmEditOthrsFolders"});
    }
    {
        ModalScript script;
        script.then<frmDrawTargetKoshus>([](frmDrawTargetKoshus *d) {
            EXPECT_EQ(d->EditMode(), 1);
            EXPECT_EQ(d->FolderType(), 0);
            d->cmdCancel()->click();
        });
        run("DATA_DRAWS_KOSYU");
        EXPECT_EQ(script.shown, QStringList{"frmDrawTargetKoshus"});
    }
}

TEST_F(DialogsWindow, EveryEditorCodeTheGridRowsUseHasItsEditorInTheRunningWindow)
{
    // The meeting records' serial-number and link dialogs belong to the meeting dialogs; the
    // original-file button adds files through the record commands.
    const QList<std::uint32_t> elsewhere = {0x80000006u, 0x80002001u, 0x80002002u, 0x80002003u};
    QList<std::uint32_t> codes;
    int blocks = 0;
    const GridBlock *block = GridBlocks(&blocks);
    for (int b = 0; b < blocks; ++b)
        for (int r = 0; r < block[b].count; ++r) {
            const std::uint32_t code = block[b].rows[r].editor;
            if (code >= 0x80000000u && code != 0xFFFFFFFFu && !codes.contains(code))
                codes << code;
        }
    ASSERT_GE(codes.size(), 10);
    for (std::uint32_t code : codes) {
        if (elsewhere.contains(code))
            continue;
        EXPECT_TRUE(DetailGridController::HasSpecialEditor(std::int32_t(code))) << std::hex << code;
    }
    // The file-property dialog of the file commands opens.
    const QString path = project + QStringLiteral("/probe.txt");
    QFile probe(path);
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write("x");
    probe.close();
    ModalScript script;
    script.then<QDialog>([](QDialog *d) { d->hide(); });
    EXPECT_FALSE(ShowFilePropertyDialogFor(path, window.get()));
    EXPECT_EQ(script.shown, QStringList{"frmEditFileProperty"});
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts), the record dialogs are
// saved as pictures as the user meets them: the layer list and a layer from the grid's button, the
// completion drawings' sub-folders from the menu, and the building floors and layer-list windows.
TEST_F(DialogsWindow, TheRecordDialogsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    clickNode(QStringLiteral("drawings"));
    run("DATA_DOCADD");
    photographPopups(QStringLiteral("drawing"));
    {
        ModalScript script;
        script.then<frmDrawLayers>([&](frmDrawLayers *d) {
            test::Photograph(d, QStringLiteral("layers"));
            d->cmdAdd()->click();
            d->cmdCancel()->click();
        });
        script.then<frmDrawLayer>([&](frmDrawLayer *d) {
            test::Photograph(d, QStringLiteral("layer"));
            d->cmdCancel()->click();
        });
        pressButton(0x8000000Bu);
    }
    {
        ModalScript script;
        script.then<frmEditDrawFolders>([&](frmEditDrawFolders *d) {
            test::Photograph(d, QStringLiteral("drawing-folders"));
            d->cmdCancel()->click();
        });
        run("DATA_DRAWF_FOLDERS");
    }
    frmBuildFloors floors(window.get());
    test::Photograph(&floors, QStringLiteral("building-floors"));
    frmBuildLayerList layerList(window.get());
    test::Photograph(&layerList, QStringLiteral("building-layer-list"));
}

} // namespace
