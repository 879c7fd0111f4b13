// Page arithmetic of a print run, the sheet's paper, and the run's drawing loop.
#include "label/print/LabelPrintRun.h"

#include "common/mdlValueRules.h"
#include "label/gdi/dwDeviceContext.h"
#include "label/model/PaperSize.h"
#include "label/print/PageRenderer.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace dt::label {

// Turns the label data into a run of output pages and draws it. GetLabelPageCount gives the label
// pages, and OutputPageCount and LabelPageOfOutputPage convert between them and the sheets of
// paper. PrintSheetPages walks a range of output pages and hands the first label page of each to
// DrawSheetPage, which adds the second label of a two-up page itself.
std::int32_t GetLabelPageCount(const LabelProjectData &data)
{
    bool ok = false;
    const std::int32_t count = ValLong(data.Disc.Page, &ok);
    return ok && count > 0 ? count : 1;
}

std::int32_t OutputPageCount(std::int32_t labelPages, std::int32_t prtMode)
{
    // Adding one before the whole-number division rounds up: 5 label pages need (5 + 1) / 2 = 3
    // output pages, the last with one label.
    return prtMode == kPrintTwoUp ? (labelPages + 1) / 2 : labelPages;
}

std::int32_t LabelPageOfOutputPage(std::int32_t outputPage, std::int32_t prtMode)
{
    return prtMode == kPrintTwoUp ? 2 * outputPage - 1 : outputPage;
}

QPageLayout SheetPageLayout(const CDesignSheet &sheet)
{
    const auto orientation = sheet.Orientation() != 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageSize size;
    if (sheet.SizeNo() >= 1 && sheet.SizeNo() < kUserPaperSize) {
        const QPageSize::PageSizeId id = QPageSize::id(sheet.SizeNo());
        if (id != QPageSize::Custom)
            size = QPageSize(id);
    }
    if (!size.isValid()) {
        // Twips to points: 20 twips a point. The user size is given as the sheet stands.
        const int a = sheet.SIZE().cx, b = sheet.SIZE().cy;
        // QPageLayout turns a standing size for landscape, so a landscape sheet's sides are
        // exchanged here and come out as the sheet has them: 11900 x 8400 twips becomes 420 x 595
        // points, laid out as 595 x 420. A side below 1 twip counts as 1, which keeps the size
        // valid.
        const bool landscape = orientation == QPageLayout::Landscape;
        size = QPageSize(QSizeF(std::max(1, landscape ? b : a) / 20.0, std::max(1, landscape ? a : b) / 20.0),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    }
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0));
}

int PrintSheetPages(QPagedPaintDevice &device, const CDesignSheets &sheets, const LabelProjectData &data,
                    const QString &sheetName, const PrintRange &range,
                    const std::function<bool(std::int32_t outputPage)> &afterPage,
                    const std::function<void(std::int32_t outputPage)> &beforePage)
{
    const auto sheet = sheets.Item(sheetName);
    if (!sheet)
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const DeviceCaps caps = DeviceCapsOf(device);
    PageDrawOptions options;
    // The total comes from the label data, not from the range, so the last two-up page of an odd
    // total leaves its second half empty.
    options.PageTotal = GetLabelPageCount(data);
    const std::int32_t copies = std::max(1, range.Copies);
    int drawn = 0;
    const auto draw = [&](std::int32_t k) {
        // The device already stands on its first page after begin, so a new page is asked for only
        // ahead of the second and later ones.
        if (drawn > 0)
            device.newPage();
        DrawSheetPage(painter, caps, sheets, data, sheetName, LabelPageOfOutputPage(k, sheet->PrtMode()), options);
        ++drawn;
    };
    // Each pass draws the range once (collated) or each page's copies in a row, in one pass.
    const std::int32_t passes = range.Collate ? copies : 1;
    const std::int32_t inARow = range.Collate ? 1 : copies;
    bool stopped = false;
    for (std::int32_t pass = 0; pass < passes && !stopped; ++pass) {
        for (std::int32_t k = range.FromPage; k <= range.ToPage; ++k) {
            if (beforePage)
                beforePage(k);
            for (std::int32_t c = 0; c < inARow; ++c)
                draw(k);
            // Asked after the last copy of the page. The flag is needed beside the break, which
            // leaves only the inner loop; without it a collated run would go on with its next
            // copy.
            if (afterPage && !afterPage(k)) {
                stopped = true;
                break;
            }
        }
    }
    painter.end();
    return drawn;
}

} // namespace dt::label
