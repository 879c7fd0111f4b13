// The drawing-list checks of both families: a sound list and its records, each seeded fault with
// its exact finding, the tags chosen by the list, the settings that guideline mode fixes, the
// drawing-file pass, the standards' rules (work types, kinds from Drawing.dat, file types, layer
// names) and the checker the civil driver picks.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/FileGoneDuringTheCheck.h"
#include "xmlcc/engine/CheckFindings.h"
#include "exchange/basDOMDocument.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckDRAWING.h"
#include "xmlcc/engine/CheckUnitC.h"
#include "xmlcc/engine/mdlDrawingRules.h"
#include "sxf/SxfTestSupport.h"
#include "support/FolderReads.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// Declares work type 001, the same number Drawing03 writes by default. The two must stay in step:
// a drawing whose work type is not declared here gets its own finding, as the "no common block"
// case shows.
const QString kSoundCommon03 = Element(QStringLiteral("共通情報"), Element(QStringLiteral("適用要領基準"), QStringLiteral("土木200406-01"))
                                                                 + Element(QStringLiteral("対象工種-数値"), QStringLiteral("001")));

// A sound drawing block of the 03 family: a plan view of work type 001 with its base point.
QString Drawing03(const QString &file = QStringLiteral("D0PL001Z.P21"), const QString &extra = QString(),
                  const QString &basePoint = Element(QStringLiteral("基準点情報"),
                                               Element(QStringLiteral("測地系"), QStringLiteral("01"))
                                                   + Element(QStringLiteral("緯度経度"),
                                                       Element(QStringLiteral("基準点情報緯度"), QStringLiteral("0353000"))
                                                           + Element(QStringLiteral("基準点情報経度"), QStringLiteral("1394000")))),
                  const QString &workType = QStringLiteral("001"))
{
    // The extra block lands between the work type and the base point, so a case can add a layer
    // block, an added kind, a sub-folder or a second 縮尺 without rebuilding the drawing. An empty
    // basePoint leaves that block out altogether. The title is 平面図 whatever the file name says.
    return Element(QStringLiteral("図面情報"), Element(QStringLiteral("図面名"), QStringLiteral("平面図"))
                                             + Element(QStringLiteral("図面ファイル名"), file)
                                             + Element(QStringLiteral("作成者名"), QStringLiteral("山田"))
                                             + Element(QStringLiteral("図面ファイル作成ソフトウェア名"), QStringLiteral("CAD"))
                                             + Element(QStringLiteral("縮尺"), QStringLiteral("1:500"))
                                             + Element(QStringLiteral("図面番号"), QStringLiteral("1"))
                                             + Element(QStringLiteral("対象工種-数値"), workType) + extra + basePoint);
}

// The version goes only into the DTD_version attribute; the tags in the body stay as the caller
// built them, so a list can claim one version and carry the other family's blocks. The header
// declares Shift_JIS, which is why the text must be written to disk as code page 932.
QString List(const QString &body, const QString &version = QStringLiteral("03"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<drawingdata DTD_version=\"") + version
           + QStringLiteral("\">") + body + QStringLiteral("</drawingdata>\r\n");
}

// The 02 lists in these tests open with this block, where the 03 lists have the common block.
// Leaving it out gives one finding, under tag 19.
QString Software02()
{
    return Element(QStringLiteral("ソフトウェア情報"), Element(QStringLiteral("ソフトウェア名"), QStringLiteral("CAD")));
}

// All four edges are present and in order: west 1394000 lies below east 1394100, and south 0353000
// below north 0353100. Latitudes keep their leading zero so that each value has seven digits.
const QString kBoundary02 = Element(QStringLiteral("場所情報"), Element(QStringLiteral("西側境界座標経度"), QStringLiteral("1394000"))
                                                           + Element(QStringLiteral("東側境界座標経度"), QStringLiteral("1394100"))
                                                           + Element(QStringLiteral("北側境界座標緯度"), QStringLiteral("0353100"))
                                                           + Element(QStringLiteral("南側境界座標緯度"), QStringLiteral("0353000")));

// A sound drawing block of the 02 family: a general view with complete boundary and base coordinates.
QString Drawing02(const QString &location = kBoundary02,
                  const QString &basePoint = Element(QStringLiteral("基準点情報"),
                                               Element(QStringLiteral("基準点情報緯度"), QStringLiteral("0353000"))
                                                   + Element(QStringLiteral("基準点情報経度"), QStringLiteral("1394000"))))
{
    // The file name is fixed to one that check() writes by default, so no missing-file finding
    // mixes with the seeded fault. The scale stands under 図面尺度 here and under 縮尺 in Drawing03;
    // both end up in ZumenRatio.
    return Element(QStringLiteral("図面情報"), Element(QStringLiteral("図面名"), QStringLiteral("一般図"))
                                             + Element(QStringLiteral("図面ファイル名"), QStringLiteral("D0GV001Z.P21"))
                                             + Element(QStringLiteral("作成者名"), QStringLiteral("山田"))
                                             + Element(QStringLiteral("図面ファイル作成ソフトウェア名"), QStringLiteral("CAD"))
                                             + Element(QStringLiteral("図面尺度"), QStringLiteral("1:500"))
                                             + Element(QStringLiteral("図面番号"), QStringLiteral("1")) + location + basePoint);
}

// Fixture for running a checker over a list in a scratch folder. Files written by one check() stay
// in that folder, so tests that run several checks put a new folder into the inherited member
// before each run.
class DrawingCheckTest : public XmlccTest
{
protected:
    // Writes the list into DRAWINGS (or DRAWINGF) with the named drawing files beside it and checks it.
    CheckFindings check(CheckDRAWING &checker, const QString &xml, std::int32_t code,
                   const QStringList &files = {QStringLiteral("D0PL001Z.P21"), QStringLiteral("D0GV001Z.P21"),
                                               QStringLiteral("D0LS001Z.P21"), QStringLiteral("D0XX001Z.P21"),
                                               QStringLiteral("D0EA001Z.P21"), QStringLiteral("D0ZZ001Z.P21")})
    {
        // The folder follows the checker's own IsS(), so a caller must set it before calling
        // check(); setting it afterwards would leave the files in the other folder.
        const QString dir = folder + (checker.IsS() ? QStringLiteral("/DRAWINGS") : QStringLiteral("/DRAWINGF"));
        // One byte is enough for checks of a file's name, presence and date, but it is no readable
        // drawing. Every name in files is written here, so a test that prepares its own drawing
        // beforehand passes an empty list to keep it.
        for (const QString &name : files)
            WriteFile(dir + QLatin1Char('/') + name, "x");
        // The bytes must match the Shift_JIS declaration that List puts in the header, because the
        // Japanese tag names are read back through it.
        checker.setFileName(WriteFile(dir + (checker.IsS() ? QStringLiteral("/DRAWINGS.XML") : QStringLiteral("/DRAWINGF.XML")),
                                      codepage::ToCP932(xml)));
        checker.setStandardType(code);
        // The scratch folder is the one allowed root, given as an absolute path; the list and the
        // drawings of these tests all lie under it.
        checker.setAllowedRoots({QDir(folder).absolutePath()});
        // A true result means that the check ran through, not that the list is sound: the tests
        // with seeded faults pass here too and then compare the findings.
        EXPECT_TRUE(checker.Check());
        CheckFindings out;
        // Each log entry is reduced to text, tag, sub-tag and info id, in the order logged. Tests
        // compare whole lists and index into them, so a change in the order of the checks shows up
        // as a failure.
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID()});
        return out;
    }
    CheckFindings check03(const QString &xml, std::int32_t code = 5, bool isS = true)
    {
        // A new checker for each call, so no findings or drawings carry over. It is gone on return
        // and only the copied findings survive; a test that also needs the drawing records makes
        // its own checker and calls check() directly.
        CheckDRAWING03 checker;
        checker.setIsS(isS);
        return check(checker, xml, code);
    }
    CheckFindings check02(const QString &xml, std::int32_t code = 2)
    {
        // IsS is left as the checker sets it by itself; the tags 19 and 20 expected by the 02
        // tests are those of the DRAWINGS list.
        CheckDRAWING02 checker;
        return check(checker, xml, code);
    }
};

TEST_F(DrawingCheckTest, ASoundListGivesNoFindingAndKeepsEachDrawingWithItsTextsAndLayers)
{
    CheckDRAWING03 checker;
    // Two new layers in a single その他 block, each with its short name and its summary, since either
    // one alone is a finding. The second name has three parts, S-STR-TXT, so both lengths of name
    // pass through the list.
    const QString layers = Element(QStringLiteral("その他"),
                             Element(QStringLiteral("新規レイヤ"), Element(QStringLiteral("新規レイヤ-略語"), QStringLiteral("D-BGD"))
                                                              + Element(QStringLiteral("新規レイヤ-概要"), QStringLiteral("背景")))
                                 + Element(QStringLiteral("新規レイヤ"), Element(QStringLiteral("新規レイヤ-略語"), QStringLiteral("S-STR-TXT"))
                                                                    + Element(QStringLiteral("新規レイヤ-概要"), QStringLiteral("文字"))));
    // The second drawing has no base point and still gives no finding, although its title is 平面図
    // like the first. The demand follows the two-letter kind in the file name: LS here, against PL
    // in the "plan view without base point" case.
    EXPECT_EQ(check(checker, List(kSoundCommon03 + Drawing03() + Drawing03(QStringLiteral("D0LS001Z.P21"), layers, QString())),
                    5, {QStringLiteral("D0PL001Z.P21"), QStringLiteral("D0LS001Z.P21")}),
              CheckFindings{});
    const CDrawingInfos &drawings = *checker.DrawingInfoDt();
    ASSERT_EQ(drawings.Count(), 2);
    // Records can be reached by a key made of "K" and the id, or by a number counted from 1. The
    // second drawing and its second layer are both fetched as K2, which also shows that layer keys
    // start afresh in each drawing.
    const CDrawingInfo2 *second = drawings.Item(QStringLiteral("K2"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ZumenID, 2);
    EXPECT_EQ(second->ZumenFileName, QStringLiteral("D0LS001Z.P21"));
    EXPECT_EQ(second->TargetKosyu, QStringLiteral("001"));
    EXPECT_EQ(second->ZumenRatio, QStringLiteral("1:500"));
    ASSERT_EQ(second->Layers.Count(), 2);
    EXPECT_EQ(second->Layers.Item(2)->AddLayerName, QStringLiteral("S-STR-TXT"));
    EXPECT_EQ(second->Layers.Item(QStringLiteral("K2"))->AddLayerNote, QStringLiteral("文字"));
    // The first drawing has no layers of its own, so the two above were not added to the wrong
    // record.
    EXPECT_EQ(drawings.Item(1)->Layers.Count(), 0);
    // An id already taken adds nothing.
    EXPECT_EQ(checker.DrawingInfoDt()->Add(1), nullptr);

    CheckDRAWING02 checker02;
    EXPECT_EQ(check(checker02, List(Software02() + Drawing02(), QStringLiteral("02")), 2), CheckFindings{});
    ASSERT_EQ(checker02.DrawingInfoDt()->Count(), 1);
    // The 02 block gives its scale as 図面尺度, and it must arrive in the same field that 縮尺 fills for
    // the 03 family.
    EXPECT_EQ(checker02.DrawingInfoDt()->Item(1)->ZumenRatio, QStringLiteral("1:500"));
}

TEST_F(DrawingCheckTest, EachSeededFaultOfA03ListGivesItsFinding)
{
    const QString common = QStringLiteral("共通情報"), guideline = Element(QStringLiteral("適用要領基準"), QStringLiteral("土木200406-01"));
    // The guideline edition is always included, so that its absence does not add a finding to
    // cases about work types or sub-folders. The "no guideline" case therefore builds its block by
    // hand.
    auto commonWith = [&](const QString &inner) { return Element(common, guideline + inner); };
    auto work = [](const char *v) { return Element(QStringLiteral("対象工種-数値"), QLatin1String(v)); };
    // The summary is always filled in, leaving the number as the one thing a case can get wrong.
    // An added number must lie in 100 to 999, so 099 is a finding and 150 is not.
    auto added = [](const char *n) {
        return Element(QStringLiteral("追加工種"), Element(QStringLiteral("追加対象工種-数値"), QLatin1String(n))
                                                 + Element(QStringLiteral("追加対象工種-概要"), QStringLiteral("追加")));
    };
    auto layer = [](const QString &inner) { return Element(QStringLiteral("その他"), Element(QStringLiteral("新規レイヤ"), inner)); };
    const QString layerName = QStringLiteral("新規レイヤ-略語"), layerNote = QStringLiteral("新規レイヤ-概要");
    // A base point given by plane coordinates alone, without latitude and longitude. This
    // satisfies a plan view, as the "zone 07" case shows with no finding. The %1 is filled with
    // the zone by arg() in each case.
    const QString planeOnly = Element(QStringLiteral("基準点情報"),
                                Element(QStringLiteral("測地系"), QStringLiteral("01"))
                                    + Element(QStringLiteral("平面直角座標"),
                                        Element(QStringLiteral("基準点情報平面直角座標系番号"), QStringLiteral("%1"))
                                            + Element(QStringLiteral("基準点情報平面直角座標X座標"), QStringLiteral("1000"))
                                            + Element(QStringLiteral("基準点情報平面直角座標Y座標"), QStringLiteral("2000"))));
    // The zone needs both the range and two digits: 00 and 20 lie just outside 01 to 19, and 7 is
    // in range but has one digit. 07 passes.
    const QString zone = QStringLiteral("基準点情報平面直角座標系番号は 01～19 までの2桁の数字で記入しなければなりません。");
    // One seeded fault for each row, with everything else sound. Some rows pass on purpose: a
    // single unused added work type (150) is let through, while two (150 and 151) give a finding
    // each, and an unknown kind XX passes once the drawing declares it as added.
    struct Case
    {
        const char *what;
        QString body;
        // The drawing standard handed to setStandardType. Code 5 serves nearly all rows; code 6 is
        // there because 追加図面種類 is reported as a tag that edition does not have, and the
        // three-letter XYZ is reported as too long as well.
        std::int32_t code;
        // Exact and in order. Tag 18 marks the common block and tag 20 a drawing, with the
        // drawing's number as the last value; in this table tag 2 goes with findings on the list
        // as a whole and on missing files.
        CheckFindings expected;
        // Only the last row overrides this. It claims version 02 while being checked as an 03
        // list, which gives the DTD finding ahead of the one for the unknown tag.
        QString version = QStringLiteral("03");
    } cases[] = {
        {"no common block", Drawing03(), 5,
         {{QStringLiteral("対象工種-数値 '001' が共通情報の '対象工種-数値' に記入されていません。"), 20, 37, 1},
          {QStringLiteral("共通情報を記入して下さい。"), 2, 0, 1}}},
        {"two common blocks", kSoundCommon03 + kSoundCommon03 + Drawing03(), 5,
         {{QStringLiteral("対象工種-数値 '001' が重複しています。"), 18, 0, 0},
          {QStringLiteral("共通情報が複数記入されています。"), 2, 0, 1}}},
        {"no drawing", kSoundCommon03, 5, {{QStringLiteral("図面情報を記入して下さい。"), 20, 0, 0}}},
        {"no guideline", Element(common, work("001")) + Drawing03(), 5, {{QStringLiteral("適用要領基準を記入して下さい。"), 18, 0, 0}}},
        {"declared twice and not three digits", commonWith(work("001") + work("002") + work("001") + work("1")) + Drawing03(), 5,
         {{QStringLiteral("対象工種-数値 '001' が重複しています。"), 18, 0, 0},
          {QStringLiteral("対象工種-数値は 3桁の数字で記入しなければなりません。"), 18, 0, 0}}},
        {"one added work type undeclared", commonWith(work("001") + added("150")) + Drawing03(), 5, {}},
        {"two added work types undeclared", commonWith(work("001") + added("150") + added("151")) + Drawing03(), 5,
         {{QStringLiteral("未使用の追加工種 '150'が定義されています。不要な追加対象工種は削除して下さい"), 18, 0, 0},
          {QStringLiteral("未使用の追加工種 '151'が定義されています。不要な追加対象工種は削除して下さい"), 18, 0, 0}}},
        {"added work type below range", commonWith(work("001") + added("099")) + Drawing03(), 5,
         {{QStringLiteral("追加対象工種-数値は 100～999までの数字で記入しなければなりません。"), 18, 0, 0}}},
        {"sub-folder without summary",
         commonWith(work("001") + Element(QStringLiteral("サブフォルダ"), Element(QStringLiteral("追加サブフォルダ名称"), QStringLiteral("PART1"))))
             + Drawing03(QStringLiteral("D0PL001Z.P21"), Element(QStringLiteral("格納サブフォルダ"), QStringLiteral("part1"))),
         5,
         {{QStringLiteral("追加サブフォルダ名称の概要を記入して下さい。'追加サブフォルダ名称'と'追加サブフォルダ名称の概要'は両方とも記入してください。"), 18, 0, 0},
          {QStringLiteral("ファイル 'D0PL001Z.P21' が見つかりません。"), 2, 0, 1},
          {QStringLiteral("格納サブフォルダ 'part1'が共通情報の 'サブフォルダ 'に記入されていません。"), 20, 49, 1}}},
        {"plan view without base point", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), QString()), 5,
         {{QStringLiteral("「位置図」「平面図」「一般図」の場合、緯度経度、又は平面直角座標のどちらか片方は必須記入となります。"), 20, 8, 1}}},
        {"kind not in the standard", kSoundCommon03 + Drawing03(QStringLiteral("D0XX001Z.P21")), 5,
         {{QStringLiteral("図面ファイル名 中の図面種類 'XX' は対象工種の図面種類として基準(案)で定義されていません。対象工種-数値を記入するか、図面ファイル名を変更してください。"), 20, 37, 1}}},
        {"kind added by the drawing itself",
         kSoundCommon03 + Drawing03(QStringLiteral("D0XX001Z.P21"),
                                    Element(QStringLiteral("追加図面種類"), Element(QStringLiteral("追加図面種類-略語"), QStringLiteral("XX")))),
         5, {}},
        {"added kind the standard has",
         kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"),
                                    Element(QStringLiteral("追加図面種類"), Element(QStringLiteral("追加図面種類-略語"), QStringLiteral("PL")))),
         5, {{QStringLiteral("追加図面種類 'PL' は対象工種において '平面図' として定義されているので追加できません。"), 20, 38, 1}}},
        {"added kind under the communication edition",
         kSoundCommon03 + Drawing03(QStringLiteral("D0EA001Z.P21"),
                                    Element(QStringLiteral("追加図面種類"), Element(QStringLiteral("追加図面種類-略語"), QStringLiteral("XYZ")))),
         6,
         {{QStringLiteral("入力文字数が最大数を超えています。"), 20, 39, 1},
          {QStringLiteral("追加図面種類は「CAD製図基準(案) 電気通信設備編 平成16年6月 国土交通省」には存在しないタグです。"), 20, 38, 1}}},
        {"work type out of range", commonWith(work("036")) + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), QString(), QStringLiteral("036")), 5,
         {{QStringLiteral("対象工種-数値 は 001～035（追加工種の場合は100～999）の範囲で記入してください。"), 20, 37, 1},
          {QStringLiteral("「位置図」「平面図」「一般図」の場合、緯度経度、又は平面直角座標のどちらか片方は必須記入となります。"), 20, 8, 1}}},
        {"added work type of the drawing", commonWith(work("150") + added("150")) + Drawing03(QStringLiteral("D0ZZ001Z.P21"), QString(), QString(), QStringLiteral("150")), 5, {}},
        {"zone 00", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), planeOnly.arg(QStringLiteral("00"))), 5,
         {{zone, 20, 46, 1}}},
        {"zone 20", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), planeOnly.arg(QStringLiteral("20"))), 5,
         {{zone, 20, 46, 1}}},
        {"zone 07", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), planeOnly.arg(QStringLiteral("07"))), 5, {}},
        {"zone 7", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), QString(), planeOnly.arg(QStringLiteral("7"))), 5,
         {{zone, 20, 46, 1}}},
        {"layer summary only", kSoundCommon03 + Drawing03(QStringLiteral("D0LS001Z.P21"), layer(Element(layerNote, QStringLiteral("背景")))), 5,
         {{QStringLiteral("新規レイヤ-略語を記入して下さい。'新規レイヤ-略語'と'新規レイヤ-概要'はセットで記入してください。"), 20, 51, 1}}},
        {"layer name only", kSoundCommon03 + Drawing03(QStringLiteral("D0LS001Z.P21"), layer(Element(layerName, QStringLiteral("D-BGD")))), 5,
         {{QStringLiteral("新規レイヤ-概要を記入して下さい。'新規レイヤ-略語'と'新規レイヤ-概要'はセットで記入してください。"), 20, 52, 1}}},
        {"layer name against the rule",
         kSoundCommon03 + Drawing03(QStringLiteral("D0LS001Z.P21"), layer(Element(layerName, QStringLiteral("X-BGD")) + Element(layerNote, QStringLiteral("背景")))), 5,
         {{QStringLiteral("新規レイヤ-略語 'X-BGD' はレイヤ名の命名規則に準拠していません。"), 20, 51, 1}}},
        {"two scales", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), Element(QStringLiteral("縮尺"), QStringLiteral("1:100"))), 5,
         {{QStringLiteral("縮尺が複数記入されています。複数の縮尺が混在する場合は、代表の縮尺を記入します。"), 20, 5, 1}}},
        {"drawing file missing", kSoundCommon03 + Drawing03(QStringLiteral("D0PL009Z.P21")), 5,
         {{QStringLiteral("ファイル 'D0PL009Z.P21' が見つかりません。"), 2, 0, 1}}},
        {"file type not permitted", kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.DWG")), 5,
         {{QStringLiteral("図面ファイル [D0PL001Z.DWG] は許可されたファイル種類ではありません。"), 20, 2, 1},
          {QStringLiteral("ファイル 'D0PL001Z.DWG' が見つかりません。"), 2, 0, 1}}},
        {"unknown element and DTD version",
         kSoundCommon03 + Drawing03(QStringLiteral("D0PL001Z.P21"), Element(QStringLiteral("備考"), QStringLiteral("x"))), 5,
         {{QStringLiteral("DTD バージョンが不明です。"), 2, 0, 0}, {QStringLiteral("'備考' は不明なタグ名です。"), 2, 0, 0}},
         QStringLiteral("02")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each row, so that a file name is found only if this row's own check() wrote
        // it.
        folder = NewScratchFolder(QStringLiteral("x"));
        EXPECT_EQ(check03(List(c.body, c.version), c.code), c.expected);
    }
}

TEST_F(DrawingCheckTest, TheListsTagsFollowWhichListIsChecked)
{
    // Three faults at once, one for each group of tags: no guideline edition, a drawing file that
    // is not there, and a second scale.
    const QString body = Element(QStringLiteral("共通情報"), Element(QStringLiteral("対象工種-数値"), QStringLiteral("001")))
                         + Drawing03(QStringLiteral("D0PL009Z.P21"), Element(QStringLiteral("縮尺"), QStringLiteral("1:100")));
    const QString twoScales = QStringLiteral("縮尺が複数記入されています。複数の縮尺が混在する場合は、代表の縮尺を記入します。");
    const QString missing = QStringLiteral("ファイル 'D0PL009Z.P21' が見つかりません。");
    EXPECT_EQ(check03(List(body), 5, true), (CheckFindings{{QStringLiteral("適用要領基準を記入して下さい。"), 18, 0, 0},
                                                      {missing, 2, 0, 1},
                                                      {twoScales, 20, 5, 1}}));
    folder = NewScratchFolder(QStringLiteral("x"));
    // The same list checked as DRAWINGF. Texts, order, sub-tags and info ids stay the same and
    // only the tags move: 18 becomes 28, 2 becomes 5 and 20 becomes 30.
    EXPECT_EQ(check03(List(body), 5, false), (CheckFindings{{QStringLiteral("適用要領基準を記入して下さい。"), 28, 0, 0},
                                                       {missing, 5, 0, 1},
                                                       {twoScales, 30, 5, 1}}));
}

TEST_F(DrawingCheckTest, EachSeededFaultOfA02ListGivesItsFinding)
{
    // Both texts ask for one complete set of coordinates, but for different blocks: this one
    // belongs to the location (sub-tag 7), the next to the base point (sub-tag 8).
    const QString boundary = QStringLiteral("「位置図」「平面図」「一般図」の場合、境界座標関連事項、又は平面直角座標関連事項のどちらか片方は全項目必須記入となります。");
    const QString base = QStringLiteral("「位置図」「平面図」「一般図」の場合、緯度･経度、又は平面直角座標関連事項のどちらか片方は全項目必須記入となります。");
    struct Case
    {
        const char *what;
        // The whole document rather than a body, because the rows also vary the version in the
        // header. The same 03 header passes under code 1 and gives the DTD finding under code 2.
        QString xml;
        std::int32_t code;
        // The partial base point expects two findings from one element: the zone 7 lacks its
        // second digit, and the zone without its X and Y does not make a complete set.
        CheckFindings expected;
    } cases[] = {
        {"no software block", List(Drawing02(), QStringLiteral("02")), 2,
         {{QStringLiteral("ソフトウェア情報を記入して下さい。"), 19, 0, 1}}},
        {"general view without location", List(Software02() + Drawing02(QString()), QStringLiteral("02")), 2,
         {{boundary, 20, 7, 1}}},
        {"general view with a partial base point",
         List(Software02()
                  + Drawing02(kBoundary02, Element(QStringLiteral("基準点情報"), Element(QStringLiteral("基準点情報平面直角座標系番号"), QStringLiteral("7")))),
              QStringLiteral("02")),
         2,
         {{QStringLiteral("基準点情報平面直角座標系番号は 01～19 までの2桁の数字で記入しなければなりません。"), 20, 8, 1},
          {base, 20, 8, 1}}},
        {"code 1 does not look at the version", List(Software02() + Drawing02(), QStringLiteral("03")), 1, {}},
        {"code 2 does", List(Software02() + Drawing02(), QStringLiteral("03")), 2,
         {{QStringLiteral("DTD バージョンが不明です。"), 2, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder = NewScratchFolder(QStringLiteral("x"));
        EXPECT_EQ(check02(c.xml, c.code), c.expected);
    }
}

TEST_F(DrawingCheckTest, GuidelineModeFixesEverySwitchAndOwnSettingsAreReadOtherwise)
{
    const QString key = QStringLiteral("xmlchk\\DRAWINGS03");
    // A file date far outside the construction period, a decimal drawing number, an .sfc file.
    const QString body = kSoundCommon03
                         + Drawing03(QStringLiteral("D0PL001Z.P21")).replace(Element(QStringLiteral("図面番号"), QStringLiteral("1")),
                                                                             Element(QStringLiteral("図面番号"), QStringLiteral("1.5")))
                         + Drawing03(QStringLiteral("D0LS002Z.sfc"), QString(), QString())
                         + Drawing03(QStringLiteral("D0LS003Z.DWG"), QString(), QString());
    // These three values are chosen to differ in effect from guideline mode: dates checked,
    // contents check off and SFC permitted. If the first run read them, its findings would change.
    StoreText(key, QStringLiteral("DRDateCheck"), QStringLiteral("1"));
    StoreText(key, QStringLiteral("DRContentsCheck"), QStringLiteral("0"));
    StoreText(key, QStringLiteral("DRFileTypeDefault"), QStringLiteral("P21|SFC"));
    const QStringList files = {QStringLiteral("D0PL001Z.P21"), QStringLiteral("D0LS002Z.sfc"), QStringLiteral("D0LS003Z.DWG")};
    // The folder and the checker are both made inside, after the settings have been stored, so
    // each run sees the settings as they stand when it is called.
    auto run = [&] {
        folder = NewScratchFolder(QStringLiteral("x"));
        CheckDRAWING03 checker;
        // Dates are whole numbers of the form year, month, day: 20990101 to 20991231. Files
        // written during the test are older than that, so the date check has something to report
        // whenever it is on.
        checker.setDateMin(20990101);
        checker.setDateMax(20991231);
        return check(checker, List(body), 5, files);
    };
    const CheckFindings guideline = run();
    // None of the stored values has any effect: no date finding appears although DRDateCheck is 1,
    // and the .sfc file is refused although SFC is in the stored types.
    EXPECT_EQ(guideline, (CheckFindings{{QStringLiteral("小数点が使用されています。"), 20, 6, 1},
                                   {QStringLiteral("使用禁止文字が使用されています。"), 20, 2, 2},
                                   {QStringLiteral("図面ファイル [D0LS002Z.sfc] は許可されたファイル種類ではありません。"), 20, 2, 2},
                                   {QStringLiteral("図面ファイル [D0LS003Z.DWG] は許可されたファイル種類ではありません。"), 20, 2, 3}}));

    // With this switch at 0 the DRAWINGS list is checked by the stored settings. The DRAWINGF
    // tests below use DFDataCheck for the same purpose.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DSDataCheck"), QStringLiteral("0"));
    const CheckFindings own = run();
    // Of the four guideline findings, those on the .sfc drawing are gone while the decimal number
    // and the DWG file remain; three date findings join them, making five. The size is asserted
    // first because the entries are indexed below.
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[0], (CheckFinding{QStringLiteral("小数点が使用されています。"), 20, 6, 1}));
    EXPECT_EQ(own[1], (CheckFinding{QStringLiteral("図面ファイル [D0LS003Z.DWG] は許可されたファイル種類ではありません。"), 20, 2, 3}));
    // The date findings come after those of the list itself, one for each file in list order:
    // entry 2 is drawing 1, entry 4 is drawing 3. The DWG file is dated too, though its type is
    // refused. Only the end of the text is compared, as it begins with the scratch path.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(own[std::size_t(2 + i)].text.endsWith(files[i] + QStringLiteral("]の最終更新日が工期内に収まっていません。")))
            << own[std::size_t(2 + i)].text.toStdString();
        EXPECT_EQ(own[std::size_t(2 + i)].tag, 20);
        EXPECT_EQ(own[std::size_t(2 + i)].infoId, i + 1);
    }
}

TEST_F(DrawingCheckTest, TheLayerCheckOfADrawingFileIsReportedWithTheDrawingsIdWhenTheLayerCheckerCannotRun)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DFDataCheck"), QStringLiteral("0"));
    // Switches on the layer check of the drawing files. It takes effect only together with
    // DFDataCheck at 0, since guideline mode would pass over stored settings.
    StoreText(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRZumenLayer"), QStringLiteral("1"));
    CheckDRAWING03 checker;
    checker.setIsS(false);
    // check() writes D0PL001Z.P21 with a single "x", which the layer checker cannot read as a
    // drawing. The failure must appear as one finding on that drawing and must not make Check()
    // return false.
    const CheckFindings found = check(checker, List(kSoundCommon03 + Drawing03()), 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].text.startsWith(QStringLiteral("図面ファイル[")));
    EXPECT_TRUE(found[0].text.endsWith(QStringLiteral("D0PL001Z.P21]のチェックに失敗しました。")));
    EXPECT_EQ(found[0].tag, 30);
    EXPECT_EQ(found[0].infoId, 1);
}

TEST_F(DrawingCheckTest, TheLayerCheckerReportsADrawingsUndefinedAndWorkLayersAndItsMachineDependentCharacters)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DFDataCheck"), QStringLiteral("0"));
    for (const char *name : {"DRZumenLayer", "DRCharacterCheck"})
        StoreText(QStringLiteral("xmlchk\\DRAWINGF03"), QLatin1String(name), QStringLiteral("1"));
    // Written before check() runs, which then gets an empty file list so that it does not replace
    // this drawing with "x". S-BGD is a sound layer and must stay unmentioned. The text holds
    // \X2\2460\X0\, the exchange format's escape for U+2460, reported below as ①.
    WriteFile(folder + QStringLiteral("/DRAWINGF/D0PL001Z.P21"),
              P21Drawing({QStringLiteral("S-BGD"), QStringLiteral("X-ABC"), QStringLiteral("C-WORK")},
                         QStringLiteral("\\X2\\2460\\X0\\")));
    CheckDRAWING03 checker;
    checker.setIsS(false);
    const CheckFindings found = check(checker, List(kSoundCommon03 + Drawing03()), 5, {});
    ASSERT_EQ(found.size(), 3u);
    // The list composes the path with a backslash before the file name; the finding names the file
    // in the system's own form.
    const QString head = QStringLiteral("図面ファイル[") + QDir::toNativeSeparators(folder + QStringLiteral("/DRAWINGF/D0PL001Z.P21]"));
    EXPECT_EQ(found[0], (CheckFinding{head + QStringLiteral("内に、基準（案）で定義されていないレイヤ名「X-ABC」が使用されています。"), 30, 0, 1}));
    // C-WORK is reported in a wording apart from that of X-ABC: the layer is allowed if both
    // parties have agreed on it, so this finding is a notice and not an undefined name.
    EXPECT_EQ(found[1], (CheckFinding{head + QStringLiteral("内で、その他の構造物を表すレイヤまたは作業レイヤ「C-WORK」が使用されていますが、"
                                                       "受発注者間で協議の上使用していれば問題ありません。"),
                                 30, 0, 1}));
    EXPECT_EQ(found[2], (CheckFinding{head + QStringLiteral("内で利用禁止文字「①」が使用されています。"), 30, 0, 1}));
}

TEST_F(DrawingCheckTest, TheFilePassNamesADrawingFileInTheSystemsOwnFormAndAGoneFileUnderTheGeneralFindings)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DFDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRDateCheck"), QStringLiteral("1"));
    // The export's source comments: the project folder as the system gives it, the rest composed
    // with backslashes.
    const QString project = folder + QStringLiteral("/工事 データ");
    // The file name is followed by an XML comment holding its source path. The drawings lie under
    // the project folder and not beside the list, so they are found through that comment; the name
    // shown in findings must not include it.
    const auto drawing = [&](const QString &name) {
        return Drawing03(name + QStringLiteral("<!--") + SourcePathComment(project + QStringLiteral("\\DRAWINGF\\") + name)
                         + QStringLiteral("-->"));
    };
    WriteFile(project + QStringLiteral("/DRAWINGF/D0PL001Z.P21"), "x");
    FileGoneDuringTheCheck<CheckDRAWING03> checker;
    checker.setIsS(false);
    // Present when the check starts and gone by the time the file pass opens it. Drawing 1 stays
    // in place and drawing 3 is never written, so the three drawings cover the three outcomes.
    checker.gone = WriteFile(project + QStringLiteral("/DRAWINGF/D0PL002Z.P21"), "x");
    checker.setDateMin(20990101);
    checker.setDateMax(20991231);
    const CheckFindings found =
        check(checker, List(kSoundCommon03 + drawing(QStringLiteral("D0PL001Z.P21")) + drawing(QStringLiteral("D0PL002Z.P21"))
                            + drawing(QStringLiteral("D0PL003Z.P21"))),
              5, {});
    const QString shown = QDir::toNativeSeparators(project + QStringLiteral("/DRAWINGF/"));
    // Drawing 3 is missed while the list is read and is named by its file name alone, under tag 5
    // with its id. Drawing 2 passes that step, so the file pass reports it with its full path, and
    // with info id 0 instead of 2.
    EXPECT_EQ(found, (CheckFindings{{QStringLiteral("ファイル 'D0PL003Z.P21' が見つかりません。"), 5, 0, 3},
                                    {QStringLiteral("図面ファイル[") + shown
                                         + QStringLiteral("D0PL001Z.P21]の最終更新日が工期内に収まっていません。"),
                                     30, 0, 1},
                                    {QStringLiteral("図面ファイル[") + shown + QStringLiteral("D0PL002Z.P21]が見つかりません。"), 30, 0, 0}}));
    for (const CheckFinding &finding : found)
        EXPECT_FALSE(finding.text.contains(u'\\')) << finding.text.toStdString();
}

// A disc whose names read in lower case: each drawing file is found in the one listing kept of its
// folder, so the check says what it says of the names as listed and lists the folder a few times,
// however many drawings the list names.
TEST_F(DrawingCheckTest, DrawingFilesThatReadInLowerCaseCostNoListingOfTheirFolderEach)
{
    constexpr int kDrawings = 30;
    QString blocks;
    QStringList names;
    for (int i = 1; i <= kDrawings; ++i) {
        // The number is padded to three digits, so 7 gives D0PL007Z.P21, the form of the other
        // sound names.
        names << QStringLiteral("D0PL%1Z.P21").arg(i, 3, 10, QLatin1Char('0'));
        blocks += Drawing03(names.last());
    }
    const QString xml = List(kSoundCommon03 + blocks);
    CheckDRAWING03 asListed;
    // The run with names as listed supplies the expected findings, so the test compares the two
    // spellings with each other instead of fixing a result of its own.
    const CheckFindings expected = check(asListed, xml, 5, names);

    const QString dir = folder + QStringLiteral("/DRAWINGS");
    // The whole folder goes, list included. Otherwise the first run's upper-case files would still
    // be there and the lower-case names would never be needed.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    for (const QString &name : names)
        WriteFile(dir + QLatin1Char('/') + name.toLower(), "x");
    const QString list = WriteFile(dir + QStringLiteral("/drawings.xml"), codepage::ToCP932(xml));
    // The folder has just been emptied and refilled. Waiting here and starting the watch only
    // afterwards keeps that work out of the count, which should cover the check alone.
    ASSERT_TRUE(WaitUntilSettled({folder, dir}));
    FolderReads reads({dir});
    if (!reads.watching())
        GTEST_SKIP() << "folder reads cannot be watched here";

    // The steps of check() are repeated by hand because calling it would write the list again
    // under its upper-case name, and while the folder is being watched.
    CheckDRAWING03 checker;
    checker.setIsS(true);
    checker.setFileName(list);
    checker.setStandardType(5);
    checker.setAllowedRoots({QDir(folder).absolutePath()});
    EXPECT_TRUE(checker.Check());
    CheckFindings found;
    for (const CErrorLog &log : *checker.ErrorLogs())
        found.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID(), log.ErrInfoID()});
    EXPECT_EQ(found, expected);
    EXPECT_EQ(checker.DrawingInfoDt()->Count(), kDrawings);
    // The limit covers the whole check of 30 drawings. One listing for each drawing would reach at
    // least 30, so a lookup that goes back to the folder every time fails here.
    EXPECT_LE(reads.take()[dir.toStdString()], 3);
}

TEST_F(DrawingCheckTest, TheStandardsRulesForWorkTypesKindsFileTypesAndLayerNames)
{
    // NotDefined means that the standard's table was consulted and lacks the mark, as with XX or
    // lower-case pl. NotLookedUp means that there was nothing to consult: a mark of three letters,
    // a work type not of three digits, an added one such as 150, or base types such as 035.
    struct Kind
    {
        std::int32_t standard;
        const char *workType, *mark;
        int result;
        const char *name;
    } kinds[] = {
        {5, "001", "PL", drawing_kind::Defined, "平面図"}, {5, "006", "DT", drawing_kind::Defined, "詳細図"},
        {5, "001", "XX", drawing_kind::NotDefined, ""},   {5, "035", "PL", drawing_kind::NotLookedUp, ""},
        {6, "025", "EA", drawing_kind::NotLookedUp, ""},  {7, "511", "PL", drawing_kind::NotLookedUp, ""},
        {8, "010", "PL", drawing_kind::NotLookedUp, ""},  {5, "001", "PLX", drawing_kind::NotLookedUp, ""},
        {5, "1", "PL", drawing_kind::NotLookedUp, ""},    {5, "150", "PL", drawing_kind::NotLookedUp, ""},
        {7, "501", "PL", drawing_kind::Defined, "平面図"}, {5, "001", "pl", drawing_kind::NotDefined, ""},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(std::string(k.workType) + k.mark);
        QString name;
        EXPECT_EQ(LookUpDrawingKind(k.standard, QLatin1String(k.workType), QLatin1String(k.mark), &name), k.result);
        // The name is filled in only for a defined kind; for the other two results it must still
        // be empty. The table holds it as UTF-8, unlike the plain ASCII work type and mark.
        EXPECT_EQ(name, QString::fromUtf8(k.name));
    }
    // The ranges are tested at their edges. Standard 7 starts its base types at 501 and its added
    // ones at 600, so 599 is not an added type. Standard 5 ends its base types at 35, which is why
    // 036 is a finding in the 03 table.
    EXPECT_EQ(WorkTypeRangesOf(7).baseLow, 501);
    EXPECT_TRUE(WorkTypeRangesOf(7).inAdded(600));
    EXPECT_FALSE(WorkTypeRangesOf(7).inAdded(599));
    EXPECT_FALSE(WorkTypeRangesOf(5).inBase(36));

    // The ending is compared without regard to case and as a whole, so XP21 is not P21. A name
    // needs text before the dot. A blank entry in the list is passed over, but entries are not
    // trimmed: " SFC" does not match A.SFC. An empty list permits nothing.
    const struct
    {
        const char *name, *types;
        bool allowed;
    } types[] = {{"D0PL001Z.p21", "P21", true},  {"P21", "P21", false},          {".P21", "P21", false},
                 {"A.sfc", "P21|SFC", true},     {"A.DWG", "P21|SFC", false},    {"A.SFC", "P21| |SFC", true},
                 {"A.SFC", "P21| SFC", false},   {"A.P21", "", false},           {"A.XP21", "P21", false}};
    for (const auto &t : types)
        EXPECT_EQ(IsAllowedFileType(QLatin1String(t.name), QLatin1String(t.types)), t.allowed) << t.name << " " << t.types;

    // The middle part may be empty, so C--X passes, but a third hyphen does not. Lower-case
    // letters, underscores, blanks, a missing hyphen and a first letter such as X each make the
    // name fail.
    const struct
    {
        const char *name;
        bool ok;
    } layers[] = {{"D-BGD", true},  {"S-STR-TXT", true}, {"C--X", true},   {"C---X", false}, {"M-ABC_1", false},
                  {"s-ABC", false}, {"DBGD", false},     {"X-BGD", false}, {"", false},      {"D-B GD", false}};
    for (const auto &l : layers)
        EXPECT_EQ(IsLayerName(QLatin1String(l.name)), l.ok) << l.name;
    // Full-width letters look like D-BGD but are other characters and must fail. They cannot be
    // held in a Latin-1 string, so this name stands outside the table.
    EXPECT_FALSE(IsLayerName(QStringLiteral("D-ＢＧＤ")));
}

TEST_F(DrawingCheckTest, TheDriverPicksTheFamilyByDrawingStandardAndTheListByDocument)
{
    // Codes 1 and 3 belong to the 02 family, 5 and 8 to the 03 family. Each family is tried with
    // both documents, so a mix-up of code and document shows.
    const struct
    {
        CheckDocument document;
        std::int32_t code;
        bool family02, isS;
    } cases[] = {{CheckDocument::DrawingS, 1, true, true},  {CheckDocument::DrawingF, 3, true, false},
                 {CheckDocument::DrawingS, 5, false, true}, {CheckDocument::DrawingF, 8, false, false}};
    for (const auto &c : cases) {
        const std::unique_ptr<Checker> checker = CreateChecker(c.document, c.code);
        // CreateChecker returns the general Checker, so the cast is needed to reach IsS(). The
        // pointer is only borrowed; the unique_ptr above owns the checker and must outlive it.
        const auto *drawing = dynamic_cast<CheckDRAWING *>(checker.get());
        ASSERT_TRUE(drawing);
        EXPECT_EQ(dynamic_cast<CheckDRAWING02 *>(checker.get()) != nullptr, c.family02);
        // The driver has to set this from the document itself, as nothing in the test calls
        // setIsS. It decides the tags of the findings.
        EXPECT_EQ(drawing->IsS(), c.isS);
    }
}

} // namespace
} // namespace dt::test
