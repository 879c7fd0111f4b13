// The result model follows the findings in their collection order and never sorts. A record that a
// finding names but the check did not keep leaves its cells empty; a jump to it still goes out with
// an empty id, so that the main window can at least show the category.
#include "xmlcc/view/CivilResultModel.h"

#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/api/CheckJumpKeys.h"

#include <algorithm>
#include <utility>

namespace dt::xmlcc::view {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Closes each category's block in AllText.
const QString kAsterisks = QString(76, u'*');

QString CountText(int n) { return QString::number(n) + QStringLiteral("個"); }

QString Line(const QStringList &cells, QChar separator) { return cells.join(separator) + kCrLf; }

// A finding names a serial-numbered record by its serial number, while the check keeps its records
// under their running number: the two agree only while the serials run 1, 2, 3 in document order.
template <typename Records>
QString KeyOfSerial(const Records *records, std::int32_t serial)
{
    // Zero or less means the finding names no serial, so no record is searched for.
    if (!records || serial <= 0)
        return QString();
    // The first record with the serial wins when several share it. With serials 10 and 20, a
    // finding on 20 returns the second record's Key.
    for (const auto &record : *records)
        if (ValLong(record->SerialNo) == serial)
            return record->Key;
    return QString();
}

} // namespace

// The guideline codes and the works name must be set before this call, because the categories and
// the root's text are taken from them here and are not refreshed later by this code. The steps
// build on each other: counts per tag, totals per category, then the tree, which reads both.
void CivilResultModel::setErrorLogs(std::shared_ptr<const CErrorLogs> logs)
{
    logs_ = std::move(logs);
    categories_ = CivilCategories(codes_);
    counts_.fill(0);
    totals_.fill(0);
    if (logs_)
        for (const CErrorLog &log : *logs_)
            if (log.ErrTagID() >= 0 && log.ErrTagID() <= kMaxTag)
                ++counts_[std::size_t(log.ErrTagID())];
    // Starts at 1, so findings with tag 0 are counted but belong to no total. A CategoryOfTag of 0
    // means the tag has no category, and the others are stored one place lower.
    for (int tag = 1; tag <= kMaxTag; ++tag)
        if (const int c = CategoryOfTag(tag))
            totals_[std::size_t(c - 1)] += counts_[std::size_t(tag)];
    buildTree();
}

// The tree is a flat list in display order, each category followed directly by its children, with
// parentKey as the link upwards. Rebuilding it invalidates pointers that Node returned earlier.
void CivilResultModel::buildTree()
{
    nodes_.clear();
    ReportNode root;
    root.key = QStringLiteral("root");
    root.text = kojiName_.isEmpty() ? QStringLiteral("(工事名称なし)") : kojiName_;
    root.tag = QStringLiteral("0");
    root.kind = NodeKind::Root;
    root.expanded = true;
    nodes_.push_back(root);
    for (const Category &category : categories_) {
        // A category without a key gets no node, yet SummaryRows still lists it.
        if (category.key.isEmpty())
            continue;
        const QString number = QString::number(category.number) + u'#';
        ReportNode node;
        node.key = category.key;
        node.text = category.text;
        // The tag joins the category number and its finding count: category 2 with 5 findings
        // gives "2#5". The children below use the same form with their own count.
        node.tag = number + QString::number(Total(category.number));
        node.parentKey = root.key;
        node.kind = NodeKind::Category;
        node.depth = 1;
        node.category = category.number;
        node.hasFindings = Total(category.number) > 0;
        // The place is remembered as an index because adding the children can reallocate nodes_
        // and leave a pointer or reference to the category dangling.
        const std::size_t categoryIndex = nodes_.size();
        nodes_.push_back(node);
        for (const SubCategory &sub : category.subs) {
            // Such an entry has no node of its own, but it keeps its row in the summary.
            if (sub.kind == SubKind::NoNode)
                continue;
            ReportNode child;
            // The general entry ends in 0 whatever its tag is, while subTag below keeps the real
            // tag for filtering. AllText builds the same key to find the node, so both places must
            // change together.
            child.key = category.key + QString::number(sub.kind == SubKind::General ? 0 : sub.tag);
            child.text = sub.text;
            child.tag = number + QString::number(Count(sub.tag));
            child.parentKey = category.key;
            child.kind = sub.kind == SubKind::Record ? NodeKind::Record : NodeKind::List;
            child.depth = 2;
            child.category = category.number;
            child.subTag = sub.tag;
            child.hasFindings = Count(sub.tag) > 0;
            if (child.hasFindings)
                nodes_[categoryIndex].expanded = true;
            nodes_.push_back(child);
        }
    }
}

const ReportNode *ReportTree::Node(const QString &key) const
{
    for (const ReportNode &node : nodes_)
        if (node.key == key)
            return &node;
    return nullptr;
}

// Two heading rows come first, then one row per sub-category, with a separator between categories.
// If the first category has three entries, it fills rows 2 to 4, row 5 is the separator and the
// next category starts at row 6. SummaryBlock depends on this layout.
std::vector<SummaryRow> CivilResultModel::SummaryRows() const
{
    std::vector<SummaryRow> rows(2);
    rows[0].cells = {QStringLiteral("  "), QStringLiteral("カテゴリ別エラー数一覧表"), QStringLiteral("カテゴリ別エラー数一覧表"),
                     QStringLiteral("カテゴリ別エラー数一覧表"), QStringLiteral("カテゴリ別エラー数一覧表"), QString()};
    rows[1].cells = {QStringLiteral("  "), QStringLiteral("管理項目"), QStringLiteral("カテゴリ"),
                     QStringLiteral("エラー数"), QStringLiteral("合計"), QString()};
    bool first = true;
    for (const Category &category : categories_) {
        if (!first) {
            SummaryRow separator;
            separator.separator = true;
            separator.cells[0] = QStringLiteral("  ");
            separator.cells[4] = QStringLiteral("@@");
            rows.push_back(separator);
        }
        first = false;
        for (const SubCategory &sub : category.subs) {
            SummaryRow row;
            row.category = category.number;
            // The category's total is repeated on each of its rows, next to the count of the
            // single entry.
            row.cells = {QStringLiteral("  "), category.summaryText, sub.text, CountText(Count(sub.tag)),
                         CountText(Total(category.number)), QString()};
            rows.push_back(row);
        }
    }
    return rows;
}

std::pair<int, int> CivilResultModel::SummaryBlock(int category) const
{
    const std::vector<SummaryRow> rows = SummaryRows();
    // Stays at -1 for both ends when no row carries the category, so the caller can tell that
    // there is nothing to highlight.
    int firstRow = -1, lastRow = -1;
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[std::size_t(r)].category == category) {
            if (firstRow < 0)
                firstRow = r;
            lastRow = r;
        }
    return {firstRow, lastRow};
}

QString CivilResultModel::findingText(const CErrorLog &log) const { return log.DisplayText(); }

ListContent CivilResultModel::CreateLog(const QString &nodeKey) const
{
    const ReportNode *node = Node(nodeKey);
    // Only a record grid has a stored layout to read. An unknown key also takes this way and comes
    // back as empty content.
    if (!node || node->kind != NodeKind::Record)
        return CreateLog(nodeKey, {});
    const int recordCategory = RecordCategoryOfTag(node->subTag);
    return CreateLog(nodeKey, ReadColumnEntries(recordCategory, ColumnVersion(recordCategory, codes_)));
}

ListContent CivilResultModel::CreateLog(const QString &nodeKey, const QStringList &entries) const
{
    ListContent content;
    const ReportNode *node = Node(nodeKey);
    if (!node || node->kind == NodeKind::Root || node->kind == NodeKind::Category)
        return content;
    if (node->kind == NodeKind::Record) {
        content.recordGrid = true;
        content.recordCategory = RecordCategoryOfTag(node->subTag);
        content.version = ColumnVersion(content.recordCategory, codes_);
        // The columns are fixed once here and passed on to recordCells, so the headers and the
        // cells of each row have the same order and number.
        content.columns = BuildRecordColumns(content.recordCategory, content.version, entries);
        for (const RecordColumn &column : content.columns)
            content.headers << column.header;
    } else {
        content.headers = {QStringLiteral("項目名"), QStringLiteral("エラーメッセージ")};
    }
    // Checked after the headers are set, so a list without any logs still shows its header line.
    if (!logs_)
        return content;
    for (const CErrorLog &log : *logs_) {
        if (log.ErrTagID() != node->subTag)
            continue;
        // One value is appended per row, even an empty one, so that rowValues and rows stay
        // parallel by index. An empty value marks a row that names no target.
        QString rowValue;
        if (content.recordGrid) {
            content.rows.push_back(recordCells(content.recordCategory, content.columns, log, rowValue));
        } else {
            content.rows.push_back({ItemName(codes_, log.ErrTagID(), log.ErrSubTagID()), findingText(log)});
            // Only the index's rows carry their id: the construction information has no records.
            if (node->category == 1 && log.ErrInfoID() > 0)
                rowValue = QString::number(log.ErrInfoID());
        }
        content.rowValues << rowValue;
    }
    return content;
}

QStringList CivilResultModel::recordCells(int recordCategory, const std::vector<RecordColumn> &columns,
                                          const CErrorLog &log, QString &rowValue) const
{
    // In version 3 the others category lists sub-folders: the finding's id then names a sub-folder
    // and its sub-id a document inside it, so the serial lookup is skipped.
    const bool subFolders = recordCategory == kRecordOthrs && ColumnVersion(recordCategory, codes_) == 3;
    QString serialKey;
    switch (recordCategory) {
    case kRecordMeet: serialKey = KeyOfSerial(records_.MeetInfoDt, log.ErrInfoID()); break;
    case kRecordPlan: serialKey = KeyOfSerial(records_.PlanInfoDt, log.ErrInfoID()); break;
    case kRecordFacility: serialKey = KeyOfSerial(records_.FacilityInfoDt, log.ErrInfoID()); break;
    case kRecordOthrs:
        if (!subFolders)
            serialKey = KeyOfSerial(records_.OthrsInfoDt, log.ErrInfoID());
        break;
    default: break;
    }
    // Drawings and sub-folders go by the finding's id directly. For the serial-numbered records
    // this is also the fallback when no record carries the serial.
    const QString key = serialKey.isEmpty() ? RecordKey(log.ErrInfoID()) : serialKey;
    QString documentName;
    QStringList cells;
    for (const RecordColumn &column : columns) {
        const int id = column.id;
        QString cell;
        // The message needs no record, so this cell is filled even when the lookup of the record
        // fails. Its form is "[item name] message", since the grid has no separate item column.
        if (id == 0) {
            cell = u'[' + ItemName(codes_, log.ErrTagID(), log.ErrSubTagID()) + QStringLiteral("] ") + findingText(log);
        } else {
            switch (recordCategory) {
            case kRecordDrawings:
            case kRecordDrawingF: {
                const CDrawingInfos *set = recordCategory == kRecordDrawings ? records_.DrawingSInfoDt
                                                                                : records_.DrawingFInfoDt;
                if (const CDrawingInfo2 *r = set ? set->Item(key) : nullptr) {
                    // The place in this array is the column id, so it must follow the ids of
                    // kDrawingColumns; place 0 stays empty because the message was handled above.
                    const QString values[] = {QString(),     r->ZumenName,  r->ZumenFileName, r->Maker,
                                              r->SoftwareName, r->ZumenRatio, r->ZumenNo,       r->TargetKosyu};
                    // Ids come from the stored layout and may exceed the table; 8 or more gives an
                    // empty cell instead of a read past the array. The meeting records below do
                    // the same at 11.
                    cell = id < 8 ? values[id] : QString();
                }
                break;
            }
            case kRecordMeet:
                if (const CMeetInfo2 *r = records_.MeetInfoDt ? records_.MeetInfoDt->Item(key) : nullptr) {
                    // Ordered by the ids of kMeetColumns, in the same way as the drawing fields
                    // above.
                    const QString values[] = {QString(),   r->SerialNo,  r->MeetTypeName, r->MeetName,
                                              r->KanriKUbun, r->MeetNo,    r->Maker,        r->OrderName,
                                              r->IssueDate,  r->AcceptDate, r->CompleteDate};
                    cell = id < 11 ? values[id] : QString();
                }
                break;
            case kRecordPlan:
                if (const CPlanInfo *r = records_.PlanInfoDt ? records_.PlanInfoDt->Item(key) : nullptr)
                    cell = id == 1 ? r->SerialNo : id == 2 ? r->PlanName : QString();
                break;
            case kRecordFacility:
                if (const CFacilityInfo *r = records_.FacilityInfoDt ? records_.FacilityInfoDt->Item(key) : nullptr)
                    cell = id == 1 ? r->SerialNo : id == 2 ? r->FacilityName : QString();
                break;
            case kRecordOthrs:
                if (subFolders) {
                    if (const CSubFolderInfo *r =
                            records_.SubFolderInfoDt ? records_.SubFolderInfoDt->Item(key) : nullptr) {
                        if (id == 1)
                            cell = r->SubFolderName;
                        else if (id == 2)
                            cell = r->SubFolderNameJP;
                        else if (id == 3 && r->OthrsInfo.Count() > 0)
                            if (const COthrsInfo *doc = r->OthrsInfo.Item(RecordKey(log.ErrSubInfoID())))
                                cell = doc->DataName;
                    }
                    if (id == 3)
                        documentName = cell;
                } else if (const COthrsInfo *r = records_.OthrsInfoDt ? records_.OthrsInfoDt->Item(key) : nullptr) {
                    cell = id == 1 ? r->SerialNo : id == 2 ? r->DataName : id == 3 ? r->DataKind : QString();
                }
                break;
            default: break;
            }
        }
        cells << cell;
    }
    // A sub-folder row can be jumped to only if the finding also names a document. Sub-folder 4
    // with document "A" gives "4|||A", which Jump splits again at the same mark.
    if (subFolders) {
        if (log.ErrSubInfoID() > 0)
            rowValue = QString::number(log.ErrInfoID()) + QStringLiteral("|||") + documentName;
    } else if (log.ErrInfoID() > 0) {
        // The key is set even if no record was found under it; Jump repeats the lookup and then
        // leaves the id empty.
        rowValue = key;
    }
    return cells;
}

QString CivilResultModel::ShownText(const QString &nodeKey, const ListContent &content) const
{
    const ReportNode *node = Node(nodeKey);
    const ReportNode *parent = node ? Node(node->parentKey) : nullptr;
    // Only the nodes that show rows have a text; for the root, a category or an unknown key the
    // result is empty.
    if (!node || (node->kind != NodeKind::List && node->kind != NodeKind::Record))
        return QString();
    QString text = u'[' + (parent ? parent->text : QString()) + u']' + kCrLf;
    text += Line(content.headers, u',');
    for (const QStringList &row : content.rows)
        text += Line(row, u',');
    return text;
}

QString CivilResultModel::AllText() const
{
    QString text;
    for (const Category &category : categories_) {
        // Categories without findings are left out altogether. The "no error" line further down is
        // therefore reached only when the findings counted in the total appear in none of the
        // sections.
        if (category.key.isEmpty() || Total(category.number) == 0)
            continue;
        const ReportNode *categoryNode = Node(category.key);
        text += u'[' + (categoryNode ? categoryNode->text : category.text) + QStringLiteral("カテゴリのチェック結果]") + kCrLf;
        bool withHeader = true;
        bool anySection = false;
        for (const SubCategory &sub : category.subs) {
            if (sub.kind == SubKind::NoNode)
                continue;
            const QString key = category.key + QString::number(sub.kind == SubKind::General ? 0 : sub.tag);
            // For a record section this reads the stored column layout, so the saved text holds
            // the columns the user shows, in the user's order.
            const ListContent content = CreateLog(key);
            if (content.rows.empty())
                continue;
            // Only the index shares one header over its sections.
            if (category.number != 1)
                withHeader = true;
            text += (sub.kind == SubKind::General ? QStringLiteral("(全般)") : u'(' + sub.text + u')') + kCrLf;
            if (withHeader) {
                text += Line(content.headers, u',');
                withHeader = false;
            }
            for (const QStringList &row : content.rows)
                text += Line(row, u',');
            text += kCrLf;
            anySection = true;
        }
        if (!anySection)
            text += QStringLiteral("（エラー無し）") + kCrLf;
        text += kCrLf + kAsterisks + kCrLf + kCrLf;
    }
    return text;
}

QString CivilResultModel::CopyText(const QString &nodeKey, const ListContent &content, int first, int last) const
{
    // Accepts a selection made upwards; rows 5 to 2 are copied as 2 to 5. The loop then cuts the
    // range to the rows that exist.
    if (first > last)
        std::swap(first, last);
    QString text;
    for (int r = std::max(first, 0); r <= last && r < int(content.rows.size()); ++r)
        text += Line(content.rows[std::size_t(r)], u'\t');
    // Each copied row adds at least a line end, so an empty text means that the range met no row.
    // If the list does have rows, the whole list is then copied under the parent's name; an empty
    // list gives an empty text.
    if (!text.isEmpty() || content.rows.empty())
        return text;
    const ReportNode *node = Node(nodeKey);
    const ReportNode *parent = node ? Node(node->parentKey) : nullptr;
    text = u'[' + (parent ? parent->text : QString()) + u']' + kCrLf;
    for (const QStringList &row : content.rows)
        text += Line(row, u'\t');
    return text;
}

JumpRequest CivilResultModel::Jump(const QString &nodeKey, const QString &rowValue, bool fromRecordGrid) const
{
    JumpRequest request;
    const ReportNode *node = Node(nodeKey);
    if (!node || node->kind == NodeKind::Root || node->kind == NodeKind::Category)
        return request;
    // A grid row without a value names no record, so nothing is sent. The plain lists may go on
    // with an empty value.
    if (fromRecordGrid && rowValue.isEmpty())
        return request;
    const int tag = node->subTag;
    if (node->category == 1) {
        // Within the index only the tags 11 to 17 lead to a jump; the request for the others is
        // returned without being raised.
        if (tag < 11 || tag > 17)
            return request;
        request.Palam1 = QStringLiteral("index");
        request.Palam2 = rowValue;
    } else if (node->kind == NodeKind::Record) {
        // The parent's key is the category key given in buildTree, and it doubles as the jump
        // target that is looked up at the end.
        request.Palam1 = node->parentKey;
        switch (tag) {
        case 20:
        case 30: {
            // The row value is the record's key in its set, whereas the request carries the
            // drawing's own id. A record not found leaves Palam2 empty without stopping the jump.
            // The serial-numbered records below work the same way, but send their serial number.
            const CDrawingInfos *set = tag == 20 ? records_.DrawingSInfoDt : records_.DrawingFInfoDt;
            if (const CDrawingInfo2 *r = set ? set->Item(rowValue) : nullptr)
                request.Palam2 = QString::number(r->ZumenID);
            break;
        }
        case 23:
            if (const CMeetInfo2 *r = records_.MeetInfoDt ? records_.MeetInfoDt->Item(rowValue) : nullptr)
                request.Palam2 = r->SerialNo;
            break;
        case 26:
            if (const CPlanInfo *r = records_.PlanInfoDt ? records_.PlanInfoDt->Item(rowValue) : nullptr)
                request.Palam2 = r->SerialNo;
            break;
        case 42:
            if (const CFacilityInfo *r = records_.FacilityInfoDt ? records_.FacilityInfoDt->Item(rowValue) : nullptr)
                request.Palam2 = r->SerialNo;
            break;
        case 39:
            // Tag 39 holds documents and is served for the F02 family, tag 38 holds sub-folders
            // and is served for F03. Under another family the category is still requested, without
            // an id.
            if (IndexFamily(codes_.IndexC) == Family::F02)
                if (const COthrsInfo *r = records_.OthrsInfoDt ? records_.OthrsInfoDt->Item(rowValue) : nullptr)
                    request.Palam2 = r->SerialNo;
            break;
        case 38:
            if (IndexFamily(codes_.IndexC) == Family::F03) {
                const QStringList parts = rowValue.split(QStringLiteral("|||"));
                // Exactly two parts are needed, the sub-folder number and the document name; any
                // other count leaves both parameters empty.
                if (parts.size() == 2) {
                    request.Palam2 = parts[0];
                    request.Palam3 = parts[1];
                }
            }
            break;
        default: return request;
        }
    } else {
        // Plain lists outside the index have no record to go to.
        return request;
    }
    // Every key sent is one the main window looks up.
    request.raise = jump::FindJumpKey(request.Palam1) != nullptr;
    return request;
}

// One more line end is added after the text before the conversion, so even an empty text gives a
// file with a line end in it.
QByteArray SavedFileBytes(const QString &text) { return codepage::ToCP932(text + kCrLf); }

} // namespace dt::xmlcc::view
