// Display order: the renumbering map, its sort, the commit with its question and the category
// call, the row moves, the column sort and the note on sub-folders.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "categories/CategoryModule.h"
#include "categories/CategoryRows.h"
#include "common/basMSComctlLib.h"
#include "common/mdlRegConst.h"
#include "platform/ui/MessageSeam.h"
#include "support/CostRatio.h"
#include "views/CategoryContentView.h"
#include "views/DocumentList.h"
#include "views/RenumberFlow.h"
#include "views/mdlDTFolderView.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// The texts of each shown row by its id, read while the call lasts.
std::map<std::int32_t, QStringList> ShownTexts(const ShownRows &rows)
{
    // Rows are read by position but stored under their id, so a test can look up record 3 without
    // knowing where it stood. Two rows with the same id would run their texts together in one
    // entry.
    std::map<std::int32_t, QStringList> texts;
    for (std::size_t row = 0; row < rows.ids.size(); ++row)
        for (qsizetype column = 0; column < rows.columnKeys.size(); ++column)
            texts[rows.ids[row]] << rows.text(row, column);
    return texts;
}

// Both overrides append to maps and shown together, so the same index in the two lists belongs to
// the same call, whether it renumbered records or files. Neither changes a record: they return an
// empty RecordChange.
class RenumberRecorder : public CategoryModule
{
public:
    QList<RenumberMap> maps;
    QList<std::map<std::int32_t, QStringList>> shown;
    // Two entries for each RenumberFiles call: the id of the owning record, then the selector of
    // the scope.
    QList<std::int32_t> orgFileIds;
    RecordChange RenumberRecords(const RenumberMap &map, const CategoryScope &, const ShownRows &rows) override
    {
        maps << map;
        shown << ShownTexts(rows);
        return {};
    }
    RecordChange RenumberFiles(std::int32_t id, const RenumberMap &map, const CategoryScope &s, const ShownRows &rows) override
    {
        maps << map;
        shown << ShownTexts(rows);
        orgFileIds << id << s.selector;
        return {};
    }
};

// Each test starts with the meeting folder selected, both lists empty and the document list
// active. The flow works on the fixture's own widgets, so a test changes its input simply by
// selecting a node or filling a list.
class Order : public ::testing::Test
{
protected:
    void SetUp() override
    {
        meet = std::make_shared<RenumberRecorder>();
        RegisterCategoryModule(category::Meet, meet);
        QTreeWidgetItem *root = AddFolderNode(&tree, nullptr, "root", "工事", "koji");
        QTreeWidgetItem *m = AddFolderNode(&tree, root, "meet", "打合せ簿 <MEET>", "close");
        AddFolderNode(&tree, m, "meet_shiji", "指示", "close");
        Select("meet");
        docList.setColumnCount(2);
        fileList.setColumnCount(2);
        flow = std::make_unique<RenumberFlow>(MainViews{&tree, &docList, &fileList, nullptr, nullptr});
        flow->setActiveList(OrderList::DocList);
    }
    void TearDown() override { RegisterCategoryModule(category::Meet, nullptr); }
    void Select(const char *key)
    {
        QTreeWidgetItem *n = FindNodeByKey(&tree, QLatin1String(key));
        tree.setCurrentItem(n);
        n->setSelected(true);
    }
    // Appends to what the list already holds, so a test that refills a list clears it first. The
    // ids must not be empty, since the first row is made current and selected without a check.
    void Rows(QTreeWidget &list, const QString &prefix, const QList<int> &ids)
    {
        for (int id : ids) {
            QTreeWidgetItem *row = AddListRow(&list, prefix + QString::number(id), "DOCUMENT");
            row->setText(0, QString::number(id));
            row->setText(1, QStringLiteral("名称%1").arg(id));
        }
        list.setCurrentItem(list.topLevelItem(0));
        list.topLevelItem(0)->setSelected(true);
    }
    QStringList Keys(const QTreeWidget &list) const
    {
        QStringList keys;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            keys << ItemKey(list.topLevelItem(i));
        return keys;
    }

    std::shared_ptr<RenumberRecorder> meet;
    QTreeWidget tree, docList, fileList;
    std::unique_ptr<RenumberFlow> flow;
};

TEST(RenumberMap, TheRowsTakeTheSortedNumbersInDisplayOrder)
{
    // The ids sorted are 3, 7, 9, and the rows take them from the top: 9 becomes 3, 3 becomes 7, 7
    // becomes 9. The map is indexed by old id, so the largest id, 9, needs ten entries, and an id
    // that is not in the list stays 0.
    const RenumberMap map = BuildRenumberMap({9, 3, 7});
    ASSERT_EQ(map.size(), 10u);
    EXPECT_EQ(map[9], 3);
    EXPECT_EQ(map[3], 7);
    EXPECT_EQ(map[7], 9);
    EXPECT_EQ(map[1], 0);
    EXPECT_TRUE(RenumberPending({9, 3, 7}, map));

    const RenumberMap same = BuildRenumberMap({3, 7, 9});
    EXPECT_FALSE(RenumberPending({3, 7, 9}, same));
    EXPECT_EQ(BuildRenumberMap({2, 1}).size(), 3u); // sized by the row count when the ids are small
}

TEST(RenumberMap, SortLongArraySortsTheRangeAndClampsItsBounds)
{
    std::vector<std::int32_t> a{5, 3, 9, 1, 7, 3};
    // Bounds of -1 and -1 take in the whole vector.
    SortLongArray(a, -1, -1);
    EXPECT_EQ(a, (std::vector<std::int32_t>{1, 3, 3, 5, 7, 9}));
    std::vector<std::int32_t> b{4, 3, 2, 1};
    // Both bounds are inclusive: only indexes 1 and 2 are sorted, so 3, 2 becomes 2, 3 while the
    // outer 4 and 1 stay out of order.
    SortLongArray(b, 1, 2);
    EXPECT_EQ(b, (std::vector<std::int32_t>{4, 2, 3, 1}));
    std::vector<std::int32_t> empty;
    // An upper bound beyond an empty vector must not lead to any element being read.
    SortLongArray(empty, 0, 5);
    // A long list in order, as the command states sort it after every click on a row, and one in
    // reverse: neither exhausts the stack nor takes time that grows with the square of its length.
    // Sixteen times the numbers cost sixteen times the time and more (the larger list no longer fits
    // the processor's cache, which a loaded machine shares: up to 46 times seen), and are allowed
    // 120, far below the 256 times of a sort that compares every pair.
    for (const bool reversed : {false, true}) {
        const auto list = [reversed](int count) {
            std::vector<std::int32_t> numbers(std::size_t(count), 0);
            for (int i = 0; i < count; ++i)
                numbers[std::size_t(i)] = reversed ? count - i : i;
            return numbers;
        };
        constexpr int kFew = 12500, kMany = 16 * kFew;
        constexpr double kGrowthBound = 120;
        constexpr qint64 kCeilingMs = 1000;
        const std::vector<std::int32_t> few = list(kFew), many = list(kMany);
        std::vector<std::int32_t> sorted;
        const qint64 fewNs = test::FastestNs([&] {
            // The sort works in place, so the input is copied afresh inside the timed body; a
            // repeated run would otherwise get numbers already in order. The copy counts towards
            // the time but grows only in step with the length.
            sorted = few;
            SortLongArray(sorted, -1, -1);
        });
        const test::Cost manyCost = test::FastestCost([&] {
            sorted = many;
            SortLongArray(sorted, -1, -1);
        });
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << reversed;
        EXPECT_EQ(sorted.size(), std::size_t(kMany));
        EXPECT_TRUE(test::CostWithin(reversed ? "growth-reversed" : "growth", manyCost, fewNs, kGrowthBound, kCeilingMs));
    }
}

TEST_F(Order, CommitAsksAndHandsTheMapToTheCategory)
{
    Rows(docList, "docmeet", {9, 3, 7});
    // With true the call only reports whether a commit is possible: it asks nothing and hands over
    // no map.
    EXPECT_TRUE(flow->CommitDisplayOrder(true));

    ui::ScriptedAnswerer answers;
    // The answers are used up in order: Cancel meets the first commit, which must leave the
    // category uncalled, and Ok meets the second.
    answers.answer(ui::Answer::Cancel).answer(ui::Answer::Ok);
    EXPECT_FALSE(flow->CommitDisplayOrder(false));
    EXPECT_TRUE(meet->maps.isEmpty());
    // The result is false even though this commit goes through, so it is no sign of success; the
    // recorded map is the proof.
    EXPECT_FALSE(flow->CommitDisplayOrder(false));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, "現在の順番で番号を振り直します。");
    EXPECT_EQ(answers.messages[0].title, "並べ替えの確認");
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Question);
    ASSERT_EQ(meet->maps.size(), 1);
    EXPECT_EQ(meet->maps[0], BuildRenumberMap({9, 3, 7}));
    // With it goes what the list showed of each row, so that the category can tell whether its
    // records are still these.
    ASSERT_EQ(meet->shown.size(), 1);
    EXPECT_EQ(meet->shown[0].size(), 3u);
    EXPECT_EQ(meet->shown[0].at(3), (QStringList{QStringLiteral("3"), QStringLiteral("名称3")}));
}

TEST_F(Order, NothingIsAskedWhenTheOrderAlreadyFollowsTheIdsOrTheFolderCannotCommit)
{
    ui::ScriptedAnswerer answers;
    Rows(docList, "docmeet", {1});
    EXPECT_FALSE(flow->CommitDisplayOrder(true)); // a single row
    docList.clear();
    Rows(docList, "docmeet", {1, 2, 3});
    // Ids 1, 2, 3 in that order would each map to themselves, so the flow stops before the
    // question and the category call.
    flow->CommitDisplayOrder(false);
    Select("meet_shiji");
    docList.clear();
    Rows(docList, "docmeet", {3, 1});
    EXPECT_FALSE(flow->CommitDisplayOrder(true)); // meeting types order nothing
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(meet->maps.isEmpty());
}

TEST_F(Order, MovingARowCarriesItsKeyAndMovingItBackDisablesTheCommit)
{
    Rows(docList, "docmeet", {1, 2, 3});
    docList.setCurrentItem(docList.topLevelItem(1));
    ASSERT_TRUE(MoveListItemUp(&docList));
    EXPECT_EQ(Keys(docList), (QStringList{"docmeet2", "docmeet1", "docmeet3"}));
    EXPECT_EQ(docList.topLevelItem(0)->text(1), "名称2");
    EXPECT_EQ(ListRowIcon(docList.topLevelItem(0)), "DOCUMENT");
    EXPECT_EQ(ItemKey(docList.currentItem()), "docmeet2");
    // Record 2 now stands above record 1, so there is an order to commit; being the top row, it
    // can go no higher.
    EXPECT_TRUE(flow->UpdateOrderCommandStates().tools["COMMIT_SORT_ORDER"].enabled.value());
    EXPECT_FALSE(flow->UpdateOrderCommandStates().tools["MOVE_UP"].enabled.value());

    ASSERT_TRUE(MoveListItemDown(&docList));
    EXPECT_EQ(Keys(docList), (QStringList{"docmeet1", "docmeet2", "docmeet3"}));
    const ToolStatePatch p = flow->UpdateOrderCommandStates();
    // The rows follow their ids again, so nothing is left to commit, while the current row, back
    // in the middle, can move either way.
    EXPECT_FALSE(p.tools["COMMIT_SORT_ORDER"].enabled.value());
    EXPECT_TRUE(p.tools["MOVE_UP"].enabled.value());
    EXPECT_TRUE(p.tools["MOVE_DOWN"].enabled.value());

    docList.setCurrentItem(docList.topLevelItem(2));
    EXPECT_FALSE(MoveListItemDown(&docList));
}

TEST_F(Order, OriginalFilesOfTheRecordShownAreRenumberedInTheFileList)
{
    ui::ScriptedAnswerer answers;
    // This folder refuses a commit of its document list, but the file list can still be renumbered
    // here. The owning record comes from the current document row, docmeet4.
    Select("meet_shiji");
    Rows(docList, "docmeet", {4});
    Rows(fileList, "filemeet", {2, 1});
    flow->setActiveList(OrderList::FileList);
    flow->CommitDisplayOrder(false);
    ASSERT_EQ(meet->orgFileIds, (QList<std::int32_t>{4, 1})); // record 4 of the folder 指示
    // Files shown as 2, 1 take the sorted numbers 1, 2, so the two swap.
    EXPECT_EQ(meet->maps[0][2], 1);
    EXPECT_EQ(meet->maps[0][1], 2);
}

TEST_F(Order, ColumnSortAscendsFirstThenReverses)
{
    Rows(docList, "docmeet", {2, 3, 1});
    // Column 1 holds the names, which end in the id, so the order of the keys shows the order of
    // the names. Repeating the call on the same column flips the direction each time.
    SortListByColumn(&docList, 1);
    EXPECT_EQ(Keys(docList), (QStringList{"docmeet1", "docmeet2", "docmeet3"}));
    SortListByColumn(&docList, 1);
    EXPECT_EQ(Keys(docList), (QStringList{"docmeet3", "docmeet2", "docmeet1"}));
    SortListByColumn(&docList, 1);
    EXPECT_EQ(Keys(docList), (QStringList{"docmeet1", "docmeet2", "docmeet3"}));
}

TEST_F(Order, TheSubFolderNoteShowsOnTheFirstAndEveryFifthCallUntilTurnedOff)
{
    // The note depends on a stored setting, so it is switched on here rather than taken as an
    // earlier run left it.
    WriteAppSetting("Options", "ShowSortOrderMessage", 1);
    Select("meet_shiji");
    Rows(docList, "docmeet", {1, 2});
    int shown = 0;
    RenumberFlow noted(MainViews{&tree, &docList, &fileList, nullptr, nullptr},
                       RenumberFlow::Hooks{{}, {}, [&](const QString &) { return ++shown == 2; }});
    noted.setActiveList(OrderList::DocList);
    for (int i = 0; i < 6; ++i)
        noted.ShowDisplayOrderNote();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(noted.lastNote().startsWith("打合せ簿のサブフォルダでは並び順確定はおこなえません。\r\n\r\n"));
    EXPECT_EQ(ReadAppSettingLong("Options", "ShowSortOrderMessage", 1), 0);
    // Five more calls would cover a full cycle, so a note still switched on would have raised the
    // count.
    for (int i = 0; i < 5; ++i)
        noted.ShowDisplayOrderNote();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(DisplayOrderNoteText("othrs").startsWith("その他サブフォルダでは並び順確定はおこなえません。"));
    // A folder that has no such note yields an empty text.
    EXPECT_EQ(DisplayOrderNoteText("root"), "");
}

} // namespace
