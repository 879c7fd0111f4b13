// The input rules of the construction-information forms that need no window: the description of
// each field by its description number, the key filters of the fields (byte limit, digits and
// point), and the rules of the twelve boundary-coordinate boxes (automatic advance, the texts the
// boxes take when left, the caution line and the range question before a save).
#pragma once

#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/record/KojiRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace dt {

// ---- Descriptions ---------------------------------------------------------------------------------

// The description line of field n for the form's RuleType: the agriculture ministry's standards have
// their own wording of a few fields. Empty for a RuleType outside the civil 03 family (the line is
// then left as it is) and for a number without a text.
QString KojiFieldDescription(std::int32_t ruleType, int n);
// Whether the RuleType shows descriptions at all.
bool HasKojiFieldDescriptions(std::int32_t ruleType);
// The same for each form: the civil 02 form's own texts while its RuleType is of the 02 family, the
// building-works form's while it is a building standard (12, 13 or 14).
QString KojiFieldDescription(KojiForm form, std::int32_t ruleType, int n);
bool HasKojiFieldDescriptions(KojiForm form, std::int32_t ruleType);

// ---- Key filters ------------------------------------------------------------------------------------

// The key dropped (0) when the text followed by the typed character would pass `limit` bytes in the
// Shift_JIS code page; backspace and a limit of 0 or less always pass. A selection the key would
// replace is not taken into account.
void LimitKeyByBytes(const QString &text, int limit, int &keyCode);
// Digits, the point, Enter and backspace; every other key dropped.
void FilterDigitPointKey(int &keyCode);
// Digits, Enter and backspace; every other key dropped.
void FilterDigitEnterKey(int &keyCode);

// ---- Boundary coordinates -----------------------------------------------------------------------------

// The twelve boxes by side and part. Sides in the order the range question checks them.
enum class BoundaryBoxSide { West, East, North, South };
enum class BoundaryBoxPart { Degrees, Minutes, Seconds };
inline constexpr int kBoundaryBoxes = 12;
inline int BoundaryBoxIndex(BoundaryBoxSide side, BoundaryBoxPart part) { return int(side) * 3 + int(part); }
using BoundaryTexts = std::array<QString, kBoundaryBoxes>;

// The delivery item number of a box (47 west degrees ... 61 south seconds) and its description number.
int BoundaryItem(BoundaryBoxSide side, BoundaryBoxPart part);
int BoundaryDescription(BoundaryBoxSide side, BoundaryBoxPart part);

// The no-region values: "9999" for degrees, "99" for minutes and seconds.
QString BoundaryNoRegionText(BoundaryBoxPart part);

// What a box's text becomes when the box is left: degrees as three digits with the sign in front
// ("-5" → "-005"), minutes and seconds as two ("7" → "07"), the digits passed through `convert` (the
// box's field conversion). An empty box stays empty; "9999" in a degrees box stays as it is.
QString BoundaryLeaveText(BoundaryBoxPart part, const QString &text, const std::function<QString(const QString &)> &convert);
// The same for boxes without a no-region value: a degrees text is padded with zeros within
// `degreeLength` characters, after its sign ("-5" → "-05" in three), and a text that does not fit or
// is no whole number stays as it is ("-" alone, "1234" in three), for the save to refuse.
QString BoundaryPaddedText(BoundaryBoxPart part, const QString &text, int degreeLength,
                           const std::function<QString(const QString &)> &convert);
// Whether the no-region degrees value was left: then the text, the description and the caution line
// stay as they are.
bool IsBoundaryNoRegionDegrees(const QString &text);

// The automatic advance after a change of a box's text: the focus moves on when the value reaches
// the threshold of its part (18 degrees, 6 minutes or seconds) or the box is full (`full`: the caret
// at or after the box's maximum length, with as many characters outside the selection). A text that
// may still grow into a no-region value ("99", "999" for degrees, "9" for minutes and seconds) waits.
struct BoundaryAdvance
{
    bool advance = false;
    QString text; // the box's text, cut to its last digits when a value ten times the threshold was typed
};
// Boxes without a no-region value (`noRegionValue` false) wait for nothing, compare the signed value
// with the threshold and never cut the text.
BoundaryAdvance BoundaryAdvanceAfterChange(BoundaryBoxPart part, const QString &text, bool full, bool noRegionValue = true);

// The caution line under the boxes: a west side east of the east side, a south side north of the
// north side, or both; empty when neither (or while a side has an empty box).
QString BoundaryCautionText(const BoundaryTexts &boxes);

// How a family of windows reads the ranges of the boundary boxes.
enum class BoundaryRangeRule
{
    // The construction windows: degrees by their absolute value, the no-region values excepted,
    // minutes and seconds of 60 and more out of range.
    Construction,
    // The version-3 design-work window: as the construction windows, but a value equal to its limit
    // (60 minutes or seconds) is in range.
    AbsoluteDegrees,
    // The version-2 design-work window: degrees signed, below 0 out of range as well, no no-region
    // value; a value equal to its limit is in range.
    SignedDegrees,
};

// The question before a save: one line per box whose value is out of range (degrees beyond 180 for
// the longitudes and 90 for the latitudes, minutes and seconds beyond 60, as the rule reads them),
// then "このまま保存してよろしいですか?"; empty when every box is in range. Empty and non-numeric
// boxes never count.
QString ValidateBoundaryCoordinates(const BoundaryTexts &boxes, BoundaryRangeRule rule = BoundaryRangeRule::Construction);

// The warning of a save that refuses a side whose parts do not fit their digits (degrees of four or
// more digits), naming the side as its row does: the value is never stored cut to other digits.
QString BoundaryRefusedText(BoundaryBoxSide side, const CoordinateParts &parts);

} // namespace dt
