// Rows are written column by column from the list's own column keys, so a row answered for one
// layout never lands in the columns of another. Padded columns keep the width they were padded to
// with the list, so writing one row again pads it without reading every other row. A long list reads
// the facts of its files (size, type, date) for the first screen at once and for the other rows when
// they scroll into view or while the program is idle, so that a click on a large folder returns at once.
// The rows it fills keep their texts and roles as plain members rather than QTreeWidgetItem's boxed
// values, which is most of what a fill of 20,000 rows would otherwise cost; the rows it replaces are
// deleted after the new ones are shown (TakenRows.h).
#include "views/CategoryContentView.h"

#include "categories/CategoryRows.h"
#include "categories/GridRowDefs.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "platform/ui/ColumnWidths.h"
#include "views/DetailGrid.h"
#include "views/TakenRows.h"

#include <QFileIconProvider>
#include <QHeaderView>
#include <QFileInfo>
#include <QHash>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVariantMap>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

namespace dt {

namespace {

constexpr char kShownFolder[] = "dtShownFolder";
constexpr char kPadWidths[] = "dtPadWidths";
constexpr char kFactsReader[] = "dtFactsReader";
// A row whose file's facts are still to be read keeps the file's stored path here, and whether its
// icon is the file type's.
constexpr int kPendingFileRole = Qt::UserRole + 6;
constexpr int kPendingIconRole = Qt::UserRole + 7;
// Rows whose facts a fill reads at once: more than any screen shows.
constexpr int kFirstRows = 200;
// Rows read in one step while the program is idle.
constexpr int kIdleBatch = 300;

// The small icon of a row whose module left it to its file: the file type's upper-case extension
// when the file is there and the desktop has an icon for that type, else "UNKNOWN".
QString fileIconKey(const QString &storedPath, bool exists)
{
    const QString ext = GetExtensionPart(GetFileNamePart(storedPath)).toUpper();
    if (ext.isEmpty() || !exists)
        return QStringLiteral("UNKNOWN");
    static QHash<QString, bool> known;
    auto it = known.find(ext);
    if (it == known.end()) {
        QFileIconProvider provider;
        it = known.insert(ext, !provider.icon(QFileInfo(NativePath(storedPath))).isNull());
    }
    return it.value() ? ext : QStringLiteral("UNKNOWN");
}

QString padded(const QString &text, int width)
{
    return text.size() < width ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
}

QVariantMap padWidths(const QTreeWidget *list) { return list->property(kPadWidths).toMap(); }

// The keys of the list's columns, in column order.
QStringList columnKeys(const QTreeWidget *list)
{
    QStringList keys;
    for (int column = 0; column < list->columnCount(); ++column)
        keys << ListColumnKey(list, column);
    return keys;
}

// What a row shows and keeps: its texts by column, key, tag, icon and what it stands for, and the
// file whose facts are still to be read (with whether its icon is the file type's).
struct RowValues
{
    QStringList texts;
    QString key;
    RowFile tag;
    QString icon;
    RowFile pendingFile;
    bool pendingIcon = false;
    CategoryItem ref;
};

QVariant textOrNothing(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A row of a list filled from a module's answer. What it shows and keeps are plain members that the
// view reads through data(): QTreeWidgetItem keeps a boxed value per column and role, which at 20,000
// rows costs more than all the rest of a fill. Any other role (font, colour, check mark) stays with
// QTreeWidgetItem.
class ContentRow : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    ContentRow() : QTreeWidgetItem(kType) {}

    static ContentRow *of(QTreeWidgetItem *item)
    {
        return item && item->type() == kType ? static_cast<ContentRow *>(item) : nullptr;
    }

    QTreeWidgetItem *clone() const override { return new ContentRow(*this); }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return column >= 0 && column < values.texts.size() ? QVariant(values.texts.at(column)) : QVariant();
        if (column == 0) {
            switch (role) {
            case kRowKeyRole: return textOrNothing(values.key);
            case kRowTagRole: return textOrNothing(values.tag.Path());
            case kRowIconRole: return textOrNothing(values.icon);
            case kPendingFileRole: return textOrNothing(values.pendingFile.Path());
            case kPendingIconRole: return values.pendingIcon ? QVariant(true) : QVariant();
            case kCategoryItemRole: return values.ref == CategoryItem{} ? QVariant() : QVariant::fromValue(values.ref);
            default: break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0) {
            if (values.texts.size() <= column)
                values.texts.resize(column + 1);
            values.texts[column] = value.toString();
        } else if (column == 0 && role == kRowKeyRole) {
            values.key = value.toString();
        } else if (column == 0 && role == kRowTagRole) {
            values.tag = {QString(), value.toString()};
        } else if (column == 0 && role == kRowIconRole) {
            values.icon = value.toString();
        } else if (column == 0 && role == kPendingFileRole) {
            values.pendingFile = {QString(), value.toString()};
        } else if (column == 0 && role == kPendingIconRole) {
            values.pendingIcon = value.toBool();
        } else if (column == 0 && role == kCategoryItemRole) {
            values.ref = value.value<CategoryItem>();
        } else {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        emitDataChanged();
    }

    // Takes what the row now shows and tells the view once.
    void take(RowValues &&newValues)
    {
        values = std::move(newValues);
        emitDataChanged();
    }

    // Takes what the row now shows without a word to the view: for many rows written together, after
    // which the caller has the list's keys read again and the list drawn again once. A word per row
    // costs the view a search for the row, which at 20,000 rows makes the writing quadratic.
    void takeQuietly(RowValues &&newValues) { values = std::move(newValues); }

    RowValues values;
};

// Where each list column's text comes from: the module's text at a layout index, or one of the
// row's file's facts. Worked out once per fill rather than once per row and column.
struct ColumnSource
{
    enum Kind { Text, Size, Type, Date } kind = Text;
    int from = -1;
};

// The sources of the list columns keyed by `columns`, from `layout` (the list's own order without one).
std::vector<ColumnSource> columnSources(const QStringList &columns, const ListLayout *layout)
{
    std::vector<ColumnSource> sources;
    sources.reserve(columns.size());
    for (int column = 0; column < columns.size(); ++column) {
        const QString &key = columns.at(column);
        if (key == u"FileSize")
            sources.push_back({ColumnSource::Size});
        else if (key == u"FileType")
            sources.push_back({ColumnSource::Type});
        else if (key == u"Date")
            sources.push_back({ColumnSource::Date});
        else
            sources.push_back({ColumnSource::Text, layout ? layout->IndexOf(key) : column});
    }
    return sources;
}

// What the row shows: the texts of its columns as `sources` gives them, its tag and its icon. With
// `factsLater` the columns of its file's facts stay blank and the row remembers its file until
// readFacts.
RowValues rowValues(const std::vector<ColumnSource> &sources, ListRow &&row, bool factsLater)
{
    RowValues values;
    values.key = std::move(row.key);
    values.ref = std::move(row.ref);
    const bool hasFile = !row.file.isEmpty();
    const bool later = hasFile && factsLater;
    const FileFacts facts = hasFile && !later ? FileFactsOf(row.file.Path()) : FileFacts{};
    // The row's own texts are taken as they are when each column shows the text at its own index
    // (the list's columns in the layout's order): a long list is then not written twice over.
    bool inPlace = row.texts.size() == qsizetype(sources.size());
    for (size_t column = 0; inPlace && column < sources.size(); ++column)
        inPlace = sources[column].kind != ColumnSource::Text || sources[column].from == int(column);
    if (inPlace) {
        values.texts = std::move(row.texts);
    } else {
        values.texts.reserve(qsizetype(sources.size()));
        for (const ColumnSource &source : sources)
            values.texts << (source.kind == ColumnSource::Text ? row.texts.value(source.from) : QString());
    }
    for (size_t column = 0; column < sources.size(); ++column) {
        QString &text = values.texts[qsizetype(column)];
        switch (sources[column].kind) {
        case ColumnSource::Size: text = later ? QString() : hasFile ? facts.size : QStringLiteral("- KB"); break;
        case ColumnSource::Type: text = later ? QString() : hasFile ? facts.type : QStringLiteral("( ! ) リンク切れ"); break;
        case ColumnSource::Date: text = facts.date; break;
        case ColumnSource::Text: break;
        }
    }
    // Until its file is read, a row whose icon is its file type's shows the type's icon.
    values.icon = !row.iconKey.isEmpty() ? row.iconKey : fileIconKey(row.file.Path(), facts.exists || later);
    if (facts.exists)
        values.tag = row.file;
    if (later)
        values.pendingFile = row.file;
    values.pendingIcon = later && row.iconKey.isEmpty();
    return values;
}

// What a row shows and keeps over `columns` columns, to be changed and written back with writeRow:
// taken out of a row of ours, so that its texts change in place rather than as a copy of them (at
// 20,000 rows the copies are most of the work), read role by role from any other.
RowValues takeValues(QTreeWidgetItem *item, int columns)
{
    if (ContentRow *own = ContentRow::of(item))
        return std::exchange(own->values, RowValues{});
    RowValues values;
    for (int column = 0; column < columns; ++column)
        values.texts << item->text(column);
    values.key = ItemKey(item);
    values.tag = {QString(), ItemTag(item)};
    values.icon = ListRowIcon(item);
    values.pendingFile = {QString(), item->data(0, kPendingFileRole).toString()};
    values.pendingIcon = item->data(0, kPendingIconRole).toBool();
    values.ref = CategoryItemOf(item);
    return values;
}

// Writes the values into a row: at once into a row of ours, role by role into any other.
void writeRow(QTreeWidgetItem *item, RowValues &&values)
{
    if (ContentRow *own = ContentRow::of(item)) {
        own->take(std::move(values));
        return;
    }
    SetItemKey(item, values.key);
    SetCategoryItem(item, values.ref);
    for (int column = 0; column < values.texts.size(); ++column)
        item->setText(column, values.texts.at(column));
    SetItemTag(item, values.tag.Path());
    SetListRowIcon(item, values.icon);
    item->setData(0, kPendingFileRole, textOrNothing(values.pendingFile.Path()));
    item->setData(0, kPendingIconRole, values.pendingIcon ? QVariant(true) : QVariant());
}

// The columns of a list that show a file's facts.
struct FactColumns
{
    int size = -1, type = -1, date = -1;
    explicit FactColumns(const QTreeWidget *list)
        : size(ListColumnIndex(list, QStringLiteral("FileSize"))), type(ListColumnIndex(list, QStringLiteral("FileType"))),
          date(ListColumnIndex(list, QStringLiteral("Date")))
    {
    }
};

// Pads the keyed column of every row to `width` characters: the rows of ours quietly, with the list
// drawn again once.
void padColumn(QTreeWidget *list, int column, int width)
{
    bool quiet = false;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (ContentRow *own = ContentRow::of(item); own && column < own->values.texts.size()) {
            QString &text = own->values.texts[column];
            text = padded(text, width);
            quiet = true;
        } else if (const QString text = item->text(column); text.size() < width) {
            item->setText(column, padded(text, width));
        }
    }
    if (quiet)
        list->viewport()->update();
}

// The padded columns of a list with the widths they are padded to, read once for the rows written
// together: each row is padded before it is written, so that it is written once.
class Padding
{
public:
    explicit Padding(QTreeWidget *list) : list_(list), widths_(padWidths(list))
    {
        for (auto it = widths_.cbegin(); it != widths_.cend(); ++it)
            if (const int column = ListColumnIndex(list, it.key()); column >= 0)
                columns_.push_back({it.key(), column, it.value().toInt(), false});
    }

    // Pads a row's texts to the list's widths; a text longer than its column's width widens it.
    void Pad(QStringList &texts)
    {
        for (Column &c : columns_) {
            if (c.index >= texts.size())
                continue;
            QString &text = texts[c.index];
            if (text.size() > c.width) {
                c.width = int(text.size());
                c.widened = true;
            } else {
                text = padded(text, c.width);
            }
        }
    }

    // Pads every row of a widened column again and keeps the widths with the list.
    void Finish()
    {
        bool widened = false;
        for (const Column &c : columns_) {
            if (!c.widened)
                continue;
            padColumn(list_, c.index, c.width);
            widths_.insert(c.key, c.width);
            widened = true;
        }
        if (widened)
            list_->setProperty(kPadWidths, widths_);
    }

private:
    struct Column
    {
        QString key;
        int index;
        int width;
        bool widened;
    };
    QTreeWidget *list_;
    QVariantMap widths_;
    std::vector<Column> columns_;
};

// Writes the values into a row padded to the list's widths.
void writePadded(QTreeWidget *list, QTreeWidgetItem *item, RowValues &&values)
{
    Padding padding(list);
    padding.Pad(values.texts);
    writeRow(item, std::move(values));
    padding.Finish();
}

// Reads the facts of a row whose file was left to be read; false when there was none to read. A
// padded column of facts is padded to the list's width, which widens when this text is the longest.
bool readFacts(QTreeWidget *list, QTreeWidgetItem *item, const FactColumns &columns)
{
    if (!item)
        return false;
    const ContentRow *own = ContentRow::of(item);
    if (own ? own->values.pendingFile.isEmpty() : item->data(0, kPendingFileRole).toString().isEmpty())
        return false;
    RowValues values = takeValues(item, list->columnCount());
    const RowFile file = values.pendingFile;
    const QString path = file.Path();
    const FileFacts facts = FileFactsOf(path);
    for (const auto &[column, text] : {std::pair{columns.size, facts.size}, std::pair{columns.type, facts.type},
                                       std::pair{columns.date, facts.date}})
        if (column >= 0 && column < values.texts.size())
            values.texts[column] = text;
    values.tag = facts.exists ? file : RowFile{};
    if (values.pendingIcon)
        values.icon = fileIconKey(path, facts.exists);
    values.pendingFile = {};
    values.pendingIcon = false;
    writePadded(list, item, std::move(values));
    return true;
}

// Reads the facts a long list left to be read: the rows scrolled into view at once, the others a
// batch at a time while the program is idle. One per list, started again by each fill.
class FactsReader : public QObject
{
public:
    explicit FactsReader(QTreeWidget *list) : QObject(list), list_(list)
    {
        setObjectName(QLatin1String(kFactsReader));
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { readShown(); });
    }

    static FactsReader *of(QTreeWidget *list, bool make)
    {
        auto *reader = list->findChild<FactsReader *>(QLatin1String(kFactsReader), Qt::FindDirectChildrenOnly);
        return reader || !make ? reader : new FactsReader(list);
    }

    void start()
    {
        next_ = 0;
        again_ = true;
        timer_.start();
    }
    void stop() { timer_.stop(); }

private:
    // The rows the list shows now.
    void readShown()
    {
        if (!timer_.isActive())
            return;
        const FactColumns columns(list_);
        QTreeWidgetItem *item = list_->itemAt(0, 0);
        for (int i = item ? list_->indexOfTopLevelItem(item) : -1, seen = 0; i >= 0 && i < list_->topLevelItemCount() && seen < kFirstRows;
             ++i, ++seen) {
            item = list_->topLevelItem(i);
            if (list_->visualItemRect(item).top() > list_->viewport()->height())
                break;
            readFacts(list_, item, columns);
        }
    }

    void step()
    {
        const FactColumns columns(list_);
        const int n = list_->topLevelItemCount();
        for (int done = 0; next_ < n && done < kIdleBatch; ++next_)
            done += readFacts(list_, list_->topLevelItem(next_), columns) ? 1 : 0;
        if (next_ < n)
            return;
        // Rows taken out or sorted meanwhile may have moved a row behind the walk: one walk more.
        if (std::exchange(again_, false)) {
            next_ = 0;
            return;
        }
        timer_.stop();
    }

    QTreeWidget *list_;
    QTimer timer_;
    int next_ = 0;
    bool again_ = false;
};

// Makes a list's rows as a module reads them. The rows are written and padded before the list has
// them: a row written in the list tells the view and the key index of every text, which costs more
// than the writing at 20,000 rows. They come in at once, keyed, so the index takes them on the way
// in; a reading that fails half-way leaves the list as it was.
class ListFill : public ListSink
{
public:
    ListFill() = default;
    ListFill(const ListFill &) = delete;
    ListFill &operator=(const ListFill &) = delete;
    ~ListFill() override { qDeleteAll(rows_); }

    void Layout(const ListLayout &layout) override
    {
        layout_ = layout;
        keys_.clear();
        for (const ListColumnDef &column : layout_.columns)
            keys_ << QString::fromUtf16(column.key);
        sources_ = columnSources(keys_, &layout_);
    }

    void Row(ListRow &&row) override
    {
        auto item = std::make_unique<ContentRow>();
        item->values = rowValues(sources_, std::move(row), rows_.size() >= size_t(kFirstRows));
        rows_.push_back(item.release());
    }

    // Replaces the list's columns and rows with those made; `folder` is what the list now shows.
    void Show(QTreeWidget *list, const CategoryItem &folder)
    {
        // The rows whose facts the reader still had to read go now; a reading that failed before
        // this leaves the list, and its reader, as they were.
        if (FactsReader *reader = FactsReader::of(list, false))
            reader->stop();
        TakeAllListRows(list);
        SetListColumns(list, layout_.columns, layout_.firstKey);
        QVariantMap widths;
        for (const QString &key : layout_.paddedKeys) {
            const int column = int(keys_.indexOf(key));
            if (column < 0)
                continue;
            int longest = 0;
            for (const ContentRow *item : rows_)
                longest = std::max<int>(longest, int(item->values.texts.at(column).size()));
            // The rows whose facts are still to be read share one blank text.
            const QString blank = padded(QString(), longest);
            for (ContentRow *item : rows_) {
                QString &text = item->values.texts[column];
                if (text.isEmpty())
                    text = blank;
                else if (text.size() < longest)
                    text = padded(text, longest);
            }
            widths.insert(key, longest);
        }
        const bool factsLater = rows_.size() > size_t(kFirstRows);
        list->addTopLevelItems(QList<QTreeWidgetItem *>(rows_.begin(), rows_.end()));
        rows_.clear();
        if (factsLater)
            FactsReader::of(list, true)->start();
        list->setProperty(kPadWidths, widths);
        list->setProperty(kShownFolder, QVariant::fromValue(folder));
    }

private:
    ListLayout layout_;
    QStringList keys_;
    std::vector<ColumnSource> sources_;
    std::vector<ContentRow *> rows_;
};

} // namespace

CategoryItem CategoryItemOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kCategoryItemRole).value<CategoryItem>() : CategoryItem{};
}

void SetCategoryItem(QTreeWidgetItem *item, const CategoryItem &ref)
{
    if (item)
        item->setData(0, kCategoryItemRole, QVariant::fromValue(ref));
}

void ShowListRows(QTreeWidget *list, const CategoryItem &folder, const std::function<void(ListSink &)> &read)
{
    if (!list)
        return;
    ListFill fill;
    read(fill);
    fill.Show(list, folder);
}

void ShowListContent(QTreeWidget *list, ListContent content, const CategoryItem &folder)
{
    ShowListRows(list, folder, [&](ListSink &sink) { SendList(std::move(content), sink); });
}

void ClearListContent(QTreeWidget *list)
{
    if (!list)
        return;
    if (FactsReader *reader = FactsReader::of(list, false))
        reader->stop();
    TakeAllListRows(list);
    list->setColumnCount(0);
    list->setProperty(kPadWidths, QVariant());
    list->setProperty(kShownFolder, QVariant());
}

void ReadRowFacts(QTreeWidgetItem *row)
{
    if (row && row->treeWidget())
        readFacts(row->treeWidget(), row, FactColumns(row->treeWidget()));
}

void ReadListFacts(QTreeWidget *list)
{
    if (!list)
        return;
    const FactColumns columns(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        readFacts(list, list->topLevelItem(i), columns);
    if (FactsReader *reader = FactsReader::of(list, false))
        reader->stop();
}

CategoryItem ShownFolder(const QTreeWidget *list)
{
    return list ? list->property(kShownFolder).value<CategoryItem>() : CategoryItem{};
}

bool FolderShows(const CategoryItem &folder, const CategoryItem &record)
{
    return folder.IsCategory() && folder.category == record.category &&
           folder.scope.tableCode == record.scope.tableCode && folder.scope.kindKey == record.scope.kindKey &&
           (folder.kind == ItemKind::Record ? folder.recordId == record.recordId
                                             : folder.scope.selector == 0 || folder.scope.selector == record.scope.selector);
}

QTreeWidgetItem *ShowListRow(QTreeWidget *list, const ListRow &row, bool add)
{
    if (!list || row.key.isEmpty())
        return nullptr;
    RowValues values = rowValues(columnSources(columnKeys(list), nullptr), ListRow(row), false);
    if (QTreeWidgetItem *item = FindListItemByKey(list, row.key)) {
        writePadded(list, item, std::move(values));
        return item;
    }
    if (!add || list->columnCount() == 0)
        return nullptr;
    // A new row is written whole before the list has it, so the list hears of it once.
    auto *item = new ContentRow;
    Padding padding(list);
    padding.Pad(values.texts);
    item->values = std::move(values);
    list->addTopLevelItem(item);
    padding.Finish();
    return item;
}

bool RemoveRowByKey(QTreeWidget *list, const QString &key)
{
    QTreeWidgetItem *item = list ? FindListItemByKey(list, key) : nullptr;
    delete item;
    return item != nullptr;
}

namespace {

// The items found under prefix + old that move, each with its new id.
std::vector<std::pair<QTreeWidgetItem *, int>> movedItems(QTreeWidget *view, const QString &prefix,
                                                          const std::map<int, int> &oldToNew)
{
    std::vector<std::pair<QTreeWidgetItem *, int>> moved;
    for (const auto &[oldId, newId] : oldToNew) {
        if (newId == 0 || newId == oldId)
            continue;
        if (QTreeWidgetItem *item = FindNodeByKey(view, prefix + QString::number(oldId)))
            moved.emplace_back(item, newId);
    }
    return moved;
}

// The id a row's key holds after the prefix when the key is exactly prefix + that id as a number
// is written ("docdrws12", not "docdrws012"); 0 for any other key.
int exactKeyId(const QString &key, const QString &prefix)
{
    const std::int32_t id = KeyToID(key, prefix);
    if (id <= 0)
        return 0;
    qsizetype digits = 1;
    for (std::int32_t rest = id / 10; rest > 0; rest /= 10)
        ++digits;
    return key.size() == prefix.size() + digits ? id : 0;
}

// The rows of the list that move, each with its new id: one walk over the rows, as a renumbering
// moves most of a long list. A key two rows share moves its first row only, as a lookup finds it.
std::vector<std::pair<QTreeWidgetItem *, int>> movedRows(QTreeWidget *list, const QString &prefix,
                                                         const std::map<int, int> &oldToNew)
{
    std::vector<std::pair<int, int>> moves;
    moves.reserve(oldToNew.size());
    for (const auto &[oldId, newId] : oldToNew)
        if (newId != 0 && newId != oldId)
            moves.emplace_back(oldId, newId);
    std::vector<bool> taken(moves.size(), false);
    std::vector<std::pair<QTreeWidgetItem *, int>> moved;
    moved.reserve(std::min<std::size_t>(moves.size(), std::size_t(list->topLevelItemCount())));
    for (int i = 0; i < list->topLevelItemCount() && moved.size() < moves.size(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        const int oldId = exactKeyId(ItemKey(item), prefix);
        const auto move = std::lower_bound(moves.begin(), moves.end(), std::pair<int, int>(oldId, INT_MIN));
        if (oldId == 0 || move == moves.end() || move->first != oldId)
            continue;
        const std::size_t at = std::size_t(move - moves.begin());
        if (!taken[at]) {
            taken[at] = true;
            moved.emplace_back(item, move->second);
        }
    }
    return moved;
}

// What an item stands for, moved to its new id.
CategoryItem movedRef(CategoryItem ref, int newId)
{
    if (ref.IsCategory())
        (ref.kind == ItemKind::File ? ref.fileId : ref.recordId) = newId;
    return ref;
}

} // namespace

void RekeyRows(QTreeWidget *list, const QString &prefix, const std::map<int, int> &oldToNew, const QString &numberKey,
               int width)
{
    if (!list || oldToNew.empty())
        return;
    const int column = numberKey.isEmpty() ? -1 : ListColumnIndex(list, numberKey);
    const auto moved = movedRows(list, prefix, oldToNew);
    // A row not of ours, told of each change, leaves its old key before any row takes its new one,
    // so that no two rows ever hold one key.
    for (const auto &[item, newId] : moved)
        if (!ContentRow::of(item))
            SetItemKey(item, QString());
    // Each moved row is written once, its key, what it stands for and its number together; the rows
    // of ours quietly, with the list told once at the end: a renumbering moves every row of it.
    Padding padding(list);
    bool quiet = false;
    for (const auto &[item, newId] : moved) {
        RowValues values = takeValues(item, list->columnCount());
        values.key = prefix + QString::number(newId);
        values.ref = movedRef(values.ref, newId);
        if (column >= 0 && column < values.texts.size()) {
            const QString number = QString::number(newId);
            values.texts[column] = width > 0 ? RightAlign(number, width) : number;
        }
        padding.Pad(values.texts);
        if (ContentRow *own = ContentRow::of(item)) {
            own->takeQuietly(std::move(values));
            quiet = true;
        } else {
            writeRow(item, std::move(values));
        }
    }
    if (quiet) {
        ReindexKeys(list);
        list->viewport()->update();
    }
    padding.Finish();
}

void RekeyNodes(QTreeWidget *tree, const QString &prefix, const std::map<int, int> &oldToNew)
{
    if (!tree || prefix.isEmpty() || oldToNew.empty())
        return;
    const auto moved = movedItems(tree, prefix, oldToNew);
    // Every moved node leaves its old key before any takes its new one, so no two ever hold one key.
    for (const auto &[node, newId] : moved)
        SetItemKey(node, QString());
    for (const auto &[node, newId] : moved) {
        SetItemKey(node, prefix + QString::number(newId));
        const CategoryItem ref = CategoryItemOf(node);
        if (ref.IsCategory())
            SetCategoryItem(node, movedRef(ref, newId));
    }
}

void ShowGridContent(DetailGrid *grid, const GridContent &content)
{
    if (!grid)
        return;
    FillPropertyGrid(grid, content.base, content.values, content.exists);
    if (!content.exists || grid->Cols() < 3)
        return;
    for (int row = 0; row < std::min<int>(grid->Rows(), int(content.hints.size())); ++row)
        if (!content.hints.at(row).isEmpty())
            grid->setCellData(row, 0, content.hints.at(row));
}

namespace {

int twipsToPixels(int twips)
{
    const double factor = TwipsPerPixelX();
    return factor > 0 ? int(std::lround(twips / factor)) : twips / 15;
}

} // namespace

// ---- Lists ----------------------------------------------------------------------------------------

void SetListColumns(QTreeWidget *list, std::span<const ListColumnDef> columns, const QString &firstKey)
{
    if (!list)
        return;
    list->setColumnCount(0);
    list->setColumnCount(int(columns.size()));
    auto *header = list->headerItem();
    int first = -1;
    for (int i = 0; i < int(columns.size()); ++i) {
        const ListColumnDef &c = columns[i];
        const QString key = QString::fromUtf16(c.key);
        header->setText(i, QString::fromUtf16(c.caption));
        header->setData(i, kColumnKeyRole, key);
        header->setTextAlignment(i, c.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        list->setColumnWidth(i, twipsToPixels(c.widthTwips));
        // A file's date and time show whole in whatever font the desktop gives the list.
        if (key == u"Date")
            ui::WidenColumnFor(list, i, FileDateText(ui::LongestDateTime()));
        if (key == firstKey)
            first = i;
    }
    QHeaderView *view = list->header();
    // A column moved by an earlier fill goes back to its own place before the new order is set.
    for (int i = 0; i < int(columns.size()); ++i)
        view->moveSection(view->visualIndex(i), i);
    if (first > 0)
        view->moveSection(view->visualIndex(first), 0);
}

int ListColumnIndex(const QTreeWidget *list, const QString &key)
{
    if (!list)
        return -1;
    const auto *header = list->headerItem();
    for (int i = 0; i < list->columnCount(); ++i)
        if (header->data(i, kColumnKeyRole).toString() == key)
            return i;
    return -1;
}

QString ListColumnKey(const QTreeWidget *list, int column)
{
    return list ? list->headerItem()->data(column, kColumnKeyRole).toString() : QString();
}

QString ListRowIcon(const QTreeWidgetItem *row) { return row ? row->data(0, kRowIconRole).toString() : QString(); }

void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey)
{
    row->setData(0, kRowIconRole, iconKey);
}

QTreeWidgetItem *FindListRow(const QTreeWidget *list, const QString &key)
{
    if (!list || key.isEmpty())
        return nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (ItemKey(row) == key)
            return row;
    }
    return nullptr;
}

QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey)
{
    auto *row = new ContentRow;
    SetItemKey(row, key);
    list->addTopLevelItem(row);
    SetListRowIcon(row, iconKey);
    return row;
}

void SelectListRow(QTreeWidget *list, QTreeWidgetItem *row)
{
    if (!list || !row)
        return;
    for (QTreeWidgetItem *selected : list->selectedItems())
        selected->setSelected(false);
    list->setCurrentItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
}

QString ListRowText(const QTreeWidgetItem *row, const QTreeWidget *list, const QString &columnKey)
{
    const int column = ListColumnIndex(list, columnKey);
    return row && column >= 0 ? row->text(column) : QString();
}

namespace {

void beginGridLayout(DetailGrid *grid)
{
    grid->setUpdatesEnabled(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->verticalHeader()->setMinimumSectionSize(std::max(1, twipsToPixels(270)));
    grid->verticalHeader()->setMaximumSectionSize(std::max(1, twipsToPixels(270) * 8));
    grid->setComboList(QString());
}

void emptyGrid(DetailGrid *grid)
{
    grid->setTag(QString::number(grid->Row()));
    grid->setFixedCols(0);
    grid->setRows(0);
    grid->setCols(0);
}

} // namespace

void FillPropertyGrid(DetailGrid *grid, int base, const QStringList &values, bool exists)
{
    if (!grid)
        return;
    beginGridLayout(grid);
    const GridBlock *block = FindGridBlock(base);
    const int n = block ? block->count : 0;
    if (exists && n > 0) {
        const int before = grid->Rows();
        grid->setCols(3);
        grid->setFixedCols(2);
        grid->setRows(n);
        for (int i = 1; i <= n; ++i) {
            const GridRowDef &f = block->rows[i - 1];
            const int row = i - 1;
            grid->setTextMatrix(row, 0, QString::fromUtf8(f.mark));
            grid->setTextMatrix(row, 1, QString::fromUtf8(f.item));
            grid->setTextMatrix(row, 2, row < values.size() ? values.at(row) : QString());
            grid->setRowData(row, base + 10 * i);
            grid->setCellData(row, 0, GridRowHint(*block, f));
            grid->setCellData(row, 1, f.help);
            grid->setCellData(row, 2, std::int32_t(f.editor));
            grid->setRowHeightTwips(row, 270);
        }
        if (before != n) {
            grid->setCurrentCell(0, 2);
            grid->scrollToTop();
            grid->setTag(QStringLiteral("-1"));
        }
        grid->resizeRowsToContents();
    } else {
        emptyGrid(grid);
    }
    grid->setUpdatesEnabled(true);
}

void ResetPropertyGrid(DetailGrid *grid)
{
    if (!grid)
        return;
    beginGridLayout(grid);
    emptyGrid(grid);
    grid->setUpdatesEnabled(true);
}

QString GridValue(const DetailGrid *grid, int row)
{
    return grid && grid->Cols() > 2 ? grid->TextMatrix(row, 2) : QString();
}

void SetGridValue(DetailGrid *grid, int row, const QString &text)
{
    if (!grid || row < 0 || row >= grid->Rows() || grid->Cols() < 3)
        return;
    grid->setTextMatrix(row, 2, text);
}

int GridNameRow(const DetailGrid *grid)
{
    if (!grid || grid->Rows() == 0 || grid->Cols() < 3)
        return -1;
    // Each row keeps the id of its definition, base + 10 · row.
    bool ok = false;
    const int id = grid->RowData(grid->FixedRows()).toInt(&ok);
    const GridBlock *block = ok ? FindGridBlock(id / 1000 * 1000) : nullptr;
    return block && block->nameRow < grid->Rows() - grid->FixedRows() ? grid->FixedRows() + block->nameRow : -1;
}

} // namespace dt
