// The designer component and its window: the project's layout copied from the default and shown
// with the project's data, the placement kept and pulled onto the screen, the save question on
// closing, a layout that cannot be read never written over, and a background picture from the
// user's files kept with the layout.
#include "label/forms/DesignerFixture.h"
#include "label/forms/CDesign.h"
#include "label/forms/DesignCanvas.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/frmDesign.h"
#include "label/model/DesignerPlacement.h"
#include "label/model/LayoutFile.h"

#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "label/LayoutFixture.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

using label::test::DesignerWindow;

// Checks FitDesignerPlacement as a pure function: it takes a stored placement and the screen's
// width and height and returns the placement to use, so no window or stored settings are needed.
TEST(DesignerPlacementRule, StoredPlacementsArePulledOntoTheScreen)
{
    struct Case
    {
        // The values run Left, Top, Width, Height, State. State is passed through unchanged in
        // each row, and 2 is what a window closed while maximised stores.
        DesignerPlacement stored, placed;
    };
    const double w = 19200, h = 14400;
    // In the third row 20000 lies beyond 19200 and -5 is below 0, so both coordinates become 0
    // while the size stays. In the fourth, width 0 and height 20000 are out of range and the size
    // becomes 12000 by 8010. In the last, Left becomes 19200 - 9000 = 10200 and Top 14400 - 6000 =
    // 8400.
    const Case cases[] = {
        {{0, 0, 12000, 8010, 2}, {0, 0, 12000, 8010, 2}},
        {{1000, 2000, 9000, 6000, 0}, {1000, 2000, 9000, 6000, 0}},
        // Beyond the screen, or not above 0.
        {{20000, -5, 9000, 6000, 0}, {0, 0, 9000, 6000, 0}},
        {{100, 100, 0, 20000, 0}, {100, 100, 12000, 8010, 0}},
        // Reaching below or right of the screen: moved back so that its edge meets the screen's.
        {{15000, 10000, 9000, 6000, 0}, {10200, 8400, 9000, 6000, 0}},
    };
    // The stored corner is printed on failure to tell the rows apart, and EXPECT lets the
    // remaining rows run after a mismatch.
    for (const Case &c : cases)
        EXPECT_EQ(FitDesignerPlacement(c.stored, w, h), c.placed) << c.stored.Left << "," << c.stored.Top;
}

// Uses the component without showing it, so the folder and layout names must be answerable before
// any window or project exists.
TEST(DesignerComponent, FolderReadsBackWithOneTrailingSeparatorAndAnUnsetKindIsConstruction)
{
    CDesign design;
    design.setCurrentFolder(QStringLiteral("C:\\Projects\\A"));
    EXPECT_EQ(design.CurrentFolder(), QStringLiteral("C:\\Projects\\A\\"));
    // The same folder with its separator already present must not gain a second one; paths built
    // by appending a file name rely on exactly one.
    design.setCurrentFolder(QStringLiteral("C:\\Projects\\A\\"));
    EXPECT_EQ(design.CurrentFolder(), QStringLiteral("C:\\Projects\\A\\"));
    EXPECT_FALSE(design.AppBusy());
    // setShowType has not been called, so this pins what the initial kind maps to: the default
    // layout's name here and the project's own layout name below.
    EXPECT_EQ(DefaultLayoutNameFor(design.ShowType()), QStringLiteral("KDefault.tvd"));
    EXPECT_EQ(ProjectLayoutNameFor(design.ShowType()), QStringLiteral("Klblstl.tvd"));
}

TEST_F(DesignerWindow, AProjectWithoutALabelGetsTheDefaultLayoutFilledWithItsDataAndShown)
{
    // Set up before start, so that a message raised while the designer opens is recorded here and
    // can be checked to be absent.
    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    const QString layout = project.folder + QStringLiteral("/style/Klblstl.tvd");
    ASSERT_TRUE(QFile::exists(layout));
    EXPECT_TRUE(design->AppBusy());
    EXPECT_TRUE(answers.messages.isEmpty());
    // The last 17 characters are the 5 of the folder, the separator and the 11 of the file name.
    // Comparing the tail leaves the project folder out and shows that the state keeps backslashes,
    // unlike the path built above.
    EXPECT_EQ(design->state().CurrentLayoutFile.right(17), QStringLiteral("style\\Klblstl.tvd"));

    // The saved file holds the data of a new label; the open one the project's texts.
    DesignerState saved;
    // Loaded into a state of its own, so the checks see what is on disk and not what the open
    // designer holds in memory.
    ASSERT_TRUE(LoadLayoutFile(saved, layout).ok());
    EXPECT_EQ(saved.LabelData.Disc.Format, QStringLiteral("ISO9660(レベル1)"));
    EXPECT_EQ(design->state().LabelData.Project.KojiName.Text, QStringLiteral("△△川護岸工事"));
    EXPECT_EQ(design->state().LabelData.Orderer.OrderL.Text, QStringLiteral("国土交通省"));

    // The disc label is on the canvas, titled by its name, with its page status.
    EXPECT_TRUE(window->SheetShown());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　CD-Rラベル]"));
    EXPECT_EQ(window->property("Tag").toString(), QStringLiteral("CD-Rラベル"));
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("1/1ページ"));
    EXPECT_TRUE(window->tlb()->isVisible());
    EXPECT_EQ(window->commandState(), StateSheetOpen);
    EXPECT_TRUE(window->command(QStringLiteral("IDM_MNUFILEPRINT"))->isEnabled());
    // repaint paints at once, where update would only queue it, so the canvas has its picture by
    // the next line.
    window->repaint();
    EXPECT_FALSE(window->picEdit()->Picture().isNull());
}

TEST_F(DesignerWindow, AProjectWithoutALabelStartsFromTheTemplateItsCallerChose)
{
    DesignerState chosen;
    label::test::FillFullLayout(chosen);
    const QString templateFile = dt::test::NewScratchFolder(QStringLiteral("tpl")) + QStringLiteral("/own.tvd");
    ASSERT_TRUE(SaveLayoutFile(chosen, templateFile).ok());
    // Taken before the designer runs, to compare byte for byte at the end.
    const QByteArray templateBytes = dt::test::ReadFile(templateFile);

    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    // The component is built by hand because TemplateFile must be set before Show, and start is
    // given nothing but the folder.
    design = std::make_unique<CDesign>();
    design->setShowType(1);
    design->setCurrentFolder(project.folder);
    // replace changes the string in place, so it works on a copy; templateFile keeps its slashes
    // for the read at the end.
    design->setProperty("TemplateFile", QString(templateFile).replace(u'/', u'\\'));
    dt::test::ModalAnswers selection;
    // The answer is queued before Show because the layout selection is modal: it has to be
    // answered while Show or the events after it are still running.
    selection.then(EditSelectedLayout);
    design->Show();
    // Delivers what Show may have left in the event queue before the window is fetched and
    // inspected.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window = design->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(answers.messages.isEmpty());

    // The project's label holds the chosen template's sheets, with the data of a new label; the
    // template itself stays as it was.
    DesignerState saved;
    ASSERT_TRUE(LoadLayoutFile(saved, project.folder + QStringLiteral("/style/Klblstl.tvd")).ok());
    // Asserted, not just expected, because the loop below indexes both collections by the chosen
    // layout's count. Sheets are numbered from 1.
    ASSERT_EQ(saved.LayoutSheets.Count(), chosen.LayoutSheets.Count());
    for (std::int32_t i = 1; i <= chosen.LayoutSheets.Count(); ++i)
        EXPECT_EQ(saved.LayoutSheets[i]->Name(), chosen.LayoutSheets[i]->Name()) << i;
    EXPECT_EQ(saved.LabelData.Disc.Format, QStringLiteral("ISO9660(レベル1)"));
    EXPECT_EQ(dt::test::ReadFile(templateFile), templateBytes);
}

// Takes one designer through three closes in turn: Cancel on the window, No on the sheet, Yes on
// the window. Each step starts from the state the one before left, so their order matters.
TEST_F(DesignerWindow, ClosingAChangedLayoutAsksAndCancelKeepsTheDesignerOpen)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    int terminated = 0;
    // Counts the end signal over all the steps: it must stay at 0 after the cancelled close and
    // reach 1 after the last.
    QObject::connect(design.get(), &CDesign::AppTerminate, [&] { ++terminated; });
    const QString layout = project.folder + QStringLiteral("/style/Klblstl.tvd");
    const QByteArray before = dt::test::ReadFile(layout);

    // The flag is raised directly in place of an edit, and the page number 7 is the mark looked
    // for in the file at the end.
    design->state().LayoutChanged = true;
    design->state().LabelData.Disc.Page = QStringLiteral("7");
    {
        // Each step has an answerer in its own scope, so its message list starts empty and a count
        // of 1 means one question in that step.
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Cancel);
        // QWidget::close returns false when the window refuses the close event, which is how a
        // cancelled question shows up to the caller.
        EXPECT_FALSE(window->close());
        ASSERT_EQ(answers.messages.size(), 1);
        // With a sheet open the question names that sheet; the last step, with no sheet left, asks
        // about the layout in general.
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("CD-Rラベルは変更されています。\r\n保存しますか?"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("ラベル作成"));
        EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(terminated, 0);
        EXPECT_EQ(dt::test::ReadFile(layout), before);
    }
    // Closing the sheet and answering No drops the change; the layout selection comes back and,
    // cancelled, leaves the window without a sheet.
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::No);
        dt::test::ModalAnswers modal;
        QString selection;
        // Registered before CloseShownSheet, since the selection opens modally inside that call
        // and the test could not reach it afterwards.
        modal.then([&](QWidget *w) {
            selection = w->objectName();
            w->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        window->CloseShownSheet();
        EXPECT_EQ(selection, QStringLiteral("frmSelectLayout"));
        EXPECT_FALSE(design->state().LayoutChanged);
        EXPECT_FALSE(window->SheetShown());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("ラベル作成"));
        EXPECT_EQ(window->commandState(), StateLayoutOpen);
        EXPECT_FALSE(window->command(QStringLiteral("IDM_MNUFILEPRINT"))->isEnabled());
    }
    // Yes saves before the designer ends; the end is told once.
    design->state().LayoutChanged = true;
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Yes);
        EXPECT_TRUE(window->close());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("レイアウトは変更されています。\r\n保存しますか?"));
    }
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(design->AppBusy());
    DesignerState saved;
    ASSERT_TRUE(LoadLayoutFile(saved, layout).ok());
    EXPECT_EQ(saved.LabelData.Disc.Page, QStringLiteral("7"));
}

TEST_F(DesignerWindow, TheSheetsCloseButtonReturnsToTheLayoutSelectionUnlessTheSaveQuestionIsCancelled)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    ASSERT_TRUE(window->SheetShown());
    const QString title = window->windowTitle();
    // The close button is looked up by object name among the toolbar's actions, and triggering its
    // action runs the command without a mouse.
    QAction *close = nullptr;
    for (QAction *a : window->tlb()->actions())
        if (a->objectName() == u"close")
            close = a;
    ASSERT_NE(close, nullptr);

    // Cancel keeps the sheet on the canvas and asks for no selection.
    design->state().LayoutChanged = true;
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Cancel);
        // No answer is queued, so a window that came up would be listed in unexpected, which is
        // checked to be empty below.
        dt::test::ModalAnswers modal;
        close->trigger();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("は変更されています。\r\n保存しますか?")));
        EXPECT_TRUE(modal.unexpected.isEmpty());
        EXPECT_TRUE(window->SheetShown());
        EXPECT_TRUE(window->tlb()->isVisible());
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->commandState(), StateSheetOpen);
        EXPECT_TRUE(design->state().LayoutChanged);
    }
    // Unchanged, the close asks nothing; the selection comes back and its edit shows the sheet again.
    design->state().LayoutChanged = false;
    {
        ui::ScriptedAnswerer answers;
        dt::test::ModalAnswers modal;
        bool hiddenMeanwhile = false;
        modal.then([&](QWidget *w) {
            // Looked at from inside the handler, because the sheet is hidden just while the
            // selection is open; once EditSelectedLayout has run, it is shown again.
            hiddenMeanwhile = !window->SheetShown() && !window->tlb()->isVisible() &&
                              window->commandState() == StateLayoutOpen;
            EXPECT_EQ(w->objectName(), QStringLiteral("frmSelectLayout"));
            EditSelectedLayout(w);
        });
        close->trigger();
        // Confirms that the selection really came up; without it the checks inside the handler
        // would not have run.
        EXPECT_TRUE(modal.done());
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_TRUE(hiddenMeanwhile);
        EXPECT_TRUE(window->SheetShown());
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->commandState(), StateSheetOpen);
    }
}

TEST_F(DesignerWindow, TheCallersCloseAsksAsTheUsersCloseDoes)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    design->state().LayoutChanged = true;
    ui::ScriptedAnswerer answers;
    // The answers are used in order: Cancel for the first Close, No for the second. Cancel leaves
    // the change flag set, so the second call asks again and the total is two messages.
    answers.answer(ui::Answer::Cancel).answer(ui::Answer::No);
    EXPECT_FALSE(design->Close());
    EXPECT_TRUE(design->AppBusy());
    EXPECT_TRUE(design->Close());
    EXPECT_FALSE(design->AppBusy());
    EXPECT_EQ(answers.messages.size(), 2);
}

TEST_F(DesignerWindow, ThePlacementIsKeptAndAMaximisedWindowReopensMaximised)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    // The first start has no placement: maximised.
    start(project.folder);
    EXPECT_TRUE(window->isMaximized());
    // The maximised state is dropped first, so that the geometry below applies to a normal window.
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(60, 80, 700, 500);
    ASSERT_TRUE(window->close());
    // Read after the close, which is when the placement has to have been stored. State 0 stands
    // for a normal window, 2 for a maximised one.
    const DesignerPlacement stored = ReadDesignerPlacement();
    EXPECT_EQ(stored.State, 0);
    EXPECT_GT(stored.Width, 0);
    // The first component is destroyed before the second start, so the reopened window can take
    // its placement only from what was stored.
    design.reset();
    start(project.folder);
    EXPECT_FALSE(window->isMaximized());
    window->showMaximized();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(ReadDesignerPlacement().State, 2);
}

TEST_F(DesignerWindow, ALayoutThatCannotBeReadIsNeitherOpenedNorSavedOver)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    DesignerState full;
    label::test::FillFullLayout(full);
    QByteArray bytes;
    ASSERT_TRUE(SerializeLayout(full.LayoutSheets, full.LabelData, 1, bytes).ok());
    // A complete layout loses its last 40 bytes: it begins as a valid file and ends too early. It
    // is written under the project's layout name before start, so the designer finds it there and
    // has no reason to copy the default.
    bytes.chop(40);
    const QString layout = dt::test::WriteFile(project.folder + QStringLiteral("/style/Klblstl.tvd"), bytes);

    ui::ScriptedAnswerer answers;
    start(project.folder);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("読み込めません")));
    EXPECT_TRUE(design->state().CurrentLayoutFile.isEmpty());
    EXPECT_FALSE(window->SheetShown());
    // The save command's handler is called directly although no layout is open; the file must
    // still hold the shortened bytes.
    window->mnuStyleOverWrite_Click();
    EXPECT_EQ(dt::test::ReadFile(layout), bytes);
}

// How many pixels of the painted canvas are near the colour (JPEG shifts colours a little).
int PixelsNear(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The three channel differences are added and must stay below 40. A pixel of 250, 10,
            // 245 differs from magenta by 5 + 10 + 10 = 25 and counts; orange differs by 0 + 140 +
            // 255 = 395 and does not.
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) + std::abs(qBlue(p) - qBlue(colour)) < 40)
                ++n;
        }
    return n;
}

TEST_F(DesignerWindow, ABackgroundPictureTheUserChoosesIsCopiedToTheLayoutAndPaintedAfterReopening)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    const QString user = dt::test::NewScratchFolder(QStringLiteral("user"));
    const QRgb magenta = qRgb(255, 0, 255), orange = qRgb(255, 140, 0);
    // Chooses a file in the background picture's Open dialog; the messages shown.
    const auto insert = [&](const QString &file) {
        ui::ScriptedAnswerer answers;
        // The file is queued before the command is triggered, as the Open dialog is asked for
        // within the trigger.
        answers.fileAnswers << QStringList{file};
        window->command(QStringLiteral("IDM_MNUINSBACKGR"))->trigger();
        EXPECT_EQ(answers.fileRequests.size(), 1);
        // An ASSERT cannot be used in a lambda that returns a value, so this test guards the index
        // instead.
        if (!answers.fileRequests.isEmpty()) {
            // Filters are joined by two semicolons, and section takes the first. It lists no PNG,
            // which is why the PNG below counts as a kind not offered.
            EXPECT_EQ(answers.fileRequests[0].filter.section(QStringLiteral(";;"), 0, 0),
                      QStringLiteral("すべての画像 (*.bmp *.ico *.wmf *.emf *.jpg)"));
        }
        return answers.messages;
    };
    const auto painted = [&] {
        window->repaint();
        return window->picEdit()->Picture();
    };
    // The baseline: without magenta before the insertion, any found later must come from the
    // picture.
    EXPECT_EQ(PixelsNear(painted(), magenta), 0);

    const QString bmp = dt::test::WriteFile(user + QStringLiteral("/背景.bmp"), label::test::PictureBytes(96, 48, magenta, "BMP"));
    EXPECT_TRUE(insert(bmp).isEmpty());
    auto page = DesignerCurrentPage(*window);
    const QString copy = project.folder + QStringLiteral("/style/背景.bmp");
    // The page must point at the copy in the layout's style folder, not at the user's file.
    // NativePath brings the stored path into the form the test builds.
    EXPECT_EQ(NativePath(page->PicFilePath()), copy);
    EXPECT_EQ(NativePath(window->BackPicture()), copy);
    EXPECT_TRUE(design->state().LayoutChanged);
    // The picture has 96 * 48 = 4608 pixels, so more than 2304 of them must show on the canvas.
    EXPECT_GT(PixelsNear(painted(), magenta), 96 * 48 / 2);

    // A broken file and a kind not offered are refused with a message and change nothing.
    const QString broken = dt::test::WriteFile(user + QStringLiteral("/壊れ.jpg"), QByteArrayLiteral("\xFF\xD8\xFF no JPEG"));
    // This one is a sound image refused for its kind, whereas the broken file has the right
    // extension and a JPEG's first bytes but cannot be decoded.
    const QString png = dt::test::WriteFile(user + QStringLiteral("/写真.png"), label::test::PictureBytes(8, 8, orange));
    for (const QString &file : {broken, png}) {
        const QList<ui::MessageRequest> messages = insert(file);
        ASSERT_EQ(messages.size(), 1) << file.toStdString();
        EXPECT_EQ(messages[0].icon, ui::Icon::Warning);
        EXPECT_EQ(messages[0].title, QStringLiteral("背景図"));
        EXPECT_TRUE(messages[0].text.contains(QFileInfo(file).fileName())) << messages[0].text.toStdString();
        EXPECT_EQ(NativePath(page->PicFilePath()), copy);
    }
    // The refused file must not be left behind in the style folder either.
    EXPECT_FALSE(QFile::exists(project.folder + QStringLiteral("/style/壊れ.jpg")));

    // The user's file goes away; the saved layout reopened still paints its copy.
    QFile::remove(bmp);
    // Saving clears the change flag, so the close below has no question to ask; no answerer is in
    // place at this point.
    window->mnuStyleOverWrite_Click();
    EXPECT_FALSE(design->state().LayoutChanged);
    ASSERT_TRUE(window->close());
    design.reset();
    start(project.folder);
    // The earlier page came from the designer just destroyed, so it is fetched again from the new
    // window.
    page = DesignerCurrentPage(*window);
    EXPECT_EQ(NativePath(page->PicFilePath()), copy);
    EXPECT_GT(PixelsNear(painted(), magenta), 96 * 48 / 2);

    // A JPEG takes the place of the bitmap.
    const QString jpg = dt::test::WriteFile(user + QStringLiteral("/橙.jpg"), label::test::PictureBytes(96, 48, orange, "JPG"));
    EXPECT_TRUE(insert(jpg).isEmpty());
    EXPECT_EQ(NativePath(page->PicFilePath()), project.folder + QStringLiteral("/style/橙.jpg"));
    const QImage image = painted();
    EXPECT_GT(PixelsNear(image, orange), 96 * 48 / 2);
    // No magenta may remain: the new picture replaces the old one and is not painted beside it.
    EXPECT_EQ(PixelsNear(image, magenta), 0);
    // The JPEG left the layout changed; the flag is lowered so that closing afterwards raises no
    // save question.
    design->state().LayoutChanged = false;
}

TEST_F(DesignerWindow, PhotographsWithABackgroundPicture)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    // A scanned form stands in for the user's picture: a pale grid with a frame.
    QImage scan(500, 500, QImage::Format_RGB32);
    scan.fill(qRgb(235, 245, 255));
    {
        // The painter has a scope of its own because it must finish with the image before the
        // image is saved.
        QPainter p(&scan);
        p.setPen(QColor(150, 180, 220));
        // Lines fall every 25 pixels from 0 to 500. The last pixel is 499, so 20 lines show in
        // each direction and the one at 500 lies outside.
        for (int i = 0; i <= 500; i += 25) {
            p.drawLine(i, 0, i, 500);
            p.drawLine(0, i, 500, i);
        }
        p.setPen(QPen(QColor(40, 80, 160), 6));
        p.drawEllipse(QPoint(250, 250), 240, 240);
    }
    const QString file = dt::test::NewScratchFolder(QStringLiteral("user")) + QStringLiteral("/台紙.bmp");
    ASSERT_TRUE(scan.save(file, "BMP"));
    ui::ScriptedAnswerer answers;
    answers.fileAnswers << QStringList{file};
    window->command(QStringLiteral("IDM_MNUINSBACKGR"))->trigger();
    // A refusal would give a photograph without the background, so the test stops here on any
    // message.
    ASSERT_TRUE(answers.messages.isEmpty());
    window->command(QStringLiteral("IDM_MNUTLB4"))->trigger();
    window->canvas().SelectAll();
    // A first start opens maximised, so the window is made normal before it is given its size.
    window->showNormal();
    window->resize(1800, 900);
    dt::test::Photograph(window, QStringLiteral("label-designer-background"));
    design->state().LayoutChanged = false;
}

TEST_F(DesignerWindow, WithoutAProjectTheUserChoosesTheLayoutAndCancellingLeavesNone)
{
    ui::ScriptedAnswerer answers;
    // No file answer is queued, which stands for the user cancelling the Open dialog.
    start(QString());
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("スタイルを開く"));
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(design->state().CurrentLayoutFile.isEmpty());
    // The window stays in its startup state, which differs from the state a closed sheet leaves
    // while its layout is still open.
    EXPECT_EQ(window->commandState(), StateStartup);
}

} // namespace
