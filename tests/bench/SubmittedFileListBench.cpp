// How the submitted-file list (TOOL_EXPFILELIST) follows a large delivery: the export's file list of
// n entries, one in eleven an ordering drawing and the rest photos (22,000: 2,000 drawings and 20,000
// photos; 80,000: the photo sheet runs past its 65,536 rows), written into the workbook, against the
// least any list of those entries costs: the same cells, sheets and styles written directly with
// libxlsxwriter from texts already in memory. Both run by turns in one process, so that they see the
// same load; "ratio" is the list's time over the reference's, summed over the iterations, and
// "mem_ratio" the list's peak growth of the resident memory over the reference's (the most of any
// iteration, each measured from the memory the process held before it). Target: both ratios at most
// 1.5 at 22,000 and 80,000 entries. The small size (1,000) runs with the tests.
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/CFiles.h"
#include "platform/codepage/CodePage932.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "services/mdlExcelExport.h"
#include "support/BenchMain.h"
#include "support/BenchProject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include <xlsxwriter.h>

using namespace dt;

namespace {

QString g_home;
QString g_project; // one project, open while the benchmark runs; its file list is written anew per size

// The file list the export writes for a delivery of n entries into two media below a target folder:
// the drawings first, then the photos (with their photo numbers), paths in the stored form.
void writeFileList(int entries)
{
    const int drawings = entries / 11;
    const QString target = StoredPath(g_home) + QStringLiteral("\\提出データ\\DISK");
    const QString source = StoredPath(g_project);
    QByteArray log = codepage::ToCP932(QStringLiteral(" %1 \r\n").arg(entries));
    for (int i = 1; i <= entries; ++i) {
        const bool drawing = i <= drawings;
        const int medium = i * 2 <= entries ? 1 : 2;
        const QString name = drawing ? QStringLiteral("D%1.P21").arg(i, 7, 10, QLatin1Char('0'))
                                     : QStringLiteral("P%1.JPG").arg(i - drawings, 7, 10, QLatin1Char('0'));
        const QString line = drawing ? QStringLiteral("1,0,%1%2\\DRAWINGS\\%3,%4\\DRAWINGS\\平面図%5.p21\r\n")
                                           .arg(target).arg(medium).arg(name, source).arg(i)
                                     : QStringLiteral("5,%1,%2%3\\PHOTO\\PIC\\%4,%5\\PHOTO\\PIC\\%4\r\n")
                                           .arg(i - drawings).arg(target).arg(medium).arg(name, source);
        codepage::AppendCP932(log, line);
    }
    QFile file(g_project + QStringLiteral("/xmlFileList.log"));
    if (file.open(QIODevice::WriteOnly))
        file.write(log);
}

// What the reference writes: per sheet its name and the texts of its rows, in UTF-8, made before it runs.
struct ReferenceSheet
{
    std::string name, title;
    std::vector<std::string> cells; // two a row
};

std::vector<ReferenceSheet> referenceCells()
{
    const SubmittedFileSheets layout(2);
    std::vector<ReferenceSheet> sheets;
    for (const QString &name : layout.Names())
        sheets.push_back({name.toStdString(), (QStringLiteral("提出ファイル一覧：") + name).toStdString(), {}});
    SubmittedFileReader reader(g_project + QStringLiteral("/xmlFileList.log"));
    SubmittedFile file;
    while (reader.Next(file)) {
        const QString delivered = PathInsideMedium(file.category, file.fileName);
        const int s = layout.SheetOf(file.category, delivered);
        if (s == 0)
            continue;
        std::vector<std::string> &cells = sheets[std::size_t(s - 1)].cells;
        if (int(cells.size()) / 2 + 3 >= kSubmittedFileSheetRows)
            continue;
        cells.push_back(delivered.toStdString());
        cells.push_back(NativeSeparators(file.srcFileName).toStdString());
    }
    return sheets;
}

// The reference: the cells written with libxlsxwriter alone. Its milliseconds, negative on failure.
double writeReference(const std::vector<ReferenceSheet> &sheets, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return -1;
    lxw_format *heading = workbook_add_format(book);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(heading, LXW_BORDER_THIN);
    lxw_format *entry = workbook_add_format(book);
    format_set_border(entry, LXW_BORDER_THIN);
    for (const ReferenceSheet &sheet : sheets) {
        lxw_worksheet *page = workbook_add_worksheet(book, sheet.name.c_str());
        worksheet_set_column(page, 0, 0, 70, nullptr);
        worksheet_set_column(page, 1, 1, 70, nullptr);
        worksheet_write_string(page, 0, 0, sheet.title.c_str(), nullptr);
        worksheet_write_string(page, 2, 0, "ファイル名", heading);
        worksheet_write_string(page, 2, 1, "元ファイル名", heading);
        for (std::size_t i = 0; i < sheet.cells.size(); ++i)
            worksheet_write_string(page, lxw_row_t(3 + i / 2), lxw_col_t(i % 2), sheet.cells[i].c_str(), entry);
    }
    const bool written = workbook_close(book) == LXW_NO_ERROR;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return written ? ms : -1;
}

// The resident memory a piece of work adds at its peak, in megabytes, and its milliseconds.
template <class Work>
std::pair<double, double> measure(Work work)
{
    test::ReturnFreedMemory();
    test::ResetPeakMemory();
    const double before = test::ReadResidentMemory().now;
    const double ms = work();
    return {ms, test::ReadResidentMemory().peak - before};
}

void SubmittedFileList(benchmark::State &state)
{
    const int entries = int(state.range(0));
    writeFileList(entries);
    const std::vector<ReferenceSheet> cells = referenceCells();
    const QString target = g_home + QStringLiteral("/一覧.xlsx");
    const QString reference = g_home + QStringLiteral("/reference.xlsx");
    StandardTypes record{};
    record[standard::IndexC] = 2;
    shell::RecordingDesktop desktop; // nothing is opened on the machine
    double ours = 0, theirs = 0, ourMemory = 0, theirMemory = 0;
    for (auto _ : state) {
        const auto [refMs, refMb] = measure([&] { return writeReference(cells, reference); });
        const auto [ms, mb] = measure([&] {
            QElapsedTimer clock;
            clock.start();
            const bool written = ExportSubmittedFileList(target, record);
            return written ? double(clock.nsecsElapsed()) / 1e6 : -1.0;
        });
        if (refMs < 0 || ms < 0) {
            state.SkipWithError("a workbook could not be written");
            return;
        }
        state.SetIterationTime(ms / 1000);
        ours += ms;
        theirs += refMs;
        ourMemory = std::max(ourMemory, mb);
        theirMemory = std::max(theirMemory, refMb);
    }
    if (desktop.opened.size() != qsizetype(state.iterations()) || QFileInfo(target).size() < QFileInfo(reference).size() / 2) {
        state.SkipWithError("the list was not written whole or not opened");
        return;
    }
    state.counters["ref_ms"] = theirs / double(state.iterations());
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["mem_MB"] = ourMemory;
    state.counters["ref_mem_MB"] = theirMemory;
    state.counters["mem_ratio"] = theirMemory > 0 ? ourMemory / theirMemory : 0;
}
BENCHMARK(SubmittedFileList)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(1000)->Arg(22000)->Arg(80000);

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv, test::BenchNeeds::Engine);
    g_home = bench.Home();
    g_project = test::NewFolder(g_home, QStringLiteral("koji"));
    if (!test::MakeDrawingProject(g_project, 0, false) || !OpenProjectDB(g_project))
        return 1;
    const int result = bench.Run();
    CloseProjectDB();
    return result;
}
