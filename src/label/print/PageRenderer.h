// One page of a label sheet drawn onto a paint device: the designer's canvas (design mode, with its
// pale yellow boxes and blue outlines), the preview's page, or a printer page. Twips of the layout
// become device pixels at the zoom and the device's resolution; outside design mode the page is
// placed by the sheet's print margin (on a printer less the printer's unprintable margins) and, in
// two-up printing, the even pages by the sheet's second-impression offset.
#pragma once

#include "label/gdi/dwDeviceContext.h"
#include "label/model/LabelProjectData.h"
#include "label/model/LayoutSheets.h"

#include <QPainter>
#include <QString>
#include <cstdint>
#include <limits>

namespace dt::label {

struct PageDrawOptions
{
    // The designer's canvas: elements not printed are shown, outlines and fills mark the boxes,
    // white lines and texts show grey.
    bool DesignMode = false;
    // 1 for printing, the preview's percentage / 100, the designer's zoom.
    double Zoom = 1.0;
    // The label pages of the current print or preview run: two-up drawing stops before a page
    // beyond it.
    std::int32_t PageTotal = std::numeric_limits<std::int32_t>::max();
};

// Draws label page `page` (from 1) of the sheet named `sheetName` with the painter, on a device of
// `caps`. The elements are always those of the sheet's first page; the page number chooses the
// data text of data boxes and the even-page offset. Whatever cannot be drawn (a missing sheet, a
// picture that cannot be read) is left out and the rest is drawn.
void DrawSheetPage(QPainter &painter, const DeviceCaps &caps, const CDesignSheets &sheets, const LabelProjectData &data,
                   const QString &sheetName, std::int32_t page, const PageDrawOptions &options);

// The printer's unprintable margins (left, top, right, bottom) in hundredths of a millimetre; zero
// on a screen.
struct UnprintableMargins
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
UnprintableMargins GetPrinterUnprintableMargins(const DeviceCaps &caps);

// The outline and fill of design mode, and the grey a white line or text shows in it.
inline constexpr std::int32_t kDesignOutlineColor = 0xFF0000; // RGB(0, 0, 255)
inline constexpr std::int32_t kDesignFillColor = 0xC0FFFF;    // RGB(255, 255, 192)
inline constexpr std::int32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kDesignWhite = 0xEAEAEA;        // RGB(234, 234, 234)

} // namespace dt::label
