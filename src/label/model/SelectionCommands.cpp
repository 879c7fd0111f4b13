// The toolbar rules of a selection change in the designer.
#include "label/model/SelectionCommands.h"

namespace dt::label {

namespace {

// Works out which commands a selection switches on or off and what the position fields show for
// the current element. The methods only return data, command keys with a state or labels with
// centimetre text, and leave applying it to the caller. A command missing from a returned list has
// no state given, which is different from being switched off.
constexpr const char *kAlignCommands[] = {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB"};
constexpr const char *kSelectionCommands[] = {"IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "IDM_MNUEDITCUT",
                                              "IDM_MNUEDITCOPY",   "IDM_MNUEDITDEL",   "IDM_MNUEDITFUKUSHA",
                                              "IDM_MNUPOPCUT",     "IDM_MNUPOPCOPY",   "IDM_MNUPOPDEL"};
constexpr const char *kPasteCommands[] = {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"};

// Being a double, it keeps the division in Centimetres from dropping the fraction: 100 twips give
// "0.176", not "0.000".
constexpr double kTwipsPerCentimetre = 567;

QString Centimetres(std::int32_t twips) { return QString::number(twips / kTwipsPerCentimetre, 'f', 3); }

} // namespace

std::vector<CommandEnabling> UpdateEditCommands(int handleCount, int elementCount, int clipboardCount)
{
    std::vector<CommandEnabling> states{{"IDM_MNUEDITALL", handleCount >= 1}};
    // Without a selection all 16 commands get a state, and only here does the clipboard count
    // matter.
    if (elementCount <= 0) {
        for (const char *key : kAlignCommands)
            states.push_back({key, false});
        for (const char *key : kSelectionCommands)
            states.push_back({key, false});
        for (const char *key : kPasteCommands)
            states.push_back({key, clipboardCount >= 1});
        return states;
    }
    for (const char *key : kSelectionCommands)
        states.push_back({key, true});
    // Alignment needs two elements. With exactly one, the list has 10 entries and none for
    // alignment; with two or more it has 14. Paste has no entry in either case.
    if (elementCount >= 2)
        for (const char *key : kAlignCommands)
            states.push_back({key, true});
    return states;
}

std::vector<CommandEnabling> CurrentElementCommands(const LayoutElement *current)
{
    // No current element gives an empty list, so these three commands are not switched off here.
    if (!current)
        return {};
    return {{"IDM_MNUEDITCUT", true}, {"IDM_MNUEDITCOPY", true}, {"IDM_MNUEDITDEL", true}};
}

PositionFields PositionFieldsFor(const LayoutElement *current)
{
    if (!current)
        return {};
    // Lines are picked out first because they are placed by their two end points, while the other
    // elements have a corner and a size.
    if (const auto *line = dynamic_cast<const CLinePrintStyle *>(current))
        return {true,
                std::array<QString, 4>{QStringLiteral("X1(cm)"), QStringLiteral("Y1(cm)"), QStringLiteral("X2(cm)"),
                                       QStringLiteral("Y2(cm)")},
                std::array<QString, 4>{Centimetres(line->X1()), Centimetres(line->Y1()), Centimetres(line->x2()),
                                       Centimetres(line->y2())}};
    // This cast is not checked at run time, so every element that is not a line must be a
    // BoxElement. A new kind of element that is neither needs its own branch above.
    const auto &box = static_cast<const BoxElement &>(*current);
    return {true,
            std::array<QString, 4>{QStringLiteral("X(cm)"), QStringLiteral("Y(cm)"), QStringLiteral("幅(cm)"),
                                   QStringLiteral("高さ(cm)")},
            std::array<QString, 4>{Centimetres(box.Left()), Centimetres(box.Top()), Centimetres(box.Width()),
                                   Centimetres(box.Height())}};
}

} // namespace dt::label
