// The pages of a print run and the run itself without a window: how many label pages the label
// data asks for, which label page each output page carries (two-up printing puts label pages 2k-1
// and 2k on output page k), the paper of a sheet, and the drawing of a range of output pages onto a
// paged device (a printer, a PDF file), as many copies as asked, collated or not.
#pragma once

#include "label/model/LabelProjectData.h"
#include "label/model/LayoutSheets.h"

#include <QPageLayout>
#include <QString>
#include <cstdint>
#include <functional>

class QPagedPaintDevice;

namespace dt::label {

// The label data's total page count (総ページ数) as a whole number; 1 when it is empty, not a number
// or not positive.
std::int32_t GetLabelPageCount(const LabelProjectData &data);
// Output pages of a run of labelPages label pages: half of them, rounded up, in two-up printing.
std::int32_t OutputPageCount(std::int32_t labelPages, std::int32_t prtMode);
// The label page drawn first on output page k (from 1).
std::int32_t LabelPageOfOutputPage(std::int32_t outputPage, std::int32_t prtMode);

// The sheet's own paper and orientation, without margins: a Windows paper number 1 to 41 as Qt
// knows it, the user size (and a number Qt does not know) by the sheet's SIZE.
QPageLayout SheetPageLayout(const CDesignSheet &sheet);

struct PrintRange
{
    std::int32_t FromPage = 1; // output pages
    std::int32_t ToPage = 1;
    std::int32_t Copies = 1;   // each page this many times in a row, or the run this many times
    bool Collate = false;      // all pages once per copy instead of each page's copies in a row
};

// Draws the output pages of the range onto the device, not in design mode and at zoom 1, with the
// label data's page count as the run's page total: each page's copies in a row (1, 1, 2, 2), or,
// collated, the whole range once per copy (1, 2, 1, 2). `beforePage` (may be empty) is told each
// output page before it is drawn (uncollated: before its first copy); `afterPage` (may be empty) is
// told each output page once it is drawn (uncollated: once its copies are) and answers false to
// stop the run there. Returns the number of device pages drawn; 0 when the device cannot be
// painted on.
int PrintSheetPages(QPagedPaintDevice &device, const CDesignSheets &sheets, const LabelProjectData &data,
                    const QString &sheetName, const PrintRange &range,
                    const std::function<bool(std::int32_t outputPage)> &afterPage = {},
                    const std::function<void(std::int32_t outputPage)> &beforePage = {});

} // namespace dt::label
