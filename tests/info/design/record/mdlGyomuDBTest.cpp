// The design-work record read from and written to a design-work data file made from the shipped
// template: every column of both versions round trips at its width with Japanese texts and
// apostrophes, routes are renumbered with their lists, a save that fails leaves the file as it was,
// and a file that is missing or is not a design-work data file is refused with a message.
#include "info/construction/record/KojiRecordFixture.h"

#include "info/design/record/mdlGyomuDB.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// A text of `length` characters (the width of the text columns) cycling through `pattern`.
QString wide(const char16_t *pattern, int length = 255)
{
    QString s;
    const QString p = QString::fromUtf16(pattern);
    // The length so far is the index, so the pattern repeats and stops at exactly `length` UTF-16
    // units, if need be in mid-pattern. The pattern must not be empty, because its size is the
    // divisor.
    while (s.size() < length)
        s += p.at(s.size() % p.size());
    return s;
}

// Keeps one file, one workspace and at most one open database per test. The database is opened on
// first use and can be closed at any point, so a test can compare the file on disk and then simply
// go on with save, load or rows, which reopen it.
class GyomuRecordTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        path = NewScratchFolder(QStringLiteral("gyomu")) + QStringLiteral("/design.dt");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR) + QStringLiteral("/design.tpl"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
    }
    // The database goes before the workspace it was opened in, and the base class comes last,
    // mirroring SetUp.
    void TearDown() override
    {
        closeDb();
        ws->Close();
        InfoTestBase::TearDown();
    }
    // Returns the database already held or opens the file. A failed open leaves db null, so the
    // next call tries again and adds another message to feedback.
    dao::DatabasePtr open()
    {
        if (!db)
            db = OpenGyomuFile(ws, path, feedback);
        return db;
    }
    // The reset makes the next open() read the file afresh. Calling this twice does no harm, which
    // TearDown relies on after tests that closed the database themselves.
    void closeDb()
    {
        if (db)
            db->Close();
        db.reset();
    }
    // The last argument becomes the title of the failure message, as the failed-save test checks.
    bool save(GyomuVersion v, const GyomuRecord &r) { return SaveGyomuRecord(ws, open(), v, r, feedback, QStringLiteral("業務情報")); }
    // The fixed date stands in for today, so the start values of an empty record are predictable:
    // 20260401 for both begin and end.
    GyomuRecord load(GyomuVersion v) { return LoadGyomuRecord(open(), v, feedback, QDate(2026, 4, 1)); }
    // Gives each row as its cells joined by bars, with nothing between the bars for an empty cell:
    // "2||||2" is five cells, three of them empty. Queries that return several rows need an ORDER
    // BY for the comparison to be stable.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        dao::RecordsetPtr rs = open()->OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << rs->Value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // Every text column of both versions at its width, Japanese and with apostrophes.
    static GyomuRecord filled()
    {
        // Some values below are deliberately not in the form in which they come back: blank
        // entries and surrounding spaces are there to be dropped or trimmed, so a test has to
        // adjust its expected record for them.
        GyomuRecord r;
        r.TecrisVersion = "4.0";
        r.GyomuNo = QString(255, u'7');
        r.GyomuCode = "D'2026-01";
        r.GyomuName = wide(u"国道１号線詳細設計業務'");
        r.GyomuBegin = "20260401";
        r.GyomuEnd = "20270331";
        r.Land = "01";
        r.PlaceDW = "1353000";
        r.PlaceDE = "-0130530";
        r.PlaceDN = "99999999";
        r.PlaceDS = "";
        r.ShisetsuName = wide(u"第一排水機場");
        r.OrderCode = "12345678";
        r.OrderName = wide(u"関東地方整備局 横浜国道事務所");
        r.OrderChargeName = "O'Hara 太郎";
        r.OrderChargeEmail = "ohara@example.jp";
        r.CompCode = QString(255, u'9');
        r.CompName = wide(u"株式会社 鳩尾設計コンサルタント");
        r.GyomuNaiyo = 32767;
        r.GyomuGaiyo = wide(u"橋梁詳細設計、「概要」");
        // Two of the three are expected back. The entry of single spaces counts as blank and is
        // dropped, while the last one loses its trailing space but keeps the full-width space in
        // front.
        r.addresses = {{"13101", "東京都千代田区"}, {" ", " "}, {"", "　神奈川県横浜市中区 "}};
        // Leaves 101, 102, 103 and 104 after trimming and dropping the empty one; that is one more
        // than version 2 loads.
        r.bunyaCodes = {" 101 ", "", "102", "103", "104"};
        r.keywords = {"橋梁", "", "耐震'補強", "a", "b", "c", "d"};
        // An empty line between filled ones keeps its place, while empty lines at the end are
        // dropped, so five lines come back as three.
        r.reserveLines = {"予備一行目", "", wide(u"二行目"), "", ""};
        return r;
    }

    QString path;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
    RecordingFeedback feedback;
};

// The fields are looked up by name on the open recordset, so the template needs no row in the
// table.
TEST_F(GyomuRecordTest, TemplateHoldsTheColumnsTheLabelDesignerReads)
{
    const QStringList names = {"UseKKOrderCode", "NNOrderCode", "GyomuOrderCode", "OrderName1", "OrderName2",
                               "OrderName3",     "KojiNendo",   "GyomuNaiyo"};
    dao::RecordsetPtr rs = open()->OpenRecordset(QStringLiteral("SELECT * FROM tGYOMU"));
    for (const QString &n : names)
        EXPECT_TRUE(rs->HasField(n)) << n.toStdString();
}

TEST_F(GyomuRecordTest, Version3RoundTripsEveryColumnAndRoute)
{
    GyomuRecord r = filled();
    RosenInfo a;
    a.RosenCode = "R'01";
    a.Rosen = wide(u"一般国道１号");
    a.RoadDivision = "1";
    // The empty code is dropped and the numbering closes up, so 8503010002 is stored with vno 2,
    // not 3.
    a.riverCodes = {"8503010001", "", "8503010002"};
    // A one-digit code is padded to two, so "1" comes back as "01".
    a.lrCodes = {"1", "", "20"};
    // The wholly empty station is dropped, but one with just its first field filled is kept.
    a.stations = {{"12", "5", "130", "20"}, {}, {"1", "", "", ""}};
    a.markers = {{"3", "40", "5", "0"}};
    RosenInfo empty; // a route with no text and no list is still written
    r.routes = {a, empty};
    ASSERT_TRUE(save(GyomuVersion::V3, r)) << feedback.texts().join(u'\n').toStdString();

    GyomuRecord back = load(GyomuVersion::V3);
    ASSERT_TRUE(back.complete) << feedback.texts().join(u'\n').toStdString();
    // Starts from the record as saved and changes only what saving and loading normalise; a field
    // not touched here must come back exactly as given.
    GyomuRecord expected = r;
    expected.hasRow = true;
    expected.addresses = {{"13101", "東京都千代田区"}, {"", "　神奈川県横浜市中区"}};
    expected.bunyaCodes = {"101", "102", "103", "104"};
    expected.keywords = {"橋梁", "耐震'補強", "a", "b", "c", "d"};
    expected.reserveLines = {"予備一行目", "", wide(u"二行目")};
    expected.routes[0].id = 1;
    expected.routes[0].riverCodes = {"8503010001", "8503010002"};
    expected.routes[0].lrCodes = {"01", "20"};
    expected.routes[0].stations = {{"12", "5", "130", "20"}, {"1", "", "", ""}};
    expected.routes[1].id = 2;
    EXPECT_EQ(back, expected);

    // The station and marker copy of the first route, padded; ids across routes, vno within.
    EXPECT_EQ(rows("SELECT PlacePSn, PlacePSm, PlacePEn, PlacePEm, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm FROM tGYOMU"),
              QStringList{"0012|005|0130|020|003|040|005|000"});
    // Columns are id, route id and vno: both codes belong to route 1 and are numbered without a
    // gap for the dropped one.
    EXPECT_EQ(rows("SELECT KasenCodeID, RosenID, vno FROM tGYOMU_ROSENINFO_KASENCODE ORDER BY KasenCodeID"),
              (QStringList{"1|1|1", "2|1|2"}));
    // value(1) is the second row, the empty route: id 2, three empty texts and vno 2.
    EXPECT_EQ(rows("SELECT id, RosenCode, Rosen, RoadDivision, vno FROM tGYOMU_ROSEN ORDER BY id").value(1), "2||||2");
    EXPECT_EQ(rows("SELECT Reserve, vno FROM tGYOMU_RESERVE ORDER BY vno").size(), 3);

    // Without a route the eight fields are emptied.
    back.routes.clear();
    ASSERT_TRUE(save(GyomuVersion::V3, back));
    EXPECT_EQ(rows("SELECT PlacePSn, PlacePSm, PlacePEn, PlacePEm, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm FROM tGYOMU"),
              QStringList{"|||||||"});
    // Saving without routes also removes the stations stored for the earlier ones.
    EXPECT_TRUE(rows("SELECT * FROM tGYOMU_ROSENINFO_SOKUTEN").isEmpty());
}

TEST_F(GyomuRecordTest, Version2StoresItsOwnFieldsAndLeavesTheRouteListsAlone)
{
    // Stored by version 3 first: version 2 neither reads nor writes these.
    GyomuRecord v3 = filled();
    RosenInfo a;
    a.RosenCode = "R01";
    a.Rosen = "旧路線";
    a.RoadDivision = "2";
    a.riverCodes = {"8503010001"};
    v3.routes = {a};
    ASSERT_TRUE(save(GyomuVersion::V3, v3));

    GyomuRecord r = filled();
    // Differs from the stored "4.0" so that a version 2 save writing this field would show up in
    // the query below.
    r.TecrisVersion = "無視";
    r.Land = "00";
    // The eight place fields cover short, empty and overlong values. Kilometre-style padding is
    // not done here but by the save and load, whose result is checked further down.
    r.PlacePSn = "12";
    r.PlacePSm = "5";
    r.PlacePEn = "";
    r.PlacePEm = "1234";
    r.PlaceMSn = "3";
    r.PlaceMSm = "";
    r.PlaceMEn = "7";
    r.PlaceMEm = "0";
    RosenInfo b, blank, c;
    b.RosenCode = " 8503 ";
    b.Rosen = "利根川水系";
    // A code of one space with no name makes a blank route, which is dropped: the route after it
    // is stored with id 2, not 3.
    blank.RosenCode = " ";
    c.Rosen = "鬼怒川'";
    r.routes = {b, blank, c};
    ASSERT_TRUE(save(GyomuVersion::V2, r));

    // Both values are still those of the first save, although the record just saved held others.
    EXPECT_EQ(rows("SELECT TecrisVersion, Land FROM tGYOMU"), QStringList{"4.0|01"});
    // The old route is replaced, so its road division "2" is gone, and the code " 8503 " is stored
    // trimmed.
    EXPECT_EQ(rows("SELECT id, RosenCode, Rosen, RoadDivision, vno FROM tGYOMU_ROSEN ORDER BY id"),
              (QStringList{"1|8503|利根川水系||1", "2||鬼怒川'||2"}));
    // The river code stored by version 3 survives, even though the route rows themselves were
    // rewritten.
    EXPECT_EQ(rows("SELECT KasenCode FROM tGYOMU_ROSENINFO_KASENCODE"), QStringList{"8503010001"});

    GyomuRecord back = load(GyomuVersion::V2);
    ASSERT_TRUE(back.complete);
    // Empty although the row holds "4.0", because version 2 does not read this field.
    EXPECT_EQ(back.TecrisVersion, "");
    EXPECT_EQ(back.GyomuName, r.GyomuName);
    EXPECT_EQ(back.GyomuNaiyo, 32767);
    // The first field of each pair has four digits and the second three: "12" becomes "0012" and
    // "5" becomes "005". An empty text stays empty rather than turning into zeros, and "1234"
    // keeps its last three digits, "234".
    EXPECT_EQ((QStringList{back.PlacePSn, back.PlacePSm, back.PlacePEn, back.PlacePEm, back.PlaceMSn, back.PlaceMSm,
                           back.PlaceMEn, back.PlaceMEm}),
              (QStringList{"0012", "005", "", "234", "003", "", "007", "000"}));
    ASSERT_EQ(back.routes.size(), 2);
    EXPECT_EQ(back.routes[1].Rosen, "鬼怒川'");
    // The window shows at most three field codes and five keywords, and saves what it shows.
    EXPECT_EQ(back.bunyaCodes, (QStringList{"101", "102", "103"}));
    EXPECT_EQ(back.keywords, (QStringList{"橋梁", "耐震'補強", "a", "b", "c"}));
    ASSERT_TRUE(save(GyomuVersion::V2, back));
    EXPECT_EQ(rows("SELECT BunyaCode FROM tGYOMU_BUNYACODE ORDER BY vno").size(), 3);
}

TEST_F(GyomuRecordTest, AnEmptyRecordOpensWithItsStartValuesAndIsAddedOnSave)
{
    // Loading creates no row, so the second version still meets an empty table.
    for (GyomuVersion v : {GyomuVersion::V2, GyomuVersion::V3}) {
        GyomuRecord r = load(v);
        EXPECT_TRUE(r.complete);
        EXPECT_FALSE(r.hasRow);
        EXPECT_EQ((QStringList{r.GyomuNo, r.CompCode, r.GyomuBegin, r.GyomuEnd}), (QStringList{"0", "0", "20260401", "20260401"}));
        EXPECT_EQ(r.GyomuNaiyo, 0);
    }
    GyomuRecord r = load(GyomuVersion::V3);
    // Cleared number fields are stored as "0", the same value an empty record opens with.
    r.GyomuNo.clear();
    r.CompCode.clear();
    ASSERT_TRUE(save(GyomuVersion::V3, r));
    EXPECT_EQ(rows("SELECT GyomuNo, CompCode FROM tGYOMU"), QStringList{"0|0"});
    EXPECT_TRUE(load(GyomuVersion::V3).hasRow);
    EXPECT_TRUE(feedback.requests.empty());
}

TEST_F(GyomuRecordTest, AFailedSaveLeavesTheFileAsItWas)
{
    GyomuRecord r = filled();
    ASSERT_TRUE(save(GyomuVersion::V3, r));
    // A file without one of the last tables written: the save fails after changing the others.
    open()->Execute(QStringLiteral("DROP TABLE tGYOMU_RESERVE"));
    // Closed first so that the comparison sees the file at rest; save() below reopens it.
    closeDb();
    const QStringList before = contents(path);

    r.GyomuName = "変更後";
    r.addresses = {{"99999", "変更後"}};
    r.keywords = {"変更後"};
    EXPECT_FALSE(save(GyomuVersion::V3, r));
    // A failed save must also end its transaction, or later work in this workspace would run
    // inside it.
    EXPECT_EQ(ws->TransactionDepth(), 0);
    // The save reports the underlying error first and its own summary last, hence at least two
    // messages and the check on the last one.
    ASSERT_GE(feedback.requests.size(), 2u);
    EXPECT_EQ(feedback.requests.back().text, "業務情報の保存に失敗しました。");
    EXPECT_EQ(feedback.requests.back().title, "業務情報");
    closeDb();
    EXPECT_EQ(contents(path), before);
}

TEST_F(GyomuRecordTest, ARecordReadOnlyInPartIsNeverSaved)
{
    ASSERT_TRUE(save(GyomuVersion::V3, filled()));
    // Eight letters fill the date column but cannot be read as a date, which makes the record
    // incomplete.
    open()->Execute(QStringLiteral("UPDATE tGYOMU SET GyomuEnd = 'abcdefgh'"));
    open()->Execute(QStringLiteral("DROP TABLE tGYOMU_KEYWORD"));
    closeDb();
    const QStringList before = contents(path);

    const GyomuRecord r = load(GyomuVersion::V3);
    EXPECT_FALSE(r.complete);
    // Two things are broken, yet a single message is expected, the one about the date.
    ASSERT_EQ(feedback.requests.size(), 1u);
    EXPECT_TRUE(feedback.requests[0].text.contains(u"日付として読み込めません")) << feedback.requests[0].text.toStdString();
    // Refused because complete is false; writing the record back would replace stored values that
    // were never read.
    EXPECT_FALSE(save(GyomuVersion::V3, r));
    closeDb();
    EXPECT_EQ(contents(path), before);
}

TEST_F(GyomuRecordTest, AFileThatIsMissingOrNoDesignWorkFileIsRefusedInJapanese)
{
    const QString folder = QFileInfo(path).absolutePath();
    QFile junk(folder + QStringLiteral("/junk.dt"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString project = folder + QStringLiteral("/index.dt");
    // A real database of another kind, so it opens as a database and has to be refused for what it
    // contains, unlike the junk file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR) + QStringLiteral("/index.tpl"), project));

    const struct
    {
        QString file, expected;
    } cases[] = {
        {folder + QStringLiteral("/none.dt"), QStringLiteral("が見つかりません")},
        {junk.fileName(), QStringLiteral("業務データファイルとして開けません")},
        {project, QStringLiteral("業務データファイルとして開けません")},
    };
    for (const auto &c : cases) {
        // A fresh feedback for each file, so the count of one message applies to that file alone.
        RecordingFeedback fb;
        EXPECT_FALSE(OpenGyomuFile(ws, c.file, fb)) << c.file.toStdString();
        ASSERT_EQ(fb.requests.size(), 1u) << c.file.toStdString();
        EXPECT_TRUE(fb.requests[0].text.contains(c.expected)) << fb.requests[0].text.toStdString();
    }
}

} // namespace
