// The text search on a project as the program makes it: what each category search finds (and that a
// typed wildcard, apostrophe or percent sign is matched as typed), and the hit cycle across the
// category slots with its two end messages.
#include "main/categories/CategoryTestProject.h"

#include "shell/mdlSearchC.h"

#include <QStringList>
#include <functional>

using namespace dt;

namespace DT_FILE_LOCAL {

class Search : public test::CategoryProject
{
protected:
    static QList<int> ids(const SearchResults &results)
    {
        QList<int> list;
        for (const SearchResult &r : results)
            list << r.ID;
        return list;
    }

    static void meeting(int id, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO tMEET (MeetID, serialno, meetname, vno) VALUES (?, ?, ?, ?)"),
             {id, QString::number(id), name, id});
    }
};

TEST_F(Search, TheTypedTextBecomesAContainsPatternWithItsWildcardsTakenLiterally)
{
    const struct
    {
        const char *text;
        const char *pattern;
    } cases[] = {
        {"abc", "*abc*"},         {"100%", "*100[%]*"},   {"a_b", "*a[_]b*"},        {"a*b", "*a[*]b*"},
        {"?#", "*[?][#]*"},       {"[x]", "*[[]x]*"},     {"O'Brien", "*O'Brien*"},  {"", "**"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContainsPattern(QString::fromUtf8(c.text)), QString::fromUtf8(c.pattern)) << c.text;
}

TEST_F(Search, WildcardsApostrophesAndPercentSignsAreFoundAsTyped)
{
    setIndexRule(6);
    meeting(1, QStringLiteral("100%完了"));
    meeting(2, QStringLiteral("1000完了"));
    meeting(3, QStringLiteral("a_b"));
    meeting(4, QStringLiteral("axb"));
    meeting(5, QStringLiteral("O'Brien 協議*"));
    meeting(6, QStringLiteral("協議"));
    const struct
    {
        const char *text;
        QList<int> found;
    } cases[] = {
        {"100%", {1}}, {"a_b", {3}}, {"*", {5}}, {"O'Brien", {5}}, {"協議", {5, 6}}, {"#", {}}, {"obrien", {}},
        {"o'brien", {5}}, // letter case does not matter
    };
    for (const auto &c : cases)
        EXPECT_EQ(ids(SearchMeet(QString::fromUtf8(c.text))), c.found) << c.text;
}

// Each category's statement names only fields the project has: a field of each list, of the reserve
// lines and of the original files finds its record (a wrong name would make the whole table find
// nothing). A record found in several tables is one hit.
TEST_F(Search, EveryCategoryFindsThroughItsRecordReserveAndOriginalFileFields)
{
    const QString t = QStringLiteral("探索語");
    struct Case
    {
        int indexRule, drawingRule;
        const char *insert;
        std::function<SearchResults(const QString &)> search;
        QList<int> found;
    };
    const Case cases[] = {
        {6, 5, "INSERT INTO tDRAWING_S (ZumenID, AddedZumenTypeNote) VALUES (7, ?)", SearchDrawingS, {7}},
        {6, 6, "INSERT INTO tDRAWING_S (ZumenID, PlacePSn) VALUES (8, ?)", SearchDrawingS, {8}},
        {1, 2, "INSERT INTO tDRAWING_F (ZumenID, Land) VALUES (9, ?)", SearchDrawingF, {9}},
        {6, 7, "INSERT INTO tDRAWING_F (ZumenID, storage) VALUES (10, ?)", SearchDrawingF, {10}},
        {6, 5, "INSERT INTO tDRAWING_S_SPECFILES (ID, FileName) VALUES (3, ?)", SearchSpecFiles, {3}},
        {6, 5, "INSERT INTO tMEET (MeetID, UpperSerialNo) VALUES (11, ?)", SearchMeet, {11}},
        {1, 5, "INSERT INTO tMEET (MeetID, meetno) VALUES (12, ?)", SearchMeet, {12}},
        {6, 5, "INSERT INTO tMEET_RESERVE (ID, MeetID, Reserve) VALUES (1, 13, ?)", SearchMeet, {13}},
        {6, 5, "INSERT INTO tMEET_ORGFILES (ID, MeetID, FileNameJP) VALUES (1, 14, ?)", SearchMeet, {14}},
        {1, 5, "INSERT INTO tMEET_ORGFILES (ID, MeetID, Naiyo) VALUES (3, 15, ?)", SearchMeet, {15}},
        {6, 5, "INSERT INTO tPLAN_ORGFILES (ID, PlanID, SoftwareName) VALUES (1, 4, ?)", SearchPlan, {4}},
        {6, 5, "INSERT INTO tPLAN_RESERVE (ID, PlanID, Reserve) VALUES (1, 5, ?)", SearchPlan, {5}},
        {7, 6, "INSERT INTO tFACILITY (facilityid, facilityname) VALUES (2, ?)", SearchFacility, {2}},
        {7, 6, "INSERT INTO tFACILITY_RESERVE (facilityid, Reserve) VALUES (3, ?)", SearchFacility, {3}},
        {6, 5, "INSERT INTO tOTHRS (OthrsID, SubFolderNameJP) VALUES (6, ?)", SearchOthrs, {6}},
        {6, 5, "INSERT INTO tOTHRS_ORGFILES (ID, OthrsID, SerialNo) VALUES (1, 7, ?)", SearchOthrs, {7}},
        {2, 3, "INSERT INTO tOTHRS (OthrsID, othrstypename) VALUES (8, ?)", SearchOthrs, {8}},
        {14, 9, "INSERT INTO tBUILD_PLAN (DataID, DataSubName) VALUES (3, ?)",
         [](const QString &s) { return SearchBuildData(QStringLiteral("b_plan"), s); }, {3}},
        {14, 9, "INSERT INTO tBUILD_DRAWF (DataID, ShisetsuCode) VALUES (4, ?)",
         [](const QString &s) { return SearchBuildData(QStringLiteral("b_drawf"), s); }, {4}},
        {14, 9, "INSERT INTO tBUILD_MAINT_ORGFILES (ID, DataID, FileName) VALUES (1, 5, ?)",
         [](const QString &s) { return SearchBuildData(QStringLiteral("b_maint"), s); }, {5}},
        {14, 9, "INSERT INTO tBUILD_OTHRS_RESERVE (ID, DataID, Reserve) VALUES (1, 6, ?)",
         [](const QString &s) { return SearchBuildData(QStringLiteral("b_othrs"), s); }, {6}},
    };
    for (const Case &c : cases) {
        setIndexRule(c.indexRule);
        setDrawingRule(c.drawingRule);
        exec(QString::fromUtf8(c.insert), {t + QStringLiteral("を含む")});
        // The rows of the cases before stay in the tables: the new record is among the hits.
        const QList<int> hits = ids(c.search(t));
        for (int id : c.found)
            EXPECT_TRUE(hits.contains(id)) << c.insert;
        EXPECT_EQ(ids(c.search(QStringLiteral("無い語"))), QList<int>()) << c.insert;
    }
    // The same meeting through its name, a reserve line and a file: one hit each. Under the newer
    // standards the meeting number is not searched (12), the content of an original file is (15).
    setIndexRule(6);
    exec(QStringLiteral("UPDATE tMEET SET meetname = ? WHERE MeetID = 13"), {t});
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName) VALUES (2, 13, ?)"), {t});
    EXPECT_EQ(ids(SearchMeet(t)), (QList<int>{11, 13, 14, 15}));
    EXPECT_EQ(ids(SearchPhoto(t)), QList<int>());
}

// The search window's side of the cycle, with the selected node as the current folder.
class FakeHost : public TextSearchHost
{
public:
    QString windowSearchText() const override { return text; }
    int windowSearchTarget() const override { return target; }
    QString selectedNodeKey() const override { return node; }
    QString selectedParentKey() const override { return parent; }
    void showSearchWindow() override { ++windowShown; }
    void jumpToHit(const QString &key, const QString &id) override { jumps << key + u':' + id; }
    QWidget *messageOwner() const override { return nullptr; }

    QString text;
    int target = 0;
    QString node = QStringLiteral("root");
    QString parent;
    int windowShown = 0;
    QStringList jumps;
};

TEST_F(Search, HitsAreVisitedInSlotAndIdOrderUntilTheCycleComesRound)
{
    ui::ScriptedAnswerer answers;
    setIndexRule(7);
    setDrawingRule(6);
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName) VALUES (2, '橋梁 一般図')"));
    meeting(5, QStringLiteral("橋梁 協議"));
    meeting(3, QStringLiteral("橋梁 指示"));
    exec(QStringLiteral("INSERT INTO tFACILITY (facilityid, facilityname) VALUES (1, '橋梁 設備')"));
    FakeHost host;
    TextSearch search(host);

    search.FindNextSearchHit();
    EXPECT_EQ(host.windowShown, 1) << "a step before any search opens the search window";

    host.text = QStringLiteral("橋梁");
    search.RunTextSearch(1);
    search.FindNextSearchHit();
    search.FindNextSearchHit();
    search.FindNextSearchHit();
    EXPECT_EQ(host.jumps, (QStringList{QStringLiteral("drawings:2"), QStringLiteral("meet:3"), QStringLiteral("meet:5"),
                                       QStringLiteral("facility:1")}));
    EXPECT_TRUE(answers.messages.isEmpty());

    search.FindNextSearchHit();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("検索が終了しました。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("検索"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(host.jumps.size(), 4) << "the end of the cycle jumps nowhere";

    // The next step searches again and starts from the first hit.
    search.FindNextSearchHit();
    EXPECT_EQ(host.jumps.last(), QStringLiteral("drawings:2"));

    // A saved grid cell makes the results stale: a new record is found, from the start again.
    search.FindNextSearchHit();
    meeting(1, QStringLiteral("橋梁 新規"));
    search.MarkDataChanged();
    search.FindNextSearchHit();
    EXPECT_EQ(host.jumps.last(), QStringLiteral("drawings:2"));
    search.FindNextSearchHit();
    EXPECT_EQ(host.jumps.last(), QStringLiteral("meet:1"));
}

TEST_F(Search, TheCurrentFolderLimitsTheSlotsSearchedAndNoHitSaysSo)
{
    ui::ScriptedAnswerer answers;
    setIndexRule(6);
    setDrawingRule(5);
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName) VALUES (4, '擁壁')"));
    exec(QStringLiteral("INSERT INTO tDRAWING_S_SPECFILES (ID, FileName) VALUES (2, '擁壁.pdf')"));
    exec(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenName) VALUES (6, '擁壁')"));
    exec(QStringLiteral("INSERT INTO tFACILITY (facilityid, facilityname) VALUES (1, '擁壁')"));
    FakeHost host;
    host.text = QStringLiteral("擁壁");
    host.target = 1;
    host.node = QStringLiteral("drawings");
    TextSearch search(host);
    search.RunTextSearch(1);
    EXPECT_EQ(search.results(1).Count(), 1);
    EXPECT_EQ(search.results(2).Count(), 1);
    EXPECT_EQ(search.results(5).Count(), 0);
    EXPECT_EQ(host.jumps, QStringList{QStringLiteral("drawings:4")});
    search.FindNextSearchHit();
    EXPECT_EQ(host.jumps.last(), QStringLiteral("spec:2"));

    // All folders: the facility of an index standard without facility documents is not searched.
    host.target = 0;
    search.RunTextSearch(1);
    EXPECT_EQ(search.results(5).Count(), 1);
    EXPECT_EQ(search.results(8).Count(), 0);

    host.text = QStringLiteral("無い語");
    search.RunTextSearch(1);
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("検索する文字列が見つかりませんでした。"));
    EXPECT_TRUE(search.stale()) << "the next step searches again";
}

} // namespace
