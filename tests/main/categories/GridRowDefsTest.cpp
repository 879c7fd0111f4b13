// The string table of the grid rows: block sizes, the texts at base + 10·r + k, the hint of every
// row, the choice of block by standard and the editor codes.
#include "categories/GridRowDefs.h"

#include <QStringList>
#include <iterator>
#include <gtest/gtest.h>

using namespace dt;

// A block's base id is itself a string id and loads the row count as decimal text.
// LoadResString(11000) gives "16", so that block's rows run from 11010 to 11160.
TEST(GridRows, EveryBlockHasItsRowCountAndTheBlocksThatShareRowsAgree)
{
    struct Case
    {
        int base, rows;
    };
    for (const Case &c : {Case{1000, 13}, Case{2000, 5}, Case{3000, 7}, Case{4000, 5}, Case{11000, 16},
                          Case{12000, 5}, Case{13000, 4}, Case{14000, 5}, Case{15000, 16}, Case{16000, 5},
                          Case{17000, 4}, Case{18000, 5}, Case{19000, 9}, Case{31000, 30}, Case{32000, 17},
                          Case{33000, 16}, Case{34000, 17}, Case{35000, 16}, Case{36000, 13}})
        EXPECT_EQ(LoadResString(c.base), QString::number(c.rows)) << c.base;
    // 5000 is not the base of a block, and such an id reads as empty text rather than failing.
    EXPECT_EQ(LoadResString(5000), "");
    // 11000 and 15000 differ only in the help topic of the type row.
    for (int r = 1; r <= 16; ++r)
        for (int k : {0, 1, 2, 3, 4, 8})
            EXPECT_EQ(LoadResString(11000 + 10 * r + k), LoadResString(15000 + 10 * r + k)) << r << "/" << k;
    // Both ids are row 4, offset 9 (11000 + 10·4 + 9). The loop has to leave offset 9 out because
    // the two blocks part here.
    EXPECT_EQ(LoadResString(11049), "1302");
    EXPECT_EQ(LoadResString(15049), "2302");
}

// The row of a record's name, where the grid of a new record takes what the user types first.
TEST(GridRows, EachBlockNamesTheRowOfTheRecordsName)
{
    const struct
    {
        int base;
        const char *item;
    } cases[] = {{1000, "打合せ簿名称"},  {2000, "施工計画書名称"},  {3000, "資料名"},        {4000, "設備図書名称"},
                 {11000, "打合せ簿名称"}, {12000, "施工計画書名称"}, {13000, "資料名"},       {14000, "設備図書名称"},
                 {15000, "打合せ簿名称"}, {16000, "施工計画書名称"}, {17000, "資料名"},       {18000, "完成図書名称"},
                 {19000, "資料名称"},     {31000, "図面名"},         {32000, "図面名"},       {33000, "図面名"},
                 {34000, "図面名"},       {35000, "図面名"},         {36000, "図面名称"}};
    int count = 0;
    GridBlocks(&count);
    // Ties the table above to GridBlocks: a block added or removed without its case here fails the
    // test.
    EXPECT_EQ(count, int(std::size(cases)));
    for (const auto &c : cases) {
        const GridBlock *block = FindGridBlock(c.base);
        ASSERT_NE(block, nullptr) << c.base;
        // nameRow is an index from 0, while string ids count rows from 1. The name at id 18020 is
        // row 2 of block 18000 and so sits at index 1. The assertion stops the test before an
        // index past the end is read.
        ASSERT_LT(block->nameRow, block->count) << c.base;
        EXPECT_STREQ(block->rows[block->nameRow].item, c.item) << c.base;
    }
}

TEST(GridRows, RowTextsReadAtTheirOffsets)
{
    struct Case
    {
        int id;
        QString text;
    };
    // An id splits into base, row and offset: 32134 is block 32000, row 13, offset 4. The last two
    // cases pin the empty answers: 1140 would be row 14 of a block with 13 rows, and 1085 is an
    // offset without text in a row that exists.
    for (const Case &c : {Case{1080, "発行日付"}, Case{1081, "◎"}, Case{1082, "10"}, Case{1083, "14"},
                          Case{1084, "&H80000001"}, Case{1089, "1308"}, Case{1014, "-1"}, Case{1024, "1"},
                          Case{13024, "0"}, Case{31020, "オリジナルファイル名"}, Case{31021, "－"},
                          Case{32090, "追加図面種類"}, Case{33090, "格納サブフォルダ"}, Case{36110, "図面ファイル名"},
                          Case{36111, "☆"}, Case{36034, "&H80002004"}, Case{32134, "&H8000000A"},
                          Case{19069, "0"}, Case{1140, ""}, Case{1085, ""}})
        EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(GridRows, EachRowsHintIsItsGroupAndItemThenItsEntryRules)
{
    struct Case
    {
        int rowId;
        QString title;
        QStringList detailLines;
    };
    for (const Case &c :
         {Case{1080, "打合せ簿情報: 発行日付", {"※半角数字 (CCYY-MM-DD 方式)", "※10 文字", "※必須記入"}},
          Case{31010, "図面情報: 図面名", {"※全角文字／半角英数字", "※20 文字以内 (半角文字は 2 つで 1 文字)", "※必須記入"}},
          Case{32170, "その他: 予備", {"※全角文字／半角英数字", "※任意記入"}},
          Case{11070, "関連資料: 図面ファイル名", {"※全角文字／半角英数字", "※任意記入"}},
          Case{18020, "完成図書情報: 完成図書名称", {"※全角文字／半角英数字", "※127 文字以内 (半角文字は 2 つで 1 文字)", "※必須記入"}},
          Case{1010, "打合せ簿情報: シリアル番号", {"※半角数字", "※15 文字以内", "※必須記入"}}}) {
        // Offset 8 holds the whole hint in one string: the title, a NUL character, then the detail
        // lines parted by line feeds. Row 1080 has its hint at 1088.
        const QString hint = LoadResString(c.rowId + 8);
        const qsizetype nul = hint.indexOf(QChar(0));
        // Without a NUL, left(-1) would return the whole hint as the title, so the case must stop
        // here.
        ASSERT_GE(nul, 0) << c.rowId;
        EXPECT_EQ(hint.left(nul), c.title) << c.rowId;
        const QStringList lines = hint.mid(nul + 1).split(u'\n');
        // Only the leading lines are compared. A hint may go on after them, but one with fewer
        // lines or another order fails.
        EXPECT_EQ(lines.mid(0, c.detailLines.size()), c.detailLines) << c.rowId;
    }
    // Every row of every block has a hint whose title ends with the row's item.
    int count = 0;
    const GridBlock *blocks = GridBlocks(&count);
    for (int b = 0; b < count; ++b)
        for (int r = 1; r <= blocks[b].count; ++r) {
            const int id = blocks[b].base + 10 * r;
            // An item may carry its group before a slash; only the part after the last slash is
            // compared, so "その他/予備" counts as "予備".
            const QString item = LoadResString(id).section(u'/', -1);
            const QString title = LoadResString(id + 8).section(QChar(0), 0, 0);
            // A given title may keep the item's group ("図面情報: その他/予備").
            EXPECT_TRUE(title.endsWith(QStringLiteral(": ") + item) || title.endsWith(QLatin1Char('/') + item)) << id;
            // Compares addresses, not contents: the look-up must return the entry of the block
            // table itself, with row r stored at index r - 1.
            EXPECT_EQ(FindGridRow(id), &blocks[b].rows[r - 1]);
        }
}

TEST(GridRows, TheBlockOfARecordKindFollowsTheStandard)
{
    struct Case
    {
        RecordKind kind;
        int rule, block;
    };
    // The same kind moves between blocks with the rule: Meet is 1000 under rule 1, 11000 under 6
    // and 15000 under 10.
    for (const Case &c : {Case{RecordKind::Meet, 1, 1000}, Case{RecordKind::Meet, 10, 15000},
                          Case{RecordKind::Meet, 6, 11000}, Case{RecordKind::Plan, 2, 2000},
                          Case{RecordKind::Othrs, 11, 17000}, Case{RecordKind::Facility, 7, 14000},
                          Case{RecordKind::Facility, 10, 18000}})
        EXPECT_EQ(GridBlockFor(c.kind, c.rule), c.block) << c.rule;
    EXPECT_EQ(DrawingGridBlock(3), 31000);
    EXPECT_EQ(DrawingGridBlock(6), 33000);
    EXPECT_EQ(DrawingGridBlock(8), 35000);
    // 0 is the answer for a standard that has no drawing block, so callers must check for it
    // before using the result as a base.
    EXPECT_EQ(DrawingGridBlock(4), 0);
    EXPECT_EQ(BuildDataGridBlock("b_drawf"), 36000);
    EXPECT_EQ(BuildDataGridBlock("b_plan"), 19000);
}

TEST(GridRows, EditorCodesReadFromDecimalOrHexadecimalText)
{
    bool ok = false;
    // The hexadecimal form gives the 32-bit pattern, read as signed: &H80000001 is -2147483647,
    // the same code as the decimal text below.
    EXPECT_EQ(ParseEditorCode("&H80000001", &ok), std::int32_t(0x80000001u));
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseEditorCode("-2147483647"), std::int32_t(0x80000001u));
    EXPECT_EQ(ParseEditorCode("-1"), -1);
    // A failed parse returns 0, which does not by itself tell failure from a code of 0; the flag
    // does.
    EXPECT_EQ(ParseEditorCode("abc", &ok), 0);
    EXPECT_FALSE(ok);
    // This value needs 33 bits. It is refused rather than cut to its low 32 bits, which would read
    // as -1.
    EXPECT_EQ(ParseEditorCode("&H1FFFFFFFF", &ok), 0);
    EXPECT_FALSE(ok);
}
