// The folder tree: the fixed nodes and captions of each index standard, record nodes and counts
// from the category modules, the blue count painter, and expand / collapse.
#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "categories/CategoryModule.h"
#include "common/basMSComctlLib.h"
#include "common/NodeCountDelegate.h"
#include "views/ViewEnvironment.h"
#include "views/mdlDTFolderView.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// A category that counts and lists what the test gives it.
class CountingCategory : public CategoryModule
{
public:
    // Kept as replaceable functions, so a test can change the answer, or make it throw, even after
    // the category is registered and the tree is built.
    std::function<std::int32_t(const CategoryScope &)> count = [](const CategoryScope &) { return 0; };
    std::function<Documents(const CategoryScope &)> nodes = [](const CategoryScope &) { return Documents(); };
    Documents subFolders;
    std::int32_t Count(const CategoryScope &s) override { return count(s); }
    Documents Nodes(const CategoryScope &s) override { return nodes(s); }
    Documents SubFolders() override { return subFolders; }
};

class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpFolderTree(&tree);
    }
    void TearDown() override
    {
        // The registry is shared by all tests of the program; a category left behind would add its
        // nodes and counts to the next tree.
        for (const char *c : {category::Drawings, category::Spec, category::Meet, category::Plan, category::Othrs,
                              category::Facility, category::Build})
            RegisterCategoryModule(QLatin1String(c), nullptr);
        ResetViewEnvironment();
    }
    void Build(int rule)
    {
        // The environment comes first because the build reads the standard and the root caption
        // from it. The standard is captured by value, as the function is kept after this call has
        // returned.
        SetViewEnvironment({[rule] { return rule; }, [] { return QStringLiteral("〇〇川改修工事"); }, {}});
        BuildFolderTree(&tree);
    }
    // "key|text" of every node, depth first, indented by depth.
    QStringList Nodes() const
    {
        QStringList out;
        // The iterator visits a parent before its children, and the depth gives the number of
        // leading spaces: spec at depth 2 appears as "  spec|...". The iterator takes a non-const
        // tree, hence the cast; nothing is changed.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
            out << QString(GetNodeDepth(*it), u' ') + ItemKey(*it) + u'|' + (*it)->text(0);
        return out;
    }
    QString Tag(const char *key) const { return ItemTag(FindNodeByKey(&tree, QLatin1String(key))); }

    QTreeWidget tree;
};

TEST_F(FolderTree, CivilStandardOneHasTheLongCaptionsAndTheFixedOthrsFolders)
{
    Build(1);
    // Comparing the full list fixes order, nesting and captions at once. Counts do not show up in
    // it, because they are kept in the tag and not in the text.
    EXPECT_EQ(Nodes(), (QStringList{
                           "root|〇〇川改修工事", " drawings|発注図面 <DRAWINGS>", "  spec|特記仕様書 <SPEC>",
                           " meet|打合せ簿 <MEET>", "  meet_shiji|指示", "  meet_shodaku|承諾", "  meet_kyogi|協議",
                           "  meet_teishutsu|提出", "  meet_teiji|提示", "  meet_houkoku|報告", "  meet_tsuchi|通知",
                           "  meet_etc|(その他)", " plan|施工計画書 <PLAN>", " drawingf|完成図面 <DRAWINGF>",
                           " photo|写真 <PHOTO>", " othrs|その他資料 <OTHRS>", "  othrs_folder1|工事履行報告書",
                           "  othrs_folder2|段階確認書", "  othrs_folder-1|(その他)"}));
    EXPECT_TRUE(FindNodeByKey(&tree, "root")->isExpanded());
    EXPECT_TRUE(FindNodeByKey(&tree, "meet")->isExpanded());
}

TEST_F(FolderTree, CivilStandardSixHasShortCaptionsNoFacilityAndTheSubFoldersOfTheProject)
{
    auto othrs = std::make_shared<CountingCategory>();
    // Key, caption and id of a sub-folder that only the project knows. It has to appear in place
    // of the fixed ones, not next to them.
    othrs->subFolders.Add("othrs_folder3", "打合せ資料 <MEETING>", 3);
    // Standard 1's fixed sub-folders are not used for 6.
    RegisterCategoryModule(category::Othrs, othrs);
    Build(6);
    EXPECT_EQ(Nodes(), (QStringList{
                           "root|〇〇川改修工事", " drawings|発注図 <DRAWINGS>", "  spec|特記仕様書 <SPEC>",
                           " meet|打合せ簿 <MEET>", "  meet_shiji|指示", "  meet_shodaku|承諾", "  meet_kyogi|協議",
                           "  meet_teishutsu|提出", "  meet_teiji|提示", "  meet_houkoku|報告", "  meet_tsuchi|通知",
                           "  meet_etc|(その他)", " plan|施工計画書 <PLAN>", " drawingf|完成図 <DRAWINGF>",
                           " photo|写真 <PHOTO>", " othrs|その他資料 <OTHRS>", "  othrs_folder3|打合せ資料 <MEETING>"}));
}

TEST_F(FolderTree, CivilStandardElevenHasNoTeijiAndTheSpecialNames)
{
    Build(11);
    // Compared with standard 6, meet_teiji is gone, spec has another caption, and facility follows
    // as the last node.
    EXPECT_EQ(Nodes(), (QStringList{
                           "root|〇〇川改修工事", " drawings|発注図 <DRAWINGS>", "  spec|特別仕様書 <SPEC>",
                           " meet|打合せ簿 <MEET>", "  meet_shiji|指示", "  meet_shodaku|承諾", "  meet_kyogi|協議",
                           "  meet_teishutsu|提出", "  meet_houkoku|報告", "  meet_tsuchi|通知", "  meet_etc|(その他)",
                           " plan|施工計画書 <PLAN>", " drawingf|完成図 <DRAWINGF>", " photo|写真 <PHOTO>",
                           " othrs|その他資料 <OTHRS>", " facility|完成図書 <FACILITY>"}));
}

TEST_F(FolderTree, BuildingWorksHasTheTenKindsWithTheirItemsThenPhoto)
{
    auto build = std::make_shared<CountingCategory>();
    build->nodes = [](const CategoryScope &s) {
        Documents d;
        // All ten kinds belong to one category and are told apart by the kind key. Answering for
        // b_plan alone shows that a record lands under its own kind and no other.
        if (s.kindKey == "b_plan")
            d.Add("dirb_plan12", "総合施工計画書", 12);
        return d;
    };
    RegisterCategoryModule(category::Build, build);
    Build(14);
    EXPECT_EQ(Nodes(), (QStringList{"root|〇〇川改修工事", " b_plan|施工計画書 <PLAN>", "  dirb_plan12|総合施工計画書",
                                    " b_sched|工程表 <SCHEDULE>", " b_meet|打合せ簿 <MEET>",
                                    " b_mater|機材関係資料 <MATERIAL>", " b_proce|施工関係資料 <PROCESS>",
                                    " b_inspe|検査関係資料 <INSPECT>", " b_salva|発生材関係資料 <SALVAGE>",
                                    " b_drawf|完成図 <DRAWINGF>", " b_maint|保全に関する資料 <MAINT>",
                                    " b_othrs|その他資料 <OTHRS>", " photo|写真管理"}));
    QTreeWidgetItem *item = FindNodeByKey(&tree, "dirb_plan12");
    // Records and folders use different closed images: "docclose" for a record, "close" for a
    // folder.
    EXPECT_EQ(item->data(0, kImageKeyRole).toString(), "docclose");
    EXPECT_EQ(FindNodeByKey(&tree, "b_plan")->data(0, kImageKeyRole).toString(), "close");
}

TEST_F(FolderTree, RecordNodesFollowTheirFolderAndAFailingListSkipsOnlyItsFolder)
{
    auto meet = std::make_shared<CountingCategory>();
    meet->nodes = [](const CategoryScope &s) -> Documents {
        // Selector 3 is meet_kyogi and 1 is meet_shiji. The failure comes after the first folder
        // has its record and before the rest of the tree is built, so both sides of it can be
        // checked.
        if (s.selector == 3)
            throw std::runtime_error("list unreadable");
        Documents d;
        if (s.selector == 1)
            d.Add("dirmeet4", "協議簿4", 4);
        return d;
    };
    auto plan = std::make_shared<CountingCategory>();
    plan->nodes = [](const CategoryScope &) {
        Documents d;
        d.Add("dirplan1", "施工計画書1", 1);
        return d;
    };
    RegisterCategoryModule(category::Meet, meet);
    RegisterCategoryModule(category::Plan, plan);
    Build(1);
    EXPECT_EQ(ItemKey(FindNodeByKey(&tree, "dirmeet4")->parent()), "meet_shiji");
    EXPECT_EQ(ItemKey(FindNodeByKey(&tree, "dirplan1")->parent()), "plan");
    // The folder whose list failed keeps its own node, and the last node of the tree shows that
    // the build went on to the end.
    EXPECT_NE(FindNodeByKey(&tree, "meet_kyogi"), nullptr);
    EXPECT_NE(FindNodeByKey(&tree, "othrs_folder-1"), nullptr);
}

TEST_F(FolderTree, CountsShowInTheTagsAndNothingForZeroOrAFailedCount)
{
    EXPECT_EQ(FormatNodeCount(12), "(12)");
    // Zero and negative numbers both give an empty text, so no "(0)" is shown beside a folder.
    EXPECT_EQ(FormatNodeCount(0), "");
    EXPECT_EQ(FormatNodeCount(-3), "");

    auto drawings = std::make_shared<CountingCategory>();
    // One category counts for both drawing folders. The table code separates them: 27 gives 12 for
    // drawings, and 31 gives 0 for drawingf.
    drawings->count = [](const CategoryScope &s) { return s.tableCode == 27 ? 12 : 0; };
    auto othrs = std::make_shared<CountingCategory>();
    othrs->count = [](const CategoryScope &s) -> std::int32_t {
        // A count that throws must look like zero: othrs_folder2 gets an empty tag while its
        // neighbours keep theirs.
        if (s.selector == 2)
            throw std::runtime_error("no table");
        // 0 asks for the whole folder and gives 5, -1 for the remainder folder and gives 4, and
        // folder 1 gives 1.
        return s.selector == 0 ? 5 : s.selector == -1 ? 4 : 1;
    };
    RegisterCategoryModule(category::Drawings, drawings);
    RegisterCategoryModule(category::Othrs, othrs);
    Build(2);
    EXPECT_EQ(Tag("drawings"), "(12)");
    EXPECT_EQ(Tag("drawingf"), "");
    EXPECT_EQ(Tag("photo"), "");
    EXPECT_EQ(Tag("othrs"), "(5)");
    EXPECT_EQ(Tag("othrs_folder1"), "(1)");
    EXPECT_EQ(Tag("othrs_folder2"), "");
    EXPECT_EQ(Tag("othrs_folder-1"), "(4)");

    // Swaps the counts without a rebuild. Each refresh has to ask the category again and write the
    // tag either way: drawings goes from "(12)" to empty, drawingf from empty to "(1)".
    drawings->count = [](const CategoryScope &s) { return s.tableCode == 31 ? 1 : 0; };
    RefreshDrawingSFolderNode(&tree);
    RefreshDrawingFFolderNode(&tree);
    EXPECT_EQ(Tag("drawings"), "");
    EXPECT_EQ(Tag("drawingf"), "(1)");
}

TEST_F(FolderTree, TheCountIsPaintedInBlueRightOfTheNodeText)
{
    Build(1);
    tree.resize(400, 400);
    // Grabs the painted viewport and looks for one clearly blue pixel. The limits leave a margin
    // for smoothed text edges, whose colours are mixed with the background.
    auto shotHasBlue = [this] {
        const QImage shot = tree.viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                    return true;
            }
        return false;
    };
    // Without any count there must be no blue; only then does blue found later prove that the
    // count was painted.
    EXPECT_FALSE(shotHasBlue());
    SetItemTag(FindNodeByKey(&tree, "plan"), FormatNodeCount(7));
    // A selected row may be drawn with a blue highlight, which would pass for the count.
    tree.clearSelection();
    EXPECT_TRUE(shotHasBlue());

    auto *painter = qobject_cast<NodeCountDelegate *>(tree.itemDelegate());
    ASSERT_NE(painter, nullptr);
    QStyleOptionViewItem option;
    // Takes font and palette from the tree, so the width measured below is that of the font the
    // node is drawn with.
    option.initFrom(&tree);
    const QModelIndex plan = tree.indexFromItem(FindNodeByKey(&tree, "plan"));
    option.rect = tree.visualRect(plan);
    const QRect count = painter->countRect(option, plan);
    // The text width is added to the left edge of the row, so the count has to start beyond the
    // caption and cannot cover it.
    EXPECT_GT(count.left(), option.rect.left() + option.fontMetrics.horizontalAdvance("施工計画書 <PLAN>"));
    // The count area reaches to the right edge of the visible part of the tree.
    EXPECT_EQ(count.right(), tree.viewport()->rect().right());
}

TEST_F(FolderTree, CollapseAllSelectsTheCategoryOfTheSelectedRecordAndKeepsRootOpen)
{
    auto plan = std::make_shared<CountingCategory>();
    plan->nodes = [](const CategoryScope &) {
        Documents d;
        d.Add("dirplan1", "施工計画書1", 1);
        return d;
    };
    RegisterCategoryModule(category::Plan, plan);
    Build(1);
    // No node and the root both give depth 0, so 0 alone does not prove that there is a node. plan
    // is at 1 and its record at 2.
    EXPECT_EQ(GetNodeDepth(nullptr), 0);
    EXPECT_EQ(GetNodeDepth(FindNodeByKey(&tree, "root")), 0);
    EXPECT_EQ(GetNodeDepth(FindNodeByKey(&tree, "dirplan1")), 2);

    tree.setCurrentItem(FindNodeByKey(&tree, "dirplan1"));
    // Collapsing would hide the selected record, so the selection moves up to its category at
    // depth 1. That node is returned as well, which lets the caller act on the new selection.
    QTreeWidgetItem *reached = CollapseFolderTree(&tree);
    EXPECT_EQ(ItemKey(reached), "plan");
    EXPECT_EQ(ItemKey(tree.currentItem()), "plan");
    EXPECT_FALSE(FindNodeByKey(&tree, "meet")->isExpanded());
    // Root is the exception: if it were collapsed too, no category would remain visible.
    EXPECT_TRUE(FindNodeByKey(&tree, "root")->isExpanded());

    ExpandFolderTree(&tree);
    EXPECT_TRUE(FindNodeByKey(&tree, "plan")->isExpanded());
    // This node has no children here, yet it counts as expanded as well.
    EXPECT_TRUE(FindNodeByKey(&tree, "meet_shiji")->isExpanded());
}

} // namespace
