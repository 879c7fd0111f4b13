// Reading the string table: row texts by id, hints made from a row's kind, length and mark, and the
// choice of block by record kind and standard.
#include "categories/GridRowDefs.h"

#include "common/Guideline.h"

#include <QStringList>
#include <cstring>

namespace dt {

// Resolves string-table ids in steps: Locate splits an id into block, row and k, FindGridRow or
// LoadResString then checks the row against the block's count, and the text comes from the row's
// own fields or is composed by GridRowHint. Blocks are found by exact base through a linear scan,
// so an unused base gives nullptr, which ends as a null row or an empty text for the caller. Ids
// 40000 to 40999 bypass the blocks and go to FolderHintText. The last functions turn a record
// kind, drawing standard or kind key into the base that such ids are built on.
const GridBlock *FindGridBlock(int base)
{
    int count = 0;
    const GridBlock *blocks = GridBlocks(&count);
    for (int i = 0; i < count; ++i)
        if (blocks[i].base == base)
            return &blocks[i];
    return nullptr;
}

namespace {

// The block and row (1-based) of an id base + 10·r + k; false when the id lies in no block's rows.
bool Locate(int id, const GridBlock **block, int *row, int *k)
{
    if (id < 1000)
        return false;
    // Integer division drops the last three digits: 11023 gives block 11000, offset 23, row 2 and
    // k 3. The row is not checked against the block's count here, so callers must do that before
    // indexing rows.
    const GridBlock *b = FindGridBlock(id / 1000 * 1000);
    if (!b)
        return false;
    const int offset = id - b->base;
    *block = b;
    *row = offset / 10;
    *k = offset % 10;
    return true;
}

QString CharacterKindLine(int type)
{
    switch (type) {
    case 1: case 7: return QStringLiteral("※半角数字");
    case 3: return QStringLiteral("※半角英数字");
    case 6: return QStringLiteral("※全角文字／半角英数字");
    case 12: return QStringLiteral("※半角英数大文字");
    case 14: return QStringLiteral("※半角数字 (CCYY-MM-DD 方式)");
    default: return QString();
    }
}

QString LengthLine(const GridRowDef &row)
{
    if (row.bytes <= 0)
        return QString();
    // The table counts bytes while type 6 speaks of full-width characters, so 64 bytes is shown as
    // 32. Type 14 states an exact length, hence no "以内".
    if (row.type == 6)
        return QStringLiteral("※%1 文字以内 (半角文字は 2 つで 1 文字)").arg(row.bytes / 2);
    if (row.type == 14)
        return QStringLiteral("※%1 文字").arg(row.bytes);
    return QStringLiteral("※%1 文字以内").arg(row.bytes);
}

QString MarkLine(const QString &mark)
{
    if (mark == u"◎")
        return QStringLiteral("※必須記入");
    if (mark == u"○")
        return QStringLiteral("※条件付必須記入 (データが分かる場合は必ず記入)");
    if (mark == u"△")
        return QStringLiteral("※任意記入");
    return QString();
}

QString EditorLine(std::uint32_t editor)
{
    switch (editor) {
    case 0xFFFFFFFFu: return QStringLiteral("この項目はシステムが自動的に付けるため、編集できません。");
    case 0x80000001u: return QStringLiteral("[...] ボタンで表示されるカレンダーから日付を選択できます。");
    case 0x80000006u: return QStringLiteral("[...] ボタンでファイルを選択して登録します。");
    default:
        // The exact codes above must be matched first, because they also lie in this upper half of
        // the unsigned range.
        return editor >= 0x80000000u ? QStringLiteral("[...] ボタンで入力画面を表示して入力します。") : QString();
    }
}

} // namespace

const GridRowDef *FindGridRow(int rowDataId)
{
    const GridBlock *block = nullptr;
    int row = 0, k = 0;
    // Row 0 holds the block's count and not a row, so it is refused. The k digit is ignored: 11020
    // and 11023 both find row 2, stored at index 1.
    if (!Locate(rowDataId, &block, &row, &k) || row < 1 || row > block->count)
        return nullptr;
    return &block->rows[row - 1];
}

QString GridRowHint(const GridBlock &block, const GridRowDef &row)
{
    if (row.hint) {
        // A given hint is written as one literal "title\0detail": the detail follows the title's NUL.
        const char *detail = row.hint + std::strlen(row.hint) + 1;
        return QString::fromUtf8(row.hint) + QChar(0) + QString::fromUtf8(detail);
    }
    const QString item = QString::fromUtf8(row.item);
    const qsizetype slash = item.indexOf(u'/');
    // An item "A/B" becomes the title "A: B". Without a slash the block's group stands in front
    // instead.
    const QString title = slash >= 0 ? item.left(slash) + QStringLiteral(": ") + item.mid(slash + 1)
                                     : QString::fromUtf8(block.group) + QStringLiteral(": ") + item;
    QStringList lines;
    for (const QString &line : {CharacterKindLine(row.type), LengthLine(row), MarkLine(QString::fromUtf8(row.mark))})
        if (!line.isEmpty())
            lines << line;
    const QString editorLine = EditorLine(row.editor);
    // The empty element puts a blank line between the length and mark lines and the editor line.
    if (!editorLine.isEmpty())
        lines << QString() << editorLine;
    return title + QChar(0) + lines.join(u'\n');
}

QString LoadResString(int id)
{
    if (id >= 40000 && id < 41000)
        return FolderHintText(id);
    const GridBlock *block = nullptr;
    int r = 0, k = 0;
    if (!Locate(id, &block, &r, &k))
        return QString();
    // Only the bare base answers with the count; base + 1 to base + 9 fall through to the range
    // check and give an empty text.
    if (r == 0 && k == 0)
        return QString::number(block->count);
    if (r < 1 || r > block->count)
        return QString();
    const GridRowDef &row = block->rows[r - 1];
    switch (k) {
    case rowtext::Item: return QString::fromUtf8(row.item);
    case rowtext::Mark: return QString::fromUtf8(row.mark);
    case rowtext::Bytes: return QString::number(row.bytes);
    case rowtext::Type: return QString::number(row.type);
    case rowtext::Editor:
        // 0x80000001 is written "&H80000001", but 0xFFFFFFFF as "-1". ParseEditorCode reads both
        // forms back to the same 32 bits.
        return row.editor >= 0x80000000u && row.editor != 0xFFFFFFFFu
                   ? QStringLiteral("&H") + QString::number(row.editor, 16).toUpper()
                   : QString::number(std::int32_t(row.editor));
    case rowtext::Hint: return GridRowHint(*block, row);
    case rowtext::Help: return QString::number(row.help);
    default: return QString();
    }
}

std::int32_t ParseEditorCode(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    bool good = false;
    std::int32_t code = 0;
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        const qulonglong v = t.mid(2).toULongLong(&good, 16);
        // The limit is unsigned, so "&H80000001" is accepted and wraps to -2147483647, the signed
        // form of the same code.
        good = good && v <= 0xFFFFFFFFull;
        if (good)
            code = std::int32_t(std::uint32_t(v));
    } else {
        const qlonglong v = t.toLongLong(&good);
        good = good && v >= INT32_MIN && v <= INT32_MAX;
        if (good)
            code = std::int32_t(v);
    }
    if (ok)
        *ok = good;
    return good ? code : 0;
}

int GridBlockFor(RecordKind kind, int indexRule)
{
    const Guideline guideline = Guideline::OfIndexC(indexRule);
    const int column = guideline.IsFamily02() ? 0 : guideline.IsAgricultural() ? 1 : 2;
    // Rows follow the order of the RecordKind enumerators and columns the choice above: Plan with
    // an agricultural guideline gives 16000. Reordering the enum would silently pick wrong blocks.
    static constexpr int blocks[4][3] = {
        {1000, 15000, 11000}, {2000, 16000, 12000}, {3000, 17000, 13000}, {4000, 18000, 14000}};
    return blocks[int(kind)][column];
}

int DrawingGridBlock(int drawingRule)
{
    switch (drawingRule) {
    case 2: case 3: return 31000;
    case 5: return 32000;
    case 6: return 33000;
    case 7: return 34000;
    case 8: return 35000;
    // No block has base 0, and LoadResString turns ids below 1000 into an empty text.
    default: return 0;
    }
}

int BuildDataGridBlock(const QString &kindKey) { return kindKey == u"b_drawf" ? 36000 : 19000; }

} // namespace dt
