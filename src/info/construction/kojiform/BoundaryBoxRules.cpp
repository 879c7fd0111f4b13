// The two forms' box descriptions as data, and the focus chain read from them.
#include "info/construction/kojiform/BoundaryBoxRules.h"

#include "common/mdlValueRules.h"

#include <algorithm>
#include <cstdlib>

namespace dt {

namespace {

using S = BoundaryBoxSide;

} // namespace

// Both forms show east, west, north, south and step back in the order the boxes are kept.
// Degrees of four digits (pasted or loaded) stay in their box for the save to refuse: cut to their
// last three they would be another coordinate than the one the user confirmed.
const BoundaryBoxLayout kBoundaryBoxesC3{{S::East, S::West, S::North, S::South}, {S::West, S::East, S::North, S::South},
                                         {47, 51, 55, 59}, {14, 17, 20, 23}, true, true, true, 4, true, false, true};
const BoundaryBoxLayout kBoundaryBoxesC2{{S::East, S::West, S::North, S::South}, {S::West, S::East, S::North, S::South},
                                         {41, 45, 49, 53}, {21, 24, 27, 30}, false, false, false, 4, true, false, true};

int BoundaryBoxRules::Item(int box) const { return layout_.firstItem[std::size_t(box / 3)] + box % 3; }

int BoundaryBoxRules::Description(int box) const { return layout_.firstDescription[std::size_t(box / 3)] + box % 3; }

int BoundaryBoxRules::NextBox(int box) const
{
    if (box % 3 != 2)
        return box + 1;
    const auto row = std::find(layout_.rows.begin(), layout_.rows.end(), Side(box));
    if (row == layout_.rows.end() || row + 1 == layout_.rows.end())
        return -1;
    return BoundaryBoxIndex(*(row + 1), BoundaryBoxPart::Degrees);
}

int BoundaryBoxRules::PreviousBox(int box) const
{
    if (box % 3 != 0)
        return box - 1;
    const auto side = std::find(layout_.backOrder.begin(), layout_.backOrder.end(), Side(box));
    if (side == layout_.backOrder.begin() || side == layout_.backOrder.end())
        return -1;
    return BoundaryBoxIndex(*(side - 1), BoundaryBoxPart::Seconds);
}

void BoundaryBoxRules::FilterMinutesSecondsKey(int &keyCode) const
{
    if (layout_.decimalPoint)
        FilterDigitPointKey(keyCode);
    else
        FilterDigitEnterKey(keyCode);
}

std::optional<QString> BoundaryBoxRules::LeaveText(int box, const QString &text,
                                                   const std::function<QString(const QString &, int)> &convert) const
{
    const BoundaryBoxPart part = Part(box);
    const int item = Item(box);
    const auto converted = [&](const QString &t) { return convert ? convert(t, item) : t; };
    if (!layout_.noRegionValue)
        return BoundaryPaddedText(part, text, layout_.degreeLength, converted);
    if (part == BoundaryBoxPart::Degrees && IsBoundaryNoRegionDegrees(text))
        return std::nullopt;
    if (layout_.keepOverlongDegrees && part == BoundaryBoxPart::Degrees && std::abs(ValLong(text)) >= 1000)
        return text;
    return BoundaryLeaveText(part, text, converted);
}

} // namespace dt
