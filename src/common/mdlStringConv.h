// The conversion client: every text a user types into an attribute field passes through the one
// string converter (DTSTRLIB3's StringCtrl) before it is stored. The library that links this module
// tells it where its switch for automatic conversion lives and through which feedback the user hears
// that the converter is missing; the main program's notice timer asks here whether a conversion note
// waits to be shown.
#pragma once

#include "platform/ui/Feedback.h"
#include "strlib/api/StringCtrl.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace dt {

// Whether entered texts are converted automatically (the main program: IsAutoConvert). Unset, or
// set to an empty function, automatic conversion counts as on.
void SetAutoConvertTest(std::function<bool()> isAutoConvert);
// Through which feedback the user is told that the converter could not be loaded: the library's
// window layer names it at its start (the message seam over the caller's window); nullptr, or never
// named, the program's log hears it.
void SetConverterFeedback(ui::Feedback *feedback);
// How the converter is made; CreateStringCtrl unless set (an empty function restores it).
void SetStringConverterMaker(std::function<std::unique_ptr<QObject>()> maker);

// Releases the converter and makes a new one; a failure leaves none.
void OpenStringConverter();
void CloseStringConverter();

// The text passed through the converter with the type, byte limit (0: none) and flags. A non-zero
// type falls back to 0 when automatic conversion is off and force is false. Without a converter the
// user is told once, through the converter's feedback, that texts are stored unconverted, and the
// text is still cut to the limit.
QString ConvertText(const QString &text, ConvertTypeOption type, int maxBytes, ConvertStringFlags flags,
                    bool force = false);
// ConvertText with type 0, no limit, flags 1 (system text to XML) and no force.
QString ConvertTextPlain(const QString &text);

// The notes of the last conversion (one per line); empty without a converter.
QString GetConversionMessages();
// The converter's result of the last conversion; 0 without a converter.
int GetConversionResult();

void SetConversionPending(bool pending);
bool IsConversionPending();

// "1.500" → "1.5", "100" → "1": every trailing "0" removed.
QString TrimTrailingZeros(const QString &text);
// "007" → "7", "000" → "0", "0.5" stays: leading "0"s go while more than one character is left
// and the second is not ".".
QString TrimLeadingZeros(const QString &text);

namespace detail {
// Forgets that the user was told the converter is missing (told once a session), so that each test
// starts as a new session does.
void ResetConverterNotice();
} // namespace detail

} // namespace dt
