// The building-works import driver on small hand-written deliveries: a run with kinds missing and
// ignored, the progress it reports, the standards record it writes, DISK folders announced by the
// index file, a cancel, a missing template, a management file that cannot be read, and the hostile
// media corpus, each ending with a message and nothing written outside the new project.
#include "xmlxc/import/ImportUnitB.h"

#include "ImportTestProject.h"

#include <QDir>
#include <QFile>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Text of an index file in the building-works form, still Unicode; putText encodes it as
// Shift_JIS. IndexB(2, 3) announces medium 2 of 3. The project name is fixed, so a test can look
// for 庁舎改修 in tKOJI.
QString IndexB(int mediaNo, int mediaCount)
{
    return XmlB(QStringLiteral("constdata"),
                QStringLiteral("<基礎情報><メディア番号>%1</メディア番号><メディア総枚数>%2</メディア総枚数></基礎情報>"
                               "<工事情報><工事名称>庁舎改修</工事名称></工事情報>")
                    .arg(mediaNo)
                    .arg(mediaCount));
}

// The name goes into the markup as it is, so a caller passes it as XML text, with & and < already
// written as entities.
QString PlanB(const QString &fileName)
{
    return XmlB(QStringLiteral("plandata"),
                QStringLiteral("<資料情報><資料名称>計画書</資料名称><資料ファイル名>%1</資料ファイル名></資料情報>").arg(fileName));
}

// The log line of a kind whose management file was not found, its path in the system's own form.
QString NotFound(const char16_t *title, const char *path, bool cancelled = false)
{
    // The path is taken as Latin-1, so keep it ASCII; the title is UTF-16 because it is Japanese.
    // `cancelled` changes only the ending of the line.
    return QString::fromUtf16(title) + QStringLiteral("管理ファイル '") + QDir::toNativeSeparators(QLatin1String(path)) +
           (cancelled ? QStringLiteral("' が見つかりません。読み込みを中止しました。") : QStringLiteral("' が見つかりません。"));
}

using ImportUnitBTest = ImportDriverProject<ImportUnitB>;

// Ten kinds are looked for after the index, and this medium holds just the plan. With no scripted
// answers ScriptedPrompts ignores the other nine, so the run still reaches its end and returns
// true.
TEST_F(ImportUnitBTest, KindsNotDeliveredAreIgnoredWithTheirLineAndTheRestBecomesTheProject)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
    putText(QStringLiteral("CD/PLAN/PLAN.XML"), PlanB(QStringLiteral("PLAN001.PDF")));
    put(QStringLiteral("CD/PLAN/plan001.pdf"), "plan bytes"); // media written elsewhere may differ in case
    // All entries start at zero and two get unlike values, so a swapped or shifted entry shows
    // when the record is read back.
    StandardTypes standards{};
    standards[standard::IndexC] = 14;
    standards[standard::DrawingF] = 9;
    driver->SetImportStandardTypes(standards);

    ASSERT_TRUE(import(root + QStringLiteral("/CD"))) << log().join(u'\n').toStdString();
    EXPECT_TRUE(answers.messages.isEmpty());
    // The lines come in the order the kinds are looked for; the plan has none because it was
    // found. Ignoring a kind adds a line here but, as checked above, shows no message.
    EXPECT_EQ(log(), (QStringList{NotFound(u"工程表", "SCHEDULE/SCHEDULE.XML"), NotFound(u"打合せ簿", "MEET/MEET.XML"),
                                  NotFound(u"機材関係資料", "MATERIAL/MATERIAL.XML"), NotFound(u"施工関係資料", "PROCESS/PROCESS.XML"),
                                  NotFound(u"検査関係資料", "INSPECT/INSPECT.XML"), NotFound(u"発生材関係資料", "SALVAGE/SALVAGE.XML"),
                                  NotFound(u"完成図", "DRAWINGF/DRAWINGF.XML"), NotFound(u"保全に関する資料", "MAINT/MAINT.XML"),
                                  NotFound(u"その他資料", "OTHRS/OTHRS.XML")}));
    // The copy is named as the management file spells it, not as the medium does: plan001.pdf
    // arrives as PLAN001.PDF and so agrees with the DataFileName checked below.
    EXPECT_EQ(ReadFile(target + QStringLiteral("/B_PLAN/PLAN001.PDF")), QByteArray("plan bytes"));
    EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("庁舎改修")});
    EXPECT_EQ(rows(QStringLiteral("SELECT DataName, DataFileName FROM tBUILD_PLAN")), QStringList{QStringLiteral("計画書|PLAN001.PDF")});
    // rowsOf left `db` open on index.dt and the record is read through it. The query on photo.dt
    // below moves `db` there, so the second check reads that database's own record. Keep this
    // order.
    EXPECT_EQ(ReadStandardTypes(db), standards);
    EXPECT_EQ(rowsOf(QStringLiteral("photo.dt"), QStringLiteral("SELECT COUNT(*) FROM tPicInfo")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(ReadStandardTypes(db), standards);

    // The steps' progress in order, the plan's copy filling its range.
    QList<float> steps;
    // Values strictly between 10 and 19 come from the plan's copy and are dropped, and a value
    // repeated in a row counts once. What remains is 0, 5, 10 and then 9 more for each of the ten
    // kinds: 10 + 10 * 9 = 100.
    for (const float p : owner.progress)
        if ((p <= 10 || p >= 19) && (steps.isEmpty() || steps.last() != p))
            steps << p;
    EXPECT_EQ(steps, (QList<float>{0, 5, 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100}));
    EXPECT_TRUE(owner.progress.contains(10.0f));
}

TEST_F(ImportUnitBTest, WithoutTheStandardsRecordZerosAreWritten)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
    ASSERT_TRUE(import(root + QStringLiteral("/CD")));
    // Called to open index.dt into `db` for the next line; the rows it returns are not used.
    rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI"));
    EXPECT_EQ(ReadStandardTypes(db), StandardTypes{});
}

TEST_F(ImportUnitBTest, KindsOnAnAnnouncedDiskFolderAreFoundWithoutAPrompt)
{
    putText(QStringLiteral("DISK1/INDEX_C.XML"), IndexB(1, 3));
    // DISK2 holds an index but neither kind, so the search has to go past it to DISK3.
    putText(QStringLiteral("DISK2/INDEX_C.XML"), IndexB(2, 3));
    putText(QStringLiteral("DISK3/INDEX_C.XML"), IndexB(3, 3));
    putText(QStringLiteral("DISK3/MEET/MEET.XML"), XmlB(QStringLiteral("meetdata"), QStringLiteral("<資料情報><資料名称>第1回</資料名称></資料情報>")));
    putText(QStringLiteral("DISK3/MAINT/MAINT.XML"), XmlB(QStringLiteral("maintdata"), QStringLiteral("<資料情報><資料名称>保全</資料名称></資料情報>")));

    ASSERT_TRUE(import(root + QStringLiteral("/DISK1"))) << log().join(u'\n').toStdString();
    EXPECT_FALSE(log().contains(NotFound(u"打合せ簿", "MEET/MEET.XML")));
    EXPECT_FALSE(log().contains(NotFound(u"保全に関する資料", "MAINT/MAINT.XML")));
    // MAINT was the last kind found, on DISK3. OTHRS comes after it and is ignored, which leaves
    // the driver's folder where it was.
    EXPECT_EQ(driver->MediaDir(), root + QStringLiteral("/DISK3"));
    // Asked only for the eight kinds no medium holds.
    EXPECT_EQ(prompts.asked.size(), 8);
    EXPECT_EQ(rowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT DataName FROM tBUILD_MAINT")), QStringList{QStringLiteral("保全")});
}

TEST_F(ImportUnitBTest, ACancelledPromptEndsTheImportWithItsLineAndNothingInTheTables)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
    // One answer is enough: the plan is the first kind looked for, and it is missing here.
    prompts.media = {{DiskPromptAnswer::Cancel, QString()}};
    EXPECT_FALSE(import(root + QStringLiteral("/CD")));
    // ScriptedOwner counts a question only while a cancel is pending, so 1 means the cancelled
    // prompt led to exactly one question. confirmCancel is true by default, which ends the import.
    EXPECT_EQ(owner.cancelQuestions, 1);
    EXPECT_EQ(log(), QStringList{NotFound(u"施工計画書", "PLAN/PLAN.XML", true)});
    // The index on the medium names a project, yet even that record must not be in the table.
    EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty());
}

TEST_F(ImportUnitBTest, AMissingTemplateIsToldBeforeAnythingIsRead)
{
    const QString install = NewScratchFolder(QStringLiteral("install"));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), install);
    // SetUp has already used the real install folder. Without this reset a remembered path could
    // still lead the import to the template there.
    detail::ResetAppIdentityCaches();
    putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
    EXPECT_FALSE(import(root + QStringLiteral("/CD")));
    EXPECT_EQ(log(), QStringList{QStringLiteral("データベースが開けませんでした。(index.dt)")});
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("データベースが開けませんでした。(index.dt)\n読み込みを中止します。"));
    // The run stops at its first step: 5, the next value of a full run, is not reported.
    EXPECT_EQ(owner.progress, QList<float>{0});
}

TEST_F(ImportUnitBTest, AManagementFileThatCannotBeReadFailsTheImportAndLeavesNothing)
{
    putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
    putText(QStringLiteral("CD/PLAN/PLAN.XML"), PlanB(QStringLiteral("PLAN001.PDF")));
    put(QStringLiteral("CD/PLAN/PLAN001.PDF"), "x");
    // 資料情報 is opened and not closed, so the root's end tag makes the file ill-formed. The plan,
    // which is read before it, is complete.
    put(QStringLiteral("CD/SCHEDULE/SCHEDULE.XML"), codepage::ToCP932(XmlB(QStringLiteral("scheduledata"), QStringLiteral("<資料情報>"))));
    EXPECT_FALSE(import(root + QStringLiteral("/CD")));
    ASSERT_FALSE(log().isEmpty());
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("SCHEDULE.XML を読み込めません"))) << log().join(u'\n').toStdString();
    EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty());
    // The plan was read before the schedule failed, so its empty table shows that a later failure
    // also takes back the rows of earlier kinds. `rows` goes on using the database that leftRowsOf
    // opened.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tBUILD_PLAN")).isEmpty());
    // No later kind was asked for.
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(ImportUnitBTest, HostileMediaEndWithAFindingAndNeitherReadNorWriteOutside)
{
    // `relative` is the file below CD that gets `bytes`, and `finding` is a piece of text the log
    // must contain.
    struct Case
    {
        const char *label;
        const char *relative;
        QByteArray bytes;
        QString finding;
    } cases[] = {
        {"data file name with ..", "PLAN/PLAN.XML", codepage::ToCP932(PlanB(QStringLiteral("..\\..\\..\\outside\\secret.pdf"))),
         QStringLiteral("フォルダの外")},
        {"absolute data file name", "PLAN/PLAN.XML", codepage::ToCP932(PlanB(QStringLiteral("/etc/hostname"))), QStringLiteral("フォルダの外")},
        {"original file name with a separator", "DRAWINGF/DRAWINGF.XML",
         codepage::ToCP932(XmlB(QStringLiteral("drawingdata"),
                                QStringLiteral("<図面情報><図面オリジナルファイル情報><図面オリジナルファイル名>..\\..\\x.dwg"
                                               "</図面オリジナルファイル名></図面オリジナルファイル情報></図面情報>"))),
         QStringLiteral("フォルダの外")},
        {"data file linked outside", "PLAN/PLAN.XML", codepage::ToCP932(PlanB(QStringLiteral("LINK.PDF"))), QStringLiteral("メディアの外")},
        {"50 MB management file", "MEET/MEET.XML", HostileManagementFile(HostileFile::Huge, "meetdata"),
         QStringLiteral("MEET.XML を読み込めません")},
        {"broken Shift_JIS", "PLAN/PLAN.XML", HostileManagementFile(HostileFile::BrokenShiftJis, "plandata"),
         QStringLiteral("Shift_JIS として読めない文字")},
        {"entity expansion bomb", "MEET/MEET.XML", HostileManagementFile(HostileFile::EntityBomb, "meetdata"), QStringLiteral("MEET.XML")},
        {"external entity", "INDEX_C.XML", HostileManagementFile(HostileFile::ExternalEntity, "constdata"), QStringLiteral("INDEX_C.XML")},
    };
    for (const Case &c : cases) {
        // The hostile file is written last, so in the external entity case it replaces the good
        // index. Each medium has the link to outside/secret.pdf, but only one case names it. Seen
        // from B_PLAN in the new project, ..\..\..\outside\secret.pdf leads to that same file.
        const QStringList before = hostileMedium(IndexB(1, 1), QStringLiteral("PLAN/LINK.PDF"), c.relative, c.bytes);

        EXPECT_FALSE(import(root + QStringLiteral("/CD"))) << c.label;
        EXPECT_TRUE(log().join(u'\n').contains(c.finding)) << c.label << ": " << log().join(u'\n').toStdString();
        EXPECT_EQ(Listing(root, target), before) << c.label;
        // Copied data files go to folders such as B_PLAN, so no path with /B_ means that nothing
        // was copied.
        EXPECT_TRUE(Listing(target, QStringLiteral("-")).filter(QStringLiteral("/B_")).isEmpty()) << c.label;
        EXPECT_TRUE(leftRowsOf(QStringLiteral("index.dt"), QStringLiteral("SELECT * FROM tKOJI")).isEmpty()) << c.label;
    }
    // A data file's name that leads out or hides what it is shows in the log as this system writes
    // names, each control character as its code.
    for (const QString &name : HostileNameTexts()) {
        // A new driver starts with an empty log, so lines from the previous name cannot satisfy
        // the checks. The owner and the prompts are kept.
        startOver();
        putText(QStringLiteral("CD/INDEX_C.XML"), IndexB(1, 1));
        putText(QStringLiteral("CD/PLAN/PLAN.XML"), PlanB(name));
        import(root + QStringLiteral("/CD"));
        EXPECT_FALSE(log().isEmpty()) << name.toStdString();
        EXPECT_TRUE(ShowsNamesPlainly(log())) << name.toStdString();
    }
}

} // namespace
