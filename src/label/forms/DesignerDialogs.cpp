// The designer's dialog commands over its window and state.
#include "label/forms/DesignerDialogs.h"

#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "label/forms/DesignerMessages.h"
#include "label/forms/frmDesign.h"
#include "label/forms/frmKojiInfo.h"
#include "label/forms/frmLayoutDialogs.h"
#include "label/forms/frmPictureProperty.h"
#include "label/forms/frmProperty.h"
#include "label/model/DesignerState.h"
#include "label/model/LabelPicture.h"
#include "label/model/LayoutFile.h"
#include "label/model/LayoutManagement.h"
#include "platform/ui/MessageSeam.h"

namespace dt::label {

namespace {

// Runs the commands that need a dialog or the property window, all working on the one state object
// that the designer owns. The layout commands hand their result on through that state's current
// sheet name: they set it, then have the designer open the sheet, and on most ways out without a
// result they put the command states back. The property window instead stays open beside the
// designer and reaches it through a host object, which answers what is current and passes edits on
// to the canvas and toolbar.
const QString kDesignTag = QStringLiteral("DESIGN");

// The sheet the designer shows: its tag, "DESIGN" while none is shown.
QString ShownSheetName(frmDesign &designer)
{
    // A designer without the property yields an empty string, which callers treat just like the
    // "DESIGN" tag: no sheet is shown.
    const QString tag = designer.property("Tag").toString();
    return tag == kDesignTag ? QString() : tag;
}

// Answers the property window from the live designer at every call, so a changed selection is seen
// without telling the host. It holds only a reference, so it must not be used after the designer
// is gone.
class DesignerPropertyHost : public PropertyHost
{
public:
    explicit DesignerPropertyHost(frmDesign &designer) : designer_(designer) {}

    PropertyTarget CurrentTarget() override
    {
        PropertyTarget target;
        target.State = &designer_.state();
        target.SheetName = ShownSheetName(designer_);
        // The same page that DesignerCurrentPage fetches with Item(1); the two have to agree, or
        // the window would edit another page than the one its element was checked against.
        target.PageNo = 1;
        target.Shown = DesignerCurrentElement(designer_);
        return target;
    }
    // An edit moved, sized or restyled elements: the grabs, the selection's frame, the position
    // fields and the canvas follow.
    void Refresh() override
    {
        designer_.SetGrabPos();
        designer_.SetTlbXYWidthHeight();
        designer_.Form_Paint();
    }
    void SetDsgnFormName() override
    {
        // The canvas gets the name from the state, so the state must already hold the new one when
        // this is called.
        designer_.canvas().SheetRenamed(designer_.state().CurrentSheetName);
        designer_.SetDsgnFormName();
    }
    void SetSize() override { designer_.SetSize(); }
    void SetGrabPos() override { designer_.SetGrabPos(); }
    void SetTlbFont() override { designer_.SetTlbFont(); }
    void SheetMnuSts() override { designer_.SheetMnuSts(); }
    QString OpenPictureFile() override { return ChoosePictureFile(&designer_); }
    // With the flag down, RefreshPropertyWindow and ChangePropertyDt return before searching for a
    // window.
    void PropertyWindowClosed() override { designer_.state().PropertyWindowShown = false; }

private:
    frmDesign &designer_;
};

// The host lives with its window.
class HostedProperty : public frmProperty
{
public:
    // The base is built before the member, so it takes its reference while the parameter still
    // owns the host; moving the pointer afterwards leaves the host at the same address. On
    // destruction the host goes first, so the base's destructor must not call it.
    explicit HostedProperty(std::unique_ptr<DesignerPropertyHost> host, QWidget *owner)
        : frmProperty(*host, owner), host_(std::move(host))
    {
    }

private:
    std::unique_ptr<DesignerPropertyHost> host_;
};

// The commands' states back as the designer stands: a shown sheet, or an open layout.
void ResetCommandStates(frmDesign &designer)
{
    designer.ApplyCommandState(designer.SheetShown() ? StateSheetOpen : StateLayoutOpen);
}

} // namespace

QString ChoosePictureFile(QWidget *owner)
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.title = QStringLiteral("ファイルを開く");
    request.filter = kPictureFileFilter;
    const ui::FileAnswer chosen = ui::answerer().file(owner, request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

std::shared_ptr<CDesignPage> DesignerCurrentPage(frmDesign &designer)
{
    const QString name = ShownSheetName(designer);
    const auto sheet = name.isEmpty() ? nullptr : designer.state().LayoutSheets.Item(name);
    return sheet ? sheet->DPages().Item(1) : nullptr;
}

std::shared_ptr<LayoutElement> DesignerCurrentElement(frmDesign &designer)
{
    const CanvasController &canvas = designer.canvas();
    // Kind 0 means that the sheet itself is current. The page is tested first, so a canvas without
    // a shown sheet is not asked for its element.
    if (!DesignerCurrentPage(designer) || canvas.CurrentElementKind() == 0)
        return nullptr;
    return canvas.CurrentElement();
}

// Searches the designer's direct children at each call instead of keeping a pointer, so a deleted
// window is not found again. It relies on the window having this object name and the designer as
// its parent.
frmProperty *PropertyWindowOf(frmDesign &designer)
{
    // A closed window waits for its deletion hidden; it is no longer the designer's.
    for (frmProperty *window : designer.findChildren<frmProperty *>(QStringLiteral("frmProperty"), Qt::FindDirectChildrenOnly))
        if (!window->isHidden())
            return window;
    return nullptr;
}

frmProperty *ShowPropertyWindow(frmDesign &designer)
{
    frmProperty *window = PropertyWindowOf(designer);
    if (!window)
        window = new HostedProperty(std::make_unique<DesignerPropertyHost>(designer), &designer);
    // Raised before the window is filled, since the refresh functions do nothing while it is
    // false.
    designer.state().PropertyWindowShown = true;
    window->show();
    // An open window may lie behind the designer: it comes forward with the keyboard.
    window->raise();
    window->activateWindow();
    window->ShowProperty();
    return window;
}

void RefreshPropertyWindow(frmDesign &designer)
{
    if (!designer.state().PropertyWindowShown)
        return;
    if (frmProperty *window = PropertyWindowOf(designer))
        window->ShowProperty();
}

void ChangePropertyDt(frmDesign &designer, const QString &code)
{
    if (!designer.state().PropertyWindowShown)
        return;
    if (frmProperty *window = PropertyWindowOf(designer))
        window->ChangePropertyDt(code);
}

bool CommitPropertyEdit(frmDesign &designer)
{
    // No window, or a window without an open editor, has nothing to validate and counts as
    // accepted, so the selection may change.
    if (frmProperty *window = PropertyWindowOf(designer); window && window->Editor())
        return window->CommitEdit();
    return true;
}

void RenameSheetCommand(frmDesign &designer)
{
    if (ShownSheetName(designer).isEmpty())
        return;
    // The sheet becomes current, so that the window shows its name row.
    designer.canvas().MakeSheetCurrent();
    // The window is rebuilt here for the sheet made current above, and only then is its name cell
    // opened; in the other order the rebuild would come after the edit had begun.
    ShowPropertyWindow(designer)->EditGrid_LayoutName();
    designer.state().LayoutChanged = true;
}

void ShowPicturePropertyDialog(frmDesign &designer)
{
    const auto page = DesignerCurrentPage(designer);
    if (!page)
        return;
    frmPictureProperty dialog(designer.state(), *page, &designer);
    dialog.exec();
    designer.Form_Paint();
}

void ShowProjectInfoDialog(frmDesign &designer)
{
    frmKojiInfo dialog(designer.state(), &designer);
    if (dialog.exec() == QDialog::Accepted)
        designer.Form_Paint();
    designer.activateWindow();
}

bool NewLayoutCommand(frmDesign &designer, bool show)
{
    DesignerState &state = designer.state();
    // The dialog works on the state and leaves the new sheet's name in this same field, so the old
    // name has to be kept before it opens.
    const QString before = state.CurrentSheetName;
    frmCreateLayout dialog(state, &designer);
    dialog.exec();
    if (dialog.Result() != 1) {
        // The sheet shown stays the current one.
        state.CurrentSheetName = before;
        return false;
    }
    const QString templatePath =
        NativePath(AddTrailingBackslash(GetAppPath()) + QStringLiteral("style\\") + kTemplateLayoutName);
    // The new sheet takes its margin from the first print position; with no position defined it
    // starts from a default CPoint.
    const auto first = designer.PrintPositions().Item(1);
    const auto sheet = AddNewLayoutSheet(state, templatePath, state.CurrentSheetName, dialog.SheetType(),
                                         dialog.Comment(), first ? first->Margin() : CPoint{});
    if (!sheet)
        return false;
    if (show)
        designer.OpenSheetInDesigner();
    return true;
}

void SelectLayoutCommand(frmDesign &designer)
{
    DesignerState &state = designer.state();
    // A sheet can only be chosen from an open layout file, so the file is asked for first; a name
    // still empty afterwards means none was opened, and the command ends.
    if (state.CurrentLayoutFile.isEmpty()) {
        designer.mnuStyleOpen_Click(false);
        if (state.CurrentLayoutFile.isEmpty())
            return;
    }
    std::int16_t action = kActionCancel;
    QString chosen;
    {
        // The answers are copied out so that the list dialog is destroyed before the chosen action
        // opens a window of its own.
        LayoutListDialog dialog(LayoutListDialog::Select, state, &designer);
        dialog.exec();
        action = dialog.DialogAction();
        chosen = dialog.SelectedName();
    }
    switch (action) {
    case kActionEdit:
        state.CurrentSheetName = chosen;
        designer.OpenSheetInDesigner();
        break;
    case kActionPreview:
        state.CurrentSheetName = chosen;
        designer.ApplyCommandState(StatePreview);
        designer.mnuFilePreview_Click();
        break;
    case kActionNew:
        // On success the new sheet has already been opened by the call, whose show argument
        // defaults to true; only a failure leaves the command states to be put back.
        if (!NewLayoutCommand(designer))
            ResetCommandStates(designer);
        break;
    default:
        ResetCommandStates(designer);
        break;
    }
}

void ImportLayoutCommand(frmDesign &designer)
{
    DesignerState &state = designer.state();
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.title = QStringLiteral("スタイルを開く");
    request.folder = NativePath(AddTrailingBackslash(GetAppPath()) + QStringLiteral("style"));
    request.fileName = state.DefaultLayoutName;
    request.filter = QStringLiteral("voduvaruスタイル (*.tvd);;全てのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(&designer, request);
    if (chosen.isEmpty()) {
        ResetCommandStates(designer);
        return;
    }
    const QString path = chosen.first();
    // The header is checked before any sheet is loaded, so an unsuitable file is reported with its
    // own message and ends the command early.
    const LayoutFileResult header = CheckLayoutFileHeader(path);
    if (!header.ok()) {
        ShowLayoutFileResult(header, &designer);
        ResetCommandStates(designer);
        return;
    }
    {
        PointerHourglass hourglass;
        if (!LoadSheetsForImport(state, path).ok()) {
            DesignerWarning(QStringLiteral("スタイルファイルの読み込みに失敗しました。"), &designer, QStringLiteral("voduvaru"));
            ResetCommandStates(designer);
            return;
        }
    }
    QString importedName;
    {
        LayoutListDialog list(LayoutListDialog::ReferSelect, state, &designer);
        list.exec();
        // In this list too, the edit action stands for a confirmed choice; every other answer
        // abandons the import.
        if (list.DialogAction() != kActionEdit) {
            ResetCommandStates(designer);
            return;
        }
        importedName = list.SelectedName();
    }
    const QString before = state.CurrentSheetName;
    frmCreateLayout create(state, &designer);
    create.exec();
    // The sheet is added only after the dialog was accepted, as the second test is skipped
    // otherwise. The imported name is the source and the state's current name the target: picking
    // "A" and entering "B" adds A's copy as B. A refusal and a failed copy share the same way back
    // to the earlier name.
    if (create.Result() != 1 ||
        !AddImportedSheet(state, importedName, state.CurrentSheetName, create.SheetType(), create.Comment())) {
        state.CurrentSheetName = before;
        ResetCommandStates(designer);
        return;
    }
    designer.OpenSheetInDesigner();
}

} // namespace dt::label
