// What the meeting records, construction plans, facility documents and other documents have in
// common beyond the shared record machinery: one record table with original files and reserve lines,
// nodes "dir"/rows "doc" + short name + id, the delete question with its file line, new records and
// renumbering answered as the changes the views show, and the commands every one of them takes alike.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryModule.h"
#include "categories/CategoryRecords.h"
#include "categories/CategoryServices.h"
#include "platform/dao/Dao.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace dt {

namespace dao {
class Recordset;
}

struct CivilCategoryDef
{
    const char *category;    // category::Meet, Plan, Othrs, Facility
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
    // A record of the category standing in the folder of `scope`.
    CategoryItem Item(std::int32_t id, const CategoryScope &scope = {}) const;
};

// A selection of records: a condition with "?" marks and their values (empty: all records).
struct RecordFilter
{
    QString where;
    QVariantList values;
};

// Where a record stands: the scope of the folder that lists it (meeting type, sub-folder) and the
// key of the folder node its node stands under.
struct RecordPlace
{
    CategoryScope scope;
    QString folderKey;
};

// Texts of a row that are not the record's own field of that key; nothing: the field's text.
using ExtraFieldFn = std::function<std::optional<QString>(const QString &key, const dao::Recordset &record)>;

// What one civil category adds to the shared operations under the applied standard: the columns of
// its document list, the texts that are not fields of the record, and where a record stands.
struct CivilRecords
{
    const CivilCategoryDef &def;
    ListLayout layout;
    ExtraFieldFn field;
    std::function<RecordPlace(const dao::Recordset &record)> place;
    // The fields `field` and `place` read beyond the list's columns, so that a list reads only these.
    QStringList readFields = {};
};


std::int32_t CountCivilRecords(const CivilCategoryDef &def, const RecordFilter &filter = {});
std::int32_t CountCivilOrgFiles(const CivilCategoryDef &def, std::int32_t id);
Documents GetCivilNodes(const CivilCategoryDef &def, const RecordFilter &filter = {});
dao::RecordsetPtr ReadCivilRecord(const CivilCategoryDef &def, std::int32_t id);

// A record's row: "filecount" the number of its original files (from `fileCounts` by record id when
// given, else counted), "serialno" right-aligned in 4, the other keys from the category's extra
// texts, else from the record's field of that name.
ListRow CivilListRow(const CivilRecords &records, const dao::Recordset &record,
                     const QHash<std::int32_t, std::int32_t> *fileCounts = nullptr);
// The document list of the records the filter selects, in id order, handed to the sink as they
// are read.
void ReadCivilList(const CivilRecords &records, const RecordFilter &filter, ListSink &sink);
// One record's row; nothing when the record is not there.
std::optional<ListRow> CivilRow(const CivilRecords &records, std::int32_t id);
// A change of one record with what the views show of it now: its row, its node's text (the name)
// and the folder its node stands under. Only the kind and the record when it cannot be read.
RecordChange CivilRecordChange(const CivilRecords &records, RecordChange::Kind kind, std::int32_t id);

// Offers a name to a candidate list; true when the list took it. A failure is not the caller's.
bool OfferCandidate(int list, const QString &name);

// The byte limit and conversion type of a grid data row of a block.
struct GridRowRule
{
    int bytes = 0;
    int type = 0;
};
GridRowRule GridRowRuleAt(int base, int row);
QString ConvertGridValue(const QString &value, const GridRowRule &rule);
// Writes one converted value into the record's field, adding the record with its id when missing.
void WriteCivilField(const CivilCategoryDef &def, std::int32_t id, const QString &field, const QString &value);
// The grid of a record of these categories: the block's rows with their help texts as hints.
GridContent CivilGridContent(int base, const QStringList &values, bool exists);

// A new record as every category makes it: the id is the largest + 1; `initial` sets the further
// fields of the new row. The Added change (not yet announced), nothing on failure (error box shown,
// nothing kept).
using InitialValuesFn = std::function<void(dao::Recordset &row, std::int32_t id)>;
RecordChange MakeCivilRecord(ui::Feedback &feedback, const CivilRecords &records, const QString &name, const InitialValuesFn &initial);

// Asks, deletes the record with its original-file and reserve rows, closes the gap, commits and only
// then sends the record's files to the trash. `alsoInside` runs inside the transaction after the gap
// was closed, with old → new of the moved records. The Deleted change (not yet announced); nothing
// when refused or failed.
using MovedRecordsFn = std::function<void(std::int32_t deletedId, const std::map<int, int> &moved)>;
RecordChange DeleteCivilRecord(ui::Feedback &feedback, const CivilRecords &records, std::int32_t id, const MovedRecordsFn &alsoInside = {});

// The sort-order commit: records pass through id + offset to their new ids with their child rows;
// `alsoInside` runs inside the transaction. The Renumbered change (not yet announced).
// Nothing when the records are no longer the ones the list showed (told to the user).
using RenumberedFn = std::function<void(const std::map<int, int> &oldToNew, std::int32_t offset)>;
RecordChange RenumberCivilRecords(ui::Feedback &feedback, const CivilRecords &records, const RenumberMap &map,
                                  const RenumberedFn &alsoInside = {}, const ShownRows &shown = {});

// The help text of a grid row of these categories' blocks (title, NUL, body); empty for none.
QString CivilGridHelpText(int base, int row);

// The commands the four categories take alike: original files listed, added to a record (or to a
// new record made from the first file), deleted, edited and renumbered; a record deleted from the
// tree or the list. Each change is announced once, when it is done.
class CivilRecordModule : public CategoryModule
{
public:
    CivilRecordModule(const CategoryServices &services, const CivilCategoryDef &def) : services_(services), def_(def) {}

    ListContent FileList(std::int32_t id, const CategoryScope &) override;
    RecordChange NewRecord(const CategoryItem &folder) override;
    RecordChange AddFiles(const AddFilesRequest &request) override;
    std::optional<ConfirmedRecord> FilesTarget(const AddFilesRequest &request) override;
    std::optional<ConfirmedRecord> GridTarget(std::int32_t id, const CategoryScope &) override;
    RecordChange Delete(const CategoryItem &item) override;
    RecordChange EditFileInfo(const CategoryItem &file) override;
    RecordChange RenumberFiles(std::int32_t id, const RenumberMap &map, const CategoryScope &scope,
                               const ShownRows &shown) override;

protected:
    // The record that files of the request join: the record node, or the selected row of a folder;
    // none for a folder's own node, where the files make a new record.
    CategoryItem filesRecord(const AddFilesRequest &request) const;
    // The record with its id and name as stored now; none when it is not there.
    std::optional<ConfirmedRecord> seenRecord(std::int32_t id) const;
    // The check a grid save runs first: the record is still the one the edit started on.
    ConfirmStep gridConfirm(const std::optional<ConfirmedRecord> &seen) const
    {
        return seen ? ConfirmRecordStep(def_.recordCode, def_.IdField(), *seen) : ConfirmStep();
    }
    // A new record in the folder (or beside a record node of it), named by `name` (empty: the
    // default name), with what the first file tells; not announced. Nothing where the folder makes
    // no records.
    virtual RecordChange MakeRecord(const CategoryItem &folder, const QString &name, const QString &firstFile) = 0;
    // Deletes the record after asking; announced.
    virtual RecordChange DeleteRecord(std::int32_t id) = 0;

    ui::Feedback &feedback() const { return services_.feedback; }

    CategoryServices services_;
    const CivilCategoryDef &def_;
};

// Registers the meeting records, plans, facility documents and other documents with the main
// window's category registry (called once at start-up), with what the window hands them.
void RegisterCivilDocumentModules(const CategoryServices &services);

} // namespace dt
