// The other-documents check of the 02 family: a sound file gives no finding and keeps its records;
// each rule of the document, its kind and its original files gives its finding by a table.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CheckFindings.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckOTHRS02.h"
#include "xmlcc/engine/CheckUnitC.h"

#include <QDir>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// These tests build 02-family lists from raw markup, a software block followed by documents, and
// run them through the checker in a scratch folder that holds one original file. The fixture turns
// the error log into findings, which are compared whole and in order. A caller that wants the kept
// records passes its own checker; otherwise a local one is used and dropped. Check settings are
// stored before the run that should see them.
const QString kSoftware = QStringLiteral(
    "<ソフトウェア情報><ソフトウェア名>Dovetrace</ソフトウェア名><バージョン情報>3.0</バージョン情報>"
    "<メーカ名>ペルヴォン</メーカ名></ソフトウェア情報>");

// The version attribute is 02 here, and the body must already contain the software block, since a
// list without it gets a finding of its own.
QString Othrs02(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<othrsdata DTD_version=\"02\">") + body
           + QStringLiteral("</othrsdata>\r\n");
}

// A sound document whose one original file follows the PRG rule.
QString Document(const QString &serial, const QString &kind = QStringLiteral("工事履行報告書"),
                 const QString &file = QStringLiteral("PRG01_01.PDF"))
{
    // The elements are always written, so an empty kind gives an empty element and not a missing
    // one.
    return QStringLiteral("<その他資料情報><シリアル番号>") + serial
           + QStringLiteral("</シリアル番号><資料名>履行報告</資料名><その他資料種類>") + kind
           + QStringLiteral("</その他資料種類><保管場所>現場事務所</保管場所><オリジナルファイル情報>"
                            "<その他資料オリジナルファイル名>")
           + file
           + QStringLiteral("</その他資料オリジナルファイル名><その他資料オリジナルファイル作成ソフトバージョン情報>Acrobat"
                            "</その他資料オリジナルファイル作成ソフトバージョン情報><オリジナルファイル内容>報告"
                            "</オリジナルファイル内容></オリジナルファイル情報></その他資料情報>");
}

class OthrsCheckTest : public XmlccTest
{
protected:
    std::vector<CheckFinding> check(const QString &body, CheckOTHRS02 *keep = nullptr)
    {
        // The original file lies in ORG, and it is the only one there. A document naming
        // REPORT.PDF therefore gets a "not found" finding.
        WriteFile(folder + QStringLiteral("/OTHRS/ORG/PRG01_01.PDF"), "x");
        CheckOTHRS02 local;
        // With a checker from the caller the records can be read after the return; the local one
        // ends with this call.
        CheckOTHRS02 &checker = keep ? *keep : local;
        checker.setFileName(WriteFile(folder + QStringLiteral("/OTHRS/OTHRS.XML"), codepage::ToCP932(Othrs02(body))));
        checker.setStandardType(1);
        checker.setAllowedRoots({QDir(folder).absolutePath()});
        // True is expected for faulty documents as well, so the verdict lies in the log and not in
        // this result.
        EXPECT_TRUE(checker.Check());
        std::vector<CheckFinding> out;
        // The last number follows the document's serial and not its position: serial 07 is
        // reported under 7, and a list without documents gives 0.
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID()});
        return out;
    }
};

TEST_F(OthrsCheckTest, ASoundFileGivesNoFindingAndKeepsEachDocument)
{
    CheckOTHRS02 checker;
    EXPECT_EQ(check(kSoftware + Document(QStringLiteral("3")) + Document(QStringLiteral("8"), QStringLiteral("段階確認書")),
                    &checker),
              std::vector<CheckFinding>{});
    ASSERT_EQ(checker.OthrsInfoDt().Count(), 2);
    const COthrsInfo *second = checker.OthrsInfoDt().Item(2);
    // OthrsID is the position in the list, whereas SerialNo keeps the text of the element; serials
    // 3 and 8 are used so that the two cannot be confused.
    EXPECT_EQ(second->OthrsID, 2);
    EXPECT_EQ(second->SerialNo, QStringLiteral("8"));
    EXPECT_EQ(second->DataName, QStringLiteral("履行報告"));
    EXPECT_EQ(second->DataKind, QStringLiteral("段階確認書"));
    EXPECT_EQ(second->FilePlace, QStringLiteral("現場事務所"));
    ASSERT_EQ(second->OrgFileInfo.Count(), 1);
    EXPECT_EQ(second->OrgFileInfo.Item(1)->FileName, QStringLiteral("PRG01_01.PDF"));
    // Both documents name one file: each keeps its own entry, so each would get its findings.
    ASSERT_EQ(checker.OriginalFiles().Count(), 2);
    // FileID comes from the serial, so the second entry has 8 and not 2.
    EXPECT_EQ(checker.OriginalFiles().Item(2)->FileID, 8);
    EXPECT_TRUE(dynamic_cast<CheckOTHRS02 *>(CreateChecker(CheckDocument::Othrs, 2).get()));
}

TEST_F(OthrsCheckTest, EachRuleGivesItsFinding)
{
    // The wrongly named file is expected to give this message first and the failed lookup second.
    const QString unnamed = QStringLiteral("その他資料オリジナルファイル[REPORT.PDF]はファイル名命名規則に準拠していません。");
    // Some cases prove that nothing more is reported. The repeated serial 5 carries a kind that
    // would give a finding by itself, yet only the duplicate is expected. The data name has 41
    // characters of two bytes each in code page 932, so 82 bytes exceed the limit of 80. The early
    // original-file block is spliced in by cutting the opening tag off a sound document, which
    // still has its own block after the serial.
    struct Case
    {
        const char *what;
        QString body;
        std::vector<CheckFinding> expected;
    } cases[] = {
        {"no software block", Document(QStringLiteral("1")),
         {{QStringLiteral("ソフトウェア情報を記入して下さい。"), 37, 0, 1}}},
        {"no document", kSoftware, {{QStringLiteral("その他資料情報を記入して下さい。"), 39, 0, 0}}},
        {"a repeated serial: the second document is neither kept nor examined",
         kSoftware + Document(QStringLiteral("5")) + Document(QStringLiteral("5"), QStringLiteral("報告書")),
         {{QStringLiteral("シリアル番号 '5' が重複しています。"), 7, 0, 5}}},
        {"a kind the guideline does not know",
         kSoftware + Document(QStringLiteral("1"), QStringLiteral("報告書")),
         {{QStringLiteral("'報告書'はその他資料種類種類として正しくありません。"), 39, 3, 1}}},
        {"no kind", kSoftware + Document(QStringLiteral("1"), QString()),
         {{QStringLiteral("その他資料種類を記入して下さい。"), 39, 3, 1}}},
        {"a name outside the PRG/CHK rule is still looked for",
         kSoftware + Document(QStringLiteral("1"), QStringLiteral("段階確認書"), QStringLiteral("REPORT.PDF")),
         {{unnamed, 39, 7, 1}, {QStringLiteral("ファイル 'REPORT.PDF' が見つかりません。"), 7, 0, 1}}},
        {"a data name over 80 bytes",
         kSoftware + Document(QStringLiteral("1"))
                             .replace(QStringLiteral(">履行報告<"), QLatin1Char('>') + QString(41, QChar(0x3042)) + QLatin1Char('<')),
         {{QStringLiteral("入力文字数が最大数を超えています。"), 39, 2, 1}}},
        {"an original-file block before the serial yields nothing, not even its unknown elements",
         kSoftware
             + QStringLiteral("<その他資料情報><オリジナルファイル情報><謎/></オリジナルファイル情報>")
             + Document(QStringLiteral("2")).mid(QStringLiteral("<その他資料情報>").size()),
         {}},
        {"a leading zero", kSoftware + Document(QStringLiteral("07")),
         {{QStringLiteral("シリアル番号の先頭に '0' を付けてはいけません。"), 7, 0, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts in an empty folder, so nothing delivered for the previous one can
        // satisfy a lookup.
        folder = NewScratchFolder(QStringLiteral("x"));
        EXPECT_EQ(check(c.body), c.expected);
    }
}

TEST_F(OthrsCheckTest, WithTheMasterSwitchOffAnUnknownKindPasses)
{
    // Both the switch for the whole document and the one for its contents are set to 0, before the
    // checker runs. The same document gives the unknown-kind finding in the table above, where
    // neither is stored.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("OTDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\OTHRS02"), QStringLiteral("OTContentsCheck"), QStringLiteral("0"));
    EXPECT_EQ(check(kSoftware + Document(QStringLiteral("1"), QStringLiteral("報告書"))), std::vector<CheckFinding>{});
}

} // namespace
} // namespace dt::test
