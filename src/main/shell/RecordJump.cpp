// The record jump. The data check names a record by its category key and an id (for the other
// documents of the newer standards by sub-folder and name); the search and the broken-link list by
// the record id. Looking up the named document binds both values, so a name with an apostrophe is
// found like any other.
#include "shell/RecordJump.h"

#include "categories/mdlRuleOthrs.h"
#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "shell/frmConfirmOKOnly.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "xmlcc/api/CheckJumpKeys.h"

#include <QTreeWidget>

namespace dt {

namespace {


// Returned by reference, so JumpNoticeSwitchedOff and ResetJumpNoticeMemory work on the same flag.
// False means only that the notice is not yet known to be off.
bool &NoticeOff()
{
    static bool off = false;
    return off;
}

} // namespace

// The id starts at 0, so a lookup that fails before assigning it reads as "no such document".
std::int32_t FindOthrsBySubFolderAndName(std::int32_t subFolderId, const QString &name)
{
    std::int32_t id = 0;
    Ignoring([&] { id = ReadOthrsIdBySubFolderAndName(subFolderId, name); });
    return id;
}

JumpTarget ResolveJump(const QString &categoryKey, const QString &id, const QString &name, bool fromSearch,
                       int indexRule, const OthrsFinder &findOthrs)
{
    JumpTarget target;
    const std::int32_t number = ValLong(id);
    const jump::JumpKey *key = jump::FindJumpKey(categoryKey);
    // An unknown key leaves the action at None, and JumpToRecord then returns without touching the
    // views.
    if (!key)
        return target;
    if (key->kind == jump::JumpKind::ProjectInfo) {
        target.action = JumpAction::ProjectInfo;
        target.cursor = number;
        return target;
    }
    if (key->kind == jump::JumpKind::BuildLayerList) {
        target.action = JumpAction::BuildLayerList;
        return target;
    }
    const char *prefix = key->rowPrefix;
    const Guideline guideline = Guideline::OfIndexC(indexRule);
    // This test has to come before the action becomes Select, so that a standard without
    // facilities yields None.
    if (categoryKey == u"facility" && !guideline.HasFacility())
        return target;
    target.action = JumpAction::Select;
    target.nodeKey = categoryKey;
    std::int32_t rowId = number;
    // From the data check, `number` is a sub-folder id under family 03 and needs the name to find
    // the record: id "3" whose finder returns 12 gives the row prefix followed by 12. Family 02
    // keeps the number as the record id. Other standards get 0, as does an empty finder.
    if (categoryKey == u"othrs" && !fromSearch) {
        if (guideline.IsFamily03())
            rowId = findOthrs ? findOthrs(number, name) : 0;
        else if (!guideline.IsFamily02())
            rowId = 0;
    }
    // With no positive id the row key stays empty but the action is still Select, so the jump goes
    // as far as the category node.
    if (rowId > 0)
        target.rowKey = QLatin1String(prefix) + QString::number(rowId);
    return target;
}

bool JumpNoticeSwitchedOff()
{
    // Only a false flag causes the setting to be read again; once true, it is kept without another
    // read.
    if (!NoticeOff())
        NoticeOff() = ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("UnvisibleMessage"), 0) != 0;
    return NoticeOff();
}

void detail::ResetJumpNoticeMemory() { NoticeOff() = false; }

int GridRowOfField(const DetailGrid *grid, const QString &field)
{
    const QString wanted = field.trimmed();
    if (!grid || wanted.isEmpty())
        return -1;
    // Holds the first row that matches by prefix only. The loop goes on, because an exact caption
    // further down takes precedence: for "作成者", a row "作成者名" gives way to a later row "作成者".
    int near = -1;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        const QString caption = grid->TextMatrix(row, 1).trimmed();
        if (caption == wanted)
            return row;
        // The check names the delivery's element, the grid its own caption of it ("作成者" / "作成者名").
        if (near < 0 && !caption.isEmpty() && (caption.startsWith(wanted) || wanted.startsWith(caption)))
            near = row;
    }
    return near;
}

void JumpToRecord(const MainViews &views, const JumpHooks &hooks, const QString &categoryKey, const QString &id,
                  const QString &name, bool fromSearch, const QString &field)
{
    std::int32_t rule = 0;
    Ignoring([&] { rule = GetIndexRule(); });
    const JumpTarget target = ResolveJump(categoryKey, id, name, fromSearch, rule);
    switch (target.action) {
    case JumpAction::ProjectInfo:
        if (hooks.showProjectInfo)
            hooks.showProjectInfo(target.cursor);
        return;
    case JumpAction::BuildLayerList:
        if (hooks.openBuildLayerList)
            hooks.openBuildLayerList();
        return;
    case JumpAction::None:
        return;
    case JumpAction::Select:
        break;
    }

    QTreeWidget *list = views.docList;
    const auto findRow = [&]() -> QTreeWidgetItem * {
        return target.rowKey.isEmpty() || !list ? nullptr : FindListRow(list, target.rowKey);
    };
    // If the visible list already holds the row, the tree selection and the refill of the views
    // are skipped.
    QTreeWidgetItem *row = list && list->isVisible() ? findRow() : nullptr;
    if (!row) {
        QTreeWidgetItem *node = views.tree ? FindNodeByKey(views.tree, target.nodeKey) : nullptr;
        if (!node)
            return;
        views.tree->setCurrentItem(node);
        node->setSelected(true);
        if (hooks.selectNode)
            hooks.selectNode(node);
        views.tree->scrollToItem(node);
        // The row is looked up again because selectNode has refilled the list for the new node.
        row = findRow();
        views.tree->setFocus();
    }
    // Without a row the jump ends here, with the node selected and the focus in the tree; neither
    // the notice nor the hiding of the result list follows.
    if (!row)
        return;
    SelectListRow(list, row);
    // Has to run before GridRowOfField below, which searches the grid for the record this fills
    // in.
    if (hooks.rowClick)
        hooks.rowClick();
    list->scrollToItem(row);

    if (!fromSearch && !JumpNoticeSwitchedOff()) {
        frmConfirmOKOnly notice(views.mainWindow);
        notice.setMessageCaption(GetAppTitle());
        notice.setMessageTitle(QStringLiteral("該当データへジャンプし、この結果一覧は一旦非表示になります。\n"
                                              "再表示するにはツールバーの [結果一覧] ボタンをクリックするか、"
                                              "メニューから [データ]-[チェック結果一覧] を選択します。"));
        if (hooks.runModal)
            hooks.runModal(&notice);
        else
            notice.exec();
        if (notice.NeverVisibleFlag() != 0) {
            WriteAppSetting(QStringLiteral("xmlchk"), QStringLiteral("UnvisibleMessage"), 1);
            // Called for its side effect: it reads back the value just written and sets the flag
            // for the rest of the run.
            JumpNoticeSwitchedOff();
        }
    }
    if (hooks.checkListPressed && hooks.checkListPressed() && hooks.hideCheckList)
        hooks.hideCheckList();
    // The record is shown where the user works on it: at the grid row of the item the finding names,
    // else at its row of the document list. The description pane follows the focus there.
    QWidget *shown = list;
    const int fieldRow = GridRowOfField(views.grid, field);
    // A row of 0 or more also implies that the grid exists, since GridRowOfField returns -1 for a
    // null one.
    if (fieldRow >= 0) {
        views.grid->setCurrentCell(fieldRow, 2);
        if (hooks.markGridRow)
            hooks.markGridRow(fieldRow);
        shown = views.grid;
    }
    if (views.mainWindow && views.mainWindow->isVisible())
        views.mainWindow->activateWindow();
    // Replaces the focus that the node selection may have put in the tree.
    shown->setFocus();
    if (hooks.showHintOf)
        hooks.showHintOf(shown);
}

} // namespace dt
