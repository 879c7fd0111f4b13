// Characters that change how a text is shown without being seen themselves. A name taken from
// outside that holds one is refused (IsNameInsideFolder), and a text taken from outside shows each
// of them as its code, so that nothing from a delivery shows other than it is. A name quotes its tab
// and line breaks as codes too: in a message or a log line it is one line.
#pragma once

#include <QChar>
#include <QString>

namespace dt {

// A control character other than tab, line feed and carriage return (C0, DEL, C1 with its next line
// U+0085), the line and paragraph separators (U+2028, U+2029), which break a line where no text
// shows one, or a bidirectional formatting character (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), with which a name shows reversed.
bool IsHiddenControl(QChar c);
bool HasHiddenControls(const QString &text);
// The text with each such character written as its code ("<U+202E>").
QString ShowHiddenControls(const QString &text);

// A character no name holds: a hidden control, or a tab, line feed or carriage return.
bool IsControlInName(QChar c);
// A name as a message or a log line quotes it: each character no name holds written as its code.
QString ShowControlsInName(const QString &name);
// A name or path taken from outside (a delivery, a list file) as a message or a log line quotes it:
// with the separators of this system, and each character no name holds written as its code.
QString ShownName(const QString &name);
// Why a name taken from outside is refused as a file's or folder's name (IsNameInsideFolder false),
// as a message says it before "ため": the control characters it holds, or that it leads out of its
// folder. The import, the export and the check give one reason for one name.
QString RefusedNameReason(const QString &name);
// What the export tells of a refused name: `named` (what the name is, up to it), the name quoted as
// ShownName quotes it, its reason, and `outcome` (what became of the file, after "ため、").
QString RefusedNameSentence(const QString &named, const QString &name, const QString &outcome);

} // namespace dt
