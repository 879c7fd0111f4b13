// The toolbar after a selection change: enabled commands by page and clipboard, position fields.
#include "label/model/SelectionCommands.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace dt::label;

namespace DT_FILE_LOCAL {

// Key to enabled; a key missing keeps its state.
QHash<QString, bool> AsMap(const std::vector<CommandEnabling> &states)
{
    // A key reported twice ends up with its last state, since insert replaces the earlier value.
    QHash<QString, bool> map;
    for (const CommandEnabling &s : states)
        map.insert(QString::fromLatin1(s.Key), s.Enabled);
    return map;
}

TEST(SelectionCommands, EnablingFollowsThePageAndTheClipboard)
{
    struct Case
    {
        const char *What;
        int Handles, Elements, Clipboard;
        // Only the listed keys are checked, so a command absent from both Expected and Kept may be
        // reported either way.
        QHash<QString, bool> Expected;
        std::vector<const char *> Kept; // left alone: they keep their state
    };
    // The rows tell "off" from "not reported". With an empty clipboard, paste is off on an empty
    // page but unreported once the page has elements. The align commands are off with no element,
    // unreported with one and on with two.
    const Case cases[] = {
        {"empty page, empty clipboard", 0, 0, 0,
         {{"IDM_MNUEDITALL", false}, {"IDM_MNUEDITCUT", false}, {"IDM_MNUEDITCOPY", false}, {"IDM_MNUEDITDEL", false},
          {"IDM_MNUEDITFUKUSHA", false}, {"IDM_MNUORDERFRONT", false}, {"IDM_MNUALIGNL", false}, {"IDM_MNUALIGNB", false},
          {"IDM_MNUPOPDEL", false}, {"IDM_MNUEDITPASTE", false}, {"IDM_MNUPOPPASTE", false}},
         {}},
        {"empty page, elements on the clipboard", 0, 0, 2,
         {{"IDM_MNUEDITPASTE", true}, {"IDM_MNUPOPPASTE", true}, {"IDM_MNUEDITCUT", false}},
         {}},
        {"one element, nothing selected", 1, 1, 0,
         {{"IDM_MNUEDITALL", true}, {"IDM_MNUEDITCUT", true}, {"IDM_MNUEDITCOPY", true}, {"IDM_MNUEDITDEL", true},
          {"IDM_MNUEDITFUKUSHA", true}, {"IDM_MNUORDERBACK", true}, {"IDM_MNUPOPCOPY", true}},
         {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"}},
        {"two elements", 2, 2, 0,
         {{"IDM_MNUALIGNL", true}, {"IDM_MNUALIGNR", true}, {"IDM_MNUALIGNT", true}, {"IDM_MNUALIGNB", true},
          {"IDM_MNUPOPCUT", true}},
         {"IDM_MNUEDITPASTE"}},
    };
    for (const Case &c : cases) {
        const auto states = AsMap(UpdateEditCommands(c.Handles, c.Elements, c.Clipboard));
        for (auto it = c.Expected.begin(); it != c.Expected.end(); ++it) {
            // Without this check a missing key would pass as disabled, because value() returns
            // false for a key the map does not hold.
            ASSERT_TRUE(states.contains(it.key())) << c.What << ": " << it.key().toStdString();
            EXPECT_EQ(states.value(it.key()), it.value()) << c.What << ": " << it.key().toStdString();
        }
        for (const char *kept : c.Kept)
            EXPECT_FALSE(states.contains(QString::fromLatin1(kept))) << c.What << ": " << kept;
    }
    EXPECT_TRUE(CurrentElementCommands(nullptr).empty());
    CLabelPrintStyle label;
    // Vectors compare element by element, so the order cut, copy, delete and the absence of
    // further entries are part of the expectation.
    EXPECT_EQ(CurrentElementCommands(&label),
              (std::vector<CommandEnabling>{{"IDM_MNUEDITCUT", true}, {"IDM_MNUEDITCOPY", true}, {"IDM_MNUEDITDEL", true}}));
}

TEST(SelectionCommands, PositionFieldsShowTheCurrentElementInCentimetres)
{
    CLinePrintStyle line;
    // 567 twips make a centimetre: 1134 / 567 = 2.000 and 2835 / 567 = 5.000.
    line.Move(567, 1134, 2835, 1134);
    const PositionFields lineFields = PositionFieldsFor(&line);
    EXPECT_TRUE(lineFields.Enabled);
    // Both are dereferenced below, so the test has to stop here if either is unset.
    ASSERT_TRUE(lineFields.Captions && lineFields.Texts);
    EXPECT_EQ(*lineFields.Captions, (std::array<QString, 4>{"X1(cm)", "Y1(cm)", "X2(cm)", "Y2(cm)"}));
    EXPECT_EQ(*lineFields.Texts, (std::array<QString, 4>{"1.000", "2.000", "5.000", "2.000"}));

    CSquarePrintStyle box;
    // For a box the last two numbers come back as width and height, not as a far corner: 2835 /
    // 567 = 5.000 and 284 / 567 = 0.501, with nothing subtracted for the left edge at 1000 / 567 =
    // 1.764.
    box.Move(1000, 567, 2835, 284);
    const PositionFields boxFields = PositionFieldsFor(&box);
    ASSERT_TRUE(boxFields.Captions && boxFields.Texts);
    EXPECT_EQ(*boxFields.Captions, (std::array<QString, 4>{"X(cm)", "Y(cm)", "幅(cm)", "高さ(cm)"}));
    EXPECT_EQ(*boxFields.Texts, (std::array<QString, 4>{"1.764", "1.000", "5.000", "0.501"}));

    // Nothing current: disabled, captions and texts left as they were.
    const PositionFields none = PositionFieldsFor(nullptr);
    EXPECT_FALSE(none.Enabled);
    // Unset differs from four empty strings, which would blank the fields.
    EXPECT_FALSE(none.Captions);
    EXPECT_FALSE(none.Texts);
}

} // namespace
