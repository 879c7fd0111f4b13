// The program's string table: the row-definition blocks of the detail grid (one block per record
// kind and applied standard; texts at base + 10·row + k) and the hint texts of the folder pane
// (ids 40001 …). The rows are data in GridRowTable.cpp; this header is how the grid, the category
// fillers and savers, and the hint area read them.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

// k of a row's texts at base + 10·r + k.
namespace rowtext {
inline constexpr int Item = 0, Mark = 1, Bytes = 2, Type = 3, Editor = 4, Hint = 8, Help = 9;
}

// One row of a block, as written in the table.
struct GridRowDef
{
    const char *item;   // column 1; "group/item" names its own hint group
    const char *mark;   // column 0: "◎", "○", "△", "－", "☆"
    int bytes;          // maximum length in bytes, 0 no limit
    int type;           // conversion type of ConvertText
    std::uint32_t editor; // editor code (0x80000001 … as unsigned)
    int help;           // help topic, 0 none
    const char *hint = nullptr; // hint text, one literal "title\0detail"; nullptr: made from the row
};

struct GridBlock
{
    int base;           // 1000, 2000, … 36000
    const char *group;  // hint title group of rows without their own ("打合せ簿情報")
    const GridRowDef *rows;
    int count;
    int nameRow;        // the data row (0-based) of the record's name, which its node and row show
};

// Every block, in ascending base order.
const GridBlock *GridBlocks(int *count);
// The block of a base, or nullptr.
const GridBlock *FindGridBlock(int base);
// The row definition of a row-data id (base + 10·r), or nullptr.
const GridRowDef *FindGridRow(int rowDataId);

// The text of a string-table id ("" when the table has none): a block base gives its row count,
// base + 10·r + k the row's texts (editor codes below zero in "&H" hexadecimal), 400xx the hints.
QString LoadResString(int id);

// A folder-pane hint (title, NUL, detail) by its id 400xx; "" for an id the table lacks.
QString FolderHintText(int id);

// The hint text of a row: its own when the table gives one, else the group's title and a detail
// made of the character kind, the length and whether it is required.
QString GridRowHint(const GridBlock &block, const GridRowDef &row);

// An editor code read from decimal or "&H" hexadecimal text, as a signed 32-bit value; 0 for a
// text that is no number. `ok` tells whether it was one.
std::int32_t ParseEditorCode(const QString &text, bool *ok = nullptr);

// The row-definition block of a record kind (meeting, plan, other document, facility document) by
// the applied index standard: one block for the 02 family, one for the agriculture ministry's
// editions, one for the others.
enum class RecordKind { Meet, Plan, Othrs, Facility };
int GridBlockFor(RecordKind kind, int indexRule);
// Drawings by the drawing standard of their folder (2, 3, 5, 6, 7, 8); 0 for another code.
int DrawingGridBlock(int drawingRule);
// Building items: 36000 for b_drawf, 19000 for every other kind.
int BuildDataGridBlock(const QString &kindKey);

} // namespace dt
