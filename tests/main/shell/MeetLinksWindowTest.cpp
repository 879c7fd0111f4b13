// A meeting record's photo and drawing links made through the real main window, as a user does
// it: the "..." of the grid cell opens the dialog, OK stores the links, and they are still there
// after the project was closed and opened again; Cancel changes nothing.
#include "MainWindowProject.h"

#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleMeet.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "photo/PhotoDialogSupport.h"
#include "photo/frmMeetDrawLinkList.h"
#include "photo/frmMeetDrawLinkSelect.h"
#include "photo/frmMeetPhotoLinkList.h"
#include "photo/frmMeetPhotoLinkSelect.h"
#include "photo/frmMeetSerialNo.h"
#include "support/Screenshots.h"
#include "views/DetailGrid.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// The row constants count from zero at the first row below the grid's fixed rows; pressButton and
// cell add FixedRows() themselves, so a raw grid row must not be passed to them.
constexpr int kUpperSerialRow = 1;
constexpr int kDrawLinkRow = 6;
constexpr int kPhotoLinkRow = 7;

// Dialogs are answered from a queue: a test appends one script per dialog in the order the dialogs
// will open, presses a grid button, and then reads the cell. The project is seeded with four
// photos, two drawings and one meeting before the window is built.
class MeetLinksWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        // The category fixture is set up directly instead of through MainWindowProject::SetUp, so
        // that the photos, drawings and meeting exist before SetUpWindow opens the window on the
        // project.
        CategoryProject::SetUp();
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto photoDb = ws->OpenDatabase(NativePath(GetPhotoDBPath()));
        photoDb->Execute(QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) "
                                        "VALUES (1, '着手前', 0, 1, 1)"));
        QDir().mkpath(NativePath(project) + QStringLiteral("/PHOTO/PIC"));
        for (int id = 1; id <= 4; ++id) {
            // The serial number, id and view order are all the same number, so the photo in list
            // row n, counted from zero, has serial n + 1. The name is padded to seven digits: id 3
            // gives P0000003.JPG.
            photoDb->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName, FolderID, ViewNo) "
                                            "VALUES (?, ?, ?, 1, ?)"),
                             {id, QString::number(id), QStringLiteral("P%1.JPG").arg(id, 7, 10, QLatin1Char('0')), id});
            // A real picture is written under the same name as the database row, so each row has a
            // file that can be loaded.
            QImage image(160, 120, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(NativePath(project) + QStringLiteral("/PHOTO/PIC/P%1.JPG").arg(id, 7, 10, QLatin1Char('0')), "JPG");
        }
        photoDb->Close();
        ASSERT_TRUE(NewDrawing(ui::Seam(), QStringLiteral("平面図"), QString(), 27).Changed());
        ASSERT_TRUE(NewDrawing(ui::Seam(), QStringLiteral("完成平面図"), QString(), 31).Changed());
        // The grid shows a linked drawing by its output file name, so a known name is set here for
        // the tests to compare with.
        exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='C0PL001Z.P21' WHERE zumenid=1"));
        // The first meeting made gets id 1, which the tests use when they read its links back.
        ASSERT_TRUE(NewMeet(ui::Seam(), 3, QStringLiteral("協議1")).Changed());
        SetUpWindow(6, true);
        // Each modal dialog takes the next script instead of waiting for a user. The script leaves
        // the queue before it runs, so a dialog opened from inside it gets the following one. A
        // dialog nobody scripted fails the test with its title.
        photo::SetModalRunner([this](QDialog *dialog) {
            ASSERT_FALSE(scripts.isEmpty()) << dialog->windowTitle().toStdString();
            scripts.takeFirst()(dialog);
        });
    }

    void TearDown() override
    {
        // The runner holds a pointer to this fixture, so it is removed before the window and the
        // project are torn down.
        photo::SetModalRunner({});
        MainWindowProject::TearDown();
    }

    // Puts the meeting in the grid. It is needed before any pressButton or cell call, and again
    // after the project is reopened.
    void showMeeting()
    {
        clickNode(QStringLiteral("meet_kyogi"));
        clickRow(0);
        ASSERT_GT(grid->Rows(), kPhotoLinkRow);
    }

    // Makes the cell current and emits the grid's own button signal, as a click on "..." would.
    // The scripts for the dialogs this opens must already be queued.
    void pressButton(int rowIndex)
    {
        const int row = grid->FixedRows() + rowIndex;
        const int col = grid->FixedCols();
        grid->setCurrentCell(row, col);
        emit grid->CellButtonClick(row, col);
        // Events posted while the button was handled are delivered here, before the test reads the
        // cell.
        QCoreApplication::processEvents();
    }

    QString cell(int rowIndex) const { return grid->TextMatrix(grid->FixedRows() + rowIndex, grid->FixedCols()); }

    // Builds a script that picks one photo by its zero-based row: pickPhoto(1) picks serial 2. The
    // row is captured by value because the script runs long after this function has returned.
    static std::function<void(QDialog *)> pickPhoto(int row)
    {
        return [row](QDialog *d) {
            auto *picker = qobject_cast<photo::frmMeetPhotoLinkSelect *>(d);
            ASSERT_NE(picker, nullptr);
            const auto found = picker->folderTree()->findItems(QStringLiteral("着手前"), Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty());
            // The row counts within the folder's photos, so the folder is clicked and its list
            // filled before a row is set.
            picker->ClickFolder(found.first());
            picker->FillPendingFolder();
            picker->setCurrentPhotoRow(row);
            picker->Choose();
        };
    }

    // Scripts still to run, first one next. Tests check that it is empty at the end, which proves
    // that every expected dialog did open.
    QList<std::function<void(QDialog *)>> scripts;
};

TEST_F(MeetLinksWindow, TwoPhotosAndADrawingLinkedOnOkAreThereAfterTheProjectIsOpenedAgain)
{
    ui::ScriptedAnswerer answers;
    showMeeting();
    // The list dialog's script comes first and the two pickers follow, because each AddPhoto opens
    // a picker while this script is still running: the first takes pickPhoto(1), the second
    // pickPhoto(3).
    scripts << [this](QDialog *d) {
        auto *list = qobject_cast<photo::frmMeetPhotoLinkList *>(d);
        ASSERT_NE(list, nullptr);
        list->AddPhoto();
        list->AddPhoto();
        list->Ok();
    } << pickPhoto(1) << pickPhoto(3);
    pressButton(kPhotoLinkRow);
    // Rows 1 and 3 are serials 2 and 4, joined with a comma and a space.
    EXPECT_EQ(cell(kPhotoLinkRow), QStringLiteral("2, 4"));

    scripts << [](QDialog *d) {
        auto *list = qobject_cast<photo::frmMeetDrawLinkList *>(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->MeetID(), 1);
        list->AddDrawing();
        list->Ok();
    } << [](QDialog *d) {
        auto *picker = qobject_cast<photo::frmMeetDrawLinkSelect *>(d);
        ASSERT_NE(picker, nullptr);
        // This key finds the drawing whose output file name was set in SetUp, which is why the
        // cell below shows C0PL001Z.P21.
        QTreeWidgetItem *item = FindListItemByKey(picker->list(), QStringLiteral("K2.1"));
        ASSERT_NE(item, nullptr);
        picker->list()->setCurrentItem(item);
        item->setSelected(true);
        picker->Choose();
    };
    pressButton(kDrawLinkRow);
    EXPECT_EQ(cell(kDrawLinkRow), QStringLiteral("C0PL001Z.P21"));
    EXPECT_TRUE(scripts.isEmpty());

    // After closing and reopening, the links are read first through the category functions and
    // then from the grid, so both the stored data and its display are checked.
    run("FILE_CLOSE");
    open(project);
    EXPECT_EQ(GetMeetPhotoLinkText(1), QStringLiteral("2, 4"));
    EXPECT_EQ(GetMeetDrawLinkText(1), QStringLiteral("C0PL001Z.P21"));
    showMeeting();
    EXPECT_EQ(cell(kPhotoLinkRow), QStringLiteral("2, 4"));
    EXPECT_EQ(cell(kDrawLinkRow), QStringLiteral("C0PL001Z.P21"));
}

TEST_F(MeetLinksWindow, CancelChangesNothing)
{
    ui::ScriptedAnswerer answers;
    showMeeting();
    scripts << [](QDialog *d) {
        auto *list = qobject_cast<photo::frmMeetPhotoLinkList *>(d);
        ASSERT_NE(list, nullptr);
        // The picker is confirmed and only the list dialog is cancelled, so a link already added
        // to the list must still be dropped.
        list->AddPhoto();
        list->reject();
    } << pickPhoto(0);
    pressButton(kPhotoLinkRow);
    scripts << [](QDialog *d) {
        auto *list = qobject_cast<photo::frmMeetDrawLinkList *>(d);
        ASSERT_NE(list, nullptr);
        list->AddDrawing();
        list->reject();
    } << [](QDialog *d) {
        auto *picker = qobject_cast<photo::frmMeetDrawLinkSelect *>(d);
        ASSERT_NE(picker, nullptr);
        // Whichever drawing comes first will do, since the choice is thrown away.
        picker->list()->setCurrentItem(picker->list()->topLevelItem(0));
        picker->list()->topLevelItem(0)->setSelected(true);
        picker->Choose();
    };
    pressButton(kDrawLinkRow);
    EXPECT_TRUE(scripts.isEmpty());
    EXPECT_EQ(cell(kPhotoLinkRow), QString());
    EXPECT_EQ(cell(kDrawLinkRow), QString());
    // The tables are read as well as the cells, so a link that was stored but not shown would also
    // fail.
    EXPECT_TRUE(column(QStringLiteral("SELECT SerialNo FROM tMEET_REFERRER_PHOTO")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral("SELECT ZumenID FROM tMEET_REFERRER_DRAW")).isEmpty());
}

TEST_F(MeetLinksWindow, TheUpperMeetingChosenInItsDialogNamesThisOneAsItsLower)
{
    ui::ScriptedAnswerer answers;
    // This second meeting gets id 2 and is the one chosen as the upper meeting below.
    ASSERT_TRUE(NewMeet(ui::Seam(), 1, QStringLiteral("指示1")).Changed());
    showMeeting();
    scripts << [](QDialog *d) {
        auto *dialog = qobject_cast<photo::frmMeetSerialNo *>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SerialNo(), QStringLiteral("1"));
        // The list's keys end in the meeting's id, so docmeet2 is the meeting made at the start of
        // this test.
        QTreeWidgetItem *other = FindListItemByKey(dialog->list(), QStringLiteral("docmeet2"));
        ASSERT_NE(other, nullptr);
        dialog->list()->setCurrentItem(other);
        other->setSelected(true);
        dialog->Ok();
    };
    pressButton(kUpperSerialRow);
    EXPECT_TRUE(scripts.isEmpty());
    EXPECT_EQ(cell(kUpperSerialRow), QStringLiteral("2"));
    // One choice is visible from both ends: meeting 1 names 2 as its upper, and meeting 2 names 1
    // as its lower, though only meeting 1 was edited.
    EXPECT_EQ(GetMeetUpperSerialNo(1), QStringLiteral("2"));
    EXPECT_EQ(GetMeetLowerSerialNo(2), QStringLiteral("1"));
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace

namespace DT_FILE_LOCAL {

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts), the meeting's grid in
// the main window and the link dialogs its "..." buttons open are saved as the user sees them.
TEST_F(MeetLinksWindow, TheLinkDialogsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    ui::ScriptedAnswerer answers;
    ASSERT_TRUE(NewMeet(ui::Seam(), 1, QStringLiteral("指示1")).Changed());
    showMeeting();
    window->resize(1100, 760);
    test::Photograph(window.get(), QStringLiteral("meet-grid"));

    scripts << [&](QDialog *d) {
        auto *list = qobject_cast<photo::frmMeetDrawLinkList *>(d);
        ASSERT_NE(list, nullptr);
        test::Photograph(list, QStringLiteral("meet-draw-links"));
        list->AddDrawing();
        // AddDrawing returns once the picker's script has run, so this second picture shows the
        // list with the chosen drawing in it.
        test::Photograph(list, QStringLiteral("meet-draw-links-added"));
        list->reject();
    } << [&](QDialog *d) {
        auto *picker = qobject_cast<photo::frmMeetDrawLinkSelect *>(d);
        ASSERT_NE(picker, nullptr);
        test::Photograph(picker, QStringLiteral("meet-draw-pick"));
        picker->list()->setCurrentItem(picker->list()->topLevelItem(0));
        picker->list()->topLevelItem(0)->setSelected(true);
        picker->Choose();
    };
    pressButton(kDrawLinkRow);

    // The dialog is only pictured and then rejected, so no upper meeting is set.
    scripts << [&](QDialog *d) {
        auto *dialog = qobject_cast<photo::frmMeetSerialNo *>(d);
        ASSERT_NE(dialog, nullptr);
        test::Photograph(dialog, QStringLiteral("meet-serial"));
        dialog->reject();
    };
    pressButton(kUpperSerialRow);
    EXPECT_TRUE(scripts.isEmpty());
}

} // namespace
