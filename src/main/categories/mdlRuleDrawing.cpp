// The drawing folders: lists, counts, new drawings, the drawing's file with its image companions,
// renumbering and deletion, each change answered once it is committed. The property grid is in
// mdlRuleDrawingGrid.cpp, the texts of kinds of work and sub-lists in mdlRuleDrawingTexts.cpp.
#include "categories/mdlRuleDrawing.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "categories/FileJournal.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "categories/mdlRuleCommon.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FileSet.h"

#include <QFileInfo>
#include <array>
#include <iterator>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace dt {

namespace drawing {

namespace {

constexpr Kind kOrdering{27, 29, 72, 73, 74, u"tDRAWING_S_KOSYU", u"tDRAWING_S_FOLDER", u"docdrws", u"drawings_folder", 0, 1, 0};
constexpr Kind kCompletion{31, 32, 75, 76, 77, u"tDRAWING_F_KOSYU", u"tDRAWING_F_FOLDER", u"docdrwf", u"drawingf_folder", 16, 2, 1};

struct State
{
    std::array<QString, 22> candidates; // by list code (0-5, 16-21)
    std::array<QString, 2> subFolders;
    QString currentNo;
    QString currentExt;
};
State &state()
{
    static State s;
    return s;
}

} // namespace

const Kind &KindOf(int tableCode) { return tableCode == 27 ? kOrdering : kCompletion; }
const Kind &KindOfFolder(int folderType) { return folderType == 0 ? kOrdering : kCompletion; }
QString Folder(const Kind &kind) { return kind.folderType == 0 ? GetDrawingSFolder() : GetDrawingFFolder(); }

std::int32_t StandardCode(const Kind &kind)
{
    return kind.folderType == 0 ? GetDrawingSRule() : GetDrawingFRule();
}

CategoryItem Item(const Kind &kind, std::int32_t id)
{
    return CategoryItem{CategoryName(category::Drawings), id > 0 ? ItemKind::Record : ItemKind::Folder,
                        CategoryScope{kind.table, 0, {}}, id, 0};
}

RecordChange Change(RecordChange::Kind what, const Kind &kind, std::int32_t id)
{
    RecordChange change;
    change.kind = what;
    change.record = Item(kind, id);
    change.row = RefreshDrawingListItem(id, kind.table);
    return change;
}

void SetCurrentDrawing(const QString &number, const QString &extension)
{
    state().currentNo = number;
    state().currentExt = extension;
}
void SetCurrentDrawingExt(const QString &extension) { state().currentExt = extension; }
void SetCurrentZumenNo(const QString &number) { state().currentNo = number; }

void KeepAddedCandidate(int code, const QString &name)
{
    // The master puts a new name after the others; the kept list follows without being read again.
    if (code < 0 || code >= int(state().candidates.size()))
        return;
    QString &list = state().candidates[code];
    if (list.isEmpty())
        return; // not read yet
    list = (list == QLatin1String("|") ? QString() : list) + QLatin1Char('|') + name.trimmed();
}

} // namespace drawing

using drawing::Kind;
using drawing::KindOf;
using drawing::state;

namespace {

const QString kIdField = QStringLiteral("zumenid");
const QStringList kCompanionExts{QStringLiteral(".TIF"), QStringLiteral(".JPG"), QStringLiteral(".JPE"),
                                 QStringLiteral(".BMP"), QStringLiteral(".DIB"), QStringLiteral(".GIF"),
                                 QStringLiteral(".PNG")};

dao::RecordsetPtr readDrawing(int tableCode, std::int32_t id)
{
    return OpenTableByCode(tableCode, QStringLiteral("*"), QStringLiteral("[zumenid]=?"), QString(), QVariantList{id});
}

// The largest number stored drawing numbers begin with, and the number of drawings, kept from one
// new drawing to the next so that a new drawing does not read every drawing of the project for
// them. They are trusted while the project is open on the same connection, no other program has
// committed to it, this program has written nothing to it since but files given to drawings (which
// leave numbers and drawings as they are), and the drawing that took the number still has it (a
// level rolled back takes it away).
struct KeptLargest
{
    int table = -1;
    std::weak_ptr<dao::Database> db;
    double largest = 0;
    std::int32_t id = 0;
    std::int32_t count = 0;
    qint64 changes = -1, othersVersion = -1;
};
KeptLargest &keptLargest()
{
    static KeptLargest k;
    return k;
}

// The kept largest number and count, when they may be trusted.
std::optional<std::pair<double, std::int32_t>> keptLargestNumber(int table, const dao::DatabasePtr &db)
{
    const KeptLargest &k = keptLargest();
    if (k.table != table || k.db.lock() != db || db->TotalChanges() != k.changes)
        return std::nullopt;
    auto rs = db->OpenRecordset(QStringLiteral("SELECT CAST(TRIM([ZumenNo]) AS REAL) FROM [%1] WHERE [zumenid]=?").arg(GetTableNameByCode(table)),
                                QVariantList{k.id});
    if (rs->Eof() || rs->Value(0).toDouble() != k.largest || db->OthersDataVersion() != k.othersVersion)
        return std::nullopt;
    return std::pair{k.largest, k.count};
}

void keepLargestNumber(int table, const dao::DatabasePtr &db, double largest, std::int32_t id, std::int32_t count)
{
    keptLargest() = {table, db, largest, id, count, db->TotalChanges(), db->OthersDataVersion()};
}

// After a write of this program that leaves drawing numbers as they are.
void noteNumbersUnchanged(qint64 changesBefore, const dao::DatabasePtr &db)
{
    KeptLargest &k = keptLargest();
    if (k.changes == changesBefore && k.db.lock() == db)
        k.changes = db->TotalChanges();
}

// The width of the "vno" column for a count of drawings (-1: not known).
int numberWidthOf(std::int32_t count)
{
    return (count < 0 ? 0 : int(QString::number(count).size())) + 1;
}

int numberWidth(int tableCode)
{
    std::int32_t count = -1;
    Ignoring([&] {
        auto rs = OpenTableByCode(tableCode, QStringLiteral("COUNT(*) AS [DocCount]"), QString(), QString());
        if (rs && !rs->Eof())
            count = DBLong(rs->Value(0));
    });
    return numberWidthOf(count);
}

RecordTableDef tableDef(const Kind &kind)
{
    RecordTableDef def;
    def.code = kind.table;
    def.idField = kIdField;
    def.children = {{kind.reserve, {}, kIdField},
                    {kind.coordBL, {}, QStringLiteral("LinkID")},
                    {kind.coordXY, {}, QStringLiteral("LinkID")},
                    {kind.layer, {}, QStringLiteral("LinkID")}};
    return def;
}

const QString kFileField = QStringLiteral("ZumenFileName");

// What keeps a drawing file (or, by base name, its image companions) in the folder of its kind.
FileKeeper drawingKeeper(const Kind &kind, const QString &storedName, bool byBase = false)
{
    return {GetTableNameByCode(kind.table), kFileField, storedName, byBase};
}

// The drawing file a record names and the companions beside it leave with the change: to the
// trash once it is committed, a companion only while no other drawing has a file of its base name
// (records made before each set had a base name of its own may share one).
void leaveDrawingSet(FileJournal &journal, const Kind &kind, const QString &storedName, const QString &path)
{
    const fs::FileSet set = fs::FileSet::Beside(NativePath(path), kCompanionExts);
    journal.Leaving({set.Path()}, drawingKeeper(kind, storedName));
    QStringList companions;
    for (const fs::FileSet::Companion &companion : set.Companions())
        companions << companion.path;
    if (!companions.isEmpty())
        journal.Leaving(companions, drawingKeeper(kind, storedName, true));
}

// Whether a name's base is another set's already: one of its companion names is taken in the
// folder, or a drawing of the kind other than `id` names a file of that base name. A drawing's set
// so never shares its base name, and deleting it takes only its own companions.
bool baseTakenByAnotherSet(const Kind &kind, const QString &nativeFolder, const QString &fileName, std::int32_t id)
{
    const QString base = GetBaseName(fileName);
    for (const QString &ext : kCompanionExts)
        for (const QString &e : {ext, ext.toLower()})
            if (fs::ExistsAsWritten(nativeFolder + QLatin1Char('/') + base + e, true))
                return true;
    return IsFileKept(drawingKeeper(kind, fileName, true), kIdField, id);
}

void addCandidate(int code, const QString &name)
{
    // A name the list cannot take is not the change's failure.
    Ignoring([&] {
        if (AddCandidateName(code, name))
            drawing::KeepAddedCandidate(code, name);
    });
}

} // namespace

// ---- Lists, counts and new drawings ------------------------------------------------------------

std::int32_t CountDrawings(int tableCode)
{
    return CountByCode(KindOf(tableCode).table);
}

ListLayout DrawingListLayout()
{
    // Widths in twips, each wide enough for its whole caption in IPA Gothic at 9 points.
    static constexpr ListColumnDef columns[] = {
        {u"ZumenName", u"図面名", 2100, false},
        {u"ZumenFileName", u"オリジナルファイル名", 2000, false},
        {u"FileSize", u"サイズ", 1050, true},
        {u"FileType", u"種類", 2400, false},
        {u"Date", u"更新日", 1620, false},
        {u"SoftwareName", u"図面ファイル作成ソフトウェア名", 2850, false},
        {u"vno", u"No", 555, true},
    };
    return ListLayout{{std::begin(columns), std::end(columns)},
                      QStringLiteral("vno"),
                      {QStringLiteral("vno"), QStringLiteral("FileSize")}};
}

namespace {

// Reads list rows from a recordset of drawings. Where each value lies in the recordset, and the
// drawings' folder, are found once when the reader is made rather than by name for every row and
// column: a list of 20,000 drawings otherwise spends most of its time finding them.
class DrawingRowReader
{
public:
    DrawingRowReader(const ListLayout &layout, const dao::Recordset &record, const Kind &kind, int width)
        : kind_(kind), folder_(drawing::Folder(kind)), prefix_(QString::fromUtf16(kind.listPrefix)),
          width_(ClampNumberWidth(width)), idField_(record.FieldIndex(kIdField)),
          fileField_(record.FieldIndex(QStringLiteral("ZumenFileName")))
    {
        columns_.reserve(layout.columns.size());
        for (const ListColumnDef &column : layout.columns) {
            const QString key = QString::fromUtf16(column.key);
            if (IsFileFactColumn(key))
                columns_.push_back({Source::FileFact, -1});
            else
                columns_.push_back({key == u"vno" ? Source::Number : Source::Text, record.FieldIndex(key)});
        }
    }

    ListRow Read(const dao::Recordset &record) const
    {
        const std::int32_t id = DBLong(value(record, idField_, kIdField));
        ListRow row;
        row.key = prefix_ + QString::number(id);
        row.ref = drawing::Item(kind_, id);
        row.iconKey = QStringLiteral("DOCUMENT");
        const QString fileName = DBText(value(record, fileField_, QStringLiteral("ZumenFileName")));
        row.file = CategoryRowFile(folder_, fileName);
        row.texts.reserve(qsizetype(columns_.size()));
        for (const Column &column : columns_) {
            // A column the recordset lacks shows nothing; the views read a file's facts from the file.
            const QString text = column.field < 0              ? QString()
                                 : column.field == fileField_ ? fileName
                                                              : DBText(record.Value(column.field));
            row.texts << (column.source == Source::Number ? RightAlign(text, width_) : text);
        }
        return row;
    }

private:
    enum class Source { Text, Number, FileFact };
    struct Column
    {
        Source source;
        int field; // -1: none
    };

    // A value the row cannot do without: by its name, which raises, when the recordset lacks it.
    static QVariant value(const dao::Recordset &record, int field, const QString &name)
    {
        return field >= 0 ? record.Value(field) : record.Value(name);
    }

    const Kind &kind_;
    QString folder_;
    QString prefix_;
    int width_;
    int idField_;
    int fileField_;
    std::vector<Column> columns_;
};

ListRow drawingRow(const dao::Recordset &record, const Kind &kind, int width)
{
    return DrawingRowReader(DrawingListLayout(), record, kind, width).Read(record);
}

} // namespace

ListRow FillDrawingListRow(const dao::Recordset &record, int tableCode, int width)
{
    return drawingRow(record, KindOf(tableCode), width);
}

void ReadDrawingList(int tableCode, ListSink &sink)
{
    const Kind &kind = KindOf(tableCode);
    const ListLayout layout = DrawingListLayout();
    sink.Layout(layout);
    const int width = numberWidth(kind.table);
    Ignoring([&] {
        // The columns the list shows and the record's id, not the forty the table holds.
        auto rs = OpenTableByCode(kind.table, QStringLiteral("[ZumenID], [ZumenName], [ZumenFileName], [SoftwareName], [vno]"),
                                  QString(), QStringLiteral("[zumenid]"));
        if (!rs)
            return;
        const DrawingRowReader reader(layout, *rs, kind, width);
        for (; !rs->Eof(); rs->MoveNext())
            sink.Row(reader.Read(*rs));
    });
    LoadDrawingCandidateLists();
}

ListContent FillDrawingList(int tableCode)
{
    return CollectList([tableCode](ListSink &sink) { ReadDrawingList(tableCode, sink); });
}

std::optional<ListRow> RefreshDrawingListItem(std::int32_t id, int tableCode)
{
    const Kind &kind = KindOf(tableCode);
    std::optional<ListRow> row;
    Ignoring([&] {
        auto rs = readDrawing(kind.table, id);
        if (rs && !rs->Eof())
            row = drawingRow(*rs, kind, numberWidth(kind.table));
    });
    return row;
}

std::vector<DrawingSubFolder> GetDrawingSubFolders(int folderType)
{
    std::vector<DrawingSubFolder> entries;
    const Kind &kind = drawing::KindOfFolder(folderType);
    const std::int32_t code = drawing::StandardCode(kind);
    if (code == 2 || code == 3)
        return entries;
    Ignoring([&] {
        auto rs = GetProjectDB()->OpenRecordset(
            QStringLiteral("SELECT [SubFolderID], [SubFolderName] FROM [%1] ORDER BY [vno], [SubFolderID]")
                .arg(QString::fromUtf16(kind.folderTable)));
        for (; !rs->Eof(); rs->MoveNext()) {
            DrawingSubFolder entry;
            entry.ID = DBLong(rs->Value(0));
            entry.Key = QString::fromUtf16(kind.subFolderPrefix) + QString::number(entry.ID);
            entry.Text = DBText(rs->Value(1));
            entries.push_back(entry);
        }
    });
    return entries;
}

void LoadDrawingCandidateLists()
{
    for (int code : {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21}) {
        const QString list = GetCandidateList(code, QStringLiteral("|"));
        if (!list.isEmpty())
            state().candidates[size_t(code)] = list;
    }
    for (int folderType : {0, 1}) {
        if (!GetProjectDB())
            continue;
        QString list = QStringLiteral(" ");
        for (const DrawingSubFolder &entry : GetDrawingSubFolders(folderType))
            list += QLatin1Char('|') + entry.Text;
        state().subFolders[folderType] = list;
    }
}

QString DrawingCandidateCache(int code)
{
    return code >= 0 && code < int(state().candidates.size()) ? state().candidates[code] : QString();
}

QString DrawingSubFolderCache(int folderType)
{
    return state().subFolders[folderType == 0 ? 0 : 1];
}

namespace {

// A drawing just made: its id (0: none was made), and its row as the list shows it with the width
// of its number, made from the values written, so that nothing is read again.
struct MadeDrawing
{
    std::int32_t id = 0;
    QString name; // as stored
    int width = 0;
    ListRow row;
};

// A new drawing, not yet announced (the error box shown when none was made).
MadeDrawing makeDrawing(ui::Feedback &feedback, const QString &name, const QString &softwareName, int tableCode)
{
    const Kind &kind = KindOf(tableCode);
    MadeDrawing made;
    std::int32_t &id = made.id;
    try {
        const dao::DatabasePtr db = GetProjectDB();
        if (!db)
            return {}; // no project open
        ProjectTransaction trans;
        // The largest number a stored drawing number begins with (a text without one counts 0),
        // found by the engine in one pass rather than by reading every row back.
        double largest = 0;
        std::int32_t count = 0;
        if (const auto kept = keptLargestNumber(kind.table, db)) {
            std::tie(largest, count) = *kept;
        } else {
            auto rs = db->OpenRecordset(
                QStringLiteral("SELECT MAX(CAST(TRIM([ZumenNo]) AS REAL)), COUNT(*) FROM [%1]").arg(GetTableNameByCode(kind.table)),
                QVariantList{});
            if (!rs->Eof() && rs->Value(0).isValid())
                largest = std::max(0.0, rs->Value(0).toDouble());
            if (!rs->Eof())
                count = DBLong(rs->Value(1));
        }
        const qint64 number = qint64(CLngRound(largest)) + 1;
        id = NextRecordId(kind.table, kIdField);
        const std::int32_t standard = drawing::StandardCode(kind);
        const int nameBytes = (standard == 2 || standard == 3) ? 40 : 64;
        const QString shownName = name.isEmpty() ? QStringLiteral("新しい図面") + QString::number(id) : name;
        const QString convertedName = ConvertText(shownName, ConvertTypeOption::WideCharAlphabetNumber, nameBytes,
                                                  ConvertStringFlags::rsNormal);
        const QString convertedSoftware = ConvertText(softwareName, ConvertTypeOption::WideCharAlphabetNumber, 128,
                                                      ConvertStringFlags::rsNormal);
        auto rs = OpenTableByCode(kind.table, QStringLiteral("*"), QStringLiteral("[zumenid]=?"), QString(), QVariantList{id});
        rs->AddNew();
        rs->SetValue(kIdField, id);
        rs->SetValue(QStringLiteral("ZumenName"), convertedName);
        made.name = convertedName;
        rs->SetValue(QStringLiteral("ZumenNo"), QString::number(number));
        rs->SetValue(QStringLiteral("SoftwareName"), convertedSoftware);
        rs->SetValue(QStringLiteral("vno"), id);
        made.width = numberWidthOf(++count);
        made.row = drawingRow(*rs, kind, made.width);
        rs->Update();
        keepLargestNumber(kind.table, db, double(number), id, count);
        if (!name.isEmpty()) {
            addCandidate(kind.candidateBase + 0, name);
            addCandidate(kind.candidateBase + 2, convertedSoftware);
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    return made;
}

// The new drawing as the views show it: its row added to the list of its folder and selected, and
// the drawing shown in the grid.
RecordChange newDrawingChange(const Kind &kind, std::int32_t id, ListRow row)
{
    RecordChange change;
    change.kind = RecordChange::Kind::Added;
    change.record = drawing::Item(kind, id);
    change.row = std::move(row);
    change.showRecord = true;
    return change;
}

} // namespace

RecordChange NewDrawing(ui::Feedback &feedback, const QString &name, const QString &softwareName, int tableCode)
{
    MadeDrawing made = makeDrawing(feedback, name, softwareName, tableCode);
    if (made.id == 0)
        return {};
    return RecordEvents::Announce(newDrawingChange(KindOf(tableCode), made.id, std::move(made.row)));
}

QString GetCurrentZumenNo() { return state().currentNo; }
QString GetCurrentDrawingExt() { return state().currentExt; }

// ---- The drawing's file ------------------------------------------------------------------------

QString MakeDrawingOutputName(const QString &previousName, const QString &extension, const QString &drawingNumber)
{
    const bool withPoint = previousName.size() >= 10 && previousName.at(8) == QLatin1Char('.');
    if (!withPoint && previousName.size() != 8)
        return QString();
    QString name = previousName.left(4) + (QStringLiteral("000") + drawingNumber).right(3) + previousName.at(7);
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

namespace {

// What the user saw of a drawing when a change of its file was asked for (or, without a question,
// what was read of it): its name and its file.
ConfirmedRecord seenDrawing(std::int32_t id, const QString &name, const QString &storedFile)
{
    return {id, {{QStringLiteral("ZumenName"), name}, {kFileField, storedFile}}};
}

// Registers a file with a drawing, taking a copy of it already started into a temporary name of the
// change when there is one for this very file, and the software name of the file when it is known.
// The drawing must still be the one seen (`seen`; none: as read here), holding the file read here.
// The drawing's row as the list shows it now goes to `shown` ("vno" right-aligned in `width`), made
// from the values written, so that nothing is read again. Every file the change makes or takes goes through `journal`.
bool replaceDrawingFile(ui::Feedback &feedback, std::int32_t id, const QString &sourcePath, int tableCode, FileJournal &journal,
                        fs::FileSetCopy *started, const std::optional<QString> &sourceSoftware,
                        std::optional<ConfirmedRecord> seen, int width, ListRow &shown)
{
    const Kind &kind = KindOf(tableCode);
    const QString folder = drawing::Folder(kind);
    if (id <= 0 || folder.isEmpty())
        return false;
    QString name, stored, current;
    dao::RecordsetPtr row;
    try {
        row = readDrawing(kind.table, id);
        if (!row || row->Eof())
            return false;
        name = DBText(row->Value(QStringLiteral("ZumenName")));
        stored = DBText(row->Value(kFileField));
        current = CategoryFilePath(folder, stored, nullptr);
        if (!stored.isEmpty() && current.isEmpty()) {
            ReportRefusedFileName(feedback, stored);
            return false;
        }
    } catch (const RuntimeError &) {
        return false;
    }
    // Native paths are looked up once: a folder of drawings is visited for every file added.
    const QFileInfo source = SourceFileInfo(sourcePath);
    if (!source.isFile())
        return false;
    const QString nativeSource = source.filePath();
    const QString nativeFolder = NativePath(folder);
    const bool currentExists = !current.isEmpty() && NativeFileInfo(current).isFile();
    if (currentExists) {
        if (GetShortPath(NativePath(current)).toUpper() == GetShortPath(nativeSource).toUpper()) {
            feedback.message(QStringLiteral("追加元ファイルに現在のファイルが指定されたため、ファイルの登録はおこなわれませんでした。"),
                             QStringLiteral("登録中止"), ui::Icon::Warning, ui::Buttons::Ok, 0);
            return false;
        }
        if (!ConfirmRecordFileReplace(feedback, QStringLiteral("図面"), name, current))
            return false;
    }
    // The drawing must still name the file read here, which the change notes as leaving and the user
    // was asked about: a file another program gave it meanwhile would else be named by no record.
    if (!seen)
        seen = seenDrawing(id, name, stored);
    else
        seen->fields.emplace_back(kFileField, stored);
    row.reset(); // read again inside the level: the record may have changed meanwhile

    std::optional<fs::FileSetCopy> own;
    ListRow written;
    try {
        if (currentExists)
            leaveDrawingSet(journal, kind, stored, current);
        std::optional<ProjectTransaction> trans(std::in_place);
        CheckConfirmedRecords(kind.table, kIdField, {*seen});
        if (currentExists && !QFileInfo(nativeSource).isFile()) {
            feedback.message(QStringLiteral("追加元ファイルが見つからないため置き換えを中断します。\r\n"
                                            "追加元ファイルが削除されたか、デバイスから読み取れません。"),
                             QStringLiteral("エラー"), ui::Icon::Critical, ui::Buttons::Ok, 0);
            return false;
        }
        if (!started || !started->Copies(nativeSource, started->Target())) {
            if (started)
                started->Drop();
            started = nullptr;
            if (QFileInfo(nativeFolder).isDir() || CreateFolderPath(nativeFolder)) {
                const QString temp = journal.TemporaryName(nativeFolder, kCompanionExts);
                if (!temp.isEmpty())
                    started = &own.emplace(nativeSource, temp, kCompanionExts);
            }
        }
        // While the copy runs: a free name whose base name is the new set's alone (not the current
        // file's either, which stays where it is until the record names the new one), and the
        // record's new values, committed only once the set is in place.
        const QString currentBase = currentExists ? GetBaseName(current) : QString();
        const QString wanted = folder + QLatin1Char('\\') + MakeNameInsideFolder(source.fileName());
        auto freeName = [&] {
            return GetFileNamePart(GetUniqueFileName(wanted, [&](const QString &candidate) {
                const QString name = GetFileNamePart(candidate);
                return (!currentBase.isEmpty() && GetBaseName(name).compare(currentBase, Qt::CaseInsensitive) == 0) ||
                       baseTakenByAnotherSet(kind, nativeFolder, name, id);
            }));
        };
        QString targetName = freeName();
        row = readDrawing(kind.table, id);
        if (!row || row->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("図面が見つかりません。"));
        const QString previousOutput = DBText(row->Value(QStringLiteral("OutputFileName")));
        // The new file is a copy of the source, so the source tells its software.
        const QString software = ConvertText(sourceSoftware ? *sourceSoftware : GetSoftwareNameOfFile(nativeSource, -1),
                                             ConvertTypeOption::WideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal);
        const bool hadSoftware = !DBText(row->Value(QStringLiteral("SoftwareName"))).isEmpty();
        QString ext;
        const qint64 changesBefore = GetProjectDB()->TotalChanges();
        auto writeName = [&] {
            ext = GetExtensionPart(targetName).toUpper();
            row->Edit();
            row->SetValue(kFileField, targetName);
            row->SetValue(QStringLiteral("OutputFileName"), MakeDrawingOutputName(previousOutput, ext, GetCurrentZumenNo()));
            if (!hadSoftware)
                row->SetValue(QStringLiteral("SoftwareName"), software);
            written = drawingRow(*row, kind, width);
            row->Update();
        };
        writeName();
        // Written, the record holds the project for this program until the commit, so no drawing of
        // another program can come to share the base name from here on; one that did meanwhile
        // makes this set take another.
        for (int tries = 0; tries < 8 && IsFileKept(drawingKeeper(kind, targetName, true), kIdField, id); ++tries) {
            targetName = freeName();
            writeName();
        }
        noteNumbersUnchanged(changesBefore, GetProjectDB());

        const std::optional<fs::FileSet> copied = started ? started->Take() : std::nullopt;
        bool placed = false;
        for (int tries = 0; copied && !placed && tries < 8; ++tries) {
            const QString target = nativeFolder + QLatin1Char('/') + targetName;
            QStringList names{target};
            for (const fs::FileSet::Companion &companion : copied->Companions())
                names << nativeFolder + QLatin1Char('/') + GetBaseName(targetName) + companion.ext;
            journal.Placing(names, drawingKeeper(kind, targetName));
            bool nameTaken = false;
            placed = copied->MoveTo(target, &nameTaken).has_value();
            if (!placed && !nameTaken)
                break;
            if (!placed) {
                // Another program put a file of this name there meanwhile: the next free one. The
                // set went back whole, so none of these names holds a file of this change.
                journal.TakenByAnother(names);
                targetName = freeName();
                writeName();
            }
        }
        if (!placed) {
            trans.reset(); // the record keeps its file
            feedback.message(QStringLiteral("追加元ファイルのコピーに失敗しました。"), QStringLiteral("エラー"), ui::Icon::Critical,
                             ui::Buttons::Ok, 0);
            return false;
        }
        addCandidate(kind.candidateBase + 2, software);
        trans->Commit();
        journal.Committed();
        drawing::SetCurrentDrawingExt(ext);
        shown = std::move(written);
    } catch (const RuntimeError &e) {
        if (started)
            started->Drop(); // a copy not yet taken is finished before its files go
        ReportCategoryError(feedback, e);
        return false;
    }
    return true;
}

// A copy of a file into a temporary name of the change in a drawing folder, started before the
// drawing it is for exists; none when the file or the folder is not there.
std::unique_ptr<fs::FileSetCopy> startDrawingFileCopy(const QString &sourcePath, int tableCode, FileJournal &journal)
{
    const QString folder = drawing::Folder(KindOf(tableCode));
    const QFileInfo source = SourceFileInfo(sourcePath);
    if (folder.isEmpty() || !source.isFile())
        return nullptr;
    const QFileInfo nativeFolder = NativeFileInfo(folder);
    if (!nativeFolder.isDir() && !CreateFolderPath(nativeFolder.filePath()))
        return nullptr;
    const QString temp = journal.TemporaryName(nativeFolder.filePath(), kCompanionExts);
    if (temp.isEmpty())
        return nullptr;
    return std::make_unique<fs::FileSetCopy>(source.filePath(), temp, kCompanionExts);
}

} // namespace

RecordChange ReplaceDrawingFile(ui::Feedback &feedback, std::int32_t id, const QString &sourcePath, int tableCode,
                                const std::optional<ConfirmedRecord> &target)
{
    const Kind &kind = KindOf(tableCode);
    ListRow row;
    {
        std::optional<FileJournal> journal;
        try {
            journal.emplace();
        } catch (const RuntimeError &e) {
            ReportCategoryError(feedback, e);
            return {};
        }
        if (!replaceDrawingFile(feedback, id, sourcePath, tableCode, *journal, nullptr, std::nullopt, target,
                                numberWidth(kind.table), row))
            return {};
    }
    RecordChange change;
    change.kind = RecordChange::Kind::Edited;
    change.record = drawing::Item(kind, id);
    change.row = std::move(row);
    // The grid's file, delivery name and software rows name the old file.
    change.refreshGrid = true;
    return RecordEvents::Announce(std::move(change));
}

RecordChange NewDrawingWithFile(ui::Feedback &feedback, const QString &sourcePath, const QString &name, int tableCode)
{
    if (sourcePath.isEmpty())
        return NewDrawing(feedback, name, QString(), tableCode);
    std::optional<FileJournal> journal;
    try {
        journal.emplace();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    // The file is copied while the row is made; the copy is dropped again when no row is made.
    const std::unique_ptr<fs::FileSetCopy> copy = startDrawingFileCopy(sourcePath, tableCode, *journal);
    const QString nativeSource = SourceFileInfo(sourcePath).filePath();
    const QString software = GetSoftwareNameOfFile(nativeSource, -1);
    MadeDrawing made = makeDrawing(feedback, name, software, tableCode);
    if (made.id == 0)
        return {};
    // The file goes to the drawing just made, even when another program has moved the ids since.
    const ConfirmedRecord seen = seenDrawing(made.id, made.name, QString());
    // A file that could not be registered leaves the new drawing without one; it is shown all the same.
    replaceDrawingFile(feedback, made.id, sourcePath, tableCode, *journal, copy.get(), software, seen, made.width, made.row);
    journal.reset();
    return RecordEvents::Announce(newDrawingChange(KindOf(tableCode), made.id, std::move(made.row)));
}

std::optional<QString> RemoveDrawingFile(ui::Feedback &feedback, std::int32_t id, int tableCode)
{
    const Kind &kind = KindOf(tableCode);
    const QString folder = drawing::Folder(kind);
    if (id <= 0)
        return std::nullopt;
    QString name, stored, current;
    try {
        auto rs = readDrawing(kind.table, id);
        if (!rs || rs->Eof())
            return std::nullopt;
        name = DBText(rs->Value(QStringLiteral("ZumenName")));
        stored = DBText(rs->Value(kFileField));
        current = CategoryFilePath(folder, stored, nullptr);
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
    const bool currentExists = !current.isEmpty() && FileExists(NativePath(current));
    if (currentExists && !ConfirmRecordFileRemoval(feedback, QStringLiteral("図面"), name, current))
        return std::nullopt;
    QString output;
    try {
        FileJournal journal;
        if (currentExists)
            leaveDrawingSet(journal, kind, stored, current);
        ProjectTransaction trans;
        CheckConfirmedRecords(kind.table, kIdField, {seenDrawing(id, name, stored)});
        auto rs = readDrawing(kind.table, id);
        if (!rs || rs->Eof())
            throw RuntimeError(3021, QStringLiteral("Dovetrace"), QStringLiteral("図面が見つかりません。"));
        output = MakeDrawingOutputName(DBText(rs->Value(QStringLiteral("OutputFileName"))), QString(), GetCurrentZumenNo());
        rs->Edit();
        rs->SetValue(kFileField, QString());
        rs->SetValue(QStringLiteral("OutputFileName"), output);
        rs->Update();
        trans.Commit();
        journal.Committed();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return std::nullopt;
    }
    drawing::SetCurrentDrawingExt(QString());
    return output;
}

namespace {

// The drawing whose file the request replaces (the selected row in the row case); 0 where the files
// make a new drawing.
std::int32_t replacedDrawing(const AddFilesRequest &request)
{
    const CategoryItem &folder = request.node;
    if (!folder.Is(category::Drawings) || folder.kind != ItemKind::Folder || !request.rowCase)
        return 0;
    const CategoryItem &row = request.row;
    if (!row.Is(category::Drawings) || row.kind != ItemKind::Record || row.scope.tableCode != KindOf(folder.scope.tableCode).table)
        return 0;
    return row.recordId;
}

} // namespace

std::optional<ConfirmedRecord> drawing::Seen(const Kind &kind, std::int32_t id)
{
    if (id <= 0)
        return std::nullopt;
    std::optional<ConfirmedRecord> seen;
    Ignoring([&] {
        auto rs = readDrawing(kind.table, id);
        if (rs && !rs->Eof())
            seen = seenDrawing(id, DBText(rs->Value(QStringLiteral("ZumenName"))), DBText(rs->Value(kFileField)));
    });
    return seen;
}

void drawing::CheckSeen(const Kind &kind, const ConfirmedRecord &seen)
{
    CheckConfirmedRecords(kind.table, kIdField, {seen});
}

std::optional<ConfirmedRecord> DrawingFilesTarget(const AddFilesRequest &request)
{
    return drawing::Seen(KindOf(request.node.scope.tableCode), replacedDrawing(request));
}

RecordChange AddDrawingFiles(ui::Feedback &feedback, const AddFilesRequest &request)
{
    const CategoryItem &folder = request.node;
    if (!folder.Is(category::Drawings) || folder.kind != ItemKind::Folder)
        return {};
    const int table = KindOf(folder.scope.tableCode).table;
    // Only the first file is used for a drawing.
    const QString first = request.files.value(0);
    if (!request.rowCase)
        return NewDrawingWithFile(feedback, first, first.isEmpty() ? QString() : GetBaseName(first), table);
    const std::int32_t id = replacedDrawing(request);
    if (id == 0 || first.isEmpty())
        return {};
    // The drawing must still be the one the user chose the file for.
    return ReplaceDrawingFile(feedback, id, first, table, request.target);
}

// ---- Renumbering and deletion ------------------------------------------------------------------

namespace {

// The meeting links of one drawing kind follow the moved drawings; links to the other kind stay.
void moveMeetingLinks(int linkType, const std::map<int, int> &oldToNew)
{
    if (oldToNew.empty() || !ProjectTableExists(QStringLiteral("tMEET_REFERRER_DRAW")))
        return;
    // One statement for every link: the links and their new drawing ids are found before any link
    // changes, so a link that moves onto another moved drawing's id is not moved again.
    ExecuteWithMoves(QStringLiteral("UPDATE tMEET_REFERRER_DRAW SET ZumenID=[moves].[newId] FROM [moves] "
                                    "WHERE tMEET_REFERRER_DRAW.ZumenID=[moves].[oldId] AND tMEET_REFERRER_DRAW.ZumenType=?"),
                     oldToNew, {linkType});
    GetProjectDB()->Execute(QStringLiteral("UPDATE tMEET_REFERRER_DRAW SET flags1=0 WHERE ZumenType=? AND flags1<>0"), {linkType});
}

} // namespace

RecordChange RenumberDrawings(ui::Feedback &feedback, std::vector<std::int32_t> newIds, int tableCode, const ShownRows &shown)
{
    const Kind &kind = KindOf(tableCode);
    auto done = RenumberRecords(
        feedback, tableDef(kind), std::move(newIds),
        [&](const std::map<int, int> &oldToNew, std::int32_t) { moveMeetingLinks(kind.linkType, oldToNew); },
        [&] { CheckShownRecords(kind.table, kIdField, shown, {QStringLiteral("ZumenName"), kFileField}); });
    if (!done)
        return {};
    RecordChange change;
    change.kind = RecordChange::Kind::Renumbered;
    change.record = drawing::Item(kind, 0);
    change.moved = std::move(done->oldToNew);
    // The moved rows show their new number right-aligned as a fill of the list aligns every row:
    // one place more than the count of drawings has digits.
    change.numberKey = QStringLiteral("vno");
    change.numberWidth = ClampNumberWidth(numberWidthOf(done->count));
    return RecordEvents::Announce(std::move(change));
}

RecordChange DeleteDrawing(ui::Feedback &feedback, std::int32_t id, int tableCode)
{
    const Kind &kind = KindOf(tableCode);
    if (id <= 0)
        return {};
    QString name, stored, file;
    try {
        auto rs = readDrawing(kind.table, id);
        if (!rs || rs->Eof())
            return {};
        name = DBText(rs->Value(QStringLiteral("ZumenName")));
        stored = DBText(rs->Value(kFileField));
        const QString path = CategoryFilePath(drawing::Folder(kind), stored, nullptr);
        if (!path.isEmpty() && FileExists(NativePath(path)))
            file = path;
    } catch (const RuntimeError &) {
        return {};
    }
    if (!ConfirmRecordDelete(feedback, QStringLiteral("図面"), QStringLiteral("図面"), name, file.isEmpty() ? QStringList() : QStringList{file}))
        return {};
    // The record's file set goes to the trash once the delete is committed.
    std::optional<FileJournal> journal;
    try {
        journal.emplace();
        if (!file.isEmpty())
            leaveDrawingSet(*journal, kind, stored, file);
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return {};
    }
    // Meeting links are no child rows: they still hold the old ids here, so the deleted drawing's
    // links go by its id before the others follow the moved drawings.
    const auto moved = DeleteRecords(
        feedback, tableDef(kind), {id},
        [&](const std::map<int, int> &movedDrawings) {
            if (ProjectTableExists(QStringLiteral("tMEET_REFERRER_DRAW")))
                GetProjectDB()->Execute(QStringLiteral("DELETE FROM tMEET_REFERRER_DRAW WHERE ZumenType=? AND ZumenID=?"),
                                        {kind.linkType, id});
            moveMeetingLinks(kind.linkType, movedDrawings);
        },
        [&] { CheckConfirmedRecords(kind.table, kIdField, {seenDrawing(id, name, stored)}); });
    if (!moved)
        return {};
    journal->Committed();
    journal.reset();
    RecordChange change;
    change.kind = RecordChange::Kind::Deleted;
    change.record = drawing::Item(kind, id);
    change.moved = *moved;
    change.numberKey = QStringLiteral("vno"); // the moved rows show their new number as plain digits
    return RecordEvents::Announce(std::move(change));
}

} // namespace dt
