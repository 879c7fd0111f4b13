// The selection tables written as data where they are tables (hint ids by node) and as short
// conditions where the rule is one.
#include "views/SelectionRules.h"

#include "categories/CategoryModule.h"
#include "common/Guideline.h"
#include "views/GridEditorRules.h"
#include "views/MainViews.h"

namespace dt {

namespace {

// Maps the keys of the selected node, its parent and the selected rows to pane masks, hint ids and
// command states. The three hint functions share HintId, whose result is a string id that the
// caller loads and passes through AdjustHintText. The delete and file rules work on a filled input
// struct and return a patch, so nothing here reads a view or keeps state between calls.
bool Starts(const QString &key, const char *prefix) { return KeyStartsWith(key, QLatin1String(prefix)); }

// The building kinds in the order of the hint ids (b_drawf last), 0-based; -1 for another key.
int BuildingHintIndex(const QString &key)
{
    // The position is added to a base id in HintId, so reordering the keys would shift their
    // hints: b_mater is 3 and gives 40104 for the tree.
    static constexpr const char *order[] = {"b_plan",  "b_sched", "b_meet",  "b_mater", "b_proce",
                                            "b_inspe", "b_salva", "b_maint", "b_othrs", "b_drawf"};
    for (int i = 0; i < 10; ++i)
        if (key == QLatin1String(order[i]))
            return i;
    return -1;
}

// Index 0 … 7 of a meeting-type node in tree order, -1 for another key.
int MeetTypeIndex(const QString &key)
{
    // The position is an offset into the hint ids here too: meet_kyogi is 2 and gives 40016 for
    // the tree and 40035 for the list.
    static constexpr const char *order[] = {"meet_shiji",   "meet_shodaku", "meet_kyogi",  "meet_teishutsu",
                                            "meet_teiji",   "meet_houkoku", "meet_tsuchi", "meet_etc"};
    for (int i = 0; i < 8; ++i)
        if (key == QLatin1String(order[i]))
            return i;
    return -1;
}

struct FixedHint
{
    const char *key;
    int tree, list, file;
};

// These keys are compared whole, so "meet" does not catch "meet_shiji", which goes on to
// MeetTypeIndex.
constexpr FixedHint kFixedHints[] = {
    {"root", 40010, 40001, 40001},     {"drawings", 40011, 40030, 40001}, {"spec", 40012, 40031, 40001},
    {"meet", 40013, 40032, 40050},     {"plan", 40022, 40041, 40052},     {"drawingf", 40023, 40042, 40001},
    {"photo", 40024, 40043, 40001},    {"facility", 40029, 40048, 40052},
};

// which: 0 tree, 1 list, 2 file list.
int HintId(int which, const QString &K, const QString &P, int rule)
{
    const bool family02 = Guideline::OfIndexC(rule).IsFamily02();
    // Without a key the tree gets the empty hint, the two lists get 40001.
    if (K.isEmpty())
        return which == 0 ? 0 : 40001;
    for (const FixedHint &h : kFixedHints)
        if (K == QLatin1String(h.key))
            return which == 0 ? h.tree : which == 1 ? h.list : h.file;
    if (const int m = MeetTypeIndex(K); m >= 0)
        return which == 0 ? 40014 + m : which == 1 ? 40033 + m : 40050;
    if (K == u"othrs")
        return which == 0 ? (family02 ? 40025 : 40055) : which == 1 ? 40044 : 40050;
    // Outside family 02 the folders share one hint per view. Within it, folders 1 and 2 have their
    // own tree and list hints and every other number takes the third: for the tree 40026, 40027
    // and 40028.
    if (Starts(K, "othrs_folder")) {
        const std::int32_t n = KeyToID(K, QStringLiteral("othrs_folder"));
        if (which == 2)
            return family02 ? 40050 : 40053;
        if (!family02)
            return which == 0 ? 40056 : 40044;
        const int base = which == 0 ? 40026 : 40045;
        return base + (n == 1 ? 0 : n == 2 ? 1 : 2);
    }
    // In this and the next three rules a record node shows in the tree the hint its folder shows
    // for the list, here 40032 as in the "meet" row above.
    if (Starts(K, "dirmeet"))
        return which == 0 ? 40032 : which == 1 ? 40001 : 40050;
    if (Starts(K, "dirplan"))
        return which == 0 ? 40041 : which == 1 ? 40001 : 40052;
    if (Starts(K, "dirothrs"))
        return which == 0 ? 40044 : which == 1 ? 40001 : 40050;
    if (Starts(K, "dirfacility"))
        return which == 0 ? 40048 : which == 1 ? 40001 : 40052;
    // Three blocks of ten ids, so the index must stay below 10: b_drawf is 9 and gives 40110,
    // 40120 and 40130.
    if (const int b = BuildingHintIndex(K); b >= 0)
        return (which == 0 ? 40101 : which == 1 ? 40111 : 40121) + b;
    // A node below a building kind is recognised by its parent's key; its tree hint is the
    // parent's list hint.
    if (const int b = BuildingHintIndex(P); b >= 0)
        return which == 0 ? 40111 + b : which == 1 ? 40001 : 40121 + b;
    return 40001;
}

} // namespace

std::optional<int> VisiblePanesForNode(const QString &K, const QString &P)
{
    // The result is a sum of pane bits: 3 is document list and grid, 7 all three panes, 6 grid and
    // file list without the document list.
    if (K == u"drawings" || K == u"drawingf")
        return 3;
    if (K == u"spec")
        return 1;
    if (K == u"meet" || IsMeetTypeNode(K) || K == u"plan" || K == u"othrs" || Starts(K, "othrs_folder") ||
        K == u"facility")
        return 7;
    if (Starts(K, "dirmeet") || Starts(K, "dirplan") || Starts(K, "dirothrs") || Starts(K, "dirfacility"))
        return 6;
    if (Starts(K, "b_"))
        return 7;
    if (Starts(P, "b_"))
        return 6;
    if (K == u"root" || K == u"photo")
        return 0;
    // Differs from 0, which hides all three panes: the caller keeps the panes it had.
    return std::nullopt;
}

int TreeNodeHintId(const QString &K, const QString &P, int rule) { return HintId(0, K, P, rule); }
int ListHintId(const QString &K, const QString &P, int rule) { return HintId(1, K, P, rule); }
int FileListHintId(const QString &K, const QString &P, int rule) { return HintId(2, K, P, rule); }

QString AdjustHintText(const QString &text, const QString &K, const QString &P, int rule)
{
    QString t = text;
    const Guideline guideline = Guideline::OfIndexC(rule);
    if (!guideline.IsFamily02() && !guideline.IsBuildingWorks()) {
        if (K == u"drawings" || K == u"spec")
            t.replace(QStringLiteral("発注図面"), QStringLiteral("発注図"));
        if (K == u"drawingf")
            t.replace(QStringLiteral("完成図面"), QStringLiteral("完成図"));
    }
    // Works on the text the block above may already have changed, so a "spec" hint can get both
    // replacements.
    if (guideline.IsAgricultural()) {
        if (K == u"spec")
            t.replace(QStringLiteral("特記仕様書"), QStringLiteral("特別仕様書"));
        if (K == u"facility" || P == u"facility")
            t.replace(QStringLiteral("設備図書"), QStringLiteral("完成図書"));
    }
    return t;
}

void SplitHint(const QString &hint, QString *title, QString *detail)
{
    // Splits at the first NUL; further ones stay in the detail. With the NUL at index 5, the title
    // is the first 5 characters and the detail starts at index 6.
    const qsizetype nul = hint.indexOf(QChar(0));
    *title = nul < 0 ? hint : hint.left(nul);
    *detail = nul < 0 ? QString() : hint.mid(nul + 1);
}

bool DeleteCommandEnabled(const DeleteStateInput &in)
{
    switch (in.focus) {
    case FocusedView::Tree: {
        // The prefix alone is not enough: the key must also yield an id above 0.
        for (const char *p : {"dirmeet", "dirplan", "dirothrs", "dirfacility"})
            if (KeyToID(in.K, QLatin1String(p)) > 0)
                return true;
        if (Starts(in.P, "b_") && BuildDataNodeKeyToID(in.P, in.K) > 0)
            return true;
        // Asks again as if the document list had the focus. The DocList case does not call itself,
        // so this goes one level deep, and docRowShown is tested first so that a hidden or
        // unselected row does not count.
        DeleteStateInput beside = in;
        beside.focus = FocusedView::DocList;
        return in.docRowShown && DeleteCommandEnabled(beside);
    }
    case FocusedView::DocList:
        if (in.K.isEmpty() || in.K == u"root")
            return false;
        for (const char *p : {"docdrws", "docspec", "docmeet", "docplan", "docdrwf", "docothrs", "docfacility"})
            if (KeyToID(in.D, QLatin1String(p)) > 0)
                return true;
        return IsBuildingKindKey(in.K) && BuildDataRowKeyToID(in.K, in.D) > 0;
    case FocusedView::FileList: {
        if (in.K.isEmpty() || in.K == u"root")
            return false;
        for (const char *p : {"filemeet", "fileplan", "fileothrs", "filefacility"})
            if (KeyToID(in.F, QLatin1String(p)) > 0)
                return true;
        // K is either the building kind itself or a node below it; in the second case the parent
        // key names the kind.
        const QString kind = IsBuildingKindKey(in.K) ? in.K : in.P;
        return BuildDataFileKeyToID(kind, in.F) > 0;
    }
    case FocusedView::Grid:
        // editorCode is tested before it is dereferenced; a cell without an editor code cannot be
        // deleted.
        return in.cellInside && !in.cellText.isEmpty() && in.editorCode && CanDeleteGridValue(*in.editorCode);
    case FocusedView::Other:
        return false;
    }
    return false;
}

ToolStatePatch UpdateDeleteCommandState(const DeleteStateInput &in)
{
    const bool on = DeleteCommandEnabled(in);
    ToolStatePatch patch;
    // The tool and the ribbon entry show the same command, so both take the same value.
    patch.tools[QStringLiteral("EDIT_DELETE")].enabled = on;
    patch.fileRibbonEnabled[3] = on;
    return patch;
}

ToolStatePatch UpdateFileCommandStates(const FileStateInput &in)
{
    bool open = false, info = false;
    const bool fileRow = in.fileListVisible && in.fileRowPosition > 0;
    // In these three folders the document row itself is what gets opened, so info stays false.
    // When D has another prefix, the rules below decide.
    if ((in.K == u"spec" && Starts(in.D, "docspec")) || (in.K == u"drawings" && Starts(in.D, "docdrws")) ||
        (in.K == u"drawingf" && Starts(in.D, "docdrwf"))) {
        const char *prefix = in.K == u"spec" ? "docspec" : in.K == u"drawings" ? "docdrws" : "docdrwf";
        open = KeyToID(in.D, QLatin1String(prefix)) > 0;
    } else if (Starts(in.K, "b_") || Starts(in.K, "dirb_")) {
        // A selected file row wins over the document row. The document row counts when it carries
        // a tag, and then enables open but not the file information.
        if (fileRow)
            open = info = true;
        else if (in.docListVisible && in.docRowSelected && !in.docRowTag.isEmpty())
            open = true;
    } else if (fileRow) {
        open = info = true;
    }
    ToolStatePatch patch;
    patch.tools[QStringLiteral("DATA_FILEINFO")].enabled = info && in.project;
    patch.fileRibbonEnabled[10] = info && in.project;
    patch.tools[QStringLiteral("SHELL_OPEN")].enabled = open && in.project;
    patch.tools[QStringLiteral("SHELL_PROPERTIES")].enabled = open && in.project;
    patch.fileRibbonEnabled[11] = open && in.project;
    // Follows the node alone and does not ask for a project; outside b_drawf and its child nodes
    // the ribbon entry is hidden as well as disabled.
    const bool layers = in.K == u"b_drawf" || in.P == u"b_drawf";
    patch.tools[QStringLiteral("DATA_LAYERLIST")].enabled = layers;
    patch.fileRibbonEnabled[12] = layers;
    patch.fileRibbonShown[12] = layers;
    return patch;
}

} // namespace dt
