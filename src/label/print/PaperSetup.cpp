// The sheet's paper for the printer.
#include "label/print/PaperSetup.h"

#include "common/mdlValueRules.h"
#include "label/model/PaperSize.h"

#include <QPageSize>
#include <algorithm>

namespace dt::label {

namespace {

// Twips per tenth of a millimetre.
constexpr double kTwipsPerTenthMm = 5.67;

// For example, 11907 twips / 5.67 = 2100, which is 210 mm. The result is held to the signed 16-bit
// range, and a value that cannot be rounded gives 0.
std::int32_t Tenths(std::int32_t twips)
{
    bool ok = false;
    const std::int32_t v = CLngRound(twips / kTwipsPerTenthMm, &ok);
    return ok ? std::clamp(v, -32768, 32767) : 0;
}

} // namespace

std::optional<PaperRequest> SheetPaperRequest(const CDesignSheet &sheet)
{
    const std::int32_t no = sheet.SizeNo();
    const std::int32_t own = sheet.Orientation() + 1;
    // The opposite of the sheet's own orientation: two standing labels side by side fill a lying
    // sheet of the next larger paper, and two lying ones a standing sheet.
    const std::int32_t turned = sheet.Orientation() == 0 ? 2 : 1;
    const bool twoUp = sheet.PrtMode() == kPrintTwoUp;
    if (no == 9 || no == 10)
        return twoUp ? PaperRequest{8, turned} : PaperRequest{no, own};
    if (no == 13)
        return twoUp ? PaperRequest{12, turned} : PaperRequest{no, own};
    // Length is taken from the height and width from the breadth as the sheet stands;
    // PageLayoutOfRequest sorts the two sides itself.
    if (no == kUserPaperSize)
        return PaperRequest{kPrinterUserPaper, own, Tenths(sheet.SIZE().cy), Tenths(sheet.SIZE().cx)};
    if (no >= 1 && no <= 41)
        return PaperRequest{no, own};
    return std::nullopt;
}

std::optional<QPageLayout> PageLayoutOfRequest(const PaperRequest &request)
{
    const auto orientation = request.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageSize size;
    if (request.PaperNo == kPrinterUserPaper) {
        // The layout turns the page for landscape itself: the size is given standing.
        const double a = std::max(1, request.PaperWidth) / 10.0, b = std::max(1, request.PaperLength) / 10.0;
        // The shorter side becomes the width whichever way it came: 2970 wide by 2100 long is
        // given as 210 x 297 mm, and landscape turns it back.
        size = QPageSize(QSizeF(std::min(a, b), std::max(a, b)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    } else {
        const QPageSize::PageSizeId id = QPageSize::id(request.PaperNo);
        if (id == QPageSize::Custom)
            return std::nullopt;
        size = QPageSize(id);
    }
    if (!size.isValid())
        return std::nullopt;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0));
}

} // namespace dt::label
