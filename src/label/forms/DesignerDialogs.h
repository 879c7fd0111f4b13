// The designer's commands that open its dialogs: the property window, the sheet's rename, the
// background picture, the label's project information, and the new, select and import layout
// commands. The designer window's command dispatch calls these by the command's key.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace dt::label {

class CDesignPage;
class LayoutElement;
class frmDesign;
class frmProperty;

// The page the designer shows (its current page of the shown sheet); none without a shown sheet.
std::shared_ptr<CDesignPage> DesignerCurrentPage(frmDesign &designer);
// The designer's current element: the one the canvas has current; none when the sheet is current
// (the sheet's properties are shown then).
std::shared_ptr<LayoutElement> DesignerCurrentElement(frmDesign &designer);

// The designer's Open dialog for a picture file (background, picture element): the file chosen,
// empty when the user cancelled.
QString ChoosePictureFile(QWidget *owner);
// The property window of the designer, made on first use, shown, rebuilt and brought forward with
// the keyboard: the user asked for it.
frmProperty *ShowPropertyWindow(frmDesign &designer);
// The open property window rebuilt for what the designer now has current. It follows the selection
// without taking the keyboard or the activation from the designer, whose keys move and delete it.
void RefreshPropertyWindow(frmDesign &designer);
// The property window when it is open; none else.
frmProperty *PropertyWindowOf(frmDesign &designer);
// The property window's row of the code shown again from the model, when the window is up (the
// toolbar's font tools changed the selection).
void ChangePropertyDt(frmDesign &designer, const QString &code);
// The value being edited in the property window validated against the selection it was typed for,
// before the canvas changes that selection. False when it was refused and its editor stays open.
bool CommitPropertyEdit(frmDesign &designer);
// IDM_MNUEDITSHEET: the sheet's properties with its name cell in edit.
void RenameSheetCommand(frmDesign &designer);
// IDM_MNUFMTPIC: the background picture dialog of the current page.
void ShowPicturePropertyDialog(frmDesign &designer);
// IDM_MNUTOOLKOJI: the label's project information.
void ShowProjectInfoDialog(frmDesign &designer);
// IDM_MNUFILENEW: a new layout (sheet); true when one was made. With show, the new sheet is shown.
bool NewLayoutCommand(frmDesign &designer, bool show = true);
// IDM_MNUFILEOPEN: the layout selection (edit, new, delete, preview).
void SelectLayoutCommand(frmDesign &designer);
// IDM_MNUFILEREFER: a sheet copied from another layout file.
void ImportLayoutCommand(frmDesign &designer);

} // namespace dt::label
