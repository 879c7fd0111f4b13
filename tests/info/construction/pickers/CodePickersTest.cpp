// The keyword, field, route and work-type pickers' rules, headless, on small masters made here and on
// the shipped ones, and the case-number picker's composition and splitting with its office lists.
#include "info/construction/pickers/PickerFixtures.h"

#include "info/construction/pickers/CodePathPickerModel.h"
#include "info/construction/pickers/frmSelectAnkenNoModel.h"
#include "info/construction/pickers/frmSelectKeywordModel.h"
#include "info/construction/pickers/frmSelectKosyuModel.h"


using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Selects an entry by the exact text it shows, as a user would, so the tests need not know list
// positions. The level must already be filled, which means the levels above it are chosen first.
// If a text occurs twice, the first one is taken.
void pick(CodePickerModel &model, int level, const QString &text)
{
    const int index = int(texts(model, level).indexOf(text));
    // A missing text makes indexOf give -1. The fatal assertion then leaves only this helper: the
    // calling test runs on with its former selection, so later failures in that test may merely
    // follow from this one.
    ASSERT_GE(index, 0) << text.toStdString() << " not in level " << level;
    model.Select(level, index);
}

// ---- keywords ---------------------------------------------------------------------------------------

QString keywordFixture()
{
    // Each lower table repeats the codes of the levels above it, and those codes alone link a row
    // to its parent. The rows give one branch for each depth: 01/01/002/001 reaches the fourth
    // level, 01/01/001 ends at the third, and 01/02, 02/01 and 03/01 end at the second. The spaces
    // around Dam are there to test trimming.
    return MakeMaster(QStringLiteral("NNCode.dat"),
        {{QStringLiteral("tKeyword1"), {"code1", "keyword1"}, {{"01", "農業水利"}, {"02", "農地整備"}, {"03", "防災"}}},
         {QStringLiteral("tKeyword2"), {"Code1", "code2", "keyword2"},
          {{"01", "01", "用水"}, {"01", "02", "排水"}, {"02", "01", "区画整理"}, {"03", "01", " Dam "}}},
         {QStringLiteral("tKeyword3"), {"Code1", "Code2", "code3", "keyword3"}, {{"01", "01", "001", "頭首工"}, {"01", "01", "002", "用水路"}}},
         {QStringLiteral("tKeyword4"), {"Code1", "Code2", "Code3", "code4", "keyword4"}, {{"01", "01", "002", "001", "開水路"}}}});
}

// Walks one model through branches of different depth without reopening it, so it also checks that
// the greyed state and the keyword of one branch do not linger when an entry higher up is chosen
// anew.
TEST(NNKeywordPicker, TheTreeMayEndAtAnyLevelAndTheDeepestReachedLevelGivesTheKeyword)
{
    frmSelectNNKeywordModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(keywordFixture()));
    const QString none = QString::fromUtf16(frmSelectNNKeywordModel::kAbsent);

    // A branch that ends at the third level: the fourth shows "(なし)" greyed and the third chooses.
    pick(model, 0, "農業水利");
    pick(model, 1, "用水");
    // 用水 has two third-level rows, so neither is chosen at once, and a branch that still goes
    // deeper cannot be confirmed halfway.
    EXPECT_FALSE(model.ChooseEnabled());
    pick(model, 2, "頭首工");
    // The level below a finished branch is not left empty but holds the placeholder as its single
    // entry. It must stay unchosen although single entries are otherwise chosen at once, or the
    // placeholder would become the keyword.
    EXPECT_EQ(texts(model, 3), QStringList{none});
    EXPECT_FALSE(model.LevelEnabled(3));
    EXPECT_TRUE(model.ChooseEnabled());
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "頭首工");

    // One that reaches the fourth, through a single entry chosen at once.
    pick(model, 2, "用水路");
    EXPECT_TRUE(model.LevelEnabled(3));
    EXPECT_EQ(model.CurrentText(3), "開水路");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "開水路");

    // One that ends at the second: lists 3 and 4 greyed, the keyword trimmed.
    pick(model, 1, "排水");
    EXPECT_FALSE(model.LevelEnabled(2));
    EXPECT_FALSE(model.LevelEnabled(3));
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "排水");
    pick(model, 0, "防災");
    EXPECT_TRUE(model.ChooseEnabled()); // its only second-level entry was chosen at once
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "Dam");

    // "(なし)" can never be chosen, neither as a keyword nor as an entry.
    model.Select(2, 0);
    // The current branch is 防災, which ends at the second level, so entry 0 of the third list is
    // the placeholder. Selecting it is ignored and the index stays at -1.
    EXPECT_EQ(model.CurrentIndex(2), -1);
    EXPECT_NE(model.SelectKeyword(), none);
    // Double clicks choose from the second level on.
    EXPECT_FALSE(model.ChoosesOnDoubleClick(0));
    EXPECT_TRUE(model.ChoosesOnDoubleClick(1));
}

TEST(NNKeywordPicker, AFirstLevelEntryWithoutSecondLevelRowsIsAKeywordOfItsOwn)
{
    // Code 09 has no row in tKeyword2, which makes it a branch of one level. The two deepest
    // tables are empty but still present with their columns.
    const QString path = MakeMaster(QStringLiteral("NNCode.dat"),
        {{QStringLiteral("tKeyword1"), {"code1", "keyword1"}, {{"01", "農業水利"}, {"09", "その他"}}},
         {QStringLiteral("tKeyword2"), {"Code1", "code2", "keyword2"}, {{"01", "01", "用水"}}},
         {QStringLiteral("tKeyword3"), {"Code1", "Code2", "code3", "keyword3"}, {}},
         {QStringLiteral("tKeyword4"), {"Code1", "Code2", "Code3", "code4", "keyword4"}, {}}});
    frmSelectNNKeywordModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(path));
    pick(model, 0, "その他");
    for (int level = 1; level < 4; ++level)
        EXPECT_FALSE(model.LevelEnabled(level)) << level;
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "その他");
    // Opening again makes every list choosable.
    ASSERT_TRUE(model.OpenDatabase(path));
    // The previous choice had greyed the three lower lists. Reopening must undo that, or the lists
    // would stay disabled for a branch that does go deeper.
    for (int level = 0; level < 4; ++level)
        EXPECT_TRUE(model.LevelEnabled(level)) << level;
}

TEST(KeywordPicker, AKeywordIsFoundAgainWithoutRegardToCaseAndAnUnknownOneLeavesTheFirstEntry)
{
    // ETC is the second keyword of the second first-level entry, so the search must go beyond the
    // first branch and cannot succeed merely because single entries are chosen at once.
    const QString path = MakeMaster(QStringLiteral("Tecris.dat"),
        {{QStringLiteral("tKeyword1"), {"code1", "keyword1"}, {{"01", "河川"}, {"02", "道路"}}},
         {QStringLiteral("tKeyword2"), {"Code1", "code2", "keyword2"}, {{"01", "01", "堤防"}, {"02", "01", "橋梁"}, {"02", "02", "ETC"}}}});
    frmSelectKeywordModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(path));
    EXPECT_EQ(texts(model, 0), (QStringList{"河川", "道路"}));
    // The keyword alone is given, and the model has to find the parent from it: the row 02/02
    // matches, so 02 is chosen above and ETC below. The result is then the master's spelling, not
    // the lower-case text passed in.
    model.setSelectKeyword(QStringLiteral("etc"));
    EXPECT_EQ(model.CurrentText(0), "道路");
    EXPECT_EQ(model.CurrentText(1), "ETC");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKeyword(), "ETC");

    ASSERT_TRUE(model.OpenDatabase(path));
    model.setSelectKeyword(QStringLiteral("トンネル"));
    EXPECT_EQ(model.CurrentText(0), "河川");
    // 堤防 is the first-level entry's only keyword and is chosen with it.
    EXPECT_EQ(model.CurrentText(1), "堤防");

    // Only the first level chosen: the choice is not allowed.
    const QString two = MakeMaster(QStringLiteral("Tecris.dat"),
        {{QStringLiteral("tKeyword1"), {"code1", "keyword1"}, {{"01", "河川"}, {"02", "道路"}}},
         {QStringLiteral("tKeyword2"), {"Code1", "code2", "keyword2"}, {{"01", "01", "堤防"}, {"01", "02", "護岸"}}}});
    // Here 河川 has two keywords, so unlike in the master above nothing is chosen for the user at
    // the second level and the choice stays closed.
    frmSelectKeywordModel other(hostWorkspace());
    ASSERT_TRUE(other.OpenDatabase(two));
    pick(other, 0, "河川");
    EXPECT_FALSE(other.ChooseEnabled());
    EXPECT_EQ(other.Choose().kind, CodePickerModel::Outcome::Nothing);
}

// ---- fields and routes ---------------------------------------------------------------------------

TEST(BunyaPicker, TheCodeAndNameAreCutFromTheChosenEntriesAndTheCodePreselectsItsPath)
{
    // The code widths are 2, 1, 3 and 1 characters, seven in all. The Null name in tBunya2 tests
    // an entry that has a code but no text.
    const QString path = MakeMaster(QStringLiteral("Tecris.dat"),
        {{QStringLiteral("tBunya1"), {"code1", "bunya1"}, {{"01", "河川"}, {"02", "道路"}}},
         {QStringLiteral("tBunya2"), {"Code1", "code2", "bunya2"}, {{"01", "1", "河川"}, {"01", "2", Null}, {"02", "1", "道路"}}},
         {QStringLiteral("tBunya3"), {"Code1", "Code2", "code3", "bunya3"}, {{"01", "1", "101", "調査"}, {"01", "1", "201", "設計"}, {"02", "1", "201", "設計"}}},
         {QStringLiteral("tBunya4"), {"Code1", "Code2", "Code3", "code4", "bunya4"}, {{"01", "1", "201", "1", "堤防"}, {"01", "1", "201", "2", "護岸"}}}});
    frmSelectBunyaModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(path));
    EXPECT_EQ(texts(model, 0), (QStringList{"01: 河川", "02: 道路"}));
    pick(model, 0, "01: 河川");
    // A Null name still gives an entry, shown as its code, the colon and the space. Tests that
    // pick such an entry must include that trailing space.
    EXPECT_EQ(texts(model, 1), (QStringList{"1: 河川", "2: "}));
    pick(model, 1, "1: 河川");
    pick(model, 2, "201: 設計");
    EXPECT_FALSE(model.ChooseEnabled());
    pick(model, 3, "2: 護岸");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    // The parts join without separators: 01, 1, 201 and 2 give 0112012. The name joins the four
    // texts in the same way, so 河川 appears twice because two levels carry it.
    EXPECT_EQ(model.SelectCode(), "0112012");
    EXPECT_EQ(model.SelectBunya(), "河川河川設計護岸");

    ASSERT_TRUE(model.OpenDatabase(path));
    model.setSelectCode(QStringLiteral("0112011"));
    EXPECT_EQ(model.CurrentText(3), "1: 堤防");
    EXPECT_EQ(model.SelectCode(), "0112011");
    // A part that is no code of its level leaves it and the levels below unchosen.
    ASSERT_TRUE(model.OpenDatabase(path));
    // Cut by the widths 2, 1, 3 and 1 this reads 01, 1, 901 and 1. The first two parts are found,
    // but 901 is no third-level code under 01/1, so the fourth list is never filled.
    model.setSelectCode(QStringLiteral("0119011"));
    EXPECT_EQ(model.CurrentText(1), "1: 河川");
    EXPECT_EQ(model.CurrentIndex(2), -1);
    EXPECT_TRUE(model.Entries(3).isEmpty());
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Nothing);
}

TEST(BunyaPicker, TheMinistrysThreeLevelsGiveASevenCharacterCode)
{
    frmSelectNNBunyaModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(AppFile("NNCode.dat")));
    for (int level = 0; level < 3; ++level) {
        ASSERT_FALSE(model.Entries(level).isEmpty()) << level;
        // A level with a single entry has already chosen it and filled the next one. Only a level
        // still at -1 needs a selection, and going from the top down guarantees that each list is
        // filled before it is used.
        if (model.CurrentIndex(level) < 0)
            model.Select(level, 0);
    }
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectCode().size(), 7);
    const QString code = model.SelectCode();
    ASSERT_TRUE(model.OpenDatabase(AppFile("NNCode.dat")));
    // The code just composed is fed back into a reopened model. Confirming is possible again only
    // if the code was split into parts that lead down to a complete path.
    model.setSelectCode(code);
    EXPECT_TRUE(model.ChooseEnabled());
}

TEST(RosenPicker, TheRouteCodeJoinsTheLevelsCodesAndItsNameTheirNames)
{
    for (const char *master : {"Tecris.dat", "NNCode.dat"}) {
        frmSelectRosenModel model(hostWorkspace());
        ASSERT_TRUE(model.OpenDatabase(AppFile(master)));
        for (int level = 0; level < 3; ++level) {
            ASSERT_FALSE(model.Entries(level).isEmpty()) << master << " " << level;
            if (model.CurrentIndex(level) < 0)
                model.Select(level, 0);
        }
        ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen) << master;
        const QString code = model.SelectRosenCode();
        // The expected values are cut from the shown texts: one digit, one digit and three digits
        // form the code. The names start after the code and its colon and space, so at position 3
        // on the first two levels and at 5 on the third.
        EXPECT_EQ(code, model.CurrentText(0).left(1) + model.CurrentText(1).left(1) + model.CurrentText(2).left(3));
        EXPECT_EQ(model.SelectRosen(), model.CurrentText(0).mid(3) + model.CurrentText(1).mid(3) + model.CurrentText(2).mid(5));

        ASSERT_TRUE(model.OpenDatabase(AppFile(master)));
        model.setSelectRosenCode(code);
        ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
        EXPECT_EQ(model.SelectRosenCode(), code);
        // A first character that is no division chooses nothing.
        ASSERT_TRUE(model.OpenDatabase(AppFile(master)));
        // Only the first character is changed, so the rest is still a valid tail. It must not be
        // matched on its own once the division is unknown.
        model.setSelectRosenCode(QStringLiteral("9") + code.mid(1));
        EXPECT_EQ(model.CurrentIndex(0), -1);
        EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Nothing);
    }
}

TEST(RosenPicker, OnASmallMasterTheLevelsChainAndTheCodeIsMatchedByItsNumbers)
{
    // The routes under 1/1 are 002 and 010, leaving 001 out on purpose, while 2/1 does have a 001.
    // A lookup that ignored the parent codes would therefore find a wrong route. Kind 2/2 has no
    // routes at all.
    const QString path = MakeMaster(QStringLiteral("Tecris.dat"),
        {{QStringLiteral("tRosen1"), {"code1", "rosen1"}, {{"1", "一級水系"}, {"2", "二級水系"}}},
         {QStringLiteral("tRosen2"), {"Code1", "code2", "rosen2"}, {{"1", "1", "直轄"}, {"2", "1", "指定"}, {"2", "2", "補助"}}},
         {QStringLiteral("tRosen3"), {"Code1", "Code2", "code3", "rosen3"},
          {{"1", "1", "002", "利根川"}, {"1", "1", "010", Null}, {"2", "1", "001", "境川"}}}});
    frmSelectRosenModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(path));
    EXPECT_EQ(texts(model, 0), (QStringList{"1: 一級水系", "2: 二級水系"}));
    pick(model, 0, "1: 一級水系");
    // A division with one kind chooses it and lists its routes.
    EXPECT_EQ(model.CurrentText(1), "1: 直轄");
    EXPECT_EQ(texts(model, 2), (QStringList{"002: 利根川", "010: "}));
    EXPECT_FALSE(model.ChooseEnabled());
    pick(model, 2, "002: 利根川");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectRosenCode(), "11002");
    EXPECT_EQ(model.SelectRosen(), "一級水系直轄利根川");
    pick(model, 2, "010: ");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectRosenCode(), "11010");
    // The unnamed route adds its code but no text, so the name ends with the kind.
    EXPECT_EQ(model.SelectRosen(), "一級水系直轄");

    // Each group of digits of a code is compared as a number: "02" finds the route "002".
    for (const char *code : {"1102", "11002", "110010"}) {
        ASSERT_TRUE(model.OpenDatabase(path));
        // 1102 splits into 1, 1 and 02, and 02 equals 002 as a number. 110010 splits into 1, 1 and
        // 001, with the sixth character left over.
        model.setSelectRosenCode(QString::fromLatin1(code));
        EXPECT_EQ(model.CurrentText(0), "1: 一級水系") << code;
        EXPECT_EQ(model.CurrentText(1), "1: 直轄") << code;
    }
    EXPECT_EQ(model.CurrentIndex(2), -1); // characters 3 to 5 of "110010" are "001": no such route
    ASSERT_TRUE(model.OpenDatabase(path));
    model.setSelectRosenCode(QStringLiteral("1102"));
    EXPECT_EQ(model.CurrentText(2), "002: 利根川");
    ASSERT_TRUE(model.OpenDatabase(path));
    // Two characters give only a division and a kind. The kind is chosen, and the route list is
    // empty because the master has no rows for 2/2.
    model.setSelectRosenCode(QStringLiteral("22"));
    EXPECT_EQ(model.CurrentText(1), "2: 補助");
    EXPECT_TRUE(model.Entries(2).isEmpty());
}

// ---- work types -----------------------------------------------------------------------------------

class KosyuPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = MakeMaster(QStringLiteral("Corins.dat"),
            {{QStringLiteral("tKoshu"), {"code1", "Koshu1"}, {{"01", "河川土工"}, {"02", "道路土工"}, {"03", Null}}},
             {QStringLiteral("tKoho"), {"Code1", "code2", "Koshu2"},
              {{"01", "101", "掘削工"}, {"01", "102", "盛土工"}, {"02", "201", "路体盛土工"}, {"03", "301", Null}}}});
        // The bytes are taken before the model opens the file, so that a write made by opening
        // alone would show up in the comparison as well.
        before = FileBytes(path);
        ASSERT_TRUE(model.OpenDatabase(path));
    }
    void TearDown() override
    {
        // Closing comes first, so the comparison sees the file as the model finally leaves it,
        // including anything written on closing.
        model.CloseDatabase();
        EXPECT_EQ(FileBytes(path), before) << "the picker wrote its master";
    }

    QString path;
    QByteArray before;
    frmSelectKosyuModel model{hostWorkspace()};
};

TEST_F(KosyuPicker, ChoosingGivesTheNamesAndMissingLevelsAreRefusedWithTheirOwnMessages)
{
    EXPECT_EQ(texts(model, 0), (QStringList{"01: 河川土工", "02: 道路土工", "03: "}));
    pick(model, 0, "01: 河川土工");
    EXPECT_EQ(texts(model, 1), (QStringList{"101: 掘削工", "102: 盛土工"}));
    pick(model, 1, "102: 盛土工");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectKosyu1(), "河川土工");
    EXPECT_EQ(model.SelectKosyu2(), "盛土工");

    // A work type with one method chooses it at once.
    pick(model, 0, "02: 道路土工");
    EXPECT_TRUE(model.ChooseEnabled());
    EXPECT_EQ(model.CurrentText(1), "201: 路体盛土工");
}

TEST_F(KosyuPicker, ContinuousModeReportsEveryChoiceAlsoOneWithoutNames)
{
    model.setSuccession(true);
    QList<QVariantList> reported;
    // Selected names both this two-text signal and the getter without arguments used below, so
    // qOverload has to say which one is meant.
    QObject::connect(&model, qOverload<const QString &, const QString &>(&CodePickerModel::Selected), [&reported](const QString &a, const QString &b) { reported.append({a, b}); });
    pick(model, 0, "01: 河川土工");
    pick(model, 1, "101: 掘削工");
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Reported);
    // Work type 03 has the single method 301, which is chosen with it, so Choose can follow
    // directly. Both names are Null and are reported as empty texts; the report must not be
    // dropped for that.
    pick(model, 0, "03: ");
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Reported);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0], (QVariantList{"河川土工", "掘削工"}));
    EXPECT_EQ(reported[1], (QVariantList{"", ""}));
    EXPECT_FALSE(model.Selected());
}

TEST_F(KosyuPicker, EditingPreselectsByTheExactNames)
{
    // The work type goes in before the method because the second list holds only the methods of
    // the chosen work type.
    model.setSelectKosyu1(QStringLiteral("河川土工"));
    model.setSelectKosyu2(QStringLiteral("盛土工"));
    EXPECT_EQ(model.CurrentText(1), "102: 盛土工");

    // Each miss differs from 河川土工 in one way: another script, a trailing space, or only the
    // beginning of the name. They rule out loose, trimmed and prefix matching.
    const struct
    {
        QString kosyu1, kosyu2;
    } misses[] = {{"かせん土工", ""}, {"河川土工 ", ""}, {"河川", ""}};
    for (const auto &m : misses) {
        ASSERT_TRUE(model.OpenDatabase(path));
        model.setSelectKosyu1(m.kosyu1);
        EXPECT_EQ(model.CurrentIndex(0), -1) << m.kosyu1.toStdString();
        EXPECT_TRUE(model.Entries(1).isEmpty());
    }
}

TEST(KosyuMaster, EveryShippedWorkTypeListsItsMethods)
{
    frmSelectKosyuModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(AppFile("Corins.dat")));
    ASSERT_FALSE(model.Entries(0).isEmpty());
    for (int i = 0; i < model.Entries(0).size(); ++i) {
        model.Select(0, i);
        EXPECT_FALSE(model.Entries(1).isEmpty()) << model.CurrentText(0).toStdString();
    }
}

// ---- case numbers ---------------------------------------------------------------------------------

TEST(AnkenNo, TheOfficeListsHold138OfficesOfEightBureaus)
{
    // Bureau numbers run from 1 to 7 and then 9. The numbers 0 and 8 belong to no bureau and must
    // give an empty list. The counts add up as 23 + 19 + 17 + 9 + 17 + 21 + 26 + 6 = 138.
    const struct
    {
        int bureau, offices;
    } counts[] = {{1, 23}, {2, 19}, {3, 17}, {4, 9}, {5, 17}, {6, 21}, {7, 26}, {9, 6}, {0, 0}, {8, 0}};
    int total = 0;
    for (const auto &c : counts) {
        const QList<AnkenChoice> offices = OfficesOfBureau(c.bureau);
        EXPECT_EQ(offices.size(), c.offices) << c.bureau;
        // The code is held as a number and also leads the text as three digits. The two must
        // agree, because the text is what the user sees and the code is what enters the case
        // number.
        for (const AnkenChoice &office : offices)
            EXPECT_EQ(office.text.left(3), FormatCode(office.code, 3)) << office.text.toStdString();
        total += int(offices.size());
    }
    EXPECT_EQ(total, 138);
    EXPECT_EQ(OfficesOfBureau(9).last().text, QStringLiteral("207 土地改良総合事務所　伊江支所"));
}

TEST(AnkenNo, AnEmptyNumberGivesTheCurrentYearAndZerosAndAClearedYearGivesNothing)
{
    // The current year is passed in, which keeps the test independent of the clock. The year list
    // reaches three years to either side of it.
    frmSelectAnkenNoModel model(2024);
    model.Load();
    model.setAnkenNo(QString());
    EXPECT_EQ(model.BureauIndex(), -1);
    EXPECT_EQ(model.OfficeIndex(), -1);
    EXPECT_EQ(model.YearText(), "2024");
    EXPECT_EQ(model.Years(), (QStringList{"2021", "2022", "2023", "2024", "2025", "2026", "2027"}));
    // The thirteen characters are bureau 00, year 2024, office 000 and serial 0000. Parts not
    // chosen become zeros, but without a year there is no number at all, and the bureau part is
    // empty too.
    EXPECT_EQ(model.AnkenNo(), "0020240000000");
    model.setYearText(QString());
    EXPECT_EQ(model.AnkenNo(), "");
    EXPECT_EQ(model.KyokuNo(), "");
}

TEST(AnkenNo, ANumberIsSplitIntoItsPartsAndComposedAgain)
{
    // A number is cut into 2 characters for the bureau, 4 for the year, 3 for the office and 4 for
    // the serial: 0520064070012 is 05, 2006, 407 and 0012. A part that is unknown or incomplete
    // becomes zeros, except the year, which falls back to 2024. The parts after an unknown one are
    // still read, so 0820221090001 keeps its year and serial.
    const struct
    {
        QString given;
        QString composed;
        QString office; // the chosen office's text
    } cases[] = {
        {"0520064070012", "0520064070012", "407 大和紀伊平野農業水利事務所"}, // the first of three rows with 407
        {"0420221090001", "0420221090001", "109 木曽川水系土地改良調査管理事務所"},
        {"0820221090001", "0020220000001", ""},  // no bureau 08: the empty entry, and no office 109 there
        {"0120229990001", "0120220000001", ""},  // an office the bureau does not have
        {"07202450", "0720240000000", ""},       // bureau and year only
        {"072024509001", "0720245090000", "509 尾鈴農業水利事業所"}, // twelve characters: no serial
        {"0799", "0720240000000", ""},          // a year needs six characters
    };
    for (const auto &c : cases) {
        frmSelectAnkenNoModel model(2024);
        model.Load();
        model.setAnkenNo(c.given);
        EXPECT_EQ(model.AnkenNo(), c.composed) << c.given.toStdString();
        // No office is chosen in several cases, and the index is then -1, so it must be checked
        // before it is used on the list.
        const QString office = model.OfficeIndex() >= 0 ? model.Offices()[model.OfficeIndex()].text : QString();
        EXPECT_EQ(office, c.office) << c.given.toStdString();
    }
}

TEST(AnkenNo, PartsAreFilledWithZerosAndAnotherBureauDropsTheOffice)
{
    frmSelectAnkenNoModel model(2024);
    model.Load();
    model.setBureauIndex(4); // 04 東海農政局
    // Bureau 4 has nine offices; the tenth entry is the empty one at the top. Index 2 below is
    // therefore the second office, whose code 102 appears in the composed number.
    EXPECT_EQ(model.Offices().size(), 10);
    model.setOfficeIndex(2);
    model.setSerialText(QStringLiteral("12"));
    // A short year is padded on the left like the serial: 99 becomes 0099 and is not taken as
    // 1999. The number is then 04, 0099, 102 and 0012.
    model.setYearText(QStringLiteral("99"));
    EXPECT_EQ(model.SeiriNo(), "0012");
    EXPECT_EQ(model.Year(), "0099");
    EXPECT_EQ(model.AnkenNo(), "0400991020012");
    // Index 0 is the empty entry, not the first bureau. The office list shrinks to its own empty
    // entry, and the office chosen before must go, or the number would combine bureau 00 with an
    // office of bureau 04.
    model.setBureauIndex(0);
    EXPECT_EQ(model.Offices().size(), 1);
    EXPECT_EQ(model.OfficeIndex(), -1);
    EXPECT_EQ(model.JigyoshoNo(), "000");
    EXPECT_EQ(model.KyokuNo(), "00");
}

} // namespace
