// Tree walks, keyed look-ups, branch copies and row swaps on the Qt tree and list widgets.
#include "common/basMSComctlLib.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using dt::NodeRelationship;

namespace DT_FILE_LOCAL {

// a
// ├ a1
// │ └ a11
// └ a2
// b
struct SmallTree
{
    // The tree owns its items, so the pointers below hold only as long as this object lives.
    QTreeWidget tree;
    QTreeWidgetItem *a, *a1, *a11, *a2, *b;
    SmallTree()
    {
        // The order of adding (a, b, a1, a2, a11) differs on purpose from the depth-first order
        // (a, a1, a11, a2, b), so a walk that merely followed creation would fail.
        a = dt::AddNode(&tree, nullptr, NodeRelationship::Last, "a", "A");
        b = dt::AddNode(&tree, nullptr, NodeRelationship::Last, "b", "B");
        a1 = dt::AddNode(&tree, a, NodeRelationship::Child, "a1", "A1");
        a2 = dt::AddNode(&tree, a, NodeRelationship::Child, "a2", "A2");
        a11 = dt::AddNode(&tree, a1, NodeRelationship::Child, "a11", "A11");
    }
};

TEST(TreeWalk, LevelsAndDepthFirstOrderBothWays)
{
    SmallTree t;
    // Levels count from 1 at the top, which leaves 0 for no node; a11 lies under a1 under a, hence
    // 3.
    EXPECT_EQ(dt::GetNodeLevel(nullptr), 0);
    EXPECT_EQ(dt::GetNodeLevel(t.a), 1);
    EXPECT_EQ(dt::GetNodeLevel(t.a11), 3);

    const QList<QTreeWidgetItem *> order{t.a, t.a1, t.a11, t.a2, t.b};
    QList<QTreeWidgetItem *> forward;
    for (QTreeWidgetItem *n = t.a; n; n = dt::GetNextNode(n))
        forward.append(n);
    EXPECT_EQ(forward, order);
    EXPECT_EQ(dt::GetNextNode(t.b), nullptr);

    QList<QTreeWidgetItem *> backward;
    // Prepending turns the backward walk round, so both directions compare with the same list.
    for (QTreeWidgetItem *n = t.b; n; n = dt::GetPreviousNode(n))
        backward.prepend(n);
    EXPECT_EQ(backward, order);

    // From a11, which has no next sibling, the search climbs to a1 and takes its sibling a2; from
    // a2 it climbs to a and takes b.
    EXPECT_EQ(dt::GetNextAncestorSibling(t.a11), t.a2);
    EXPECT_EQ(dt::GetNextAncestorSibling(t.a2), t.b);
    EXPECT_EQ(dt::GetNextAncestorSibling(t.b), nullptr);
    // The last descendant follows last children, so it is a2 and not the deeper a11; a leaf is its
    // own.
    EXPECT_EQ(dt::GetLastDescendant(t.a), t.a2);
    EXPECT_EQ(dt::GetLastDescendant(t.b), t.b);
}

TEST(TreeKeys, FindByExactKeyAndPlaceByRelationship)
{
    SmallTree t;
    EXPECT_EQ(dt::FindNodeByKey(&t.tree, "a11"), t.a11);
    // "A11" is the node's text; as a key it differs in case and must not match.
    EXPECT_EQ(dt::FindNodeByKey(&t.tree, "A11"), nullptr);
    EXPECT_EQ(dt::FindListItemByKey(&t.tree, "a11"), nullptr); // rows are top-level items only
    EXPECT_EQ(dt::FindListItemByKey(&t.tree, "b"), t.b);

    // First goes ahead of a1 among its siblings, giving f, a1, a2; Previous then makes it f, a1,
    // p, a2, so p has index 2.
    QTreeWidgetItem *first = dt::AddNode(&t.tree, t.a1, NodeRelationship::First, "f", "F");
    QTreeWidgetItem *before = dt::AddNode(&t.tree, t.a2, NodeRelationship::Previous, "p", "P");
    QTreeWidgetItem *after = dt::AddNode(&t.tree, t.a, NodeRelationship::Next, "n", "N");
    EXPECT_EQ(t.a->child(0), first);
    EXPECT_EQ(t.a->child(2), before);
    EXPECT_EQ(t.tree.topLevelItem(1), after);
}

// Rows that hold their own key and change it without a word to the list; the lookups read every key
// again when told, at their next lookup, whatever came and went in between.
TEST(TreeKeys, KeysChangedQuietlyAreFoundAfterTheListIsToldAndChangedMeanwhile)
{
    struct OwnKeyRow : QTreeWidgetItem
    {
        QString key;
        QVariant data(int column, int role) const override
        {
            // The key comes straight from the field, so assigning to it raises no item change
            // signal as setData would.
            return column == 0 && role == dt::kItemKeyRole ? QVariant(key) : QTreeWidgetItem::data(column, role);
        }
    };
    QTreeWidget list;
    OwnKeyRow *rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = new OwnKeyRow;
        rows[i]->key = QStringLiteral("k%1").arg(i + 1);
        list.addTopLevelItem(rows[i]);
    }
    // This lookup reads the keys before the swap, so the later ones must not rely on what it
    // found.
    EXPECT_EQ(dt::FindListItemByKey(&list, "k1"), rows[0]);
    std::swap(rows[0]->key, rows[2]->key);
    // No lookup runs between this call and the next two changes, so the fresh read must cope with
    // a row gone and another added under the same key, k2.
    dt::ReindexKeys(&list);
    delete rows[1];
    QTreeWidgetItem *added = dt::AddNode(&list, nullptr, NodeRelationship::Last, "k2", "new");
    EXPECT_EQ(dt::FindListItemByKey(&list, "k1"), rows[2]);
    EXPECT_EQ(dt::FindListItemByKey(&list, "k3"), rows[0]);
    EXPECT_EQ(dt::FindListItemByKey(&list, "k2"), added);
    // Told nothing, the lookups follow the list again as before.
    delete added;
    EXPECT_EQ(dt::FindListItemByKey(&list, "k2"), nullptr);
}

TEST(CopyTreeBranch, CopiesTheWholeBranchWithKeysOnlyWhenAsked)
{
    SmallTree t;
    QTreeWidget target;
    // Nothing is copied from a null source, so the next copy is still top-level item 0.
    EXPECT_EQ(dt::CopyTreeBranch(&target, nullptr, NodeRelationship::Last, nullptr, 1), 0);
    // The result counts the copied nodes: a, a1, a11 and a2 make 4.
    EXPECT_EQ(dt::CopyTreeBranch(&target, nullptr, NodeRelationship::Last, t.a, 1), 4);
    QTreeWidgetItem *copy = target.topLevelItem(0);
    EXPECT_EQ(dt::ItemKey(copy), "a");
    EXPECT_EQ(copy->child(0)->child(0)->text(0), "A11");
    EXPECT_EQ(copy->child(1)->text(0), "A2");

    // The branch a1 with a11 lands behind the two children already copied, at index 2. Its key
    // stays empty, as the target already holds an "a1".
    EXPECT_EQ(dt::CopyTreeBranch(&target, copy, NodeRelationship::Child, t.a1, 0), 2);
    EXPECT_EQ(copy->child(2)->text(0), "A1");
    EXPECT_EQ(dt::ItemKey(copy->child(2)), "");
}

TEST(SwapListItems, ExchangesRowsIncludingKeysAndTags)
{
    QTreeWidget list;
    list.setColumnCount(2);
    QTreeWidgetItem *r1 = dt::AddNode(&list, nullptr, NodeRelationship::Last, "K1", "one");
    QTreeWidgetItem *r2 = dt::AddNode(&list, nullptr, NodeRelationship::Last, "K2", "two");
    // Sub-text and selection start on r1, tag, check mark and bold on r2, so each has to cross
    // over to be seen.
    r1->setText(1, "sub1");
    dt::SetItemTag(r2, "tag2");
    r2->setCheckState(0, Qt::Checked);
    QFont bold = r2->font(0);
    bold.setBold(true);
    r2->setFont(0, bold);
    r1->setSelected(true);

    // The contents change places while the item pointers stay in their rows: r1 is still the first
    // row but now carries K2.
    ASSERT_TRUE(dt::SwapListItems(&list, r1, r2));
    EXPECT_EQ(dt::ItemKey(r1), "K2");
    EXPECT_EQ(dt::ItemKey(r2), "K1");
    EXPECT_EQ(r1->text(0), "two");
    EXPECT_EQ(r2->text(1), "sub1");
    EXPECT_EQ(dt::ItemTag(r1), "tag2");
    EXPECT_EQ(r1->checkState(0), Qt::Checked);
    EXPECT_TRUE(r1->font(0).bold());
    EXPECT_FALSE(r2->font(0).bold());
    EXPECT_TRUE(r2->isSelected());
    EXPECT_FALSE(r1->isSelected());
    // The key lookup follows the swap without a call to ReindexKeys.
    EXPECT_EQ(dt::FindListItemByKey(&list, "K1"), r2);

    EXPECT_FALSE(dt::SwapListItems(&list, r1, nullptr));
}

TEST(ListViewHeader, FlatHeaderIsNoLongerClickable)
{
    QTreeWidget list;
    list.header()->setSectionsClickable(true);
    EXPECT_TRUE(dt::MakeListViewHeaderFlat(&list));
    EXPECT_FALSE(list.header()->sectionsClickable());
    EXPECT_FALSE(dt::MakeListViewHeaderFlat(nullptr));
}

} // namespace
