// The civil photo readers on hand-written PHOTO.XML files of each family: the rows of a photo with
// its drawings, notes and folders, the project names of its files and the copy list, the cut and
// date rules, and the findings that keep an import from claiming success.
#include "xmlxc/import/ImportTestProject.h"
#include "xmlxc/import/ImportPHOTO.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Reads PHOTO.XML files with the readers of three families and checks the photo tables, the list
// of files to copy and the findings. SetUp upgrades the new photo.dt before a reader opens it. A
// test builds its XML from photo() and passes it to read, or sets the reader up by hand where the
// file must be missing or given as raw bytes. Afterwards rows shows what was stored and files what
// would be copied, and the two have to agree: a photo that is not stored may not leave a file in
// the list.
class PhotoReader : public ImportProject
{
protected:
    // The tests read fields such as tPicInfo.FolderID1, which the upgrade adds, so it has to run
    // before a reader does.
    void SetUp() override
    {
        ImportProject::SetUp();
        database = project + QStringLiteral("/photo.dt");
        // The result is not used; the call comes first because db is needed on the next line.
        rows(QStringLiteral("SELECT 1"));
        ASSERT_TRUE(UpgradePhotoDatabase(db, dao::DBEngine::DefaultWorkspace(), ui::Seam()));
        // Lets go of the test's own connection, as the reader is given the path and not this
        // object.
        db.reset();
    }

    // Takes the XML as text and delivers it under the same name on each call. Tests that need
    // exact bytes or no file at all set the reader up themselves.
    bool read(ImportPHOTO &reader, const QString &xml)
    {
        reader.setPhotoFile(deliver(QStringLiteral("PHOTO/PHOTO.XML"), xml));
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }

    // Builds one photo entry; extra goes in after the file block, still within the photo. The
    // values are put in unescaped, so a test can pass a character reference and have the XML
    // parser decode it. The four values are filled in by a single arg call, so a percent sign in
    // one is not taken for a placeholder.
    static QString photo(const QString &serial, const QString &file, const QString &media, const QString &extra = QString())
    {
        return QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>%1</シリアル番号><写真ファイル名>%2</写真ファイル名>"
                              "<メディア番号>%3</メディア番号></写真ファイル情報>%4</写真情報>\r\n")
            .arg(serial, file, media, extra);
    }
    // Writes the copy list as target<source@medium, separated by spaces. The target is cut to
    // start at PHOTO, which drops the scratch folder that differs from run to run.
    static QString files(const ImportPHOTO &reader)
    {
        QStringList out;
        for (const CFile &f : const_cast<ImportPHOTO &>(reader).Files())
            out << QString(f.FileName).mid(f.FileName.indexOf(QStringLiteral("PHOTO"))) + u'<' + f.SrcFileName + u'@'
                       + QString::number(f.MediaNo);
        return out.join(u' ');
    }
};

TEST_F(PhotoReader, Version02StoresThePhotoItsDrawingsNotesAndFolders)
{
    const QString body =
        QStringLiteral("<工事情報><工事件名等><工事名称>堤防工事</工事名称><工期開始日>2024-04-01</工期開始日></工事件名等>"
                       "<請負者備考>備考</請負者備考></工事情報>\r\n")
        + photo(QStringLiteral("12"), QStringLiteral("IMG.JPG"), QStringLiteral("2"),
                QStringLiteral("<撮影工種区分><写真-大分類>工事</写真-大分類><写真区分>施工状況</写真区分><写真タイトル>床掘</写真タイトル>"
                               "<工種区分予備>予備A</工種区分予備></撮影工種区分>"
                               "<付加情報><参考図ファイル名>REF.JPG</参考図ファイル名><付加情報予備>一</付加情報予備>"
                               "<付加情報予備>二</付加情報予備></付加情報>"
                               "<撮影情報><撮影年月日>2024/05/06</撮影年月日></撮影情報>"))
        + photo(QStringLiteral("12345678"), QStringLiteral("IMG"), QStringLiteral("3"),
                QStringLiteral("<撮影工種区分><写真-大分類>工事</写真-大分類><写真区分>施工状況</写真区分></撮影工種区分>"
                               "<付加情報><参考図ファイル名>B.PNG</参考図ファイル名></付加情報>"));
    ImportPHOTO02 reader;
    ASSERT_TRUE(read(reader, Xml03(QStringLiteral("photodata"), body, QStringLiteral("02"))));
    EXPECT_TRUE(reader.ErrorLogs().Count() == 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, KojiName, KojiBegin, CompNote FROM tManageInfo")),
              QStringList{QStringLiteral("1|堤防工事|20240401|備考")});
    // The serial number gives both the PicInfoID and the file name, of which the name keeps the
    // last seven digits: 12 becomes P0000012 and 12345678 becomes P2345678. A source name without
    // a dot, IMG, serves as the extension itself. The date loses its separators, and ViewNo counts
    // the photos within folder 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT PicInfoID, SerialNo, PicFileName, MediaNo, PicFileTitle, ShootDate, FolderID, FolderID1, ViewNo "
                                  "FROM tPicInfo ORDER BY PicInfoID")),
              (QStringList{QStringLiteral("12|12|P0000012.JPG|2|床掘|20240506|2|2|1"),
                           QStringLiteral("12345678|12345678|P2345678.IMG|3|||2|2|2")}));
    // Both photos name the same two levels, yet the folders are made once: 工事 at level 1 and 施工状況
    // below it with ParentID 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT FolderID, Namae, ParentID, Level FROM tPicInfoFolder ORDER BY FolderID")),
              (QStringList{QStringLiteral("1|工事|0|1"), QStringLiteral("2|施工状況|1|2")}));
    // Drawings are numbered through the file and not by photo, so the second photo's drawing is
    // D0000002. This family joins the two reserve texts into one note with a line break between
    // them.
    EXPECT_EQ(rows(QStringLiteral("SELECT PicInfoID, ViewNo, DraFileName, DraFileNote, DraFilePrint1 FROM tPicInfoDra ORDER BY ID")),
              (QStringList{QStringLiteral("12|1|D0000001.JPG|一\r\n二|1"), QStringLiteral("12345678|1|D0000002.PNG||1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT draviewno, ViewNo, Note FROM tPicInfoDraNote")), QStringList{QStringLiteral("1|1|一\r\n二")});
    EXPECT_EQ(rows(QStringLiteral("SELECT PicInfoID, ViewNo, Note FROM tPicInfoFolderNote")), QStringList{QStringLiteral("12|1|予備A")});
    // A photo is followed by its own drawings, and a drawing takes the medium number of its photo
    // because it has none of its own in the file.
    EXPECT_EQ(files(reader), QStringLiteral("PHOTO\\PIC\\P0000012.JPG<\\PIC\\IMG.JPG@2 PHOTO\\DRA\\D0000001.JPG<\\DRA\\REF.JPG@2 "
                                            "PHOTO\\PIC\\P2345678.IMG<\\PIC\\IMG@3 PHOTO\\DRA\\D0000002.PNG<\\DRA\\B.PNG@3"));
    EXPECT_EQ(reader.StartMediaNo(), 2);
    EXPECT_EQ(reader.EndMediaNo(), 3);
    EXPECT_FALSE(reader.CutString());
}

TEST_F(PhotoReader, Version03SplitsDrawingNotesKeepsSoftwareTagsAndLeavesTheHeader)
{
    const QString body = photo(QStringLiteral("1"), QStringLiteral("A.JPG"), QStringLiteral("1"),
                               QStringLiteral("<付加情報><参考図ファイル名>R.JPG</参考図ファイル名><付加情報予備>一</付加情報予備>"
                                              "<付加情報予備></付加情報予備><付加情報予備>三</付加情報予備></付加情報>"
                                              "<代表写真>1</代表写真>"))
                         + QStringLiteral("<ソフトメーカ用TAG>TAG-A</ソフトメーカ用TAG><ソフトメーカ用TAG>TAG-B</ソフトメーカ用TAG>\r\n");
    ImportPHOTO03 reader;
    // The reader for family 03 also accepts a file marked 04.
    ASSERT_TRUE(read(reader, Xml03(QStringLiteral("photodata"), body, QStringLiteral("04"))));
    // Here the notes stay separate, one row for each text. The empty one in the middle takes no
    // number, so 三 has ViewNo 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT draviewno, ViewNo, Note FROM tPicInfoDraNote ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|一"), QStringLiteral("1|2|三")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT KeyFlags FROM tPicInfo")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftMakerTag, vno FROM tPicInfoSoft ORDER BY ID")),
              (QStringList{QStringLiteral("TAG-A|1"), QStringLiteral("TAG-B|2")}));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tManageInfo")).isEmpty());
}

TEST_F(PhotoReader, Version01ReadsFlatValuesUnderEitherRootName)
{
    // In this family the values stand directly under the photo, without the inner blocks that
    // photo() writes, and the drawing and note elements carry a number in their names.
    const QString body = QStringLiteral(
        "<写真情報><シリアル番号>5</シリアル番号><写真ファイル名>F.JPG</写真ファイル名><メディア番号>1</メディア番号>"
        "<参考図2>X.JPG</参考図2><参考図2-MIME>image/jpeg</参考図2-MIME><工種区分予備1>a</工種区分予備1><工種区分予備3>c</工種区分予備3>"
        "<フィルム番号>F1</フィルム番号></写真情報>\r\n");
    ImportPHOTO01 reader;
    // Neither the root name in capitals nor the version 99 stops this reader.
    ASSERT_TRUE(read(reader, Xml03(QStringLiteral("PHOTODATA"), body, QStringLiteral("99"))));
    EXPECT_EQ(rows(QStringLiteral("SELECT PicFileName, OldFilmNo FROM tPicInfo")), QStringList{QStringLiteral("P0000005.JPG|F1")});
    // The drawing sits in element 2 but is the first one found, so it becomes D0000001: the count
    // follows the drawings present and not the element number. The MIME text is not stored.
    EXPECT_EQ(rows(QStringLiteral("SELECT DraFileName, DraFileMIME, DraFilePrint1 FROM tPicInfoDra")),
              QStringList{QStringLiteral("D0000001.JPG||0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Note FROM tPicInfoFolderNote ORDER BY ViewNo")), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));

    ImportPHOTO03 v03;
    // The same body with the capital root name is refused by the newer reader, although the
    // version given is 03.
    EXPECT_FALSE(read(v03, Xml03(QStringLiteral("PHOTODATA"), body, QStringLiteral("03"))));
    EXPECT_EQ(v03.ErrorLogs().Count(), 1);
}

TEST_F(PhotoReader, CutsAt255BytesWithoutSplittingACharacterAndTellsBadDates)
{
    ImportPHOTO02 reader;
    const QString exact = QString(255, u'a');
    // 254 one-byte letters and one character of two bytes in Shift_JIS make 256 bytes. A cut at
    // exactly 255 would leave half a character, so the whole character goes and 254 letters
    // remain.
    const QString split = QString(254, u'a') + QStringLiteral("あ");
    EXPECT_EQ(reader.CutTextBytes(exact), exact);
    // Checked before the first real cut, since the flag stays set afterwards: a text of exactly
    // 255 bytes does not count as cut.
    EXPECT_FALSE(reader.CutString());
    EXPECT_EQ(reader.CutTextBytes(exact + u'b'), exact);
    EXPECT_EQ(reader.CutTextBytes(split), QString(254, u'a'));
    EXPECT_TRUE(reader.CutString());

    // A photo with neither file name nor medium number is stored without a finding; a missing
    // medium number matters once a file is named.
    const QString body = photo(QStringLiteral("1"), QString(), QString(),
                               QStringLiteral("<撮影情報><撮影年月日>昨日</撮影年月日></撮影情報>"));
    // A fresh reader, because CutString is already true on the first one.
    ImportPHOTO02 dates;
    ASSERT_TRUE(read(dates, Xml03(QStringLiteral("photodata"), body, QStringLiteral("02"))));
    // An unreadable date is reported through the same flag as a cut text. The photo is kept with
    // an empty date and the reading succeeds.
    EXPECT_TRUE(dates.CutString());
    EXPECT_EQ(rows(QStringLiteral("SELECT ShootDate FROM tPicInfo")), QStringList{QString()});
}

TEST_F(PhotoReader, NeverNamesAFileTheProjectHoldsAndTellsASerialNumberTakenTwice)
{
    // Takes the names that serial number 7 and the first drawing would get, so the reader has to
    // add -1 to both.
    WriteFile(project + QStringLiteral("/PHOTO/PIC/P0000007.JPG"), "kept");
    WriteFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG"), "kept");
    const QString drawing = QStringLiteral("<付加情報><参考図ファイル名>R.JPG</参考図ファイル名></付加情報>");
    const QString body = photo(QStringLiteral("7"), QStringLiteral("A.JPG"), QStringLiteral("1"), drawing)
                         + photo(QStringLiteral("7"), QStringLiteral("B.JPG"), QStringLiteral("1"), drawing);
    ImportPHOTO02 reader;
    // The second photo repeats serial number 7. It is refused with a finding that names the serial
    // number, and the first photo stays.
    EXPECT_FALSE(read(reader, Xml03(QStringLiteral("photodata"), body, QStringLiteral("02"))));
    ASSERT_EQ(reader.ErrorLogs().Count(), 1);
    EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().startsWith(QStringLiteral("写真（シリアル番号 7）を読み込めません")));
    EXPECT_EQ(rows(QStringLiteral("SELECT PicFileName FROM tPicInfo")), QStringList{QStringLiteral("P0000007-1.JPG")});
    EXPECT_EQ(rows(QStringLiteral("SELECT DraFileName FROM tPicInfoDra")), QStringList{QStringLiteral("D0000001-1.JPG")});
    // Only the stored photo's files are copied; the kept files stay as they were.
    EXPECT_EQ(files(reader), QStringLiteral("PHOTO\\PIC\\P0000007-1.JPG<\\PIC\\A.JPG@1 PHOTO\\DRA\\D0000001-1.JPG<\\DRA\\R.JPG@1"));
}

TEST_F(PhotoReader, APhotoThatCannotBeStoredIsAFindingAndFailsTheRead)
{
    // finding is a part of the message the case must give. The bad photo is placed before a good
    // one, so the test also shows that the reading goes on after a refusal.
    struct Case
    {
        const char *label;
        QString body;
        QString finding;
    } cases[] = {
        {"no medium", photo(QStringLiteral("1"), QStringLiteral("A.JPG"), QString()), QStringLiteral("メディア番号")},
        {"name leaves PIC", photo(QStringLiteral("1"), QStringLiteral("..\\..\\A.JPG"), QStringLiteral("1")), QStringLiteral("フォルダの外")},
        {"name breaks its line", photo(QStringLiteral("1"), QStringLiteral("A&#xA;B.JPG"), QStringLiteral("1")), QStringLiteral("制御文字")},
        {"name with a paragraph separator", photo(QStringLiteral("1"), QStringLiteral("A&#x2029;B.JPG"), QStringLiteral("1")), QStringLiteral("制御文字")},
        {"drawing leaves DRA",
         photo(QStringLiteral("1"), QStringLiteral("A.JPG"), QStringLiteral("1"),
               QStringLiteral("<付加情報><参考図ファイル名>/etc/passwd</参考図ファイル名></付加情報>")),
         QStringLiteral("フォルダの外")},
    };
    for (const Case &c : cases) {
        // The cases share one database, and photo 2 of the case before would otherwise still be
        // there.
        rows(QStringLiteral("DELETE * FROM tPicInfo"));
        ImportPHOTO02 reader;
        EXPECT_FALSE(read(reader, Xml03(QStringLiteral("photodata"), c.body + photo(QStringLiteral("2"), QStringLiteral("OK.JPG"), QStringLiteral("1")),
                                        QStringLiteral("02"))))
            << c.label;
        ASSERT_EQ(reader.ErrorLogs().Count(), 1) << c.label;
        EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().contains(c.finding)) << c.label;
        EXPECT_TRUE(ShowsNamesPlainly({reader.ErrorLogs().Item(1)->ErrCustomMessage()})) << c.label;
        // The good photo is still read, and nothing of the refused one is listed or left.
        EXPECT_EQ(rows(QStringLiteral("SELECT SerialNo FROM tPicInfo")), QStringList{QStringLiteral("2")}) << c.label;
        // The one file is that of photo 2. In the drawing case the refused photo's own file,
        // A.JPG, has a proper name but is dropped along with its drawing.
        EXPECT_EQ(reader.Files().Count(), 1) << c.label;
    }
}

TEST_F(PhotoReader, AMissingFileIsNoPhotosAndABrokenOrForeignOneIsAFailure)
{
    // Set up without read, which would create the file. A delivery without a PHOTO.XML counts as a
    // success with nothing to import.
    ImportPHOTO02 missing;
    missing.setPhotoFile(medium + QStringLiteral("/PHOTO/PHOTO.XML"));
    missing.setDatabaseFile(database);
    missing.setFeedback(ui::Seam());
    EXPECT_TRUE(missing.ImportXML());

    ImportPHOTO02 broken;
    // The elements are left open, so the text ends before the XML is complete.
    EXPECT_FALSE(read(broken, QStringLiteral("<?xml version=\"1.0\"?><photodata DTD_version=\"02\"><写真情報>")));
    EXPECT_EQ(broken.ErrorLogs().Count(), 1);

    // Well-formed and with the right root name; the version 01 alone makes the 02 reader refuse
    // it.
    ImportPHOTO02 wrongVersion;
    EXPECT_FALSE(read(wrongVersion, Xml03(QStringLiteral("photodata"), QString(), QStringLiteral("01"))));
    EXPECT_EQ(wrongVersion.ErrorLogs().Count(), 1);
}

TEST_F(PhotoReader, AFileRefusedAtItsEndLeavesNoPhotoNoFileAndOnlyTheReasonItWasRefused)
{
    // The walk has stored good photos and met a bad one before the fault shows: all of it goes.
    const QString entries = photo(QStringLiteral("1"), QStringLiteral("A.JPG"), QStringLiteral("1"))
                            + photo(QStringLiteral("2"), QStringLiteral("B.JPG"), QString())
                            + photo(QStringLiteral("3"), QStringLiteral("C.JPG"), QStringLiteral("1"));
    // Encoded before the cases are made, so that the end can be cut off or spoiled as bytes.
    const QByteArray whole = codepage::ToCP932(Xml03(QStringLiteral("photodata"), entries, QStringLiteral("02")));
    // The first case loses its last eight bytes. The second adds a comment holding 0x82, which
    // opens a two-byte character in Shift_JIS, while the space after it cannot be a second byte.
    // Both faults lie behind the three photos.
    struct Case
    {
        const char *label;
        QByteArray bytes;
        QString finding;
    } cases[] = {
        {"truncated", whole.left(whole.size() - 8), QStringLiteral("PHOTO.XML を読み込めません")},
        {"no Shift_JIS at the end", whole + "<!-- \x82 -->", QStringLiteral("Shift_JIS として読めない文字")},
    };
    for (const Case &c : cases) {
        rows(QStringLiteral("DELETE * FROM tPicInfo"));
        ImportPHOTO02 reader;
        // Goes around read, which takes text and could not carry the broken byte.
        reader.setPhotoFile(deliverBytes(QStringLiteral("PHOTO/PHOTO.XML"), c.bytes));
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        EXPECT_FALSE(reader.ImportXML()) << c.label;
        // Exactly one entry: the finding about photo 2 is dropped and the reason for refusing the
        // file remains.
        ASSERT_EQ(reader.ErrorLogs().Count(), 1) << c.label;
        EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().contains(c.finding))
            << c.label << ": " << reader.ErrorLogs().Item(1)->ErrCustomMessage().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT SerialNo FROM tPicInfo")), QStringList()) << c.label;
        EXPECT_EQ(reader.Files().Count(), 0) << c.label;
        // The medium number seen on the way is taken back to 0 as well, so the caller is not asked
        // for a medium when there is nothing to copy.
        EXPECT_EQ(reader.StartMediaNo(), 0) << c.label;
    }
}

} // namespace
