// The common error box: a run-time fault that a procedure does not handle itself ends here. It shows
// a Japanese text for the frequent error numbers and the fault's own description for the others,
// always followed by the number, under the application's title.
#pragma once

#include "common/RuntimeError.h"
#include "platform/ui/Feedback.h"

namespace dt {

// Tells the user of the fault through `feedback` (warning icon, OK), then resets the mouse pointer
// to the default. Number 0 means no fault and shows nothing; 32755 (a cancelled file dialog) is
// dropped silently without touching the pointer. Raises nothing. Core code reports this way.
void ReportRuntimeError(ui::Feedback &feedback, const RuntimeError &error);
void ReportRuntimeError(ui::Feedback &feedback, long number, const QString &source, const QString &description);
// The text the common error box shows for a fault: its Japanese text (or its own description) and
// its number, for a message that tells the fault among other words.
QString RuntimeErrorPrompt(const RuntimeError &error);
// The same through the message seam over the owner window: for the window layer.
void ReportRuntimeError(const RuntimeError &error);
void ReportRuntimeError(long number, const QString &source, const QString &description);

// Runs one step of a procedure that passes over faults step by step: a step that fails is skipped.
template <typename F>
void Ignoring(F &&step)
{
    try {
        step();
    } catch (...) {
        // The step's fault is passed over: that is what the caller asked for.
    }
}

} // namespace dt
