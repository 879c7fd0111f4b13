// The few pieces the check library keeps for itself beside its checkers: its own switch for the
// automatic text conversion, its converter and the notice of what the converter changed, and the
// checked construction name that the index checkers leave for the result windows.
#pragma once

#include "platform/ui/Feedback.h"

#include <QString>

namespace dt::xmlcc {

// Options\AutoConvert (default 1): on when the number its text begins with is not 0.
bool IsCheckAutoConvert();
// Makes the library's text conversion follow IsCheckAutoConvert and (re)creates its converter
// (DTSTRLIB3.StringCtrl through the component factory); a converter that cannot be made leaves
// texts unconverted.
void CreateStringConverter();
// Tells through `feedback` what the last conversion changed, when it changed anything.
void ShowConversionMessage(ui::Feedback &feedback);

// The construction name of the last checked index file ("(工事名称なし)" when it had none); empty
// while no index file has been checked since the run began.
QString CheckedKojiName();
void SetCheckedKojiName(const QString &name);

} // namespace dt::xmlcc
