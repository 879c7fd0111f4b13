// The jump to a record: a finding of the data check, a search hit or a broken link is brought into
// view by selecting its category node, its row of the document list and so its properties in the
// grid; findings about the construction information open its editor, those about the building
// layer list open that list. What a key means is a table (ResolveJump); JumpToRecord does it on
// the main window's views.
#pragma once

#include "views/MainViews.h"

#include <QString>
#include <cstdint>
#include <functional>

class QDialog;
class QTreeWidgetItem;

namespace dt {

enum class JumpAction { None, ProjectInfo, BuildLayerList, Select };

struct JumpTarget
{
    JumpAction action = JumpAction::None;
    QString nodeKey;   // the category node to select (Select)
    QString rowKey;    // the document-list row, empty when the record has none to look for
    int cursor = 0;    // the editor field (ProjectInfo)
};

// The other document that the check names by its sub-folder id and its name: its othrsid, 0 when
// there is none. The default asks the open project with both values bound.
using OthrsFinder = std::function<std::int32_t(std::int32_t subFolderId, const QString &name)>;
std::int32_t FindOthrsBySubFolderAndName(std::int32_t subFolderId, const QString &name);

// What a jump with these texts does under the project's index standard. `fromSearch` is true for
// the search and the broken-link list (their ids are record ids), false for the data check.
JumpTarget ResolveJump(const QString &categoryKey, const QString &id, const QString &name, bool fromSearch,
                       int indexRule, const OthrsFinder &findOthrs = FindOthrsBySubFolderAndName);

// What the jump asks of the main window besides its views.
struct JumpHooks
{
    std::function<void(int cursor)> showProjectInfo;
    std::function<void()> openBuildLayerList;
    // Selects the node and fills the views for it at once (the tree-click handling without its delay).
    std::function<void(QTreeWidgetItem *node)> selectNode;
    // The document list's row-click handling: the record shown in the grid and the file list.
    std::function<void()> rowClick;
    // The grid's row marker put on the row of the finding's item.
    std::function<void(int row)> markGridRow;
    // The hint pane explains the view the jump left the focus in (also when it held the focus before
    // or gets it only once the window is active again).
    std::function<void(QWidget *view)> showHintOf;
    // The data check's result list: whether its toolbar button is pressed, and hiding it.
    std::function<bool()> checkListPressed;
    std::function<void()> hideCheckList;
    // Shows a modal dialog (exec unless replaced).
    std::function<void(QDialog *dialog)> runModal;
};

// `field` is the item the finding names ("作成者"), empty when it names none: the grid then shows its
// row, with the focus and the row's description.
void JumpToRecord(const MainViews &views, const JumpHooks &hooks, const QString &categoryKey, const QString &id,
                  const QString &name, bool fromSearch, const QString &field = QString());

// The grid row whose item name is `field` ("作成者名" for "作成者"); -1 when none is.
int GridRowOfField(const DetailGrid *grid, const QString &field);

// xmlchk\UnvisibleMessage: once the notice was switched off it stays off for the rest of the run.
bool JumpNoticeSwitchedOff();
namespace detail {
void ResetJumpNoticeMemory();
}

} // namespace dt
