// The building-works categories are fixed: code 1 to 8 the management area, then three per kind.
// A stored column layout that does not name each of the six column ids exactly once is replaced by
// the defaults, so a damaged layout can never hide a column for good.
#include "xmlcc/view/BuildResultModel.h"

#include "common/mdlValueRules.h"
#include "xmlcc/api/CheckJumpKeys.h"
#include "xmlcc/engine/BuildRecords.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace dt::xmlcc::view {

namespace {

// Turns the findings of a building-works check into a tree, a summary table, lists per node, texts
// to save or copy, and jump requests. setErrorLogs counts the findings by category code and
// rebuilds the tree; the other methods find a node by its key and read the logs and records when
// they are called. One numbering ties it all together: codes 1 to 8 are the management area, and 9
// + 3 * kind + part is part 0 to 2 of a kind. Tree nodes carry kind + 1 as their category, with 0
// for the management area.
const QString kCrLf = QStringLiteral("\r\n");

// The position is the kind number, from which codes, node categories and summary rows are worked
// out, so reordering the rows would shift them all. The first text serves both as node key and as
// jump target; the last begins the names of the stored column layout, as in BPL01Col_0.
constexpr BuildKind kKinds[kBuildKindCount] = {
    {"b_plan", "施工計画書", "BPL01Col"},        {"b_sched", "工程表", "BSC01Col"},
    {"b_meet", "打合せ簿", "BME01Col"},          {"b_mater", "機材関係資料", "BMR01Col"},
    {"b_proce", "施工関係資料", "BPR01Col"},     {"b_inspe", "検査関係資料", "BIN01Col"},
    {"b_salva", "発生材関係資料", "BSA01Col"},   {"b_drawf", "完成図", "BDF01Col"},
    {"b_maint", "保全に関する資料", "BMA01Col"}, {"b_othrs", "その他資料", "BOT01Col"},
};

// Indexed by code - 1.
const char *const kAreaTexts[8] = {"全般", "基礎情報", "ソフトウェア情報", "工事情報",
                                   "発注者情報", "請負者情報", "施設情報", "備考"};

// As in the civil window, a default width (pixels) holds its whole caption in IPA Gothic at 9 points.
struct BuildColumn
{
    const char *header;
    int width;
};
// The position is the column id that a stored layout names. Id 0 is the message; ids 1 to 5 show
// values[id - 1] of a record, so their order must match the one in which BuildRecordRowsOf fills
// the values.
const BuildColumn kDocumentColumns[6] = {{"エラーメッセージ", 300}, {"資料大分類", 100}, {"資料小分類", 100},
                                         {"資料名称", 120},         {"資料副題", 100},   {"資料ファイル名", 100}};
// Same rule as for the documents, matched to the values taken from the drawing records.
const BuildColumn kDrawingColumns[6] = {{"エラーメッセージ", 300}, {"図面名称", 120}, {"図面種類", 120},
                                        {"図面番号", 60},          {"工事種別", 90},  {"図面ファイル名", 100}};

using Names = std::initializer_list<const char *>;
// The place in each of these lists is the finding's sub tag less 1: sub tag 1 is the first name. A
// name put in the middle would rename the items after it. The array behind a namespace-level
// initializer_list lives as long as the list itself.
const Names kBasicNames = {"メディア番号", "メディア総枚数", "メディア種別", "メディアフォーマット",
                           "施工計画書フォルダ名", "施工計画書オリジナルファイルフォルダ名", "工程表フォルダ名",
                           "工程表オリジナルファイルフォルダ名", "打合せ簿フォルダ名",
                           "打合せ簿オリジナルファイルフォルダ名", "機材関係資料フォルダ名",
                           "機材関係資料オリジナルファイルフォルダ名", "施工関係資料フォルダ名",
                           "施工関係資料オリジナルファイルフォルダ名", "検査関係資料フォルダ名",
                           "検査関係資料オリジナルファイルフォルダ名", "発生材関係資料フォルダ名",
                           "発生材関係資料オリジナルファイルフォルダ名", "完成図フォルダ名",
                           "完成図オリジナルファイルフォルダ名", "保全に関する資料フォルダ名",
                           "保全に関する資料オリジナルファイルフォルダ名", "その他資料フォルダ名",
                           "その他資料オリジナルファイルフォルダ名"};
// Shared by code 3 and by the middle code of every kind.
const Names kSoftwareNames = {"ソフトウェア名", "バージョン情報", "メーカ名", "メーカ連絡先", "ソフトメーカ用TAG"};
const Names kWorkNames = {"工事番号", "工事名称", "工事分野", "工事業種", "工種",
                          "工法型式", "契約金額", "工期開始日", "工期終了日", "工事内容"};
const Names kOrdererNames = {"発注者コード", "発注者名称"};
const Names kContractorNames = {"請負者コード", "請負者名称"};
const Names kFacilityNames = {"施設識別コード", "施設名称", "施設基準点緯度", "施設基準点経度", "建築物情報",
                              "建築物識別コード", "建築物名称", "所在地", "建築物基準点緯度", "建築物基準点経度"};
// Names the item a finding is about, by sub tag; it has more entries than the five record columns
// and does not follow their order.
const Names kDocumentItems = {"資料大分類", "資料小分類", "資料名称", "資料作成日", "資料副題", "資料ファイル名",
                              "資料ファイル作成ソフトウェア名", "資料オリジナルファイル情報", "その他",
                              "資料オリジナルファイル名", "資料オリジナルファイル作成ソフトウェア名", "受注者説明文", "予備"};
const Names kDrawingItems = {"図面名称", "図面種類", "階数", "図面総数", "図面番号", "図面尺度",
                             "施設識別コード", "建築物識別コード", "工事種別", "電子成果物の有無", "図面ファイル名",
                             "図面オリジナルファイル情報", "その他", "図面オリジナルファイル名",
                             "図面オリジナルファイル作成ソフトウェア名", "受注者説明文", "予備"};

// Sub tags count from 1; 0, a negative number or one past the end gives the empty text.
QString NameAt(const Names &names, int subTag)
{
    return subTag >= 1 && subTag <= int(names.size()) ? QString::fromUtf8(names.begin()[subTag - 1]) : QString();
}

QString Line(const QStringList &cells, QChar separator) { return cells.join(separator) + kCrLf; }

// The entries as stored, or the defaults when they do not name each id 0 to 5 once.
QStringList Normalized(int kind, const QStringList &entries)
{
    std::set<int> ids;
    for (const QString &entry : entries)
        ids.insert(ParseColumnEntry(entry).id);
    // Six entries with six different ids from 0 to 5 can only be each id once. Ids 0, 1, 2, 3, 4,
    // 4 make a set of five and fail. One bad entry brings back all six defaults, while a good
    // layout keeps its order, widths and hidden columns.
    const bool complete = entries.size() == 6 && ids == std::set<int>{0, 1, 2, 3, 4, 5};
    return complete ? entries : DefaultBuildColumnEntries(kind);
}

} // namespace

// Keys the rows with RecordKey, as CreateLog does for its lookup. The five values stand in the
// order of column ids 1 to 5. Entries must not be null, since each is read without a test.
BuildRecordRows BuildRecordRowsOf(const CBuildInfos &records)
{
    BuildRecordRows rows;
    for (const auto &info : records)
        rows.insert(RecordKey(info->DataID),
                    {info->DataID, {info->DataGroup1, info->DataGroup2, info->DataName, info->DataSubName, info->FileName}});
    return rows;
}

// The same for drawings, with the values in the order of kDrawingColumns.
BuildRecordRows BuildRecordRowsOf(const CDrawBInfos &records)
{
    BuildRecordRows rows;
    for (const auto &info : records)
        rows.insert(RecordKey(info->DataID),
                    {info->DataID, {info->DataName, info->ZumenType, info->ZumenNo, info->KojiType, info->FileName}});
    return rows;
}

// A number out of range is drawn to the nearest kind, so -1 gives the first one and the table is
// never read outside its bounds.
const BuildKind &BuildKindOf(int kind) { return kKinds[std::clamp(kind, 0, kBuildKindCount - 1)]; }

// Codes 9, 10 and 11 give kind 0, and code 30 gives (30 - 9) / 3 = 7, the b_drawf row. The
// management codes and codes out of range give -1.
int BuildKindOfCode(int code) { return code >= 9 && code <= kMaxBuildCode ? (code - 9) / 3 : -1; }

QString BuildCategoryText(int code)
{
    if (code >= 1 && code <= 8)
        return QString::fromUtf8(kAreaTexts[code - 1]);
    const int kind = BuildKindOfCode(code);
    if (kind < 0)
        return QString();
    // The remainder is the part within the kind: for code 32 it is 23 % 3 = 2, the part that lists
    // single records.
    switch ((code - 9) % 3) {
    case 0: return QStringLiteral("全般");
    case 1: return QStringLiteral("ソフトウェア情報");
    default: return kind == kBuildDrawingKind ? QStringLiteral("図面情報") : QStringLiteral("資料情報");
    }
}

// Codes 1 and 8 and the first part of each kind have one fixed item name whatever the sub tag.
// Elsewhere a sub tag without a name gives the empty text.
QString BuildItemName(int code, int subTag)
{
    switch (code) {
    case 1: return QStringLiteral("全般");
    case 2: return NameAt(kBasicNames, subTag);
    case 3: return NameAt(kSoftwareNames, subTag);
    case 4: return NameAt(kWorkNames, subTag);
    case 5: return NameAt(kOrdererNames, subTag);
    case 6: return NameAt(kContractorNames, subTag);
    case 7: return NameAt(kFacilityNames, subTag);
    case 8: return QStringLiteral("予備");
    default: break;
    }
    if (BuildKindOfCode(code) < 0)
        return QString();
    switch ((code - 9) % 3) {
    case 0: return QStringLiteral("全般");
    case 1: return NameAt(kSoftwareNames, subTag);
    default: return BuildRecordItemName(BuildKindOfCode(code) == kBuildDrawingKind, subTag);
    }
}

QString BuildRecordItemName(bool drawing, int subTag) { return NameAt(drawing ? kDrawingItems : kDocumentItems, subTag); }

// Position and id are the same here, and every column is visible. A kind other than the drawing
// kind, even one out of range, gets the document columns.
QStringList DefaultBuildColumnEntries(int kind)
{
    const BuildColumn *set = kind == kBuildDrawingKind ? kDrawingColumns : kDocumentColumns;
    QStringList entries;
    for (int id = 0; id < 6; ++id)
        entries << ColumnEntry{id, true, QString::number(set[id].width)}.text();
    return entries;
}

QString BuildColumnHeader(int kind, int id)
{
    if (id < 0 || id > 5)
        return QString();
    return QString::fromUtf8((kind == kBuildDrawingKind ? kDrawingColumns : kDocumentColumns)[id].header);
}

QStringList ReadBuildColumnEntries(int kind)
{
    QStringList entries = DefaultBuildColumnEntries(kind);
    const QString name = QLatin1String(BuildKindOf(kind).layoutName) + u'_';
    // A missing position falls back to its own default, and the six are then judged together. If
    // only position 0 is stored and it names id 3, the ids are 3, 1, 2, 3, 4, 5; id 0 is missing,
    // so the whole layout returns to the defaults.
    for (int p = 0; p < 6; ++p)
        entries[p] = GetCheckSetting(kCheckSection, name + QString::number(p), entries[p]).toString();
    return Normalized(kind, entries);
}

// Entries are written unchecked, as reading does the checking. A list shorter than six leaves the
// later positions as stored, and entries past the sixth are ignored.
void WriteBuildColumnEntries(int kind, const QStringList &entries)
{
    const QString name = QLatin1String(BuildKindOf(kind).layoutName) + u'_';
    for (int p = 0; p < entries.size() && p < 6; ++p)
        SaveCheckSetting(kCheckSection, name + QString::number(p), entries[p]);
}

// A kind out of range is ignored. The tree is not rebuilt, as it holds counts only; later calls of
// CreateLog and Jump see the new rows.
void BuildResultModel::setRecords(int kind, BuildRecordRows rows)
{
    if (kind >= 0 && kind < kBuildKindCount)
        records_[std::size_t(kind)] = std::move(rows);
}

// A negative kind stands for the management area, codes 1 to 8. Otherwise the three codes of the
// kind are added, for kind 7 the codes 30, 31 and 32.
int BuildResultModel::AreaTotal(int kind) const
{
    int total = 0;
    if (kind < 0) {
        for (int code = 1; code <= 8; ++code)
            total += Count(code);
    } else {
        for (int i = 0; i < 3; ++i)
            total += Count(9 + 3 * kind + i);
    }
    return total;
}

void BuildResultModel::setErrorLogs(std::shared_ptr<const CErrorLogs> logs)
{
    logs_ = std::move(logs);
    counts_.fill(0);
    // Without logs the counts stay 0 and the tree is still built in full. The range test keeps the
    // code within the counts; a finding outside it is not counted.
    if (logs_)
        for (const CErrorLog &log : *logs_)
            if (log.ErrTagID() >= 1 && log.ErrTagID() <= kMaxBuildCode)
                ++counts_[std::size_t(log.ErrTagID())];

    // Node pointers taken before this call do not outlive it.
    nodes_.clear();
    ReportNode root;
    root.key = QStringLiteral("root");
    root.text = kojiName_.isEmpty() ? QStringLiteral("(工事名称なし)") : kojiName_;
    root.kind = NodeKind::Root;
    root.expanded = true;
    nodes_.push_back(root);
    // Adds an area and then its children, so a parent stands before its children in the list;
    // AllText relies on that order for its headings. The area opens only when it has findings.
    const auto addArea = [&](const QString &key, const QString &text, int category, int total, int firstCode) {
        ReportNode area;
        area.key = key;
        area.text = text;
        area.tag = QStringLiteral("1#") + QString::number(total);
        area.parentKey = root.key;
        area.kind = NodeKind::Category;
        area.depth = 1;
        area.category = category;
        area.hasFindings = area.expanded = total > 0;
        nodes_.push_back(area);
        const int count = category == 0 ? 8 : 3;
        for (int i = 0; i < count; ++i) {
            const int code = firstCode + i;
            ReportNode node;
            // The child's place is added to the area's key, giving index0 to index7 and, for
            // example, b_plan0 to b_plan2.
            node.key = key + QString::number(i);
            node.text = BuildCategoryText(code);
            node.tag = QStringLiteral("1#") + QString::number(Count(code));
            node.parentKey = key;
            // Only the last part of a kind lists records with their own columns; the management
            // area has no such node.
            node.kind = category > 0 && i == 2 ? NodeKind::Record : NodeKind::List;
            node.depth = 2;
            node.category = category;
            // Holds the category code, not the sub tag of a finding; CreateLog and Jump read it
            // back as the code.
            node.subTag = code;
            node.hasFindings = Count(code) > 0;
            nodes_.push_back(node);
        }
    };
    addArea(QStringLiteral("index"), QStringLiteral("工事管理"), 0, AreaTotal(-1), 1);
    for (int k = 0; k < kBuildKindCount; ++k)
        addArea(QLatin1String(kKinds[k].key), QString::fromUtf8(kKinds[k].text), k + 1, AreaTotal(k), 9 + 3 * k);
}

std::vector<SummaryRow> BuildResultModel::SummaryRows() const
{
    std::vector<SummaryRow> rows(2);
    const QString title = QStringLiteral("カテゴリ別エラー数一覧表");
    rows[0].cells = {QString(), title, title, title, title, QString()};
    rows[1].cells = {QString(), QStringLiteral("管理項目"), QStringLiteral("カテゴリ"), QStringLiteral("エラー数"),
                     QStringLiteral("合計"), QString()};
    // Each block is one separator row and then a row per code, with the area's total repeated in
    // each. SummaryBlock counts on this layout and on the two heading rows before it.
    const auto addBlock = [&](int category, const QString &text, int total, int firstCode, int count) {
        SummaryRow separator;
        separator.separator = true;
        separator.cells = {QString(), QStringLiteral("@@"), QStringLiteral("@@"), QStringLiteral("@@"),
                           QStringLiteral("@@"), QString()};
        rows.push_back(separator);
        for (int code = firstCode; code < firstCode + count; ++code) {
            SummaryRow row;
            row.category = category;
            row.cells = {QString(), text, BuildCategoryText(code), QString::number(Count(code)) + QStringLiteral("個"),
                         QString::number(total) + QStringLiteral("個"), QString()};
            rows.push_back(row);
        }
    };
    // The management rows carry 100 here, while their tree node has category 0.
    addBlock(100, QStringLiteral("工事管理"), AreaTotal(-1), 1, 8);
    for (int k = 0; k < kBuildKindCount; ++k)
        addBlock(k + 1, QString::fromUtf8(kKinds[k].text), AreaTotal(k), 9 + 3 * k, 3);
    return rows;
}

std::pair<int, int> BuildResultModel::SummaryBlock(const QString &nodeKey) const
{
    const ReportNode *node = Node(nodeKey);
    if (!node || node->kind != NodeKind::Category)
        return {-1, -1};
    // Rows 0 and 1 are headings and row 2 is a separator, so the eight management rows are 3 to
    // 10.
    if (node->category == 0)
        return {3, 10};
    const int k = node->category - 1;
    // Row 11 separates and kind 0 takes rows 12 to 14. Each further kind adds four rows, its
    // separator and three codes, so kind 1 takes 16 to 18.
    return {12 + 4 * k, 14 + 4 * k};
}

// Only a record node needs the stored column layout; for other nodes the settings are not read.
ListContent BuildResultModel::CreateLog(const QString &nodeKey) const
{
    const ReportNode *node = Node(nodeKey);
    if (node && node->kind == NodeKind::Record)
        return CreateLog(nodeKey, ReadBuildColumnEntries(node->category - 1));
    return CreateLog(nodeKey, {});
}

ListContent BuildResultModel::CreateLog(const QString &nodeKey, const QStringList &entries) const
{
    ListContent content;
    const ReportNode *node = Node(nodeKey);
    // An unknown key, the root and the area nodes give empty content without even headers.
    if (!node || (node->kind != NodeKind::List && node->kind != NodeKind::Record))
        return content;
    const int code = node->subTag;
    const int kind = node->category - 1;
    if (node->kind == NodeKind::Record) {
        content.recordGrid = true;
        content.recordCategory = kind;
        // The caller's entries are checked again, so an empty list gives the default columns, and
        // the ids are certain to lie in 0 to 5, as the index into the record's values below
        // requires.
        for (const QString &text : Normalized(kind, entries)) {
            const ColumnEntry entry = ParseColumnEntry(text);
            if (entry.visible)
                content.columns.push_back({entry.id, BuildColumnHeader(kind, entry.id), entry.width()});
        }
        for (const RecordColumn &column : content.columns)
            content.headers << column.header;
    } else {
        content.headers = {QStringLiteral("項目名"), QStringLiteral("エラーメッセージ")};
    }
    // The headers are already in place, so a list without logs still has its columns.
    if (!logs_)
        return content;
    for (const CErrorLog &log : *logs_) {
        if (log.ErrTagID() != code)
            continue;
        const QString text = log.DisplayText();
        QString rowValue;
        if (content.recordGrid) {
            const QString key = RecordKey(log.ErrInfoID());
            const BuildRecordRows &rows = records_[std::size_t(kind)];
            const auto record = rows.constFind(key);
            QStringList cells;
            for (const RecordColumn &column : content.columns) {
                if (column.id == 0) {
                    const QString name = BuildRecordItemName(kind == kBuildDrawingKind, log.ErrSubTagID());
                    // The item name goes before the message, as in [name] text; without a name the
                    // message stands alone.
                    cells << (name.isEmpty() ? text : u'[' + name + QStringLiteral("] ") + text);
                } else {
                    // A finding whose record is not known keeps its row, with these cells empty.
                    cells << (record != rows.constEnd() ? record->values[std::size_t(column.id - 1)] : QString());
                }
            }
            content.rows.push_back(cells);
            if (log.ErrInfoID() > 0)
                rowValue = key;
        } else {
            content.rows.push_back({BuildItemName(code, log.ErrSubTagID()), text});
            if (log.ErrInfoID() > 0)
                rowValue = QString::number(log.ErrInfoID());
        }
        // Added even when empty, so each row and its value share an index. A finding without a
        // positive record number has an empty value, which Jump turns away when it comes from the
        // record grid.
        content.rowValues << rowValue;
    }
    return content;
}

// An empty list gives the single line なし, without headers.
QString BuildResultModel::saveText(const ListContent &content) const
{
    if (content.rows.empty())
        return QStringLiteral("なし") + kCrLf;
    QString text = Line(content.headers, u',');
    for (const QStringList &row : content.rows)
        text += Line(row, u',');
    return text;
}

QString BuildResultModel::ShownText(const QString &nodeKey, const ListContent &content) const
{
    const ReportNode *node = Node(nodeKey);
    if (!node || node->kind == NodeKind::Root)
        return QString();
    // For a list or record node the heading is the name of its area, not its own.
    const ReportNode *area = node->kind == NodeKind::Category ? node : Node(node->parentKey);
    QString text = u'[' + (area ? area->text : QString()) + u']' + kCrLf;
    // A summary node shows no list: its text is its header alone.
    if (node->kind != NodeKind::Category)
        text += saveText(content);
    return text;
}

// Walks the nodes in tree order, so each area's heading comes before its lists. Record lists are
// made with the stored layout, and a hidden column is therefore missing from this text too.
QString BuildResultModel::AllText() const
{
    QString text;
    for (const ReportNode &node : nodes_) {
        if (node.kind == NodeKind::Category)
            text += kCrLf + QString(76, u'*') + kCrLf + kCrLf + u'[' + node.text + QStringLiteral("カテゴリのチェック結果]")
                    + kCrLf + kCrLf;
        else if (node.kind != NodeKind::Root)
            text += u'(' + node.text + u')' + kCrLf + saveText(CreateLog(node.key)) + kCrLf;
    }
    return text;
}

// Both ends count and may come in either order. Rows outside the list are skipped: -2 to 0 copies
// row 0 alone. The headers are not included.
QString BuildResultModel::CopyText(const ListContent &content, int first, int last)
{
    if (first > last)
        std::swap(first, last);
    QString text;
    for (int r = std::max(first, 0); r <= last && r < int(content.rows.size()); ++r)
        text += Line(content.rows[std::size_t(r)], u'\t');
    return text;
}

JumpRequest BuildResultModel::Jump(const QString &nodeKey, const QString &rowValue, bool fromRecordGrid) const
{
    JumpRequest request;
    const ReportNode *node = Node(nodeKey);
    if (!node || (node->kind != NodeKind::List && node->kind != NodeKind::Record))
        return request;
    const int code = node->subTag;
    // Codes 1 to 3 reach none of the branches that fill the request and return it as created.
    if (code >= 4 && code <= 8) {
        request.Palam1 = QStringLiteral("index");
        // Code 30 is the first part of the drawing kind and has a target of its own; the first and
        // software parts of the other kinds have none.
        request.Palam2 = rowValue;
    } else if (code == 30) {
        request.Palam1 = QStringLiteral("b_drfcom");
        request.Palam2 = rowValue;
    } else if (node->kind == NodeKind::Record) {
        // An empty value from the grid means the finding names no record, so there is nothing to
        // jump to. From elsewhere it still leads to the kind, with Palam2 left unset.
        if (fromRecordGrid && rowValue.isEmpty())
            return request;
        const int kind = node->category - 1;
        request.Palam1 = QLatin1String(kKinds[kind].key);
        // The row value is the text RecordKey made, so the plain number is fetched from the
        // record. If the record is not found, the jump goes to the kind alone.
        const auto record = records_[std::size_t(kind)].constFind(rowValue);
        if (record != records_[std::size_t(kind)].constEnd())
            request.Palam2 = QString::number(record->DataID);
    } else {
        return request;
    }
    // The request counts as raised only when its target is among the known jump keys; its two
    // parameters stay filled either way.
    request.raise = jump::FindJumpKey(request.Palam1) != nullptr;
    return request;
}

} // namespace dt::xmlcc::view
