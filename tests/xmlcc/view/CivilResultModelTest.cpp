// The civil result model as a list of behaviours: the tree by standard codes, counts and tags, the
// summary rows, item names, stored column layouts, the record rows and their values, the jump each
// row asks for, and the saved and copied texts against golden files.
#include "xmlcc/XmlccTestSupport.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/api/CheckJumpKeys.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/view/CivilResultModel.h"

#include <QFile>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;
using namespace dt::xmlcc::view;

// Drives a CivilResultModel with standard codes, records and findings, and checks what it derives
// from them. The codes are set before the findings in every setup that has codes, because they
// decide which nodes, item names and column versions apply. Findings are then counted by tag,
// CreateLog joins those of one node with the records they name, and the row values it returns are
// what Jump turns back into a category and a record. The helpers here build these inputs, and
// MakeSample combines them into the run that most of the list, jump and text checks share.
struct Finding
{
    int tag, subTag, infoId, subInfoId;
    const char *message;
};

std::shared_ptr<CErrorLogs> Logs(std::initializer_list<Finding> findings)
{
    auto logs = std::make_shared<CErrorLogs>();
    // AddErrorLog hands back the entry it has just added, so the sub info id can be set on it in
    // the same statement. That id matters for documents inside a sub-folder, where infoId names
    // the folder.
    for (const Finding &f : findings)
        logs->AddErrorLog(f.tag, f.subTag, f.infoId, kMessageLine, QString::fromUtf8(f.message))
            .setErrSubInfoID(f.subInfoId);
    return logs;
}

// Only the index code has to be given; the two drawing codes and the photo code fall back to 2, so
// Codes(2) is a run with 2 throughout.
StandardCodes Codes(int indexC, int drawingS = 2, int drawingF = 2, int photo = 2)
{
    StandardCodes codes;
    codes.IndexC = indexC;
    codes.DrawingS = drawingS;
    codes.DrawingF = drawingF;
    codes.Photo = photo;
    return codes;
}

// The keys come in the order of Nodes(), so a comparison with this list checks the order of the
// tree as well as its members.
QStringList Keys(const CivilResultModel &model)
{
    QStringList keys;
    for (const ReportNode &node : model.Nodes())
        keys << node.key;
    return keys;
}

class CivilResultModelTest : public XmlccTest
{
protected:
    // A civil 02-family run: two index findings, drawing findings in general, software and record,
    // a plan finding whose message holds a comma, and a facility software finding without a node.
    void MakeSample()
    {
        // One test calls MakeSample twice, so both containers are emptied before ids 7 and 3 are
        // added again.
        drawings.Clear();
        plans.Clear();
        CDrawingInfo2 *drawing = drawings.Add(7);
        drawing->ZumenName = QStringLiteral("一般平面図");
        drawing->ZumenFileName = QStringLiteral("D0GN001Z.P21");
        drawing->Maker = QStringLiteral("土木太郎");
        drawing->SoftwareName = QStringLiteral("CADX");
        drawing->ZumenRatio = QStringLiteral("1:500");
        drawing->ZumenNo = QStringLiteral("1");
        CPlanInfo *plan = plans.Add(3);
        plan->SerialNo = QStringLiteral("3");
        plan->PlanName = QStringLiteral("施工計画書（総括）");
        model.SetCivilReportStandardTypes(Codes(2));
        // The place in this list tells the model which kind a container holds: drawings are first,
        // meetings second, plans third and sub-folders sixth. A null stands for a kind without
        // records.
        model.setRecords({&drawings, nullptr, &plans, nullptr, nullptr, nullptr, nullptr});
        model.setKojiName(QStringLiteral("○○川改修工事"));
        model.setErrorLogs(Logs({{11, 4, 0, 0, "工事名称を記入して下さい。"},
                                 {11, 2, 0, 0, "工事番号は半角英数字で記入して下さい。"},
                                 {2, 0, 0, 0, "発注図面管理ファイル[DRAWINGS.XML]は見つかりませんでした。"},
                                 {20, 2, 7, 0, "図面ファイル名を記入して下さい。"},
                                 {19, 1, 0, 0, "ソフトウェア名を記入して下さい。"},
                                 {26, 2, 3, 0, "施工計画書名称を記入して下さい, 必須です。"},
                                 {41, 1, 0, 0, "ソフトウェア名を記入して下さい。"}}));
    }

    // The model is given the addresses of these containers, so they are members of the fixture and
    // not locals of MakeSample. Declared before the model, they are also destroyed after it.
    CDrawingInfos drawings;
    CPlanInfos plans;
    CivilResultModel model;
};

TEST_F(CivilResultModelTest, TheTreeFollowsTheDetectedFamilies)
{
    // The number in a key is the finding tag, with 0 for the general node of a category. The codes
    // decide which tags get a node: drawings18 is there for DrawingS 5 but not for 2, the othrs
    // node is 39 under IndexC 2 and 38 under IndexC 10, and the facility appears with IndexC 2 but
    // not with 10 or 0.
    struct Case
    {
        StandardCodes codes;
        QStringList keys;
    };
    const Case cases[] = {
        // Index 02 with the facility, ordering drawings 02, completion drawings 03 table B.
        {Codes(2, 2, 6),
         {"root", "index", "index0", "index9", "index11", "index12", "index13", "index14", "index15", "index16",
          "drawings", "drawings0", "drawings20", "meet", "meet0", "meet23", "plan", "plan0", "plan26", "drawingf",
          "drawingf0", "drawingf28", "drawingf30", "othrs", "othrs0", "othrs39", "facility", "facility0",
          "facility42"}},
        // Index 03 without the facility.
        {Codes(10, 5, 5),
         {"root", "index", "index0", "index9", "index11", "index12", "index13", "index14", "index15", "index16",
          "drawings", "drawings0", "drawings18", "drawings20", "meet", "meet0", "meet23", "plan", "plan0", "plan26",
          "drawingf", "drawingf0", "drawingf28", "drawingf30", "othrs", "othrs0", "othrs38"}},
        // Nothing detected: every category with its general node only.
        {Codes(0, 0, 0, 0),
         {"root", "index", "index0", "drawings", "drawings0", "meet", "meet0", "plan", "plan0", "drawingf",
          "drawingf0", "othrs", "othrs0"}},
    };
    for (const Case &c : cases) {
        CivilResultModel m;
        m.SetCivilReportStandardTypes(c.codes);
        m.setErrorLogs(Logs({}));
        EXPECT_EQ(Keys(m), c.keys) << Keys(m).join(u' ').toStdString();
    }
}

TEST_F(CivilResultModelTest, CountsGoToTheirTagsAndCategoryTotals)
{
    CivilResultModel m;
    m.SetCivilReportStandardTypes(Codes(6, 5, 5));
    // Only the drawings' maker tag (no node), a tag out of range, and two meetings.
    m.setErrorLogs(Logs({{21, 1, 0, 0, "a"}, {44, 0, 0, 0, "b"}, {-1, 0, 0, 0, "c"}, {23, 1, 5, 0, "d"},
                         {3, 0, 0, 0, "e"}}));
    struct Row
    {
        const char *key, *tag;
        bool findings, expanded;
    };
    // A tag is the category number, a # and the count. The finding of tag 21 raises the drawings'
    // total to 1, yet both child nodes stay at 0, so the category is marked but not expanded:
    // opening it would show nothing. The meetings add tag 3 and tag 23 to 2 and do expand. Tags 44
    // and -1 leave these counts unchanged, and the root is expanded but never marked in this run.
    const Row rows[] = {{"root", "0", false, true},          {"drawings", "2#1", true, false},
                        {"drawings0", "2#0", false, false},  {"drawings20", "2#0", false, false},
                        {"meet", "3#2", true, true},         {"meet0", "3#1", true, false},
                        {"meet23", "3#1", true, false},      {"index", "1#0", false, false}};
    for (const Row &r : rows) {
        const ReportNode *node = m.Node(QString::fromUtf8(r.key));
        ASSERT_NE(node, nullptr) << r.key;
        EXPECT_EQ(node->tag, QString::fromUtf8(r.tag)) << r.key;
        EXPECT_EQ(node->hasFindings, r.findings) << r.key;
        EXPECT_EQ(node->expanded, r.expanded) << r.key;
    }
    EXPECT_EQ(m.Node("root")->text, QStringLiteral("(工事名称なし)"));
    // Total takes a category number and Count a finding tag, which is how a finding without a node
    // can still be read.
    EXPECT_EQ(m.Total(2), 1);
    EXPECT_EQ(m.Count(21), 1);
}

TEST_F(CivilResultModelTest, ItemNamesComeFromTheFamilysTable)
{
    struct Case
    {
        StandardCodes codes;
        int tag, subTag;
        const char *name;
    };
    // Several pairs repeat one tag and sub-tag under different codes to show which code picks the
    // name. 11/3 changes between IndexC 1 and 6, and 20/38 changes between DrawingS 5 and 6 while
    // IndexC stays 1.
    const Case cases[] = {
        {Codes(6), 12, 27, "起点側測点-m"},
        {Codes(6), 12, 34, "場所情報"},
        {Codes(1), 11, 3, "路線水系名等"},
        {Codes(6), 11, 3, "工事件名等"},
        {Codes(1, 2), 2, 0, "発注図面管理"},
        {Codes(1, 2, 6), 5, 0, "完成図管理"},
        {Codes(1, 5), 20, 38, "追加図面種類"},
        {Codes(1, 6), 20, 38, "図面情報"},
        {Codes(1, 2), 20, 5, "図面尺度"},
        {Codes(7), 23, 24, "打合せ簿オリジナルファイル日本語名"},
        {Codes(7), 38, 13, "その他サブフォルダ名"},
        {Codes(2), 16, 1, "予備"},
        {Codes(7), 28, 9, "共通情報"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ItemName(c.codes, c.tag, c.subTag), QString::fromUtf8(c.name)) << c.tag << '/' << c.subTag;
}

TEST_F(CivilResultModelTest, TheSummaryHasOneBlockPerCategoryBetweenSeparators)
{
    struct Case
    {
        int indexC;
        std::size_t rows;
        std::pair<int, int> facility;
    };
    // IndexC 1: 9 + 3 + 3 + 3 + 3 + 5 + 3 sub-categories + 8; IndexC 11: 9 + 4 + 3 + 3 + 4 + 4 + 3 + 3 + 9.
    const Case cases[] = {{1, 37, {-1, -1}}, {11, 42, {39, 41}}};
    for (const Case &c : cases) {
        CivilResultModel m;
        m.SetCivilReportStandardTypes(c.indexC == 1 ? Codes(1, 2, 2, 2) : Codes(11, 5, 5, 5));
        m.setErrorLogs(Logs({}));
        const std::vector<SummaryRow> rows = m.SummaryRows();
        // Besides the sub-categories there are two leading rows and one separator between
        // neighbouring categories. Seven categories give 29 + 2 + 6 = 37 rows, and eight give 33 +
        // 2 + 7 = 42. The facility is the last block, so its three rows end at 41, the last index;
        // without a facility the block is -1, -1.
        EXPECT_EQ(rows.size(), c.rows) << c.indexC;
        EXPECT_EQ(m.SummaryBlock(8), c.facility) << c.indexC;
        EXPECT_FALSE(rows.back().separator);
        EXPECT_EQ(m.SummaryBlock(1), std::make_pair(2, 10));
        EXPECT_TRUE(rows[11].separator);
        EXPECT_EQ(rows[11].cells[4], QStringLiteral("@@"));
        for (const SummaryRow &row : rows) {
            // Separators have category 0 and hold @@ where a count would be, so they must be left
            // out of this check.
            if (row.category != 0) {
                EXPECT_EQ(row.cells[3], QStringLiteral("0個"));
                EXPECT_EQ(row.cells[4], QStringLiteral("0個"));
            }
        }
    }
    MakeSample();
    const std::vector<SummaryRow> rows = model.SummaryRows();
    EXPECT_EQ(rows[2].cells[1], QStringLiteral("工事管理"));
    // The index block starts at row 2 with the general row and goes on with tag 9 at row 3, so tag
    // 11 is at row 5. Its nine rows are one more than the child nodes the tree shows for the
    // index.
    EXPECT_EQ(rows[5].cells[2], QStringLiteral("工事件名等"));
    EXPECT_EQ(rows[5].cells[3], QStringLiteral("2個"));
    EXPECT_EQ(rows[12].cells[1], QStringLiteral("発注図面"));
    EXPECT_EQ(rows[13].cells[2], QStringLiteral("ソフトウェア情報")); // counted though it has no node
    EXPECT_EQ(rows[13].cells[3], QStringLiteral("1個"));
    // The total of all drawings findings, from tags 2, 19 and 20 with one each.
    EXPECT_EQ(rows[13].cells[4], QStringLiteral("3個"));
}

TEST_F(CivilResultModelTest, StoredColumnLayoutsChooseOrderVisibilityAndWidth)
{
    // The name holds the version as well as the position, so layouts stored for one version of the
    // meetings do not touch those of another.
    EXPECT_EQ(ColumnEntryName(kRecordMeet, 3, 4), QStringLiteral("MECol3_4"));
    EXPECT_EQ(DefaultColumnEntries(kRecordDrawings, 2).value(2), QStringLiteral("2#VisibleTrue#150"));
    EXPECT_EQ(DefaultColumnEntries(kRecordDrawings, 2).value(7), QStringLiteral("7#VisibleFalse#120"));
    EXPECT_EQ(DefaultColumnEntries(kRecordMeet, 3).value(5), QStringLiteral("5#VisibleFalse#80"));
    EXPECT_EQ(DefaultColumnEntries(kRecordOthrs, 3).size(), 4);

    // Meetings of version 3 stored in the order 3, 0, 1 with the others after; 5 hidden.
    const char *stored[] = {"3#VisibleTrue#5", "0#VisibleTrue#2000", "1#VisibleTrue#50", "2#VisibleTrue#120",
                            "4#VisibleTrue#100", "5#VisibleFalse#50", "6#VisibleTrue#200", "7#VisibleTrue#120",
                            "8#VisibleTrue#120", "9#VisibleTrue#120", "10#VisibleBogus#120"};
    for (int p = 0; p < 11; ++p)
        SaveCheckSetting(kCheckSection, ColumnEntryName(kRecordMeet, 3, p), QString::fromUtf8(stored[p]));
    // Nine of the eleven columns remain: id 5 is hidden, and id 10 drops out too because its
    // visibility word is not VisibleTrue. Widths are brought into the range 10 to 999, so the
    // stored 5 and 2000 come out as 10 and 999.
    const std::vector<RecordColumn> columns = BuildRecordColumns(kRecordMeet, 3, ReadColumnEntries(kRecordMeet, 3));
    QStringList headers;
    for (const RecordColumn &c : columns)
        headers << c.header;
    EXPECT_EQ(headers, QStringList({"打合せ簿名称", "エラーメッセージ", "シリアル番号", "打合せ簿種類", "管理区分", "作成者",
                                    "提出先", "発行日付", "受理日付"}));
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_EQ(columns[1].width, 999);
    // A missing entry takes its position's default.
    EXPECT_EQ(ReadColumnEntries(kRecordPlan, 2), QStringList({"0#VisibleTrue#300", "1#VisibleTrue#80",
                                                               "2#VisibleTrue#200"}));
}

TEST_F(CivilResultModelTest, RecordRowsShowTheirRecordAndCarryItsKey)
{
    MakeSample();
    const ListContent drawingRows = model.CreateLog(QStringLiteral("drawings20"));
    // This flag separates a record grid from a plain error list, and Jump has to be told the same
    // thing in its last argument to read the row value correctly.
    ASSERT_TRUE(drawingRows.recordGrid);
    ASSERT_EQ(drawingRows.rows.size(), 1u);
    EXPECT_EQ(drawingRows.rows[0],
              QStringList({"[図面ファイル名] 図面ファイル名を記入して下さい。", "一般平面図", "D0GN001Z.P21", "土木太郎",
                           "CADX", "1:500", "1"}));
    EXPECT_EQ(drawingRows.rowValues, QStringList({"K7"}));

    // A finding without a record id: empty attribute cells and no row value.
    model.setErrorLogs(Logs({{20, 1, 0, 0, "図面名を記入して下さい。"}}));
    const ListContent orphan = model.CreateLog(QStringLiteral("drawings20"));
    // The first cell is the message, which is there with or without a record, so only the cells
    // after it are compared.
    EXPECT_EQ(orphan.rows[0].mid(1), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(orphan.rowValues, QStringList({""}));

    // "全般" of the drawings lists only the general findings, named by the drawing kind.
    MakeSample();
    const ListContent general = model.CreateLog(QStringLiteral("drawings0"));
    EXPECT_FALSE(general.recordGrid);
    ASSERT_EQ(general.rows.size(), 1u);
    EXPECT_EQ(general.rows[0].value(0), QStringLiteral("発注図面管理"));
}

TEST_F(CivilResultModelTest, SerialNumberedRecordsAreFoundByTheirSerialNotTheirPlace)
{
    // The check keeps plans by running number; the finding names the serial.
    plans.Add(1)->SerialNo = QStringLiteral("5");
    plans.Item(1)->PlanName = QStringLiteral("品質管理計画");
    plans.Add(2)->SerialNo = QStringLiteral("1");
    plans.Item(2)->PlanName = QStringLiteral("総括計画");
    model.SetCivilReportStandardTypes(Codes(2));
    model.setRecords({nullptr, nullptr, &plans, nullptr, nullptr, nullptr, nullptr});
    model.setErrorLogs(Logs({{26, 2, 1, 0, "a"}, {26, 2, 5, 0, "b"}, {26, 2, 9, 0, "c"}}));
    const ListContent rows = model.CreateLog(QStringLiteral("plan26"));
    // Finding id 1 must give the plan with serial 1, which is stored under number 2. Looked up by
    // number it would show 品質管理計画 instead. Id 5 finds the plan under number 1, and id 9 matches no
    // serial, so its cells stay empty.
    EXPECT_EQ(rows.rows[0].mid(1), QStringList({"1", "総括計画"}));
    EXPECT_EQ(rows.rows[1].mid(1), QStringList({"5", "品質管理計画"}));
    EXPECT_EQ(rows.rows[2].mid(1), QStringList({"", ""}));
    EXPECT_EQ(model.Jump(QStringLiteral("plan26"), rows.rowValues[1], true).Palam2, QStringLiteral("5"));
    EXPECT_EQ(model.Jump(QStringLiteral("plan26"), rows.rowValues[2], true).Palam2, QString());
}

TEST_F(CivilResultModelTest, SubFolderRowsCarryTheFolderIdAndTheDocumentName)
{
    CSubFolderInfos folders;
    CSubFolderInfo *folder3 = folders.Add(3);
    folder3->SubFolderName = QStringLiteral("OTHRS/ORG001");
    folder3->SubFolderNameJP = QStringLiteral("品質記録");
    // The finding below points here with two ids: 3 selects the folder and 5 the document inside
    // it.
    folder3->OthrsInfo.Add(5)->DataName = QStringLiteral("試験成績書");
    CivilResultModel m;
    m.SetCivilReportStandardTypes(Codes(7, 5, 5));
    m.setRecords({nullptr, nullptr, nullptr, nullptr, nullptr, &folders, nullptr});
    m.setErrorLogs(Logs({{38, 2, 3, 5, "資料名を記入して下さい。"}}));

    const ListContent shown = m.CreateLog(QStringLiteral("othrs38"));
    EXPECT_EQ(shown.rows[0].mid(1), QStringList({"OTHRS/ORG001", "品質記録", "試験成績書"}));
    // This value is not a K key but the folder id and the document name joined by |||, which Jump
    // splits again into Palam2 and Palam3.
    EXPECT_EQ(shown.rowValues, QStringList({"3|||試験成績書"}));

    // With the document-name column hidden the value keeps only the folder id.
    const ListContent hidden = m.CreateLog(QStringLiteral("othrs38"), {"0#VisibleTrue#300", "1#VisibleTrue#150",
                                                                       "2#VisibleTrue#200", "3#VisibleFalse#150"});
    EXPECT_EQ(hidden.rowValues, QStringList({"3|||"}));
    const JumpRequest jump = m.Jump(QStringLiteral("othrs38"), hidden.rowValues[0], true);
    EXPECT_TRUE(jump.raise);
    EXPECT_EQ(QStringList({jump.Palam1, jump.Palam2, jump.Palam3}), QStringList({"othrs", "3", ""}));
}

TEST_F(CivilResultModelTest, JumpsNameTheCategoryAndTheRecordTheMainWindowLooksFor)
{
    MakeSample();
    CMeetInfo2s meetings;
    // The running number 4 and the serial 12 differ on purpose, so that the jump for K4 shows
    // which of them is sent.
    meetings.Add(4)->SerialNo = QStringLiteral("12");
    // The records are replaced after the findings were set, and the jumps below already use the
    // new ones. The call replaces the whole set, so drawings and plans are passed again.
    model.setRecords({&drawings, &meetings, &plans, nullptr, nullptr, nullptr, nullptr});
    struct Case
    {
        const char *node, *rowValue;
        bool recordGrid, raise;
        const char *palam1, *palam2;
    };
    // For a drawing the number in the key is sent, K7 giving 7; for meetings and plans it is the
    // serial, K4 giving 12. A key without a record, K99, still raises the jump so that the
    // category opens, only with nothing to select. An empty value in a record grid raises nothing,
    // while in the plain index list it still opens the category.
    const Case cases[] = {
        {"index11", "", false, true, "index", ""},
        {"index11", "4", false, true, "index", "4"},
        {"index9", "4", false, false, "", ""},   // 基礎情報 has no target
        {"index0", "", false, false, "", ""},    // 全般 never jumps
        {"drawings0", "", false, false, "", ""},
        {"drawings20", "K7", true, true, "drawings", "7"},
        {"drawings20", "", true, false, "", ""}, // a record row without a record
        {"drawings20", "K99", true, true, "drawings", ""},
        {"meet23", "K4", true, true, "meet", "12"},
        {"plan26", "K3", true, true, "plan", "3"},
        {"root", "", false, false, "", ""},
        {"plan", "", false, false, "", ""},
    };
    for (const Case &c : cases) {
        const JumpRequest r = model.Jump(QString::fromUtf8(c.node), QString::fromUtf8(c.rowValue), c.recordGrid);
        EXPECT_EQ(r.raise, c.raise) << c.node << ' ' << c.rowValue;
        EXPECT_EQ(r.Palam1, QString::fromUtf8(c.palam1)) << c.node;
        EXPECT_EQ(r.Palam2, QString::fromUtf8(c.palam2)) << c.node;
        EXPECT_TRUE(r.Palam4.isEmpty() && r.Palam5.isEmpty());
    }
    // Every record node of every family sends a key the main window knows.
    for (const StandardCodes &codes : {Codes(2), Codes(7, 5, 5)}) {
        CivilResultModel m;
        m.SetCivilReportStandardTypes(codes);
        m.setErrorLogs(Logs({}));
        for (const ReportNode &node : m.Nodes()) {
            if (node.kind == NodeKind::Record) {
                // A record node jumps with the key of its parent category, so that is the key to
                // look up.
                EXPECT_NE(jump::FindJumpKey(node.parentKey), nullptr) << node.key.toStdString();
            }
        }
    }
}

TEST_F(CivilResultModelTest, SavedTextsMatchTheGoldenFiles)
{
    MakeSample();
    // Bytes are compared, so the encoding and line ends count too. The plan message with its comma
    // also fixes how a field that contains the delimiter is written.
    EXPECT_EQ(SavedFileBytes(model.AllText()), ViewGolden("civil_all.csv"));
    EXPECT_EQ(SavedFileBytes(model.ShownText("index11", model.CreateLog("index11"))), ViewGolden("civil_shown_index.csv"));
    EXPECT_EQ(SavedFileBytes(model.ShownText("drawings20", model.CreateLog("drawings20"))),
              ViewGolden("civil_shown_drawings.csv"));
    // The summary nodes have nothing to save; a run without findings saves nothing at all.
    EXPECT_TRUE(model.ShownText("root", model.CreateLog("root")).isEmpty());
    // This model has no codes, records or name at all, just an empty set of findings.
    CivilResultModel empty;
    empty.setErrorLogs(Logs({}));
    EXPECT_TRUE(empty.AllText().isEmpty());
}

TEST_F(CivilResultModelTest, CopiedRowsAreTabSeparatedWithoutTheHeader)
{
    MakeSample();
    model.setErrorLogs(Logs({{11, 1, 0, 0, "a"}, {11, 2, 0, 0, "b"}, {11, 4, 0, 0, "c"}, {11, 5, 0, 0, "d"}}));
    const ListContent rows = model.CreateLog("index11");
    // The two row numbers may come in either order: 3 and 1 copy rows 1 to 3 inclusive, from top
    // to bottom, and leave out row 0.
    EXPECT_EQ(model.CopyText("index11", rows, 3, 1), QStringLiteral("工事番号\tb\r\n工事名称\tc\r\n工事分野\td\r\n"));
    EXPECT_EQ(model.CopyText("index11", rows, 0, 0), QStringLiteral("発注年度\ta\r\n"));
}

} // namespace
} // namespace dt::test
