// How the label designer's opening and printing grow. Opening: a layout file of n sheets with names of
// their own and no pages, checked and read as the designer opens it, beside the same kind of file of
// 4,000 sheets in the same iterations; "ratio" is the time per sheet at n over the time per sheet at
// 4,000 (target at 40,000: 1 within noise). Printing: a sheet of 1,000 elements (200 each of labels,
// data boxes, lines, rectangles and ellipses, and quarter arcs of about 1 cm radius) printed to a
// PDF file of p pages as the print command prints it, beside QPdfWriter drawing the same primitives
// straight with QPainter in the same iterations; "ratio" and "size_ratio" are the print's time and
// file size over the reference's (target at 100 pages: each at most 1.5). Small sizes (400 sheets,
// 2 pages) run with the tests.
#include "label/model/LayoutFile.h"
#include "label/print/BoxText.h"
#include "label/print/LabelPrintRun.h"
#include "label/print/StyledShapes.h"
#include "support/BenchMain.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>

using namespace dt;
using namespace dt::label;

namespace {

QString g_home;

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// ---- Opening a layout of many sheets --------------------------------------------------------------

constexpr int kBaseSheets = 4000;

// The file of `count` sheets without pages, written once per size.
QString sheetsFile(int count)
{
    static std::map<int, QString> made;
    QString &path = made[count];
    if (!path.isEmpty())
        return path;
    DesignerState state;
    state.ShowType = kShowTypeConstruction;
    InitLabelProjectData(state.LabelData);
    for (int i = 1; i <= count; ++i)
        state.LayoutSheets.Add(nullptr, 0, QString(), QStringLiteral("S%1").arg(i))->DPages().Clear();
    QByteArray bytes;
    if (!SerializeLayout(state.LayoutSheets, state.LabelData, state.ShowType, bytes).ok())
        return QString();
    path = test::NewFolder(g_home, QStringLiteral("layouts")) + QStringLiteral("/S%1.tvd").arg(count);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The milliseconds of opening the file as the designer does (its header checked, then read whole);
// negative when it did not open with `count` sheets.
double openLayout(const QString &path, int count)
{
    QElapsedTimer timer;
    timer.start();
    DesignerState state;
    const bool ok = CheckLayoutFileHeader(path).ok() && LoadLayoutFile(state, path).ok();
    const double ms = msSince(timer);
    return ok && state.LayoutSheets.Count() == count ? ms : -1;
}

void OpenLayoutOfManySheets(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString base = sheetsFile(kBaseSheets), path = sheetsFile(count);
    if (base.isEmpty() || path.isEmpty()) {
        state.SkipWithError("the layout files could not be written");
        return;
    }
    double baseTotal = 0, total = 0;
    for (auto _ : state) {
        const double baseMs = openLayout(base, kBaseSheets), ms = openLayout(path, count);
        if (baseMs < 0 || ms < 0) {
            state.SkipWithError("a layout did not open with all its sheets");
            return;
        }
        baseTotal += baseMs;
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double perSheet = total * 1000 / count, basePerSheet = baseTotal * 1000 / kBaseSheets;
    state.counters["us_per_sheet"] = benchmark::Counter(perSheet, benchmark::Counter::kAvgIterations);
    state.counters["base_us_per_sheet"] = benchmark::Counter(basePerSheet, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = basePerSheet > 0 ? perSheet / basePerSheet : 0;
    state.counters["file_mb"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(OpenLayoutOfManySheets)->Arg(400)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// ---- Printing to PDF ------------------------------------------------------------------------------

const QString kSheetName = QStringLiteral("CD");
// The resolution the print command's PDF printer draws at (QPrinter::HighResolution).
constexpr int kPdfDpi = 1200;
constexpr int kEach = 200;

struct PrintedLabel
{
    CDesignSheets sheets;
    LabelProjectData data;
    std::shared_ptr<CDesignSheet> sheet;
};

// An A4 sheet of 1,000 elements spread over the page, 200 of each kind but pictures, in every line
// kind and border; the arcs are quarter circles of 8 to 13 mm radius. The label data's texts change
// with the page.
const PrintedLabel &printedLabel()
{
    static PrintedLabel label;
    if (label.sheet)
        return label;
    InitLabelProjectData(label.data);
    label.data.Project.KojiName.Text = QStringLiteral("△△川護岸工事（その２）");
    label.data.Project.KojiNo.Text = QStringLiteral("第R6-123号");
    label.data.Orderer.OrderLbl.Text = QStringLiteral("国土交通省 関東地方整備局");
    label.data.Orderer.CompName.Text = QStringLiteral("株式会社 鳩尾建設");
    label.sheet = label.sheets.Add(nullptr, 0, kSheetName, kSheetName);
    CDesignPage &page = *label.sheet->DPages().Item(1);
    // A4 portrait is 11906 x 16838 twips: each kind on a grid of 20 x 10 cells.
    const std::int32_t dataItems[][2] = {{0, 3}, {0, 1}, {1, 4}, {1, 9}, {2, 1}, {2, 2}};
    for (int i = 0; i < kEach; ++i) {
        const int l = 300 + (i % 20) * 560, t = 300 + (i / 20) * 1600;
        auto text = page.Labels().Add();
        text->setText(QStringLiteral("ラベル%1 電子納品").arg(i));
        text->setLeft(l), text->setTop(t), text->setRight(l + 540), text->setBottom(t + 300);
        text->setAlign(i % 9);
        text->setBorderStyle(i % 5);
        text->Font().setSIZE(float(6 + i % 5));

        auto data = page.Datas().Add();
        data->setShNo(dataItems[i % 6][0]);
        data->setDtNo(dataItems[i % 6][1]);
        data->setStartRow(1);
        data->setLeft(l), data->setTop(t + 320), data->setRight(l + 540), data->setBottom(t + 620);
        data->setAlign(3);
        data->Font().setSIZE(6);

        auto line = page.Lines().Add();
        line->Move(l, t + 660, l + 500, t + 760 + (i % 7) * 20);
        line->setBorderStyle(std::uint8_t(i % 5));
        line->setBorderWidth(std::uint8_t(1 + i % 3));

        auto square = page.Squares().Add();
        square->setLeft(l), square->setTop(t + 800), square->setRight(l + 500), square->setBottom(t + 1100);
        square->setShape(std::int16_t(i % 2));
        square->setPattern(i % 4 == 0 ? kFillHorizontal + i % 6 : kFillNone);
        square->setBorderStyle(std::uint8_t(i % 6));

        auto arc = page.Cirs().Add();
        const int rd = 454 + (i % 11) * 25, cx = l + 270, cy = t + 1350;
        arc->setRd(rd);
        arc->setLeft(cx - rd), arc->setTop(cy - rd), arc->setRight(cx + rd), arc->setBottom(cy + rd);
        arc->setStAn(1.57f * float(i % 4));
        arc->setEdAn(1.57f * float(i % 4 + 1));
        arc->setBorderStyle(std::uint8_t(i % 5));
        arc->setBorderWidth(std::uint8_t(1 + i % 2));
    }
    return label;
}

std::unique_ptr<QPdfWriter> newPdf(const QString &path)
{
    auto pdf = std::make_unique<QPdfWriter>(path);
    pdf->setResolution(kPdfDpi);
    pdf->setPageLayout(SheetPageLayout(*printedLabel().sheet));
    return pdf;
}

// The milliseconds of printing `pages` pages as the print command does; negative when a page was
// not drawn.
double printLabel(const QString &path, int pages)
{
    const PrintedLabel &label = printedLabel();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QPdfWriter> pdf = newPdf(path);
    PrintRange range;
    range.FromPage = 1;
    range.ToPage = pages;
    const int drawn = PrintSheetPages(*pdf, label.sheets, label.data, kSheetName, range);
    pdf.reset();
    const double ms = msSince(timer);
    return drawn == pages ? ms : -1;
}

// The primitives the label's page is made of, drawn straight with QPainter onto QPdfWriter: a box's
// frame as its four sides, an underline as a line, a text in its box with the box's font and
// alignment (clipped to the box, as QPainter clips a text drawn in a rectangle), a rectangle's fill
// and its four sides, an ellipse, and an arc by QPainter::drawArc; each with the same pen and brush.
double printReference(const QString &path, int pages)
{
    const PrintedLabel &label = printedLabel();
    const CDesignPage &page = *label.sheet->DPages().Item(1);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QPdfWriter> pdf = newPdf(path);
    const double unit = GetLineWidthUnit(DeviceCapsOf(*pdf), 1.0);
    const auto px = [](double twips) { return int(std::lround(twips * kPdfDpi / 1440.0)); };
    const auto box = [&](const BoxElement &e) {
        return QRect(QPoint(px(e.Left()), px(e.Top())), QPoint(px(e.Right()), px(e.Bottom())));
    };
    const auto pen = [&](std::int32_t color, std::int32_t style, double width) {
        return CreateStyledPen(color, style, width, unit);
    };
    QPainter painter(pdf.get());
    const auto sides = [&](const QRect &r) {
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.topRight());
        painter.drawLine(r.topRight(), r.topLeft());
    };
    const auto textBox = [&](const TextBoxElement &e, const QString &text) {
        const QRect r = box(e);
        const double solid = std::max(1.0, unit);
        switch (e.BorderStyle()) {
        case kBorderFrame:
            painter.setPen(pen(e.BorderColor(), kLineSolid, solid));
            sides(r);
            break;
        case kBorderUnderline:
        case kBorderDotted:
            painter.setPen(pen(e.BorderColor(), e.BorderStyle() == kBorderDotted ? kLineDot : kLineSolid, solid));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        case kBorderDoubleLine:
            painter.setPen(pen(e.BorderColor(), kLineSolid, solid));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.bottomLeft() - QPoint(0, px(28.35)), r.bottomRight() - QPoint(0, px(28.35)));
            break;
        }
        painter.setPen(RgbColor(e.Font().Color()));
        painter.setFont(CreateBoxFont(e.Font(), 1.0, kPdfDpi));
        painter.drawText(r.adjusted(1, 1, -1, -1), GetAlignFormatFlags(e.Align(), false), text);
    };
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            pdf->newPage();
        painter.setBrush(Qt::NoBrush);
        for (const auto &e : page.Labels())
            textBox(*e, e->Text());
        for (const auto &e : page.Datas())
            textBox(*e, GetDataItemText(label.data, e->shNo(), e->dtNo(), e->StartRow(), label.sheet->PageRow(), p));
        const auto width = [&](int borderWidth) { return std::max(1.0, std::round(borderWidth * unit)); };
        for (const auto &e : page.Lines()) {
            painter.setPen(pen(e->BorderColor(), e->BorderStyle(), width(e->BorderWidth())));
            painter.drawLine(QPoint(px(e->X1()), px(e->Y1())), QPoint(px(e->x2()), px(e->y2())));
        }
        for (const auto &e : page.Squares()) {
            const QRect r = box(*e);
            const QPen outline = e->BorderStyle() == kLineNone
                                     ? QPen(Qt::NoPen)
                                     : pen(e->BorderColor(), e->BorderStyle(), width(e->BorderWidth()));
            const QBrush fill = PatternBrush(e->Pattern(), e->BorderColor());
            if (e->IsEllipse()) {
                painter.setPen(outline);
                painter.setBrush(fill);
                painter.drawEllipse(r);
                painter.setBrush(Qt::NoBrush);
                continue;
            }
            if (fill.style() != Qt::NoBrush)
                painter.fillRect(r, fill);
            painter.setPen(outline);
            if (outline.style() != Qt::NoPen)
                sides(r);
        }
        for (const auto &e : page.Cirs()) {
            painter.setPen(pen(e->BorderColor(), e->BorderStyle(), width(e->BorderWidth())));
            const double start = double(e->StAn()) * 180.0 / 3.14;
            double end = double(e->EdAn()) * 180.0 / 3.14;
            if (end <= start)
                end += 360.0;
            painter.drawArc(box(*e), int(std::lround(start * 16)), int(std::lround((end - start) * 16)));
        }
    }
    painter.end();
    pdf.reset();
    return msSince(timer);
}

void PrintToPdf(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString folder = test::NewFolder(g_home, QStringLiteral("pdf"));
    const QString printed = folder + QStringLiteral("/label.pdf"), reference = folder + QStringLiteral("/reference.pdf");
    double total = 0, referenceTotal = 0;
    bool referenceFirst = true; // by turns, so that neither side always meets the warmed caches
    for (auto _ : state) {
        double referenceMs = 0, ms = 0;
        if (referenceFirst) {
            referenceMs = printReference(reference, pages);
            ms = printLabel(printed, pages);
        } else {
            ms = printLabel(printed, pages);
            referenceMs = printReference(reference, pages);
        }
        referenceFirst = !referenceFirst;
        if (ms < 0 || referenceMs < 0) {
            state.SkipWithError("a page was not printed");
            return;
        }
        total += ms;
        referenceTotal += referenceMs;
        state.SetIterationTime(ms / 1000);
    }
    const double size = double(QFileInfo(printed).size()), referenceSize = double(QFileInfo(reference).size());
    state.counters["ref_ms"] = benchmark::Counter(referenceTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceTotal > 0 ? total / referenceTotal : 0;
    state.counters["size_mb"] = size / 1e6;
    state.counters["ref_size_mb"] = referenceSize / 1e6;
    state.counters["size_ratio"] = referenceSize > 0 ? size / referenceSize : 0;
}
BENCHMARK(PrintToPdf)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    test::BenchMain bench(argc, argv);
    g_home = bench.Home();
    return bench.Run();
}
