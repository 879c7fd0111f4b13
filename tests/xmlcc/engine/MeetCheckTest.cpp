// The meeting-record checks of both families: a sound document and the records it keeps, the
// serial numbers that make (or do not make) a record, each record rule's finding by a table of
// small documents, and the serial links and references of the 03 family.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CheckFindings.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckMEET.h"
#include "xmlcc/engine/CheckUnitC.h"
#include "xmlcc/settings/CheckSettingModel.h"

#include <QDir>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// The default name is one of the files that check() puts into ORG, so a record built with it has
// its file on disk. With `family03` false the Japanese file name is left out, which is the form
// that the 02 test uses.
QString OrgFile(const QString &name = QStringLiteral("M0007_01.PDF"), bool family03 = true)
{
    return Element(QStringLiteral("オリジナルファイル情報"),
             Element(QStringLiteral("打合せ簿オリジナルファイル名"), name)
                 + (family03 ? Element(QStringLiteral("打合せ簿オリジナルファイル日本語名"), QStringLiteral("指示書")) : QString())
                 + Element(QStringLiteral("打合せ簿オリジナルファイル作成ソフトバージョン情報"), QStringLiteral("Acrobat"))
                 + Element(QStringLiteral("オリジナルファイル内容"), QStringLiteral("指示書")));
}

// A sound meeting record; `serial` is the whole serial element, `middle` goes after the name.
QString Record(const QString &serial = Element(QStringLiteral("シリアル番号"), QStringLiteral("7")), const QString &middle = QString(),
               const QString &type = QStringLiteral("指示"), const QString &tail = OrgFile())
{
    // Since `serial` is inserted as it stands, a test can pass a number with attributes or two
    // number elements at once. The file name's digits need not match the serial: serial 8 with the
    // default M0007_01.PDF brings no finding in these tests. The issue date lies one day before
    // the acceptance date, which matters where a period is set.
    return Element(QStringLiteral("打合せ簿情報"), serial + Element(QStringLiteral("打合せ簿種類"), type)
                                               + Element(QStringLiteral("打合せ簿名称"), QStringLiteral("工程の協議")) + middle
                                               + Element(QStringLiteral("作成者"), QStringLiteral("監督員"))
                                               + Element(QStringLiteral("提出先"), QStringLiteral("現場代理人"))
                                               + Element(QStringLiteral("発行日付"), QStringLiteral("2005-04-01"))
                                               + Element(QStringLiteral("受理日付"), QStringLiteral("2005-04-02")) + tail);
}

// Takes text and not a number, because the cases need spellings such as "07", "A1" or nothing at
// all.
QString Serial(const char *number) { return Element(QStringLiteral("シリアル番号"), QLatin1String(number)); }

// The version written here and the checker's family are chosen separately; a test of the 02 family
// has to pass "02" itself.
QString Meet(const QString &body, const QString &version = QStringLiteral("03"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<meetdata DTD_version=\"") + version
           + QStringLiteral("\">") + body + QStringLiteral("</meetdata>\r\n");
}

// Writes a document with its original files, runs a meeting checker over it and collects the
// findings. Tests that look at the kept records create the checker themselves and hand it to
// check, since the records live in the checker.
class MeetCheckTest : public XmlccTest
{
protected:
    CheckFindings check(CheckMEET &checker, const QString &xml, std::int32_t code)
    {
        const QString dir = folder + QStringLiteral("/MEET");
        // The files are there so that the search for original files succeeds; one byte of content
        // is enough for that. All three are written each time, and those a document doesn't name
        // bring no finding.
        for (const char *name : {"M0007_01.PDF", "M0007_02.PDF", "M0008_01.PDF"})
            WriteFile(dir + QStringLiteral("/ORG/") + QLatin1String(name), "x");
        // File, standard code and allowed root must all be in place before Check. The root is the
        // scratch folder, which holds both the document and its ORG folder.
        checker.setFileName(WriteFile(dir + QStringLiteral("/MEET.XML"), codepage::ToCP932(xml)));
        checker.setStandardType(code);
        checker.setAllowedRoots({QDir(folder).absolutePath()});
        // Check must return true even for documents with findings; false would mean something
        // other than a broken record rule.
        EXPECT_TRUE(checker.Check());
        CheckFindings out;
        // The fourth value ties a finding to its record: it is the serial number, such as 7, or 0
        // where no record number goes with it, as for a missing serial or an unknown tag.
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID()});
        return out;
    }
    // For tests that need the findings alone; the checker and its records are gone on return.
    CheckFindings check03(const QString &body, std::int32_t code = 6)
    {
        CheckMEET03 checker;
        return check(checker, Meet(body), code);
    }
};

TEST_F(MeetCheckTest, ASoundDocumentGivesNoFindingAndKeepsEachRecordWithItsLinksReferencesAndFiles)
{
    CheckMEET03 checker;
    // The serial number inside the reference block is a reference and not the number of a record:
    // it ends up in ReferPhoto, and the record count stays at 2.
    const QString references = Element(QStringLiteral("関連資料"), Element(QStringLiteral("図面ファイル名"), QStringLiteral("D0PL001Z.P21"))
                                                               + Element(QStringLiteral("図面ファイル名"), QStringLiteral("D0PL002Z.P21"))
                                                               + Element(QStringLiteral("シリアル番号"), QStringLiteral("5")));
    // The links are attributes of the serial element, and their lists are kept as written, "3,5"
    // and not two entries.
    const QString linked = QStringLiteral("<シリアル番号 上位打合せ簿シリアル番号=\"3,5\" 下位打合せ簿シリアル番号=\"9\">8</シリアル番号>");
    EXPECT_EQ(check(checker,
                    Meet(Record(Serial("7"), QString(), QStringLiteral("指示"), OrgFile() + OrgFile(QStringLiteral("M0007_02.PDF")))
                         + Record(linked, references, QStringLiteral("協議"), OrgFile(QStringLiteral("M0008_01.PDF")))),
                    6),
              CheckFindings{});
    ASSERT_EQ(checker.MeetInfoDt().Count(), 2);
    // The key is not built from the serial number: "K1" finds the record with serial 7, the first
    // in the document.
    const CMeetInfo2 *first = checker.MeetInfoDt().Item(QStringLiteral("K1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->SerialNo, QStringLiteral("7"));
    ASSERT_EQ(first->OrgFileInfo.Count(), 2);
    // Within a record the files are keyed by their position as text, so "2" is the second file.
    EXPECT_EQ(first->OrgFileInfo.Item(QStringLiteral("2"))->FileName, QStringLiteral("M0007_02.PDF"));
    // This list spans the whole document: two files of the first record and one of the second.
    EXPECT_EQ(checker.OriginalFiles().Count(), 3);
    // Given a number, Item goes by position and counts from 1.
    const CMeetInfo2 *second = checker.MeetInfoDt().Item(2);
    EXPECT_EQ(second->MeetID, 2);
    EXPECT_EQ(second->UpSerialNo, QStringLiteral("3,5"));
    EXPECT_EQ(second->LwSerialNo, QStringLiteral("9"));
    // Several drawings are joined into one text with a line break between them, in document order.
    EXPECT_EQ(second->ReferZumen, QStringLiteral("D0PL001Z.P21\r\nD0PL002Z.P21"));
    EXPECT_EQ(second->ReferPhoto, QStringLiteral("5"));
    EXPECT_EQ(second->MeetTypeName, QStringLiteral("協議"));
    EXPECT_EQ(second->AcceptDate, QStringLiteral("2005-04-02"));
    // The 03 family has no element for this number, so the field stays empty; the 02 document
    // below fills it.
    EXPECT_TRUE(second->MeetNo.isEmpty());

    CheckMEET02 checker02;
    const QString software = Element(QStringLiteral("ソフトウェア情報"), Element(QStringLiteral("ソフトウェア名"), QStringLiteral("DT")));
    // Differs from the 03 document in four ways: the version, the software block, the meeting
    // number after the name and the original file without a Japanese name.
    EXPECT_EQ(check(checker02,
                    Meet(software + Record(Serial("7"), Element(QStringLiteral("打合せ簿番号"), QStringLiteral("A-1")), QStringLiteral("提示"),
                                           OrgFile(QStringLiteral("M0007_01.PDF"), false)),
                         QStringLiteral("02")),
                    2),
              CheckFindings{});
    ASSERT_EQ(checker02.MeetInfoDt().Count(), 1);
    EXPECT_EQ(checker02.MeetInfoDt().Item(1)->MeetNo, QStringLiteral("A-1"));
    EXPECT_TRUE(checker02.MeetInfoDt().Item(1)->UpSerialNo.isEmpty());
}

TEST_F(MeetCheckTest, SerialNumbersMakeTheRecordsOnceEach)
{
    // The message shows the number as read, so "07" after "7" is also reported as '7'.
    const QString repeated = QStringLiteral("シリアル番号 '7' が重複しています。");
    // Findings and kept records are counted apart because neither follows from the other. Zero,
    // negative and non-numeric serials give no finding and no record, while two serials in one
    // record give a finding and still two records.
    struct Case
    {
        const char *what;
        QString body;
        // With "7" followed by "07" only the repetition is reported; the leading zero gets its
        // finding when "07" stands alone.
        CheckFindings expected;
        // The pair 12.5 and 12.7 shows the rounding: 12.5 goes to the even 12 and 12.7 to 13,
        // which makes two records. Rounding the half up would give 13 twice and a repetition.
        int records;
    } cases[] = {
        {"no record", QString(), {{QStringLiteral("打合せ簿情報を記入して下さい。"), 23, 0, 0}}, 0},
        {"zero", Record(Serial("0")), {}, 0},
        {"negative", Record(Serial("-3")), {}, 0},
        {"no number", Record(Serial("A1")), {}, 0},
        {"empty", Record(Serial("")), {{QStringLiteral("シリアル番号を記入して下さい。"), 23, 1, 0}}, 0},
        {"seven twice", Record() + Record(), {{repeated, 3, 0, 7}}, 1},
        {"seven and 07", Record() + Record(Serial("07")), {{repeated, 3, 0, 7}}, 1},
        {"leading zero", Record(Serial("07")), {{QStringLiteral("シリアル番号の先頭に '0' を付けてはいけません。"), 3, 0, 7}}, 1},
        {"halves to even", Record(Serial("12.5")) + Record(Serial("12.7")), {}, 2},
        {"two serials in one record", Record(Serial("7") + Serial("8")),
         {{QStringLiteral("シリアル番号が複数記入されています。"), 23, 1, 8}}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // check() writes into `folder`, so a new one keeps each case away from the files of the
        // case before.
        folder = NewScratchFolder(QStringLiteral("x"));
        // A new checker for each case, because its records are counted below.
        CheckMEET03 checker;
        EXPECT_EQ(check(checker, Meet(c.body), 6), c.expected);
        EXPECT_EQ(checker.MeetInfoDt().Count(), c.records);
    }
}

TEST_F(MeetCheckTest, EachRecordRuleGivesItsFinding)
{
    // Begins with the closing quotation mark; the rows supply the opening one together with the
    // type.
    const QString wrongType = QStringLiteral("'は打合せ簿種類として正しくありません。");
    // The rows change one thing in a sound record. The first number of a finding tells two groups
    // apart: 23 for rules on the record's elements, 3 for serial spelling, unknown names and files
    // not found. A file can break both: X0007_01.PDF is misnamed and also absent from ORG.
    struct Case
    {
        const char *what;
        QString body;
        // The type 提示 is refused under 10 and accepted under 7, so the list of allowed types
        // depends on this code.
        std::int32_t code;
        CheckFindings expected;
    } cases[] = {
        {"presentation under code 10", Record(Serial("7"), QString(), QStringLiteral("提示")), 10,
         {{QStringLiteral("打合せ簿種類 '提示") + wrongType, 23, 2, 7}}},
        {"presentation under code 7", Record(Serial("7"), QString(), QStringLiteral("提示")), 7, {}},
        {"unknown type", Record(Serial("7"), QString(), QStringLiteral("依頼")), 6,
         {{QStringLiteral("打合せ簿種類 '依頼") + wrongType, 23, 2, 7}}},
        {"date form and period",
         Record(Serial("7"), QString(), QStringLiteral("指示"),
                Element(QStringLiteral("完了日付"), QStringLiteral("2004/05/06")) + OrgFile()),
         6,
         {{QStringLiteral("使用禁止文字が使用されています。"), 23, 10, 7},
          {QStringLiteral("'2004/05/06' は完了日付の命名規則に従っていません。"), 23, 10, 7}}},
        {"no original file", Record(Serial("7"), QString(), QStringLiteral("指示"), QString()), 6,
         {{QStringLiteral("オリジナルファイル情報を記入して下さい。"), 23, 11, 7}}},
        {"two other blocks",
         Record(Serial("7"), QString(), QStringLiteral("指示"), OrgFile() + Element(QStringLiteral("その他"), QString()) + Element(QStringLiteral("その他"), QString())),
         6, {{QStringLiteral("その他が複数記入されています。"), 23, 12, 7}}},
        {"original file missing and misnamed", Record(Serial("7"), QString(), QStringLiteral("指示"), OrgFile(QStringLiteral("X0007_01.PDF"))), 6,
         {{QStringLiteral("打合せ簿オリジナルファイル[X0007_01.PDF]はファイル名命名規則に準拠していません。"), 23, 13, 7},
          {QStringLiteral("ファイル 'X0007_01.PDF' が見つかりません。"), 3, 0, 7}}},
        {"upper link with a leading zero and an unknown attribute",
         Record(QStringLiteral("<シリアル番号 上位打合せ簿シリアル番号=\"012\" 備考=\"x\">7</シリアル番号>")), 6,
         {{QStringLiteral("シリアル番号 '備考' は不明な属性です。"), 3, 0, 7},
          {QStringLiteral("上位打合せ簿シリアル番号の先頭に '0' を付けてはいけません。"), 3, 0, 7}}},
        {"number element in the 03 family", Record(Serial("7"), Element(QStringLiteral("打合せ簿番号"), QStringLiteral("1"))), 6,
         {{QStringLiteral("'打合せ簿番号' は不明なタグ名です。"), 3, 0, 0}}},
        {"two reference blocks",
         Record(Serial("7"), Element(QStringLiteral("関連資料"), QString()) + Element(QStringLiteral("関連資料"), QString())), 6,
         {{QStringLiteral("関連資料が複数記入されています。"), 23, 21, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder = NewScratchFolder(QStringLiteral("x"));
        // The comparison covers order as well: the unknown attribute is listed before the link's
        // leading zero, and the naming rule before the missing file.
        EXPECT_EQ(check03(c.body, c.code), c.expected);
    }
}

TEST_F(MeetCheckTest, OwnSettingsAskForReferencesAndThePeriodOfTheDates)
{
    // These three switches take effect although the test does not store MEDataCheck.
    StoreText(QStringLiteral("xmlchk\\MEET03"), QStringLiteral("MEReferZumen"), QStringLiteral("1"));
    StoreText(QStringLiteral("xmlchk\\MEET03"), QStringLiteral("MEReferPhoto"), QStringLiteral("1"));
    StoreText(QStringLiteral("xmlchk\\MEET03"), QStringLiteral("MEIssueDateCheck"), QStringLiteral("1"));
    CheckMEET03 checker;
    // The period starts one day after the issue date that Record writes, 2005-04-01, so both
    // records fall outside it.
    checker.setDateMin(20050402);
    checker.setDateMax(20050930);
    // Both references are present but badly formed: the drawing name is in lower case and the
    // serial has eight digits, more than the field takes.
    const QString references = Element(QStringLiteral("関連資料"), Element(QStringLiteral("図面ファイル名"), QStringLiteral("d0pl001z.p21"))
                                                               + Element(QStringLiteral("シリアル番号"), QStringLiteral("12345678")));
    // The first record has references and gets findings on their form; the second has none and
    // gets the two that ask for them. All findings of one record come before those of the next,
    // and its references before its issue date.
    EXPECT_EQ(check(checker, Meet(Record(Serial("7"), references) + Record(Serial("8"))), 6),
              (CheckFindings{{QStringLiteral("使用禁止文字が使用されています。"), 23, 22, 7},
                        {QStringLiteral("入力文字数が最大数を超えています。"), 23, 23, 7},
                        {QStringLiteral("発行日付が工期内に収まっていません。"), 23, 8, 7},
                        {QStringLiteral("関連資料の図面ファイル名を記入して下さい。"), 23, 22, 8},
                        {QStringLiteral("関連資料のシリアル番号を記入して下さい。"), 23, 23, 8},
                        {QStringLiteral("発行日付が工期内に収まっていません。"), 23, 8, 8}}));
    // A value that breaks a rule is still kept in the record as it was written.
    EXPECT_EQ(checker.MeetInfoDt().Item(1)->ReferZumen, QStringLiteral("d0pl001z.p21"));
}

TEST_F(MeetCheckTest, TheCheckFollowsWhatTheSettingsWindowStored)
{
    // Cuts the maker out by its exact text, so the element here must stay the same as the one
    // Record writes.
    const QString noMaker =
        Record().replace(Element(QStringLiteral("作成者"), QStringLiteral("監督員")), QString());
    // The user's window: the maker is no longer required, and the row no longer follows the guideline.
    CheckSettingModel window(SettingsForm::Meet03);
    // Loaded for code 6, the code that check03 uses by default, so window and check speak of the
    // same edition.
    window.LoadCheckSetting(6);
    window.setState(window.IndexOf(QStringLiteral("MEMaker")), 0);
    // The check reads the stored settings and not this model, so without Save the changed state
    // would have no effect.
    window.Save();
    // Makes the check use the user's own switches; the stored MEMaker is passed over as long as
    // the guideline is followed.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("MEDataCheck"), QStringLiteral("0"));
    EXPECT_EQ(check03(noMaker), CheckFindings{});

    // Following the guideline again, the maker is required whatever the window stored.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("MEDataCheck"), QStringLiteral("1"));
    // The second check gets its own folder, so it shares no files with the first.
    folder = NewScratchFolder(QStringLiteral("x"));
    const CheckFindings findings = check03(noMaker);
    // Stops the test when the count is wrong, as the next line reads the first entry.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("作成者"))) << findings[0].text.toStdString();
}

TEST_F(MeetCheckTest, TheDriverPicksTheFamilyByIndexStandard)
{
    // The cast gives null for the other family, which fails the test. The checker is a temporary
    // that lives to the end of the statement, so its pointer is valid for the cast but must not be
    // kept.
    EXPECT_TRUE(dynamic_cast<CheckMEET02 *>(CreateChecker(CheckDocument::Meet, 1).get()));
    EXPECT_TRUE(dynamic_cast<CheckMEET02 *>(CreateChecker(CheckDocument::Meet, 2).get()));
    // Codes 6 and 11 both lead to the 03 family, as 1 and 2 do to the 02 family.
    EXPECT_TRUE(dynamic_cast<CheckMEET03 *>(CreateChecker(CheckDocument::Meet, 6).get()));
    EXPECT_TRUE(dynamic_cast<CheckMEET03 *>(CreateChecker(CheckDocument::Meet, 11).get()));
}

} // namespace
} // namespace dt::test
