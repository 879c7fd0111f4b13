// The paper a sheet asks of the printer: the Windows paper number and orientation (1 portrait, 2
// landscape) of the sheet, A3 or B4 turned across for two-up printing of an A4 or B5 sheet (two
// labels side by side), and the sheet's own size in tenths of a millimetre for the user size.
#pragma once

#include "label/model/LayoutSheets.h"

#include <QPageLayout>
#include <cstdint>
#include <optional>

namespace dt::label {

// The printer's paper number of a size given by length and width.
inline constexpr std::int32_t kPrinterUserPaper = 256;

struct PaperRequest
{
    std::int32_t PaperNo = 0;
    std::int32_t Orientation = 1;
    // The user size only: tenths of a millimetre.
    std::int32_t PaperLength = 0, PaperWidth = 0;
    friend bool operator==(const PaperRequest &, const PaperRequest &) = default;
};

// Nothing for a paper number the printer is not told about (outside 1 to 42).
std::optional<PaperRequest> SheetPaperRequest(const CDesignSheet &sheet);

// The page layout (no margins) of a request: a Windows paper number Qt knows, or the user size.
// Nothing when neither gives a size.
std::optional<QPageLayout> PageLayoutOfRequest(const PaperRequest &request);

} // namespace dt::label
