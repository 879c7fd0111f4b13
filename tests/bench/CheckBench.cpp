// How fast a civil delivery is checked with the content checks off: completion drawing lists of
// 200 to 10,000 drawings, each drawing file lying beside the list, walked by the civil driver with
// its records and its file pass; and our own export of a project of 2,000 completion drawings and
// 2,000, 5,000 or 20,000 photos, checked whole (the photo management file is passed over, as the
// check has no photo checker). A delivery whose names read in lower case (a disc in ISO 9660 without
// extensions, as Linux shows it) is checked beside the same delivery with its names as listed:
// target at most 1.5 times that, and at most 2.2 times for each doubling of the drawings. Runs in a
// temporary home with the built install folder.
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/Mounts.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchCp.h"
#include "support/BenchDelivery.h"
#include "support/BenchMain.h"
#include "xmlcc/engine/CheckDRAWING.h"
#include "xmlcc/engine/CheckUnitC.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

QString g_home;

// A delivery folder with a 03 completion drawing list of n drawings and their files, made once for
// each size; with sub-folders, the drawings lie in them in turn, each named in its drawing's record.
QString makeDelivery(int drawings, int subFolders = 0)
{
    const QString media = g_home + QStringLiteral("/media-%1-%2").arg(drawings).arg(subFolders);
    if (QFileInfo::exists(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML")))
        return media;
    const QString folder = media + QStringLiteral("/DRAWINGF");
    QDir().mkpath(folder);
    auto subFolderOf = [&](int i) { return subFolders > 0 ? QStringLiteral("SUB%1").arg((i - 1) % subFolders, 2, 10, QLatin1Char('0')) : QString(); };
    for (int f = 0; f < subFolders; ++f)
        QDir().mkpath(folder + QLatin1Char('/') + subFolderOf(f + 1));
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<drawingdata DTD_version=\"03\">"
                                 "<共通情報><適用要領基準>土木200406-01</適用要領基準><対象工種-数値>001</対象工種-数値></共通情報>");
    for (int i = 1; i <= drawings; ++i) {
        // Sheet numbers run 000 to 999 under each leading digit, so every name follows the rule once.
        const QString file = QStringLiteral("D%1LS%2Z.P21").arg((i - 1) / 1000).arg((i - 1) % 1000, 3, 10, QLatin1Char('0'));
        const QString sub = subFolderOf(i);
        QFile drawing(folder + QLatin1Char('/') + (sub.isEmpty() ? file : sub + QLatin1Char('/') + file));
        if (!drawing.open(QIODevice::WriteOnly) || drawing.write(QByteArray(2048, 'x')) != 2048)
            return QString();
        xml += QStringLiteral("<図面情報><図面名>縦断図%1</図面名><図面ファイル名>%2</図面ファイル名><作成者名>山田</作成者名>"
                              "<図面ファイル作成ソフトウェア名>CAD</図面ファイル作成ソフトウェア名><縮尺>1:500</縮尺>"
                              "<図面番号>%3</図面番号><対象工種-数値>001</対象工種-数値>%4</図面情報>")
                   .arg(i)
                   .arg(file)
                   .arg(i % 1000)
                   .arg(sub.isEmpty() ? QString() : QStringLiteral("<格納サブフォルダ>%1</格納サブフォルダ>").arg(sub));
    }
    xml += QStringLiteral("</drawingdata>\r\n");
    QFile list(folder + QStringLiteral("/DRAWINGF.XML"));
    if (!list.open(QIODevice::WriteOnly) || list.write(codepage::ToCP932(xml)) < 0)
        return QString();
    return media;
}

// The check of a drawing list in `media`: its milliseconds, or a negative number with the reason.
double checkDrawingList(const QString &media, int drawings, QString &error)
{
    QElapsedTimer timer;
    timer.start();
    xmlcc::CheckUnitC unit(ui::Seam());
    unit.setMediaDir(media);
    unit.setIsCheckDrawF(true);
    unit.CheckXML();
    const double ms = timer.nsecsElapsed() / 1e6;
    const auto *checker = dynamic_cast<const xmlcc::CheckDRAWING *>(unit.DocumentChecker(xmlcc::CheckDocument::DrawingF));
    if (!checker || checker->DrawingInfoDt()->Count() != drawings || unit.ErrorLogs()->Count() != 0) {
        error = QStringLiteral("the check of %1 did not keep every drawing without a finding").arg(media);
        return -1;
    }
    return ms;
}

void CheckDrawingList(benchmark::State &state)
{
    const int drawings = int(state.range(0));
    const QString media = makeDelivery(drawings);
    if (media.isEmpty()) {
        state.SkipWithError("the delivery could not be written");
        return;
    }
    for (auto _ : state) {
        QString error;
        if (checkDrawingList(media, drawings, error) < 0) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
    state.counters["drawings"] = drawings;
}
BENCHMARK(CheckDrawingList)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same list with every name read in lower case, each run right after the run over the names as
// listed ("listed_ms"); "ratio" is the first over the second.
void CheckDrawingListInLowerCase(benchmark::State &state)
{
    const int drawings = int(state.range(0));
    const QString media = makeDelivery(drawings, int(state.range(1)));
    const QString lower = media + QStringLiteral("-lower");
    const QString error = media.isEmpty()              ? QStringLiteral("the delivery could not be written")
                          : QFileInfo::exists(lower) ? QString()
                                                     : test::CopyInLowerCase(media, lower);
    if (!error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    test::RunAgainst(
        state, "listed_ms", [&](QString &e) { return checkDrawingList(media, drawings, e); },
        [&](QString &e) { return checkDrawingList(lower, drawings, e); });
    state.counters["drawings"] = drawings;
    state.counters["sub_folders"] = double(state.range(1));
}
// The drawings beside their list, and in ten sub-folders in turn, so that a walk goes from folder to
// folder for each drawing.
BENCHMARK(CheckDrawingListInLowerCase)
    ->ArgsProduct({{1000, 5000, 10000}, {0, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

// The same through a bindfs mount over the home (a user-space file system, where no watch keeps the
// listings and every stamp is asked of the daemon): the cost of the names read in lower case there.
// Needs /dev/fuse and bindfs (as root, to mount).
void CheckDrawingListInLowerCaseThroughBindfs(benchmark::State &state)
{
    static test::FuseMount bind(QStringLiteral("bindfs"), QStringLiteral("bindfs"), {g_home});
    if (!bind.usable()) {
        state.SkipWithError(bind.why().toUtf8().constData());
        return;
    }
    const int drawings = int(state.range(0));
    const QString media = makeDelivery(drawings);
    const QString error = media.isEmpty()                         ? QStringLiteral("the delivery could not be written")
                          : QFileInfo::exists(media + QStringLiteral("-lower")) ? QString()
                                                                  : test::CopyInLowerCase(media, media + QStringLiteral("-lower"));
    if (!error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const QString through = bind.root() + u'/' + QFileInfo(media).fileName();
    test::RunAgainst(
        state, "listed_ms", [&](QString &e) { return checkDrawingList(through, drawings, e); },
        [&](QString &e) { return checkDrawingList(through + QStringLiteral("-lower"), drawings, e); });
    state.counters["drawings"] = drawings;
}
BENCHMARK(CheckDrawingListInLowerCaseThroughBindfs)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

// A project of 2,000 completion drawings and `photos` photos exported into a folder by the civil
// driver, once for each size; the folder, or an empty text with the reason in `error`.
QString exportDelivery(int photos, QString &error)
{
    static QHash<int, QString> exported;
    if (const auto made = exported.constFind(photos); made != exported.cend())
        return *made;
    const QString project = g_home + QStringLiteral("/project-%1").arg(photos);
    const QString delivery = project + QStringLiteral("-delivery");
    QDir().mkpath(delivery);
    error = test::MakeDeliveryProject(project, project + QStringLiteral("-sources"), {2000, photos});
    if (error.isEmpty())
        error = test::ExportDelivery(project, delivery);
    CloseProjectDB();
    if (!error.isEmpty())
        return QString();
    exported.insert(photos, delivery);
    return delivery;
}

// The whole check of our own export in `delivery`: its milliseconds, or a negative number with the
// reason; `findings` is what the check told of the delivery (the bare construction information
// gives some).
double checkOwnExport(const QString &delivery, int &findings, QString &error)
{
    QElapsedTimer timer;
    timer.start();
    xmlcc::CheckUnitC unit(ui::Seam());
    unit.setMediaDir(delivery);
    unit.setIsCheckIndexC(true);
    unit.setIsCheckDrawF(true);
    unit.setIsCheckPhoto(true);
    const bool checked = unit.CheckXML();
    const double ms = timer.nsecsElapsed() / 1e6;
    const auto *drawings = dynamic_cast<const xmlcc::CheckDRAWING *>(unit.DocumentChecker(xmlcc::CheckDocument::DrawingF));
    if (!checked || !drawings || drawings->DrawingInfoDt()->Count() != 2000) {
        error = QStringLiteral("the check of %1 did not walk every drawing of the delivery").arg(delivery);
        return -1;
    }
    findings = unit.ErrorLogs()->Count();
    return ms;
}

void CheckOwnExport(benchmark::State &state)
{
    QString error;
    const QString delivery = exportDelivery(int(state.range(0)), error);
    if (delivery.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    int findings = 0;
    for (auto _ : state) {
        const double ms = checkOwnExport(delivery, findings, error);
        if (ms < 0) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["photos"] = double(state.range(0));
    state.counters["findings"] = findings;
}
BENCHMARK(CheckOwnExport)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The same export with every name read in lower case, each run right after the run over the names
// as exported ("listed_ms"); "ratio" is the first over the second, and both tell the same findings.
void CheckOwnExportInLowerCase(benchmark::State &state)
{
    QString error;
    const QString delivery = exportDelivery(int(state.range(0)), error);
    const QString lower = delivery + QStringLiteral("-lower");
    if (!delivery.isEmpty() && !QFileInfo::exists(lower))
        error = test::CopyInLowerCase(delivery, lower);
    if (!error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    int listed = 0, findings = 0;
    test::RunAgainst(
        state, "listed_ms", [&](QString &e) { return checkOwnExport(delivery, listed, e); },
        [&](QString &e) {
            const double ms = checkOwnExport(lower, findings, e);
            if (ms >= 0 && findings != listed)
                e = QStringLiteral("the check told %1 findings of the names in lower case, %2 of the names as listed").arg(findings).arg(listed);
            return findings == listed ? ms : -1;
        });
    state.counters["photos"] = double(state.range(0));
    state.counters["findings"] = findings;
}
BENCHMARK(CheckOwnExportInLowerCase)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    // Content checks off, as the user sets them for a large delivery; the drawings' edition.
    xmlcc::SaveCheckSetting(xmlcc::kCheckSection, QStringLiteral("DFDataCheck"), 0);
    xmlcc::SaveCheckSetting(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRContentsCheck"), 0);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), 5);
    return bench.Run();
}
