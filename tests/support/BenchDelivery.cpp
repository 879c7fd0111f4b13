// Delivery projects for the benchmarks, filled through the category modules as the export's tests
// fill them, so that every benchmark measures the same project the export makes.
#include "support/BenchDelivery.h"

#include "database/mdlDTDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchCp.h"
#include "support/DeliveryProject.h"
#include "xmlxc/export/XMLExportUnitC.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace dt::test {

int FilesUnder(const QString &folder)
{
    int n = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

QString CopyInLowerCase(const QString &from, const QString &to)
{
    // mkpath also succeeds when the folder is already there, so a copy may go into a folder that
    // holds other files.
    if (!QDir().mkpath(to))
        return QStringLiteral("%1 could not be made").arg(to);
    const QDir source(from);
    // Hidden entries are asked for by name because the iterator would otherwise leave them out of
    // the copy without a word.
    for (QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo entry(it.next());
        // Only the part below the source is lowered; the destination keeps its own case.
        // PHOTO/PIC/P0000001.JPG becomes photo/pic/p0000001.jpg under it.
        const QString target = to + u'/' + source.relativeFilePath(entry.filePath()).toLower();
        // A folder may come after the files in it.
        const bool made = entry.isDir() ? QDir().mkpath(target)
                                        : QDir().mkpath(QFileInfo(target).path()) && QFile::copy(entry.filePath(), target);
        // QFile::copy does not overwrite, so two names that differ only in case, or a file left
        // from an earlier copy, end the work here with the first such entry named.
        if (!made)
            return QStringLiteral("%1 could not be copied to %2").arg(entry.filePath(), target);
    }
    SettleOnDisk(to);
    return QString();
}

QString ShortOfFiles(bool succeeded, const QString &folder, int expected, const QString &what, const QString &firstError)
{
    // Only these two folders count towards the expected number, so index files and other folders
    // of the delivery do not change it. A folder that is missing counts as 0.
    const int files = FilesUnder(folder + QStringLiteral("/PHOTO")) + FilesUnder(folder + QStringLiteral("/DRAWINGF"));
    if (succeeded && files == expected)
        return QString();
    return QStringLiteral("the %1 does not hold every file (%2 of %3): %4").arg(what).arg(files).arg(expected).arg(firstError);
}

QString MakeDeliveryProject(const QString &folder, const QString &sources, const DeliveryContents &contents)
{
    QDir().mkpath(folder);
    if (!CreateProjectDB(folder) || !OpenProjectDB(folder))
        return QStringLiteral("project could not be made");
    // The whole set is read, changed and written back, so that the standards not named here keep
    // the editions they had.
    StandardTypes types = GetStandardTypes();
    types[standard::IndexC] = 6;
    types[standard::DrawingF] = 5;
    if (contents.photoEdition > 0)
        types[standard::Photo] = contents.photoEdition;
    SetStandardTypes(types);
    GetProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiRosen, KojiBegin, KojiEnd) "
                                           "VALUES (1, '一般国道1号 改良工事', '国道1号', '20250401', '20260301')"));
    QDir().mkpath(sources);
    QString error = AddCompletionDrawings(sources, contents.drawings);
    // Photos are added only after all drawings went in, so the error returned is the first one
    // met.
    if (error.isEmpty())
        error = AddPhotos(contents.folders, contents.photos);
    if (error.isEmpty())
        SettleOnDisk(folder);
    return error;
}

QString ExportDelivery(const QString &folder, const QString &delivery)
{
    ExportUnitC unit(ui::Seam());
    unit.setKojiFolder(folder);
    unit.setSaveFolder(delivery);
    unit.setExportDrawingF(true);
    unit.setExportPhoto(true);
    return unit.ExportXML() ? QString() : QStringLiteral("the export failed");
}

} // namespace dt::test
