// The seam between the check component and its windows (the check option windows and the result
// windows, which come with the viewer), handed to the component when it is made. Without windows
// the component works headless: a run, its findings and its records are all there, and nothing is
// shown. The owner is the caller's window, as the component's callers hand it over.
#pragma once

#include <cstdint>

class QObject;

namespace dt::xmlcc {

class DataCheckComponent;

class CheckWindows
{
public:
    virtual ~CheckWindows() = default;

    // One showing of an option window: the codes go in and, on a restart, come back changed;
    // left and top are where the window was, so the next round opens at the same place.
    struct OptionRound
    {
        std::int32_t indexC = 0, photo = 0, drawingS = 0, drawingF = 0;
        int left = 0, top = 0;
        bool restart = false;
    };
    // Shows the civil or building-works option window modally.
    virtual void ShowOptionWindow(DataCheckComponent &check, bool building, OptionRound &round, QObject *owner) = 0;
    // Shows the result window of the held run modeless; false when it could not.
    virtual bool ShowResultWindow(DataCheckComponent &check, QObject *owner) = 0;
    virtual void HideResultWindows() = 0;
    // Hides, unloads and forgets the result and option windows.
    virtual void ReleaseWindows() = 0;
};

} // namespace dt::xmlcc
