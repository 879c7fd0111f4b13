// The import component: the wizard over the owner, then the finished project's folder for the
// main program; a failed import's leftovers go to the trash once the user has read the log.
#include "xmlxc/wizard/XMLImport.h"

#include "xmlxc/wizard/frmImportXML.h"

#include <QMetaObject>

namespace dt {

void XMLImport::StartWizard(QWidget *owner)
{
    thisFile_.clear();
    frmImportXML wizard(owner);
    wizard.exec();
    if (owner && owner->metaObject()->indexOfMethod("Refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "Refresh", Qt::DirectConnection);
    wizard.model().DiscardFailedImport();
    thisFile_ = wizard.model().ThisFile();
}

} // namespace dt
