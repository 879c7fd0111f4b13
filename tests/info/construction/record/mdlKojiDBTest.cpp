// The civil 03 construction record read from and written to a project: every column of tKOJI and
// its child tables round trip (Japanese texts at their byte limits, empty values, reserve lines with
// empty lines, apostrophes), routes are renumbered with their children, a damaged record is read
// only in part and never saved, and a save that fails leaves nothing behind.
#include "info/construction/record/KojiRecordFixture.h"

#include "info/construction/record/mdlKojiDB.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// A text of `bytes` bytes in the system code page: full-width characters, two bytes each.
QString wide(const char16_t *pattern, int bytes)
{
    // The pattern is repeated and cut where the length is reached: 254 bytes give 127 characters.
    // It must not be empty, because its length is the divisor in the loop.
    QString s;
    const QString p = QString::fromUtf16(pattern);
    while (s.size() * 2 < bytes)
        s += p.at(s.size() % p.size());
    return s;
}

// A record that puts most fields at or near their limits and mixes in entries the save has to
// clean: blanks to trim, empty rows to drop, and codes to pad. The expected rows in the round-trip
// test are written out against exactly these values.
KojiRecord filledRecord()
{
    KojiRecord r;
    r.KojiNendo = "2024";
    r.KojiNo = QString(127, QLatin1Char('7'));
    r.CorinsVersion = "4.0";
    r.KojiName = wide(u"国道改良工事（その１）'", 254);
    r.KojiBunya = wide(u"道路", 32);
    r.KojiGyoshu = wide(u"舗装", 32);
    r.KojiBegin = "20240401";
    r.KojiEnd = "20250331";
    r.KojiNaiyo = wide(u"排水構造物工", 254);
    r.KojiPlace = "O'Hara 地先";
    r.Land = "01";
    r.PlaceDW = "1353000";
    r.PlaceDE = "-0050030";
    r.PlaceDN = "99999999";
    r.PlaceDS = "";
    r.ShisetsuName = wide(u"第一排水機場", 254);
    r.OrderCode = "12345678";
    r.GyomuOrderCode = "87654321";
    r.NNOrderCode = "";
    r.UseKKOrderCode = 1;
    r.OrderName1 = wide(u"国土交通省", 32);
    r.OrderName2 = wide(u"関東地方整備局", 64);
    r.OrderName3 = wide(u"横浜国道事務所", 60);
    r.GyomuOrderName = "横浜国道事務所";
    r.OrderChargeName = "山田 太郎";
    r.OrderChargeEmail = "yamada@example.jp";
    r.CompCode = QString(127, QLatin1Char('9'));
    r.CompName = wide(u"株式会社 鳩尾建設", 254);
    // The first row loses the blanks around its text and the second is dropped as empty. The third
    // is kept although only one of its two fields is filled.
    r.kosyu = {{"  舗装工  ", "アスファルト舗装"}, {"", ""}, {"排水構造物工", ""}};
    // The row of plain blanks counts as empty and is dropped. In the last row the plain blank at
    // the end is trimmed, but the full-width space in front stays.
    r.addresses = {{"13101", "東京都千代田区"}, {" ", " "}, {"", "　神奈川県横浜市中区 "}};
    RouteEntry a;
    a.Rosen = wide(u"一般国道１号", 254);
    a.RoadDivision = "1";
    a.riverCodes = {"8503010001", ""};
    // lrCodes are padded to two digits, so "1" is stored as "01".
    a.lrCodes = {"1", "20"};
    // The empty range in the middle is dropped and the numbering closes up, so the range starting
    // at "-3" gets vno 2.
    a.stations = {{"12", "5", "13", ""}, {}, {"-3", "", "", ""}};
    a.markers = {{"7", "50", "8", "0"}};
    RouteEntry b;
    b.Rosen = "二級河川 境川";
    r.routes = {a, b};
    // The empty line between two texts is kept as a row of its own, while the empty one at the end
    // is dropped, which leaves three rows.
    r.reserveLines = {wide(u"予備の一行目", 254), "", "三行目 it's", ""};
    return r;
}

// Saves the filled record over an existing row, checks the rows of each table, then loads it and
// saves it once more. What comes back differs from what went in wherever the save cleans or pads,
// so the comparisons use the cleaned form there.
TEST_F(KojiRecordTest, EveryColumnOfTheRecordAndItsChildTablesRoundTrips)
{
    // Columns the civil 03 form does not edit are kept as they are.
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, OrderNote, CompNote, ContractPrice) VALUES (5, ?, ?, ?)"),
                {QStringLiteral("発注者備考"), QStringLiteral("受注者備考"), QStringLiteral("1234567")});
    const KojiRecord r = filledRecord();
    ASSERT_TRUE(SaveKojiRecordC3(ws, db, r, feedback, QStringLiteral("工事管理項目")));
    EXPECT_TRUE(feedback.requests.empty()) << feedback.texts().join('\n').toStdString();

    const QStringList koji = rows("tKOJI", "ID");
    ASSERT_EQ(koji.size(), 1);
    QStringList expected;
    const QString cells = koji.first();
    // Goes through the full column list by member pointer, so a text column added to that list is
    // checked here too. Columns that do not simply take their value from the record are replaced
    // one by one below.
    for (const KojiTextColumn &c : KojiTextColumns()) {
        QString value = r.*c.member;
        // The record's own KojiRosen is empty here. The column gets the name of the first route.
        if (QLatin1String(c.name) == QLatin1String("KojiRosen"))
            value = r.routes[0].Rosen;
        if (QLatin1String(c.name) == QLatin1String("OrderNote"))
            value = QStringLiteral("発注者備考");
        if (QLatin1String(c.name) == QLatin1String("CompNote"))
            value = QStringLiteral("受注者備考");
        if (QLatin1String(c.name) == QLatin1String("ContractPrice"))
            value = QStringLiteral("1234567");
        // The place columns of tKOJI come from the first station range and the first marker range
        // of the first route, padded: "12" and "5" become "0012" and "005", and marker "7" becomes
        // "007". The empty field stays empty.
        const QMap<QString, QString> place{{"PlacePSn", "0012"}, {"PlacePSm", "005"}, {"PlacePEn", "0013"}, {"PlacePEm", ""},
                                           {"PlaceMSn", "007"},  {"PlaceMSm", "050"}, {"PlaceMEn", "008"},  {"PlaceMEm", "000"}};
        value = place.value(QLatin1String(c.name), value);
        // The value must be matched to its very end: either a bar follows, or it is the last cell
        // of the row.
        EXPECT_TRUE(cells.contains(QLatin1String(c.name) + QLatin1Char('=') + value + QLatin1Char('|')) ||
                    cells.endsWith(QLatin1String(c.name) + QLatin1Char('=') + value))
            << c.name << ": " << cells.toStdString();
    }
    EXPECT_TRUE(cells.contains("UseKKOrderCode=1")) << cells.toStdString();
    // The row kept the id it was planted with, so the save updated it and did not add another.
    EXPECT_TRUE(cells.startsWith("ID=5|")) << cells.toStdString();

    EXPECT_EQ(rows("tKOJI_KOSYU"), (QStringList{"ID=1|Kosyu=舗装工|Koho=アスファルト舗装|vno=1", "ID=2|Kosyu=排水構造物工|Koho=|vno=2"}));
    EXPECT_EQ(rows("tKOJI_ADDR"), (QStringList{"ID=1|AddrCode=13101|Addr=東京都千代田区|vno=1", "ID=2|AddrCode=|Addr=　神奈川県横浜市中区|vno=2"}));
    EXPECT_EQ(rows("tKOJI_ROSENINFO"), (QStringList{"id=1|RosenCode=|Rosen=" + r.routes[0].Rosen + "|RoadDivision=1|KasenCode=|vno=1",
                                                    "id=2|RosenCode=|Rosen=二級河川 境川|RoadDivision=|KasenCode=|vno=2"}));
    EXPECT_EQ(rows("tKOJI_ROSENINFO_KASENCODE"), (QStringList{"KasenCodeID=1|RosenID=1|KasenCode=8503010001|vno=1"}));
    EXPECT_EQ(rows("tKOJI_ROSENINFO_LRCODE", "LRCodeID"),
              (QStringList{"LRCodeID=1|RosenID=1|LRCode=01|vno=1", "LRCodeID=2|RosenID=1|LRCode=20|vno=2"}));
    // The route tables hold the ranges as typed, without the padding that the copy in tKOJI gets.
    EXPECT_EQ(rows("tKOJI_ROSENINFO_SOKUTEN", "PlacePID"),
              (QStringList{"PlacePID=1|RosenID=1|PlacePSn=12|PlacePSm=5|PlacePEn=13|PlacePEm=|vno=1",
                           "PlacePID=2|RosenID=1|PlacePSn=-3|PlacePSm=|PlacePEn=|PlacePEm=|vno=2"}));
    EXPECT_EQ(rows("tKOJI_ROSENINFO_KYORIHYO"), (QStringList{"PlaceMID=1|RosenID=1|PlaceMSn=7|PlaceMSm=50|PlaceMEn=8|PlaceMEm=0|vno=1"}));
    // Every reserve line is kept, the empty one between others too; the empty end is no line.
    EXPECT_EQ(rows("tKOJI_RESERVE"), (QStringList{"ID=1|Reserve=" + r.reserveLines[0] + "|vno=1", "ID=2|Reserve=|vno=2",
                                                  "ID=3|Reserve=三行目 it's|vno=3"}));

    // Read back: what the form shows is what it saved.
    const KojiRecord back = LoadKojiRecord(db, kKojiPartsC3, feedback);
    EXPECT_TRUE(back.complete);
    EXPECT_TRUE(back.hasRow);
    // The place columns filled from the route are skipped, as they come back padded and not as in
    // the original record. Those starting with PlaceD are typed directly and stay in the
    // comparison.
    for (const KojiTextColumn &c : KojiColumnsC3()) {
        if (!QByteArray(c.name).startsWith("Place") || QByteArray(c.name).startsWith("PlaceD")) {
            EXPECT_EQ(back.*c.member, c.member == &KojiRecord::KojiRosen ? r.routes[0].Rosen : r.*c.member) << c.name;
        }
    }
    EXPECT_EQ(back.UseKKOrderCode, 1);
    EXPECT_EQ(back.OrderNote, "発注者備考");
    // The expected lists go through the same cleaning functions as the save, since blanks and
    // empty rows do not come back.
    EXPECT_EQ(back.kosyu, KosyuRowsToSave(r.kosyu));
    EXPECT_EQ(back.addresses, AddressRowsToSave(r.addresses));
    ASSERT_EQ(back.routes.size(), 2);
    EXPECT_EQ(back.routes[0].id, 1);
    EXPECT_EQ(back.routes[0].riverCodes, QStringList{"8503010001"});
    EXPECT_EQ(back.routes[0].lrCodes, (QStringList{"01", "20"}));
    EXPECT_EQ(back.routes[0].stations, (QList<PlaceRangeEntry>{{"12", "5", "13", ""}, {"-3", "", "", ""}}));
    EXPECT_EQ(back.routes[0].markers, r.routes[0].markers);
    // A route without codes or ranges comes back with one empty element in each list.
    EXPECT_EQ(back.routes[1], (RouteEntry{2, "二級河川 境川", "", {""}, {""}, {{}}, {{}}, {}}));
    EXPECT_EQ(back.reserveLines, (QStringList{r.reserveLines[0], "", "三行目 it's"}));
    // Every line ends with a line break in the joined text, the last one included.
    EXPECT_EQ(ReserveTextFromLines(back.reserveLines), r.reserveLines[0] + "\r\n\r\n三行目 it's\r\n");
    EXPECT_TRUE(feedback.requests.empty());

    // Saved again unchanged, nothing moves.
    const QStringList before = contents(path);
    // A loaded record is already trimmed, padded and numbered from 1, so saving it again must
    // change nothing.
    ASSERT_TRUE(SaveKojiRecordC3(ws, db, back, feedback, QString()));
    EXPECT_EQ(contents(path), before);
}

// Route ids are only positions: the save gives new ones, and every child row must follow its route
// to the new id.
TEST_F(KojiRecordTest, RoutesAreReadInTheirOrderAndSavedRenumberedWithTheirChildren)
{
    db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName) VALUES ('x')"));
    // Id 7 has vno 1 and id 3 has vno 2, so reading by id would give the opposite order from
    // reading by vno.
    for (const auto &[id, vno, name] : {std::tuple{7, 1, "七"}, std::tuple{3, 2, "三"}})
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, vno) VALUES (?, ?, ?)"), {id, QString::fromUtf8(name), vno});
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KASENCODE (KasenCodeID, RosenID, KasenCode, vno) VALUES (1, 3, '', 1)"));
    // Inserted in reverse with ids 9 and 8, so only sorting gives the right order. The codes are
    // stored unpadded and become "01" and "02" on loading.
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_LRCODE (LRCodeID, RosenID, LRCode, vno) VALUES (9, 7, '2', 2), (8, 7, '1', 1)"));
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_SOKUTEN (PlacePID, RosenID, PlacePSn, vno) VALUES (4, 3, '1', 1)"));
    const KojiRecord r = LoadKojiRecord(db, kKojiPartsC3, feedback);
    ASSERT_EQ(r.routes.size(), 2);
    EXPECT_EQ(r.routes[0].id, 7);
    EXPECT_EQ(r.routes[0].Rosen, "七");
    EXPECT_EQ(r.routes[0].lrCodes, (QStringList{"01", "02"}));
    // A stored empty code looks the same in the record as a route without codes: one empty
    // element.
    EXPECT_EQ(r.routes[1].riverCodes, QStringList{""});
    EXPECT_EQ(r.routes[1].stations, (QList<PlaceRangeEntry>{{"1", "", "", ""}}));

    ASSERT_TRUE(SaveKojiRecordC3(ws, db, r, feedback, QString()));
    // Route 7 becomes 1 and route 3 becomes 2, following the order in which they were read.
    EXPECT_EQ(rows("tKOJI_ROSENINFO"), (QStringList{"id=1|RosenCode=|Rosen=七|RoadDivision=|KasenCode=|vno=1",
                                                    "id=2|RosenCode=|Rosen=三|RoadDivision=|KasenCode=|vno=2"}));
    // A river-code list of one empty code writes no row.
    EXPECT_TRUE(rows("tKOJI_ROSENINFO_KASENCODE").isEmpty());
    EXPECT_EQ(rows("tKOJI_ROSENINFO_LRCODE", "LRCodeID"),
              (QStringList{"LRCodeID=1|RosenID=1|LRCode=01|vno=1", "LRCodeID=2|RosenID=1|LRCode=02|vno=2"}));
    // This range belonged to route 3 and now points to route 2, the new id of the same route.
    EXPECT_EQ(rows("tKOJI_ROSENINFO_SOKUTEN"), (QStringList{"PlacePID=1|RosenID=2|PlacePSn=1|PlacePSm=|PlacePEn=|PlacePEm=|vno=1"}));
    // The first route has no station range: the place fields of tKOJI are empty, KojiRosen its name.
    const QString koji = rows("tKOJI", "ID").first();
    EXPECT_TRUE(koji.contains("KojiRosen=七|")) << koji.toStdString();
    EXPECT_TRUE(koji.contains("PlacePSn=|")) << koji.toStdString();
}

// A new project has no tKOJI row, so the load supplies defaults and reports that no row exists.
// Saving then has to insert the row instead of updating one.
TEST_F(KojiRecordTest, AProjectWithoutARowOpensWithThisYearAndTodayAndOkAddsTheRow)
{
    // The date is passed in, so the defaults do not depend on the day the test runs.
    const QDate today(2024, 7, 9);
    KojiRecord r = LoadKojiRecord(db, kKojiPartsC3, feedback, today);
    EXPECT_TRUE(r.complete);
    EXPECT_FALSE(r.hasRow);
    EXPECT_EQ(r.KojiNendo, "2024");
    EXPECT_EQ(r.KojiBegin, "20240709");
    EXPECT_EQ(r.KojiEnd, "20240709");
    EXPECT_TRUE(r.routes.isEmpty());
    ASSERT_TRUE(SaveKojiRecordC3(ws, db, r, feedback, QString()));
    const QStringList koji = rows("tKOJI", "ID");
    ASSERT_EQ(koji.size(), 1);
    // No route: KojiRosen and the eight place fields empty, no route rows.
    for (const char *f : {"KojiRosen=|", "PlacePSn=|", "PlaceMEm=|", "KojiNendo=2024|"})
        EXPECT_TRUE(koji.first().contains(QLatin1String(f))) << f;
    EXPECT_TRUE(rows("tKOJI_ROSENINFO").isEmpty());

    // Without a database nothing is read, and the save commits an empty transaction.
    const KojiRecord none = LoadKojiRecord(nullptr, kKojiPartsC3, feedback);
    EXPECT_TRUE(none.complete);
    EXPECT_TRUE(SaveKojiRecordC3(ws, nullptr, none, feedback, QString()));
    // The transaction is closed even when there is no database to write to. One left open would
    // affect whatever the workspace does next.
    EXPECT_EQ(ws->TransactionDepth(), 0);
    EXPECT_TRUE(feedback.requests.empty());
}

// Each case damages the project in one way, checks that the load warns once and marks the record
// incomplete, and checks that a save of that record is refused without changing anything.
TEST_F(KojiRecordTest, ARecordReadOnlyInPartSaysSoAndIsNeverSaved)
{
    struct Case
    {
        const char *name;
        const char *damage;
        // Undoes the damage so that the next case starts from a readable project.
        const char *repair;
    } cases[] = {
        {"damaged date", "INSERT INTO tKOJI (KojiName, KojiBegin) VALUES ('x', '2024ab01')", "DELETE FROM tKOJI"},
        {"a route table that cannot be read", "ALTER TABLE tKOJI_ROSENINFO_LRCODE RENAME TO gone",
         "ALTER TABLE gone RENAME TO tKOJI_ROSENINFO_LRCODE"},
    };
    // The second case breaks a child table of the routes, so there is a route whose children the
    // load has to look up.
    db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, vno) VALUES (1, 'r', 1)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a stored reserve line, the empty list checked below would not show that the read
        // stopped early.
        db->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (ID, Reserve, vno) VALUES (1, 'kept', 1)"));
        db->Execute(QLatin1String(c.damage));
        // Cleared for each case, since the count below must cover this load alone.
        feedback.requests.clear();
        const KojiRecord r = LoadKojiRecord(db, kKojiPartsC3, feedback);
        EXPECT_FALSE(r.complete);
        ASSERT_EQ(feedback.requests.size(), 1);
        EXPECT_EQ(feedback.requests[0].icon, ui::Icon::Warning);
        // The read stopped before the reserve lines.
        EXPECT_TRUE(r.reserveLines.isEmpty());

        // Taken after the damage, so the comparison shows only what the refused save did.
        const QStringList before = contents(path);
        EXPECT_FALSE(SaveKojiRecordC3(ws, db, r, feedback, QStringLiteral("工事管理項目")));
        EXPECT_EQ(feedback.requests.back().text, "工事情報の保存に失敗しました。");
        EXPECT_EQ(feedback.requests.back().title, "工事管理項目");
        EXPECT_EQ(contents(path), before);
        db->Execute(QStringLiteral("DELETE FROM tKOJI_RESERVE"));
        db->Execute(QLatin1String(c.repair));
    }
    // A date of another length is no damage: it shows today.
    db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName, KojiBegin) VALUES ('x', '2024041')"));
    // "2024041" has seven characters and is treated as no date, whereas "2024ab01" has the right
    // eight but cannot be read and counts as damage.
    EXPECT_TRUE(LoadKojiRecord(db, kKojiPartsC3, feedback).complete);
}

// Two failures at different moments: a statement refused when most tables are already written, and
// a write lock held by someone else. In both the project must stay as it was, with no transaction
// left open.
TEST_F(KojiRecordTest, ASaveThatFailsLeavesNothingBehindAndSaysSo)
{
    KojiRecord first = filledRecord();
    ASSERT_TRUE(SaveKojiRecordC3(ws, db, first, feedback, QString()));
    const QStringList before = contents(path);
    KojiRecord changed = first;
    changed.KojiName = "変更後";
    // Dropping a route and changing the name make the save touch several tables before it fails,
    // so there is something to roll back.
    changed.routes.removeLast();
    changed.reserveLines = {"new"};

    // A statement refused half-way (the last table of the save).
    db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tKOJI_RESERVE BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(SaveKojiRecordC3(ws, db, changed, feedback, QStringLiteral("工事管理項目")));
    // The failed save leaves two messages, and the one about the save comes last.
    ASSERT_EQ(feedback.requests.size(), 2);
    EXPECT_EQ(feedback.requests[1].text, "工事情報の保存に失敗しました。");
    EXPECT_EQ(feedback.requests[1].icon, ui::Icon::Warning);
    EXPECT_EQ(ws->TransactionDepth(), 0);
    db->Execute(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_EQ(contents(path), before);

    // Another program holding the write lock.
    const int wait = dao::DBEngine::BusyTimeout();
    // The save would otherwise wait for the lock as long as the normal timeout allows. The setting
    // is shared by all connections, so the old value is put back further down.
    dao::DBEngine::setBusyTimeout(50);
    // Transactions belong to a workspace, so the second connection needs its own to hold a lock
    // against the first.
    const dao::WorkspacePtr otherWs = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
    const dao::DatabasePtr other = otherWs->OpenDatabase(path);
    otherWs->BeginTrans();
    // Sets a column to its own value: this takes the write lock and changes no data, so the
    // contents can still be compared with the earlier ones.
    other->Execute(QStringLiteral("UPDATE tSYSINFO SET Major = Major"));
    feedback.requests.clear();
    EXPECT_FALSE(SaveKojiRecordC3(ws, db, changed, feedback, QStringLiteral("工事管理項目")));
    EXPECT_EQ(feedback.texts().last(), "工事情報の保存に失敗しました。");
    EXPECT_EQ(ws->TransactionDepth(), 0);
    // Ends the transaction and with it the lock, which the last save of this test depends on.
    otherWs->Rollback();
    other->Close();
    otherWs->Close();
    dao::DBEngine::setBusyTimeout(wait);
    EXPECT_EQ(contents(path), before);

    // Once the lock is gone the same record saves.
    EXPECT_TRUE(SaveKojiRecordC3(ws, db, changed, feedback, QString()));
    EXPECT_EQ(LoadKojiRecord(db, kKojiPartsC3, feedback).KojiName, "変更後");
}

} // namespace
