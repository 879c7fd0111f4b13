// The main window's views joined to their rules: a node click reaches the panes, the hint labels
// and the tool states; a click on a list row shows its record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include "categories/CategoryModule.h"
#include "categories/CategoryRows.h"
#include "categories/mdlRuleCommon.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/DocumentList.h"
#include "views/MainViewsWiring.h"
#include "views/ViewEnvironment.h"
#include "views/mdlDTFolderView.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// List offers records 1 and 2 whatever the scope, and Grid notes the id it is asked for, so the
// test can tell from shown which record the detail pane requested.
class PlanCategory : public CategoryModule
{
public:
    QList<std::int32_t> shown;
    // The window reads a folder's list row by row.
    void List(const CategoryScope &, ListSink &sink) override
    {
        // The layout goes to the sink before the rows, and each row carries one text because one
        // column is declared.
        ListLayout layout;
        layout.columns = {{u"planname", u"名称", 2700, false}};
        sink.Layout(layout);
        for (int id : {1, 2})
            sink.Row(ListRow{QStringLiteral("docplan%1").arg(id),
                             CategoryItem{QLatin1String(category::Plan), ItemKind::Record, {}, id, 0},
                             QStringLiteral("DOCUMENT"), RowFile{}, {QString::number(id)}});
    }
    GridContent Grid(std::int32_t id, const CategoryScope &) override
    {
        shown << id;
        return {};
    }
};

TEST(ViewsWiring, ANodeClickLaysOutThePanesShowsTheHintAndAListClickShowsTheRecord)
{
    // Environment and category registration outlive the objects of this test, so both are in place
    // before the tree is built and undone at the end.
    SetViewEnvironment({[] { return 1; }, [] { return QStringLiteral("工事"); }, {}});
    auto plan = std::make_shared<PlanCategory>();
    RegisterCategoryModule(category::Plan, plan);
    QTreeWidget tree, docList, fileList;
    DetailGrid grid;
    QLabel picture, title, detail;
    SetUpFolderTree(&tree);
    SetUpDocumentList(&docList);
    SetUpFileList(&fileList);
    BuildFolderTree(&tree);

    // A pane number of -1 tells a hook that never ran from one that delivered a value.
    int panes = -1;
    ToolStatePatch applied;
    MainViewsHooks hooks;
    // The hooks refer to locals by reference or pointer; wiring is declared after them and so is
    // destroyed before them.
    hooks.layOut = [&](int p) { panes = p; };
    hooks.applyTools = [&](const ToolStatePatch &p) { applied = p; };
    hooks.imgInfo = &picture;
    hooks.lblInfoTitle = &title;
    hooks.lblInfoDetail = &detail;
    MainViewsWiring wiring(MainViews{&tree, &docList, &fileList, &grid, nullptr}, hooks);

    QTreeWidgetItem *node = FindNodeByKey(&tree, "plan");
    tree.setCurrentItem(node);
    node->setSelected(true);
    ASSERT_TRUE(wiring.selection().treeClickPending());
    // Selecting the node has only left a click pending; calling the handler directly runs it now,
    // without the event loop.
    wiring.selection().HandleTreeClick();
    EXPECT_EQ(panes, 7);
    EXPECT_EQ(docList.topLevelItemCount(), 2);
    EXPECT_TRUE(applied.tools.contains("EDIT_DELETE"));
    EXPECT_TRUE(applied.tools.contains("COMMIT_SORT_ORDER"));
    EXPECT_EQ(plan->shown, QList<std::int32_t>{0}); // no row selected yet: the empty plan

    QTreeWidgetItem *row = docList.topLevelItem(1);
    docList.setCurrentItem(row);
    // Changing the current item does not emit itemClicked, so the signal is sent by hand. Row
    // index 1 is docplan2, hence id 2 below.
    emit docList.itemClicked(row, 0);
    EXPECT_EQ(plan->shown.last(), 2);

    // A hint is title and detail in one string, parted by a null character.
    wiring.ShowHint(QStringLiteral("施工計画書") + QChar(0) + QStringLiteral("施工計画書ファイルです。"));
    EXPECT_EQ(title.text(), "施工計画書");
    EXPECT_EQ(detail.text(), "施工計画書ファイルです。");
    // A label without a parent counts as hidden until something shows it, so this cannot pass by
    // default.
    EXPECT_FALSE(picture.isHidden());
    wiring.ShowHint(QString());
    EXPECT_TRUE(picture.isHidden());
    EXPECT_EQ(title.text(), "");

    RegisterCategoryModule(category::Plan, nullptr);
    ResetViewEnvironment();
}

} // namespace
