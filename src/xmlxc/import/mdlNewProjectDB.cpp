// Making a new project's database from its template for an import. An import upgrades the new file at
// once, and the build ships the project template also as the upgrade leaves it: the import copies that
// file where it is there and starts from the same layout without making it once more.
#include "xmlxc/import/mdlNewProjectDB.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "exchange/mdlExchangeDB.h"

#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

// The upgraded form of a template in the install folder, where one was made from it: a template put
// there after the build (newer than its upgraded form) is taken as it is, and without the template
// there is nothing to make a project of.
QString SourceOf(const QString &templateName)
{
    const QString source = NativePath(GetAppPath() + u'\\' + templateName);
    if (templateName.compare(QLatin1String("index.tpl"), Qt::CaseInsensitive) != 0)
        return source;
    const QFileInfo made(NativePath(GetAppPath() + QStringLiteral("\\index-upgraded.tpl")));
    const QFileInfo shipped(source);
    return shipped.isFile() && made.isFile() && made.lastModified() >= shipped.lastModified() ? made.filePath() : source;
}

} // namespace

dao::DatabasePtr CreateFromTemplate(const dao::WorkspacePtr &workspace, const QString &templateName, const QString &target)
{
    const QString file = NativePath(target);
    QFile::remove(file);
    if (!workspace || !QFile::copy(SourceOf(templateName), file))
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
