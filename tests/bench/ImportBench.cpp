// How fast a delivery is read into a new project: a medium of 20,000 photos of 4 KB, 2,000 of them
// with a reference drawing of 4 KB, imported by the civil driver (the photo file read into photo.dt,
// every file copied under its project name), against `cp -r` of the same PHOTO folder in the same
// run. Runs in a temporary home with the built install folder.
#include "platform/codepage/CodePage932.h"
#include "support/BenchEnv.h"
#include "xmlxc/import/ImportUnitC.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kPhotos = 20000;
constexpr int kDrawingEvery = 10; // 2,000 reference drawings
constexpr int kFileBytes = 4096;

QString g_home;
QString g_medium;

QString newFolder(const char *hint)
{
    static int n = 0;
    const QString folder = g_home + QStringLiteral("/%1-%2").arg(QLatin1String(hint)).arg(++n);
    QDir().mkpath(folder);
    return folder;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The medium: its index file, the photo file and the files it names.
bool makeMedium()
{
    g_medium = newFolder("medium") + QStringLiteral("/DISK1");
    QDir().mkpath(g_medium + QStringLiteral("/PHOTO/PIC"));
    QDir().mkpath(g_medium + QStringLiteral("/PHOTO/DRA"));
    writeFile(g_medium + QStringLiteral("/INDEX_C.XML"),
              codepage::ToCP932(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<constdata DTD_version=\"03\">\r\n"
                                               "<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>\r\n"
                                               "<工事件名等><工事名称>写真の多い工事</工事名称></工事件名等>\r\n</constdata>\r\n")));
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<photodata DTD_version=\"04\">\r\n");
    QByteArray bytes(kFileBytes, 'p');
    for (int i = 1; i <= kPhotos; ++i) {
        const QString drawing = i % kDrawingEvery == 0
                                    ? QStringLiteral("<付加情報><参考図ファイル名>R%1.JPG</参考図ファイル名><参考図タイトル>参考図</参考図タイトル></付加情報>").arg(i)
                                    : QString();
        xml += QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>%1</シリアル番号><写真ファイル名>IMG%1.JPG</写真ファイル名>"
                              "<メディア番号>1</メディア番号></写真ファイル情報><撮影工種区分><写真-大分類>工事</写真-大分類>"
                              "<写真区分>施工状況</写真区分><工種>工種%2</工種><写真タイトル>写真%1</写真タイトル></撮影工種区分>%3"
                              "<撮影情報><撮影年月日>2024-05-01</撮影年月日></撮影情報></写真情報>\r\n")
                   .arg(i)
                   .arg(i % 40)
                   .arg(drawing);
        bytes[0] = char('0' + i % 10);
        writeFile(g_medium + QStringLiteral("/PHOTO/PIC/IMG%1.JPG").arg(i), bytes);
        if (!drawing.isEmpty())
            writeFile(g_medium + QStringLiteral("/PHOTO/DRA/R%1.JPG").arg(i), bytes);
    }
    xml += QStringLiteral("</photodata>\r\n");
    writeFile(g_medium + QStringLiteral("/PHOTO/PHOTO.XML"), codepage::ToCP932(xml));
    return true;
}

struct QuietOwner : IImportOwner
{
    void UpdateProgress(float) override {}
    void UpdateStatus(const QString &, const QString &) override {}
    bool QuestionCancel() override { return false; }
    bool Canceled() const override { return false; }
    void setCanceled(bool) override {}
    void setLogText(const QString &) override {}
};

// The missing documents of this photo-only medium are given up without a word.
struct IgnoringPrompts : IImportPrompts
{
    CopyFailureAnswer CopyFailed(const QString &) override { return CopyFailureAnswer::Stop; }
    bool ConfirmStop(const QString &, const QString &) override { return true; }
    DiskPromptAnswer AskForMedium(const QString &, const QString &) override { return {DiskPromptAnswer::Ignore, QString()}; }
    bool AcceptMismatchedIndex(const QString &) override { return false; }
};

double copyWithCp()
{
    const QString target = newFolder("cp");
    QProcess cp;
    QElapsedTimer timer;
    timer.start();
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), g_medium + QStringLiteral("/PHOTO"), target});
    cp.waitForFinished(-1);
    const double ms = timer.nsecsElapsed() / 1e6;
    QDir(target).removeRecursively();
    return cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0 ? ms : -1;
}

double importMedium(QString &error)
{
    const QString target = newFolder("project");
    QuietOwner owner;
    IgnoringPrompts prompts;
    ImportUnitC unit(owner, prompts);
    unit.setMediaDir(g_medium);
    unit.setSaveFolder(target);
    QElapsedTimer timer;
    timer.start();
    const bool ok = unit.Import();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int photos = QDir(target + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files).size();
    const int drawings = QDir(target + QStringLiteral("/PHOTO/DRA")).entryList(QDir::Files).size();
    if (!ok || photos != kPhotos || drawings != kPhotos / kDrawingEvery)
        error = QStringLiteral("the project does not hold every file (%1 photos, %2 drawings)").arg(photos).arg(drawings);
    QDir(target).removeRecursively();
    return error.isEmpty() ? ms : -1;
}

// Each import right after its `cp`, under the same load: "ratio" is the import's time over cp's.
void ImportAgainstCp(benchmark::State &state)
{
    double cpTotal = 0, importTotal = 0;
    for (auto _ : state) {
        const double cp = copyWithCp();
        QString error;
        const double im = cp < 0 ? -1 : importMedium(error);
        if (cp < 0 || im < 0) {
            state.SkipWithError(cp < 0 ? "cp failed" : error.toUtf8().constData());
            break;
        }
        cpTotal += cp;
        importTotal += im;
        state.SetIterationTime(im / 1000);
    }
    state.counters["cp_ms"] = benchmark::Counter(cpTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = cpTotal > 0 ? importTotal / cpTotal : 0;
}
BENCHMARK(ImportAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchEnv env;
    g_home = env.Home();
    QApplication app(argc, argv);
    env.StartEngine();
    if (!makeMedium())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
