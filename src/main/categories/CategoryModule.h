// What the main window asks of the delivery categories: the tree entries they give (Document,
// Documents) and one interface per category that counts, lists, answers the grid, saves a grid row,
// and takes the record commands of its selection. A category registers its module at start-up; a
// category that has not registered shows its folder nodes with no records.
#pragma once

#include "categories/CategoryData.h"

#include <QList>
#include <optional>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// One tree entry of a category module.
struct Document
{
    QString Key;
    QString Text;
    std::int32_t ID = 0;
    QString SubKey;
};

// Keyed collection of tree entries in the order they were added (Item is 1-based, as its callers
// count; Item by key finds the first entry with that key).
class Documents
{
public:
    void Add(const Document &document) { items_.append(document); }
    void Add(const QString &key, const QString &text, std::int32_t id, const QString &subKey = QString());
    int Count() const { return int(items_.size()); }
    // nullptr for an index outside 1 … Count or a key not held.
    const Document *Item(int index) const;
    const Document *Item(const QString &key) const;
    bool Remove(int index);
    QList<Document>::const_iterator begin() const { return items_.cbegin(); }
    QList<Document>::const_iterator end() const { return items_.cend(); }

private:
    QList<Document> items_;
};

// The renumbering map of the sort-order commit: indexed by the old number, holding the new one
// (0: keeps its number).
using RenumberMap = std::vector<std::int32_t>;

// One delivery category as the main window uses it. Every operation has a harmless default, so a
// category answers only what it has. A module answers plain data (CategoryData.h) and announces
// every change it makes through RecordEvents; the views render both.
class CategoryModule
{
public:
    virtual ~CategoryModule() = default;

    // Number of records (COUNT(*)); 0 when it cannot be read.
    virtual std::int32_t Count(const CategoryScope &) { return 0; }
    // Record nodes under a folder node (GetMeetNodes, GetPlanNodes, GetOthrsNodes, ...).
    virtual Documents Nodes(const CategoryScope &) { return {}; }
    // The OTHRS sub-folders under index standards other than 1 and 2 (rows of tOTHRS_SUBFOLDER).
    virtual Documents SubFolders() { return {}; }

    // The document list of a folder, handed to the sink as it is read: the columns, then one row per
    // record.
    virtual void List(const CategoryScope &, ListSink &) {}
    // One record's row as the list shows it; nothing when the record is not there.
    virtual std::optional<ListRow> Row(std::int32_t id, const CategoryScope &)
    {
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The file list of one record: its original files.
    virtual ListContent FileList(std::int32_t id, const CategoryScope &)
    {
        Q_UNUSED(id);
        return {};
    }
    // Runs before a record of the category is shown (meetings apply the photo renumbering log).
    virtual void PrepareRecord() {}
    // The record's rows in the property grid; nothing shows an empty grid.
    virtual GridContent Grid(std::int32_t id, const CategoryScope &)
    {
        Q_UNUSED(id);
        return {};
    }
    // The drop-down of a grid data row: "" typing, "..." the editor button, "|a|b" a list.
    virtual QString GridChoices(std::int32_t id, int row, const CategoryScope &)
    {
        Q_UNUSED(id);
        Q_UNUSED(row);
        return {};
    }
    // Reads again the candidate lists the grid's drop-downs offer, after the candidate master changed.
    virtual void ReloadChoices(const CategoryScope &) {}
    // The record the grid shows, as it stands now: noted when an edit or a cell's dialog starts, so
    // that the save can tell it is still the record the user edited. None when it is not stored.
    virtual std::optional<ConfirmedRecord> GridTarget(std::int32_t id, const CategoryScope &)
    {
        Q_UNUSED(id);
        return std::nullopt;
    }
    // Stores one grid data row's value; announces what the list and tree show of the record now.
    // With `seen`, nothing is written (and the user is told) unless the record is still that one.
    virtual GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &,
                                   const std::optional<ConfirmedRecord> &seen)
    {
        Q_UNUSED(id);
        Q_UNUSED(row);
        Q_UNUSED(seen);
        return GridSave{true, value, {}};
    }
    // A new record without a file under a folder (or beside a record node of that folder).
    virtual RecordChange NewRecord(const CategoryItem &folder) { Q_UNUSED(folder); return {}; }
    // Registers files as the selection asks: a new record from the first file, the file of a record,
    // or original files of a record.
    virtual RecordChange AddFiles(const AddFilesRequest &request) { Q_UNUSED(request); return {}; }
    // The record that the request's files would join or replace, as it stands now: asked before the
    // files are chosen, so that AddFiles can tell it is still the one the user chose. None when they
    // make a new record.
    virtual std::optional<ConfirmedRecord> FilesTarget(const AddFilesRequest &request) { Q_UNUSED(request); return {}; }
    // Deletes a record or an original file after asking the user.
    virtual RecordChange Delete(const CategoryItem &item) { Q_UNUSED(item); return {}; }
    // Edits the information of an original file.
    virtual RecordChange EditFileInfo(const CategoryItem &file) { Q_UNUSED(file); return {}; }
    // Gives the records of a folder, or the files of a record, the numbers of the map, provided they
    // are still the ones the list showed (told to the user and nothing changed when not).
    virtual RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &shown)
    {
        Q_UNUSED(map);
        Q_UNUSED(shown);
        return {};
    }
    virtual RecordChange RenumberFiles(std::int32_t id, const RenumberMap &map, const CategoryScope &, const ShownRows &shown)
    {
        Q_UNUSED(id);
        Q_UNUSED(map);
        Q_UNUSED(shown);
        return {};
    }
};

// Registers (or, with nullptr, removes) the module of a category; a later registration replaces
// an earlier one.
void RegisterCategoryModule(const QString &category, std::shared_ptr<CategoryModule> module);
// The registered module, or nullptr.
CategoryModule *FindCategoryModule(const QString &category);
// The registered module, or one that has nothing (counts 0, no nodes, fills nothing).
CategoryModule &CategoryModuleOf(const QString &category);
inline CategoryModule &CategoryModuleOf(const char *category) { return CategoryModuleOf(QLatin1String(category)); }

// The OTHRS sub-folders: the three fixed ones under index standards 1 and 2, else the othrs
// module's rows of tOTHRS_SUBFOLDER (none while that module is not registered).
Documents GetOthrsSubFolderNodes(int indexRule);

} // namespace dt
