// What the meeting records, construction plans, facility documents and other documents have in
// common beyond the shared record machinery: one record table with original files and reserve lines,
// nodes "dir"/rows "doc" + short name + id, the delete question with its file line, new records and
// renumbering that carry the tree nodes and list rows along.
#pragma once

#include "categories/CategoryModule.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryViews.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

namespace dao {
class Recordset;
}

struct CivilCategoryDef
{
    int recordCode;          // tMEET 17, tPLAN 23, tOTHRS 34, tFACILITY 38
    int orgCode;             // the original files 18, 24, 35, 39
    int reserveCode;         // the reserve lines 19, 25, 36, 40
    const char16_t *idField;
    const char16_t *nameField;
    const char16_t *shortName;   // meet, plan, othrs, facility
    const char16_t *noun;        // in "選択された" + noun + " '"
    const char16_t *fileNoun;    // in "(この" + fileNoun + "に関連付けられた..."
    const char16_t *defaultName; // "新しい施工計画書"
    int nameCandidateList;

    QString IdField() const { return QString::fromUtf16(idField); }
    QString NameField() const { return QString::fromUtf16(nameField); }
    QString NodePrefix() const { return QStringLiteral("dir") + QString::fromUtf16(shortName); }
    QString RowPrefix() const { return QStringLiteral("doc") + QString::fromUtf16(shortName); }
    RecordTableDef Table() const;
};

// A selection of records: a condition with "?" marks and their values (empty: all records).
struct RecordFilter
{
    QString where;
    QVariantList values;
};

bool IsOlderIndexRule(int indexRule); // index standards 1 and 2

std::int32_t CountCivilRecords(const CivilCategoryDef &def, const RecordFilter &filter = {});
std::int32_t CountCivilOrgFiles(const CivilCategoryDef &def, std::int32_t id);
Documents GetCivilNodes(const CivilCategoryDef &def, const RecordFilter &filter = {});
dao::RecordsetPtr ReadCivilRecord(const CivilCategoryDef &def, std::int32_t id);

// Writes a row's texts: "filecount" from the original files, "serialno" right-aligned in 4, the
// other keys from `field` when it answers, else from the record's field of that name.
using ExtraFieldFn = std::function<std::optional<QString>(const QString &key, const dao::Recordset &record)>;
void FillCivilListItem(const CivilCategoryDef &def, QTreeWidgetItem *row, QTreeWidget *list,
                       const dao::Recordset &record, const ExtraFieldFn &field = {});
void FillCivilList(const CivilCategoryDef &def, QTreeWidget *list, std::span<const ListColumnDef> columns,
                   const QString &firstKey, const RecordFilter &filter, const ExtraFieldFn &field = {});
void RefreshCivilListItem(const CivilCategoryDef &def, std::int32_t id, QTreeWidget *list,
                          const ExtraFieldFn &field = {});

// Offers a name to a candidate list; true when the list took it. A failure is not the caller's.
bool OfferCandidate(int list, const QString &name);

// The block's byte limit and conversion type of a grid row, from its row data.
struct GridRowRule
{
    int bytes = 0;
    int type = 0;
};
GridRowRule GridRowRuleOf(const DetailGrid *grid, int row);
QString ConvertGridValue(const QString &value, const GridRowRule &rule);
// Writes one converted value into the record's field, adding the record with its id when missing.
void WriteCivilField(const CivilCategoryDef &def, std::int32_t id, const QString &field, const QString &value);

// A new record as every category makes it: the id is the largest + 1; `initial` sets the further fields
// of the new row. Adds the node under `parentKey` and the list row, and selects as the main window
// expects. Returns the id, 0 on failure (error box shown, nothing kept).
using InitialValuesFn = std::function<void(dao::Recordset &row, std::int32_t id)>;
std::int32_t NewCivilRecord(const CivilCategoryDef &def, QTreeWidget *tree, QTreeWidget *list, const QString &parentKey,
                            const QString &name, const InitialValuesFn &initial, const ExtraFieldFn &field = {});

// Asks, deletes the record with its original-file and reserve rows, closes the gap, commits and only
// then sends the record's files to the trash. `alsoInside` runs inside the transaction after the gap
// was closed, with old → new of the moved records. True when deleted.
using MovedRecordsFn = std::function<void(std::int32_t deletedId, const std::map<int, int> &moved)>;
bool DeleteCivilRecord(const CivilCategoryDef &def, std::int32_t id, QTreeWidget *tree, QTreeWidget *list,
                       const MovedRecordsFn &alsoInside = {});

// The sort-order commit: records pass through id + offset to their new ids with their child rows;
// `alsoInside` runs inside the transaction. Nodes and rows are re-keyed in two rounds.
using RenumberedFn = std::function<void(const std::map<int, int> &oldToNew, std::int32_t offset)>;
void RenumberCivilRecords(const CivilCategoryDef &def, const RenumberMap &map, QTreeWidget *docList, QTreeWidget *tree,
                          const RenumberedFn &alsoInside = {});

// Sets a moved row's serial-number column to the plain number.
void ShowNewSerialNumbers(QTreeWidget *list, const QString &prefix, const std::map<int, int> &oldToNew);

// The record node of `key` made again as the last child of `parentKey`; nullptr when that parent is
// not in the tree. With select the new node becomes the selected one and is scrolled into view.
QTreeWidgetItem *PlaceRecordNode(QTreeWidget *tree, const QString &key, const QString &text, const QString &parentKey,
                                 bool select);

// The help text of a grid row of these categories' blocks (title, NUL, body); empty for none. A
// filled grid gets them as the hint data of its rows.
QString CivilGridHelpText(int base, int row);
void ApplyCivilGridHelpTexts(DetailGrid *grid, int base);

// Registers the meeting records, plans, facility documents and other documents with the main
// window's category registry (called once at start-up).
void RegisterCivilDocumentModules();

} // namespace dt
