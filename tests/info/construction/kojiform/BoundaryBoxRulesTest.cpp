// The boundary boxes' focus chain, field numbers and keys as each form describes them.
#include "info/construction/kojiform/BoundaryBoxRules.h"

#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Side and part give a box number from 0 to 11, three boxes to a side, so the cases can name boxes
// as the form shows them.
int box(BoundaryBoxSide side, BoundaryBoxPart part) { return BoundaryBoxIndex(side, part); }
constexpr auto W = BoundaryBoxSide::West, E = BoundaryBoxSide::East, N = BoundaryBoxSide::North, S = BoundaryBoxSide::South;
constexpr auto Do = BoundaryBoxPart::Degrees, Fun = BoundaryBoxPart::Minutes, Byou = BoundaryBoxPart::Seconds;

// Forward and backward steps are checked apart because they are not inverses: from east degrees
// Backspace goes to west seconds, while west seconds lead forward to north degrees.
TEST(BoundaryBoxRules, CompletingARowMovesDownTheScreenAndBackspaceStepsBackInStoredOrder)
{
    // Both civil forms: the rows east, west, north, south; Backspace goes west, east, north, south.
    for (const BoundaryBoxLayout *layout : {&kBoundaryBoxesC3, &kBoundaryBoxesC2}) {
        const BoundaryBoxRules rules(*layout);
        const struct
        {
            // -1 marks the end of a chain: nothing precedes the west degrees, and nothing follows
            // the south seconds.
            int from, next, previous;
        } cases[] = {
            {box(E, Do), box(E, Fun), box(W, Byou)}, {box(E, Byou), box(W, Do), box(E, Fun)},
            {box(W, Do), box(W, Fun), -1},           {box(W, Byou), box(N, Do), box(W, Fun)},
            {box(N, Do), box(N, Fun), box(E, Byou)}, {box(N, Byou), box(S, Do), box(N, Fun)},
            {box(S, Do), box(S, Fun), box(N, Byou)}, {box(S, Byou), -1, box(S, Fun)},
        };
        for (const auto &c : cases) {
            EXPECT_EQ(rules.NextBox(c.from), c.next) << c.from;
            EXPECT_EQ(rules.PreviousBox(c.from), c.previous) << c.from;
        }
    }
    // Another order on the screen moves the chain with it.
    BoundaryBoxLayout northFirst = kBoundaryBoxesC2;
    // East now stands last, so its seconds end the chain, and south seconds lead to west degrees.
    northFirst.rows = {N, S, W, E};
    const BoundaryBoxRules rules(northFirst);
    EXPECT_EQ(rules.NextBox(box(S, Byou)), box(W, Do));
    EXPECT_EQ(rules.NextBox(box(E, Byou)), -1);
}

TEST(BoundaryBoxRules, FieldNumbersAndKeysFollowTheForm)
{
    // The numbers cannot be computed as a start plus the box index. In the 02 form east degrees
    // (box 3) is 45 but north seconds (box 8) is 51, six further on for five boxes.
    const BoundaryBoxRules c3(kBoundaryBoxesC3), c2(kBoundaryBoxesC2);
    EXPECT_EQ(c3.Item(box(W, Do)), 47);
    EXPECT_EQ(c3.Item(box(S, Byou)), 61);
    EXPECT_EQ(c3.Description(box(E, Fun)), 18);
    EXPECT_EQ(c2.Item(box(E, Do)), 45);
    EXPECT_EQ(c2.Item(box(N, Byou)), 51);
    EXPECT_EQ(c2.Description(box(S, Do)), 30);

    // A filter works on the key in place: a refused key becomes 0, an accepted one keeps its
    // value.
    int point = '.', digit = '5', letter = 'a';
    c3.FilterMinutesSecondsKey(point);
    EXPECT_EQ(point, '.');
    point = '.';
    c2.FilterMinutesSecondsKey(point);
    EXPECT_EQ(point, 0) << "the 02 form's minutes and seconds take digits only";
    c2.FilterMinutesSecondsKey(digit);
    EXPECT_EQ(digit, '5');
    c2.FilterMinutesSecondsKey(letter);
    EXPECT_EQ(letter, 0);
}

TEST(BoundaryBoxRules, LeavingPadsThroughTheFormsConversionAndLeavesTheNoRegionDegreesAlone)
{
    const BoundaryBoxRules c2(kBoundaryBoxesC2);
    int seenItem = 0;
    // The conversion returns its input unchanged, so the results show the padding alone, while the
    // noted item proves which field number was handed over.
    const auto convert = [&](const QString &text, int item) {
        seenItem = item;
        return text;
    };
    EXPECT_EQ(c2.LeaveText(box(N, Do), QStringLiteral("-5"), convert), QStringLiteral("-005"));
    EXPECT_EQ(seenItem, 49);
    EXPECT_EQ(c2.LeaveText(box(N, Fun), QStringLiteral("7"), convert), QStringLiteral("07"));
    EXPECT_EQ(seenItem, 50);
    // No value means there is nothing to write back. That differs from the empty text of the next
    // check, which is a result.
    EXPECT_FALSE(c2.LeaveText(box(W, Do), QStringLiteral("9999"), convert).has_value());
    EXPECT_EQ(c2.LeaveText(box(W, Byou), QString(), convert), QString());
}

} // namespace
