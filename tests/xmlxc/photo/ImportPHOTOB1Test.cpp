// The building photo folder reader on hand-made folder trees: the folder walk and the photo list, the
// tolerant reading of the text files, the drawings converted to JPEG, and the hostile deliveries
// (names and links leading out of the delivery, a pipe, oversized and broken texts, a drawing that is
// no image) that each end with a finding, never read outside the delivery nor write outside the project.
#include "xmlxc/photo/ImportPHOTOB1.h"

#include "PhotoTestProject.h"
#include "platform/ui/MessageSeam.h"
#include "support/FolderReads.h"
#include "xmlxc/import/HostileMedia.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <utility>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class BuildingReader : public PhotoProject
{
public:
    void SetUp() override
    {
        PhotoProject::SetUp();
        database = photoDb;
        rows(QStringLiteral("SELECT 1"));
        ASSERT_TRUE(UpgradePhotoDatabase(db, dao::DBEngine::DefaultWorkspace(), ui::Seam()));
        db.reset();
        root = medium + QStringLiteral("/本館改修工事");
    }

    bool read()
    {
        reader = std::make_unique<ImportPHOTOB1>(ui::Seam());
        reader->setDatabaseFile(photoDb);
        reader->setImportFolder(root);
        return reader->ImportStructrue();
    }
    QString log() const
    {
        QStringList lines;
        for (const CErrorLog &line : reader->ErrorLogs())
            lines << line.ErrCustomMessage();
        return lines.join(u'\n');
    }
    void text(const QString &relative, const QString &content) { WriteFile(root + u'/' + relative, codepage::ToCP932(content)); }
    void jpeg(const QString &relative) { WriteFile(root + u'/' + relative, ImageBytes("JPG")); }
    QStringList photos()
    {
        return rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, PicFileName, PicFileTitle, ShootDate, Folder1, Folder2 FROM tPicInfo "
                                              "WHERE PicInfoID > 1 ORDER BY 1"));
    }

    QString root;
    std::unique_ptr<ImportPHOTOB1> reader;
};

TEST_F(BuildingReader, WithoutAPhotoListEveryJpegTenLevelsDownIsAPhotoAndEmptyFoldersAreFolders)
{
    text(QStringLiteral("INDEX.TXT"), QStringLiteral("工事番号\t\"B-01\"\r\n工事名称\r\n本館改修（第2期）\r\n工期開始日,2024/04/01\r\n工期終了日\tいつか\r\n"));
    jpeg(QStringLiteral("外観/北面/A.JPG"));
    text(QStringLiteral("外観/北面/A.TXT"),
         QStringLiteral("写真タイトル\t北面全景\r\n写真タイトル\t<足場解体後>\r\n撮影年月日\t2024-05-06\r\n年月日\t2024-06-07\r\n施工状況\t読まない\r\n"));
    WriteFile(root + QStringLiteral("/外観/北面/A.BMP"), ImageBytes("BMP", Qt::blue));
    jpeg(QStringLiteral("外観/b.jpg"));
    QDir().mkpath(root + QStringLiteral("/内装/空"));
    QString deep = QStringLiteral("L1/L2/L3/L4/L5/L6/L7/L8/L9/L10");
    jpeg(deep + QStringLiteral("/IN.JPG"));
    jpeg(deep + QStringLiteral("/L11/OUT.JPG"));

    ASSERT_TRUE(read()) << log().toStdString();
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT KojiNo, KojiName, KojiBegin, KojiEnd FROM tManageInfo")),
              QStringList{QStringLiteral("B-01|本館改修（第2期）|20240401|")});
    // Folders in name order, in each the photos before the subfolders; a lower-case .jpg keeps its extension.
    EXPECT_EQ(photos(), (QStringList{QStringLiteral("2|P0000002.JPG|IN||L1|L2"), QStringLiteral("3|P0000003.jpg|b||外観|"),
                                     QStringLiteral("4|P0000004.JPG|北面全景\r\n足場解体後|20240506|外観|北面")}));
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT Level FROM tPicInfoFolder WHERE Namae = '空'")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT DraFileName, DraFileTitle FROM tPicInfoDra")), QStringList{QStringLiteral("D0000001.JPG|A")});
    EXPECT_EQ(QImage(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG"), "JPG").width(), 8);
    EXPECT_EQ(reader->MadeFiles().size(), 4);
}

TEST_F(BuildingReader, ThePhotoListDecidesOrderFoldersAndKeepsADeliveredExtension)
{
    text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\外観\\B.jpeg\r\n\r\n\\外観\\A.JPG\r\n\\設備\r\n\\電気\\ない.JPG\r\n\\ない\\ない.JPG\r\n"));
    WriteFile(root + QStringLiteral("/外観/B.jpeg"), ImageBytes("JPG"));
    jpeg(QStringLiteral("外観/A.JPG"));
    jpeg(QStringLiteral("外観/C.JPG")); // not listed
    QDir().mkpath(root + QStringLiteral("/設備"));
    QDir().mkpath(root + QStringLiteral("/電気"));

    ASSERT_TRUE(read()) << log().toStdString();
    EXPECT_EQ(photos(), (QStringList{QStringLiteral("2|P0000002.jpeg|B||外観|"), QStringLiteral("3|P0000003.JPG|A||外観|")}));
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT Namae FROM tPicInfoFolder ORDER BY FolderID")),
              (QStringList{QStringLiteral("外観"), QStringLiteral("設備"), QStringLiteral("電気")}));
}

TEST_F(BuildingReader, ADatabaseThatDoesNotOpenEndsTheReadingWithAMessage)
{
    jpeg(QStringLiteral("外観/A.JPG"));
    photoDb = project + QStringLiteral("/missing.dt");
    EXPECT_FALSE(read());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("データベースが開けません。読み込みを中止します。"));
    EXPECT_FALSE(log().isEmpty());
}

TEST_F(BuildingReader, HostileDeliveriesEndWithAFindingAndNeitherReadNorWriteOutside)
{
    struct Case
    {
        const char *label;
        std::function<void(BuildingReader &, const QString &outside)> arrange;
        QString finding;
    };
    const Case cases[] = {
        {"list line with ..", [](BuildingReader &t, const QString &) { t.text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\..\\outside\\secret.JPG\r\n")); },
         QStringLiteral("外を指している")},
        {"list line with .. and controls",
         [](BuildingReader &t, const QString &) { t.text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\..\\..\\ev\til\x01.JPG\r\n")); },
         QStringLiteral("外を指している")},
        {"list line with a drive", [](BuildingReader &t, const QString &) { t.text(QStringLiteral("PHOTO.TXT"), QStringLiteral("C:\\outside\\secret.JPG\r\n")); },
         QStringLiteral("外を指している")},
        {"photo linked outside",
         [](BuildingReader &t, const QString &outside) { QFile::link(outside + QStringLiteral("/secret.JPG"), t.root + QStringLiteral("/外観/LINK.JPG")); },
         QStringLiteral("外を指している")},
        {"folder linked outside", [](BuildingReader &t, const QString &outside) { QFile::link(outside, t.root + QStringLiteral("/リンク")); },
         QStringLiteral("外を指している")},
        {"listed through a linked folder",
         [](BuildingReader &t, const QString &outside) {
             QFile::link(outside, t.root + QStringLiteral("/リンク"));
             t.text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\リンク\\secret.JPG\r\n"));
         },
         QStringLiteral("外を指している")},
        {"information linked outside",
         [](BuildingReader &t, const QString &outside) { QFile::link(outside + QStringLiteral("/secret.TXT"), t.root + QStringLiteral("/外観/A.TXT")); },
         QStringLiteral("外を指している")},
        {"50 MB project file", [](BuildingReader &t, const QString &) { WriteFile(t.root + QStringLiteral("/INDEX.TXT"), QByteArray(50 * 1024 * 1024, 'x')); },
         QStringLiteral("大きすぎる")},
        {"project file that is a pipe",
         [](BuildingReader &t, const QString &) { ASSERT_EQ(::mkfifo(QFile::encodeName(t.root + QStringLiteral("/INDEX.TXT")).constData(), 0600), 0); },
         QStringLiteral("読み込めません")},
        {"broken Shift_JIS", [](BuildingReader &t, const QString &) { WriteFile(t.root + QStringLiteral("/外観/A.TXT"), "\x82\r\n"); },
         QStringLiteral("Shift_JIS として読めない文字")},
        {"drawing that is no image", [](BuildingReader &t, const QString &) { WriteFile(t.root + QStringLiteral("/外観/A.BMP"), "MZ not a bitmap"); },
         QStringLiteral("JPEG 形式に変換できません")},
    };
    for (const Case &c : cases) {
        const QString outside = NewScratchFolder(QStringLiteral("outside"));
        WriteFile(outside + QStringLiteral("/secret.JPG"), ImageBytes("JPG", Qt::green));
        WriteFile(outside + QStringLiteral("/secret.TXT"), codepage::ToCP932(QStringLiteral("写真タイトル\t秘密\r\n")));
        QDir(root).removeRecursively();
        jpeg(QStringLiteral("外観/A.JPG"));
        c.arrange(*this, outside);

        EXPECT_FALSE(read()) << c.label;
        EXPECT_TRUE(log().contains(c.finding)) << c.label << ": " << log().toStdString();
        // A path or a list line the finding quotes is in the form of this system.
        EXPECT_TRUE(ShowsNamesPlainly(log().split(u'\n'))) << c.label;
        // Nothing of the outside came in, and nothing was written but the photos of the project.
        EXPECT_TRUE(rowsIn(photoDb, QStringLiteral("SELECT PicFileTitle FROM tPicInfo WHERE PicFileTitle IN ('secret', '秘密')")).isEmpty())
            << c.label;
        for (const QString &made : reader->MadeFiles()) {
            EXPECT_TRUE(made.startsWith(project + QStringLiteral("/PHOTO/"))) << c.label << made.toStdString();
            EXPECT_NE(ReadFile(made), ImageBytes("JPG", Qt::green)) << c.label;
        }
        EXPECT_EQ(QDir(outside).entryList(QDir::Files).size(), 2) << c.label;
        rowsIn(photoDb, QStringLiteral("DELETE FROM tPicInfo WHERE PicInfoID > 1"));
    }
}

// What the wizard counts before the reading is what the reading copies: every photo of the folders,
// down to the deepest level, with its drawing (found as the reading finds it, without regard to
// case), nothing behind a link out of the delivery, and with a photo list only the photos it names.
TEST_F(BuildingReader, TheFilesToCopyAreTheOnesTheReadingCopies)
{
    const QString outside = NewScratchFolder(QStringLiteral("outside"));
    WriteFile(outside + QStringLiteral("/secret.JPG"), ImageBytes("JPG"));
    jpeg(QStringLiteral("ROOT.JPG")); // not in a folder
    jpeg(QStringLiteral("外観/A.JPG"));
    WriteFile(root + QStringLiteral("/外観/A.BMP"), ImageBytes("BMP"));
    text(QStringLiteral("外観/A.TXT"), QStringLiteral("写真タイトル\t北面\r\n"));
    jpeg(QStringLiteral("外観/b.jpg"));
    WriteFile(root + QStringLiteral("/外観/b.bmp"), ImageBytes("BMP"));
    QString deep = QStringLiteral("深い");
    for (int level = 2; level <= 11; ++level)
        deep += QStringLiteral("/L%1").arg(level);
    jpeg(deep + QStringLiteral("/TOO_DEEP.JPG"));
    jpeg(QFileInfo(deep).path() + QStringLiteral("/DEEPEST.JPG"));
    QFile::link(outside, root + QStringLiteral("/リンク"));
    QFile::link(outside + QStringLiteral("/secret.JPG"), root + QStringLiteral("/外観/LINK.JPG"));

    const auto filesToCopy = [&] {
        ImportPHOTOB1 lister(ui::Seam());
        lister.setImportFolder(root);
        QStringList files;
        for (const QString &file : lister.FilesToCopy())
            files << QDir(root).relativeFilePath(file);
        files.sort();
        return files;
    };
    EXPECT_EQ(filesToCopy(), (QStringList{QStringLiteral("外観/A.BMP"), QStringLiteral("外観/A.JPG"), QStringLiteral("外観/b.bmp"),
                                          QStringLiteral("外観/b.jpg"), QStringLiteral("深い/L2/L3/L4/L5/L6/L7/L8/L9/L10/DEEPEST.JPG")}));
    EXPECT_FALSE(read()); // the links out are findings
    EXPECT_EQ(reader->MadeFiles().size(), 5) << reader->MadeFiles().join(u'\n').toStdString();

    text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\外観\\A.JPG\r\n\\外観\\A.JPG\r\n"));
    EXPECT_EQ(filesToCopy(), (QStringList{QStringLiteral("外観/A.BMP"), QStringLiteral("外観/A.BMP"), QStringLiteral("外観/A.JPG"),
                                          QStringLiteral("外観/A.JPG")}));
}

// A walk reads each folder of the delivery once, however many photos it holds: a photo's information
// file and reference drawing, which a medium may show in another letter case, are looked up in that one
// listing, and a missing drawing costs no further look at the folder. So it goes for the count before
// the reading and for the reading, with the folders walked or the photos named by the photo list.
TEST_F(BuildingReader, AWalkReadsEachFolderOfTheDeliveryOnce)
{
    text(QStringLiteral("INDEX.TXT"), QStringLiteral("工事番号\tB-01\r\n"));
    for (int n = 1; n <= 20; ++n) {
        jpeg(QStringLiteral("外観/北面/IMG_%1.JPG").arg(n));
        text(QStringLiteral("外観/北面/IMG_%1.TXT").arg(n), QStringLiteral("写真タイトル\t北面 %1\r\n").arg(n));
    }
    jpeg(QStringLiteral("外観/a.jpg"));
    WriteFile(root + QStringLiteral("/外観/A.BMP"), ImageBytes("BMP"));
    text(QStringLiteral("外観/A.txt"), QStringLiteral("写真タイトル\t全景\r\n"));
    const QStringList folders = {root, root + QStringLiteral("/外観"), root + QStringLiteral("/外観/北面")};
    test::FolderReads reads(folders);
    if (!reads.watching())
        GTEST_SKIP() << "folder reads cannot be watched here";
    std::map<std::string, int> once;
    for (const QString &folder : folders)
        once[folder.toStdString()] = 1;

    for (const bool listed : {false, true}) {
        const char *mode = listed ? "with a photo list" : "walking the folders";
        if (listed) {
            QStringList lines = {QStringLiteral("\\外観\\A.JPG")};
            for (int n = 20; n >= 1; --n)
                lines << QStringLiteral("\\外観\\北面\\img_%1.jpg").arg(n);
            text(QStringLiteral("PHOTO.TXT"), lines.join(QStringLiteral("\r\n")));
            reads.take();
        }
        ImportPHOTOB1 lister(ui::Seam());
        lister.setImportFolder(root);
        EXPECT_EQ(lister.FilesToCopy().size(), 22) << mode;
        EXPECT_EQ(reads.take(), once) << mode << ": the count";

        ASSERT_TRUE(read()) << mode << ": " << log().toStdString();
        EXPECT_EQ(reads.take(), once) << mode << ": the reading";
        QStringList titles = {QStringLiteral("全景")};
        for (int n = 1; n <= 20; ++n)
            titles << QStringLiteral("北面 %1").arg(n);
        QStringList read = rowsIn(photoDb, QStringLiteral("SELECT PicFileTitle FROM tPicInfo WHERE PicInfoID > 1"));
        read.sort();
        titles.sort();
        EXPECT_EQ(read, titles) << mode;
        EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT p.PicFileTitle, d.DraFileTitle FROM tPicInfo p JOIN tPicInfoDra d ON d.PicInfoID = p.PicInfoID")),
                  QStringList{QStringLiteral("全景|a")}) << mode;
        rowsIn(photoDb, QStringLiteral("DELETE FROM tPicInfo WHERE PicInfoID > 1"));
        rowsIn(photoDb, QStringLiteral("DELETE FROM tPicInfoDra"));
    }
}

// Where a folder holds names that differ only in case, each photo takes its companions as written
// before a twin in another case; a companion in another case alone is still found, by one photo or
// by both (the one reference drawing a.BMP).
TEST_F(BuildingReader, APhotoTakesItsCompanionAsWrittenBeforeATwinInAnotherCase)
{
    for (const char *photo : {"A.JPG", "a.JPG", "C.JPG"})
        jpeg(QStringLiteral("外観/") + QLatin1String(photo));
    text(QStringLiteral("外観/A.TXT"), QStringLiteral("写真タイトル\t大\r\n"));
    text(QStringLiteral("外観/a.TXT"), QStringLiteral("写真タイトル\t小\r\n"));
    text(QStringLiteral("外観/c.txt"), QStringLiteral("写真タイトル\t別\r\n"));
    WriteFile(root + QStringLiteral("/外観/a.BMP"), ImageBytes("BMP"));

    ASSERT_TRUE(read()) << log().toStdString();
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicFileTitle FROM tPicInfo WHERE PicInfoID > 1 ORDER BY PicInfoID")),
              (QStringList{QStringLiteral("大"), QStringLiteral("別"), QStringLiteral("小")}));
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT p.PicFileTitle FROM tPicInfo p JOIN tPicInfoDra d ON d.PicInfoID = p.PicInfoID")),
              (QStringList{QStringLiteral("大"), QStringLiteral("小")}));
}

// A photo or its drawing leaves the medium once the reading has listed its folder (a stick pulled
// out), and while the missing file's question stands the user puts it back with the photo's own
// text and drawing that were missing, a text file of another photo and a further photo: after
// 再試行 the reading takes all of them, whether it walks the folders or follows the photo list.
TEST_F(BuildingReader, PhotosAndTextsPutBackWhileAQuestionStoodAreReadAfterRetry)
{
    // Takes the file away at the reading's first progress, after its folder was listed.
    struct PullsAFile : IImportOwner
    {
        QString file;
        void UpdateProgress(float) override
        {
            if (!file.isEmpty())
                QFile::remove(std::exchange(file, QString()));
        }
        void UpdateStatus(const QString &, const QString &) override {}
        bool QuestionCancel() override { return false; }
        bool Canceled() const override { return false; }
        void setCanceled(bool) override {}
        void setLogText(const QString &) override {}
    };
    struct PutsBack : ui::ScriptedAnswerer
    {
        std::function<void()> whileAsked;
        ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
        {
            if (whileAsked)
                std::exchange(whileAsked, {})();
            return ui::ScriptedAnswerer::message(owner, request);
        }
    };
    // A photo pulled before its line of the list is only a line naming nothing, never asked for.
    const struct
    {
        bool listed;
        const char *pulled;
    } cases[] = {{false, "B.BMP"}, {true, "B.BMP"}, {false, "B.JPG"}};
    for (const auto &c : cases) {
        const std::string mode = std::string(c.listed ? "with a photo list, " : "walking the folders, ") + c.pulled + " pulled";
        QDir(root).removeRecursively();
        for (const char *photo : {"A", "B", "C"}) {
            jpeg(QStringLiteral("外観/%1.JPG").arg(QLatin1String(photo)));
            text(QStringLiteral("外観/%1.TXT").arg(QLatin1String(photo)), QStringLiteral("写真タイトル\t%1題\r\n").arg(QLatin1String(photo)));
        }
        QFile::remove(root + QStringLiteral("/外観/B.TXT"));
        QFile::remove(root + QStringLiteral("/外観/C.TXT"));
        // When the photo is the file pulled, its drawing is missing too until the user puts it back.
        const QString pulled = root + QStringLiteral("/外観/") + QLatin1String(c.pulled);
        if (pulled.endsWith(QStringLiteral(".BMP")))
            WriteFile(pulled, ImageBytes("BMP"));
        if (c.listed)
            text(QStringLiteral("PHOTO.TXT"), QStringLiteral("\\外観\\A.JPG\r\n\\外観\\B.JPG\r\n\\外観\\C.JPG\r\n\\外観\\D.JPG\r\n"));
        PullsAFile owner;
        owner.file = pulled;
        PutsBack answers;
        answers.answer(ui::Answer::Retry);
        answers.whileAsked = [&] {
            jpeg(QStringLiteral("外観/B.JPG"));
            WriteFile(root + QStringLiteral("/外観/B.BMP"), ImageBytes("BMP"));
            for (const char *photo : {"B", "C", "D"})
                text(QStringLiteral("外観/%1.TXT").arg(QLatin1String(photo)), QStringLiteral("写真タイトル\t%1題\r\n").arg(QLatin1String(photo)));
            jpeg(QStringLiteral("外観/D.JPG"));
        };
        reader = std::make_unique<ImportPHOTOB1>(ui::Seam());
        reader->setDatabaseFile(photoDb);
        reader->setImportFolder(root);
        reader->setImportOwner(&owner);
        ASSERT_TRUE(reader->ImportStructrue()) << mode << ": " << log().toStdString();
        ASSERT_EQ(answers.messages.size(), 1) << mode;
        EXPECT_TRUE(answers.messages[0].text.contains(QFileInfo(pulled).fileName())) << mode;
        EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicFileTitle FROM tPicInfo WHERE PicInfoID > 1 ORDER BY 1")),
                  (QStringList{QStringLiteral("A題"), QStringLiteral("B題"), QStringLiteral("C題"), QStringLiteral("D題")}))
            << mode;
        EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT DraFileTitle FROM tPicInfoDra")), QStringList{QStringLiteral("B")}) << mode;
        EXPECT_EQ(reader->MadeFiles().size(), 5) << mode << ": the four photos and the drawing copied";
        rowsIn(photoDb, QStringLiteral("DELETE FROM tPicInfo WHERE PicInfoID > 1"));
        rowsIn(photoDb, QStringLiteral("DELETE FROM tPicInfoDra"));
    }
}

} // namespace
