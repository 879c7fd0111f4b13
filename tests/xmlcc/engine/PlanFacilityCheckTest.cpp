// The construction-plan and facility-document checks of both families: the export's own files,
// the serial-number rules, each record rule's finding by a table of small documents, the records
// kept for the result window, and the checkers the driver picks by standard code.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CheckFindings.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckFACILITY.h"
#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/CheckUnitC.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// Exported sample files and small hand-built plans are delivered into a scratch folder and run
// through the plan and facility checkers of both families. One fixture helper places the document
// and its original files, a second runs any checker and turns its log into findings, and a third
// joins the two for 03 plans. Findings are compared in order, and where records matter the test
// keeps the checker. Stored settings outlast a change of folder within a test, so their order
// counts in the guideline test.
QByteArray Golden(const char *name)
{
    // DT_SOURCE_DIR is joined to the path as adjacent string literals at compile time, so it has
    // to be a narrow literal itself.
    QFile file(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + QLatin1String(name));
    // The expectation does not stop the test: if the file cannot be opened, the failure is
    // reported and empty bytes are returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The tail follows the last record inside the root element; it carries the maker tags, which
// belong to no plan.
QString Plan03(const QString &records, const QString &tail = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<plandata DTD_version=\"03\">") + records + tail
           + QStringLiteral("</plandata>\r\n");
}

// A sound plan record of the 03 family with its one original file.
QString Record03(const QString &serial, const QString &name = QStringLiteral("工程計画"),
                 const QString &file = QStringLiteral("PLA01_01.PDF"))
{
    // Only serial, plan name and file name vary. The other texts are fixed, and some tests find
    // their place by searching for these exact tags, so a change here must be carried over to
    // them.
    return QStringLiteral("<施工計画書情報><シリアル番号>") + serial + QStringLiteral("</シリアル番号><施工計画書名称>") + name
           + QStringLiteral("</施工計画書名称><オリジナルファイル情報><施工計画書オリジナルファイル名>") + file
           + QStringLiteral("</施工計画書オリジナルファイル名><施工計画書オリジナルファイル作成ソフトバージョン情報>Acrobat"
                            "</施工計画書オリジナルファイル作成ソフトバージョン情報><オリジナルファイル内容>本文"
                            "</オリジナルファイル内容></オリジナルファイル情報></施工計画書情報>");
}

class PlanFacilityCheckTest : public XmlccTest
{
protected:
    // Writes the document into its delivery folder with the named original files in ORG.
    QString deliver(const QString &sub, const QString &file, const QByteArray &bytes, const QStringList &originals)
    {
        const QString dir = folder + QLatin1Char('/') + sub;
        // An empty list delivers the document alone, without any file in ORG.
        for (const QString &name : originals)
            WriteFile(dir + QStringLiteral("/ORG/") + name, "x");
        return WriteFile(dir + QLatin1Char('/') + file, bytes);
    }
    // Taking the base class lets one helper serve the plan and facility checkers of both families;
    // the standard code is passed in because the version rule depends on it.
    std::vector<CheckFinding> check(Checker &checker, const QString &path, std::int32_t code)
    {
        checker.setFileName(path);
        checker.setStandardType(code);
        checker.setAllowedRoots({QDir(folder).absolutePath()});
        // Expected to be true even when findings follow, as the tables below show.
        EXPECT_TRUE(checker.Check());
        std::vector<CheckFinding> out;
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID()});
        return out;
    }
    std::vector<CheckFinding> plan03(const QString &records, const QString &tail = QString(), CheckPLAN03 *keep = nullptr)
    {
        CheckPLAN03 local;
        // Without a checker from the caller the run uses the local one, and its records are gone
        // on return.
        CheckPLAN03 &checker = keep ? *keep : local;
        // PLA01_01.PDF is the only original file delivered, so a plan naming any other file is
        // expected to give a "not found" finding.
        const QString path = deliver(QStringLiteral("PLAN"), QStringLiteral("PLAN.XML"),
                                     codepage::ToCP932(Plan03(records, tail)), {QStringLiteral("PLA01_01.PDF")});
        return check(checker, path, 6);
    }
};

const QStringList kExportedPlanFiles = {QStringLiteral("PLA05_01.XLSX"), QStringLiteral("PLA05_02.PDF"),
                                        QStringLiteral("PLA05_03.JPG")};

TEST_F(PlanFacilityCheckTest, TheExportsFilesGiveTheFindingsOfTheSampleProjectsBlankAndLongFileEntries)
{
    const QStringList facilityFiles = {QStringLiteral("FCL05_01.XLSX"), QStringLiteral("FCL05_02.PDF"),
                                       QStringLiteral("FCL05_03.JPG")};
    // The plan and facility cases share one expected list; only the word in the messages and the
    // tag number differ, 26 for plans and 42 for facility documents.
    struct Case
    {
        const char *golden;
        // The checkers are different classes, so each case brings a function that makes a new one
        // and returns it as the base type.
        std::function<std::unique_ptr<Checker>()> make;
        const char *sub;
        const char *file;
        std::int32_t code;
        QStringList originals;
        QString word;
        std::int32_t tag;
    } cases[] = {
        {"PLAN03.XML", [] { return std::make_unique<CheckPLAN03>(); }, "PLAN", "PLAN.XML", 6, kExportedPlanFiles,
         QStringLiteral("施工計画書"), 26},
        {"PLAN02.XML", [] { return std::make_unique<CheckPLAN02>(); }, "PLAN", "PLAN.XML", 1, kExportedPlanFiles,
         QStringLiteral("施工計画書"), 26},
        {"FACILITY03.XML", [] { return std::make_unique<CheckFACILITY03>(); }, "FACILITY", "FACILITY.XML", 7,
         facilityFiles, QStringLiteral("設備図書"), 42},
        {"FACILITY01.XML", [] { return std::make_unique<CheckFACILITY02>(); }, "FACILITY", "FACILITY.XML", 2,
         facilityFiles, QStringLiteral("設備図書"), 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        folder = NewScratchFolder(QStringLiteral("x"));
        // Record 360 has one blank original-file block, record 5 an ".XLSX" name longer than the
        // guideline's 8.3 and a picture without software, record 12 a blank block again.
        const QString name = c.word + QStringLiteral("オリジナルファイル名を記入して下さい。");
        const QString soft = c.word + QStringLiteral("オリジナルファイル作成ソフトバージョン情報を記入して下さい。");
        // Unlike the two messages above, this one has no document word in front, so it is the same
        // for plans and facility documents.
        const QString content = QStringLiteral("オリジナルファイル内容を記入して下さい。");
        // The order is that of the records in the file, 360, 5 and 12, and not that of their
        // numbers. The length finding for record 5 comes from a name such as PLA05_01.XLSX, which
        // has 13 characters where 8.3 allows 12.
        const std::vector<CheckFinding> expected = {
            {name, c.tag, 5, 360}, {soft, c.tag, 6, 360}, {content, c.tag, 7, 360},
            {QStringLiteral("入力文字数が最大数を超えています。"), c.tag, 5, 5}, {soft, c.tag, 6, 5},
            {name, c.tag, 5, 12}, {soft, c.tag, 6, 12}, {content, c.tag, 7, 12},
        };
        auto checker = c.make();
        // The arguments are evaluated first, so the document and its files are on disk before the
        // checker starts.
        EXPECT_EQ(check(*checker,
                        deliver(QLatin1String(c.sub), QLatin1String(c.file), Golden(c.golden), c.originals), c.code),
                  expected);
    }
}

TEST_F(PlanFacilityCheckTest, AcceptedSerialsMakeTheRecordsAndTheOriginalFilesAreFoundInOrg)
{
    CheckPLAN03 checker;
    EXPECT_EQ(plan03(Record03(QStringLiteral("7")) + Record03(QStringLiteral("2.5"), QStringLiteral("仮設計画"))),
              std::vector<CheckFinding>{});
    // The run above used the helper's local checker, so this one is still empty.
    ASSERT_EQ(checker.PlanInfoDt().Count(), 0);
    // The same plans are run again with the caller's checker to fill its records; the findings
    // were compared above and are ignored here.
    plan03(Record03(QStringLiteral("7")) + Record03(QStringLiteral("2.5"), QStringLiteral("仮設計画")), QString(),
           &checker);
    ASSERT_EQ(checker.PlanInfoDt().Count(), 2);
    const CPlanInfo *second = checker.PlanInfoDt().Item(QStringLiteral("k2"));
    ASSERT_NE(second, nullptr);
    // PlanID is the position in the file, while SerialNo keeps the text "2.5" as it was written,
    // without rounding.
    EXPECT_EQ(second->PlanID, 2);
    EXPECT_EQ(second->SerialNo, QStringLiteral("2.5"));
    EXPECT_EQ(second->PlanName, QStringLiteral("仮設計画"));
    ASSERT_EQ(second->OrgFileInfo.Count(), 1);
    EXPECT_EQ(second->OrgFileInfo.Item(1)->Naiyo, QStringLiteral("本文"));
    // Both plans name one file and each keeps its entry under its serial; 2.5 rounds to 2 (halves to even).
    ASSERT_EQ(checker.OriginalFiles().Count(), 2);
    // Entries stay in the order of the file: the plan with serial 7 comes first although its
    // number is higher.
    EXPECT_EQ(checker.OriginalFiles().Item(1)->FileID, 7);
    EXPECT_EQ(checker.OriginalFiles().Item(2)->FileID, 2);
}

TEST_F(PlanFacilityCheckTest, EachRecordRuleOfThePlanGivesItsFinding)
{
    const QString missingSerial = QStringLiteral("シリアル番号を記入して下さい。");
    // The duplicate 01 has a file name outside the rule, yet only the duplicate is reported, which
    // shows that the plan was skipped. For the length rule 128 characters of two bytes make 256,
    // over the limit of 254. Serials A1, -3 and 0 give nothing at all, not even the finding that
    // no plan was entered. Of three maker tags only the one with the circled digit is reported,
    // under 9, the serial of the plan before it.
    struct Case
    {
        const char *what;
        QString records;
        QString tail;
        // The last number is the plan's serial as a number: 012 is reported under 12, and with
        // serials 3 and 4 in one plan the finding carries 4. It is 0 where no serial was read, and
        // also for the unknown element, although that stands inside plan 1.
        std::vector<CheckFinding> expected;
    } cases[] = {
        {"1 and 01 are one serial: the second plan is neither kept nor examined",
         Record03(QStringLiteral("1")) + Record03(QStringLiteral("01"), QString(), QStringLiteral("bad")),
         {},
         {{QStringLiteral("シリアル番号 '1' が重複しています。"), 4, 0, 1}}},
        {"a plan without a serial gives only the serial finding",
         QStringLiteral("<施工計画書情報><施工計画書名称>x</施工計画書名称></施工計画書情報>"),
         {},
         {{missingSerial, 26, 1, 0}}},
        {"an empty serial", Record03(QString()), {}, {{missingSerial, 26, 1, 0}}},
        {"a serial that is no positive number makes no record and no finding",
         Record03(QStringLiteral("A1")) + Record03(QStringLiteral("-3")) + Record03(QStringLiteral("0")), {}, {}},
        {"a leading zero", Record03(QStringLiteral("012")), {},
         {{QStringLiteral("シリアル番号の先頭に '0' を付けてはいけません。"), 4, 0, 12}}},
        {"two serials: the later number takes the plan",
         Record03(QStringLiteral("3")).replace(QStringLiteral("</シリアル番号>"),
                                                QStringLiteral("</シリアル番号><シリアル番号>4</シリアル番号>")),
         {},
         {{QStringLiteral("シリアル番号が複数記入されています。"), 26, 1, 4}}},
        {"a name over 254 bytes", Record03(QStringLiteral("1"), QString(128, QChar(0x3042))), {},
         {{QStringLiteral("入力文字数が最大数を超えています。"), 26, 2, 1}}},
        {"no original-file block",
         QStringLiteral("<施工計画書情報><シリアル番号>1</シリアル番号><施工計画書名称>x</施工計画書名称></施工計画書情報>"),
         {},
         {{QStringLiteral("オリジナルファイル情報を記入して下さい。"), 26, 3, 1}}},
        {"no plan at all", {}, {}, {{QStringLiteral("施工計画書情報を記入して下さい。"), 26, 0, 0}}},
        {"maker tags repeat freely and carry the last plan's id",
         Record03(QStringLiteral("9")),
         QStringLiteral("<ソフトメーカ用TAG>a</ソフトメーカ用TAG><ソフトメーカ用TAG>b</ソフトメーカ用TAG>"
                        "<ソフトメーカ用TAG>") + QChar(0x2460) + QStringLiteral("</ソフトメーカ用TAG>"),
         {{QStringLiteral("機種依存文字が使用されています。地名や人名などで特殊な文字が必要なときは、平仮名もしくは片仮名などを使用して下さい。"),
           27, 0, 9}}},
        {"an unknown element",
         Record03(QStringLiteral("1")).replace(QStringLiteral("</シリアル番号>"), QStringLiteral("</シリアル番号><謎/>")),
         {},
         {{QStringLiteral("'謎' は不明なタグ名です。"), 4, 0, 0}}},
        {"an original file that is not there",
         Record03(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("PLA01_02.PDF")), {},
         {{QStringLiteral("ファイル 'PLA01_02.PDF' が見つかりません。"), 4, 0, 1}}},
        {"a name outside the plan rule",
         Record03(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("FCL01_01.PDF")), {},
         {{QStringLiteral("施工計画書オリジナルファイル[FCL01_01.PDF]はファイル名命名規則に準拠していません。"), 26, 5, 1},
          {QStringLiteral("ファイル 'FCL01_01.PDF' が見つかりません。"), 4, 0, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's folder is replaced before each run, so each case sees only its own
        // document and original file.
        folder = NewScratchFolder(QStringLiteral("x"));
        EXPECT_EQ(plan03(c.records, c.tail), c.expected);
    }
}

TEST_F(PlanFacilityCheckTest, GuidelineModeRequiresTheNameWhateverTheStoredSwitchSays)
{
    // The whole name element is cut out by its exact text, so the default plan name in the record
    // builder and this string must stay the same.
    const QString noName =
        Record03(QStringLiteral("1")).remove(QStringLiteral("<施工計画書名称>工程計画</施工計画書名称>"));
    // With both the field's own switch and the document's switch at 0, the missing name is
    // accepted.
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLPlanName"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), QStringLiteral("0"));
    EXPECT_EQ(plan03(noName), std::vector<CheckFinding>{});
    // Only the document's switch changes; the field's switch is still 0, so the finding that
    // follows can come only from guideline mode. The text "True" turns it on here, not just a
    // number.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), QStringLiteral("True"));
    folder = NewScratchFolder(QStringLiteral("x"));
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(plan03(noName), (std::vector<CheckFinding>{{QStringLiteral("施工計画書名称を記入して下さい。"), 26, 2, 1}}));
}

TEST_F(PlanFacilityCheckTest, FacilityDocumentsOfThe02FamilyAreWrittenAgainstVersion01)
{
    QByteArray golden = Golden("FACILITY01.XML");
    // Only messages that start with "DTD" are returned. No original files are delivered, so other
    // findings may occur and are left out of the comparison. The rvalue parameter lets each call
    // pass a new temporary checker.
    const auto versionFindings = [&](Checker &&checker, const QByteArray &bytes, std::int32_t code) {
        folder = NewScratchFolder(QStringLiteral("x"));
        std::vector<CheckFinding> out;
        for (const CheckFinding &f : check(checker, deliver(QStringLiteral("FACILITY"), QStringLiteral("FACILITY.XML"), bytes, {}), code))
            if (f.text.startsWith(QStringLiteral("DTD")))
                out.push_back(f);
        return out;
    };
    const std::vector<CheckFinding> unknown = {{QStringLiteral("DTD バージョンが不明です。"), 8, 0, 0}};
    EXPECT_EQ(versionFindings(CheckFACILITY02(), golden, 2), std::vector<CheckFinding>{});
    // The replacement works in place, so it is made on a copy. Under code 2 the document with
    // version 01 passes, and the same one marked 02 is unknown.
    EXPECT_EQ(versionFindings(CheckFACILITY02(), QByteArray(golden).replace("DTD_version=\"01\"", "DTD_version=\"02\""), 2),
              unknown);
    // A 03 document checked under an edition without facility documents is not version-checked.
    const QByteArray wrong03 = QByteArray(Golden("FACILITY03.XML")).replace("DTD_version=\"03\"", "DTD_version=\"02\"");
    // The same wrong version is run under two codes: 6 gives no version finding, 11 gives the
    // unknown-version one.
    EXPECT_EQ(versionFindings(CheckFACILITY03(), wrong03, 6), std::vector<CheckFinding>{});
    EXPECT_EQ(versionFindings(CheckFACILITY03(), wrong03, 11), unknown);
}

TEST_F(PlanFacilityCheckTest, TheDriverPicksTheFamilyByStandardCode)
{
    // The last argument only carries the type to test for. It is a null pointer that is never
    // dereferenced; its declared type becomes the target of the cast.
    const auto is = [](CheckDocument document, std::int32_t code, auto *type) {
        const std::unique_ptr<Checker> checker = CreateChecker(document, code);
        return dynamic_cast<decltype(type)>(checker.get()) != nullptr;
    };
    // Codes 1 and 2 lead to the 02 plan checker, and the other codes tried below, up to 99, to the
    // 03 one. The code is added to the failure text because the loop hides which one failed.
    for (std::int32_t code : {1, 2})
        EXPECT_TRUE(is(CheckDocument::Plan, code, static_cast<CheckPLAN02 *>(nullptr))) << code;
    for (std::int32_t code : {6, 7, 10, 11, 99})
        EXPECT_TRUE(is(CheckDocument::Plan, code, static_cast<CheckPLAN03 *>(nullptr))) << code;
    // Facility documents split in the same way: code 2 gives the 02 checker, 7 and 11 the 03 one.
    EXPECT_TRUE(is(CheckDocument::Facility, 2, static_cast<CheckFACILITY02 *>(nullptr)));
    for (std::int32_t code : {7, 11})
        EXPECT_TRUE(is(CheckDocument::Facility, code, static_cast<CheckFACILITY03 *>(nullptr))) << code;
}

} // namespace
} // namespace dt::test
