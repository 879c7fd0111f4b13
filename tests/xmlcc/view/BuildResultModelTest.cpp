// The building-works result model: the fixed tree with its counts, the 51-row summary and its
// blocks, item names, column layouts that fall back to the defaults, record rows, the jumps, and
// the saved texts against golden files.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/api/CheckJumpKeys.h"
#include "xmlcc/engine/BuildRecords.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/view/BuildResultModel.h"

#include <QFile>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::view;

// Loads hand-made findings and document records into a BuildResultModel and checks the forms in
// which it hands them on. FindingLogs packs tuples of tag, sub-tag, record id and message into a
// log set, and MakeSample gives the model the records first and the findings after them. From
// there CreateLog turns a node key into a list, whose row values go back into Jump and whose
// content goes on to ShownText and CopyText. Column layouts reach CreateLog through the stored
// check settings, so a test that wants its own layout saves it first.
std::shared_ptr<CErrorLogs> FindingLogs(std::initializer_list<std::tuple<int, int, int, const char *>> findings)
{
    auto logs = std::make_shared<CErrorLogs>();
    for (const auto &[tag, sub, info, message] : findings)
        logs->AddErrorLog(tag, sub, info, kMessageLine, QString::fromUtf8(message));
    return logs;
}

class BuildResultModelTest : public XmlccTest
{
protected:
    // Tags run three to a kind, from 9 for the plans to 38 for the tenth kind. So 11 lands on
    // b_plan2, 30 on b_drawf0 and 32 on b_drawf2, while 39 is one past the end and adds to none of
    // the counts tested below. Only the finding of tag 11 has a matching record: its id 2 leads to
    // key K2.
    void MakeSample()
    {
        BuildRecordRow plan;
        plan.DataID = 2;
        // Value n fills the column of id n + 1, since id 0 is the error message. The empty fourth
        // value is the 資料副題 of column 4.
        plan.values = {QStringLiteral("施工計画"), QStringLiteral("総合"), QStringLiteral("総合施工計画書"), QString(),
                       QStringLiteral("PLAN0001.PDF")};
        model.setRecords(0, {{QStringLiteral("K2"), plan}});
        model.setErrorLogs(FindingLogs({{4, 2, 0, "工事名称を記入して下さい。"},
                                 {4, 1, 5, "工事番号は半角英数字で記入して下さい。"},
                                 {11, 3, 2, "資料名称を記入して下さい。"},
                                 {30, 0, 0, "完成図管理ファイルに誤りがあります。"},
                                 {32, 11, 0, "図面ファイル名を記入して下さい。"},
                                 {39, 1, 0, "範囲外"}}));
    }

    BuildResultModel model;
};

TEST_F(BuildResultModelTest, TheTreeHoldsTheAreaAndTheTenKindsWithTheirCounts)
{
    MakeSample();
    // One root, nine index nodes (the category and its lists) and, for each of the ten kinds, a
    // category with three children: 50 nodes.
    ASSERT_EQ(model.Nodes().size(), 1u + 9 + 10 * 4);
    // The number after the # is the count, and a category adds up its children: b_drawf shows 2
    // for tags 30 and 32, b_drawf2 only its own 1. A category with findings starts expanded;
    // b_sched, without one, stays closed.
    const struct
    {
        const char *key, *text, *tag;
        NodeKind kind;
        bool expanded;
    } rows[] = {{"root", "(工事名称なし)", "", NodeKind::Root, true},
                {"index", "工事管理", "1#2", NodeKind::Category, true},
                {"index3", "工事情報", "1#2", NodeKind::List, false},
                {"b_plan", "施工計画書", "1#1", NodeKind::Category, true},
                {"b_plan2", "資料情報", "1#1", NodeKind::Record, false},
                {"b_sched", "工程表", "1#0", NodeKind::Category, false},
                {"b_drawf", "完成図", "1#2", NodeKind::Category, true},
                {"b_drawf2", "図面情報", "1#1", NodeKind::Record, false},
                {"b_othrs1", "ソフトウェア情報", "1#0", NodeKind::List, false}};
    for (const auto &r : rows) {
        const ReportNode *node = model.Node(QString::fromUtf8(r.key));
        ASSERT_NE(node, nullptr) << r.key;
        EXPECT_EQ(node->text, QString::fromUtf8(r.text)) << r.key;
        EXPECT_EQ(node->tag, QString::fromUtf8(r.tag)) << r.key;
        EXPECT_EQ(node->kind, r.kind) << r.key;
        EXPECT_EQ(node->expanded, r.expanded) << r.key;
    }
}

TEST_F(BuildResultModelTest, TheSummaryHasFiftyOneRowsAndBlocksByNode)
{
    MakeSample();
    const std::vector<SummaryRow> rows = model.SummaryRows();
    // Two rows and a separator come first, then eight index rows at 3 to 10, then a separator and
    // three rows for each kind: 3 + 8 + 10 * 4 = 51. Kind k therefore starts at row 12 + 4k, which
    // puts b_drawf, kind 7, at 40 to 42.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_TRUE(rows[2].separator);
    EXPECT_EQ(rows[2].cells[1], QStringLiteral("@@"));
    EXPECT_EQ(rows[6].cells[2], QStringLiteral("工事情報"));
    EXPECT_EQ(rows[6].cells[3], QStringLiteral("2個"));
    EXPECT_EQ(rows[40].cells[1], QStringLiteral("完成図"));
    EXPECT_EQ(rows[42].cells[2], QStringLiteral("図面情報"));
    // Cell 4 is the total of the category, not of the row: 2 here, although tag 32 has a single
    // finding.
    EXPECT_EQ(rows[42].cells[4], QStringLiteral("2個"));
    EXPECT_EQ(model.SummaryBlock("index"), std::make_pair(3, 10));
    EXPECT_EQ(model.SummaryBlock("b_drawf"), std::make_pair(40, 42));
    EXPECT_EQ(model.SummaryBlock("root"), std::make_pair(-1, -1));
}

TEST_F(BuildResultModelTest, ItemNamesByCategoryAndSubTag)
{
    // Sub-tags on both sides of a limit: 2/24 and 32/17 still have a name, 2/25 and 32/18 give an
    // empty one.
    const struct
    {
        int code, sub;
        const char *name;
    } cases[] = {{1, 9, "全般"},          {2, 24, "その他資料オリジナルファイルフォルダ名"}, {2, 25, ""},
                 {3, 5, "ソフトメーカ用TAG"}, {4, 7, "契約金額"},  {7, 10, "建築物基準点経度"}, {8, 3, "予備"},
                 {12, 4, "全般"},         {13, 2, "バージョン情報"}, {11, 4, "資料作成日"},   {32, 17, "予備"},
                 {32, 18, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(BuildItemName(c.code, c.sub), QString::fromUtf8(c.name)) << c.code << '/' << c.sub;
}

TEST_F(BuildResultModelTest, StoredLayoutsOrderTheColumnsOrFallBackToTheDefaults)
{
    // The suffix of the setting's name is the display position and the first number of the entry
    // is the column id, so this stores the columns in reverse with id 3 hidden.
    const char *stored[] = {"5#VisibleTrue#50", "4#VisibleTrue#50", "3#VisibleFalse#50",
                            "2#VisibleTrue#50", "1#VisibleTrue#50", "0#VisibleTrue#5"};
    for (int p = 0; p < 6; ++p)
        SaveCheckSetting(kCheckSection, QStringLiteral("BPL01Col_") + QString::number(p), QString::fromUtf8(stored[p]));
    MakeSample();
    const ListContent shown = model.CreateLog("b_plan2");
    EXPECT_EQ(shown.headers, QStringList({"資料ファイル名", "資料副題", "資料小分類", "資料大分類", "エラーメッセージ"}));
    // The last column is id 0, stored with width 5 and raised to the minimum of 10.
    EXPECT_EQ(shown.columns.back().width, 10);
    EXPECT_EQ(shown.rows[0], QStringList({"PLAN0001.PDF", "", "総合", "施工計画", "[資料名称] 資料名称を記入して下さい。"}));
    EXPECT_EQ(shown.rowValues, QStringList({"K2"}));

    // Two entries of id 3 and none of id 2: every column at its default.
    SaveCheckSetting(kCheckSection, QStringLiteral("BPL01Col_3"), QStringLiteral("3#VisibleTrue#50"));
    EXPECT_EQ(ReadBuildColumnEntries(0), DefaultBuildColumnEntries(0));
    EXPECT_EQ(DefaultBuildColumnEntries(kBuildDrawingKind).value(3), QStringLiteral("3#VisibleTrue#60"));
}

TEST_F(BuildResultModelTest, CheckedDocumentRecordsFillTheColumnsOfTheirIds)
{
    CBuildInfos documents;
    CBuildInfo *info = documents.Add(4);
    info->DataGroup1 = QStringLiteral("大");
    info->DataGroup2 = QStringLiteral("小");
    info->DataName = QStringLiteral("名称");
    // The date has no column of its own: the row checked below goes from 名称 straight to 副題.
    info->CreateDate = QStringLiteral("2010-05-01");
    info->DataSubName = QStringLiteral("副題");
    info->FileName = QStringLiteral("DOC0004.PDF");
    model.setRecords(0, BuildRecordRowsOf(documents));
    model.setErrorLogs(FindingLogs({{11, 3, 4, "資料名称を記入して下さい。"}}));
    const ListContent content = model.CreateLog(QStringLiteral("b_plan2"));
    ASSERT_EQ(content.rows.size(), 1u);
    EXPECT_EQ(content.rows[0], QStringList({"[資料名称] 資料名称を記入して下さい。", "大", "小", "名称", "副題", "DOC0004.PDF"}));
    EXPECT_EQ(model.Jump(QStringLiteral("b_plan2"), content.rowValues.value(0), true).Palam2, QStringLiteral("4"));
}

TEST_F(BuildResultModelTest, JumpsByCategory)
{
    MakeSample();
    // In a plain list the value is passed on as it is; in a record grid it is a key to look up. K2
    // becomes DataID 2, and the unknown K9 still raises the jump but with an empty id. An empty
    // grid value raises nothing.
    const struct
    {
        const char *node, *value;
        bool grid, raise;
        const char *p1, *p2;
    } cases[] = {{"index3", "", false, true, "index", ""},   {"index3", "5", false, true, "index", "5"},
                 {"index1", "5", false, false, "", ""},      {"b_drawf0", "", false, true, "b_drfcom", ""},
                 {"b_plan0", "", false, false, "", ""},      {"b_plan2", "K2", true, true, "b_plan", "2"},
                 {"b_plan2", "", true, false, "", ""},       {"b_plan2", "K9", true, true, "b_plan", ""},
                 {"b_drawf2", "K1", true, true, "b_drawf", ""}, {"b_plan", "", false, false, "", ""}};
    for (const auto &c : cases) {
        const JumpRequest r = model.Jump(QString::fromUtf8(c.node), QString::fromUtf8(c.value), c.grid);
        EXPECT_EQ(r.raise, c.raise) << c.node << ' ' << c.value;
        EXPECT_EQ(r.Palam1, QString::fromUtf8(c.p1)) << c.node;
        EXPECT_EQ(r.Palam2, QString::fromUtf8(c.p2)) << c.node;
    }
    for (int k = 0; k < kBuildKindCount; ++k)
        EXPECT_NE(jump::FindJumpKey(QString::fromLatin1(BuildKindOf(k).key)), nullptr) << k;
}

TEST_F(BuildResultModelTest, SavedTextsMatchTheGoldenFiles)
{
    MakeSample();
    EXPECT_EQ(SavedFileBytes(model.AllText()), ViewGolden("build_all.csv"));
    EXPECT_EQ(SavedFileBytes(model.ShownText("index3", model.CreateLog("index3"))), ViewGolden("build_shown_index.csv"));
    EXPECT_EQ(SavedFileBytes(model.ShownText("b_sched0", model.CreateLog("b_sched0"))), ViewGolden("build_shown_empty.csv"));
    EXPECT_TRUE(model.ShownText("root", {}).isEmpty());
    const ListContent rows = model.CreateLog("index3");
    // Row 1 is the finding of sub-tag 1, which was added second: the list keeps the order of the
    // findings and does not sort by sub-tag.
    EXPECT_EQ(BuildResultModel::CopyText(rows, 1, 1), QStringLiteral("工事番号\t工事番号は半角英数字で記入して下さい。\r\n"));
}

} // namespace
} // namespace dt::test
