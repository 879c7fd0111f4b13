// What a category answers the main window, as plain data: what a tree node, list row or file row
// stands for, the columns and rows of a list, the rows of the property grid, and what a change did
// to the records. The views render it and nothing here knows a widget; a module that changed records
// also announces the change through RecordEvents, which the main window connects.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace dt {

// ---- Categories and their keys -------------------------------------------------------------------

// Category names under which modules register.
namespace category {
inline constexpr const char *Drawings = "drawings"; // ordering (27) and completion (31) drawings
inline constexpr const char *Spec = "spec";
inline constexpr const char *Meet = "meet";
inline constexpr const char *Plan = "plan";
inline constexpr const char *Othrs = "othrs";
inline constexpr const char *Facility = "facility";
inline constexpr const char *Build = "build";       // every building kind; the kind in the scope
} // namespace category

// The category's name as one string that every item of the category shares, so that a list of many
// records does not hold a copy of it per row; empty for a name that is not one of the above.
const QString &CategoryName(const char *name);

// What one call concerns within a category: the table code (27 ordering drawings, 31 completion
// drawings; for original files 18, 24, 35, 39), the selector (meeting type 1 … 7, -1 the others,
// 0 all; OTHRS sub-folder id, 0 all) and the building kind key.
struct CategoryScope
{
    int tableCode = 0;
    std::int32_t selector = 0;
    QString kindKey;
};

// True when the key begins with the prefix (false for an empty prefix).
bool KeyStartsWith(const QString &key, const QString &prefix);
// The number after the prefix's length in the key; 0 when none follows, the key does not begin
// with the prefix, or the prefix is empty.
std::int32_t KeyToID(const QString &key, const QString &prefix);

// The ten building kinds in the order of the tree; their data folders and captions.
inline constexpr const char *kBuildingKinds[] = {"b_plan", "b_sched", "b_meet", "b_mater", "b_proce",
                                                 "b_inspe", "b_salva", "b_drawf", "b_maint", "b_othrs"};
bool IsBuildingKindKey(const QString &key);
// The number after "doc" + kind / "dir" + kind / "file" + kind in the key, read after as many
// characters as that prefix has (a node key reads as a row key); 0 for an unknown kind.
std::int32_t BuildDataRowKeyToID(const QString &kindKey, const QString &rowKey);
std::int32_t BuildDataNodeKeyToID(const QString &kindKey, const QString &nodeKey);
std::int32_t BuildDataFileKeyToID(const QString &kindKey, const QString &fileKey);

// The eight meeting-type node keys in tree order and their meeting types (1 … 7, -1).
bool IsMeetTypeNode(const QString &key);
std::int32_t MeetTypeOfNode(const QString &key); // 0 for "meet" and any other key

// ---- What an item stands for -----------------------------------------------------------------------

enum class ItemKind
{
    None,   // the project root, the photo folder, nothing
    Folder, // a category folder or one of its sub-folders (meeting types, OTHRS sub-folders, building kinds)
    Record, // a record, as a tree node or a document-list row
    File,   // an original file of a record, as a file-list row
};

// A tree node, list row or file row, typed: its category (category::Drawings …; empty for none),
// the scope of its folder (table code, meeting type or OTHRS sub-folder, building kind), the record
// and the file. Kept in the item itself, so nobody reads a key back to find out.
struct CategoryItem
{
    QString category;
    ItemKind kind = ItemKind::None;
    CategoryScope scope;
    std::int32_t recordId = 0;
    std::int32_t fileId = 0;

    bool IsCategory() const { return !category.isEmpty(); }
    bool Is(const char *name) const { return category == QLatin1String(name); }
    bool operator==(const CategoryItem &other) const
    {
        return category == other.category && kind == other.kind && scope.tableCode == other.scope.tableCode &&
               scope.selector == other.scope.selector && scope.kindKey == other.scope.kindKey &&
               recordId == other.recordId && fileId == other.fileId;
    }
};

// The keys of the tree, the lists and the file list read as items (the one place that knows the
// key vocabulary). A record node or row takes the scope of the folder it stands in; a file row that
// of its record. An unknown key reads as nothing.
CategoryItem NodeItem(const QString &key, const QString &parentKey = QString(), int indexRule = 0);
CategoryItem RowItem(const CategoryItem &folder, const QString &rowKey);
CategoryItem FileItem(const CategoryItem &record, const QString &fileKey);

// The key prefixes of a category's records in the document list ("docdrwf"), in the tree ("dirmeet";
// empty where records have no nodes) and of its files in the file list ("filemeet").
QString RowKeyPrefix(const CategoryItem &item);
QString NodeKeyPrefix(const CategoryItem &item);
QString FileKeyPrefix(const CategoryItem &item);

// ---- Lists ------------------------------------------------------------------------------------------

struct ListColumnDef
{
    const char16_t *key;
    const char16_t *caption;
    int widthTwips;
    bool rightAligned;
};

// The columns of a list in their stored order; `firstKey` is shown first; the texts of `paddedKeys`
// are padded with spaces in front to the longest of the list.
struct ListLayout
{
    std::vector<ListColumnDef> columns;
    QString firstKey;
    QStringList paddedKeys;

    int IndexOf(const QString &key) const; // -1 when the list has no such column
    QString KeyAt(int index) const;
};

// The columns whose texts come from the row's file ("FileSize", "FileType", "Date"), written by the
// views from the file itself.
bool IsFileFactColumn(const QString &key);

// The stored path of a row's file as the folder and the name in it: the rows of one list share the
// folder's text, and a row showing the name shares that too, so that a long list does not hold a
// whole path per row. An empty folder: the name is the whole path. No name: no file.
struct RowFile
{
    QString folder;
    QString name;

    bool isEmpty() const { return name.isEmpty(); }
    QString Path() const;
};

// One row: its stored key, what it stands for, the small icon ("DOCUMENT"; empty: the icon of its
// file's type), its file (none: no file; the views show its size, type and date and keep its path as
// the row's tag when the file is there) and its texts in column order.
struct ListRow
{
    QString key;
    CategoryItem ref;
    QString iconKey;
    RowFile file;
    QStringList texts;
};

struct ListContent
{
    ListLayout layout;
    std::vector<ListRow> rows;
};

// Takes a list as a module reads it: the layout first, then each row as it is read, so that a long
// list goes to the views without being held twice.
class ListSink
{
public:
    virtual ~ListSink() = default;
    virtual void Layout(const ListLayout &layout) = 0;
    virtual void Row(ListRow &&row) = 0;
};

// A sink that keeps the whole list.
class ListCollector : public ListSink
{
public:
    void Layout(const ListLayout &layout) override { content.layout = layout; }
    void Row(ListRow &&row) override { content.rows.push_back(std::move(row)); }

    ListContent content;
};

// Hands a list already read to the sink, row by row.
void SendList(ListContent &&content, ListSink &sink);
// The whole list a reading hands to its sink, for the callers that want it at once.
ListContent CollectList(const std::function<void(ListSink &)> &read);

// The texts a row shows of its file: nothing found gives "- KB", "( ! ) リンク切れ" and no date.
struct FileFacts
{
    bool exists = false;
    QString size, type, date;
};
FileFacts FileFactsOf(const QString &storedPath);
// The date a row shows of its file, its "Date" column: date and time of the last change.
QString FileDateText(const QDateTime &modified);

// What a list showed when the user committed its order: its column keys, the id of the record (or
// file) each row stands for, top to bottom, and the text a row shows in a column. The texts are read
// where they are shown, while the call they are handed to lasts: a check reads two fields of a long
// list, and nothing copies the rest.
struct ShownRows
{
    QStringList columnKeys;
    std::vector<std::int32_t> ids;
    std::function<QString(std::size_t row, qsizetype column)> text;

    // Rows held as texts, for a caller with no list at hand; a column past a row's texts reads empty.
    static ShownRows Held(QStringList columnKeys, std::vector<std::pair<std::int32_t, QStringList>> rows);
};

// ---- Property grid ------------------------------------------------------------------------------------

// The record's rows in the grid: the block of row definitions and one value per row; `hints` replace
// the block's hint texts where they are not empty. Nothing to show: exists false.
struct GridContent
{
    int base = 0;
    bool exists = false;
    QStringList values;
    QStringList hints;
};

// ---- Changes ------------------------------------------------------------------------------------------

// What one operation did to a category's records, for the views to show. A record that is new, edited
// or moved comes with its row (and node text where its records have nodes), so nothing is read twice.
struct RecordChange
{
    enum class Kind
    {
        None,         // nothing changed (refused, cancelled or failed)
        Added,        // a new record
        Edited,       // a record's values or file
        Deleted,      // a record is gone; `moved` the records that took new ids
        Renumbered,   // `moved` the records that took new ids
        FilesChanged, // the original files of a record (added, removed, renumbered, edited)
    };
    Kind kind = Kind::None;
    CategoryItem record;                 // the record concerned (Added: the new one)
    std::optional<ListRow> row;     // the record's row now
    std::optional<QString> nodeText; // the text of its tree node now, where it has one
    QString folderKey;              // the folder node its node stands under (Added; Edited: moved there
                                    // from another folder, taken out when the tree has no such folder)
    std::map<int, int> moved;       // old id → new id
    QString numberKey;              // the column showing the id of a moved row ("vno", "serialno")
    int numberWidth = 0;            // its width when right-aligned (0: the plain number)
    bool showRecord = false;        // show the record in the grid and the file list (a new record, a new file)
    bool refreshGrid = false;       // the grid shows stale values of the record
    std::int32_t selectFileId = 0;  // FilesChanged: the file row to select (0: none)
    std::vector<ListRow> moreRows;          // Added: the rows of further records made with it (several
                                            // files added at once), listed after `row`
    std::vector<std::int32_t> moreDeleted;  // Deleted: further records deleted with it, before `moved`

    bool Changed() const { return kind != Kind::None; }
};

// A record as the user saw it: its id and the stored texts of the fields a question, a list or the
// selection showed of it. A change that was asked for while other programs may change the project
// checks, first thing inside its transaction level, that the record is still this one.
struct ConfirmedRecord
{
    std::int32_t id = 0;
    std::vector<std::pair<QString, QString>> fields; // field, text
};

// Where files go when the user adds them (chosen, dropped, a template, the grid's file button).
struct AddFilesRequest
{
    CategoryItem node;           // the selected tree node
    CategoryItem row;            // the selected document-list row (row case only)
    bool rowCase = false;   // the tree does not have the focus and a row is selected
    int gridRow = -1;       // the grid data row of the file button, -1 for none
    bool fileListFocused = false;
    QStringList files;      // full paths in the order chosen
    // The record the files join or replace, as it stood when the user chose the command (before the
    // files were chosen); none when they make a new record or the caller took no note.
    std::optional<ConfirmedRecord> target;
};

// The result of saving one grid row: refused (the cell shows what it showed before), or the value
// as stored with the further rows the save changed.
struct GridSave
{
    bool refused = false;
    QString value;
    std::vector<std::pair<int, QString>> otherRows;
};

// The announcement of every change a category module makes; the main window connects it.
class RecordEvents : public QObject
{
    Q_OBJECT

public:
    static RecordEvents &instance();
    // Announces a change that changed something; returns it (moved on, not copied: a renumbering's
    // change carries a pair of ids for every record of a long list).
    static RecordChange Announce(RecordChange change);

signals:
    void changed(const dt::RecordChange &change);
};

} // namespace dt

Q_DECLARE_METATYPE(dt::CategoryItem)
Q_DECLARE_METATYPE(dt::RecordChange)
