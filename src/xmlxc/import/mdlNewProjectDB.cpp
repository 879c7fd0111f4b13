// Making a new project's database from its template for an import.
#include "xmlxc/import/mdlNewProjectDB.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "exchange/mdlExchangeDB.h"

#include <QFile>

namespace dt {

dao::DatabasePtr CreateFromTemplate(const dao::WorkspacePtr &workspace, const QString &templateName, const QString &target)
{
    const QString file = NativePath(target);
    const QString source = NativePath(GetAppPath() + u'\\' + templateName);
    QFile::remove(file);
    if (!workspace || !QFile::copy(source, file))
        return nullptr;
    // The install folder is read-only: its copy must not be.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        return workspace->OpenDatabase(file, false, false, JetConnectString(file));
    } catch (const RuntimeError &) {
        return nullptr;
    }
}

} // namespace dt
