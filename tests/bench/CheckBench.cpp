// How fast a civil delivery is checked with the content checks off: completion drawing lists of
// 200 and 2,000 drawings, each drawing file lying beside the list, walked by the civil driver with
// its records and its file pass; and our own export of a project of 2,000 completion drawings and
// 2,000, 5,000 or 20,000 photos, checked whole (the photo management file is passed over, as the
// check has no photo checker). Runs in a temporary home with the built install folder.
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "support/BenchDelivery.h"
#include "support/BenchMain.h"
#include "xmlcc/engine/CheckDRAWING.h"
#include "xmlcc/engine/CheckUnitC.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

QString g_home;

// A delivery folder with a 03 completion drawing list of n drawings and their files.
QString makeDelivery(int drawings)
{
    const QString media = g_home + QStringLiteral("/media-%1").arg(drawings);
    const QString folder = media + QStringLiteral("/DRAWINGF");
    QDir().mkpath(folder);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<drawingdata DTD_version=\"03\">"
                                 "<共通情報><適用要領基準>土木200406-01</適用要領基準><対象工種-数値>001</対象工種-数値></共通情報>");
    for (int i = 1; i <= drawings; ++i) {
        // Sheet numbers run 000 to 999 under each leading digit, so every name follows the rule once.
        const QString file = QStringLiteral("D%1LS%2Z.P21").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
        QFile drawing(folder + QLatin1Char('/') + file);
        if (!drawing.open(QIODevice::WriteOnly) || drawing.write(QByteArray(2048, 'x')) != 2048)
            return QString();
        xml += QStringLiteral("<図面情報><図面名>縦断図%1</図面名><図面ファイル名>%2</図面ファイル名><作成者名>山田</作成者名>"
                              "<図面ファイル作成ソフトウェア名>CAD</図面ファイル作成ソフトウェア名><縮尺>1:500</縮尺>"
                              "<図面番号>%3</図面番号><対象工種-数値>001</対象工種-数値></図面情報>")
                   .arg(i)
                   .arg(file)
                   .arg(i % 1000);
    }
    xml += QStringLiteral("</drawingdata>\r\n");
    QFile list(folder + QStringLiteral("/DRAWINGF.XML"));
    if (!list.open(QIODevice::WriteOnly) || list.write(codepage::ToCP932(xml)) < 0)
        return QString();
    return media;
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
        xmlcc::CheckUnitC unit(ui::Seam());
        unit.setMediaDir(media);
        unit.setIsCheckDrawF(true);
        unit.CheckXML();
        const auto *checker = dynamic_cast<const xmlcc::CheckDRAWING *>(unit.DocumentChecker(xmlcc::CheckDocument::DrawingF));
        if (!checker || checker->DrawingInfoDt()->Count() != drawings || unit.ErrorLogs()->Count() != 0) {
            state.SkipWithError("the check did not keep every drawing without a finding");
            break;
        }
    }
    state.counters["drawings"] = drawings;
}
BENCHMARK(CheckDrawingList)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A project of 2,000 completion drawings and `photos` photos exported into a folder by the civil
// driver; the folder, or an empty text with the reason in `error`.
QString exportDelivery(int photos, QString &error)
{
    const QString project = g_home + QStringLiteral("/project-%1").arg(photos);
    const QString delivery = project + QStringLiteral("-delivery");
    QDir().mkpath(delivery);
    error = test::MakeDeliveryProject(project, project + QStringLiteral("-sources"), {2000, photos});
    if (error.isEmpty())
        error = test::ExportDelivery(project, delivery);
    CloseProjectDB();
    return error.isEmpty() ? delivery : QString();
}

// "findings" is what the check told of the delivery (the bare construction information gives some).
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
        QElapsedTimer timer;
        timer.start();
        xmlcc::CheckUnitC unit(ui::Seam());
        unit.setMediaDir(delivery);
        unit.setIsCheckIndexC(true);
        unit.setIsCheckDrawF(true);
        unit.setIsCheckPhoto(true);
        const bool checked = unit.CheckXML();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        const auto *drawings = dynamic_cast<const xmlcc::CheckDRAWING *>(unit.DocumentChecker(xmlcc::CheckDocument::DrawingF));
        if (!checked || !drawings || drawings->DrawingInfoDt()->Count() != 2000) {
            state.SkipWithError("the check did not walk every drawing of the delivery");
            break;
        }
        findings = unit.ErrorLogs()->Count();
    }
    state.counters["photos"] = double(state.range(0));
    state.counters["findings"] = findings;
}
BENCHMARK(CheckOwnExport)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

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
