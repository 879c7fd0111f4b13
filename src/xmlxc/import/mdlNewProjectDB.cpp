// Making a new project's database from its template for an import. An import upgrades the new file at
// once, and the build ships the templates also as their upgrades leave them: the import copies that
// file where it is there and starts from the same layout without making it once more. The copy, and
// what the import commits to it, are put on the disk with the import's other copies, not on their own.
#include "xmlxc/import/mdlNewProjectDB.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/fs/MadeRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace dt {

namespace {

// The upgraded form of a template in the install folder ("index.tpl": "index-upgraded.tpl"), where
// one was made from it: a template put there after the build (newer than its upgraded form) is taken
// as it is, and without the template there is nothing to make a project of.
QString SourceOf(const QString &templateName)
{
    const QString source = NativePath(GetAppPath() + u'\\' + templateName);
    if (!templateName.endsWith(QLatin1String(".tpl"), Qt::CaseInsensitive))
        return source;
    const QString upgraded = templateName.chopped(4) + QStringLiteral("-upgraded.tpl");
    const QFileInfo made(NativePath(GetAppPath() + u'\\' + upgraded));
    const QFileInfo shipped(source);
    return shipped.isFile() && made.isFile() && made.lastModified() >= shipped.lastModified() ? made.filePath() : source;
}

} // namespace

dao::DatabasePtr CreateFromTemplate(const dao::WorkspacePtr &workspace, const QString &templateName, const QString &target,
                                    fs::CopyBatch &copies)
{
    const QString file = NativePath(target);
    if (!workspace || !copies.Copy(SourceOf(templateName), file))
        return nullptr;
    // The install folder is read-only: its copy must not be.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        const dao::DatabasePtr db = workspace->OpenDatabase(file, false, false, JetConnectString());
        db->LeaveFlushToCaller();
        return db;
    } catch (const RuntimeError &) {
        return nullptr;
    }
}

namespace {

constexpr char kWorkingSuffix[] = ".importing";

// The working databases of a native folder, the project database last.
QStringList WorkingDatabases(const QString &nativeFolder)
{
    QStringList found = QDir(nativeFolder).entryList({QStringLiteral("*") + QLatin1String(kWorkingSuffix)}, QDir::Files | QDir::Hidden);
    std::stable_sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        return !a.startsWith(QLatin1String("index.dt"), Qt::CaseInsensitive) && b.startsWith(QLatin1String("index.dt"), Qt::CaseInsensitive);
    });
    return found;
}

} // namespace

QString ImportWorkingName(const QString &databaseFile) { return databaseFile + QLatin1String(kWorkingSuffix); }

bool IsUnfinishedImport(const QString &nativeFolder)
{
    return !nativeFolder.isEmpty() && !WorkingDatabases(nativeFolder).isEmpty()
           && !QFileInfo::exists(QDir(nativeFolder).filePath(QStringLiteral("index.dt")));
}

bool FinishImportedDatabases(const QString &nativeFolder, fs::MadeRecord *made)
{
    const QDir dir(nativeFolder);
    for (const QString &working : WorkingDatabases(nativeFolder)) {
        const QString named = dir.filePath(working.chopped(int(std::strlen(kWorkingSuffix))));
        if (!fs::MoveFileNoReplace(dir.filePath(working), named))
            return false;
        if (made)
            made->NoteFile(named);
    }
    return fs::SyncFolder(nativeFolder);
}

bool RemoveUnfinishedImport(const QString &nativeFolder)
{
    if (!IsUnfinishedImport(nativeFolder))
        return false;
    bool removed = true;
    QDir dir(nativeFolder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        removed = (entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath())) && removed;
    return removed;
}

} // namespace dt
