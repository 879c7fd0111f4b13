// How fast the meeting record's photo dialogs open on a project of 5,000 photos in one folder,
// each with its picture file: the picker opened and the folder's photos listed, and the link list
// naming all 5,000 photos painted with the thumbnails of the cells in view. Target: under 0.5 s.
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "photo/frmMeetPhotoLinkList.h"
#include "photo/frmMeetPhotoLinkSelect.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kPhotos = 5000;

QString picName(int id) { return QStringLiteral("P%1.JPG").arg(id, 7, 10, QLatin1Char('0')); }

// Photos of a camera's size, so a thumbnail that decoded the whole picture would show in the time.
void AddPhotos()
{
    const QString pic = NativePath(GetPhotoPicFolder());
    QDir().mkpath(pic);
    QImage image(2048, 1536, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    image.save(pic + u'/' + picName(1), "JPG");
    for (int id = 2; id <= kPhotos; ++id)
        QFile::copy(pic + u'/' + picName(1), pic + u'/' + picName(id));
    auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    auto db = ws->OpenDatabase(NativePath(GetPhotoDBPath()));
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) VALUES (1,'全景',0,1,1)"));
    for (int id = 1; id <= kPhotos; ++id)
        db->Execute(QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName, FolderID, ViewNo, PicFileTitle, "
                                   "Place, ShootDate, ManagedVal) VALUES (?,?,?,1,?,?,?,?,?)"),
                    {id, QString::number(id), picName(id), id, QStringLiteral("施工状況 %1").arg(id),
                     QStringLiteral("No.%1+5.0").arg(id % 90), QStringLiteral("20240115"), QStringLiteral("h=%1").arg(id)});
    ws->CommitTrans();
    db->Close();
}

void OpenPickerOnTheFolder(benchmark::State &state)
{
    for (auto _ : state) {
        photo::frmMeetPhotoLinkSelect picker;
        picker.setDataFileName(GetPhotoDBPath());
        picker.ClickFolder(picker.folderTree()->topLevelItem(0)->child(0));
        picker.FillPendingFolder();
        picker.show();
        QCoreApplication::processEvents();
        if (picker.photoList()->model()->rowCount() != kPhotos)
            state.SkipWithError("the photo list does not hold every photo");
    }
}
BENCHMARK(OpenPickerOnTheFolder)->Unit(benchmark::kMillisecond);

void OpenLinkListOfEveryPhoto(benchmark::State &state)
{
    QStringList serials;
    for (int id = 1; id <= kPhotos; ++id)
        serials << QString::number(id);
    const QString cell = serials.join(QStringLiteral(", "));
    for (auto _ : state) {
        photo::frmMeetPhotoLinkList list;
        list.setSerialNoString(cell);
        list.show();
        QCoreApplication::processEvents();
        if (list.ThumbnailsLoaded() == 0 || list.ThumbnailsLoaded() > 12)
            state.SkipWithError("thumbnails were not made for the cells in view only");
    }
}
BENCHMARK(OpenLinkListOfEveryPhoto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    const QString project = bench.Home() + QStringLiteral("/project");
    QDir().mkpath(project);
    if (!CreateProjectDB(project) || !OpenProjectDB(project)) {
        fprintf(stderr, "the benchmark project could not be made from the install folder\n");
        return 1;
    }
    AddPhotos();
    const int exitCode = bench.Run();
    CloseProjectDB();
    return exitCode;
}
