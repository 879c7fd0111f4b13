// The civil import driver on small hand-written deliveries: a whole run into an empty folder, the
// ignore and cancel answers for a missing management file, DISK folders announced by the index file,
// and the failures (a broken management file, one of another guideline version, photos on no medium)
// that leave nothing in the new project's tables or photo folders and never end as success.
#include "xmlxc/import/ImportUnitC.h"
#include "xmlxc/import/mdlNewProjectDB.h"
#include "platform/fs/MadeRecord.h"

#include "common/basFileIO.h"

#include "ImportTestProject.h"
#include "support/FolderNames.h"

#include <QDirIterator>
#include <QFile>
#include <functional>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

QString Index03(int mediaNo, int mediaCount, const QString &name = QStringLiteral("堤防改良工事"))
{
    return Xml03(QStringLiteral("constdata"),
                 QStringLiteral("<基礎情報><メディア番号>%1</メディア番号><メディア総枚数>%2</メディア総枚数></基礎情報>\r\n"
                                "<工事件名等><工事名称>%3</工事名称></工事件名等>\r\n")
                     .arg(mediaNo)
                     .arg(mediaCount)
                     .arg(name));
}

QString Photo04(const QString &mediaNo)
{
    return Xml03(QStringLiteral("photodata"),
                 QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>3</シリアル番号><写真ファイル名>IMG.JPG</写真ファイル名>"
                                "<メディア番号>%1</メディア番号></写真ファイル情報></写真情報>\r\n")
                     .arg(mediaNo),
                 QStringLiteral("04"));
}

// A file whose last line, the root element's end, is missing.
QByteArray CutBeforeRootEnd(const QByteArray &bytes)
{
    return bytes.left(bytes.lastIndexOf("</"));
}

class ImportDriver : public ImportDriverProject<ImportUnitC>
{
protected:
    // The driver's log with the message boxes shown before it.
    QStringList log() const
    {
        QStringList lines;
        for (const ui::MessageRequest &m : answers.messages)
            lines << QStringLiteral("[box] ") + m.text;
        return lines + ImportDriverProject::log();
    }
};

TEST_F(ImportDriver, ADeliveryBecomesAProjectWithItsRecordsFilesAndStandards)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    putText(QStringLiteral("CD/PHOTO/PHOTO.XML"), Photo04(QStringLiteral("1")));
    put(QStringLiteral("CD/PHOTO/PIC/img.jpg"), "photo bytes");
    put(QStringLiteral("CD/DRAWINGS/SPEC/B.PDF"), "b");
    put(QStringLiteral("CD/DRAWINGS/SPEC/A.PDF"), "a");

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    EXPECT_TRUE(answers.messages.isEmpty());
    // Each missing management file was asked for once and ignored with its line.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("打合せ簿管理ファイル 'MEET.XML' は見つかりませんでした。"),
                                  QStringLiteral("施工計画書管理ファイル 'PLAN.XML' は見つかりませんでした。"),
                                  QStringLiteral("発注図管理ファイル 'DRAWINGS.XML' は見つかりませんでした。"),
                                  QStringLiteral("完成図管理ファイル 'DRAWINGF.XML' は見つかりませんでした。"),
                                  QStringLiteral("その他資料管理ファイル 'OTHRS.XML' は見つかりませんでした。")}));
    EXPECT_EQ(prompts.asked.size(), 5);

    EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("堤防改良工事")});
    EXPECT_EQ(rows(QStringLiteral("SELECT id, FileName, vno FROM tDRAWING_S_SPECFILES ORDER BY id")),
              (QStringList{QStringLiteral("1|A.PDF|1"), QStringLiteral("2|B.PDF|2")}));
    const StandardTypes standards = ReadStandardTypes(db);
    EXPECT_EQ(standards[standard::IndexC], 6);
    EXPECT_EQ(standards[standard::Photo], 9);
    EXPECT_EQ(standards[standard::DrawingS], 0); // ignored documents keep 0
    EXPECT_EQ(rowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT PicFileName, MediaNo FROM tPicInfo")),
              QStringList{QStringLiteral("P0000003.JPG|1")});
    EXPECT_EQ(ReadFile(target + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), QByteArray("photo bytes"));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/SPEC/A.PDF")), QByteArray("a"));
    EXPECT_EQ(owner.progress.last(), 100.0f);
}

// A delivery read from a folder of any name the folder box allows becomes a project in a folder of
// such a name, its databases and files inside it.
TEST_F(ImportDriver, ADeliveryIsImportedIntoAFolderOfAnyAllowedName)
{
    for (const QString &name : TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        startOver();
        const QString disk = QStringLiteral("媒体 ") + name;
        target = root + QStringLiteral("/工事 ") + name + u'/' + name;
        putText(disk + QStringLiteral("/INDEX_C.XML"), Index03(1, 1));
        putText(disk + QStringLiteral("/PHOTO/PHOTO.XML"), Photo04(QStringLiteral("1")));
        put(disk + QStringLiteral("/PHOTO/PIC/img.jpg"), "photo bytes");
        put(disk + QStringLiteral("/DRAWINGS/SPEC/A.PDF"), "a");

        ASSERT_TRUE(import(root + u'/' + disk)) << log().join(u'\n').toStdString();
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
        EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("堤防改良工事")});
        EXPECT_EQ(rowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT PicFileName, MediaNo FROM tPicInfo")),
                  QStringList{QStringLiteral("P0000003.JPG|1")});
        EXPECT_EQ(ReadFile(target + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), QByteArray("photo bytes"));
        EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/SPEC/A.PDF")), QByteArray("a"));
        db.reset();
    }
}

// An index that names the delivery's folders is believed: a management file of a folder it does not
// name is not asked for (it is still read when a medium holds it), one it names and no medium holds is.
TEST_F(ImportDriver, OnlyTheManagementFilesOfTheFoldersTheIndexNamesAreAskedFor)
{
    putText(QStringLiteral("CD/INDEX_C.XML"),
            Xml03(QStringLiteral("constdata"),
                  QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
                                 "<打合せ簿フォルダ名>MEET</打合せ簿フォルダ名><施工計画書フォルダ名>PLAN</施工計画書フォルダ名>"
                                 "<完成図フォルダ名>DRAWINGF</完成図フォルダ名></基礎情報>\r\n"
                                 "<工事件名等><工事名称>堤防改良工事</工事名称></工事件名等>\r\n")));
    putText(QStringLiteral("CD/PLAN/PLAN.XML"), QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<plandata DTD_version=\"03\"></plandata>\r\n"));
    putText(QStringLiteral("CD/OTHRS/OTHRS.XML"), QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<othrsdata DTD_version=\"03\"></othrsdata>\r\n"));

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    // MEET and DRAWINGF are named but missing: asked for and ignored. DRAWINGS, PHOTO and OTHRS are
    // not named: nobody is asked, and the OTHRS file that is there is read all the same.
    EXPECT_EQ(prompts.asked.size(), 2);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("打合せ簿管理ファイル 'MEET.XML' は見つかりませんでした。"),
                                  QStringLiteral("完成図管理ファイル 'DRAWINGF.XML' は見つかりませんでした。")}));
    for (const QString &asked : prompts.asked) {
        EXPECT_FALSE(asked.contains(QStringLiteral("DRAWINGS.XML"))) << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral("PHOTO.XML"))) << asked.toStdString();
    }
}

TEST_F(ImportDriver, FilesOnSiblingDiskFoldersNeedNoPromptAndAPromptInsideAMediumTakesItsRoot)
{
    putText(QStringLiteral("DISK1/INDEX_C.XML"), Index03(1, 2));
    putText(QStringLiteral("DISK2/INDEX_C.XML"), Index03(2, 2));
    putText(QStringLiteral("DISK2/PHOTO/PHOTO.XML"), Photo04(QStringLiteral("2")));
    put(QStringLiteral("DISK2/PHOTO/PIC/IMG.JPG"), "on disk 2");
    putText(QStringLiteral("OTHER/INDEX_C.XML"), Index03(1, 1));
    putText(QStringLiteral("OTHER/PLAN/PLAN.XML"), QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<plandata DTD_version=\"03\"></plandata>\r\n"));
    // MEET: ignored; PLAN: the user points into OTHER's PLAN folder; the rest ignored.
    prompts.media = {{DiskPromptAnswer::Ignore, QString()},
                     {DiskPromptAnswer::Continue, QDir::toNativeSeparators(root + QStringLiteral("/OTHER/PLAN"))}};

    ASSERT_TRUE(import(root + QStringLiteral("/DISK1"))) << log().join(u'\n').toStdString();
    EXPECT_TRUE(driver->MediaFolders().contains(root + QStringLiteral("/DISK2")));
    EXPECT_TRUE(driver->MediaFolders().contains(QDir::toNativeSeparators(root + QStringLiteral("/OTHER"))));
    EXPECT_FALSE(log().contains(QStringLiteral("施工計画書管理ファイル 'PLAN.XML' は見つかりませんでした。")));
    EXPECT_FALSE(log().contains(QStringLiteral("写真属性情報ファイル 'PHOTO.XML' は見つかりませんでした。")));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), QByteArray("on disk 2"));
}

TEST_F(ImportDriver, ACancelledPromptEndsTheImportWithItsLineAndNothingInTheTables)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    prompts.media = {{DiskPromptAnswer::Cancel, QString()}};
    EXPECT_FALSE(import(root + QStringLiteral("/CD")));
    EXPECT_EQ(owner.cancelQuestions, 1);
    EXPECT_EQ(log().last(), QStringLiteral("打合せ簿管理ファイル 'MEET.XML' は見つかりませんでした。読み込みを中止しました。"));
    EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty());
}

TEST_F(ImportDriver, AManagementFileThatCannotBeReadOrPhotosOnNoMediumFailTheImport)
{
    struct Case
    {
        const char *label;
        const char *relative;
        QByteArray bytes;
        QString finding;
    } cases[] = {
        {"truncated meetings", "MEET/MEET.XML", codepage::ToCP932(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<meetdata DTD_version=\"03\"><打合せ簿情報>")),
         QStringLiteral("MEET.XML を読み込めません")},
        {"photos without a medium", "PHOTO/PHOTO.XML", codepage::ToCP932(Photo04(QString())), QStringLiteral("メディア番号")},
        // Its photo is stored and its file copied before the cut end is read: the copy goes again.
        {"truncated photos", "PHOTO/PHOTO.XML", CutBeforeRootEnd(codepage::ToCP932(Photo04(QStringLiteral("1")))),
         QStringLiteral("PHOTO.XML を読み込めません")},
    };
    for (const Case &c : cases) {
        startOver();
        putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
        put(QStringLiteral("CD/PHOTO/PIC/IMG.JPG"), "x");
        put(QStringLiteral("CD/") + QLatin1String(c.relative), c.bytes);
        EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << c.label;
        EXPECT_TRUE(log().join(u'\n').contains(c.finding)) << c.label << ": " << log().join(u'\n').toStdString();
        EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty()) << c.label;
        EXPECT_TRUE(leftRowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT * FROM tPicInfo")).isEmpty()) << c.label;
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/PHOTO/PIC/P0000003.JPG"))) << c.label;
    }
}

TEST_F(ImportDriver, AFolderThatCannotBeMadeIsToldAndLogged)
{
    put(QStringLiteral("blocker"), "a file where the folder should be");
    target = root + QStringLiteral("/blocker/project");
    EXPECT_FALSE(import(root));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("保存先フォルダの作成に失敗しました。"));
    EXPECT_EQ(log(), (QStringList{QStringLiteral("[box] 保存先フォルダの作成に失敗しました。"), QStringLiteral("保存先フォルダの作成に失敗しました。")}));
}

QString PhotoNamed(const QString &name)
{
    return Xml03(QStringLiteral("photodata"),
                 QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>3</シリアル番号><写真ファイル名>%1</写真ファイル名>"
                                "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n")
                     .arg(name),
                 QStringLiteral("04"));
}

TEST_F(ImportDriver, HostileMediaEndWithAFindingAndNeitherReadNorWriteOutside)
{
    struct Case
    {
        const char *label;
        const char *relative;
        QByteArray bytes;
        QString finding;
    } cases[] = {
        {"photo name with ..", "PHOTO/PHOTO.XML", codepage::ToCP932(PhotoNamed(QStringLiteral("..\\..\\..\\outside\\secret.jpg"))),
         QStringLiteral("フォルダの外")},
        {"absolute photo name", "PHOTO/PHOTO.XML", codepage::ToCP932(PhotoNamed(QStringLiteral("/etc/hostname"))),
         QStringLiteral("フォルダの外")},
        {"photo linked outside", "PHOTO/PHOTO.XML", codepage::ToCP932(PhotoNamed(QStringLiteral("LINK.JPG"))),
         QStringLiteral("メディアの外")},
        {"50 MB management file", "MEET/MEET.XML", HostileManagementFile(HostileFile::Huge, "meetdata"),
         QStringLiteral("MEET.XML を読み込めません")},
        {"broken Shift_JIS", "PLAN/PLAN.XML", HostileManagementFile(HostileFile::BrokenShiftJis, "plandata"),
         QStringLiteral("Shift_JIS として読めない文字")},
        {"entity expansion bomb", "MEET/MEET.XML", HostileManagementFile(HostileFile::EntityBomb, "meetdata"), QStringLiteral("MEET.XML")},
        {"external entity", "MEET/MEET.XML", HostileManagementFile(HostileFile::ExternalEntity, "meetdata"), QStringLiteral("MEET.XML")},
    };
    for (const Case &c : cases) {
        const QStringList before = hostileMedium(Index03(1, 1), QStringLiteral("PHOTO/PIC/LINK.JPG"), c.relative, c.bytes);

        EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << c.label;
        EXPECT_TRUE(log().join(u'\n').contains(c.finding)) << c.label << ": " << log().join(u'\n').toStdString();
        EXPECT_EQ(Listing(root, target), before) << c.label;
        EXPECT_FALSE(Listing(target, QStringLiteral("-")).join(u'\n').contains(QStringLiteral("/PHOTO/"))) << c.label;
        EXPECT_TRUE(leftRowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT * FROM tPicInfo")).isEmpty()) << c.label;
    }
}

TEST_F(ImportDriver, TheFilesOfOurOwnExportReadBackIntoEveryTable)
{
    // The management files our export writes for projects of every category (its golden files);
    // the documents' own files are not part of them, so each is asked for once and given up. The
    // index and the others file come from different projects: their sub-folders are told.
    const struct
    {
        const char *golden, *relative;
    } files[] = {
        {"INDEX_C03.XML", "CD/INDEX_C.XML"},       {"MEET03.XML", "CD/MEET/MEET.XML"},
        {"PLAN03.XML", "CD/PLAN/PLAN.XML"},         {"DRAWINGS03.XML", "CD/DRAWINGS/DRAWINGS.XML"},
        {"DRAWINGF03.XML", "CD/DRAWINGF/DRAWINGF.XML"}, {"OTHRS03.XML", "CD/OTHRS/OTHRS.XML"},
        {"PHOTO03.XML", "CD/PHOTO/PHOTO.XML"},
    };
    for (const auto &f : files)
        put(QLatin1String(f.relative), ReadFile(golden(QLatin1String(f.golden))));

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    for (const QString &line : log())
        EXPECT_TRUE(line.endsWith(QStringLiteral("のコピーに失敗しました。")) || line.contains(QStringLiteral("見つかりませんでした"))
                    || line.contains(QStringLiteral("その他オリジナルフォルダ情報"))
                    || line.contains(QStringLiteral("コピーしていません")))
            << line.toStdString();
    // What was asked for and given up is named in the system's own form, in the log and the prompts.
    for (const QStringList &shown : {log(), prompts.asked, prompts.promptPaths})
        for (const QString &text : shown)
            EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
    EXPECT_FALSE(prompts.asked.isEmpty());
    for (const char *table : {"tKOJI", "tMEET", "tDRAWING_S", "tDRAWING_F", "tOTHRS"})
        EXPECT_FALSE(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM ") + QLatin1String(table)).isEmpty()) << table;
    EXPECT_FALSE(rowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT * FROM tPicInfo")).isEmpty());
}

TEST_F(ImportDriver, AManagementFileOfAnotherGuidelineVersionEndsTheImportWithNothingOfTheDelivery)
{
    const QString meeting = Xml03(QStringLiteral("meetdata"), QStringLiteral("<打合せ簿情報><打合せ簿名称>第1回</打合せ簿名称></打合せ簿情報>\r\n"));
    const QString drawing = QStringLiteral("<図面情報><図面名>平面図</図面名><図面ファイル名>D0PL001Z.P21</図面ファイル名></図面情報>\r\n");
    // Each delivery holds a meeting the readers take before the file of the later version.
    const struct
    {
        const char *label;
        QString index, relative, text, finding;
    } cases[] = {
        {"completion drawings of a later version", Index03(1, 1), QStringLiteral("DRAWINGF/DRAWINGF.XML"),
         Xml03(QStringLiteral("drawingdata"), drawing, QStringLiteral("04")), QStringLiteral("DRAWINGF.XML のDTDバージョン「04」")},
        {"03 drawings beside an index of the earlier family", Index03(1, 1).replace(QStringLiteral("\"03\""), QStringLiteral("\"02\"")),
         QStringLiteral("DRAWINGS/DRAWINGS.XML"), Xml03(QStringLiteral("drawingdata"), drawing, QStringLiteral("3")),
         QStringLiteral("DRAWINGS.XML のDTDバージョン「3」")},
        {"photos of a version no reader takes", Index03(1, 1), QStringLiteral("PHOTO/PHOTO.XML"),
         Photo04(QStringLiteral("1")).replace(QStringLiteral("\"04\""), QStringLiteral("\"05\"")), QStringLiteral("PHOTO.XML のDTDバージョン「05」")},
    };
    for (const auto &c : cases) {
        startOver();
        putText(QStringLiteral("CD/INDEX_C.XML"), c.index);
        putText(QStringLiteral("CD/MEET/MEET.XML"), meeting);
        putText(QStringLiteral("CD/") + c.relative, c.text);

        EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << c.label;
        EXPECT_TRUE(log().join(u'\n').contains(c.finding)) << c.label << ": " << log().join(u'\n').toStdString();
        for (const char *table : {"tKOJI", "tMEET", "tDRAWING_S", "tDRAWING_F"})
            EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM ") + QLatin1String(table)).isEmpty())
                << c.label << " " << table;
        EXPECT_EQ(ReadStandardTypes(db), StandardTypes{}) << c.label;
    }
}

// A name of the delivery that would lead out of its folder or holds a control character, in a
// meeting's original file, a drawing file or its sub-folder, or an other-documents sub-folder, is told
// and ends the import as a failure, as the building and the photo imports end on it: nothing of the
// delivery is kept, nothing is copied, and the log shows the name plainly.
TEST_F(ImportDriver, ANameLeadingOutOfItsFolderEndsTheImportAsAFailure)
{
    // Each name as the text of its element.
    const QStringList names = QStringList{QStringLiteral("../../../outside/secret.pdf"), QStringLiteral("/etc/hostname"),
                                          QStringLiteral("C:\\secret.pdf"), QStringLiteral("..\\..\\secret.pdf"),
                                          QStringLiteral("\\\\server\\share\\secret.pdf"), QStringLiteral("SUB/x.pdf")}
                              + HostileNameTexts();
    const auto meeting = [](const QString &name) {
        return Xml03(QStringLiteral("meetdata"), QStringLiteral("<打合せ簿情報><打合せ簿名称>第1回</打合せ簿名称><オリジナルファイル情報>"
                                                               "<打合せ簿オリジナルファイル名>%1</打合せ簿オリジナルファイル名>"
                                                               "</オリジナルファイル情報></打合せ簿情報>\r\n").arg(name));
    };
    const auto drawing = [](const QString &name) {
        return Xml03(QStringLiteral("drawingdata"),
                     QStringLiteral("<図面情報><図面名>平面図</図面名><図面ファイル名>%1</図面ファイル名></図面情報>\r\n").arg(name));
    };
    const auto drawingFolder = [](const QString &name) {
        return Xml03(QStringLiteral("drawingdata"), QStringLiteral("<図面情報><図面名>平面図</図面名><図面ファイル名>D0001.PDF</図面ファイル名>"
                                                                  "<格納サブフォルダ>%1</格納サブフォルダ></図面情報>\r\n").arg(name));
    };
    const auto othrs = [](const QString &name) {
        return Xml03(QStringLiteral("othrsdata"), QStringLiteral("<サブフォルダ情報><その他サブフォルダ名>%1</その他サブフォルダ名><その他資料情報>"
                                                                "<資料名>X</資料名><オリジナルファイル情報><オリジナルファイル名>A.PDF</オリジナルファイル名>"
                                                                "</オリジナルファイル情報></その他資料情報></サブフォルダ情報>\r\n")
                                                      .arg(QString(name).remove(QStringLiteral("secret.pdf"))));
    };
    const struct
    {
        const char *label, *relative;
        std::function<QString(const QString &)> file;
    } places[] = {{"meeting original", "MEET/MEET.XML", meeting},
                  {"completion drawing", "DRAWINGF/DRAWINGF.XML", drawing},
                  {"completion drawing's sub-folder", "DRAWINGF/DRAWINGF.XML", drawingFolder},
                  {"other documents sub-folder", "OTHRS/OTHRS.XML", othrs}};
    for (const auto &place : places) {
        for (const QString &name : names) {
            startOver();
            putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
            put(QStringLiteral("CD/OTHRS/ORG/A.PDF"), "a");
            put(QStringLiteral("outside/secret.pdf"), "not the medium's");
            putText(QStringLiteral("CD/") + QLatin1String(place.relative), place.file(name));
            const std::string label = std::string(place.label) + " " + name.toStdString();

            EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << label;
            const QString told = log().join(u'\n');
            EXPECT_TRUE(told.contains(QStringLiteral("フォルダの外")) || told.contains(QStringLiteral("表示を乱す制御文字")))
                << label << ": " << told.toStdString();
            EXPECT_TRUE(ShowsNamesPlainly(ImportDriverProject::log())) << label;
            EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty()) << label;
            EXPECT_EQ(Listing(target, QStringLiteral("-")).filter(QStringLiteral("secret")), QStringList()) << label;
        }
    }
}

// A management file beyond the size limit (here a sparse one, which takes no room) is told as too
// large before it is read, and so is a value beyond the parser's limit: not as an empty file or as
// memory that ran out.
TEST_F(ImportDriver, AFileOrAValueTooLargeIsToldAsSuch)
{
    const struct
    {
        const char *relative;
        QByteArray head;
        qint64 size;
        QString finding;
    } cases[] = {
        {"PHOTO/PHOTO.XML", "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<photodata DTD_version=\"04\">", 200LL * 1024 * 1024,
         QStringLiteral("PHOTO.XML を読み込めません（ファイルが大きすぎます（100 MB を超えるファイルは読み込みません）。）")},
        {"MEET/MEET.XML", "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<meetdata DTD_version=\"03\"><a>" + QByteArray(12'000'000, 'x') + "</a></meetdata>\r\n",
         0, QStringLiteral("値が長すぎます（1 つの値は 10 MB までです）。")},
    };
    for (const auto &c : cases) {
        startOver();
        putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
        put(QStringLiteral("CD/") + QLatin1String(c.relative), c.head);
        if (c.size > 0) {
            ASSERT_TRUE(QFile::resize(root + QStringLiteral("/CD/") + QLatin1String(c.relative), c.size));
        }
        EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << c.relative;
        EXPECT_TRUE(log().join(u'\n').contains(c.finding)) << c.relative << ": " << log().join(u'\n').toStdString();
        EXPECT_FALSE(log().join(u'\n').contains(QStringLiteral("メモリ"))) << c.relative;
    }
}

// Photos whose medium the user skips (無視 in the disc prompt) are each told by name and counted,
// and their records are kept without a file name, as a photo delivered without a file is. A name
// holding "%1" or "%2" is told as it is, and the medium's number stands in its place.
TEST_F(ImportDriver, PhotosOfASkippedMediumAreToldByNameAndKeptWithoutAFile)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    const QStringList names{QStringLiteral("IMG1.JPG"), QStringLiteral("P%1写真.JPG"), QStringLiteral("Q%2%3.JPG")};
    QString photos;
    for (int i = 1; i <= 3; ++i)
        photos += QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>") + QString::number(i) +
                  QStringLiteral("</シリアル番号><写真ファイル名>") + names[i - 1] +
                  QStringLiteral("</写真ファイル名><メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n");
    putText(QStringLiteral("CD/PHOTO/PHOTO.XML"), Xml03(QStringLiteral("photodata"), photos, QStringLiteral("04")));

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    EXPECT_TRUE(prompts.asked.filter(QStringLiteral("1 枚目")).size() == 1) << prompts.asked.join(u'\n').toStdString();
    const QStringList lines = log();
    for (const QString &name : names)
        EXPECT_EQ(lines.filter(QStringLiteral("/") + name + QStringLiteral("' は 1 枚目のディスクを読み込まなかったため、コピーしていません。")).size(), 1)
            << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("ファイル 3 件をコピーしていません")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT SerialNo, PicFileName FROM tPicInfo ORDER BY SerialNo")),
              (QStringList{QStringLiteral("1|"), QStringLiteral("2|"), QStringLiteral("3|")}));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/PHOTO/PIC")) && !QDir(target + QStringLiteral("/PHOTO/PIC")).isEmpty());
}

// A disc whose names read in lower case while its lists name them in upper case: what is there is
// copied, and a drawing or a photo missing from it is logged under the whole path its list gives
// below the medium's folder as chosen, never the disc's folders joined to the listed name of a file
// that is nowhere.
TEST_F(ImportDriver, AFileMissingFromADiscReadInLowerCaseIsLoggedAsItsListNamesIt)
{
    putText(QStringLiteral("cd/index_c.xml"), Index03(1, 1));
    putText(QStringLiteral("cd/drawings/drawings.xml"),
            Xml03(QStringLiteral("drawingdata"),
                  QStringLiteral("<図面情報><図面名>平面図</図面名><図面ファイル名>C1AE1400.P21</図面ファイル名></図面情報>\r\n"
                                 "<図面情報><図面名>縦断図</図面名><図面ファイル名>C1AE1500.P21</図面ファイル名></図面情報>\r\n")));
    put(QStringLiteral("cd/drawings/c1ae1400.p21"), "drawing");
    QString photos;
    for (int i = 1; i <= 2; ++i)
        photos += QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>%1</シリアル番号><写真ファイル名>IMG%1.JPG</写真ファイル名>"
                                 "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n")
                      .arg(i);
    putText(QStringLiteral("cd/photo/photo.xml"), Xml03(QStringLiteral("photodata"), photos, QStringLiteral("04")));
    put(QStringLiteral("cd/photo/pic/img1.jpg"), "photo");

    ASSERT_TRUE(import(root + QStringLiteral("/cd"))) << log().join(u'\n').toStdString();
    const QString medium = QDir::toNativeSeparators(root + QStringLiteral("/cd"));
    const QString drawing = QDir::toNativeSeparators(QStringLiteral("/DRAWINGS/C1AE1500.P21"));
    const QString photo = QDir::toNativeSeparators(QStringLiteral("/PHOTO/PIC/IMG2.JPG"));
    EXPECT_EQ(log().filter(QStringLiteral("C1AE1500"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("ファイル '%1' のコピーに失敗しました。").arg(medium + drawing)});
    EXPECT_EQ(log().filter(QStringLiteral("IMG2"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("ファイル %1 は見つかりませんでした。").arg(medium + photo)});
    EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/C1AE1400.P21")), QByteArray("drawing"));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/PHOTO/PIC/P0000001.JPG")), QByteArray("photo"));
}

// Prompts that look at the new project's folder while the import runs, as a kill at that moment
// would leave it.
struct WatchingPrompts : ScriptedPrompts
{
    DiskPromptAnswer AskForMedium(const QString &message, const QString &path) override
    {
        if (!folder.isEmpty() && seen.isEmpty()) {
            seen = QDir(folder).entryList(QDir::Files);
            unfinished = IsUnfinishedImport(NativePath(folder));
        }
        return ScriptedPrompts::AskForMedium(message, path);
    }
    QString folder;
    QStringList seen;
    bool unfinished = false;
};

// Until the import is done its folder holds no index.dt (a program killed meanwhile leaves nothing
// that looks like a project) and is recognised as an unfinished import; done, it is the project.
TEST_F(ImportDriver, AProjectIsMadeOnlyWhenTheImportIsDone)
{
    WatchingPrompts watching;
    watching.folder = target;
    driver = std::make_unique<ImportUnitC>(owner, watching, ui::Seam());
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    ASSERT_FALSE(watching.seen.isEmpty());
    EXPECT_FALSE(watching.seen.contains(QStringLiteral("index.dt"))) << watching.seen.join(u' ').toStdString();
    EXPECT_FALSE(watching.seen.contains(QStringLiteral("photo.dt"))) << watching.seen.join(u' ').toStdString();
    EXPECT_TRUE(watching.unfinished);

    EXPECT_EQ(QDir(target).entryList(QDir::Files), (QStringList{QStringLiteral("index.dt"), QStringLiteral("photo.dt")}));
    EXPECT_FALSE(IsUnfinishedImport(NativePath(target)));
    EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("堤防改良工事")});
}

// An import whose databases cannot all take their own names at the end made no project: its record
// takes back the databases already renamed as well as everything else it wrote, and what stood in
// the way (a folder of the user's under the name index.dt) stays.
TEST_F(ImportDriver, AFailedRenameAtTheEndLeavesNoDatabaseOfTheRunBehind)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    put(QStringLiteral("new/project/index.dt/mine.txt"), "the user's");
    fs::MadeRecord made;
    driver->setMadeRecord(&made);

    ASSERT_FALSE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    made.TakeBack();
    QStringList left;
    for (QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        left << QDir(target).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("index.dt"), QStringLiteral("index.dt/mine.txt")}));
}

// A bidirectional control (shown here as the character reference a delivery carries it in) refuses
// a file's name as a name leading out of its folder is refused, and any other text takes it in with
// each such character written as its code, so that no list shows a name other than it is.
TEST_F(ImportDriver, BidirectionalControlsRefuseAFileNameAndAreShownInOtherTexts)
{
    const auto meeting = [](const QString &name, const QString &file) {
        return Xml03(QStringLiteral("meetdata"), QStringLiteral("<打合せ簿情報><打合せ簿名称>%1</打合せ簿名称>%2</打合せ簿情報>\r\n")
                                                     .arg(name, file.isEmpty() ? QString()
                                                                               : QStringLiteral("<オリジナルファイル情報><打合せ簿オリジナルファイル名>%1"
                                                                                                "</打合せ簿オリジナルファイル名></オリジナルファイル情報>")
                                                                                     .arg(file)));
    };
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    putText(QStringLiteral("CD/MEET/MEET.XML"), meeting(QStringLiteral("報告&#x202E;fdp.exe"), QString()));
    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT meetname FROM tMEET")), QStringList{QStringLiteral("報告<U+202E>fdp.exe")});

    startOver();
    putText(QStringLiteral("CD/INDEX_C.XML"), Index03(1, 1));
    putText(QStringLiteral("CD/MEET/MEET.XML"), meeting(QStringLiteral("第1回"), QStringLiteral("A&#x202E;FDP.EXE")));
    put(QStringLiteral("CD/MEET/ORG/A\u202EFDP.EXE"), "x");
    EXPECT_FALSE(import(root + QStringLiteral("/CD")));
    EXPECT_EQ(log().filter(QStringLiteral("「A<U+202E>FDP.EXE」は表示を乱す制御文字を含んでいるため読み込みません")).size(), 1)
        << log().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/MEET/ORG/A\u202EFDP.EXE")));
}

} // namespace
