// Reading a project's photo.dt as the photo dialogs do: one photo with its drawings and note lines
// in display order, the folder tree with its counts, the photos of a folder, and nothing written.
#include "main/photo/PhotoTestProject.h"

#include "photo/mdlPhotoDB.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

// It adds nothing to PhotoProject and only gives these tests a suite name of their own.
class PhotoDB : public PhotoProject
{
};

TEST_F(PhotoDB, APhotoIsLoadedWithItsDrawingsAndNoteLinesInDisplayOrder)
{
    addPhoto(5, 1, 1, QStringLiteral("P0000005.JPG"), QStringLiteral("橋台"), QStringLiteral("20231201"), 3);
    // The ids run against the display order: drawing 1 has ViewNo 2 and drawing 2 has ViewNo 1,
    // and the shooting notes likewise. Reading in the order of the ids would give 後 before 前 and
    // fail below. One note belongs to photo 6.
    photoSql({QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) VALUES (1,5,2,'D2.JPG','後')"),
              QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) VALUES (2,5,1,'D1.JPG','前')"),
              QStringLiteral("INSERT INTO tPicInfoShootNote (ID, PicInfoID, ViewNo, Note) VALUES (1,5,2,'二行目')"),
              QStringLiteral("INSERT INTO tPicInfoShootNote (ID, PicInfoID, ViewNo, Note) VALUES (2,5,1,'一行目')"),
              QStringLiteral("INSERT INTO tPicInfoNote (ID, PicInfoID, ViewNo, Note) VALUES (1,6,1,'よその写真')"),
              QStringLiteral("INSERT INTO tPicInfoManageNote (ID, PicInfoID, ViewNo, Note) VALUES (1,5,1,'管理')"),
              QStringLiteral("INSERT INTO tPicInfoFolderNote (ID, PicInfoID, ViewNo, Note) VALUES (1,5,1,'工種')")});
    // The stamp is taken after the rows are written and before the file is opened, so a later
    // difference could come only from the reading.
    const QByteArray before = photoDbStamp();
    auto db = photo::OpenPhotoDBReadOnly(GetPhotoDBPath());
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->ReadOnly());
    CPicInfo2 photo;
    photo::LoadPicInfoRecord(db, 5, photo);
    EXPECT_EQ(photo.picid, 5);
    EXPECT_EQ(photo.PicFileTitle, QStringLiteral("橋台"));
    EXPECT_EQ(photo.PicFileRotate, 3);
    EXPECT_EQ(photo.FolderID, 1);
    EXPECT_EQ(photo.PicKeyFlags, QStringLiteral("1"));
    ASSERT_EQ(photo.DraFiles.Count(), 2);
    // Item counts from 1, so this is the drawing with ViewNo 1, which was inserted last.
    EXPECT_EQ(photo.DraFiles.Item(1)->DraFileTitle, QStringLiteral("前"));
    EXPECT_EQ(photo.DraFiles.Item(2)->DraFileName, QStringLiteral("D2.JPG"));
    ASSERT_EQ(photo.ShootNote.Count(), 2);
    EXPECT_EQ(photo.ShootNote.Item(1)->Note, QStringLiteral("一行目"));
    // The only row in this table is that of photo 6, so it must not turn up here.
    EXPECT_EQ(photo.PicInfoNote.Count(), 0);
    EXPECT_EQ(photo.ManagedNote.Count(), 1);
    EXPECT_EQ(photo.FolderNote.Count(), 1);

    CPicInfo2 none;
    // An unknown id leaves the record as it was made, with picid 0, and so does a null database
    // below; a caller can tell from picid whether anything was loaded.
    photo::LoadPicInfoRecord(db, 99, none);
    EXPECT_EQ(none.picid, 0);
    photo::LoadPicInfoRecord(nullptr, 5, none);
    EXPECT_EQ(none.picid, 0);
    // The file is closed before the stamps are compared, so anything written on closing would show
    // as well.
    db->Close();
    EXPECT_EQ(photoDbStamp(), before);
}

TEST_F(PhotoDB, FoldersWithTheirCountsAndThePhotosOfAFolder)
{
    addFolder(1, 0, 1, 1, QStringLiteral("着手前"));
    // The two folders under 着手前 are added against their display order: B has place 2 and A has
    // place 1, so A must come first when they are read.
    addFolder(2, 1, 2, 2, QStringLiteral("全景B"));
    addFolder(3, 1, 2, 1, QStringLiteral("全景A"));
    addFolder(4, 0, 6, 1, QStringLiteral("深すぎる"));
    addPhoto(1, 3, 2, QStringLiteral("P0000001.JPG"));
    addPhoto(2, 3, 1, QStringLiteral("P0000002.JPG"), QString(), QStringLiteral("240102"));
    addPhoto(3, 2, 1, QStringLiteral("P0000003.JPG"));
    // The table is emptied first so that the name inserted is the only one the root text can come
    // from.
    photoSql({QStringLiteral("DELETE FROM tManageInfo"), QStringLiteral("INSERT INTO tManageInfo (ID, KojiName) VALUES (1, '一号橋工事')")});
    auto db = photo::OpenPhotoDBReadOnly(GetPhotoDBPath());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(photo::PhotoRootText(db), QStringLiteral("一号橋工事"));
    const auto folders = photo::ReadPhotoFolders(db);
    ASSERT_EQ(folders.size(), 3u); // levels 1 to 5 only
    EXPECT_EQ(folders[0].name, QStringLiteral("着手前"));
    EXPECT_EQ(folders[1].name, QStringLiteral("全景A"));
    // Folder 3 holds photos 1 and 2, and folder 2 holds photo 3, so the counts must follow the
    // folders into their display order.
    EXPECT_EQ(folders[1].photoCount, 2);
    EXPECT_EQ(folders[2].photoCount, 1);
    const auto rows = photo::ReadFolderPhotos(db, 3);
    ASSERT_EQ(rows.size(), 2u);
    // Photo 2 has place 1 in the folder and photo 1 has place 2, so the places decide the order
    // and not the ids.
    EXPECT_EQ(rows[0].picInfoId, 2);
    // A date of six digits keeps its year as written: 240102 is read as the year 24, not 2024.
    EXPECT_EQ(rows[0].shootDate, QStringLiteral("0024-01-02"));
    EXPECT_EQ(rows[1].title, QStringLiteral("写真1"));
    // Folder 0 is the root, which holds no photos of its own.
    EXPECT_TRUE(photo::ReadFolderPhotos(db, 0).empty());
    EXPECT_EQ(photo::ReadPhotoSummary(db, 3).managedVal, QStringLiteral("管理3"));
    db->Close();
    // A file that does not exist gives null, so callers have to check the result before they use
    // it.
    EXPECT_EQ(photo::OpenPhotoDBReadOnly(project + QStringLiteral("\\missing.dt")), nullptr);
    photoSql({QStringLiteral("DELETE FROM tManageInfo")});
    auto again = photo::OpenPhotoDBReadOnly(GetPhotoDBPath());
    // Without a record in tManageInfo the root gets the general title instead of the name of the
    // works.
    EXPECT_EQ(photo::PhotoRootText(again), QStringLiteral("工事写真一覧"));
    again->Close();
}

} // namespace
} // namespace dt::test
