// The rules of the civil result window without the window: the findings counted per tag, the tree
// of categories, the summary table, the rows of the error list and the record grid for a node, the
// text that saving and copying write, and the jump a row asks for. frmCheckReportC shows what this
// answers; tests drive it directly.
#pragma once

#include "exchange/CErrorLog.h"
#include "xmlcc/engine/CheckDrawingRecords.h"
#include "xmlcc/engine/CheckRecords.h"
#include "xmlcc/view/CivilRecordColumns.h"
#include "xmlcc/view/mdlCivilReport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace dt::xmlcc::view {

// The check's records the window shows; any of them may be missing. A finding on a meeting, plan,
// other document (02) or facility document finds its record by serial number; the row's value is
// that record's key, which the jump looks up.
struct CivilRecords
{
    const CDrawingInfos *DrawingSInfoDt = nullptr;
    const CMeetInfo2s *MeetInfoDt = nullptr;
    const CPlanInfos *PlanInfoDt = nullptr;
    const CDrawingInfos *DrawingFInfoDt = nullptr;
    const COthrsInfos *OthrsInfoDt = nullptr;         // 02 family
    const CSubFolderInfos *SubFolderInfoDt = nullptr; // 03 family
    const CFacilityInfos *FacilityInfoDt = nullptr;
};

enum class NodeKind { Root, Category, List, Record };

struct ReportNode
{
    QString key, text, tag, parentKey;
    NodeKind kind = NodeKind::List;
    int depth = 0;
    int category = 0;  // 0 for the root
    int subTag = 0;    // the node's tag (the category number for "全般")
    bool hasFindings = false; // the "B" image
    bool expanded = false;
};

// One row of the summary table; cells 0 to 5 as the grid holds them.
struct SummaryRow
{
    std::array<QString, 6> cells;
    bool separator = false;
    int category = 0; // the block's category, 0 outside blocks
};

// A filled list: headers and rows of the columns after the narrow first one, and each row's value.
struct ListContent
{
    bool recordGrid = false;
    int recordCategory = 0;
    int version = 2;
    std::vector<RecordColumn> columns; // record grid only
    QStringList headers;
    std::vector<QStringList> rows;
    QStringList rowValues;
};

// The Jump event's arguments; raise is false when the row asks for no jump.
struct JumpRequest
{
    bool raise = false;
    QString Palam1, Palam2, Palam3, Palam4, Palam5;
};

// The tree both result models build: its nodes in display order, found by key.
class ReportTree
{
public:
    const std::vector<ReportNode> &Nodes() const { return nodes_; }
    const ReportNode *Node(const QString &key) const;

protected:
    std::vector<ReportNode> nodes_;
};

class CivilResultModel : public ReportTree
{
public:
    void SetCivilReportStandardTypes(const StandardCodes &codes) { codes_ = codes; }
    const StandardCodes &Codes() const { return codes_; }
    void setRecords(const CivilRecords &records) { records_ = records; }
    void setKojiName(const QString &name) { kojiName_ = name; }
    // Counts the findings and builds the categories and the tree.
    void setErrorLogs(std::shared_ptr<const CErrorLogs> logs);
    const std::shared_ptr<const CErrorLogs> &ErrorLogs() const { return logs_; }

    const std::vector<Category> &Categories() const { return categories_; }
    int Count(int tag) const { return tag >= 0 && tag <= kMaxTag ? counts_[std::size_t(tag)] : 0; }
    int Total(int category) const { return category >= 1 && category <= kCategoryCount ? totals_[category - 1] : 0; }

    std::vector<SummaryRow> SummaryRows() const;
    // The first and last row of a category's block in the summary; {-1, -1} when it has none.
    std::pair<int, int> SummaryBlock(int category) const;

    // The rows of the node's list (empty content for the root and the category nodes); the
    // record grid's columns come from the stored layout of the node's record category.
    ListContent CreateLog(const QString &nodeKey) const;
    ListContent CreateLog(const QString &nodeKey, const QStringList &entries) const;

    // "[parent]" and the shown rows with their header, separator ",", each line ending CR LF.
    QString ShownText(const QString &nodeKey, const ListContent &content) const;
    // Every category with findings, section by section; empty when nothing was found.
    QString AllText() const;
    // The rows first..last (ascending, data rows only) joined with TAB; the "[parent]" form when
    // the range holds no row.
    QString CopyText(const QString &nodeKey, const ListContent &content, int first, int last) const;

    // The jump of the row of the node's list; focusRecordGrid tells which list holds the row.
    JumpRequest Jump(const QString &nodeKey, const QString &rowValue, bool fromRecordGrid) const;

private:
    void buildTree();
    QString findingText(const CErrorLog &log) const;
    QStringList recordCells(int recordCategory, const std::vector<RecordColumn> &columns, const CErrorLog &log,
                            QString &rowValue) const;

    StandardCodes codes_;
    CivilRecords records_;
    QString kojiName_;
    std::shared_ptr<const CErrorLogs> logs_;
    std::vector<Category> categories_;
    std::array<int, kMaxTag + 1> counts_{};
    std::array<int, kCategoryCount> totals_{};
};

// The saved file's bytes: the text and one more CR LF, in the Windows Japanese code page.
QByteArray SavedFileBytes(const QString &text);

} // namespace dt::xmlcc::view
