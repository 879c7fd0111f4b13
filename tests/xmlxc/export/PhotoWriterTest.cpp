// PHOTO.XML of the 02, 03 and 04 types written from a photo database and compared with their golden
// files: the folder walk, drawings, notes and managed values, the values of dates and MIME types,
// and the placing of photos on media, rounded to the sector unit while the records keep the real
// lengths. The photo rows are made through the database layer, as the photo-management
// application leaves them.
#include "xmlxc/export/ExportPHOTO02.h"
#include "xmlxc/export/ExportPHOTO03.h"

#include "exchange/basDOMDocument.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/ExportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Flattens each file record into "name|length|medium", so that a single list comparison checks the
// order, the real lengths and the numbering together. A record reads like
// \PHOTO\PIC\P0000001.JPG|2049|1.
QStringList Records(DocumentWriter &writer)
{
    QStringList records;
    for (const CFile &f : writer.Files())
        records << QStringLiteral("%1|%2|%3").arg(f.FileName).arg(f.FileLen).arg(f.MediaNo);
    return records;
}

// Fixture that keeps its own connection to the photo database for making rows, while the writers
// are given only the path of that database. A test calls fill(), adjusts single rows or files if
// it needs to, and then builds a writer with run(); rows changed after run() are not in the
// document that run() built.
class PhotoWriterTest : public test::ExportProject
{
protected:
    void SetUp() override
    {
        test::ExportProject::SetUp();
        ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        photoDb = ws->OpenDatabase(NativePath(GetPhotoDBPath()));
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the database is closed and released before its
        // workspace, and both are gone before the base fixture cleans up.
        photoDb->Close();
        photoDb.reset();
        ws.reset();
        test::ExportProject::TearDown();
    }

    // Runs on the photo database. The parameters bind to the question marks by position, so their
    // order must follow the column list.
    void photo(const QString &sql, const QVariantList &params = {}) { photoDb->Execute(sql, params); }

    // A parent of 0 makes a top folder. The view number orders folders under the same parent,
    // independently of the ids.
    void folder(int id, int parent, int level, int viewNo, const QString &name)
    {
        photo(QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, ParentID, Level, ViewNo, Namae) VALUES (?, ?, ?, ?, ?)"),
              {id, parent, level, viewNo, name});
    }

    // Here the folder is the one on disk, PIC or DRA, and has nothing to do with the rows made by
    // folder(). The content is just the letter p repeated, because only the length matters to
    // these tests.
    void picture(const QString &folder, const QString &name, int bytes)
    {
        test::WriteFile(project + QStringLiteral("/PHOTO/") + folder + u'/' + name, QByteArray(bytes, 'p'));
    }

    // Folders: 1 工事写真 (shown second) with its sub-folder 3, 2 着手前 (shown first), 4 under a
    // parent that is gone, 5 at level 11. Photos: 1 in folder 2 with a drawing and notes and its
    // managed values in a table; 2 and 3 in folder 1, 3 not delivered; 4 in folder 3 with its file
    // missing; 5 and 6 in the folders that are left out.
    void fill()
    {
        // The view numbers run against the ids on purpose. The walk gives folder 2, then folder 1,
        // then its sub-folder 3, so the photos come out as 1, 2, 4; a writer that went by id would
        // fail the golden files.
        folder(1, 0, 1, 2, QStringLiteral("工事写真"));
        folder(2, 0, 1, 1, QStringLiteral("着手前"));
        folder(3, 1, 2, 1, QStringLiteral("施工状況"));
        folder(4, 99, 2, 2, QStringLiteral("親なし"));
        // The parent of this folder is in the tree, so its level alone is what leaves it out,
        // unlike folder 4, which cannot be reached from the top.
        folder(5, 3, 11, 1, QStringLiteral("深すぎ"));
        const QString insert = QStringLiteral(
            "INSERT INTO tPicInfo (PicInfoID, FolderID, ViewNo, FlagsXMLExport, SerialNo, PicFileName, PicFileNameJP, PicFileMIME, "
            "PicFileNote, Folder1, Folder2, Folder3, Folder4, Folder5, PicFileTitle, Place, ShootDate, KeyFlags, ManagedVal, "
            "ManagedTableID, ContractorNote, StateNote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The managed value is only a line break while the table id is 1, so the values have to
        // come from the table rows with KanriID 1 below. The & and < characters in the notes and
        // titles make the golden files cover escaping.
        photo(insert, {1, 2, 1, 1, QStringLiteral("1"), QStringLiteral("P0000001.JPG"), QStringLiteral("着手前全景"), QString(),
                       QStringLiteral("備考&1"), QStringLiteral("工事"), QStringLiteral("着手前及び完成写真"), QStringLiteral("道路改良"),
                       QStringLiteral("<掘削工>"), QString(), QStringLiteral("着手前 <全景>"), QStringLiteral("No.1付近"),
                       QStringLiteral("2005-03-02"), QStringLiteral("1"), QStringLiteral("\r\n"), 1, QStringLiteral("請負者&説明"),
                       QStringLiteral("晴れ")});
        // Values at the edge: a MIME type of one blank, which counts as no type, and 30 February
        // as the shooting date. The managed values are two lines of text with table id 0, the
        // opposite case to photo 1.
        photo(insert, {2, 1, 2, 1, QStringLiteral("2"), QStringLiteral("P0000002.TIF"), QString(), QStringLiteral(" "), QString(),
                       QStringLiteral("工事"), QString(), QString(), QString(), QString(), QStringLiteral("施工中"), QString(),
                       QStringLiteral("20050230"), QString(), QStringLiteral("設計 10\r\n実測 11"), 0, QString(), QString()});
        // The export flag is 0 here. Its file does exist on disk, so its absence from the records
        // can only come from the flag.
        photo(insert, {3, 1, 1, 0, QStringLiteral("3"), QStringLiteral("P0000003.JPG"), QString(), QString(), QString(),
                       QStringLiteral("工事"), QString(), QString(), QString(), QString(), QStringLiteral("出さない"), QString(),
                       QString(), QString(), QString(), 0, QString(), QString()});
        // No picture is made for this name, and the stored MIME type fits no extension, so the 02
        // file shows whether the stored type is carried over.
        photo(insert, {4, 3, 1, 1, QStringLiteral("4"), QStringLiteral("P0000004.JPG"), QString(), QStringLiteral("image/x-test"),
                       QString(), QStringLiteral("工事"), QString(), QString(), QString(), QString(), QStringLiteral("ファイルなし"),
                       QString(), QString(), QString(), QString(), 0, QString(), QString()});
        // Photos 5 and 6 have the export flag set, so only their folders can keep them out.
        photo(insert, {5, 4, 1, 1, QStringLiteral("5"), QStringLiteral("P0000005.JPG"), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                       QString(), 0, QString(), QString()});
        photo(insert, {6, 5, 1, 1, QStringLiteral("6"), QStringLiteral("P0000006.JPG"), QString(), QString(), QString(),
                       QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                       QString(), 0, QString(), QString()});
        const QString drawing = QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileNameJP, "
                                               "DraFileTitle, DraFileMIME) VALUES (?, ?, ?, ?, ?, ?, ?)");
        photo(drawing, {1, 1, 1, QStringLiteral("D0000001.JPG"), QStringLiteral("位置図"), QStringLiteral("位置 <図>"), QString()});
        // Photo 2 has its drawings stored against their view order: the one with a file has view
        // number 2, the one with only a title has 1. The latter has no file name and must not
        // produce a file record.
        photo(drawing, {2, 2, 2, QStringLiteral("D0000002.tif"), QString(), QString(), QString()});
        photo(drawing, {3, 2, 1, QString(), QString(), QStringLiteral("名前のない参考図"), QString()});
        const QString drawingNote = QStringLiteral("INSERT INTO tPicInfoDraNote (ID, PicInfoID, draviewno, ViewNo, Note) VALUES (?, ?, ?, ?, ?)");
        // Stored as b before a, with view numbers 2 and 1, so the order of the rows cannot pass
        // for the display order. A note finds its drawing through the photo id and draviewno, not
        // through the drawing's own ID.
        photo(drawingNote, {1, 1, 1, 2, QStringLiteral("b")});
        photo(drawingNote, {2, 1, 1, 1, QStringLiteral("a")});
        photo(drawingNote, {3, 2, 2, 1, QStringLiteral("二枚目の参考図")});
        for (const char *table : {"tPicInfoFolderNote", "tPicInfoShootNote", "tPicInfoManageNote", "tPicInfoNote"}) {
            // A table name cannot be bound as a parameter, so it is put into the text.
            // QString::arg replaces every %1, which also puts the table name into the notes and
            // shows in the golden file which table a note came from. The third note is empty.
            photo(QStringLiteral("INSERT INTO %1 (ID, PicInfoID, ViewNo, Note) VALUES (1, 1, 2, '%1 の2'), (2, 1, 1, '%1 の1'), (3, 1, 3, '')")
                      .arg(QLatin1String(table)));
        }
        photo(QStringLiteral("INSERT INTO tPicInfoTableRow (KanriID, Komoku, Sekkei, Jissoku) VALUES (1, '幅', '100', '101'), "
                             "(1, '高さ', '2.5', '2.55')"));
        // The lengths are chosen for the sector arithmetic: 2049 is one byte more than a 2048-byte
        // sector, so it takes two sectors, while 100 and 10 bytes still take one each and 5000
        // takes three.
        picture(QStringLiteral("PIC"), QStringLiteral("P0000001.JPG"), 2049);
        picture(QStringLiteral("DRA"), QStringLiteral("D0000001.JPG"), 100);
        picture(QStringLiteral("PIC"), QStringLiteral("P0000002.TIF"), 5000);
        picture(QStringLiteral("DRA"), QStringLiteral("D0000002.tif"), 10);
        picture(QStringLiteral("PIC"), QStringLiteral("P0000003.JPG"), 10);
    }

    // Builds a document ready for the tests. The callback runs after the common settings and
    // before CreateXMLDoc, so options that shape the document belong there; settings made on the
    // returned writer only affect later steps such as UpdateXMLMediaNo.
    template <typename Writer>
    std::unique_ptr<Writer> run(std::int32_t code, const std::function<void(Writer &)> &set = {})
    {
        auto writer = std::make_unique<Writer>();
        writer->setUpperStandardName(QStringLiteral("土木201603-01"));
        writer->setStandardType(code);
        writer->setDatabaseFile(GetPhotoDBPath());
        // An empty std::function throws when called, and the default argument is an empty one.
        if (set)
            set(*writer);
        // EXPECT and not ASSERT, because a fatal googletest assertion can only be used in a
        // function returning void. The writer's own messages are printed to tell why a build
        // failed.
        EXPECT_TRUE(writer->CreateXMLDoc()) << Messages(*writer).join(u'\n').toStdString();
        return writer;
    }

    dao::WorkspacePtr ws;
    dao::DatabasePtr photoDb;
};

TEST_F(PhotoWriterTest, The03FileWalksTheFolderTreeAndIsWrittenAsTheGoldenFile)
{
    fill();
    // The style sheet is asked for before the build, so the golden file has its header line.
    auto writer = run<ExportPHOTO03>(5, [](ExportPHOTO03 &w) { w.setExportStyleSheet(true); });
    ASSERT_TRUE(writer->ExportXML());
    ASSERT_TRUE(writer->UpdateXMLMediaNo());
    expectGoldenBytes(save(*writer, QStringLiteral("PHOTO.XML")), QStringLiteral("PHOTO03.XML"));
    // The missing file of photo 4 and the impossible date of photo 2 are both accepted without a
    // message.
    EXPECT_TRUE(Messages(*writer).isEmpty()) << Messages(*writer).join(u'\n').toStdString();
    // Each photo is followed by its drawings, in the order of the folder walk. Photo 4 is in the
    // document but has no record, since there is no file to copy.
    EXPECT_EQ(Records(*writer), (QStringList{QStringLiteral("\\PHOTO\\PIC\\P0000001.JPG|2049|1"),
                                             QStringLiteral("\\PHOTO\\DRA\\D0000001.JPG|100|1"),
                                             QStringLiteral("\\PHOTO\\PIC\\P0000002.TIF|5000|1"),
                                             QStringLiteral("\\PHOTO\\DRA\\D0000002.tif|10|1")}));
    // Item() counts from 1.
    EXPECT_EQ(writer->Files().Item(1)->Category, category::Photo);
    EXPECT_EQ(writer->NeedMediaCount(), 1);
}

TEST_F(PhotoWriterTest, Code9CanBeWrittenAsThe04Type)
{
    fill();
    // The same writer class and code give either type; the option decides. Without it, as03 below
    // gets the 03 document type and version.
    auto writer = run<ExportPHOTO03>(9, [](ExportPHOTO03 &w) {
        w.setExportPhoto04DTD(1);
        w.setExportStyleSheet(true);
    });
    expectGoldenBytes(save(*writer, QStringLiteral("PHOTO.XML")), QStringLiteral("PHOTO04.XML"));

    auto as03 = run<ExportPHOTO03>(9);
    const QString written = codepage::FromCP932(save(*as03, QStringLiteral("P9.XML")));
    // The root element follows the document type directly, which also proves that no style sheet
    // line is written unless asked for.
    EXPECT_TRUE(written.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n"
                                                  "<!DOCTYPE photodata SYSTEM \"PHOTO03.DTD\" >\r\n<photodata DTD_version=\"03\">")));
    // Code 9 always writes the shooting date, also an empty one.
    EXPECT_TRUE(written.contains(QStringLiteral("<撮影情報>\r\n   <撮影年月日></撮影年月日>\r\n  </撮影情報>")));

    // A code without format: no basic information and no header line but the declaration.
    auto other = run<ExportPHOTO03>(10);
    const QString bare = codepage::FromCP932(save(*other, QStringLiteral("P10.XML")));
    EXPECT_TRUE(bare.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<photodata DTD_version=\"03\">\r\n <写真情報>")));
}

TEST_F(PhotoWriterTest, The02FileCarriesMimeTypesNotesAndTheConstructionInformation)
{
    fill();
    // The construction information is read from the photo database too, so the row goes in through
    // photo() and must be there before run().
    photo(QStringLiteral("INSERT INTO tManageInfo (ID, KojiNendo, KojiNo, KojiName, KojiPlace, KojiBegin, KojiEnd, OrderName1, "
                         "OrderCode, GyomuOrderCode, DataType, CompName, CompNote) VALUES (1, '2005', 'K-1', '道路<改良>工事', "
                         "'横浜市', '20050401', '20060331', '国土交通省', '11111', '22222', 2, '株式会社テスト建設', '備考')"));
    auto writer = run<ExportPHOTO02>(2, [](ExportPHOTO02 &w) { w.setMediaInfo(QStringLiteral("1/1 <CD-R>")); });
    ASSERT_TRUE(writer->UpdateXMLMediaNo());
    expectGoldenBytes(save(*writer, QStringLiteral("PHOTO.XML")), QStringLiteral("PHOTO02.XML"));

    // For a portal (as the civil export always writes) there is no construction information; code 1
    // writes no header line and an empty version.
    auto portal = run<ExportPHOTO02>(1, [](ExportPHOTO02 &w) { w.setPortal(true); });
    const QString written = codepage::FromCP932(save(*portal, QStringLiteral("P1.XML")));
    // The text is compared from its first byte through the root element, so an added document type
    // or style sheet line would fail here.
    EXPECT_TRUE(written.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<photodata DTD_version=\"\">\r\n"
                                                  " <基礎情報>\r\n  <写真フォルダ名>PHOTO/PIC</写真フォルダ名>\r\n")))
        << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("工事情報")));
    EXPECT_TRUE(written.contains(QStringLiteral("<適用基準>デジタル写真管理情報基準(案) 平成14年7月 国土交通省</適用基準>")));

    auto highway = run<ExportPHOTO02>(4, [](ExportPHOTO02 &w) { w.setPortal(true); });
    const QString facilities = codepage::FromCP932(save(*highway, QStringLiteral("P4.XML")));
    // Code 4 names the folders relative to the photo folder, ./PIC where code 1 has PHOTO/PIC. The
    // expected text runs to the closing tag, so nothing may follow the standard's name in the
    // basic information.
    EXPECT_TRUE(facilities.contains(QStringLiteral("  <写真フォルダ名>./PIC</写真フォルダ名>\r\n  <参考図フォルダ名>./DRA</参考図フォルダ名>\r\n"
                                                   "  <適用基準>工事記録写真等撮影要領(施設編) 平成16年4月 日本道路公団</適用基準>\r\n </基礎情報>")));
}

TEST_F(PhotoWriterTest, MimeTypesFollowTheStoredTypeOrTheExtension)
{
    struct Case
    {
        const char16_t *stored, *file, *mime;
    };
    // A stored type wins over the extension, as image/png does for p.tif, but blanks count as no
    // type. The extension .tif is matched in any case, whereas photo.tiff gets image/jpeg like a
    // JPG or an empty name, so a wider match would change the output.
    const Case cases[] = {
        {u"", u"P0000001.TIF", u"image/tiff"}, {u"", u"p.tif", u"image/tiff"},   {u"  ", u"p.Tif", u"image/tiff"},
        {u"", u"photo.tiff", u"image/jpeg"},   {u"", u"P0000001.JPG", u"image/jpeg"}, {u"", u"", u"image/jpeg"},
        {u"image/png", u"p.tif", u"image/png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PhotoMimeType(QString::fromUtf16(c.stored), QString::fromUtf16(c.file)), QString::fromUtf16(c.mime))
            << QString::fromUtf16(c.file).toStdString();
}

TEST_F(PhotoWriterTest, ThePhotoFilesAreKnownBeforeMediaAreAssigned)
{
    fill();
    // A name the document holds with a reference finds its file under the stored name.
    photo(QStringLiteral("UPDATE tPicInfo SET PicFileName = 'A&B.JPG' WHERE PicInfoID = 4"));
    // Photo 4 now has a file on disk, which makes five records out of the usual four. It is the
    // last one because folder 3 is walked after its parent folder 1.
    picture(QStringLiteral("PIC"), QStringLiteral("A&B.JPG"), 7);
    auto writer = run<ExportPHOTO03>(5);
    // Listed with their real lengths on the first medium as soon as the document is built.
    EXPECT_EQ(Records(*writer).size(), 5);
    // Item 3 is P0000002.TIF, after the first photo and its drawing. The length is the real one,
    // not a multiple of a sector.
    EXPECT_EQ(writer->Files().Item(3)->FileLen, 5000);
    EXPECT_EQ(Records(*writer).last(), QStringLiteral("\\PHOTO\\PIC\\A&B.JPG|7|1"));
    const QString written = codepage::FromCP932(save(*writer, QStringLiteral("PHOTO.XML")));
    EXPECT_TRUE(written.contains(QStringLiteral("<写真ファイル名>A&amp;B.JPG</写真ファイル名>"))) << written.toStdString();
    // Building and saving place nothing on media: the needed space stays 0 and the used space has
    // no value until UpdateXMLMediaNo has run.
    EXPECT_EQ(writer->NeedSpace(), 0);
    EXPECT_FALSE(writer->UseSpace().has_value());
}

TEST_F(PhotoWriterTest, PhotosArePlacedOnMediaInSectorUnitsAndNeverSplitFromTheirDrawings)
{
    fill();
    auto writer = run<ExportPHOTO03>(5);
    writer->setSectorSize(2048);
    ASSERT_TRUE(writer->UpdateXMLMediaNo());
    // With 2048-byte sectors the first photo and its drawing take 4096 + 2048 bytes, the second
    // pair 6144 + 2048. What is left of the total is the document itself, whose size the test does
    // not fix because it changes with the text.
    const std::int64_t document = writer->NeedSpace() - (4096 + 2048) - (6144 + 2048);
    EXPECT_GT(document, 0);
    // The document is rounded up to whole sectors like the photos.
    EXPECT_EQ(document % 2048, 0);
    // A 2049-byte photo counts two units, its record keeps its length.
    EXPECT_EQ(writer->Files().Item(1)->FileLen, 2049);
    // While everything fits on one medium, used and needed space are equal. The -1 makes a missing
    // value fail the comparison instead of throwing.
    EXPECT_EQ(writer->UseSpace().value_or(-1), writer->NeedSpace());

    // Room for the document and the first photo exactly: the second photo with its drawing opens
    // medium 4 after the first medium 3; the photo without file stays on 4.
    writer->setFirstMediaNo(3);
    // An exact fit is still a fit. The numbers 3 and 4 have one digit like the 1 used before, so
    // the document keeps the size measured above.
    writer->setFirstMediaSize(document + 4096 + 2048);
    writer->setMediaSize(100000);
    ASSERT_TRUE(writer->UpdateXMLMediaNo());
    EXPECT_EQ(Records(*writer), (QStringList{QStringLiteral("\\PHOTO\\PIC\\P0000001.JPG|2049|3"),
                                             QStringLiteral("\\PHOTO\\DRA\\D0000001.JPG|100|3"),
                                             QStringLiteral("\\PHOTO\\PIC\\P0000002.TIF|5000|4"),
                                             QStringLiteral("\\PHOTO\\DRA\\D0000002.tif|10|4")}));
    // This is the number of the last medium, not how many are used: two media starting from 3 give
    // 4. The used space below is likewise that of the last medium, 8192 bytes.
    EXPECT_EQ(writer->NeedMediaCount(), 4);
    EXPECT_EQ(writer->UseSpace().value_or(-1), 6144 + 2048);
    QStringList media;
    // The numbers must reach the document as well as the records. They are read from the first
    // child of each photo element, skipping the basic information; photo 4 has no record, so only
    // here can its medium be seen.
    for (const xml::Node *p : writer->Document()->documentElement()->childNodes()) {
        if (p->nodeName() != u"写真情報")
            continue;
        for (const xml::Node *e : p->firstChild()->childNodes()) {
            if (e->nodeName() == u"メディア番号")
                media << e->text();
        }
    }
    EXPECT_EQ(media, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4")}));

    // No room at all on the first medium: even the basic information goes to the next one.
    writer->setFirstMediaSize(0);
    ASSERT_TRUE(writer->UpdateXMLMediaNo());
    // Medium 3 stays empty and everything fits on medium 4, so the last number is the same as
    // before although the first photo has moved.
    EXPECT_EQ(writer->Files().Item(1)->MediaNo, 4);
    EXPECT_EQ(writer->NeedMediaCount(), 4);
    EXPECT_EQ(writer->Files().Count(), 4); // each numbering lists every file once
}

TEST_F(PhotoWriterTest, TheDocumentIsSizedFromItsLastSaveAsTheNumberingChangesIt)
{
    fill();
    // Byte by byte: a writer that saved its document sizes it from that file, one that never saved
    // prints it; both must count the same bytes while media numbers grow from "1" to "9" to "10".
    auto number = [](ExportPHOTO03 &w, std::int32_t first) {
        // A sector of one byte switches the rounding off. With larger units a difference of a few
        // bytes between the two ways of sizing would disappear.
        w.setSectorSize(1);
        w.setFirstMediaNo(first);
        return w.UpdateXMLMediaNo();
    };
    auto saved = run<ExportPHOTO03>(5);
    auto printed = run<ExportPHOTO03>(5);
    save(*saved, QStringLiteral("A.XML"));
    struct Step
    {
        std::int32_t first;
        bool saveBefore, standsAfter;
    };
    // Numbering from 1 changes nothing, so the saved file still stands. From 9 the text changes at
    // equal length; from 10 each number is also a byte longer. Saving once more and repeating 10
    // leaves the file matching again.
    const Step steps[] = {{1, false, true}, {9, false, false}, {10, false, false}, {10, true, true}};
    for (const Step &step : steps) {
        if (step.saveBefore)
            save(*saved, QStringLiteral("B.XML"));
        ASSERT_TRUE(number(*saved, step.first));
        ASSERT_TRUE(number(*printed, step.first));
        EXPECT_EQ(saved->NeedSpace(), printed->NeedSpace()) << step.first;
        EXPECT_EQ(saved->SavedAsItStands(), step.standsAfter) << step.first;
    }
    // A writer that never saved has no file that could match, even when its last numbering changed
    // nothing.
    EXPECT_FALSE(printed->SavedAsItStands());
}

TEST_F(PhotoWriterTest, APhotoLargerThanAMediumIsAnErrorNeverAMissingFile)
{
    fill();
    ui::ScriptedAnswerer answers;
    auto writer = run<ExportPHOTO03>(5, [](ExportPHOTO03 &w) {
        w.setMessageTitle(QStringLiteral("提出データ作成"));
        w.setFeedback(ui::Seam());
    });
    // The document and the first photo fit the first medium; the second photo with its drawing
    // (5120 + 512 bytes) fits no medium of 4096.
    writer->setSectorSize(512);
    // The first pair takes 2560 + 512 bytes here. With the second pair's 5632 that makes 8704,
    // already over 8000 without the document, so the second pair has to look for another medium.
    writer->setFirstMediaSize(8000);
    writer->setMediaSize(4096);
    EXPECT_FALSE(writer->UpdateXMLMediaNo());
    EXPECT_TRUE(writer->AbortFlag());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages.front().text, QStringLiteral("ディスク容量が少ないため作成できません。"));
    EXPECT_EQ(answers.messages.front().title, QStringLiteral("提出データ作成"));
    EXPECT_EQ(Messages(*writer),
              QStringList{QStringLiteral("写真 'P0000002.TIF' (シリアル番号 2) は参考図と合わせると 1 枚のメディアに収まらないため、"
                                         "提出データを作成できませんでした。分割するメディアの容量を確認して下さい。")});
    // The photo placed before it is listed; the results stay as they were.
    EXPECT_EQ(Records(*writer).size(), 2);
    EXPECT_EQ(writer->NeedMediaCount(), 0);

    // In check mode the error is recorded without a message box; the 02 writer does not abort.
    auto check = run<ExportPHOTO02>(2, [](ExportPHOTO02 &w) {
        w.setDataCheck(true);
        w.setFeedback(ui::Seam());
    });
    check->setMediaSize(4096);
    // The 5000 bytes of the second photo exceed this size by themselves, so the error does not
    // depend on a sector size.
    check->setFirstMediaSize(4096);
    EXPECT_FALSE(check->UpdateXMLMediaNo());
    EXPECT_FALSE(check->AbortFlag());
    // Still the one message from the first writer; the check adds an entry to its own log only.
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(check->ErrorLogs().Count(), 1);
}

TEST_F(PhotoWriterTest, TheCheckModeNamesEverySourceAndAnAbortEndsTheBuild)
{
    fill();
    // Two hyphens in a row are not allowed inside an XML comment, so this path cannot be written
    // as it is. Parsing the saved bytes below proves that the comment is still well formed.
    photo(QStringLiteral("UPDATE tPicInfo SET PicFileName = 'A--1.JPG' WHERE PicInfoID = 4"));
    auto writer = run<ExportPHOTO03>(5, [](ExportPHOTO03 &w) { w.setDataCheck(true); });
    const QByteArray bytes = save(*writer, QStringLiteral("PHOTO.XML"));
    xml::Document doc;
    ASSERT_TRUE(doc.loadBytes(bytes)) << doc.parseError().reason.toStdString();
    const QString written = codepage::FromCP932(bytes);
    EXPECT_TRUE(written.contains(QStringLiteral("    P0000001.JPG\r\n    <!--") + project + QStringLiteral("\\PHOTO\\PIC\\P0000001.JPG-->")))
        << written.toStdString();
    // The source is named even though no file A--1.JPG exists in the folder.
    EXPECT_TRUE(written.contains(QStringLiteral("<!--") + SourcePathComment(project + QStringLiteral("\\PHOTO\\PIC\\A--1.JPG")) +
                                 QStringLiteral("-->")));

    // Set up by hand because run() expects the build to succeed. Abort() comes before the build,
    // which must then fail and leave no document.
    ExportPHOTO03 aborted;
    aborted.setStandardType(5);
    aborted.setDatabaseFile(GetPhotoDBPath());
    aborted.Abort();
    EXPECT_FALSE(aborted.CreateXMLDoc());
    EXPECT_FALSE(aborted.ExportXML());
    EXPECT_EQ(aborted.Document(), nullptr);
}

TEST_F(PhotoWriterTest, AnEmptyFolderTreeGivesNoPhotosAndAFileNameOutsideItsFolderIsNotListed)
{
    auto empty = run<ExportPHOTO03>(5);
    // An empty tree is no build error, as run() has already checked; it is ExportXML that returns
    // false when there are no photos.
    EXPECT_FALSE(empty->ExportXML());
    ASSERT_NE(empty->Document(), nullptr);
    EXPECT_EQ(empty->Document()->documentElement()->childCount(), 1); // the basic information

    fill();
    // The stored name climbs out of the photo folder with backslashes, and the message shows it
    // with forward slashes. The build itself still succeeds and only this file is kept from the
    // records.
    photo(QStringLiteral("UPDATE tPicInfo SET PicFileName = '..\\..\\index.dt' WHERE PicInfoID = 2"));
    auto writer = run<ExportPHOTO03>(5);
    EXPECT_EQ(Messages(*writer), QStringList{QStringLiteral(
                                     "写真ファイル名 '../../index.dt' はフォルダの外を指しているため、提出データに含まれませんでした。")});
    for (const CFile &f : writer->Files())
        EXPECT_FALSE(f.FileName.contains(QStringLiteral("index.dt")));
}

} // namespace
