// The rules of the building-works result window without the window: the fixed result categories
// (the management area's eight and three per building kind), their counts, the tree and the
// summary, the rows of the error list and the record grid with their stored column layouts, the
// saved and copied texts and the jump a row asks for.
#pragma once

#include "exchange/CErrorLog.h"
#include "xmlcc/view/CivilResultModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace dt::xmlcc {
class CBuildInfos;
class CDrawBInfos;
} // namespace dt::xmlcc

namespace dt::xmlcc::view {

// The ten building kinds in display order.
inline constexpr int kBuildKindCount = 10;
// The highest result category code.
inline constexpr int kMaxBuildCode = 38;
// The kind of the completion drawings, whose records are drawings.
inline constexpr int kBuildDrawingKind = 7;

// What the record grid shows of one record: its id and the five attributes of the column ids 1 to 5
// (documents: 資料大分類, 資料小分類, 資料名称, 資料副題, 資料ファイル名; drawings: 図面名称, 図面種類,
// 図面番号, 工事種別, 図面ファイル名).
struct BuildRecordRow
{
    std::int32_t DataID = 0;
    std::array<QString, 5> values;
};
// The records of one kind, keyed "K" + DataID.
using BuildRecordRows = QHash<QString, BuildRecordRow>;

// What the grid shows of the records a building check kept.
BuildRecordRows BuildRecordRowsOf(const CBuildInfos &records);
BuildRecordRows BuildRecordRowsOf(const CDrawBInfos &records);

struct BuildKind
{
    const char *key;
    const char *text;
    const char *layoutName;
};
const BuildKind &BuildKindOf(int kind);
// The kind of a category code 9 to 38 (-1 for the management area and any other code), and the
// category's place in its kind (0 general, 1 software, 2 records).
int BuildKindOfCode(int code);
// The text of a category code ("全般", "ソフトウェア情報", "資料情報"/"図面情報", or the area's names).
QString BuildCategoryText(int code);
// The error list's item name of a finding; empty when the sub-tag is not listed.
QString BuildItemName(int code, int subTag);
// The record grid's item name (inside the message column); empty when not listed.
QString BuildRecordItemName(bool drawing, int subTag);

// The stored column layout of a kind: six entries, the defaults when any id 0 to 5 is missing.
QStringList DefaultBuildColumnEntries(int kind);
QStringList ReadBuildColumnEntries(int kind);
void WriteBuildColumnEntries(int kind, const QStringList &entries);
QString BuildColumnHeader(int kind, int id);

class BuildResultModel : public ReportTree
{
public:
    void setKojiName(const QString &name) { kojiName_ = name; }
    // The records of a kind (0 to 9).
    void setRecords(int kind, BuildRecordRows rows);
    // Counts the findings and builds the tree.
    void setErrorLogs(std::shared_ptr<const CErrorLogs> logs);

    int Count(int code) const { return code >= 1 && code <= kMaxBuildCode ? counts_[std::size_t(code)] : 0; }
    // The total of the management area (-1) or of a kind.
    int AreaTotal(int kind) const;

    // The 51 rows of the summary and the rows a node highlights ({-1, -1} for the root and the lists).
    std::vector<SummaryRow> SummaryRows() const;
    std::pair<int, int> SummaryBlock(const QString &nodeKey) const;

    ListContent CreateLog(const QString &nodeKey) const;
    ListContent CreateLog(const QString &nodeKey, const QStringList &entries) const;

    // "[area or kind]" and the list's rows ("なし" for a list without rows); empty for the root.
    QString ShownText(const QString &nodeKey, const ListContent &content) const;
    // Every area, kind and category in tree order.
    QString AllText() const;
    // Rows first..last (ascending) joined with TAB; empty when the range holds no row.
    static QString CopyText(const ListContent &content, int first, int last);

    JumpRequest Jump(const QString &nodeKey, const QString &rowValue, bool fromRecordGrid) const;

private:
    QString saveText(const ListContent &content) const;

    QString kojiName_;
    std::shared_ptr<const CErrorLogs> logs_;
    std::array<int, kMaxBuildCode + 1> counts_{};
    std::array<BuildRecordRows, kBuildKindCount> records_;
};

} // namespace dt::xmlcc::view
