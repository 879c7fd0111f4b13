// The photo information viewer on a project's photo.dt with real picture files: stepping through
// the photos, the drawing tabs, zoom, the status texts, the layout kept in the settings, the
// warnings for a missing or refused file, and photo.dt left as it was.
#include "main/photo/PhotoTestProject.h"

#include "common/mdlRegConst.h"
#include "photo/PictureDisplay.h"
#include "photo/frmPicInfo.h"
#include "photo/mdlPictureInfo.h"

#include <QAction>
#include <QTabBar>
#include <QTableWidget>
#include <cmath>

namespace dt::test {
namespace DT_FILE_LOCAL {

// The three photos differ in what the viewer has to cope with: photo 1 has two note lines, photo 2
// has two reference drawings and a date written with slashes, and photo 3 is stored with a
// rotation and has no drawings.
class PicInfoViewer : public PhotoProject
{
protected:
    void SetUp() override
    {
        // The base creates the project, photo.dt and the PHOTO folders, so it must run before any
        // row or picture is written.
        PhotoProject::SetUp();
        addPhoto(1, 1, 1, QStringLiteral("P0000001.JPG"), QStringLiteral("着手前"), QStringLiteral("20240115"));
        addPhoto(2, 1, 2, QStringLiteral("P0000002.PNG"), QStringLiteral("施工中"), QStringLiteral("2024/02/01"));
        addPhoto(3, 1, 3, QStringLiteral("P0000003.BMP"), QStringLiteral("完成"), QStringLiteral("20240301"), 2);
        // PicInfoID ties both drawings to photo 2 and both notes to photo 1. ViewNo puts the
        // drawings on tabs 1 and 2.
        photoSql({QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle, DraFileNote) "
                                 "VALUES (1,2,1,'D0000001.JPG','平面図','備考')"),
                  QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) "
                                 "VALUES (2,2,2,'D0000002.JPG','断面図')"),
                  QStringLiteral("INSERT INTO tPicInfoShootNote (ID, PicInfoID, ViewNo, Note) VALUES (1,1,1,'晴れ')"),
                  QStringLiteral("INSERT INTO tPicInfoShootNote (ID, PicInfoID, ViewNo, Note) VALUES (2,1,2,'午前')")});
        // Format and size differ from picture to picture, so the status text alone tells which one
        // is on display. D0000001, for example, has 3000 x 2000 pixels and reads 600 万画素.
        writePicture(QStringLiteral("P0000001.JPG"), 400, 300, "JPG");
        writePicture(QStringLiteral("P0000002.PNG"), 300, 200, "PNG");
        writePicture(QStringLiteral("P0000003.BMP"), 80, 60, "BMP");
        writePicture(QStringLiteral("D0000001.JPG"), 3000, 2000, "JPG", QStringLiteral("DRA"));
        writePicture(QStringLiteral("D0000002.JPG"), 100, 100, "JPG", QStringLiteral("DRA"));
        // The keys are photo IDs as text, in browsing order. The viewer steps through this list,
        // not through the table.
        for (const char *k : {"1", "2", "3"})
            keys.Add(QString::fromLatin1(k));
    }

    // Position counts from 1 in keys, with 0 for an empty list. The data file, the keys and the
    // position are set before the window is shown, and the waiting events are then handled so that
    // the checks see a finished window.
    std::unique_ptr<photo::frmPicInfo> open(int position)
    {
        auto viewer = std::make_unique<photo::frmPicInfo>();
        viewer->setDataFileName(GetPhotoDBPath());
        viewer->setStockKeys(&keys);
        viewer->setPicInfoKey(position);
        viewer->show();
        QCoreApplication::processEvents();
        return viewer;
    }

    CString keys;
    // Collects the messages the viewer shows, so a test can read them and also prove that there
    // were none.
    ui::ScriptedAnswerer answers;
};

TEST_F(PicInfoViewer, StepsThroughThePhotosWithTheirValuesTabsAndStatus)
{
    // Taken after SetUp has written its rows and before the viewer opens the file. The stamp
    // includes the modification time, so rewriting the same bytes would show too.
    const QByteArray before = photoDbStamp();
    auto viewer = open(1);
    QList<int> moves;
    QObject::connect(viewer.get(), &photo::frmPicInfo::Move, [&moves](int position) { moves << position; });
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("写真情報 - P0000001.JPG"));
    // These are rows of the property list with its headings counted: 13 is the title, 17 the date
    // and 18 the notes, joined by line breaks.
    EXPECT_EQ(viewer->PhotoListValue(1), QStringLiteral("1"));
    EXPECT_EQ(viewer->PhotoListValue(13), QStringLiteral("着手前"));
    EXPECT_EQ(viewer->PhotoListValue(17), QStringLiteral("2024-01-15"));
    EXPECT_EQ(viewer->PhotoListValue(18), QStringLiteral("晴れ\r\n午前"));
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  JPEG 形式 :  12 万画素"));
    EXPECT_TRUE(viewer->display()->hasPicture());
    EXPECT_FALSE(viewer->tool(QStringLiteral("IDM_MOVE_FIRST"))->isEnabled());
    EXPECT_FALSE(viewer->tool(QStringLiteral("IDM_ADD"))->isVisible());

    // A disabled QAction ignores trigger(), so the step at the edge is made by calling Step
    // directly.
    EXPECT_FALSE(viewer->tool(QStringLiteral("IDM_MOVE_PREVIOUS"))->isEnabled());
    viewer->Step(photo::MoveTool::Previous); // at 1: nothing moves, Move still says 1
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.takeFirst(), 1);

    viewer->tool(QStringLiteral("IDM_MOVE_NEXT"))->trigger();
    EXPECT_EQ(moves.takeFirst(), 2);
    // A date that is not eight plain digits is shown as it was stored.
    EXPECT_EQ(viewer->PhotoListValue(17), QStringLiteral("2024/02/01"));
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  PNG 形式 :  6.0 万画素"));
    // The photo's own tab and one for each of its two drawings.
    ASSERT_EQ(viewer->tabs()->count(), 3);
    EXPECT_EQ(viewer->tabs()->tabText(2), QStringLiteral("参考図&2"));
    viewer->tabs()->setCurrentIndex(2);
    EXPECT_EQ(viewer->drawingList()->item(3, 1)->text(), QStringLiteral("断面図"));
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  JPEG 形式 :  10000 画素"));
    viewer->tabs()->setCurrentIndex(1);
    EXPECT_EQ(viewer->drawingList()->item(5, 1)->text(), QStringLiteral("備考"));
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  JPEG 形式 :  600 万画素"));
    // Back to the last drawing tab, so that the next move leaves from a tab that photo 3 does not
    // have and the selection has to fall back to 0.
    viewer->tabs()->setCurrentIndex(2);

    viewer->tool(QStringLiteral("IDM_MOVE_LAST"))->trigger();
    EXPECT_EQ(moves.takeFirst(), 3);
    EXPECT_EQ(viewer->tabs()->count(), 1); // the drawing tabs went, the photo tab is selected
    EXPECT_EQ(viewer->tabs()->currentIndex(), 0);
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  ビットマップ 形式 :  4800 画素"));
    EXPECT_EQ(viewer->display()->picture().size(), QSize(80, 60)); // turned upside down, same size
    EXPECT_FALSE(viewer->tool(QStringLiteral("IDM_MOVE_NEXT"))->isEnabled());
    EXPECT_TRUE(viewer->tool(QStringLiteral("IDM_MOVE_FIRST"))->isEnabled());
    EXPECT_TRUE(answers.messages.isEmpty());
    viewer->CloseByUser();
    viewer.reset();
    // Compared after the viewer is closed and destroyed, so a write made on the way out would be
    // caught as well.
    EXPECT_EQ(photoDbStamp(), before);
}

TEST_F(PicInfoViewer, ZoomReleasesTheFitAndStopsAtItsLimits)
{
    auto viewer = open(1);
    QAction *fit = viewer->tool(QStringLiteral("IDM_PICVIEW"));
    EXPECT_TRUE(fit->isChecked());
    // The fitted factor depends on the window's size, so it is read here rather than written as a
    // constant. The first step up multiplies it by 1.2.
    const double fitted = viewer->ZoomFactor();
    viewer->tool(QStringLiteral("IDM_ZOOM_UP"))->trigger();
    EXPECT_FALSE(fit->isChecked());
    EXPECT_FALSE(viewer->display()->fitted());
    EXPECT_NEAR(viewer->ZoomFactor(), fitted * 1.2, 1e-9);
    // Forty steps are enough from any start: the whole range from 1.2^-17 to 1.2^14 is 31 steps.
    for (int i = 0; i < 40; ++i)
        viewer->tool(QStringLiteral("IDM_ZOOM_UP"))->trigger();
    EXPECT_NEAR(viewer->ZoomFactor(), std::pow(1.2, 14), 1e-9);
    EXPECT_NEAR(viewer->display()->zoom(), std::pow(1.2, 14), 1e-9);
    // Checking the tool again fits the picture to the window once more, even from the upper limit.
    fit->setChecked(true);
    EXPECT_TRUE(viewer->display()->fitted());
    viewer->tool(QStringLiteral("IDM_MOUSESCROLL"))->setChecked(true);
    EXPECT_TRUE(viewer->display()->dragMode());
}

TEST_F(PicInfoViewer, ClosingKeepsTheLayoutAndTheNextViewerTakesItBack)
{
    auto viewer = open(1);
    viewer->photoList()->topLevelItem(2)->setExpanded(false); // 撮影情報
    viewer->CloseByUser();
    EXPECT_FALSE(viewer->isVisible());
    // One character for each of the seven groups. Group 2, counted from 0, was closed above and
    // gives the third character its 1.
    EXPECT_EQ(ReadAppSetting(QStringLiteral("PicInfoDetails"), QStringLiteral("DetailsExpand")).toString(),
              QStringLiteral("0010000"));
    const QStringList form = ReadAppSetting(QStringLiteral("PicInfoDetails"), QStringLiteral("DetailsForm")).toString().split(u',');
    ASSERT_EQ(form.size(), 4);
    EXPECT_EQ(ReadAppSetting(QStringLiteral("PicInfoDetails"), QStringLiteral("DetailsRowHeight28")).toString(),
              QStringLiteral("300"));
    EXPECT_FALSE(ReadAppSetting(QStringLiteral("PicInfoDetails"), QStringLiteral("DetailsPicWidth")).toString().isEmpty());
    // Closing hides the window but does not destroy the object. The zoom is back at 1 and the
    // picture is released while the viewer still exists.
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 1.0);
    EXPECT_FALSE(viewer->display()->hasPicture());
    viewer.reset();
    // The new viewer reads the settings the first one stored: group 2 comes back closed and its
    // neighbour open.
    auto again = open(1);
    EXPECT_FALSE(again->photoList()->topLevelItem(2)->isExpanded());
    EXPECT_TRUE(again->photoList()->topLevelItem(1)->isExpanded());
}

TEST_F(PicInfoViewer, AnEmptyListShowsNothingAndOffersNoTool)
{
    // The photo rows stay in photo.dt. It is the empty key list that leaves the viewer with
    // nothing to show.
    keys.Clear();
    auto viewer = open(0);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("写真情報"));
    EXPECT_FALSE(viewer->tabs()->isEnabled());
    for (const char *k : {"IDM_MOVE_FIRST", "IDM_MOVE_PREVIOUS", "IDM_MOVE_NEXT", "IDM_MOVE_LAST", "IDM_ZOOM_UP",
                          "IDM_ZOOM_DOWN", "IDM_PICVIEW", "IDM_MOUSESCROLL"})
        EXPECT_FALSE(viewer->tool(QString::fromLatin1(k))->isEnabled()) << k;
    EXPECT_TRUE(viewer->StatusText().isEmpty());
    EXPECT_FALSE(viewer->display()->hasPicture());
}

TEST_F(PicInfoViewer, AMissingFileIsToldAndACompanionMetafileIsExplained)
{
    // The row of photo 2 stays while its file goes, so the loss comes to light when the viewer
    // steps there, not when it opens.
    QFile::remove(NativePath(project) + QStringLiteral("/PHOTO/PIC/P0000002.PNG"));
    // A metafile with the same base name as photo 1. The JPG is still displayed, and the metafile
    // is named in the note, not in a message.
    QFile emf(NativePath(project) + QStringLiteral("/PHOTO/PIC/P0000001.EMF"));
    ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
    emf.write(QByteArray(64, '\0'));
    emf.close();
    auto viewer = open(1);
    EXPECT_TRUE(viewer->display()->hasPicture());
    EXPECT_TRUE(viewer->NoteText().contains(QStringLiteral("P0000001.EMF"))) << viewer->NoteText().toStdString();
    EXPECT_EQ(viewer->StatusText(), QStringLiteral("種類:  JPEG 形式 :  12 万画素"));
    viewer->tool(QStringLiteral("IDM_MOVE_NEXT"))->trigger();
    // One message after the step shows that opening photo 1 raised none. ASSERT guards the index
    // used below.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("写真ファイル")));
    EXPECT_TRUE(answers.messages[0].text.endsWith(QStringLiteral("P0000002.PNGが見つかりません。")));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("写真情報 - P0000002.PNG"));
    // The picture of photo 1 must not stay on display under the title of photo 2.
    EXPECT_FALSE(viewer->display()->hasPicture());
    EXPECT_TRUE(viewer->StatusText().isEmpty());
}

TEST_F(PicInfoViewer, ANameThatLeavesThePhotoFolderIsRefused)
{
    // The row is stored with backslashes and no file is written for it. Its key is added as well,
    // since the viewer reaches a photo by its position in keys.
    addPhoto(4, 1, 4, QStringLiteral("..\\..\\index.dt"));
    keys.Add(QStringLiteral("4"));
    auto viewer = open(4);
    // The name is read in the system's own form, in the message and in the window's title over it.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("写真データベースのファイル名「../../index.dt」はフォルダーの外を指しているため開きません。"
                                                       "写真管理ソフトでファイル名を確認して下さい。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("写真情報 - ../../index.dt"));
    // The title is already that of the refused photo when the message appears, so both carry the
    // same text.
    EXPECT_EQ(viewer->windowTitle(), answers.messages[0].title);
    EXPECT_FALSE(viewer->display()->hasPicture());
    EXPECT_TRUE(viewer->StatusText().isEmpty());
}

} // namespace
} // namespace dt::test
