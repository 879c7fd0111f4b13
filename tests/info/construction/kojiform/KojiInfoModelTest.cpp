// The rules of the civil 03 information window without the window: the boundary boxes (advance,
// leave, caution, the range question), the key filters, the descriptions by standard, the grids'
// rows, the route list, the station cells, the reserve lines and the candidate lists.
#include "info/construction/InfoTestProject.h"

#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/kojiform/KojiInfoModel.h"
#include "info/construction/kojiform/mdlKojiCandidateDB.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Fills the boxes in stored order: degrees, minutes and seconds of west, then east, north and
// south. A shorter list leaves the remaining boxes empty, and at most twelve texts may be given.
BoundaryTexts boxes(std::initializer_list<const char *> texts)
{
    BoundaryTexts b;
    int i = 0;
    for (const char *t : texts)
        b[i++] = QString::fromUtf8(t);
    return b;
}

// Leaves a box with a conversion that changes nothing, so that the expectations see only the
// padding and the handling of the sign.
QString leave(BoundaryBoxPart part, const QString &text)
{
    return BoundaryLeaveText(part, text, [](const QString &t) { return t; });
}

// A box moves on as soon as no further digit could make a valid value. "24" would grow to at least
// 240 degrees, beyond 180, so it advances, while "13" may still become 135. "99" and "999" wait
// because the no-region value 9999 begins with them.
TEST(KojiFormRules, TheBoxesMoveOnWhenAPartIsCompleteAndWaitForTheNoRegionValue)
{
    const struct
    {
        BoundaryBoxPart part;
        const char *text;
        // Tells the rule that the box has reached its length. It is passed in, not worked out from
        // the text: "999" is not full because the degrees box must still take a fourth digit.
        bool full;
        // For minutes, "7" moves on since 70 and above are out of range, "5" waits for a second
        // digit, and "9" waits because 99 is the no-region value.
        bool advance;
        // The text the box holds afterwards. It differs from the typed one only for "95" minutes,
        // which is cut to its last digit, "5".
        const char *after;
    } cases[] = {
        {BoundaryBoxPart::Degrees, "13", false, false, "13"},
        {BoundaryBoxPart::Degrees, "135", true, true, "135"},
        {BoundaryBoxPart::Degrees, "24", false, true, "24"},
        {BoundaryBoxPart::Degrees, "99", false, false, "99"},
        {BoundaryBoxPart::Degrees, "999", false, false, "999"},
        {BoundaryBoxPart::Degrees, "-17", false, false, "-17"},
        {BoundaryBoxPart::Degrees, "-20", false, true, "-20"},
        {BoundaryBoxPart::Minutes, "7", false, true, "7"},
        {BoundaryBoxPart::Minutes, "5", false, false, "5"},
        {BoundaryBoxPart::Minutes, "9", false, false, "9"},
        {BoundaryBoxPart::Minutes, "99", true, true, "99"},
        {BoundaryBoxPart::Minutes, "95", true, true, "5"},
        {BoundaryBoxPart::Seconds, "59", true, true, "59"},
    };
    for (const auto &c : cases) {
        const BoundaryAdvance a = BoundaryAdvanceAfterChange(c.part, QString::fromUtf8(c.text), c.full);
        EXPECT_EQ(a.advance, c.advance) << c.text;
        EXPECT_EQ(a.text, QString::fromUtf8(c.after)) << c.text;
    }
}

// The sign does not count towards the width: "-5" has one digit, gets two zeros for the three
// places of the degrees and so becomes "-005", four characters long. Minutes and seconds are
// padded to two places.
TEST(KojiFormRules, ALeftBoxIsPaddedWithItsSignInFrontAndTheNoRegionValueStays)
{
    EXPECT_EQ(leave(BoundaryBoxPart::Degrees, "-5"), "-005");
    EXPECT_EQ(leave(BoundaryBoxPart::Degrees, "35"), "035");
    // Four digits are already more than the padded width, so the no-region value comes back
    // unchanged. An empty box stays empty and does not turn into "000".
    EXPECT_EQ(leave(BoundaryBoxPart::Degrees, "9999"), "9999");
    EXPECT_EQ(leave(BoundaryBoxPart::Degrees, ""), "");
    EXPECT_EQ(leave(BoundaryBoxPart::Minutes, "7"), "07");
    EXPECT_EQ(leave(BoundaryBoxPart::Seconds, "45"), "45");
    // The conversion applies to the digits; the sign is put in front afterwards.
    EXPECT_EQ(BoundaryLeaveText(BoundaryBoxPart::Degrees, "-5", [](const QString &t) { return t + u'x'; }), "-005x");
    // Only the complete four digits count as no region. "999" is a step on the way there while
    // typing.
    EXPECT_TRUE(IsBoundaryNoRegionDegrees("9999"));
    EXPECT_FALSE(IsBoundaryNoRegionDegrees("999"));
}

// A side has to be compared as one angle. In the first case the seconds alone, 0 in the west
// against 59 in the east, would look in order, although 140°00′00″ lies one second east of
// 139°59′59″.
TEST(KojiFormRules, TheCautionNamesAWestSideEastOfTheEastAndASouthSideNorthOfTheNorth)
{
    // west 140°00′00″, east 139°59′59″; north and south in order.
    EXPECT_EQ(BoundaryCautionText(boxes({"140", "00", "00", "139", "59", "59", "035", "40", "45", "035", "40", "42"})),
              "※西側経度が東側経度より大きくなっています。");
    // West 140°, east -170° (across the date line): no caution.
    EXPECT_EQ(BoundaryCautionText(boxes({"140", "00", "00", "-170", "00", "00", "035", "40", "45", "035", "40", "42"})), "");
    // The third triple is north and the fourth south, so 35°40′41″ in the north against 35°40′42″
    // in the south is wrong by a single second. West and east are in order, and the text names
    // only the latitudes.
    EXPECT_EQ(BoundaryCautionText(boxes({"139", "00", "00", "140", "00", "00", "035", "40", "41", "035", "40", "42"})),
              "※南側緯度が北側緯度より大きくなっています。");
    // With both pairs reversed the caution is one combined sentence, not the two single ones after
    // each other.
    EXPECT_EQ(BoundaryCautionText(boxes({"140", "00", "01", "140", "00", "00", "035", "40", "41", "035", "40", "42"})),
              "※西側経度が東側経度より、南側緯度が北側緯度より大きくなっています。");
    // A side with an empty box is not compared.
    EXPECT_EQ(BoundaryCautionText(boxes({"140", "00", "", "139", "59", "59"})), "");
    // The no-region values are equal on every side.
    EXPECT_EQ(BoundaryCautionText(boxes({"9999", "99", "99", "9999", "99", "99", "9999", "99", "99", "9999", "99", "99"})), "");
}

TEST(KojiFormRules, TheRangeQuestionListsEveryBoxOutOfRangeAndSixtyMinutesOrSecondsAreOut)
{
    // A set that passes, copied afresh before each change so that no earlier fault adds a line to
    // the next message.
    const BoundaryTexts ok = boxes({"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"});
    EXPECT_EQ(ValidateBoundaryCoordinates(ok), "");
    BoundaryTexts b = ok;
    // Index is three times the side plus the part: 0 is the west degrees and 7, two sides of three
    // boxes plus one, the north minutes. The message lists the faults in this box order and puts
    // the question once at the end, after an empty line.
    b[0] = "181";
    b[7] = "61";
    EXPECT_EQ(ValidateBoundaryCoordinates(b), "・西経(度)が 180 度を超えています。\r\n・北緯(分)が 60 分を超えています。\r\n"
                                             "\r\nこのまま保存してよろしいですか?\r\n");
    // Sixty minutes or seconds are the next degree or minute: asked about. 180 and 90 degrees pass.
    b = ok;
    // The limits are not treated alike: 60 minutes or seconds are reported although the wording
    // says "over 60", while exactly 180 or 90 degrees are accepted.
    b[7] = "60";
    b[11] = "60";
    b[0] = "180";
    b[6] = "-90";
    EXPECT_EQ(ValidateBoundaryCoordinates(b), "・北緯(分)が 60 分を超えています。\r\n・南緯(秒)が 60 秒を超えています。\r\n"
                                             "\r\nこのまま保存してよろしいですか?\r\n");
    b = ok;
    // The size counts without its sign, so -181 is reported just as 181 is. Only the start of the
    // message is compared, as the closing question was checked above.
    b[3] = "-181";
    EXPECT_TRUE(ValidateBoundaryCoordinates(b).startsWith("・東経(度)が 180 度を超えています。"));
    // The no-region values, empty and non-numeric boxes pass.
    EXPECT_EQ(ValidateBoundaryCoordinates(boxes({"9999", "99", "99", "-9999", "99", "99", "", "x", "", "9999", "99", "99"})), "");
}

// The room left is counted in bytes, not characters. A kanji takes two bytes in Shift_JIS: after
// 126 digits it would make 128 and is refused, after 125 it makes exactly 127 and is kept.
TEST(KojiFormRules, KeysAreFilteredByTheirShiftJisBytesAndByDigits)
{
    int key = 'a';
    LimitKeyByBytes(QString(127, u'1'), 127, key);
    EXPECT_EQ(key, 0);
    key = u'漢';
    LimitKeyByBytes(QString(126, u'1'), 127, key);
    EXPECT_EQ(key, 0) << "a double-byte character at 126 bytes passes 127";
    key = u'漢';
    LimitKeyByBytes(QString(125, u'1'), 127, key);
    EXPECT_EQ(key, int(u'漢'));
    // Backspace has to pass in a full box, or its text could no longer be deleted.
    key = 8;
    LimitKeyByBytes(QString(127, u'1'), 127, key);
    EXPECT_EQ(key, 8);
    // Control keys such as Enter (13) and Backspace (8) are kept beside digits and the point. The
    // minus sign is refused, so this filter does not suit a box that takes negative degrees.
    for (const auto &[typed, kept] : {std::pair{int('7'), true}, {int('.'), true}, {13, true}, {8, true}, {int('a'), false}, {int('-'), false}}) {
        int k = typed;
        FilterDigitPointKey(k);
        EXPECT_EQ(k != 0, kept) << typed;
    }
}

// The two-argument call takes the standard and the field number; the three-argument call puts the
// form in front. An empty text means there is no description to show.
TEST(KojiFormRules, DescriptionsFollowTheStandardAndTheMinistrysWording)
{
    EXPECT_EQ(KojiFieldDescription(7, 2), "地方整備局単位で設定しているCCMS設計書番号(数字8桁～14桁)を記入します。");
    EXPECT_TRUE(KojiFieldDescription(11, 2).startsWith("発注者が定める案件番号を記入します。"));
    EXPECT_TRUE(KojiFieldDescription(10, 39).startsWith("発注者が定める請負者コード(契約事務システム業者コードの前10桁)"));
    // Standard 10 has wording of its own only for some fields, as field 39 above shows. Field 3
    // gives the same text as standard 6.
    EXPECT_EQ(KojiFieldDescription(10, 3), KojiFieldDescription(6, 3));
    EXPECT_EQ(KojiFieldDescription(6, 40).count(u'\n'), 1);
    EXPECT_EQ(KojiFieldDescription(6, 14).left(9), "対象領域の最西端の");
    EXPECT_EQ(KojiFieldDescription(2, 3), "") << "outside the 03 family the line is left alone";
    EXPECT_FALSE(HasKojiFieldDescriptions(14));

    // The 02 and building forms have their own texts, shown for their own standards only.
    EXPECT_TRUE(KojiFieldDescription(KojiForm::C2, 1, 3).startsWith("CORINSの「路線・水系名等」"));
    EXPECT_EQ(KojiFieldDescription(KojiForm::C2, 2, 44), "工事内容等に関する予備欄です。　発注者側で特筆すべき予備項目がある場合は記入します。");
    EXPECT_EQ(KojiFieldDescription(KojiForm::C2, 6, 3), "");
    EXPECT_EQ(KojiFieldDescription(KojiForm::B1, 14, 6), "契約金額を円単位の数値で記入します。提出データ作成時「\\」「,」は自動的に削除されます。");
    EXPECT_EQ(KojiFieldDescription(KojiForm::B1, 12, 23).count(u'\n'), 1);
    // Standard 14 does belong to the building form, as its field 6 shows, so here it is the field
    // that has no text. In the next check it is the standard that does not fit the form.
    EXPECT_EQ(KojiFieldDescription(KojiForm::B1, 14, 18), "");
    EXPECT_EQ(KojiFieldDescription(KojiForm::B1, 6, 1), "");
    EXPECT_EQ(KojiFieldDescription(KojiForm::C3, 6, 3), KojiFieldDescription(6, 3));
}

// Callers must tell three kinds of answer apart: a positive number is the field whose conversion
// applies, -1 means the value is taken unconverted, and 0 means it is converted without a field
// number.
TEST(KojiInfoModelRules, EachFormConvertsTheSharedFieldsByItsOwnNumbers)
{
    const KojiInfoModel c3(KojiForm::C3), c2(KojiForm::C2), b1(KojiForm::B1);
    using S = KojiInfoModel::Shared;
    EXPECT_EQ(c3.SharedNumber(S::Kosyu), 23);
    EXPECT_EQ(c2.SharedNumber(S::Koho), 27);
    EXPECT_EQ(c2.SharedNumber(S::AddrCode), 28);
    EXPECT_EQ(c2.SharedNumber(S::OrderS), 60);
    EXPECT_EQ(c3.SharedNumber(S::OrderCode), -1) << "the civil forms take the chosen codes as they are";
    EXPECT_EQ(b1.SharedNumber(S::OrderCode), 11);
    EXPECT_EQ(b1.SharedNumber(S::OrderName), 15);
    EXPECT_EQ(b1.SharedNumber(S::Kosyu), 0) << "the building form's work types are converted directly";
}

// The same model is switched from one type to the other, so label, width and orderer code box must
// follow the latest type and keep nothing of the earlier one.
TEST(KojiInfoModelRules, TheRuleTypeChoosesTheNumberLabelAndTheOrdererCodeBox)
{
    KojiInfoModel m;
    m.setRuleType(10);
    EXPECT_EQ(m.NumberLabel(), "案件番号(&N):");
    // Twips are 1/1440 inch, 15 to a pixel at 96 dpi: 3855 makes 257 pixels, and 5520 below makes
    // 368.
    EXPECT_EQ(m.NumberBoxWidthTwips(), 3855);
    EXPECT_TRUE(m.ShowsNNOrderCode(false));
    EXPECT_FALSE(m.ShowsNNOrderCode(true));
    m.setRuleType(6);
    EXPECT_EQ(m.NumberLabel(), "工事番号(&N):");
    EXPECT_EQ(m.NumberBoxWidthTwips(), 5520);
    EXPECT_FALSE(m.ShowsNNOrderCode(false));
}

TEST(KojiInfoModelRules, WorkTypesFillTheFirstEmptyRowOnceAndTheGridKeepsFiveRows)
{
    KojiInfoModel m;
    ui::LogFeedback quiet;
    // Loading without a database still builds the grids, here with five empty work type rows.
    m.Load(nullptr, quiet);
    ASSERT_EQ(m.KosyuRows().size(), 5);
    // The result is the index of the row that was filled, or -1 if the pair is already listed. A
    // pair counts as the same only if both parts match: the second entry shares its first part and
    // still gets row 1.
    EXPECT_EQ(m.AddKosyuRow("舗装工", "アスファルト舗装"), 0);
    EXPECT_EQ(m.AddKosyuRow("舗装工", "アスファルト舗装"), -1) << "the same pair twice adds one row";
    EXPECT_EQ(m.AddKosyuRow("舗装工", "コンクリート舗装"), 1);
    // Rows 0 and 1 are taken, so the first three pairs fill rows 2 to 4 and the fourth makes a
    // sixth row.
    for (int i = 0; i < 4; ++i)
        m.AddKosyuRow(QString::number(i), "x");
    EXPECT_EQ(m.KosyuRows().size(), 6);
    // The higher row goes first so that index 4 still means the same row afterwards. The first
    // deletion brings six rows down to five; the second removes a filled row and an empty one
    // takes its place at the end.
    m.DeleteKosyuRow(5);
    m.DeleteKosyuRow(4);
    EXPECT_EQ(m.KosyuRows().size(), 5) << "the last of five rows deleted leaves five rows";
    EXPECT_EQ(m.KosyuRows()[4], KosyuRow{});
}

// The index returned is that of the last row written: the two codes of the third choice fill rows
// 2 and 3, so it returns 3.
TEST(KojiInfoModelRules, AddressesShowARepeatedCodeOnceAndAJurisdictionGivesARowPerCode)
{
    KojiInfoModel m;
    ui::LogFeedback quiet;
    m.Load(nullptr, quiet);
    EXPECT_EQ(m.AddPickedAddress("13101", "東京都千代田区"), 0);
    EXPECT_EQ(m.AddPickedAddress("13101", "東京都千代田区丸の内"), 1);
    EXPECT_EQ(m.AddPickedAddress("13102,13103", "東京都管内"), 3);
    // Row 1 has an empty code because it repeats the one above. In a jurisdiction the name stands
    // only beside its first code.
    const QList<AddressRow> expected{{"13101", "東京都千代田区"}, {"", "東京都千代田区丸の内"}, {"13102", "東京都管内"}, {"13103", ""}};
    EXPECT_EQ(m.AddressRows(), expected);
    // The last row holds a code without a name, so the picker is preset from row 2, where both are
    // present.
    EXPECT_EQ(m.AddressPickerPreset(), (AddressRow{"13102", "東京都管内"}));
    // Three deletions from four rows would leave one, but the grid does not go below two.
    m.DeleteAddressRow(0);
    m.DeleteAddressRow(0);
    m.DeleteAddressRow(0);
    EXPECT_EQ(m.AddressRows().size(), 2);
}

TEST(KojiInfoModelRules, RoutesAreAddedAndDeletedWithTheirListsAndTheFirstBecomesCurrent)
{
    KojiInfoModel m;
    ui::LogFeedback quiet;
    m.Load(nullptr, quiet);
    // Without a route there is no current one, so callers must check for null, and a code row
    // cannot be added either.
    EXPECT_EQ(m.Current(), nullptr);
    EXPECT_FALSE(m.AddCodeRow(KojiInfoModel::CodeList::River));
    for (const char *name : {"一級河川A", "一級河川B", "一級河川C"}) {
        // A new route becomes the current one at once. That is why the next line names the route
        // just added, and why index 2 is current after three rounds.
        m.AddRoute();
        m.Current()->Rosen = QString::fromUtf8(name);
    }
    EXPECT_EQ(m.CurrentRoute(), 2);
    // One empty river code: "行追加" adds none; a filled one: it adds one.
    EXPECT_FALSE(m.AddCodeRow(KojiInfoModel::CodeList::River));
    // The list is reached by reference, so this writes into the current route. A new route already
    // has one empty river code at index 0.
    m.Codes(KojiInfoModel::CodeList::River)[0] = "8603040001";
    EXPECT_TRUE(m.AddCodeRow(KojiInfoModel::CodeList::River));
    EXPECT_EQ(m.Codes(KojiInfoModel::CodeList::River).size(), 2);
    m.DeleteCodeRow(KojiInfoModel::CodeList::River, 0);
    EXPECT_EQ(m.Codes(KojiInfoModel::CodeList::River), QStringList{""});
    // Deleting the only row leaves an empty one in its place, so the list always has a row to type
    // in.
    m.DeleteCodeRow(KojiInfoModel::CodeList::River, 0);
    EXPECT_EQ(m.Codes(KojiInfoModel::CodeList::River), QStringList{""});

    // Deleting the middle route shows that the later one moves up. Afterwards the first route is
    // current, not the neighbour of the deleted one.
    m.setCurrentRoute(1);
    m.DeleteCurrentRoute();
    ASSERT_EQ(m.RouteCount(), 2);
    EXPECT_EQ(m.Route(0).Rosen, "一級河川A");
    EXPECT_EQ(m.Route(1).Rosen, "一級河川C");
    EXPECT_EQ(m.CurrentRoute(), 0);
}

// Both parts are padded with zeros to the given widths, so "12" and "5" with 4 and 3 become
// "0012+005". Two empty parts give an empty cell, not a row of zeros.
TEST(KojiInfoModelRules, StationCellsAreComposedFromTheDialogAndStoredFromTheirText)
{
    EXPECT_EQ(KojiInfoModel::StationCellText("12", "5", 4, 3), "0012+005");
    EXPECT_EQ(KojiInfoModel::StationCellText("12", "5", 3, 3), "012+005");
    EXPECT_EQ(KojiInfoModel::StationCellText("", "", 4, 3), "");
    // The full-width plus separates the parts too. Without a plus the whole text is the first part
    // and the second is empty.
    EXPECT_EQ(KojiInfoModel::SplitStationCell("0012＋005"), (QPair<QString, QString>{"0012", "005"}));
    EXPECT_EQ(KojiInfoModel::SplitStationCell("12"), (QPair<QString, QString>{"12", ""}));

    KojiInfoModel m;
    ui::LogFeedback quiet;
    m.Load(nullptr, quiet);
    m.AddRoute();
    m.StoreRangeCell(RangeKind::Station, 0, true, "0012+005");
    // The flag chooses the start (true) or the end (false) of the range. This text lacks the
    // padded digits of a composed cell, and the end stays empty, as the comparison below shows.
    m.StoreRangeCell(RangeKind::Station, 0, false, "13+5");
    m.StoreRangeCell(RangeKind::Marker, 0, false, "012+345");
    EXPECT_EQ(m.Ranges(RangeKind::Station)[0], (PlaceRangeEntry{"0012", "005", "", ""}));
    EXPECT_EQ(m.Ranges(RangeKind::Marker)[0], (PlaceRangeEntry{"", "", "012", "345"}));
    EXPECT_TRUE(m.AddRangeRow(RangeKind::Station));
    EXPECT_TRUE(m.AddRangeRow(RangeKind::Marker)) << "the only marker range holds an end";
    // The range held only a start, so clearing that side makes the whole entry empty.
    m.ClearRangeEnd(RangeKind::Station, 0, true);
    EXPECT_TRUE(m.Ranges(RangeKind::Station)[0].isEmpty());
}

// A line end is written after each line, the last one included, so the result is two characters
// longer than the input. The empty middle line survives, but an empty text yields no line at all.
TEST(KojiInfoModelRules, ReserveLinesAreConvertedOneByOneAndEveryLineIsKept)
{
    const KojiInfoModel::ReserveResult r = KojiInfoModel().ConvertReserveText("一行目\r\n\r\n三行目");
    EXPECT_EQ(r.text, "一行目\r\n\r\n三行目\r\n");
    EXPECT_EQ(KojiInfoModel().ConvertReserveText("").text, "");
}

// Only the candidate list test works on a project folder and a database file, so it alone runs on
// the shared fixture.
class KojiCandidates : public InfoTestBase
{
};

TEST_F(KojiCandidates, ANewNameIsAppendedAboveTheLastViewNoAndANameTheListHoldsIsNot)
{
    // Dropping the last part of the project path gives its folder, where the copy of the master is
    // put.
    const QString path = MakeProject(Standards(6)).section(u'/', 0, -2) + QStringLiteral("/cand.dat");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/Data/KojiInfo.dat"), path));
    // QFile::copy carries the permissions over, so a read-only master would give a copy that the
    // statements below could not change.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    withDatabase(path, [](const dao::DatabasePtr &db) {
        db->Execute(QStringLiteral("DELETE FROM tCompName"));
        // The highest ID (5) and the highest ViewNo (7) stand in different rows. The new name must
        // get 6 and 8, which shows that each number is continued from its own maximum.
        db->Execute(QStringLiteral("INSERT INTO tCompName (ID, ViewNo, Name) VALUES (4, 7, ?)"), {QStringLiteral("Alpha建設")});
        db->Execute(QStringLiteral("INSERT INTO tCompName (ID, ViewNo, Name) VALUES (5, 3, NULL)"));
        // The flag leaves out rows without a name. With false the NULL name is returned as an
        // empty text, and it comes first because the list is ordered by ViewNo, 3 before 7.
        EXPECT_EQ(ReadCandidateNames(db, QStringLiteral("tCompName"), true), QStringList{"Alpha建設"});
        EXPECT_EQ(ReadCandidateNames(db, QStringLiteral("tCompName"), false), (QStringList{"", "Alpha建設"}));
        // The apostrophe would end a quoted SQL text, so the name arrives whole only if it is not
        // pasted into the statement as it is.
        AppendCandidateName(db, QStringLiteral("tCompName"), QStringLiteral("O'Brien組"));
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ID, ViewNo FROM tCompName WHERE Name = ?"), {QStringLiteral("O'Brien組")});
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value(0).toInt(), 6);
        EXPECT_EQ(rs->Value(1).toInt(), 8);
    });
}

} // namespace
