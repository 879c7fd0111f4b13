// The wizard is made for one call and gone after it.
#include "xmlxc/wizard/XMLExport.h"

#include "platform/ui/MessageSeam.h"
#include "xmlxc/wizard/frmExportXML.h"

#include <QWidget>

namespace dt {

// Hands the component's paths and portal number to a wizard that lives on the stack, then
// initializes and runs it; after a failed initialization only the warning is shown.
void XMLExport::StartWizard(QWidget *owner)
{
    frmExportXML wizard(owner);
    wizard.model().CurrentEditDTFile = currentEditDTFile;
    wizard.model().CurrentEditLKFile = currentEditLKFile;
    wizard.model().Portal = portal;
    if (!wizard.Initialize()) {
        ui::MsgBox(QStringLiteral("提出データ作成ウィザードの初期化に失敗しました。"), ExportWizardModel::Caption, ui::Icon::Warning,
                   ui::Buttons::Ok, 0, owner);
        return;
    }
    wizard.exec();
    // The direct connection finishes Refresh before StartWizard returns.
    if (owner && owner->metaObject()->indexOfMethod("Refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "Refresh", Qt::DirectConnection);
}

} // namespace dt
