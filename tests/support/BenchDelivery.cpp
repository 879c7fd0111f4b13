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

namespace dt::test {

int FilesUnder(const QString &folder)
{
    int n = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

QString ShortOfFiles(bool succeeded, const QString &folder, int expected, const QString &what, const QString &firstError)
{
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
