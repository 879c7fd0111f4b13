// What the twelve boundary-coordinate boxes of an information form do, without the window: the order
// of their rows on the screen, where the focus moves when a box is complete and where Backspace in an
// empty box goes back to, the field numbers each box is converted and described by, and which keys
// the minutes and seconds take. A form describes its boxes by one BoundaryBoxLayout; the value rules
// themselves (advance, leave, caution, range question) are those of mdlKojiFormRules.
#pragma once

#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <array>
#include <functional>
#include <optional>

namespace dt {

struct BoundaryBoxLayout
{
    // The rows top to bottom. Completing a row's seconds moves on to the next row's degrees; after the
    // last row the focus goes to the control after the boxes.
    std::array<BoundaryBoxSide, 4> rows;
    // Backspace in an empty degrees box goes back to the seconds of the side before it in this order;
    // from the first side's degrees it goes to the control before the boxes.
    std::array<BoundaryBoxSide, 4> backOrder;
    // The conversion item and the description number of each side's degrees box, by BoundaryBoxSide
    // (west, east, north, south); minutes and seconds take the two numbers after it.
    std::array<int, 4> firstItem;
    std::array<int, 4> firstDescription;
    // Minutes and seconds take a decimal point (else digits only).
    bool decimalPoint = true;
    // The "対象地域なし" button with its note.
    bool noRegionButton = true;
    // The row captions in the colour of the fields a delivery must fill in.
    bool requiredCaptions = true;
    // The degrees box's length: a sign and three digits (or the no-region 9999) in four, or three.
    int degreeLength = 4;
    // The no-region value exists: typing waits while a box may still grow into it, a complete value
    // ten times the threshold loses its first digit, and a degrees box left with 9999 stays as it is.
    // Without it a box moves on when its signed value reaches the threshold or it is full, nothing
    // typed is dropped, and a degrees box left is padded within its length (the sign inside it).
    bool noRegionValue = true;
    // Two rows to a line (the first and second row side by side, the third and fourth), with the
    // service and paste buttons above them; else one row to a line with the buttons to the right.
    bool pairedRows = false;
    // A degrees box left with more than three digits (not the no-region value) keeps them, so that
    // the save refuses the value with a message; else its last three digits are kept.
    bool keepOverlongDegrees = false;
};

// The boxes of the civil 03 form and of the 02-family form.
extern const BoundaryBoxLayout kBoundaryBoxesC3;
extern const BoundaryBoxLayout kBoundaryBoxesC2;

class BoundaryBoxRules
{
public:
    explicit BoundaryBoxRules(const BoundaryBoxLayout &layout) : layout_(layout) {}

    const BoundaryBoxLayout &Layout() const { return layout_; }

    static BoundaryBoxSide Side(int box) { return BoundaryBoxSide(box / 3); }
    static BoundaryBoxPart Part(int box) { return BoundaryBoxPart(box % 3); }
    // The conversion item and description number of box `box` (0..11, west, east, north, south).
    int Item(int box) const;
    int Description(int box) const;
    // The box the focus moves to when `box` is complete; -1: the control after the boxes.
    int NextBox(int box) const;
    // The box Backspace in the empty `box` goes back to; -1: the control before the boxes.
    int PreviousBox(int box) const;

    // The key as the box's filter lets it through (0: dropped) for minutes and seconds boxes; degrees
    // boxes take a signed whole number, which needs the box's text (the window's filter).
    void FilterMinutesSecondsKey(int &keyCode) const;

    // What the box's text becomes when it is left; nothing when the no-region degrees value is left
    // (text, description and caution line then stay as they are). `convert` is the form's conversion
    // of a field by its item.
    std::optional<QString> LeaveText(int box, const QString &text,
                                     const std::function<QString(const QString &, int)> &convert) const;

private:
    BoundaryBoxLayout layout_;
};

} // namespace dt
