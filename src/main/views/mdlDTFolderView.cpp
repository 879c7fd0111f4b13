// The tree is rebuilt whole on project open and standards changes; between rebuilds the category
// modules add and remove record nodes, and the counts are refreshed per folder. Category modules
// may raise dt::RuntimeError; each step here catches its own so one broken list never empties the
// tree.
#include "views/mdlDTFolderView.h"

#include "views/CategoryContentView.h"

#include "categories/CategoryModule.h"
#include "common/basDeviceBits.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "common/NodeCountDelegate.h"
#include "views/ViewEnvironment.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace dt {

namespace {

// Builds the folder tree of the open project and keeps the counts beside its folders current.
// BuildFolderTree clears the tree, adds `root`, and lets the guideline choose the civil or the
// building layout; the chosen builder adds folders, then record nodes from the category modules,
// and counts last. Node keys tie it all together: builders, counters and refreshes find their
// nodes by key, so a key changed in one place must change in the others. The Refresh functions
// recount single folders later without rebuilding. Most module calls run inside Ignoring, so a
// failure costs one folder's records or count.
struct MeetTypeNode
{
    const char *key;
    const char *text;
    // Passed to the Meet module as the selector, for listing and counting alike. The `meet` folder
    // itself asks with 0, so no entry may use that value.
    std::int32_t type;
};

// The array order is the order of the folders in the tree.
constexpr MeetTypeNode kMeetTypeNodes[] = {
    {"meet_shiji", "指示", 1},    {"meet_shodaku", "承諾", 2},   {"meet_kyogi", "協議", 3},
    {"meet_teishutsu", "提出", 4}, {"meet_teiji", "提示", 5},     {"meet_houkoku", "報告", 6},
    {"meet_tsuchi", "通知", 7},    {"meet_etc", "(その他)", -1},
};

struct BuildingKindNode
{
    // Serves twice: as the node's key and as the kind handed to the Build module.
    const char *key;
    const char *caption;
};

constexpr BuildingKindNode kBuildingNodes[] = {
    {"b_plan", "施工計画書 <PLAN>"},       {"b_sched", "工程表 <SCHEDULE>"},
    {"b_meet", "打合せ簿 <MEET>"},         {"b_mater", "機材関係資料 <MATERIAL>"},
    {"b_proce", "施工関係資料 <PROCESS>"}, {"b_inspe", "検査関係資料 <INSPECT>"},
    {"b_salva", "発生材関係資料 <SALVAGE>"}, {"b_drawf", "完成図 <DRAWINGF>"},
    {"b_maint", "保全に関する資料 <MAINT>"}, {"b_othrs", "その他資料 <OTHRS>"},
};

// Builder and counters must ask the same question about type 5, so that the folder is counted
// exactly where it is shown.
bool HasTeijiFolder(int indexRule) { return !Guideline::OfIndexC(indexRule).IsAgricultural(); }

// Captions hold Japanese text and need UTF-8 decoding; the keys are plain ASCII, which is why
// QLatin1String is enough for them.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

CategoryScope Scope(int tableCode, std::int32_t selector = 0, const QString &kind = QString())
{
    return CategoryScope{tableCode, selector, kind};
}

// Each record is guarded by itself, so one that fails is left out and the rest still appear.
// Fetching the records happens in the caller and is guarded there.
void AddRecordNodes(QTreeWidget *tree, QTreeWidgetItem *parent, const Documents &records)
{
    for (const Document &d : records)
        Ignoring([&] { AddFolderNode(tree, parent, d.Key, d.Text, QStringLiteral("docclose")); });
}

// Sets a node's count tag; a node that does not exist is skipped.
void SetCount(const QHash<QString, QTreeWidgetItem *> &nodes, const QString &key, const std::function<std::int32_t()> &count)
{
    // A missing key gives a null pointer, and the function returns before the count is asked for,
    // which saves the module call.
    QTreeWidgetItem *node = nodes.value(key);
    if (!node)
        return;
    // When the count raises, the tag is not touched and the node keeps the text it had.
    Ignoring([&] { SetItemTag(node, FormatNodeCount(count())); });
}

// One walk over the tree serves many lookups. The map holds bare pointers, so it must not outlive
// a clear or a removal of nodes; the callers build it afresh each time.
QHash<QString, QTreeWidgetItem *> NodesByKey(QTreeWidget *tree)
{
    QHash<QString, QTreeWidgetItem *> nodes;
    if (!tree)
        return nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!nodes.contains(ItemKey(*it)))
            nodes.insert(ItemKey(*it), *it);
    return nodes;
}

QPixmap StandardPixmap(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16);
}

} // namespace

void SetUpFolderTree(QTreeWidget *tree)
{
    if (!tree)
        return;
    tree->setFrameShape(QFrame::NoFrame);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated(true);
    tree->setItemsExpandable(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // 360 twips are a quarter of an inch, 24 pixels at 96 dpi.
    tree->setIndentation(TwipsToPixelsX(360));
    // Icons are drawn from the same 16-pixel pictures on deep and shallow desktops alike.
    Q_UNUSED(GetScreenColorDepth());
    tree->setIconSize(QSize(16, 16));
    tree->clear();
    // The tree is the parent and so deletes the delegate; setItemDelegate does not take ownership.
    auto *painter = new NodeCountDelegate(tree);
    const int h = NodeCountDelegate::styleItemHeight(tree);
    // A style height of 15 gives 20 and one of 19 gives 21. The lowest result is 18, for 16, so
    // the 16-pixel icon fits.
    painter->setRowHeight(h < 16 ? 20 : h + 2);
    tree->setItemDelegate(painter);
    // Qt then measures one row for the whole tree, which is right only while all rows share one
    // height.
    tree->setUniformRowHeights(true);
}

QIcon FolderTreeIcon(const QString &imageKey)
{
    static QHash<QString, QIcon> icons;
    // Filled on the first call, not at program start, because the style's pictures need a running
    // QApplication. An unknown key yields an empty icon.
    if (icons.isEmpty()) {
        QIcon koji(StandardPixmap(QStyle::SP_DriveHDIcon));
        QIcon folder(StandardPixmap(QStyle::SP_DirClosedIcon));
        // The Selected pixmap makes Qt show the open folder on the selected row, with no code to
        // swap icons.
        folder.addPixmap(StandardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
        QIcon record(StandardPixmap(QStyle::SP_FileIcon));
        record.addPixmap(StandardPixmap(QStyle::SP_FileDialogContentsView), QIcon::Selected);
        icons.insert(QStringLiteral("koji"), koji);
        icons.insert(QStringLiteral("close"), folder);
        icons.insert(QStringLiteral("docclose"), record);
    }
    return icons.value(imageKey);
}

// The common way in for folders and records: besides adding the node it stores the image key, the
// icon and the category item, built from the node's key and its parent's. Without a parent the
// node is added in last position, as is done for `root`.
QTreeWidgetItem *AddFolderNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &key, const QString &text,
                               const QString &imageKey)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *node = parent ? AddNode(tree, parent, NodeRelationship::Child, key, text)
                                   : AddNode(tree, nullptr, NodeRelationship::Last, key, text);
    if (node) {
        node->setData(0, kImageKeyRole, imageKey);
        node->setIcon(0, FolderTreeIcon(imageKey));
        SetCategoryItem(node, NodeItem(key, ItemKey(parent)));
    }
    return node;
}

bool HasFacilityFolder(int indexRule) { return Guideline::OfIndexC(indexRule).HasFacility(); }

// Captions of fixed folders are tried first, some of them depending on the standard: `drawingf`
// reads 完成図面 in the 02 family and 完成図 otherwise. The two tables follow, whose captions are the
// same under any standard. A key found nowhere, `root` included, gives an empty string.
QString FolderCaption(const QString &key, int indexRule)
{
    const Guideline guideline = Guideline::OfIndexC(indexRule);
    const bool family02 = guideline.IsFamily02();
    const bool special = guideline.IsAgricultural();
    if (key == u"drawings")
        return family02 ? S("発注図面 <DRAWINGS>") : S("発注図 <DRAWINGS>");
    if (key == u"spec")
        return special ? S("特別仕様書 <SPEC>") : S("特記仕様書 <SPEC>");
    if (key == u"meet")
        return S("打合せ簿 <MEET>");
    if (key == u"plan")
        return S("施工計画書 <PLAN>");
    if (key == u"drawingf")
        return family02 ? S("完成図面 <DRAWINGF>") : S("完成図 <DRAWINGF>");
    if (key == u"photo")
        return guideline.IsBuildingWorks() ? S("写真管理") : S("写真 <PHOTO>");
    if (key == u"othrs")
        return S("その他資料 <OTHRS>");
    if (key == u"facility")
        return special ? S("完成図書 <FACILITY>") : S("設備図書 <FACILITY>");
    for (const MeetTypeNode &m : kMeetTypeNodes)
        if (key == QLatin1String(m.key))
            return S(m.text);
    for (const BuildingKindNode &b : kBuildingNodes)
        if (key == QLatin1String(b.key))
            return S(b.caption);
    return QString();
}

void BuildFolderTree(QTreeWidget *tree)
{
    if (!tree)
        return;
    QString name;
    // If the name can't be read it stays empty, and the tree is still built.
    Ignoring([&] { name = ViewKojiName(); });
    tree->clear();
    // Has to come before the builders, which look `root` up by its key and hang their folders
    // below it.
    Ignoring([&] { AddFolderNode(tree, nullptr, QStringLiteral("root"), name, QStringLiteral("koji")); });
    if (ViewGuideline().IsBuildingWorks())
        BuildBuildingFolderTree(tree);
    else
        BuildCivilFolderTree(tree);
}

void BuildCivilFolderTree(QTreeWidget *tree)
{
    if (!tree)
        return;
    QTreeWidgetItem *root = FindNodeByKey(tree, QStringLiteral("root"));
    // Read once, so captions, the choice of folders and the sub-folder list follow the same
    // standard.
    const int rule = ViewIndexRule();
    const QString close = QStringLiteral("close");
    auto add = [&](QTreeWidgetItem *parent, const char *key) {
        return AddFolderNode(tree, parent, QLatin1String(key), FolderCaption(QLatin1String(key), rule), close);
    };

    QTreeWidgetItem *drawings = add(root, "drawings");
    add(drawings, "spec");
    if (drawings)
        drawings->setExpanded(true);

    QTreeWidgetItem *meet = add(root, "meet");
    for (const MeetTypeNode &m : kMeetTypeNodes) {
        if (m.type == 5 && !HasTeijiFolder(rule))
            continue;
        QTreeWidgetItem *typeNode = add(meet, m.key);
        // 協議, for example, asks with Scope(0, 3). If that list fails its folder stays empty and
        // the loop goes on.
        Ignoring([&] { AddRecordNodes(tree, typeNode, CategoryModuleOf(category::Meet).Nodes(Scope(0, m.type))); });
    }
    if (meet)
        meet->setExpanded(true);

    QTreeWidgetItem *plan = add(root, "plan");
    Ignoring([&] { AddRecordNodes(tree, plan, CategoryModuleOf(category::Plan).Nodes(Scope(0))); });
    add(root, "drawingf");
    add(root, "photo");

    QTreeWidgetItem *othrs = add(root, "othrs");
    // Two guards: the outer one covers fetching the list of sub-folders, the inner one the records
    // of a single sub-folder, so a failure there doesn't end the loop.
    Ignoring([&] {
        for (const Document &sub : GetOthrsSubFolderNodes(rule)) {
            QTreeWidgetItem *subNode = AddFolderNode(tree, othrs, sub.Key, sub.Text, close);
            Ignoring([&] { AddRecordNodes(tree, subNode, CategoryModuleOf(category::Othrs).Nodes(Scope(0, sub.ID))); });
        }
    });
    if (othrs)
        othrs->setExpanded(true);

    if (HasFacilityFolder(rule)) {
        QTreeWidgetItem *facility = add(root, "facility");
        Ignoring([&] { AddRecordNodes(tree, facility, CategoryModuleOf(category::Facility).Nodes(Scope(0))); });
    }
    if (root) {
        root->setExpanded(true);
        tree->scrollToItem(root);
    }
    // Comes last because counts are written only to nodes that already exist.
    UpdateFolderNodeCounts(tree);
}

// The folder goes in before its records are asked for, so it is shown even when the list fails.
void AddBuildingFolderNode(QTreeWidget *tree, const QString &kindKey, const QString &caption)
{
    QTreeWidgetItem *root = FindNodeByKey(tree, QStringLiteral("root"));
    QTreeWidgetItem *kind = AddFolderNode(tree, root, kindKey, caption, QStringLiteral("close"));
    // A failing list ends this kind only; the caller goes on with the next.
    AddRecordNodes(tree, kind, CategoryModuleOf(category::Build).Nodes(Scope(0, 0, kindKey)));
}

void BuildBuildingFolderTree(QTreeWidget *tree)
{
    if (!tree)
        return;
    for (const BuildingKindNode &b : kBuildingNodes)
        Ignoring([&] { AddBuildingFolderNode(tree, QLatin1String(b.key), S(b.caption)); });
    QTreeWidgetItem *root = FindNodeByKey(tree, QStringLiteral("root"));
    // Added after the kinds, so it stands last, and without records.
    AddFolderNode(tree, root, QStringLiteral("photo"), S("写真管理"), QStringLiteral("close"));
    if (root)
        root->setExpanded(true);
    UpdateFolderNodeCounts(tree);
}

// 12 becomes "(12)"; zero and negative counts become empty text, so an empty folder shows no
// number.
QString FormatNodeCount(std::int32_t count)
{
    return count <= 0 ? QString() : QStringLiteral("(%1)").arg(count);
}

// Must choose by the same test as BuildFolderTree, or the counter would look for keys that the
// tree does not hold.
void UpdateFolderNodeCounts(QTreeWidget *tree)
{
    if (ViewGuideline().IsBuildingWorks())
        UpdateBuildingNodeCounts(tree);
    else
        UpdateCivilNodeCounts(tree);
}

void UpdateCivilNodeCounts(QTreeWidget *tree)
{
    if (!tree)
        return;
    const int rule = ViewIndexRule();
    const auto nodes = NodesByKey(tree);
    CategoryModule &drawings = CategoryModuleOf(category::Drawings);
    CategoryModule &meet = CategoryModuleOf(category::Meet);
    CategoryModule &othrs = CategoryModuleOf(category::Othrs);
    // The Drawings module serves two folders, told apart by table code: 27 for `drawings`, 31 for
    // `drawingf`.
    SetCount(nodes, QStringLiteral("drawings"), [&] { return drawings.Count(Scope(27)); });
    SetCount(nodes, QStringLiteral("spec"), [&] { return CategoryModuleOf(category::Spec).Count(Scope(0)); });
    SetCount(nodes, QStringLiteral("meet"), [&] { return meet.Count(Scope(0, 0)); });
    for (const MeetTypeNode &m : kMeetTypeNodes) {
        if (m.type == 5 && !HasTeijiFolder(rule))
            continue;
        // Capturing by reference is sound here because SetCount runs the function before it
        // returns.
        SetCount(nodes, QLatin1String(m.key), [&] { return meet.Count(Scope(0, m.type)); });
    }
    SetCount(nodes, QStringLiteral("plan"), [&] { return CategoryModuleOf(category::Plan).Count(Scope(0)); });
    SetCount(nodes, QStringLiteral("drawingf"), [&] { return drawings.Count(Scope(31)); });
    // A count of 0 formats as empty text, so `photo` never shows a number.
    SetCount(nodes, QStringLiteral("photo"), [] { return 0; });
    SetCount(nodes, QStringLiteral("othrs"), [&] { return othrs.Count(Scope(0, 0)); });
    // Sub-folders are taken from the tree itself, and KeyToID turns each key back into the
    // selector. `othrs` lacks the longer prefix, so it isn't counted again here.
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
        if (KeyStartsWith(it.key(), QStringLiteral("othrs_folder"))) {
            const std::int32_t id = KeyToID(it.key(), QStringLiteral("othrs_folder"));
            SetCount(nodes, it.key(), [&] { return othrs.Count(Scope(0, id)); });
        }
    if (HasFacilityFolder(rule))
        SetCount(nodes, QStringLiteral("facility"), [&] { return CategoryModuleOf(category::Facility).Count(Scope(0)); });
    RedrawFolderTree(tree);
}

void UpdateBuildingNodeCounts(QTreeWidget *tree)
{
    if (!tree)
        return;
    const auto nodes = NodesByKey(tree);
    CategoryModule &build = CategoryModuleOf(category::Build);
    for (const BuildingKindNode &b : kBuildingNodes)
        SetCount(nodes, QLatin1String(b.key), [&] { return build.Count(Scope(0, 0, QLatin1String(b.key))); });
    SetCount(nodes, QStringLiteral("photo"), [] { return 0; });
}

namespace {

// Looks up one node directly where the wider refreshes map the whole tree. If the count fails the
// old tag remains.
void RefreshOne(QTreeWidget *tree, const char *key, const std::function<std::int32_t()> &count)
{
    if (!tree)
        return;
    Ignoring([&] { SetItemTag(FindNodeByKey(tree, QLatin1String(key)), FormatNodeCount(count())); });
    RedrawFolderTree(tree);
}

} // namespace

void RefreshPlanFolderNode(QTreeWidget *tree)
{
    RefreshOne(tree, "plan", [] { return CategoryModuleOf(category::Plan).Count(Scope(0)); });
}

void RefreshSpecFolderNode(QTreeWidget *tree)
{
    RefreshOne(tree, "spec", [] { return CategoryModuleOf(category::Spec).Count(Scope(0)); });
}

void RefreshDrawingSFolderNode(QTreeWidget *tree)
{
    RefreshOne(tree, "drawings", [] { return CategoryModuleOf(category::Drawings).Count(Scope(27)); });
}

void RefreshDrawingFFolderNode(QTreeWidget *tree)
{
    RefreshOne(tree, "drawingf", [] { return CategoryModuleOf(category::Drawings).Count(Scope(31)); });
}

// Standards without this folder end here, before any count is asked for.
void RefreshFacilityFolderNode(QTreeWidget *tree)
{
    if (!HasFacilityFolder(ViewIndexRule()))
        return;
    RefreshOne(tree, "facility", [] { return CategoryModuleOf(category::Facility).Count(Scope(0)); });
}

// Total and sub-folders are recounted together, since a record moved between sub-folders changes
// two of them.
void RefreshOthrsFolderNodes(QTreeWidget *tree)
{
    if (!tree)
        return;
    const auto nodes = NodesByKey(tree);
    CategoryModule &othrs = CategoryModuleOf(category::Othrs);
    SetCount(nodes, QStringLiteral("othrs"), [&] { return othrs.Count(Scope(0, 0)); });
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
        if (KeyStartsWith(it.key(), QStringLiteral("othrs_folder"))) {
            const std::int32_t id = KeyToID(it.key(), QStringLiteral("othrs_folder"));
            SetCount(nodes, it.key(), [&] { return othrs.Count(Scope(0, id)); });
        }
    RedrawFolderTree(tree);
}

// Recounts all types, because a record whose type changes leaves one folder and enters another.
void RefreshMeetFolderNodes(QTreeWidget *tree)
{
    if (!tree)
        return;
    const int rule = ViewIndexRule();
    const auto nodes = NodesByKey(tree);
    CategoryModule &meet = CategoryModuleOf(category::Meet);
    SetCount(nodes, QStringLiteral("meet"), [&] { return meet.Count(Scope(0, 0)); });
    for (const MeetTypeNode &m : kMeetTypeNodes) {
        if (m.type == 5 && !HasTeijiFolder(rule))
            continue;
        SetCount(nodes, QLatin1String(m.key), [&] { return meet.Count(Scope(0, m.type)); });
    }
    RedrawFolderTree(tree);
}

// Refreshes the folders that a changed item can affect, by its category. A category in neither the
// table nor the Drawings branch refreshes nothing.
void RefreshCategoryFolderNodes(QTreeWidget *tree, const CategoryItem &item)
{
    struct Refresh
    {
        const char *category;
        void (*refresh)(QTreeWidget *);
    };
    static constexpr Refresh kRefreshes[] = {
        {category::Spec, &RefreshSpecFolderNode},           {category::Meet, &RefreshMeetFolderNodes},
        {category::Plan, &RefreshPlanFolderNode},           {category::Othrs, &RefreshOthrsFolderNodes},
        {category::Facility, &RefreshFacilityFolderNode},   {category::Build, &UpdateBuildingNodeCounts},
    };
    // Kept out of the table because one category has two folders here; the item's table code
    // decides, and anything but 27 goes to `drawingf`.
    if (item.Is(category::Drawings)) {
        Ignoring([&] { item.scope.tableCode == 27 ? RefreshDrawingSFolderNode(tree) : RefreshDrawingFFolderNode(tree); });
        return;
    }
    for (const Refresh &r : kRefreshes)
        if (item.Is(r.category))
            Ignoring([&] { r.refresh(tree); });
}

// update() only schedules a paint, so several calls in a row are merged into one.
void RedrawFolderTree(QTreeWidget *tree)
{
    if (tree)
        tree->viewport()->update();
}

// Counts the ancestors: `root` is 0, `meet` 1, a type folder 2 and a record in it 3. Null also
// gives 0.
int GetNodeDepth(const QTreeWidgetItem *node)
{
    int depth = 0;
    if (!node)
        return 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// Opens nodes down to the given depth and leaves deeper ones as they are. Depth 1 opens `root` and
// its folders, so nodes of depth 2 come into view.
void ExpandFolderTree(QTreeWidget *tree, int depth)
{
    if (!tree)
        return;
    for (QTreeWidgetItem *n = tree->topLevelItem(0); n; n = GetNextNode(n))
        if (GetNodeDepth(n) <= depth)
            n->setExpanded(true);
    QTreeWidgetItem *root = FindNodeByKey(tree, QStringLiteral("root"));
    if (QTreeWidgetItem *shown = root ? root : tree->currentItem())
        tree->scrollToItem(shown);
}

QTreeWidgetItem *CollapseFolderTree(QTreeWidget *tree, int depth)
{
    if (!tree)
        return nullptr;
    // The target is found before anything closes: with a record at depth 3 current and depth 1
    // asked for, the climb takes two steps to its main folder. With no current node it stays null.
    QTreeWidgetItem *reached = tree->currentItem();
    while (reached && GetNodeDepth(reached) > depth)
        reached = reached->parent();
    // Only nodes at exactly this depth are closed; those below keep their own state and show it
    // again when reopened.
    for (QTreeWidgetItem *n = tree->topLevelItem(0); n; n = GetNextNode(n))
        if (GetNodeDepth(n) == depth)
            n->setExpanded(false);
    // Moves the selection to a node that is still visible; when the current node was not deeper
    // than depth, it stays the same.
    if (reached)
        tree->setCurrentItem(reached);
    return reached;
}

} // namespace dt
