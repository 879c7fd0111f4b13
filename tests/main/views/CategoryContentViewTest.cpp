// A long document list reads its files' facts for the first screen at once and for the other rows
// when they are needed or while the program is idle; a row whose file is gone reads as a broken link.
// The rows a fill replaces leave the list at once and are deleted while idle or with the list.
#include "views/CategoryContentView.h"
#include "views/TakenRows.h"

#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

using namespace dt;

namespace DT_FILE_LOCAL {

constexpr int kRows = 450;

// A list of kRows files (the file of row 420 missing), with the size column padded when asked.
ListContent filesContent(const QString &folder, bool padSizes)
{
    ListContent content;
    content.layout.columns = {{u"Name", u"名前", 1000, false}, {u"FileSize", u"サイズ", 1000, true},
                              {u"FileType", u"種類", 1000, false}, {u"Date", u"更新日", 1000, false}};
    content.layout.firstKey = QStringLiteral("Name");
    if (padSizes)
        content.layout.paddedKeys = QStringList{QStringLiteral("FileSize")};
    for (int i = 0; i < kRows; ++i) {
        const QString path = folder + QStringLiteral("/f%1.txt").arg(i);
        if (i != 420)
            test::WriteFile(path, QByteArray(2048, 'x'));
        ListRow row;
        row.key = QStringLiteral("doc%1").arg(i);
        row.file = {QString(), path};
        row.texts = QStringList{QStringLiteral("f%1").arg(i)};
        content.rows.push_back(row);
    }
    return content;
}

QString size(const QTreeWidget &list, int row) { return ListRowText(list.topLevelItem(row), &list, QStringLiteral("FileSize")); }

TEST(LongLists, FactsOfTheFirstScreenAtOnceOfTheOthersWhenNeededOrWhileIdle)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("facts"));
    QTreeWidget list;
    ShowListContent(&list, filesContent(folder, false), CategoryItem{});
    ASSERT_EQ(list.topLevelItemCount(), kRows);
    const QString read = size(list, 0);
    EXPECT_FALSE(read.isEmpty());
    EXPECT_EQ(ItemTag(list.topLevelItem(0)), folder + QStringLiteral("/f0.txt"));
    // A row far down has neither its facts nor its tag yet, but reads them when it is used.
    QTreeWidgetItem *far = list.topLevelItem(400);
    EXPECT_TRUE(size(list, 400).isEmpty());
    EXPECT_TRUE(ItemTag(far).isEmpty());
    ReadRowFacts(far);
    EXPECT_EQ(size(list, 400), read);
    EXPECT_EQ(ItemTag(far), folder + QStringLiteral("/f400.txt"));

    // The rest arrive while the program waits for the user.
    EXPECT_TRUE(test::WaitFor([&] { return !size(list, kRows - 1).isEmpty(); }));
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(size(list, i), i == 420 ? QStringLiteral("- KB") : read) << i;
    EXPECT_EQ(ListRowText(list.topLevelItem(420), &list, QStringLiteral("FileType")), QStringLiteral("( ! ) リンク切れ"));
    EXPECT_TRUE(ItemTag(list.topLevelItem(420)).isEmpty());
}

// A reading of another folder that fails leaves the long list as it was, its facts still arriving
// while the program waits.
TEST(LongLists, AFailedReadingLeavesTheShownListReadingItsFacts)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("facts"));
    QTreeWidget list;
    ShowListContent(&list, filesContent(folder, false), CategoryItem{});
    ASSERT_TRUE(size(list, kRows - 1).isEmpty());
    EXPECT_THROW(ShowListRows(&list, CategoryItem{}, [](ListSink &) { throw std::runtime_error("the project went away"); }),
                 std::runtime_error);
    EXPECT_TRUE(test::WaitFor([&] { return !size(list, kRows - 1).isEmpty(); }));
}

TEST(LongLists, APaddedColumnOfFactsWidensToTheLongestAsTheRowsAreReadAndAllCanBeReadAtOnce)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("facts"));
    QTreeWidget list;
    ListContent content = filesContent(folder, true);
    // A large file far down has the longest size text of the list.
    test::WriteFile(folder + QStringLiteral("/f430.txt"), QByteArray(2048 * 1024, 'x'));
    ShowListContent(&list, content, CategoryItem{});
    ReadListFacts(&list);
    const QString large = size(list, 430);
    EXPECT_EQ(large.size(), large.trimmed().size());
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(size(list, i).size(), large.size()) << i;
        EXPECT_FALSE(size(list, i).trimmed().isEmpty()) << i;
    }
    EXPECT_EQ(size(list, 420).trimmed(), QStringLiteral("- KB"));

    // A list filled again stops reading the rows of the one before.
    ShowListContent(&list, filesContent(folder, false), CategoryItem{});
    EXPECT_TRUE(size(list, kRows - 1).isEmpty());
    ReadListFacts(&list);
    EXPECT_FALSE(size(list, kRows - 1).isEmpty());
}

// A row that counts how many of its kind are alive.
struct CountedRow : QTreeWidgetItem
{
    static inline int alive = 0;
    explicit CountedRow(const QString &key)
    {
        ++alive;
        SetItemKey(this, key);
    }
    ~CountedRow() override { --alive; }
};

void addCountedRows(QTreeWidget &list, int count)
{
    for (int i = 0; i < count; ++i)
        list.addTopLevelItem(new CountedRow(QStringLiteral("old%1").arg(i)));
}

ListContent namedContent(std::initializer_list<const char *> keys)
{
    ListContent content;
    content.layout.columns = {{u"Name", u"名前", 1000, false}};
    for (const char *key : keys) {
        ListRow row;
        row.key = QString::fromLatin1(key);
        row.texts = QStringList{row.key};
        content.rows.push_back(row);
    }
    return content;
}

TEST(ReplacedRows, LeaveTheListAtOnceAndAreDeletedWhileIdle)
{
    QTreeWidget list;
    addCountedRows(list, 3);
    QTreeWidgetItem *old1 = FindListItemByKey(&list, QStringLiteral("old1"));
    SelectListRow(&list, old1);

    ShowListContent(&list, namedContent({"old1", "new"}), CategoryItem{});
    // The old rows are gone from the list, its selection and its key index before any is deleted.
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(CountedRow::alive, 3);
    EXPECT_EQ(RowsAwaitingDeletion(&list), 3);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentItem(), nullptr);
    EXPECT_EQ(FindListItemByKey(&list, QStringLiteral("old0")), nullptr);
    QTreeWidgetItem *again = FindListItemByKey(&list, QStringLiteral("old1"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old1);
    EXPECT_EQ(again->treeWidget(), &list);

    EXPECT_TRUE(test::WaitFor([&] { return RowsAwaitingDeletion(&list) == 0; }));
    EXPECT_EQ(CountedRow::alive, 0);
    EXPECT_EQ(list.topLevelItemCount(), 2);
}

TEST(ReplacedRows, AReadingThatFailsHalfWayLeavesTheListAsItWas)
{
    QTreeWidget list;
    ShowListContent(&list, namedContent({"a", "b"}), CategoryItem{});
    const auto readTwoThenFail = [](ListSink &sink) {
        ListContent read = namedContent({"x", "y", "z"});
        sink.Layout(read.layout);
        sink.Row(std::move(read.rows[0]));
        sink.Row(std::move(read.rows[1]));
        throw std::runtime_error("the project went away");
    };
    EXPECT_THROW(ShowListRows(&list, CategoryItem{}, readTwoThenFail), std::runtime_error);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("a"));
    EXPECT_NE(FindListItemByKey(&list, QStringLiteral("b")), nullptr);
    EXPECT_EQ(FindListItemByKey(&list, QStringLiteral("x")), nullptr);
    EXPECT_EQ(RowsAwaitingDeletion(&list), 0);

    // Read whole, the rows come in the order read.
    ShowListRows(&list, CategoryItem{}, [](ListSink &sink) { SendList(namedContent({"x", "y", "z"}), sink); });
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(2)->text(0), QStringLiteral("z"));
}

TEST(ReplacedRows, RowsFromFillsAfterFillsAllGoEvenWhenTheListClosesFirst)
{
    auto list = std::make_unique<QTreeWidget>();
    addCountedRows(*list, 1200);
    ShowListContent(list.get(), namedContent({"a"}), CategoryItem{});
    // One pass of the event loop deletes a batch, not the whole list.
    QCoreApplication::processEvents();
    const int left = RowsAwaitingDeletion(list.get());
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 1200);
    EXPECT_EQ(CountedRow::alive, left);

    // Filled and cleared again before the deletion ends: the rows of each wait together.
    addCountedRows(*list, 10);
    ShowListContent(list.get(), namedContent({"b"}), CategoryItem{});
    ClearListContent(list.get());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(RowsAwaitingDeletion(list.get()), left + 10 + 2);
    EXPECT_EQ(CountedRow::alive, left + 10);

    list.reset();
    EXPECT_EQ(CountedRow::alive, 0);
}

// A list of `rows` numbered rows keyed "doc1", "doc2", …, their numbers in a padded "vno" column.
ListContent numberedContent(int rows)
{
    ListContent content;
    content.layout.columns = {{u"Name", u"名前", 1000, false}, {u"vno", u"No", 500, true}};
    content.layout.paddedKeys = QStringList{QStringLiteral("vno")};
    for (int id = 1; id <= rows; ++id) {
        ListRow row;
        row.key = QStringLiteral("doc%1").arg(id);
        row.texts = QStringList{QStringLiteral("名前%1").arg(id), QString::number(id)};
        content.rows.push_back(row);
    }
    return content;
}

// How often the list's model tells its views of changed rows while `change` runs. Every word costs
// the view a search for the row, so a change of many rows that tells each makes a long list slow.
int toldChanges(QTreeWidget &list, const std::function<void()> &change)
{
    int told = 0;
    const QMetaObject::Connection counting =
        QObject::connect(list.model(), &QAbstractItemModel::dataChanged, [&told] { ++told; });
    change();
    QObject::disconnect(counting);
    return told;
}

TEST(ChangedRows, AListIsToldOnceOfEveryRowARenumberingMovesWhateverItsLength)
{
    for (const int rows : {10, 1000}) {
        SCOPED_TRACE(rows);
        QTreeWidget list;
        ShowListContent(&list, numberedContent(rows), CategoryItem{});
        // In reverse: every row takes the number of the row as far from the other end.
        std::map<int, int> reverse;
        for (int id = 1; id <= rows; ++id)
            reverse[id] = rows + 1 - id;
        EXPECT_EQ(toldChanges(list, [&] { RekeyRows(&list, QStringLiteral("doc"), reverse, QStringLiteral("vno"), 0); }), 0);
        // The rows keep their places and show their new numbers, padded as the list pads them, and
        // the key index finds each under its new key.
        const int width = int(QString::number(rows).size());
        for (const int place : {0, rows / 2, rows - 1}) {
            QTreeWidgetItem *row = list.topLevelItem(place);
            const int id = rows - place;
            EXPECT_EQ(ItemKey(row), QStringLiteral("doc%1").arg(id));
            EXPECT_EQ(ListRowText(row, &list, QStringLiteral("Name")), QStringLiteral("名前%1").arg(place + 1));
            EXPECT_EQ(ListRowText(row, &list, QStringLiteral("vno")), QString::number(id).rightJustified(width));
            EXPECT_EQ(FindListItemByKey(&list, QStringLiteral("doc%1").arg(id)), row);
        }
    }
}

TEST(ChangedRows, ARenumberingMovesOnlyTheRowsKeyedExactlyByAMovedId)
{
    QTreeWidget list;
    ListContent content = numberedContent(3);
    // Keys that hold a moved id only in part: a leading zero, a tail after the number.
    for (const char *key : {"doc02", "doc3x"}) {
        ListRow row;
        row.key = QLatin1String(key);
        row.texts = QStringList{QLatin1String(key), QStringLiteral("9")};
        content.rows.push_back(row);
    }
    ShowListContent(&list, content, CategoryItem{});
    RekeyRows(&list, QStringLiteral("doc"), {{1, 3}, {2, 1}, {3, 2}}, QStringLiteral("vno"), 0);
    QStringList keys;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        keys << ItemKey(list.topLevelItem(i)) + QLatin1Char(':') + ListRowText(list.topLevelItem(i), &list, QStringLiteral("vno"));
    EXPECT_EQ(keys, (QStringList{"doc3:3", "doc1:1", "doc2:2", "doc02:9", "doc3x:9"}));
    EXPECT_EQ(FindListItemByKey(&list, QStringLiteral("doc02")), list.topLevelItem(3));
    EXPECT_EQ(FindListItemByKey(&list, QStringLiteral("doc1")), list.topLevelItem(1));
}

TEST(ChangedRows, ARowAddedToAShownListReachesItWholeAsOneInsertion)
{
    QTreeWidget list;
    ShowListContent(&list, numberedContent(99), CategoryItem{});
    ListRow added;
    added.key = QStringLiteral("doc100");
    added.texts = QStringList{QStringLiteral("名前100"), QStringLiteral("100")};
    int inserted = 0;
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
    QTreeWidgetItem *row = nullptr;
    EXPECT_EQ(toldChanges(list, [&] { row = ShowListRow(&list, added, true); }), 0);
    EXPECT_EQ(inserted, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FindListItemByKey(&list, added.key), row);
    // The longest number now: the column widens and every row is padded to it.
    EXPECT_EQ(ListRowText(row, &list, QStringLiteral("vno")), QStringLiteral("100"));
    EXPECT_EQ(ListRowText(list.topLevelItem(0), &list, QStringLiteral("vno")), QStringLiteral("  1"));
}

} // namespace
