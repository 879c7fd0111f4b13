// What a change of the designer's selection or current element sets on its toolbar: which edit,
// order and align commands are enabled, and the captions and texts of the four position fields.
// Headless rules; the window applies them to its tools.
#pragma once

#include "label/model/LayoutElements.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace dt::label {

struct CommandEnabling
{
    const char *Key;
    bool Enabled;
    friend bool operator==(const CommandEnabling &a, const CommandEnabling &b)
    {
        return QLatin1StringView(a.Key) == QLatin1StringView(b.Key) && a.Enabled == b.Enabled;
    }
};

// The commands a selection change sets, from the number of handles of the window, the elements of
// the page counted at the last repaint and the elements on the element clipboard; a command not
// listed keeps its state (the align commands with one element, paste while there are elements).
std::vector<CommandEnabling> UpdateEditCommands(int handleCount, int elementCount, int clipboardCount);

// The commands a current element enables (cut, copy, delete); none without one.
std::vector<CommandEnabling> CurrentElementCommands(const LayoutElement *current);

// The four position fields (IDM_MNUCTRLX, IDM_MNUCTRLY, IDM_MNUCTRLW, IDM_MNUCTRLH): enabled with a
// current element, which gives their captions and texts in centimetres ("0.000"): a line's two
// ends, any other element's place and size. Without one they keep their captions and texts.
struct PositionFields
{
    bool Enabled = false;
    std::optional<std::array<QString, 4>> Captions, Texts;
};
PositionFields PositionFieldsFor(const LayoutElement *current);

} // namespace dt::label
