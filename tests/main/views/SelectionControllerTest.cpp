// The views follow the selection: panes and fillers by the clicked node, the record shown for a
// node or list row, the hints with the folder names of the standard, and the delete and file
// command states.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "categories/CategoryModule.h"
#include "categories/GridRowDefs.h"
#include "common/basMSComctlLib.h"
#include "views/DetailGrid.h"
#include "views/SelectionController.h"
#include "views/SelectionRules.h"
#include "views/ViewEnvironment.h"
#include "views/mdlDTFolderView.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Records which part of the record display the views asked of a category, with which arguments.
class RecordingCategory : public CategoryModule
{
public:
    // The log is borrowed, not owned: every recorder of the fixture writes to the same list, so
    // its entries stand in call order across categories. A recorder must not outlive the list it
    // was given.
    RecordingCategory(QString name, QStringList *log) : name_(std::move(name)), log_(log) {}
    // Logs table code, selector and kind key. An empty kind key leaves nothing after the last
    // comma, as in "drawings.list(27,0,)". The sink is left untouched, so a fill adds no rows to
    // the document list and the tests add theirs through SelectRow.
    void List(const CategoryScope &s, ListSink &) override
    {
        *log_ << QStringLiteral("%1.list(%2,%3,%4)").arg(name_).arg(s.tableCode).arg(s.selector).arg(s.kindKey);
    }
    GridContent Grid(std::int32_t id, const CategoryScope &s) override
    {
        *log_ << QStringLiteral("%1.grid(%2,%3)").arg(name_).arg(id).arg(s.tableCode);
        // Empty content keeps the tests on which record was asked for. It also lets the spec test
        // see a grid end up with no rows and no columns.
        return {};
    }
    ListContent FileList(std::int32_t id, const CategoryScope &s) override
    {
        *log_ << QStringLiteral("%1.files(%2,%3)").arg(name_).arg(id).arg(s.tableCode);
        return {};
    }
    // Logged without arguments, since only its place before the grid and file entries matters.
    void PrepareRecord() override { *log_ << name_ + ".prepare"; }

private:
    QString name_;
    QStringList *log_;
};

// Runs a real controller on real widgets, with recorders in place of the categories. A test moves
// the selection with Click or SelectRow and then reads the log, the visible panes, or what the
// hooks stored.
class Selection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first function gives the standard, here 1, and the second the caption of the root
        // node. Both have to be in place before the tree is built from them.
        SetViewEnvironment({[] { return 1; }, [] { return QStringLiteral("工事"); }, {}});
        // Each category gets its own recorder under its own name, all sharing one log. The
        // registry outlives a single test, which is why TearDown has to empty it again.
        for (const char *c : {category::Drawings, category::Spec, category::Meet, category::Plan, category::Othrs,
                              category::Facility, category::Build})
            RegisterCategoryModule(QLatin1String(c),
                                   std::make_shared<RecordingCategory>(QLatin1String(c), &log));
        SetUpFolderTree(&tree);
        BuildFolderTree(&tree);
        // The recorders supply no record nodes, so the one the tests click is added by hand. Its
        // key ends in the record id: "dirmeet5" is record 5.
        AddFolderNode(&tree, FindNodeByKey(&tree, "meet_kyogi"), "dirmeet5", "協議5", "docclose");
        // The controller receives plain pointers to the fixture's widgets. It starts with empty
        // hooks, and the ones the tests need are set through hooks() below.
        controller = std::make_unique<SelectionController>(MainViews{&tree, &docList, &fileList, &grid, nullptr},
                                                           SelectionHooks{});
        controller->hooks().photoNotice = [this](bool shown) { photoNotice = shown; };
        // The widgets are never shown here and so cannot hold the real focus. Answering true for
        // whichever widget is asked about lets the code that depends on focus run.
        controller->hooks().holdsFocus = [](QWidget *) { return true; };
        controller->hooks().showHint = [this](const QString &h) { hint = h; };
    }
    void TearDown() override
    {
        // Registering null takes a category out again. Without this the registry would keep
        // recorders whose log pointer dangles once the fixture is destroyed.
        for (const char *c : {category::Drawings, category::Spec, category::Meet, category::Plan, category::Othrs,
                              category::Facility, category::Build})
            RegisterCategoryModule(QLatin1String(c), nullptr);
        ResetViewEnvironment();
    }
    // Imitates a user's click: the node becomes current and selected first, then the controller is
    // told of the click and made to handle it at once. The log is cleared in between, so it holds
    // only what the click itself caused.
    void Click(const char *key)
    {
        QTreeWidgetItem *node = FindNodeByKey(&tree, QLatin1String(key));
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, with the
        // log and panes as they were before.
        ASSERT_NE(node, nullptr) << key;
        tree.setCurrentItem(node);
        node->setSelected(true);
        log.clear();
        controller->NodeClick(node);
        controller->HandleTreeClick();
    }
    // Appends a new row, owned by the list, and makes it the selected one. Rows added earlier are
    // not removed here.
    void SelectRow(const QString &key)
    {
        auto *row = new QTreeWidgetItem(&docList);
        SetItemKey(row, key);
        docList.setCurrentItem(row);
        row->setSelected(true);
    }

    QStringList log;
    QTreeWidget tree, docList, fileList;
    DetailGrid grid;
    // Declared after the widgets it points to, so it is destroyed before them.
    std::unique_ptr<SelectionController> controller;
    bool photoNotice = false;
    QString hint;
};

TEST_F(Selection, EachFolderFillsTheListOfItsCategoryAndShowsItsPanes)
{
    struct Case
    {
        const char *key;
        // The number adds up one bit per pane. 1 is the document list, so 7 is the list with both
        // other panes, 6 is those two without the list, and 3 is the list with the pane of value
        // 2.
        int panes;
        // Only the first log entry is compared, because after the list is filled the record
        // display may add entries of its own.
        QString firstFill;
    };
    // Both drawing folders go to one category and differ by table code, 27 against 31. Under meet
    // and othrs the selector tells the sub-folders apart: 0 is the whole folder, 3 is meet_kyogi,
    // and -1 is the remainder folder such as meet_etc.
    for (const Case &c : {Case{"drawings", 3, "drawings.list(27,0,)"}, Case{"drawingf", 3, "drawings.list(31,0,)"},
                          Case{"meet", 7, "meet.list(0,0,)"}, Case{"meet_kyogi", 7, "meet.list(0,3,)"},
                          Case{"meet_etc", 7, "meet.list(0,-1,)"}, Case{"othrs_folder-1", 7, "othrs.list(0,-1,)"},
                          Case{"othrs", 7, "othrs.list(0,0,)"}, Case{"plan", 7, "plan.list(0,0,)"}}) {
        Click(c.key);
        EXPECT_EQ(controller->visiblePanes(), c.panes) << c.key;
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_FALSE(log.isEmpty()) << c.key;
        EXPECT_EQ(log.first(), c.firstFill) << c.key;
    }
}

TEST_F(Selection, AMeetingRecordNodeHidesTheListAndShowsTheRecordAfterThePhotoLog)
{
    // A selected row of another category is set up on purpose. The record shown must come from the
    // clicked node, id 5, and not from this row, id 9.
    SelectRow("docplan9");
    Click("dirmeet5");
    EXPECT_EQ(controller->visiblePanes(), 6);
    // The whole log is compared, so this also shows that no list fill took place and that the
    // record is prepared before its grid and files are read.
    EXPECT_EQ(log, (QStringList{"meet.prepare", "meet.grid(5,0)", "meet.files(5,0)"}));
    EXPECT_EQ(docList.topLevelItemCount(), 1); // the document list keeps its rows
}

TEST_F(Selection, AClickOnANodeThatARebuildRemovedIsDropped)
{
    // The rebuild deletes the node that was just clicked. As dirmeet5 was added by hand, it does
    // not come back either, so the handler has to notice this without touching the old pointer.
    controller->NodeClick(FindNodeByKey(&tree, "dirmeet5"));
    BuildFolderTree(&tree);
    log.clear();
    controller->HandleTreeClick();
    EXPECT_TRUE(log.isEmpty());
    // The dropped click must not stay pending, or a later call would take it up again.
    EXPECT_FALSE(controller->treeClickPending());
}

TEST_F(Selection, SpecShowsOnlyTheListWithTheGridResetAndPhotoShowsTheNotice)
{
    // Gives the grid a size first, so that the zeros below prove a reset and not just a grid that
    // was never filled.
    grid.setCols(3);
    grid.setRows(5);
    Click("spec");
    EXPECT_EQ(controller->visiblePanes(), 1);
    EXPECT_EQ(log.first(), "spec.list(0,0,)");
    EXPECT_TRUE(log.contains("spec.grid(0,0)")); // the folder itself: nothing to show
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_FALSE(photoNotice);

    // Photo has no recorder and shows no pane at all; the notice takes their place. The next click
    // on another folder has to take the notice away again.
    Click("photo");
    EXPECT_EQ(controller->visiblePanes(), 0);
    EXPECT_TRUE(photoNotice);
    Click("plan");
    EXPECT_FALSE(photoNotice);
    // No row selected under plan: the empty plan (id 0).
    EXPECT_TRUE(log.contains("plan.grid(0,0)"));
}

TEST_F(Selection, TheSelectedListRowDecidesTheRecordOfACategoryFolder)
{
    // The folder is clicked before the row is selected because both are needed: the table code 27
    // comes from the node, the id 12 from the row key "docdrws12".
    Click("drawings");
    SelectRow("docdrws12");
    log.clear();
    controller->ShowSelectedRecord();
    // No list entry appears: showing another record of the same folder must not refill the list
    // that holds the selection.
    EXPECT_EQ(log, (QStringList{"drawings.prepare", "drawings.grid(12,27)", "drawings.files(12,27)"}));
    // These functions work on the views alone, so a second set of pointers to the same widgets
    // serves as well as the controller's own.
    const MainViews views{&tree, &docList, &fileList, &grid, nullptr};
    EXPECT_EQ(GetSelectedDrawingID(views), 12);
    // 0 stands for the drawings folder and -1 for drawingf, as the click below shows.
    EXPECT_EQ(GetDrawingFolderType(views), 0);
    Click("drawingf");
    EXPECT_EQ(GetDrawingFolderType(views), -1);
    EXPECT_EQ(GetSelectedDrawingID(views), 0); // the row is a drawing of the other folder
}

TEST(SelectionRules, HintIdsByNodeAndStandard)
{
    struct Case
    {
        QString K, P;
        int rule, tree, list, file;
    };
    // 40001 is the general hint, given where a node has none of its own; the unknown key gets it
    // for all three. The standard matters for othrs, whose tree hint is 40025 under 1 but 40055
    // under 6. Nodes of standard 14 have ids ten apart: b_drawf gives 40110, 40120 and 40130. Its
    // record node dirb_drawf4 takes 40120 as its tree hint, the one its folder uses for the list.
    for (const Case &c : {Case{"", "", 1, 0, 40001, 40001}, Case{"root", "", 1, 40010, 40001, 40001},
                          Case{"meet_teiji", "meet", 6, 40018, 40037, 40050},
                          Case{"meet_etc", "meet", 6, 40021, 40040, 40050}, Case{"othrs", "root", 1, 40025, 40044, 40050},
                          Case{"othrs", "root", 6, 40055, 40044, 40050},
                          Case{"othrs_folder2", "othrs", 2, 40027, 40046, 40050},
                          Case{"othrs_folder-1", "othrs", 1, 40028, 40047, 40050},
                          Case{"othrs_folder7", "othrs", 6, 40056, 40044, 40053},
                          Case{"dirplan3", "plan", 6, 40041, 40001, 40052},
                          Case{"b_maint", "root", 14, 40108, 40118, 40128},
                          Case{"b_drawf", "root", 14, 40110, 40120, 40130},
                          Case{"dirb_drawf4", "b_drawf", 14, 40120, 40001, 40130},
                          Case{"unknown", "root", 6, 40001, 40001, 40001}}) {
        // The standard belongs in the message because the key alone is ambiguous: othrs occurs
        // with 1 and with 6.
        const std::string what = c.K.toStdString() + "/" + std::to_string(c.rule);
        EXPECT_EQ(TreeNodeHintId(c.K, c.P, c.rule), c.tree) << what;
        EXPECT_EQ(ListHintId(c.K, c.P, c.rule), c.list) << what;
        EXPECT_EQ(FileListHintId(c.K, c.P, c.rule), c.file) << what;
    }
}

TEST_F(Selection, HintsUseTheFolderNamesOfTheAppliedStandard)
{
    // Only the environment changes; the tree is still the one built for standard 1. The title must
    // follow 6 all the same, so the standard has to be read when the hint is made.
    SetViewEnvironment({[] { return 6; }, {}, {}});
    Click("drawings");
    controller->ShowTreeNodeHint();
    QString title, detail;
    SplitHint(hint, &title, &detail);
    EXPECT_EQ(title, "発注図フォルダ");

    SetViewEnvironment({[] { return 11; }, {}, {}});
    // Here a rebuild is needed, because the tree of standard 1 has no facility node to click.
    SetUpFolderTree(&tree);
    BuildFolderTree(&tree);
    Click("facility");
    controller->ShowTreeNodeHint();
    SplitHint(hint, &title, &detail);
    EXPECT_EQ(title, "完成図書フォルダ");
    EXPECT_TRUE(detail.startsWith("完成図書管理ファイル(FACILITY.XML)"));

    // A text without a detail part becomes the title as a whole. The detail still holds the
    // previous hint at this point, so it has to be emptied, not left alone.
    SplitHint("タイトルだけ", &title, &detail);
    EXPECT_EQ(title, "タイトルだけ");
    EXPECT_EQ(detail, "");
}

TEST(SelectionRules, DeleteIsOfferedOnlyForRecordsFilesAndDeletableCells)
{
    using F = FocusedView;
    struct Case
    {
        DeleteStateInput in;
        bool enabled;
    };
    // Sets the focus and the keys only. All other fields keep their defaults, so a row key given
    // here does not yet mean that the row is shown.
    auto in = [](F f, QString K, QString P, QString D = {}, QString Fk = {}) {
        DeleteStateInput i;
        i.focus = f;
        i.K = K;
        i.P = P;
        i.D = D;
        i.F = Fk;
        return i;
    };
    DeleteStateInput serialCell = in(F::Grid, "meet", "root");
    serialCell.cellInside = true;
    serialCell.cellText = "5";
    // The two filled cells differ only in this code: -1 refuses deletion although the cell has
    // text, 1 allows it.
    serialCell.editorCode = -1;
    DeleteStateInput nameCell = serialCell;
    nameCell.editorCode = 1;
    DeleteStateInput emptyCell = nameCell;
    // An editable cell without text has nothing to delete, so the command stays off.
    emptyCell.cellText.clear();
    // A folder focused in the tree with the list beside it showing a selected record.
    DeleteStateInput folderWithRow = in(F::Tree, "drawingf", "root", "docdrwf2");
    folderWithRow.docRowShown = true;
    DeleteStateInput rootWithRow = in(F::Tree, "root", "", "docdrwf2");
    rootWithRow.docRowShown = true;
    // The focused view decides which key counts. In the tree a record node such as dirmeet3 can be
    // deleted, but dirmeet0 cannot, 0 being the id of no record. A folder can pass on the delete
    // to its selected row only while that row is shown, and root refuses even then. With the focus
    // elsewhere, a record key does not help.
    for (const Case &c : {Case{in(F::Tree, "root", ""), false}, Case{in(F::Tree, "meet", "root"), false},
                          Case{in(F::Tree, "dirmeet3", "meet_shiji"), true}, Case{in(F::Tree, "dirmeet0", "meet"), false},
                          Case{in(F::Tree, "dirb_plan2", "b_plan"), true},
                          Case{in(F::Tree, "drawingf", "root", "docdrwf2"), false}, Case{folderWithRow, true},
                          Case{rootWithRow, false},
                          Case{in(F::DocList, "root", "", "docdrws1"), false},
                          Case{in(F::DocList, "drawings", "root", "docdrws1"), true},
                          Case{in(F::DocList, "b_sched", "root", "docb_sched4"), true},
                          Case{in(F::FileList, "plan", "root", {}, "fileplan2"), true},
                          Case{in(F::FileList, "dirb_meet1", "b_meet", {}, "fileb_meet3"), true},
                          Case{serialCell, false}, Case{nameCell, true}, Case{emptyCell, false},
                          Case{in(F::Other, "dirmeet3", "meet"), false}}) {
        EXPECT_EQ(DeleteCommandEnabled(c.in), c.enabled) << c.in.K.toStdString() << " " << int(c.in.focus);
    }
    // The same decision reaches the ribbon as command 3. A missing entry would read as false, so
    // this also proves that the entry is written.
    EXPECT_EQ(UpdateDeleteCommandState(nameCell).fileRibbonEnabled.value(3), true);
}

TEST(SelectionRules, FileCommandsFollowTheSelectedFileAndLayerListOnlyUnderBuildingDrawings)
{
    // One input is carried through the steps, and fields keep their values until they are set
    // again. Each step therefore shows the effect of the few fields it changes.
    FileStateInput in;
    in.project = true;
    in.K = "drawings";
    // For drawings the document row stands for the file itself, so it can be opened although no
    // file list is visible.
    in.D = "docdrws2";
    ToolStatePatch p = UpdateFileCommandStates(in);
    EXPECT_EQ(p.tools["SHELL_OPEN"].enabled, true);
    EXPECT_EQ(p.tools["DATA_FILEINFO"].enabled, false);
    EXPECT_EQ(p.tools["DATA_LAYERLIST"].enabled, false);

    in.K = "meet";
    in.D = "docmeet1";
    in.fileListVisible = true;
    // Row positions count from 1. With 0 no file is selected, and the document row docmeet1 alone
    // is not enough to open one under meet.
    in.fileRowPosition = 0;
    p = UpdateFileCommandStates(in);
    EXPECT_EQ(p.tools["SHELL_OPEN"].enabled, false);
    in.fileRowPosition = 2;
    p = UpdateFileCommandStates(in);
    EXPECT_EQ(p.tools["DATA_FILEINFO"].enabled, true);
    // Everything else still describes a selected file, so the project alone switches the command
    // off.
    in.project = false;
    EXPECT_EQ(UpdateFileCommandStates(in).tools["SHELL_OPEN"].enabled, false);

    in = FileStateInput{};
    in.project = true;
    in.K = "dirb_drawf3";
    in.P = "b_drawf";
    in.docListVisible = true;
    in.docRowSelected = true;
    // Under a building node the selected document row carries the path of its file in its tag, and
    // that makes it openable.
    in.docRowTag = "/p/B_DRAWF/A.PDF";
    p = UpdateFileCommandStates(in);
    EXPECT_EQ(p.tools["SHELL_OPEN"].enabled, true);
    EXPECT_EQ(p.tools["DATA_FILEINFO"].enabled, false);
    EXPECT_EQ(p.tools["DATA_LAYERLIST"].enabled, true);
    // Command 12 of the ribbon mirrors DATA_LAYERLIST. Enabled and shown are separate: the cases
    // below check only whether it is shown, which follows the node, for the b_drawf folder as well
    // as its records.
    EXPECT_EQ(p.fileRibbonEnabled.value(12), true);
    EXPECT_EQ(p.fileRibbonShown.value(12), true);
    in.K = "b_drawf";
    in.P = "b_drawf";
    EXPECT_EQ(UpdateFileCommandStates(in).fileRibbonShown.value(12), true);
    in.K = "b_photo";
    in.P = "b_photo";
    EXPECT_EQ(UpdateFileCommandStates(in).fileRibbonShown.value(12), false);
}

TEST(SelectionRules, PanesOfTheNodesThatDoNotFillTheList)
{
    EXPECT_EQ(VisiblePanesForNode("dirothrs2", "othrs_folder1"), 6);
    EXPECT_EQ(VisiblePanesForNode("b_inspe", "root"), 7);
    EXPECT_EQ(VisiblePanesForNode("dirb_inspe2", "b_inspe"), 6);
    // Root answers 0, a known node that shows no pane. An unknown key answers no value at all, so
    // a caller can tell the two apart.
    EXPECT_EQ(VisiblePanesForNode("root", ""), 0);
    EXPECT_FALSE(VisiblePanesForNode("something", "root").has_value());
}

} // namespace
