// The orderer and address pickers' rules, headless, on small masters made here and on the shipped
// ones: how the levels fill, what a choice returns, the preselections, and that a master is only read.
#include "info/construction/pickers/PickerFixtures.h"

#include "info/construction/pickers/frmSelectAddressModel.h"
#include "info/construction/pickers/frmSelectNNOrderModel.h"
#include "info/construction/pickers/frmSelectOrderModel.h"

#include "database/SqliteQuery.h"
#include "support/CostRatio.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

int indexOf(const CodePickerModel &model, int level, const QString &text)
{
    return int(texts(model, level).indexOf(text));
}

// ---- four-level orderers --------------------------------------------------------------------------

class OrderPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = OrderFixture();
        before = FileBytes(path);
        model.Load();
        ASSERT_TRUE(model.OpenDatabase(path));
    }
    void TearDown() override
    {
        model.CloseDatabase();
        EXPECT_EQ(FileBytes(path), before) << "the picker wrote its master";
    }

    QString path;
    QByteArray before;
    frmSelectOrderModel model{hostWorkspace()};
};

TEST_F(OrderPicker, LevelsFillFromTheCodesChosenAboveAndTheChoiceReturnsTheOrderersCodes)
{
    EXPECT_EQ(texts(model, 0), (QStringList{"国", "都道府県", "(空白)"}));
    EXPECT_FALSE(model.ChooseEnabled());
    model.Select(0, 0);
    EXPECT_EQ(texts(model, 1), (QStringList{"国土交通省", "農林水産省"}));
    EXPECT_TRUE(model.Entries(2).isEmpty());
    model.Select(1, 0);
    // A level with one entry chooses it at once and fills the next.
    EXPECT_EQ(model.CurrentIndex(2), 0);
    EXPECT_EQ(texts(model, 3), (QStringList{"東京国道事務所", "荒川下流河川事務所", "(空白)"}));
    EXPECT_FALSE(model.ChooseEnabled());
    model.Select(3, 1);
    EXPECT_TRUE(model.ChooseEnabled());

    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_TRUE(model.Selected());
    EXPECT_EQ(model.SelectCodeKKC(), "10103002");
    EXPECT_EQ(model.SelectCodeKKD(), "T0002");
    EXPECT_EQ(model.SelectCodeNN(), "");
    EXPECT_EQ(model.SelectOrderName(), "国土交通省関東地方整備局荒川下流河川事務所");
    EXPECT_EQ(model.SelectOrder0(), "国");
    EXPECT_EQ(model.SelectOrder1(), "国土交通省");
    EXPECT_EQ(model.SelectOrder2(), "関東地方整備局");
    EXPECT_EQ(model.SelectOrder3(), "荒川下流河川事務所");

    // Choosing in the first level again empties the levels below it.
    model.Select(0, 0);
    EXPECT_EQ(texts(model, 1), (QStringList{"国土交通省", "農林水産省"}));
    EXPECT_EQ(model.CurrentIndex(1), -1);
    EXPECT_TRUE(model.Entries(2).isEmpty());
    EXPECT_TRUE(model.Entries(3).isEmpty());
    EXPECT_FALSE(model.ChooseEnabled());
}

TEST_F(OrderPicker, AChainOfSingleEntriesReachesTheDeepestLevelAndNamelessLevelsReturnBlank)
{
    model.Select(0, 2);
    for (int level = 1; level < 4; ++level)
        EXPECT_EQ(model.CurrentIndex(level), 0) << level;
    EXPECT_TRUE(model.ChooseEnabled());
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    for (const QString &order : {model.SelectOrder0(), model.SelectOrder1(), model.SelectOrder2(), model.SelectOrder3()})
        EXPECT_EQ(order, "(空白)");
    EXPECT_EQ(model.SelectCodeKKC(), "50101001");
    EXPECT_EQ(model.SelectOrderName(), "");
}

TEST_F(OrderPicker, AChoiceIsRefusedOrLeftOpenUntilTheMasterHasItsRow)
{
    // Not allowed yet: nothing happens.
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Nothing);
    // A level-4 row whose code the master wrote with other digits cannot be read back: no change.
    model.Select(0, 1);
    ASSERT_EQ(texts(model, 3), (QStringList{"第一建設事務所", "番号の桁が違う事務所"}));
    model.Select(3, 0);
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    model.Select(3, 1);
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Nothing);
    EXPECT_EQ(model.SelectCodeKKC(), "31301001");
    EXPECT_EQ(model.SelectOrder3(), "第一建設事務所");

    model.Cancel();
    EXPECT_FALSE(model.Selected());
    EXPECT_EQ(model.SelectCodeKKC(), "");
    EXPECT_EQ(model.SelectOrder3(), "");
}

TEST_F(OrderPicker, TheCorinsCodePreselectsItsOrdererAndTellsSharedCodesApartByTheLevelFourName)
{
    const struct
    {
        QString order3;
        QString code;
        QString expected; // chosen level-4 text, "" for none
    } cases[] = {
        {"", "10103001", "東京国道事務所"},             // one row: the name is not asked
        {"何か", "10103001", "東京国道事務所"},
        {"荒川下流河川事務所", "10103002", "荒川下流河川事務所"}, // shared: the named one
        {"(空白)", "10103002", "(空白)"},               // shared: the one without a name
        {"違う名前", "10103002", ""},
        {"", "99999999", ""},
        {"", "x' OR '1'='1", ""},                    // a code is a value, never SQL
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(model.OpenDatabase(path));
        model.setSelectOrder3(c.order3);
        model.setSelectCodeKKC(c.code);
        EXPECT_EQ(model.SelectCodeKKC(), c.code);
        EXPECT_EQ(model.CurrentText(3), c.expected) << c.code.toStdString() << " " << c.order3.toStdString();
        EXPECT_EQ(model.ChooseEnabled(), !c.expected.isEmpty());
    }
    ASSERT_TRUE(model.OpenDatabase(path));
    model.setSelectCodeKKD("T0003");
    EXPECT_EQ(model.CurrentText(1), "国土交通省");
    EXPECT_EQ(model.CurrentIndex(3), 2);
}

TEST(OrderPickerMaster, ASecondOpenKeepsTheFirstMasterAndAMissingOrBrokenMasterDoesNotOpen)
{
    frmSelectOrderModel model(hostWorkspace());
    EXPECT_FALSE(model.OpenDatabase(NewScratchFolder() + QStringLiteral("/Order3.dat")));
    const QString notADatabase = WriteFile(NewScratchFolder() + QStringLiteral("/Order3.dat"), "not a database");
    EXPECT_FALSE(model.OpenDatabase(notADatabase));
    EXPECT_FALSE(model.IsDatabaseOpen());
    EXPECT_TRUE(model.Entries(0).isEmpty());
    EXPECT_FALSE(model.ChooseEnabled());

    ASSERT_TRUE(model.OpenDatabase(OrderFixture()));
    model.Select(0, 0);
    ASSERT_TRUE(model.OpenDatabase(AppFile("Order3.dat")));
    EXPECT_EQ(texts(model, 0), (QStringList{"国", "都道府県", "(空白)"}));
    EXPECT_EQ(model.CurrentIndex(0), -1);
    EXPECT_TRUE(model.Entries(1).isEmpty());
}

TEST(OrderPickerMaster, TheShippedMasterLeadsFromEveryFirstLevelEntryToAnOrdererWithItsCodes)
{
    frmSelectOrderModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(AppFile("Order3.dat")));
    ASSERT_FALSE(model.Entries(0).isEmpty());
    for (int first = 0; first < model.Entries(0).size(); ++first) {
        model.Select(0, first);
        for (int level = 1; level < 4; ++level) {
            ASSERT_FALSE(model.Entries(level).isEmpty()) << first << " " << level;
            if (model.CurrentIndex(level) < 0)
                model.Select(level, 0);
        }
        ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen) << first;
        EXPECT_EQ(model.SelectCodeKKC().size(), 8) << model.SelectOrderName().toStdString();
        EXPECT_FALSE(model.SelectOrderName().isEmpty());
    }
}

// ---- the ministry's orderers ------------------------------------------------------------------------

TEST(NNOrderPicker, BureauThenProjectReturnsTheProjectsCodesAndNamesAndTheCodePreselects)
{
    const QString path = NNOrderFixture();
    frmSelectNNOrderModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(path));
    EXPECT_EQ(texts(model, 0), (QStringList{"東北農政局", "関東農政局"}));
    model.Select(0, 0);
    // The bureau's only project is chosen at once.
    EXPECT_TRUE(model.ChooseEnabled());
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectCodeNN(), "01Z00004");
    EXPECT_EQ(model.SelectCodeKKC(), "");
    EXPECT_EQ(model.SelectOrderName(), "東北農政局北奥羽土地改良調査管理事務所");
    // A Null OrderName1 is the empty text here, not "(空白)".
    EXPECT_EQ(model.SelectOrder0(), "");
    EXPECT_EQ(model.SelectOrder1(), "農林水産省");
    EXPECT_EQ(model.SelectOrder2(), "東北農政局");
    EXPECT_EQ(model.SelectOrder3(), "北奥羽土地改良調査管理事務所");

    ASSERT_TRUE(model.OpenDatabase(path));
    model.setSelectCodeNN("02Z00412");
    EXPECT_EQ(model.CurrentText(0), "関東農政局");
    EXPECT_EQ(model.CurrentText(1), "両総農業水利事業所");
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectOrder0(), "国");

    ASSERT_TRUE(model.OpenDatabase(path));
    model.Select(0, 1);
    EXPECT_EQ(model.CurrentIndex(1), -1);
    EXPECT_FALSE(model.ChooseEnabled());
}

TEST(NNOrderPicker, TheShippedMasterLeadsToAProjectOfEveryBureau)
{
    frmSelectNNOrderModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(AppFile("NNOrder3.dat")));
    for (int bureau = 0; bureau < model.Entries(0).size(); ++bureau) {
        model.Select(0, bureau);
        ASSERT_FALSE(model.Entries(1).isEmpty()) << bureau;
        model.Select(1, 0);
        ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen) << bureau;
        EXPECT_FALSE(model.SelectCodeNN().isEmpty());
    }
}

// ---- addresses ------------------------------------------------------------------------------------

class AddressPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = AddressFixture();
        before = FileBytes(path);
        ASSERT_TRUE(model.OpenDatabase(path));
    }
    void TearDown() override
    {
        model.CloseDatabase();
        EXPECT_EQ(FileBytes(path), before) << "the picker wrote its master";
    }

    void choose(const QString &first, const QString &second)
    {
        model.Select(0, indexOf(model, 0, first));
        model.Select(1, indexOf(model, 1, second));
        ASSERT_EQ(model.Choose().kind, model.Succession() ? CodePickerModel::Outcome::Reported : CodePickerModel::Outcome::Chosen)
            << first.toStdString() << " " << second.toStdString();
    }

    QString path;
    QByteArray before;
    frmSelectAddressModel model{hostWorkspace()};
};

TEST_F(AddressPicker, EntriesShowTheirCodesAndTheJurisdictionGroupShowsDashes)
{
    EXPECT_EQ(texts(model, 0), (QStringList{"13: 東京都", "14: 神奈川県", "30: ", "47: 沖縄県", "--: 管内", "99: その他"}));
    model.Select(0, 0);
    EXPECT_EQ(texts(model, 1), (QStringList{"000: 東京都", "101: 千代田区", "102: 中央区"}));
    EXPECT_FALSE(model.ChooseEnabled());
    model.Select(0, 2);
    EXPECT_EQ(texts(model, 1), (QStringList{"201: "}));
}

TEST_F(AddressPicker, TheChoiceGivesTheCodeAndNameOfAMunicipalityAPrefectureOrAJurisdiction)
{
    const struct
    {
        QString first, second, code, name;
    } cases[] = {
        {"13: 東京都", "101: 千代田区", "13101", "東京都千代田区"},
        {"13: 東京都", "000: 東京都", "13000", "東京都"},
        {"99: その他", "999: 海外", "99999", "海外"},
        {"30: ", "201: ", "30201", ""},
        // c1 and c3 hold areas, c2 is Null: two codes with one comma.
        {"--: 管内", "001: 関東地方整備局", "13000,14000", "関東地方整備局管内"},
        {"--: 管内", "002: 空の局", "", "空の局管内"},
    };
    for (const auto &c : cases) {
        choose(c.first, c.second);
        EXPECT_EQ(model.SelectCode(), c.code) << c.second.toStdString();
        EXPECT_EQ(model.SelectName(), c.name) << c.second.toStdString();
    }
}

TEST_F(AddressPicker, ContinuousModeReportsEachChoiceAndKeepsSelectedAsItWas)
{
    model.setSuccession(true);
    QList<QVariantList> reported;
    QObject::connect(&model, qOverload<const QString &, const QString &>(&CodePickerModel::Selected), [&reported](const QString &a, const QString &b) { reported.append({a, b}); });
    choose("13: 東京都", "102: 中央区");
    // A prefecture with one municipality chooses it at once.
    model.Select(0, indexOf(model, 0, "47: 沖縄県"));
    EXPECT_TRUE(model.ChooseEnabled());
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Reported);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0], (QVariantList{"13102", "東京都中央区"}));
    EXPECT_EQ(reported[1], (QVariantList{"47000", "沖縄県"}));
    EXPECT_FALSE(model.Selected());
}

TEST_F(AddressPicker, TheCodePreselectsThePrefectureAndFromFourCharactersTheMunicipality)
{
    const struct
    {
        QString code, first, second;
    } cases[] = {
        {"13102", "13: 東京都", "102: 中央区"},
        {"14000", "14: 神奈川県", "000: 神奈川県"},
        {"13", "13: 東京都", ""},
        {"131", "13: 東京都", ""},
        {"1310", "13: 東京都", ""}, // "10" is no municipality of Tokyo
        {"", "", ""},
        {"88101", "", ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(model.OpenDatabase(path));
        model.setSelectCode(c.code);
        EXPECT_EQ(model.CurrentText(0), c.first) << c.code.toStdString();
        EXPECT_EQ(model.CurrentText(1), c.second) << c.code.toStdString();
        EXPECT_EQ(model.SelectCode(), c.code);
    }
}

TEST_F(AddressPicker, AChoiceWithoutAMunicipalityIsNotAllowedAndCancelEmptiesTheResult)
{
    model.Select(0, 0);
    EXPECT_EQ(model.Choose().kind, CodePickerModel::Outcome::Nothing);
    model.setSelectName(QStringLiteral("前の住所"));
    model.Cancel();
    EXPECT_EQ(model.SelectName(), "");
    EXPECT_EQ(model.SelectCode(), "");
    EXPECT_FALSE(model.Selected());
}

// The shipped master is the national list: every prefecture, and under each its own municipalities
// in code order, the whole prefecture first.
TEST(AddressMaster, TheShippedMasterListsThe47PrefecturesAndEachOnesMunicipalitiesInCodeOrder)
{
    frmSelectAddressModel model(hostWorkspace());
    ASSERT_TRUE(model.OpenDatabase(AppFile("Address.dat")));
    const QList<CodePickerModel::Entry> &prefectures = model.Entries(0);
    int prefectureCount = 0, municipalityCount = 0;
    for (int i = 0; i < prefectures.size(); ++i) {
        if (prefectures[i].text.startsWith(QStringLiteral("--")))
            continue;
        ++prefectureCount;
        EXPECT_EQ(prefectures[i].code, prefectureCount) << prefectures[i].text.toStdString();
        model.Select(0, i);
        const QList<CodePickerModel::Entry> &municipalities = model.Entries(1);
        ASSERT_FALSE(municipalities.isEmpty());
        EXPECT_EQ(municipalities[0].text, QStringLiteral("000: ") + prefectures[i].text.mid(4));
        for (int j = 1; j < municipalities.size(); ++j)
            EXPECT_LT(municipalities[j - 1].code, municipalities[j].code) << municipalities[j].text.toStdString();
        municipalityCount += int(municipalities.size()) - 1;
    }
    EXPECT_EQ(prefectureCount, 47);
    EXPECT_EQ(municipalityCount, 1916);

    model.setSelectCode(QStringLiteral("01101"));
    ASSERT_EQ(model.Choose().kind, CodePickerModel::Outcome::Chosen);
    EXPECT_EQ(model.SelectCode(), "01101");
    EXPECT_EQ(model.SelectName(), "北海道札幌市中央区");
}

// The address picker's two lists: the prefectures, then every municipality of the chosen prefecture
// (Hokkaido has the most), at a small multiple of what reading the same rows from the master with
// SQLite's own interface costs (up to 3 times seen on a loaded machine), so that a user opening the
// picker waits no longer than the master takes. That reading goes through none of our layers (the
// picker's model, its master module, the database layer), so that no fault of theirs can make the
// yardstick dearer. Each is taken at its best of five rounds: a loaded machine may hold any one round
// up, but not what the work itself costs.
TEST(AddressMaster, ListsThePrefecturesAndTheLargestPrefecturesMunicipalitiesAtTheCostOfReadingThem)
{
    constexpr double kCostBound = 8;
    constexpr qint64 kCeilingMs = 1000;
    const QString path = AppFile("Address.dat");
    const Cost picker = FastestCost([&] {
        // From a picker that has not opened its master yet, as the first use of the dialog is.
        frmSelectAddressModel model(hostWorkspace());
        ASSERT_TRUE(model.OpenDatabase(path));
        model.Select(0, 0); // 01 北海道
        ASSERT_GE(model.Entries(0).size(), 47);
        ASSERT_EQ(model.Entries(1).size(), 190);
    }, 5);
    const QString prefectures = QStringLiteral("SELECT Address1, code1 FROM tAddress1 ORDER BY code1");
    const QString hokkaido = QStringLiteral("SELECT Address2, code2 FROM tAddress2 WHERE Code1 = '01' ORDER BY code2");
    const qint64 straight = FastestNs([&] {
        ASSERT_GE(QueryFile(path, prefectures).size(), 47);
        ASSERT_EQ(QueryFile(path, hokkaido).size(), 190);
    }, 5);
    EXPECT_TRUE(CostWithin("picker", picker, straight, kCostBound, kCeilingMs));
}

} // namespace
