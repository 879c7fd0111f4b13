// The civil 02 and building-works records: the 02 form's flat stations padded and repeated into route
// 1, the building-works facilities with their buildings numbered on saving, the contract price read
// as typed and refused when it is no number, and what each form leaves untouched.
#include "info/construction/record/KojiRecordFixture.h"

#include "info/construction/record/mdlKojiDB.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Every save in this file gets this as its message title, and the last test checks that a refusal
// message carries it.
const QString kTitle = QStringLiteral("工事管理項目");

// The eight flat place fields go to two places in one save: into tKOJI itself, and into one row of
// route 1 each for the stations (PlaceP…) and the distance markers (PlaceM…). The number after the
// record is the digit width of PlaceMSn and PlaceMEn, 3 here and 4 in the later save.
TEST_F(KojiRecordTest, Civil02StationsArePaddedAndRepeatedIntoTheFirstRowsOfRouteOne)
{
    // A station row of another route holds the largest id: the new row of route 1 comes after it.
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_SOKUTEN (PlacePID, RosenID, PlacePSn, vno) VALUES (7, 2, 'x', 1)"));
    KojiRecord r = LoadKojiRecord(db, kKojiPartsC2, feedback);
    r.KojiRosen = "一級河川 多摩川";
    // PlacePSn and PlacePEn are padded to four digits and the fields ending in m to three, so "12"
    // is stored as "0012" and "5" as "005".
    r.PlacePSn = "12";
    r.PlacePSm = "5";
    r.PlacePEn = "13";
    r.PlacePEm = "40";
    r.PlaceMSn = "7";
    // An empty field is not padded: it stays empty instead of turning into "000".
    r.PlaceMSm = "";
    // One digit longer than the width of 3. Only the last three digits are kept, so "234" is
    // stored.
    r.PlaceMEn = "1234";
    r.PlaceMEm = "9";
    r.addresses = {{"13101", "東京都千代田区"}};
    ASSERT_TRUE(SaveKojiRecordC2(ws, db, r, 3, feedback, kTitle));
    EXPECT_TRUE(feedback.requests.empty()) << feedback.texts().join('\n').toStdString();

    // rows() puts no bar after the last cell. The one added here lets each pattern below end in a
    // bar, so that "PlaceMSm=|" matches only an empty cell, wherever the column stands.
    const QString koji = rows("tKOJI", "ID").value(0) + QLatin1Char('|');
    for (const char *f : {"KojiRosen=一級河川 多摩川|", "PlacePSn=0012|", "PlacePSm=005|", "PlacePEn=0013|", "PlacePEm=040|",
                          "PlaceMSn=007|", "PlaceMSm=|", "PlaceMEn=234|", "PlaceMEm=009|"})
        EXPECT_TRUE(koji.contains(QString::fromUtf8(f))) << f;
    // Ids are counted over the whole table, not for each route: the largest is 7, so the new row
    // gets 8, while its vno starts at 1 within route 1.
    EXPECT_EQ(rows("tKOJI_ROSENINFO_SOKUTEN", "PlacePID"),
              QStringList({"PlacePID=7|RosenID=2|PlacePSn=x|PlacePSm=|PlacePEn=|PlacePEm=|vno=1",
                           "PlacePID=8|RosenID=1|PlacePSn=0012|PlacePSm=005|PlacePEn=0013|PlacePEm=040|vno=1"}));
    // An empty table starts at 1.
    EXPECT_EQ(rows("tKOJI_ROSENINFO_KYORIHYO", "PlaceMID"),
              QStringList({"PlaceMID=1|RosenID=1|PlaceMSn=007|PlaceMSm=|PlaceMEn=234|PlaceMEm=009|vno=1"}));
    // No route of its own: the two route-1 rows are all the route data of a civil 02 project.
    EXPECT_TRUE(rows("tKOJI_ROSENINFO").isEmpty());

    // Later saves edit the same rows; an emptied box stores the empty text in both places; the
    // kilometre width of the 4-digit standards keeps four digits.
    KojiRecord again = LoadKojiRecord(db, kKojiPartsC2, feedback);
    // The form gets the padded text back, so a second save starts from "0012" and pads it to the
    // same value.
    EXPECT_EQ(again.PlacePSn, "0012");
    EXPECT_EQ(again.KojiRosen, "一級河川 多摩川");
    EXPECT_EQ(again.addresses, (QList<AddressRow>{{"13101", "東京都千代田区"}}));
    again.PlacePSm = "";
    // With the width of 4 this becomes "0007", and the untouched "234" is widened to "0234".
    again.PlaceMSn = "7";
    ASSERT_TRUE(SaveKojiRecordC2(ws, db, again, 4, feedback, kTitle));
    // Index 1 because the row of route 2 with id 7 sorts first. The id is still 8, which shows the
    // row was updated and not deleted and added again.
    EXPECT_EQ(rows("tKOJI_ROSENINFO_SOKUTEN", "PlacePID").value(1),
              "PlacePID=8|RosenID=1|PlacePSn=0012|PlacePSm=|PlacePEn=0013|PlacePEm=040|vno=1");
    EXPECT_EQ(rows("tKOJI_ROSENINFO_KYORIHYO", "PlaceMID"),
              QStringList({"PlaceMID=1|RosenID=1|PlaceMSn=0007|PlaceMSm=|PlaceMEn=0234|PlaceMEm=009|vno=1"}));
    EXPECT_TRUE(rows("tKOJI", "ID").value(0).contains(QLatin1String("PlacePSm=|")));
}

// First a save over a row that already holds columns this form does not write, then a save that
// breaks off near its end and must leave the project as it was.
TEST_F(KojiRecordTest, Civil02SaveLeavesTheColumnsOfOtherFormsAndFailsAsAWhole)
{
    // These three columns belong to other forms. The save must update this row column by column,
    // since replacing it would empty them.
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, CorinsVersion, Land, ContractPrice) VALUES (1, '4.0', '01', '500')"));
    KojiRecord r = LoadKojiRecord(db, kKojiPartsC2, feedback);
    r.KojiName = "河川改修工事";
    r.PlacePSn = "1";
    ASSERT_TRUE(SaveKojiRecordC2(ws, db, r, 3, feedback, kTitle));
    const QString koji = rows("tKOJI", "ID").value(0) + QLatin1Char('|');
    for (const char *f : {"CorinsVersion=4.0|", "Land=01|", "ContractPrice=500|", "KojiName=河川改修工事|"})
        EXPECT_TRUE(koji.contains(QString::fromUtf8(f))) << f;

    // A fault in the last table takes back the route-1 rows and the tKOJI row too.
    const QStringList before = contents(path);
    r.KojiName = "変更後";
    r.PlacePSn = "99";
    // The trigger fires only on an insert into tKOJI_RESERVE, so the record needs a reserve line
    // for the save to reach it.
    r.reserveLines = {"new"};
    db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tKOJI_RESERVE BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(SaveKojiRecordC2(ws, db, r, 3, feedback, kTitle));
    EXPECT_EQ(feedback.requests.back().text, "工事情報の保存に失敗しました。");
    // The trigger has to go before the comparison, so that the database has the same schema as
    // when the earlier contents were taken.
    db->Execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(contents(path), before);
}

// Facilities and buildings are numbered by their position on each save. An empty project is shown
// with one empty facility holding one empty building, and saving that placeholder writes it as
// real rows, unlike the empty entries of some civil lists, which are dropped.
TEST_F(KojiRecordTest, BuildingWorksAlwaysShowAFacilityWithABuildingAndSaveEveryEntryNumbered)
{
    KojiRecord r = LoadKojiRecord(db, kKojiPartsB1, feedback);
    ASSERT_EQ(r.facilities.size(), 1);
    EXPECT_EQ(r.facilities[0], (FacilityEntry{{}, {}, {}, {}, {BuildingEntry{}}}));
    ASSERT_TRUE(SaveKojiRecordB1(ws, db, r, feedback, kTitle));
    EXPECT_EQ(rows("tKOJI_SHISETSUINFO", "ShisetsuID"),
              QStringList({"ShisetsuID=1|ShisetsuCode=|ShisetsuName=|ShisetsuLat=|ShisetsuLon="}));
    EXPECT_EQ(rows("tKOJI_BUILDINGINFO", "BuildingID"),
              QStringList({"BuildingID=1|ShisetsuID=1|BuildingCode=|BuildingName=|BuildingAddr=|BuildingLat=|BuildingLon="}));

    // Building ids run on across the facilities: B1 and B2 get 1 and 2 under facility 1, and B3
    // gets 3 under facility 2. The placeholder rows of the save before are replaced, so the
    // numbering starts at 1 again.
    r.facilities = {FacilityEntry{"F1", "本庁舎", "35.1", "139.1", {{"B1", "本館", "千代田区1-1", "", ""}, {"B2", "別館", "", "", ""}}},
                    FacilityEntry{"F2", "分庁舎", "", "", {{"B3", "車庫", "", "", ""}}}};
    ASSERT_TRUE(SaveKojiRecordB1(ws, db, r, feedback, kTitle));
    EXPECT_EQ(rows("tKOJI_BUILDINGINFO", "BuildingID"),
              QStringList({"BuildingID=1|ShisetsuID=1|BuildingCode=B1|BuildingName=本館|BuildingAddr=千代田区1-1|BuildingLat=|BuildingLon=",
                           "BuildingID=2|ShisetsuID=1|BuildingCode=B2|BuildingName=別館|BuildingAddr=|BuildingLat=|BuildingLon=",
                           "BuildingID=3|ShisetsuID=2|BuildingCode=B3|BuildingName=車庫|BuildingAddr=|BuildingLat=|BuildingLon="}));
    const KojiRecord back = LoadKojiRecord(db, kKojiPartsB1, feedback);
    EXPECT_EQ(back.facilities, r.facilities);

    // A facility whose buildings are gone opens with one empty building.
    db->Execute(QStringLiteral("DELETE FROM tKOJI_BUILDINGINFO WHERE ShisetsuID = 2"));
    // Only the buildings were deleted, so the second facility is still there at index 1 and gets
    // the placeholder building on loading.
    EXPECT_EQ(LoadKojiRecord(db, kKojiPartsB1, feedback).facilities[1].buildings, QList<BuildingEntry>{BuildingEntry{}});
}

// The building-works save must not touch columns and tables its form does not load. Rows are
// planted in both kinds and looked for again after the save.
TEST_F(KojiRecordTest, BuildingWorksSaveLeavesWhatItsFormDoesNotShow)
{
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiNendo, KojiRosen, Land, PlacePSn, PlaceMEm, ShisetsuName) "
                               "VALUES (1, '2003', 'r', '01', '0012', '005', '機場')"));
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (1, '13101', '千代田区', 1)"));
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, vno) VALUES (1, 'r', 1)"));
    KojiRecord r = LoadKojiRecord(db, kKojiPartsB1, feedback);
    // The address row exists but is not among the parts loaded for this form. The save must not
    // take the empty list as an order to delete, which the row count after the save confirms.
    EXPECT_TRUE(r.addresses.isEmpty());
    r.KojiName = "庁舎改修工事";
    // The literal holds a single backslash, the character that Japanese fonts show as a yen sign.
    // The save strips it and the separators, so the column gets 1234567.
    r.ContractPrice = "\\1,234,567";
    r.kosyu = {{"建築", "改修"}};
    ASSERT_TRUE(SaveKojiRecordB1(ws, db, r, feedback, kTitle));
    const QString koji = rows("tKOJI", "ID").value(0) + QLatin1Char('|');
    for (const char *f : {"KojiNendo=2003|", "KojiRosen=r|", "Land=01|", "PlacePSn=0012|", "PlaceMEm=005|", "ShisetsuName=機場|",
                          "KojiName=庁舎改修工事|", "ContractPrice=1234567|"})
        EXPECT_TRUE(koji.contains(QString::fromUtf8(f))) << f;
    EXPECT_EQ(rows("tKOJI_ADDR").size(), 1);
    EXPECT_EQ(rows("tKOJI_ROSENINFO").size(), 1);
    EXPECT_EQ(rows("tKOJI_KOSYU").size(), 1);
    EXPECT_EQ(FormatContractPrice(LoadKojiRecord(db, kKojiPartsB1, feedback).ContractPrice), "\\1,234,567");
}

// The two conversions are tested without a database. Unformatting returns an optional: an empty or
// blank text is a valid price and gives an empty text, while a text that is no number gives no
// value at all.
TEST(ContractPrice, TypedPricesAreStoredAsPlainNumbersAndShownWithYenSignAndSeparators)
{
    const struct
    {
        const char *typed, *stored;
    } typed[] = {
        {"1,234", "1234"},       {"\\1,234,567", "1234567"}, {"１２３", "123"},        {"￥1,000", "1000"},
        {"¥ 25", "25"},          {"1234567", "1234567"},     {"\\-500", "-500"},      {"-\\500", "-500"},
        {"0012", "12"},          {"1,234.50", "1234.5"},     {" 9 ", "9"},            {"", ""},
        {"　", ""},              {"-0", "0"},                {"１，２３４", "1234"},
    };
    // An optional without a value never equals a text, so a price wrongly refused fails here as
    // well.
    for (const auto &c : typed)
        EXPECT_EQ(UnformatContractPrice(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
    // Separators may not lead or trail, a sign needs digits after it, and blanks inside the number
    // are refused although blanks around it are accepted.
    for (const char *refused : {"abc", "12a", "1,2,", ",123", "\\", "-", "1.2.3", "12 34", "--5"})
        EXPECT_FALSE(UnformatContractPrice(QString::fromUtf8(refused)).has_value()) << refused;

    const struct
    {
        // A stored text that is no number is shown as it stands, and a value that rounds to zero
        // loses its minus sign. The 20 nines with .5 carry through every digit and exceed a 64-bit
        // integer, so the rounding cannot go through one.
        const char *stored, *shown;
    } shown[] = {{"1234567", "\\1,234,567"}, {"-500", "\\-500"}, {"999", "\\999"}, {"1000", "\\1,000"},
                 {"", ""}, {"未定", "未定"},
                 // Shown in whole yen, a half rounded away from zero.
                 {"1234.5", "\\1,235"}, {"1234.49", "\\1,234"}, {"999.5", "\\1,000"}, {"-2.5", "\\-3"},
                 {"0.4", "\\0"}, {"-0.4", "\\0"}, {"99999999999999999999.5", "\\100,000,000,000,000,000,000"}};
    for (const auto &c : shown)
        EXPECT_EQ(FormatContractPrice(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

// Two reasons to refuse a save, each tested alone: a price that cannot be read, which has a
// message of its own, and a record marked incomplete, which gets the general failure message.
TEST_F(KojiRecordTest, APriceThatIsNoNumberOrARecordReadInPartIsRefusedBeforeAnythingIsWritten)
{
    KojiRecord r = LoadKojiRecord(db, kKojiPartsB1, feedback);
    r.KojiName = "書かれない";
    r.ContractPrice = "約百万円";
    const QStringList before = contents(path);
    EXPECT_FALSE(SaveKojiRecordB1(ws, db, r, feedback, kTitle));
    // The count is asserted, not just expected, because the next lines index the first message.
    ASSERT_EQ(feedback.requests.size(), 1);
    EXPECT_EQ(feedback.requests[0].text, ContractPriceRefusedText("約百万円"));
    EXPECT_EQ(feedback.requests[0].title, kTitle);
    EXPECT_EQ(contents(path), before);

    // With the price emptied, the incomplete flag is the only reason left for a refusal.
    r.ContractPrice.clear();
    // Loading clears this flag when it could not read everything. Saving such a record would
    // overwrite data that was never read, so both forms refuse it.
    r.complete = false;
    EXPECT_FALSE(SaveKojiRecordB1(ws, db, r, feedback, kTitle));
    EXPECT_FALSE(SaveKojiRecordC2(ws, db, r, 3, feedback, kTitle));
    EXPECT_EQ(feedback.requests.back().text, "工事情報の保存に失敗しました。");
    EXPECT_EQ(contents(path), before);
}

} // namespace
