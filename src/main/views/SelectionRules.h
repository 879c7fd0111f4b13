// Which panes, hints and command states follow the selection: pure rules over the selection keys,
// checked by tables and used by SelectionController.
#pragma once

#include "views/ToolStatePatch.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace dt {

// visiblePanes after a click on node K (parent P): 1 document list, 2 grid, 4 file list; nullopt
// leaves it as it was.
std::optional<int> VisiblePanesForNode(const QString &K, const QString &P);

// String-table ids of the hints (0: the empty hint).
int TreeNodeHintId(const QString &K, const QString &P, int indexRule);
int ListHintId(const QString &K, const QString &P, int indexRule);
int FileListHintId(const QString &K, const QString &P, int indexRule);
// The loaded hint with the folder names of the applied standard ("発注図" for "発注図面" …).
QString AdjustHintText(const QString &text, const QString &K, const QString &P, int indexRule);
// The hint's title (before the first NUL) and detail (after it; empty without a NUL).
void SplitHint(const QString &hint, QString *title, QString *detail);

enum class FocusedView { Other, Tree, DocList, FileList, Grid };

struct DeleteStateInput
{
    FocusedView focus = FocusedView::Other;
    QString K, P, D, F;
    // The grid's current cell.
    bool cellInside = false;
    QString cellText;
    std::optional<std::int32_t> editorCode;
    // The document list is shown beside the tree with a row selected (a record just made from the
    // folder, most often).
    bool docRowShown = false;
};
// Whether EDIT_DELETE (and rbnFile(3)) is enabled. With the tree focused on a folder, which is never
// deleted itself, the command is the one of the document list's selected row beside it.
bool DeleteCommandEnabled(const DeleteStateInput &in);
ToolStatePatch UpdateDeleteCommandState(const DeleteStateInput &in);

struct FileStateInput
{
    QString K, P, D;
    bool project = false;
    bool fileListVisible = false;
    int fileRowPosition = 0;     // 1-based, 0 none
    bool docListVisible = false;
    bool docRowSelected = false;
    QString docRowTag;
};
ToolStatePatch UpdateFileCommandStates(const FileStateInput &in);

} // namespace dt
