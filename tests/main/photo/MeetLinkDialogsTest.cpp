// The meeting record's link dialogs on a real project: photos picked from the folder tree and
// listed as thumbnails, the viewer opened from both, drawings linked by "type.id" and stored only
// on OK, and the related meeting chosen with the edited record refused.
#include "main/photo/PhotoTestProject.h"

#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleMeet.h"
#include "common/basMSComctlLib.h"
#include "photo/frmMeetDrawLinkList.h"
#include "photo/frmMeetDrawLinkSelect.h"
#include "photo/frmMeetPhotoLinkList.h"
#include "photo/frmMeetPhotoLinkSelect.h"
#include "photo/frmMeetSerialNo.h"
#include "platform/ui/MessageSeam.h"
#include "photo/frmPicInfo.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace dt::test {
namespace DT_FILE_LOCAL {

// The folders form a single chain four levels deep, and the five photos are all in the second one,
// so the expected serial numbers can be worked out from the rows picked.
class MeetLinkDialogs : public PhotoProject
{
protected:
    void SetUp() override
    {
        // The base class sets up the project that the folders, photos and picture files below are
        // added to, so it has to run first.
        PhotoProject::SetUp();
        // The arguments are the folder's id, its parent (0 for none), its level and its place
        // among its siblings.
        addFolder(1, 0, 1, 1, QStringLiteral("着手前"));
        addFolder(2, 1, 2, 1, QStringLiteral("全景"));
        addFolder(3, 2, 3, 1, QStringLiteral("近景"));
        addFolder(4, 3, 4, 1, QStringLiteral("詳細"));
        // The id is also the place in the folder, so row 0 of the picker is photo 1 and row 3 is
        // photo 4. The number is padded to seven digits: photo 1 has the file P0000001.JPG.
        for (int id = 1; id <= 5; ++id)
            addPhoto(id, 2, id, QStringLiteral("P%1.JPG").arg(id, 7, 10, QLatin1Char('0')));
        for (int id = 1; id <= 5; ++id)
            writePicture(QStringLiteral("P%1.JPG").arg(id, 7, 10, QLatin1Char('0')), 640, 480);
    }

    // The search covers all levels and returns the first item whose text is the same, or null if
    // there is none.
    static QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // A picker step: the folder 全景 chosen, the photo in that row picked.
    std::function<void(QDialog *)> pick(int row)
    {
        // The step runs only when the picker opens, after this method has returned, so the row is
        // captured by value.
        return [this, row](QDialog *d) {
            auto *picker = qobject_cast<photo::frmMeetPhotoLinkSelect *>(d);
            ASSERT_NE(picker, nullptr);
            picker->ClickFolder(node(picker->folderTree(), QStringLiteral("全景")));
            // The photo list is filled now rather than later; without this the row set next might
            // not exist yet.
            picker->FillPendingFolder();
            picker->setCurrentPhotoRow(row);
            picker->Choose();
        };
    }

    // It lives as long as the test and records the messages shown, so a test can also check that
    // nothing was said.
    ui::ScriptedAnswerer answers;
};

TEST_F(MeetLinkDialogs, TheListReadsTheCellAddsFromThePickerAndRemovesWithoutAsking)
{
    photo::frmMeetPhotoLinkList list;
    // The word, the 0 and the second 12 are dropped, the blanks are trimmed and the order is kept.
    // The numbers 7 and 12 stay although the project has only photos 1 to 5, so reading the cell
    // does not remove links to unknown photos.
    list.setSerialNoString(QStringLiteral("3, 12, word, 0, 12 ,7"));
    EXPECT_EQ(list.SerialNoString(), QStringLiteral("3, 12, 7"));
    list.setSerialNoString(QString());
    EXPECT_EQ(list.SerialNoString(), QString());
    EXPECT_FALSE(list.button(QStringLiteral("delete"))->isEnabled());
    EXPECT_FALSE(list.button(QStringLiteral("info"))->isEnabled());

    // Rows count from 0, so the three steps pick photos 2, 4 and 2 again, one for each AddPhoto
    // below.
    scripts << pick(1) << pick(3) << pick(1);
    list.AddPhoto();
    list.AddPhoto();
    list.AddPhoto(); // picked again: the list stays as it was, nothing said
    EXPECT_EQ(list.SerialNoString(), QStringLiteral("2, 4"));
    EXPECT_TRUE(answers.messages.isEmpty());
    // Positions count from 1. The cell of photo 4 remains current, as the repeated pick of photo 2
    // does not move it; RemovePhoto below therefore takes out 4 and leaves 2.
    EXPECT_EQ(list.CurrentPosition(), 2);
    EXPECT_TRUE(list.button(QStringLiteral("delete"))->isEnabled());
    list.RemovePhoto();
    EXPECT_EQ(list.SerialNoString(), QStringLiteral("2"));
    EXPECT_TRUE(answers.messages.isEmpty());
    list.Ok();
    EXPECT_TRUE(list.Edit());
}

TEST_F(MeetLinkDialogs, SevenPhotosFillTwoRowsAndOneCellAndTheViewerMovesTheCurrentCell)
{
    photo::frmMeetPhotoLinkList list;
    list.setSerialNoString(QStringLiteral("1,2,3,4,5,6,7"));
    // There are three cells to a row: six photos fill two rows and the seventh starts a third.
    EXPECT_EQ(list.grid()->model()->rowCount(), 3);
    list.setCurrentPosition(1);
    scripts << [](QDialog *d) {
        auto *viewer = qobject_cast<photo::frmPicInfo *>(d);
        ASSERT_NE(viewer, nullptr);
        // Opened from the list, the viewer has nothing to add to, so the tool is hidden; opened
        // from the picker it is shown.
        EXPECT_FALSE(viewer->tool(QStringLiteral("IDM_ADD"))->isVisible());
        viewer->tool(QStringLiteral("IDM_MOVE_LAST"))->trigger();
        viewer->CloseByUser();
    };
    list.ShowPhotoInfo();
    // The photo the viewer ended on becomes the current cell. Position 7 is index 6, which is row
    // 6 / 3 = 2 and column 6 % 3 = 0.
    EXPECT_EQ(list.CurrentPosition(), 7);
    EXPECT_EQ(list.grid()->currentIndex().row(), 2);
    EXPECT_EQ(list.grid()->currentIndex().column(), 0);
}

TEST_F(MeetLinkDialogs, TheViewerIsRefusedWhileThePhotoApplicationRuns)
{
    // The first service tells whether the photo application is running, and here it answers yes,
    // so ShowPhotoInfo has to stop with a message before any viewer opens.
    photo::SetDialogServices({[] { return true; }, {}});
    photo::frmMeetPhotoLinkList list;
    list.setSerialNoString(QStringLiteral("1"));
    list.ShowPhotoInfo();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("Lumenark が起動中のため写真情報を表示できません。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("関連資料/シリアル番号"));
    EXPECT_TRUE(scripts.isEmpty());
}

TEST_F(MeetLinkDialogs, ThumbnailsAreMadeOnlyForTheCellsInView)
{
    QStringList many;
    for (int i = 1; i <= 60; ++i) {
        // The set-up has already written the files of photos 1 to 5. The others get a file but no
        // record in the photo database.
        if (i > 5)
            writePicture(QStringLiteral("P%1.JPG").arg(i, 7, 10, QLatin1Char('0')), 64, 48);
        many << QString::number(i);
    }
    photo::frmMeetPhotoLinkList list;
    list.setSerialNoString(many.join(u','));
    list.show();
    // Showing the list only queues its painting; the events are run here so that the cells in view
    // are drawn before the thumbnails are counted.
    QCoreApplication::processEvents();
    EXPECT_GT(list.ThumbnailsLoaded(), 0);
    // Three rows of three cells give the upper bound of 9, far below the 60 photos listed.
    EXPECT_LE(list.ThumbnailsLoaded(), 9); // two rows and a part of a third are in view
}

TEST_F(MeetLinkDialogs, ThePickerShowsTheTreeAndChoosesThePhotoTheViewerAdds)
{
    photo::frmMeetPhotoLinkSelect picker;
    picker.setDataFileName(GetPhotoDBPath());
    picker.show(); // the viewer's add tool chooses through the picker's visible 選択(&S)
    QTreeWidget *tree = picker.folderTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("工事写真一覧"));
    // The tree opens with the second level expanded and the third closed, so 近景 can be seen but
    // not what lies under it.
    EXPECT_TRUE(node(tree, QStringLiteral("全景"))->isExpanded());
    EXPECT_FALSE(node(tree, QStringLiteral("近景"))->isExpanded());
    picker.FillPendingFolder(); // the root: no photos
    EXPECT_EQ(picker.photoList()->model()->rowCount(), 0);
    EXPECT_FALSE(picker.selectButton()->isEnabled());
    EXPECT_FALSE(picker.detailButton()->isEnabled());

    picker.ClickFolder(node(tree, QStringLiteral("全景")));
    picker.FillPendingFolder();
    EXPECT_EQ(picker.photoList()->model()->rowCount(), 5);
    picker.setCurrentPhotoRow(1);
    EXPECT_EQ(picker.FrameValues(), (QStringList{QStringLiteral("写真2"), QStringLiteral("箇所2"),
                                                 QStringLiteral("2024-01-15"), QStringLiteral("管理2")}));
    // The viewer starts at the picker's current photo, number 2, and two moves bring it to number
    // 4. Its add tool then makes the choice in the picker, so no call to Choose follows
    // ShowDetails.
    scripts << [](QDialog *d) {
        auto *viewer = qobject_cast<photo::frmPicInfo *>(d);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->tool(QStringLiteral("IDM_ADD"))->isVisible());
        viewer->tool(QStringLiteral("IDM_MOVE_NEXT"))->trigger();
        viewer->tool(QStringLiteral("IDM_MOVE_NEXT"))->trigger(); // the fourth photo
        viewer->tool(QStringLiteral("IDM_ADD"))->trigger();
    };
    picker.ShowDetails();
    EXPECT_TRUE(picker.Edit());
    // The result is the photo the viewer was on, not the one that was current in the picker when
    // the viewer opened.
    EXPECT_EQ(picker.SelSerialNo(), 4);

    picker.CollapseTree();
    EXPECT_FALSE(node(tree, QStringLiteral("着手前"))->isExpanded());
    picker.ExpandTree();
    EXPECT_TRUE(node(tree, QStringLiteral("近景"))->isExpanded());
}

// Both kinds of drawing have the ids 1 to 5, so an id alone does not name a drawing and the links
// need the type before it: "1.5" is 発注5 and "2.5" is 完成5.
class MeetDrawLinks : public MeetLinkDialogs
{
protected:
    void SetUp() override
    {
        MeetLinkDialogs::SetUp();
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(NewDrawing(ui::Seam(), QStringLiteral("発注%1").arg(i), QString(), 27).Changed());
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(NewDrawing(ui::Seam(), QStringLiteral("完成%1").arg(i), QString(), 31).Changed());
        // This is the first meeting record, so it has the id 1 that the tests pass to setMeetID.
        ASSERT_TRUE(NewMeet(ui::Seam(), 3, QStringLiteral("協議1")).Changed());
    }

    std::function<void(QDialog *)> choose(const QString &key)
    {
        // The key is captured by value because the step runs later, when the picker opens.
        return [key](QDialog *d) {
            auto *picker = qobject_cast<photo::frmMeetDrawLinkSelect *>(d);
            ASSERT_NE(picker, nullptr);
            // The items of the list are keyed by "K" followed by type and id, so drawing "2.3" is
            // found as "K2.3".
            QTreeWidgetItem *item = FindListItemByKey(picker->list(), QStringLiteral("K") + key);
            ASSERT_NE(item, nullptr) << key.toStdString();
            picker->list()->setCurrentItem(item);
            // The current item and the selection are separate states in Qt, so both are set before
            // the choice is made.
            item->setSelected(true);
            picker->Choose();
        };
    }

    // Each link reads as type.id@place, for example "2.5@2". The query is not limited to one
    // meeting, so an empty result means that no meeting has a link.
    QStringList stored() const
    {
        QStringList rows;
        auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT ZumenType, ZumenID, vno FROM tMEET_REFERRER_DRAW ORDER BY vno"));
        for (; !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1.%2@%3").arg(DBLong(rs->Value(0))).arg(DBLong(rs->Value(1))).arg(DBLong(rs->Value(2)));
        return rows;
    }
};

TEST_F(MeetDrawLinks, DrawingsAreKeyedByTypeAndIdAndStoredOnlyOnOk)
{
    photo::frmMeetDrawLinkList list;
    list.setMeetID(1);
    EXPECT_EQ(list.list()->topLevelItemCount(), 0);
    EXPECT_FALSE(list.button(QStringLiteral("delete"))->isEnabled());
    // The last pick repeats the first and adds nothing. "2.5" has the same id as "1.5" but another
    // type, so it counts as a drawing of its own.
    scripts << choose(QStringLiteral("1.5")) << choose(QStringLiteral("2.5")) << choose(QStringLiteral("1.5"));
    list.AddDrawing();
    list.AddDrawing();
    list.AddDrawing();
    ASSERT_EQ(list.list()->topLevelItemCount(), 2);
    QTreeWidgetItem *first = list.list()->topLevelItem(0);
    EXPECT_EQ(ItemKey(first), QStringLiteral("K1.5"));
    EXPECT_EQ(first->text(0), QStringLiteral("発注図"));
    EXPECT_EQ(first->text(1), QStringLiteral("  5"));
    EXPECT_EQ(first->text(2), QStringLiteral("発注5"));
    EXPECT_EQ(list.list()->topLevelItem(1)->text(0), QStringLiteral("完成図"));
    EXPECT_TRUE(stored().isEmpty()); // nothing written before OK
    list.Ok();
    EXPECT_TRUE(list.Edit());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1.5@1"), QStringLiteral("2.5@2")}));
    exec(QStringLiteral("UPDATE tDRAWING_S SET OutputFileName='D0PL005Z.P21' WHERE zumenid=5"));
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='C0PL005Z.P21' WHERE zumenid=5"));
    // The names are read from the table of each type, 1 from tDRAWING_S and 2 from tDRAWING_F, and
    // joined in the order of the links.
    EXPECT_EQ(GetMeetDrawLinkText(1), QStringLiteral("D0PL005Z.P21, C0PL005Z.P21"));
}

TEST_F(MeetDrawLinks, CancelKeepsTheStoredLinksAndAGoneDrawingIsStoredAgain)
{
    SaveMeetDrawLinks(1, nullptr);
    CString keys;
    keys.Add(QStringLiteral("1.2"));
    // There are only five drawings of this type, so this key names none. It is stored all the
    // same, in second place.
    keys.Add(QStringLiteral("2.9"));
    keys.Add(QStringLiteral("2.3"));
    ASSERT_TRUE(SaveMeetDrawLinks(1, &keys));
    {
        photo::frmMeetDrawLinkList list;
        list.setMeetID(1);
        EXPECT_EQ(list.list()->topLevelItemCount(), 2); // 2.9 names no drawing
        list.list()->setCurrentItem(list.list()->topLevelItem(0));
        list.list()->topLevelItem(0)->setSelected(true);
        // The removal changes only the dialog's list. Closing by reject writes nothing, so all
        // three links are still stored with their places.
        list.RemoveDrawing();
        list.reject();
        EXPECT_FALSE(list.Edit());
    }
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1.2@1"), QStringLiteral("2.9@2"), QStringLiteral("2.3@3")}));
    photo::frmMeetDrawLinkList list;
    list.setMeetID(1);
    list.list()->setCurrentItem(list.list()->topLevelItem(0));
    list.list()->topLevelItem(0)->setSelected(true);
    list.RemoveDrawing();
    list.Ok();
    // The link 2.9 was never shown in the list, yet OK writes it back ahead of 2.3. With 1.2 gone
    // the places are numbered again from 1.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2.9@1"), QStringLiteral("2.3@2")}));
}

// The drawing picked is deleted by another program, which gives the next drawing its id, before OK:
// no link is stored (none to the drawing that took the id), the user is told, the stale dialog closes.
TEST_F(MeetDrawLinks, ADrawingMovedByAnotherProgramBeforeOkIsNotLinked)
{
    photo::frmMeetDrawLinkList list;
    list.setMeetID(1);
    scripts << choose(QStringLiteral("2.3"));
    list.AddDrawing();
    // The delete has to come first. After the shift, id 3 would belong to the drawing that was
    // number 4, and that one would be deleted too.
    exec(QStringLiteral("DELETE FROM tDRAWING_F WHERE zumenid=3"));
    exec(QStringLiteral("UPDATE tDRAWING_F SET zumenid=zumenid-1 WHERE zumenid>3"));
    // The key "2.3" still names a drawing, but not the one picked, so checking that the id exists
    // would not be enough to notice the change.
    list.Ok();
    EXPECT_FALSE(list.Edit());
    EXPECT_FALSE(list.isVisible());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_TRUE(stored().isEmpty());

    // Opened again, it shows and stores what is there now.
    photo::frmMeetDrawLinkList again;
    again.setMeetID(1);
    scripts << choose(QStringLiteral("2.3"));
    again.AddDrawing();
    again.Ok();
    EXPECT_TRUE(again.Edit());
    // The key is the same as before but now stands for the drawing that was number 4, picked this
    // time from the present data.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2.3@1")});
}

TEST_F(MeetDrawLinks, ARecordWithoutALinkKeyIsToldAndTheDialogStaysOpen)
{
    // The links of a meeting are stored under this key, so without it there is nothing to attach
    // them to, and OK must report that and leave Edit false.
    exec(QStringLiteral("UPDATE tMEET SET DrawLinkID=NULL WHERE meetid=1"));
    photo::frmMeetDrawLinkList list;
    list.setMeetID(1);
    scripts << choose(QStringLiteral("1.1"));
    list.AddDrawing();
    list.Ok();
    EXPECT_FALSE(list.Edit());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("関連資料/図面ファイル名"));
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(MeetDrawLinks, TheRelatedMeetingIsChosenByTypeAndNeverTheEditedOne)
{
    // The second record gets the id 2 and another type than the one from the set-up, so the type
    // filter has something to tell apart.
    ASSERT_TRUE(NewMeet(ui::Seam(), 1, QStringLiteral("指示1")).Changed());
    photo::frmMeetSerialNo dialog;
    dialog.setSerialNo(QStringLiteral("1"));
    // Both meetings are listed until a type is chosen, the edited one among them; it is refused
    // only on OK.
    EXPECT_EQ(dialog.list()->topLevelItemCount(), 2);
    dialog.typeBox()->setCurrentIndex(dialog.typeBox()->findText(QStringLiteral("通知")));
    EXPECT_EQ(dialog.list()->topLevelItemCount(), 0);
    // No meeting has this type, so the list is empty and there is nothing that OK could return.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.typeBox()->setCurrentIndex(dialog.typeBox()->findText(QStringLiteral("協議")));
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
    dialog.list()->setCurrentItem(dialog.list()->topLevelItem(0));
    dialog.list()->topLevelItem(0)->setSelected(true);
    dialog.Ok();
    EXPECT_FALSE(dialog.Edit());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("編集対象の打合せ簿は選択できません。他の打合せ簿を選択して下さい。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("打合せ簿の選択"));
    dialog.typeBox()->setCurrentIndex(dialog.typeBox()->findText(QStringLiteral("指示")));
    // The change of type has filled the list anew, so the item has to be picked again before the
    // second OK.
    dialog.list()->setCurrentItem(dialog.list()->topLevelItem(0));
    dialog.list()->topLevelItem(0)->setSelected(true);
    dialog.Ok();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.SelSerialNo(), QStringLiteral("2"));
}

} // namespace
} // namespace dt::test
