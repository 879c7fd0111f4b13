// The photo import component: the wizard over the owner, then the filled project's folder for the
// main program, which opens it again so that it shows the new photos.
#include "xmlxc/wizard/PhotoImport.h"

#include "xmlxc/wizard/frmImportPHOTO.h"

#include <QMetaObject>

namespace dt {

void PhotoImport::StartWizard(QWidget *owner)
{
    thisFile_.clear();
    frmImportPHOTO wizard(owner);
    wizard.setCurrentKojiFile(currentEditDTFile_);
    wizard.setReadType(readType_);
    wizard.exec();
    if (owner && owner->metaObject()->indexOfMethod("Refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "Refresh", Qt::DirectConnection);
    thisFile_ = wizard.model().ThisFile();
}

} // namespace dt
