// The building-works index check: the clean index gives no finding and hands over its period and
// codes; a table of seeded faults, each with its exact finding and item position; the guideline
// switch over the stored settings; an index that cannot be read.
#include "xmlcc/engine/BuildingDelivery.h"
#include "xmlcc/engine/CheckINDEX_B01.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/settings/mdlCheckSettings.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// Fixture whose helpers run the index check over a text given in memory. One helper leaves the
// CheckINDEX_B01 object with the caller, because the period and the collected codes are read from
// it after the run; the other serves tests that look at the findings alone.
class BuildingIndexCheckTest : public BuildingTest
{
protected:
    // Puts the text on disk, runs the check on that file and returns what its error log holds. The
    // result of Check() is tested with EXPECT, so a wrong one fails the test while the findings
    // still reach the caller. Findings do not make Check() false: the seeded faults below all run
    // with expected left at true.
    std::vector<Finding> check(const QString &text, CheckINDEX_B01 &index, bool expected = true)
    {
        index.setFileName(WriteXml(media + QStringLiteral("/INDEX_C.XML"), text));
        index.setStandardType(14);
        EXPECT_EQ(index.Check(), expected);
        return Findings(*index.ErrorLogs());
    }
    std::vector<Finding> check(const QString &text)
    {
        CheckINDEX_B01 index;
        return check(text, index);
    }
};

TEST_F(BuildingIndexCheckTest, TheCleanIndexGivesNoFindingAndItsPeriodCodesAndName)
{
    CheckINDEX_B01 index;
    // The value before any run; it shows that the period read further down was set by Check() and
    // was not there from the start.
    EXPECT_EQ(index.DateMin(), -99999999);
    EXPECT_EQ(check(CleanIndex(), index), std::vector<Finding>{});
    // Dates are handed over as one number, year * 10000 + month * 100 + day, so 2010-04-01 becomes
    // 20100401.
    EXPECT_EQ(index.DateMin(), 20100401);
    EXPECT_EQ(index.DateMax(), 20110331);
    EXPECT_EQ(index.ShisetsuCodes().Count(), 1);
    EXPECT_EQ(index.BuildingCodes().Item(1), QStringLiteral("12345678901"));
    EXPECT_EQ(CheckedKojiName(), QStringLiteral("合同庁舎改修工事"));
}

TEST_F(BuildingIndexCheckTest, EachSeededFaultGivesItsFindingAtItsPlace)
{
    const QString codeNote = QStringLiteral("官庁営繕事業では通常、半角数字8文字で記入します。\r\n"
                                            "※ただし、発注者から提示されたコードの場合は8桁でなくても構いません。");
    // Each case swaps one piece of the clean index. After the message come tag, sub-tag and a
    // number that runs on across the blocks: sub-tag 24 of tag 2 has 24, sub-tag 1 of tag 3 has
    // 25, and in tag 4 sub-tags 2 and 8 have 31 and 37. In tag 7 a missing building block (sub-tag
    // 5) and a missing building code (sub-tag 6) share 48.
    struct Case
    {
        const char *what;
        QString from, to;
        // The full list in order, so a fault that trips two tests names both: the start date with
        // slashes breaks the character rule and then the form rule.
        std::vector<Finding> expected;
    } cases[] = {
        {"no DTD version", QStringLiteral(" DTD_version=\"01\""), QString(),
         {{QStringLiteral("DTD バージョンが不明です。"), 1, 0, 0}}},
        {"unknown element in the basic block", QStringLiteral("</基礎情報>"), QStringLiteral("<媒体>1</媒体></基礎情報>"),
         {{QStringLiteral("'媒体' は不明なタグ名です。"), 1, 0, 0}}},
        {"folder name absent", QStringLiteral("<工程表フォルダ名>SCHEDULE</工程表フォルダ名>"), QString(),
         {{QStringLiteral("工程表フォルダ名には 'SCHEDULE'(固定) を記入します。"), 2, 7, 7}}},
        {"folder name written otherwise", QStringLiteral(">OTHRS/ORG<"), QStringLiteral(">OTHRS\\ORG<"),
         {{QStringLiteral("その他資料オリジナルファイルフォルダ名には 'OTHRS/ORG'(固定) を記入します。"), 2, 24, 24}}},
        {"media number missing", QStringLiteral("<メディア番号>1</メディア番号>"), QString(),
         {{QStringLiteral("メディア番号を記入して下さい。"), 2, 1, 1}}},
        {"software name twice", QStringLiteral("<ソフトウェア名>Dovetrace</ソフトウェア名>"),
         QStringLiteral("<ソフトウェア名>A</ソフトウェア名><ソフトウェア名>B</ソフトウェア名>"),
         {{QStringLiteral("ソフトウェア名が複数記入されています。"), 3, 1, 25}}},
        {"dates in the wrong order", QStringLiteral("2011-03-31"), QStringLiteral("2009-03-31"),
         {{QStringLiteral("工期開始日が工期終了日より後になっています。"), 4, 8, 37}}},
        {"start date with slashes", QStringLiteral("2010-04-01"), QStringLiteral("2010/04/01"),
         {{QStringLiteral("使用禁止文字が使用されています。"), 4, 8, 37, 4},
          {QStringLiteral("'2010/04/01' は工期開始日の命名規則に従っていません。"), 4, 8, 37}}},
        {"construction name missing", QStringLiteral("<工事名称>合同庁舎改修工事</工事名称>"), QString(),
         {{QStringLiteral("工事名称を記入して下さい。"), 4, 2, 31}}},
        {"one empty work type", QStringLiteral("<工種>改修</工種>"), QStringLiteral("<工種>改修</工種><工種></工種>"),
         {{QStringLiteral("工種を記入して下さい。"), 4, 5, 34}}},
        {"contract price with a letter", QStringLiteral("1000000"), QStringLiteral("100000X"),
         {{QStringLiteral("使用禁止文字が使用されています。"), 4, 7, 36, 4}}},
        {"no orderer block", QStringLiteral("<発注者情報><発注者コード>12345678</発注者コード><発注者名称>関東地方整備局</発注者名称></発注者情報>"),
         QString(), {{QStringLiteral("発注者情報を記入して下さい。"), 5, 0, 0}}},
        {"contractor name missing", QStringLiteral("<請負者名称>営繕建設株式会社</請負者名称>"), QString(),
         {{QStringLiteral("請負者名称を記入して下さい。"), 6, 2, 43}}},
        {"facility code of seven digits", QStringLiteral("<施設識別コード>12345678<"),
         QStringLiteral("<施設識別コード>1234567<"),
         {{QStringLiteral("施設識別コード ｢ 1234567 ｣ が8桁で記入されていません。") + codeNote, 7, 1, 44}}},
        {"facility latitude missing", QStringLiteral("<施設基準点緯度>35.6812</施設基準点緯度>"), QString(),
         {{QStringLiteral("施設基準点緯度を記入して下さい。"), 7, 3, 46}}},
        {"no building block",
         QStringLiteral("<建築物情報><建築物識別コード>12345678901</建築物識別コード><建築物名称>本館</建築物名称>"
                        "<所在地>東京都千代田区</所在地></建築物情報>"),
         QString(), {{QStringLiteral("建築物情報を記入して下さい。"), 7, 5, 48}}},
        {"building code missing", QStringLiteral("<建築物識別コード>12345678901</建築物識別コード>"), QString(),
         {{QStringLiteral("建築物識別コードを記入して下さい。"), 7, 6, 48}}},
        {"address missing", QStringLiteral("<所在地>東京都千代田区</所在地>"), QString(),
         {{QStringLiteral("所在地を記入して下さい。"), 7, 8, 50}}},
        {"reserve with a tab", QStringLiteral("</constdata>"), QStringLiteral("<予備>a\tb</予備></constdata>"),
         {{QStringLiteral("タブコードが使用されています。"), 8, 0, 53, 12}}},
        {"two software blocks", QStringLiteral("<工事情報>"),
         QStringLiteral("<ソフトウェア情報><ソフトウェア名>X</ソフトウェア名></ソフトウェア情報><工事情報>"),
         {{QStringLiteral("ソフトウェア情報が複数記入されています。"), 3, 0, 0}}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that faults do not add up.
        QString text = CleanIndex();
        // Without this a piece no longer found in the clean index would leave the text unchanged,
        // and the case would fail without showing why. ASSERT ends the whole test, so later cases
        // do not run.
        ASSERT_TRUE(text.contains(c.from));
        // Replaces every occurrence, so the piece must be unique. The facility code is matched
        // with its tag because the orderer's code has the same digits, 12345678.
        text.replace(c.from, c.to);
        EXPECT_EQ(check(text), c.expected);
    }
}

TEST_F(BuildingIndexCheckTest, FacilityCodesAreCollectedOnceWhateverTheirFindings)
{
    QString text = CleanIndex();
    const QString facility = QStringLiteral("<施設情報><施設識別コード>1234567</施設識別コード><施設名称>別館</施設名称>"
                                            "<施設基準点緯度>35.6</施設基準点緯度><施設基準点経度>139.7</施設基準点経度>"
                                            "<建築物情報><建築物識別コード>12345678901</建築物識別コード><建築物名称>別館</建築物名称>"
                                            "<所在地>東京都</所在地></建築物情報></施設情報>");
    // The same block goes in twice. Each copy reports its seven-digit code, which makes two
    // findings, but the code is collected once: 12345678 and 1234567 give a count of 2. The
    // building code repeats the clean index's own, so that list stays at 1.
    text.replace(QStringLiteral("</constdata>"), facility + facility + QStringLiteral("</constdata>"));
    CheckINDEX_B01 index;
    const std::vector<Finding> found = check(text, index);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(index.ShisetsuCodes().Count(), 2);
    EXPECT_EQ(index.ShisetsuCodes().Item(2), QStringLiteral("1234567"));
    EXPECT_EQ(index.BuildingCodes().Count(), 1);
}

TEST_F(BuildingIndexCheckTest, TheGuidelineSwitchOverridesTheStoredSettings)
{
    const QString key = QStringLiteral("xmlchk\\INDEX_B01");
    StoreText(key, QStringLiteral("ICBuildingLat"), QStringLiteral("1"));
    StoreText(key, QStringLiteral("ICKojiNumberType"), QStringLiteral("3"));
    // The closing bracket in the pattern keeps longer codes such as 12345678 out of the
    // replacement.
    QString text = CleanIndex().replace(QStringLiteral("12345<"), QStringLiteral("A-12<"));
    // Guideline values: the building latitude is not required and the number is digits only.
    EXPECT_EQ(check(text), (std::vector<Finding>{{QStringLiteral("使用禁止文字が使用されています。"), 4, 1, 30, 4}}));

    // With the guideline switch off the stored values count, and the same text gives the opposite
    // result: A-12 is now accepted as a number, while the building latitude becomes required.
    StoreText(kCheckSection, QStringLiteral("DataCheckB01"), QStringLiteral("0"));
    EXPECT_EQ(check(text), (std::vector<Finding>{{QStringLiteral("建築物基準点緯度を記入して下さい。"), 7, 9, 51}}));

    // The master switch off: no character, form or version test is left.
    StoreText(key, QStringLiteral("ICContentsCheck"), QStringLiteral("0"));
    // Seeds two more faults, a missing version and a date without leading zeros, that must both
    // stay silent. Only the required latitude is still reported, so that test does not hang on the
    // master switch.
    text.replace(QStringLiteral(" DTD_version=\"01\""), QString()).replace(QStringLiteral("2010-04-01"), QStringLiteral("2010/4/1"));
    CheckINDEX_B01 index;
    EXPECT_EQ(check(text, index), (std::vector<Finding>{{QStringLiteral("建築物基準点緯度を記入して下さい。"), 7, 9, 51}}));
    // The period is still read from the unchecked form: 2010/4/1 gives 20100401, with month and
    // day filled to two digits.
    EXPECT_EQ(index.DateMin(), 20100401);
}

TEST_F(BuildingIndexCheckTest, AnIndexThatCannotBeReadFailsWithTheParsersReason)
{
    CheckINDEX_B01 index;
    // The text stops inside an open element, so parsing fails and Check() has to return false.
    const std::vector<Finding> found = check(kXmlHead + QStringLiteral("<constdata>\r\n<基礎情報>"), index, false);
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].tag, 1);
    EXPECT_GT(found[0].subTag, 0); // the parser's line
    EXPECT_FALSE(found[0].text.isEmpty());

    // Set up by hand, since the helper would create the file. Unlike a parse failure, this finding
    // has a fixed text and no line, so it can be compared whole.
    CheckINDEX_B01 missing;
    missing.setFileName(media + QStringLiteral("/NONE.XML"));
    EXPECT_FALSE(missing.Check());
    EXPECT_EQ(Findings(*missing.ErrorLogs()), (std::vector<Finding>{{QStringLiteral("ファイルが見つかりません。"), 1, 0, 0}}));
}

} // namespace
} // namespace dt::test
