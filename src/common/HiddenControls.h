// Characters that change how a text is shown without being seen themselves. A name taken from
// outside that holds one is refused (IsNameInsideFolder), and a text taken from outside shows each
// of them as its code, so that nothing from a delivery shows other than it is.
#pragma once

#include <QChar>
#include <QString>

namespace dt {

// A control character other than tab and line breaks (C0, DEL, C1) or a bidirectional formatting
// character (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), with which a name shows
// reversed.
bool IsHiddenControl(QChar c);
bool HasHiddenControls(const QString &text);
// The text with each such character written as its code ("<U+202E>").
QString ShowHiddenControls(const QString &text);

} // namespace dt
