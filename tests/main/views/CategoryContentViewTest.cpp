// A long document list reads its files' facts for the first screen at once and for the other rows
// when they are needed or while the program is idle; a row whose file is gone reads as a broken link.
#include "views/CategoryContentView.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dt;

namespace {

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
        row.file = path;
        row.texts = QStringList{QStringLiteral("f%1").arg(i)};
        content.rows.push_back(row);
    }
    return content;
}

QString size(const QTreeWidget &list, int row) { return ListRowText(list.topLevelItem(row), &list, QStringLiteral("FileSize")); }

} // namespace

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
    const QDeadlineTimer deadline(10000);
    while (size(list, kRows - 1).isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(size(list, i), i == 420 ? QStringLiteral("- KB") : read) << i;
    EXPECT_EQ(ListRowText(list.topLevelItem(420), &list, QStringLiteral("FileType")), QStringLiteral("( ! ) リンク切れ"));
    EXPECT_TRUE(ItemTag(list.topLevelItem(420)).isEmpty());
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
