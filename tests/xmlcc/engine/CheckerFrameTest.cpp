// The checker frame through a small document checker of the plan kind made here: loading and its
// failure findings, root and DTD version, field and character tests, the original-file block with
// its source comments, and the pass over the original files found.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/FileGoneDuringTheCheck.h"
#include "exchange/basDOMDocument.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/DocumentChecker.h"
#include "xmlcc/engine/mdlFileNameRules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "common/basFileIO.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// The values a document kind gives the frame. The tests below depend on several of them: load
// failures carry documentTag 4, findings of the pass over the original files carry fileTag 26, and
// the switches stored under settingsKey start with the prefix, as in PLDateCheck.
DocumentProfile PlanProfile()
{
    DocumentProfile p;
    p.word = QStringLiteral("施工計画書");
    p.rootName = QStringLiteral("plandata");
    p.settingsKey = QStringLiteral("xmlchk\\PLAN03");
    p.prefix = QStringLiteral("PL");
    p.documentTag = 4;
    p.fileTag = 26;
    p.contentMessage = ContentMessage::VendorCharacters;
    // Decides for which standard codes the DTD version is examined at all. Code 6 belongs to the
    // family and code 3 does not, so a document of version 02 is reported under 6 and passed over
    // under 3.
    p.dtdEditions = &Guideline::IsFamily03;
    p.dtdVersion = QStringLiteral("03");
    p.fileNameRule = IsPlanFileName;
    p.family03 = true;
    // These numbers identify items and are not tags. ItemPlaces() turns them into places, so note
    // item 27 and original-file item 20 need their rows there.
    p.noteItems[0] = 27;
    p.noteItems[1] = 28;
    p.noteItems[2] = 29;
    p.orgFileItems[0] = 20;
    p.orgFileItems[1] = 21;
    p.orgFileItems[2] = 22;
    p.orgFileItems[3] = 23;
    p.recordElement = QStringLiteral("施工計画書情報");
    return p;
}

// A plan checker reduced to what the frame needs: records with a serial number, a name, their
// original files and notes.
class SamplePlanChecker : public DocumentChecker
{
public:
    SamplePlanChecker() : DocumentChecker(PlanProfile()) {}
    // Receives an entry for each original-file block, found on disk or not, while OriginalFiles()
    // of the base holds only those found. The test with a file outside the allowed roots sees 2
    // here and 1 there.
    COrgFileInfo2s files;

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override
    {
        // Each row is an item number followed by its tag and sub-tag. A fault in item 9, the
        // plan's name, is therefore reported at tag 24, sub-tag 2. The table is static because a
        // reference to it is returned.
        static const std::vector<ItemPlace> places = {{8, 24, 1}, {9, 24, 2}, {20, 25, 1}, {27, 25, 5}};
        return places;
    }
    void CheckDocumentBody(const xml::Node *root) override
    {
        // The root may hold no plain fields, hence the empty list, and only one kind of child
        // element has a handler. Any other name, such as 謎 in a test below, is reported by Walk as
        // an unknown tag.
        Walk(root, {}, {{QStringLiteral("施工計画書情報"), [this](const xml::Node *e) { checkRecord(e); }}});
    }

private:
    void checkRecord(const xml::Node *record)
    {
        // Cleared for each record, so that findings do not carry the number of the record before.
        currentRecordId_ = 0;
        int ordinal = 0;
        // Walk collects the plain fields and calls the handlers as it meets their elements. The
        // name is tested only after it returns, so findings from the original-file blocks of a
        // record come before those about its name.
        const auto found =
            Walk(record, {QStringLiteral("シリアル番号"), QStringLiteral("施工計画書名称")},
                 {{QStringLiteral("オリジナルファイル情報"),
                   [&](const xml::Node *e) {
                       // This reduced checker does not read the serial number, so a record with
                       // original files gets the number 1. It must be set before CheckOrgFileInfo,
                       // since findings on those files report it later as ErrInfoID.
                       if (currentRecordId_ == 0)
                           currentRecordId_ = 1;
                       // The ordinal is raised before use, so the first block is number 1 and is
                       // kept in files under the key "1".
                       CheckOrgFileInfo(e, files, ++ordinal);
                   }},
                  {QStringLiteral("その他"), [this](const xml::Node *e) { CheckOtherInfo(e); }}});
        // The last argument is the item number that ItemPlaces() resolves. A field missing from
        // the record reaches FieldTest as the default value of the map, so absence is left for it
        // to judge.
        FieldTest(found.value(QStringLiteral("施工計画書名称")), QStringLiteral("施工計画書名称"),
                  Switch(QStringLiteral("PlanName")), Master(), 6, 127, 9);
    }
};

class CheckerFrameTest : public XmlccTest
{
protected:
    QString writeXml(const QString &body)
    {
        // The declaration says Shift_JIS, so the text must be written in code page 932. Bytes in
        // another encoding would contradict the header and spoil the Japanese tag names.
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n") + body;
        return WriteFile(folder + QStringLiteral("/PLAN/PLAN.XML"), codepage::ToCP932(text));
    }
    std::shared_ptr<CErrorLogs> run(SamplePlanChecker &checker, std::int32_t code = 6)
    {
        checker.setFileName(QDir::toNativeSeparators(folder) + QStringLiteral("/PLAN/PLAN.XML"));
        checker.setStandardType(code);
        // Source paths are accepted only below these folders. A test with files elsewhere has to
        // set its own list and therefore does not use run().
        checker.setAllowedRoots({folder});
        // True means that the run may go on, not that the document is without findings: even a
        // document that fails to parse gives true here.
        EXPECT_TRUE(checker.Check());
        return checker.ErrorLogs();
    }
    static QStringList texts(const CErrorLogs &logs)
    {
        QStringList out;
        for (const CErrorLog &log : logs)
            out << log.ErrCustomMessage();
        return out;
    }
};

TEST_F(CheckerFrameTest, ADocumentThatDoesNotParseGivesTheReasonAndTheInterruption)
{
    // The record element is never closed, so the closing root tag does not match. Two findings
    // follow, the parser's reason and then the notice of interruption, both at the document's tag
    // 4. The wording of the first is left open.
    writeXml(QStringLiteral("<plandata><施工計画書情報></plandata>"));
    SamplePlanChecker checker;
    const auto logs = run(checker);
    ASSERT_EQ(logs->Count(), 2);
    EXPECT_FALSE(logs->Item(1)->ErrCustomMessage().isEmpty());
    EXPECT_EQ(logs->Item(1)->ErrTagID(), 4);
    EXPECT_EQ(logs->Item(2)->ErrCustomMessage(), kCheckInterrupted);
    EXPECT_EQ(logs->Item(2)->ErrTagID(), 4);

    // A file that is not there takes the same path as an unreadable one, only with a fixed text in
    // place of the parser's reason.
    SamplePlanChecker missing;
    missing.setFileName(folder + QStringLiteral("/PLAN/NONE.XML"));
    EXPECT_TRUE(missing.Check());
    EXPECT_EQ(texts(*missing.ErrorLogs()),
              QStringList({QStringLiteral("ファイルが見つかりません。"), kCheckInterrupted}));
}

TEST_F(CheckerFrameTest, RootNameAndDtdVersionDecideWhatIsWalked)
{
    // Both the version 02 and the unknown child would be reported under the right root. With
    // another root name the document is left unexamined, so the count is 0.
    writeXml(QStringLiteral("<other DTD_version=\"02\"><x/></other>"));
    SamplePlanChecker otherRoot;
    EXPECT_EQ(run(otherRoot)->Count(), 0);

    writeXml(QStringLiteral("<plandata DTD_version=\"02\"><謎/></plandata>"));
    SamplePlanChecker family03;
    EXPECT_EQ(texts(*run(family03, 6)),
              QStringList({QStringLiteral("DTD バージョンが不明です。"), QStringLiteral("'謎' は不明なタグ名です。")}));
    // The file on disk is the same as in the run before, so the version finding disappears through
    // the standard code alone. The walk over the tags does not depend on that code.
    SamplePlanChecker otherCode;
    EXPECT_EQ(texts(*run(otherCode, 3)), QStringList({QStringLiteral("'謎' は不明なタグ名です。")}));
    // With both switches at 0 and the code back at 6, the version is no longer examined, but
    // unknown tags are still reported.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLContentsCheck"), QStringLiteral("0"));
    SamplePlanChecker masterOff;
    EXPECT_EQ(texts(*run(masterOff, 6)), QStringList({QStringLiteral("'謎' は不明なタグ名です。")}));
}

TEST_F(CheckerFrameTest, FieldTestsReportRepetitionsAbsenceAndEachCharacterFault)
{
    // Three records give four findings in document order: the tab and the line feed in the first
    // name, the doubled name in the second record, and the empty name in the third, which is
    // treated as not filled in.
    writeXml(QStringLiteral("<plandata DTD_version=\"03\">"
                            "<施工計画書情報><施工計画書名称>a&#9;b&#10;c</施工計画書名称></施工計画書情報>"
                            "<施工計画書情報><施工計画書名称>x</施工計画書名称><施工計画書名称>y</施工計画書名称></施工計画書情報>"
                            "<施工計画書情報><施工計画書名称></施工計画書名称></施工計画書情報>"
                            "</plandata>"));
    SamplePlanChecker checker;
    const auto logs = run(checker);
    ASSERT_EQ(logs->Count(), 4);
    EXPECT_EQ(logs->Item(1)->ErrType(), 12);
    EXPECT_EQ(logs->Item(1)->ErrMessage(), QStringLiteral("タブコードが使用されています。"));
    EXPECT_EQ(logs->Item(2)->ErrType(), 12);
    EXPECT_EQ(logs->Item(2)->ErrMessage(), QStringLiteral("改行コードが使用されています。"));
    EXPECT_EQ(logs->Item(2)->ErrTagID(), 24);
    EXPECT_EQ(logs->Item(2)->ErrSubTagID(), 2);
    EXPECT_EQ(logs->Item(3)->ErrCustomMessage(), QStringLiteral("施工計画書名称が複数記入されています。"));
    // A finding with a text of its own returns that text from ErrMessage() as well, whereas the
    // character faults above get their message from their type, 12.
    EXPECT_EQ(logs->Item(3)->ErrMessage(), logs->Item(3)->ErrCustomMessage());
    EXPECT_EQ(logs->Item(4)->ErrCustomMessage(), QStringLiteral("施工計画書名称を記入して下さい。"));
}

TEST_F(CheckerFrameTest, OriginalFilesAreFoundThroughTheirSourceCommentsAndExamined)
{
    const QString project = NewScratchFolder(QStringLiteral("project"));
    const QString inside = WriteFile(project + QStringLiteral("/PLAN/ORG/PLA01_01.RTF"), "{\\rtf1}");
    QFile stamp(inside);
    // setFileTime works only on an open file. The stamp of 2003-12-31 lies one day before the
    // start of the period set below, 20040101.
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamp.setFileTime(QDateTime(QDate(2003, 12, 31), QTime(12, 0)), QFileDevice::FileModificationTime));
    stamp.close();
    // The file exists, but its folder is not among the allowed roots, so the checker must treat it
    // as not found.
    const QString outside = WriteFile(NewScratchFolder(QStringLiteral("elsewhere")) + QStringLiteral("/PLA01_02.TXT"), "x");
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLDateCheck"), QStringLiteral("1"));
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLFileCharacterCheck"), QStringLiteral("1"));
    // The source path sits in an XML comment inside the file name element. It is not part of the
    // element's text, which is why findings name the file without the path.
    const auto org = [](const QString &name, const QString &path) {
        return QStringLiteral("<オリジナルファイル情報><施工計画書オリジナルファイル名>") + name + QStringLiteral("<!--")
               + SourcePathComment(path) + QStringLiteral("--></施工計画書オリジナルファイル名>"
                                                           "<施工計画書オリジナルファイル作成ソフトバージョン情報>S</施工計画書オリジナルファイル作成ソフトバージョン情報>"
                                                           "<オリジナルファイル内容>C</オリジナルファイル内容>"
                                                           "</オリジナルファイル情報>");
    };
    writeXml(QStringLiteral("<plandata DTD_version=\"03\"><施工計画書情報><施工計画書名称>計画</施工計画書名称>")
             + org(QStringLiteral("PLA01_01.RTF"), inside) + org(QStringLiteral("pla01_02.txt"), outside)
             + QStringLiteral("</施工計画書情報></plandata>"));
    SamplePlanChecker checker;
    checker.setDateMin(20040101);
    checker.setDateMax(20041231);
    checker.setAllowedRoots({folder, project});
    checker.setFileName(folder + QStringLiteral("/PLAN/PLAN.XML"));
    checker.setStandardType(6);
    ASSERT_TRUE(checker.Check());
    const QStringList found = texts(*checker.ErrorLogs());
    // The first three findings arise while the blocks are walked: lower-case letters, the naming
    // rule, and the file not found. The last two come from the later pass over the files that were
    // found, so they concern only the first file and name it by its full path.
    EXPECT_EQ(found,
              QStringList({QStringLiteral("使用禁止文字が使用されています。"),
                           QStringLiteral("施工計画書オリジナルファイル[pla01_02.txt]はファイル名命名規則に準拠していません。"),
                           QStringLiteral("ファイル 'pla01_02.txt' が見つかりません。"),
                           QStringLiteral("施工計画書オリジナルファイル[") + inside
                               + QStringLiteral("]の最終更新日が工期内に収まっていません。"),
                           QStringLiteral("施工計画書オリジナルファイル[") + inside
                               + QStringLiteral("]のファイル内容のチェックは行いませんでした。")}))
        << found.join(u'\n').toStdString();
    EXPECT_EQ(checker.ErrorLogs()->Item(4)->ErrTagID(), 26);
    EXPECT_EQ(checker.ErrorLogs()->Item(4)->ErrInfoID(), 1);
    ASSERT_EQ(checker.OriginalFiles().Count(), 1);
    ASSERT_EQ(checker.files.Count(), 2);
    EXPECT_EQ(checker.files.Item(QStringLiteral("1"))->SoftwareName, QStringLiteral("S"));
}

TEST_F(CheckerFrameTest, AnotherToolsDeliveryHasItsOriginalFilesInTheOrgFolder)
{
    // No source comment is written, so the checker can rely only on the name and on the ORG folder
    // beside PLAN.XML.
    const QString file = WriteFile(folder + QStringLiteral("/PLAN/ORG/PLA01_01.PDF"), "%PDF");
    writeXml(QStringLiteral("<plandata DTD_version=\"03\"><施工計画書情報><施工計画書名称>計画</施工計画書名称>"
                            "<オリジナルファイル情報><施工計画書オリジナルファイル名>PLA01_01.PDF</施工計画書オリジナルファイル名>"
                            "<施工計画書オリジナルファイル作成ソフトバージョン情報>S</施工計画書オリジナルファイル作成ソフトバージョン情報>"
                            "<オリジナルファイル内容>C</オリジナルファイル内容></オリジナルファイル情報>"
                            "</施工計画書情報></plandata>"));
    SamplePlanChecker checker;
    EXPECT_EQ(run(checker)->Count(), 0);
    ASSERT_EQ(checker.OriginalFiles().Count(), 1);
    // Canonical paths are compared, so differences in separators or links along the way do not
    // matter.
    EXPECT_EQ(QFileInfo(NativePath(checker.OriginalFiles().Item(1)->FileName)).canonicalFilePath(),
              QFileInfo(file).canonicalFilePath());
}

TEST_F(CheckerFrameTest, TheFilePassNamesAnOriginalFileInTheSystemsOwnForm)
{
    // Another tool's delivery: the checker composes each file's path from the ORG folder and its name.
    const QString org = QDir::toNativeSeparators(folder + QStringLiteral("/PLAN/ORG/"));
    // The character is written in code page 932, the encoding in which the content test is
    // expected to find it. With the early date this file yields two findings, the date first and
    // the content second.
    const QString dated = WriteFile(folder + QStringLiteral("/PLAN/ORG/PLA01_01.TXT"), codepage::ToCP932(QStringLiteral("①")));
    QFile stamp(dated);
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamp.setFileTime(QDateTime(QDate(2003, 12, 31), QTime(12, 0)), QFileDevice::FileModificationTime));
    stamp.close();
    // The file named in gone is there while the blocks are walked, so no finding about the element
    // is made. It is missing by the time of the pass over the files, which gives a different text
    // with the full path.
    FileGoneDuringTheCheck<SamplePlanChecker> checker;
    checker.gone = WriteFile(folder + QStringLiteral("/PLAN/ORG/PLA01_02.TXT"), "x");
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLDateCheck"), QStringLiteral("1"));
    StoreText(QStringLiteral("xmlchk\\PLAN03"), QStringLiteral("PLFileCharacterCheck"), QStringLiteral("1"));
    const auto block = [](const char *name) {
        return QStringLiteral("<オリジナルファイル情報><施工計画書オリジナルファイル名>") + QLatin1String(name)
               + QStringLiteral("</施工計画書オリジナルファイル名>"
                                "<施工計画書オリジナルファイル作成ソフトバージョン情報>S</施工計画書オリジナルファイル作成ソフトバージョン情報>"
                                "<オリジナルファイル内容>C</オリジナルファイル内容></オリジナルファイル情報>");
    };
    writeXml(QStringLiteral("<plandata DTD_version=\"03\"><施工計画書情報><施工計画書名称>計画</施工計画書名称>")
             + block("PLA01_01.TXT") + block("PLA01_02.TXT") + QStringLiteral("</施工計画書情報></plandata>"));
    checker.setDateMin(20040101);
    checker.setDateMax(20041231);
    const QStringList found = texts(*run(checker));
    EXPECT_EQ(found,
              QStringList({QStringLiteral("施工計画書オリジナルファイル[") + org
                               + QStringLiteral("PLA01_01.TXT]の最終更新日が工期内に収まっていません。"),
                           QStringLiteral("施工計画書オリジナルファイル[") + org
                               + QStringLiteral("PLA01_01.TXT]内で機種依存文字「①」が使用されています。"
                                                "オリジナルファイル内でも可能な限り機種依存文字は使用しないことが望ましいです。"),
                           QStringLiteral("施工計画書オリジナルファイル[") + org + QStringLiteral("PLA01_02.TXT]が見つかりません。")}))
        << found.join(u'\n').toStdString();
    // Holds on systems whose separator is the forward slash, where no backslash may remain from
    // joining the path. Where the system's own separator is the backslash, org itself would
    // contain it.
    for (const QString &text : found)
        EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
}

} // namespace
} // namespace dt::test
