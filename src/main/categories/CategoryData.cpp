// The key vocabulary of the tree and the lists read as typed items, the file facts of a list row,
// and the announcement of changes.
#include "categories/CategoryData.h"

#include "common/basFileIO.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

namespace dt {

namespace {

// Resolves text keys step by step: NodeItem reads a tree node, RowItem takes the resulting folder
// item and a row key, and FileItem takes the resulting record and a file key. Each step copies the
// item it was given and adds a kind and an id, so the scope set at the folder travels down to the
// file. The prefix functions decide which row and file keys are accepted, and a key that does not
// fit gives an empty item or the number 0. The rest carries lists through a ListSink, reads the
// facts of a row's file and emits changes through one shared RecordEvents object.
struct MeetTypeKey
{
    const char *key;
    std::int32_t type;
};
// The type -1 of "meet_etc" keeps it apart from 0, which MeetTypeOfNode returns for a key that is
// not in this table.
constexpr MeetTypeKey kMeetTypes[] = {{"meet_shiji", 1},     {"meet_shodaku", 2}, {"meet_kyogi", 3},
                                      {"meet_teishutsu", 4}, {"meet_teiji", 5},   {"meet_houkoku", 6},
                                      {"meet_tsuchi", 7},    {"meet_etc", -1}};

// A category whose records stand as nodes "dir" + short name + id and rows "doc" + short name + id,
// with files "file" + short name + id.
struct CivilKeys
{
    const char *category;
    const char *shortName;
};
// NodeItem takes the first entry whose "dir" + short name begins the key, so no short name here
// may be the beginning of another; otherwise the order of the entries would decide the category.
constexpr CivilKeys kCivil[] = {{category::Meet, "meet"},
                                {category::Plan, "plan"},
                                {category::Othrs, "othrs"},
                                {category::Facility, "facility"}};

// Goes through CategoryName so that the items share one string; a name unknown there would leave
// the category empty, and IsCategory() would be false.
CategoryItem folder(const char *category, CategoryScope scope = {})
{
    return CategoryItem{CategoryName(category), ItemKind::Folder, std::move(scope), 0, 0};
}

// The short name of a category's keys ("meet", "b_plan"); empty for drawings and special provisions,
// whose rows are keyed otherwise and which have neither nodes nor files.
QString shortNameOf(const CategoryItem &item)
{
    // A building kind key is itself the short name: with "b_plan" the rows begin "docb_plan" and
    // the files "fileb_plan".
    if (item.Is(category::Build))
        return item.scope.kindKey;
    for (const CivilKeys &c : kCivil)
        if (item.Is(c.category))
            return QLatin1String(c.shortName);
    return {};
}

} // namespace

// The rows are moved out one by one, so the caller's content must not be read for its rows
// afterwards.
void SendList(ListContent &&content, ListSink &sink)
{
    sink.Layout(content.layout);
    for (ListRow &row : content.rows)
        sink.Row(std::move(row));
}

ListContent CollectList(const std::function<void(ListSink &)> &read)
{
    ListCollector list;
    read(list);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // list would be copied.
    return std::move(list.content);
}

QString RowFile::Path() const
{
    // The separator is added only when both parts are there: an empty folder gives the name as it
    // stands, and an empty name gives an empty path even when a folder is set.
    return folder.isEmpty() || name.isEmpty() ? name : folder + QLatin1Char('\\') + name;
}

const QString &CategoryName(const char *name)
{
    static const QString names[] = {QLatin1String(category::Drawings), QLatin1String(category::Spec),
                                    QLatin1String(category::Meet),     QLatin1String(category::Plan),
                                    QLatin1String(category::Othrs),    QLatin1String(category::Facility),
                                    QLatin1String(category::Build)};
    for (const QString &known : names)
        if (known == QLatin1String(name))
            return known;
    // The result is a reference, so even the empty answer has to be an object that outlives the
    // call.
    static const QString none;
    return none;
}

bool KeyStartsWith(const QString &key, const QString &prefix)
{
    // QString::startsWith is true for an empty prefix, so without the first test a category that
    // has no prefix would accept every key.
    return !prefix.isEmpty() && key.startsWith(prefix);
}

std::int32_t KeyToID(const QString &key, const QString &prefix)
{
    if (!KeyStartsWith(key, prefix))
        return 0;
    // The leading whole number after the prefix, sign allowed ("othrs_folder-1"); read in place,
    // as the walks over every row of a long list call this once a row.
    const QStringView rest = QStringView(key).mid(prefix.size());
    qsizetype end = 0;
    if (end < rest.size() && (rest[end] == u'-' || rest[end] == u'+'))
        ++end;
    // Digits outside ASCII also pass isDigit(), hence the second bound; the scan stops at the
    // first other character, so "docmeet12x" with prefix "docmeet" gives 12.
    while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong n = rest.left(end).toLongLong(&ok);
    // The conversion fails for no digits, a lone sign or a number too long for 64 bits; the range
    // test keeps a value such as 3000000000 from being cut to a wrong id.
    if (!ok || n > INT32_MAX || n < INT32_MIN)
        return 0;
    return std::int32_t(n);
}

bool IsBuildingKindKey(const QString &key)
{
    for (const char *kind : kBuildingKinds)
        if (key == QLatin1String(kind))
            return true;
    return false;
}

namespace {

// The building keys are read by position: the prefix's length is skipped whatever it holds, so a
// node key ("dir" + kind + id) reads as well as a row key ("doc" + kind + id); then the digits.
std::int32_t buildKeyId(const QString &kindKey, const QString &key, qsizetype prefixLength)
{
    if (!IsBuildingKindKey(kindKey))
        return 0;
    // For "b_plan" the length is 3 + 6 = 9, so "docb_plan12" and "dirb_plan12" both leave "12"; a
    // key shorter than that leaves nothing and reads as 0.
    const QString rest = key.mid(prefixLength);
    qsizetype end = 0;
    // No sign is accepted here, unlike in KeyToID, so the number cannot be negative and only the
    // upper bound needs testing below.
    while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qlonglong n = rest.left(end).toLongLong(&ok);
    return ok && n <= INT32_MAX ? std::int32_t(n) : 0;
}

} // namespace

std::int32_t BuildDataRowKeyToID(const QString &kindKey, const QString &rowKey)
{
    return buildKeyId(kindKey, rowKey, 3 + kindKey.size());
}

std::int32_t BuildDataNodeKeyToID(const QString &kindKey, const QString &nodeKey)
{
    return buildKeyId(kindKey, nodeKey, 3 + kindKey.size());
}

std::int32_t BuildDataFileKeyToID(const QString &kindKey, const QString &fileKey)
{
    return buildKeyId(kindKey, fileKey, 4 + kindKey.size());
}

bool IsMeetTypeNode(const QString &key)
{
    for (const MeetTypeKey &m : kMeetTypes)
        if (key == QLatin1String(m.key))
            return true;
    return false;
}

std::int32_t MeetTypeOfNode(const QString &key)
{
    for (const MeetTypeKey &m : kMeetTypes)
        if (key == QLatin1String(m.key))
            return m.type;
    return 0;
}

CategoryItem NodeItem(const QString &key, const QString &parentKey, int indexRule)
{
    Q_UNUSED(indexRule);
    // The table code set here is what RowKeyPrefix later tells the two drawing folders by: 27
    // gives "docdrws", 31 gives "docdrwf".
    if (key == u"drawings")
        return folder(category::Drawings, {27, 0, {}});
    if (key == u"drawingf")
        return folder(category::Drawings, {31, 0, {}});
    if (key == u"spec")
        return folder(category::Spec);
    if (key == u"meet" || IsMeetTypeNode(key))
        return folder(category::Meet, {0, MeetTypeOfNode(key), {}});
    if (key == u"plan")
        return folder(category::Plan);
    if (key == u"facility")
        return folder(category::Facility);
    // Plain "othrs" lacks the longer prefix, so KeyToID gives selector 0, all sub-folders;
    // "othrs_folder-1" gives -1.
    if (key == u"othrs" || KeyStartsWith(key, QStringLiteral("othrs_folder")))
        return folder(category::Othrs, {0, KeyToID(key, QStringLiteral("othrs_folder")), {}});
    if (IsBuildingKindKey(key))
        return folder(category::Build, {0, 0, key});
    // A record node takes the scope of the folder it stands in.
    if (IsBuildingKindKey(parentKey)) {
        // The parent alone decides the kind, since the node key is read by position; a key without
        // a positive number is then dropped as no item.
        CategoryItem record = folder(category::Build, {0, 0, parentKey});
        record.kind = ItemKind::Record;
        record.recordId = BuildDataNodeKeyToID(parentKey, key);
        return record.recordId > 0 ? record : CategoryItem{};
    }
    for (const CivilKeys &c : kCivil) {
        const QString prefix = QStringLiteral("dir") + QLatin1String(c.shortName);
        if (!KeyStartsWith(key, prefix))
            continue;
        // "dirmeet12" under "meet_kyogi" becomes record 12 with selector 3. The inner call passes
        // no parent of its own, so the recursion ends after one more level at most; a parent of
        // another category is replaced by the plain folder with an empty scope.
        CategoryItem record = NodeItem(parentKey);
        if (!record.Is(c.category))
            record = folder(c.category);
        record.kind = ItemKind::Record;
        record.recordId = KeyToID(key, prefix);
        return record;
    }
    return {};
}

CategoryItem RowItem(const CategoryItem &folderRef, const QString &rowKey)
{
    if (!folderRef.IsCategory() || rowKey.isEmpty())
        return {};
    // When the given item is already a record, the row stands for that same record and its key is
    // not read.
    if (folderRef.kind == ItemKind::Record)
        return folderRef;
    const QString prefix = RowKeyPrefix(folderRef);
    if (!KeyStartsWith(rowKey, prefix))
        return {};
    CategoryItem row = folderRef;
    row.kind = ItemKind::Record;
    // The prefix has been checked by now, so both readers start right behind it; they differ in
    // that KeyToID also takes a sign.
    row.recordId = folderRef.Is(category::Build) ? BuildDataRowKeyToID(folderRef.scope.kindKey, rowKey)
                                                 : KeyToID(rowKey, prefix);
    return row;
}

CategoryItem FileItem(const CategoryItem &record, const QString &fileKey)
{
    const QString prefix = FileKeyPrefix(record);
    if (prefix.isEmpty() || !KeyStartsWith(fileKey, prefix))
        return {};
    CategoryItem file = record;
    // The record id stays in the copy, so a file item still tells which record it belongs to.
    file.kind = ItemKind::File;
    file.fileId = record.Is(category::Build) ? BuildDataFileKeyToID(record.scope.kindKey, fileKey)
                                             : KeyToID(fileKey, prefix);
    return file;
}

QString RowKeyPrefix(const CategoryItem &item)
{
    // Any table code other than 27 gets the completion prefix.
    if (item.Is(category::Drawings))
        return item.scope.tableCode == 27 ? QStringLiteral("docdrws") : QStringLiteral("docdrwf");
    if (item.Is(category::Spec))
        return QStringLiteral("docspec");
    const QString name = shortNameOf(item);
    return name.isEmpty() ? QString() : QStringLiteral("doc") + name;
}

QString NodeKeyPrefix(const CategoryItem &item)
{
    const QString name = shortNameOf(item);
    return name.isEmpty() ? QString() : QStringLiteral("dir") + name;
}

QString FileKeyPrefix(const CategoryItem &item)
{
    const QString name = shortNameOf(item);
    return name.isEmpty() ? QString() : QStringLiteral("file") + name;
}

// ---- Lists ------------------------------------------------------------------------------------------

int ListLayout::IndexOf(const QString &key) const
{
    // The comparison is exact and the first match wins if a key occurs twice.
    for (int i = 0; i < int(columns.size()); ++i)
        if (key == QStringView(columns[i].key))
            return i;
    return -1;
}

QString ListLayout::KeyAt(int index) const
{
    // The -1 that IndexOf returns for a missing column is accepted here and gives an empty key.
    return index >= 0 && index < int(columns.size()) ? QString::fromUtf16(columns[index].key) : QString();
}

bool IsFileFactColumn(const QString &key)
{
    return key == u"FileSize" || key == u"FileType" || key == u"Date";
}

ShownRows ShownRows::Held(QStringList columnKeys, std::vector<std::pair<std::int32_t, QStringList>> rows)
{
    ShownRows shown;
    shown.columnKeys = std::move(columnKeys);
    // The function stored in `text` outlives this call and may be copied, so the texts are held by
    // a shared pointer that its copies share.
    auto texts = std::make_shared<std::vector<QStringList>>();
    // Ids and texts are appended together, so one row index fits both.
    for (auto &[id, row] : rows) {
        shown.ids.push_back(id);
        texts->push_back(std::move(row));
    }
    // A row index past the end throws, whereas a column past the row's texts reads as an empty
    // string.
    shown.text = [texts](std::size_t row, qsizetype column) { return texts->at(row).value(column); };
    return shown;
}

FileFacts FileFactsOf(const QString &storedPath)
{
    FileFacts facts;
    // One look at the file per row: lists fill thousands of rows at a click.
    const QFileInfo file = NativeFileInfo(storedPath);
    // A folder at the path does not count as the file, and an empty path is treated as missing.
    facts.exists = !storedPath.isEmpty() && file.isFile();
    if (facts.exists) {
        facts.size = FormatSizeKB(file.size());
        facts.type = FileTypeNameOfExtension(file.suffix());
        facts.date = FileDateText(file.lastModified());
    } else {
        facts.size = QStringLiteral("- KB");
        facts.type = QStringLiteral("( ! ) リンク切れ");
    }
    return facts;
}

// The hour has no leading zero, the other parts do: 2024/03/05 9:07. An invalid time gives an
// empty text.
QString FileDateText(const QDateTime &modified) { return modified.toString(QStringLiteral("yyyy/MM/dd H:mm")); }

// ---- Changes ------------------------------------------------------------------------------------------

RecordEvents &RecordEvents::instance()
{
    static RecordEvents events;
    return events;
}

RecordChange RecordEvents::Announce(RecordChange change)
{
    // Receivers connected directly have run before the caller gets the change back; a change of
    // kind None is returned without a signal.
    if (change.Changed())
        emit instance().changed(change);
    return change;
}

} // namespace dt
