// The notes that the converter writes for every change it makes to a user's text. The user reads
// them in the notice window, so each note quotes the character and says what happened to it.
#pragma once

#include <QString>
#include <QStringView>

namespace dt::strlib {

QString MakeCutMessage(QStringView character);
QString MakeConvertedMessage(QStringView from, QStringView to);
QString MakeEncodedMessage(QStringView character);
QString MakeDecodedMessage(QStringView reference);
QString MakeTooLongMessage(int limit);
QString MakeDateFormatMessage();

// Removes one CR LF from the start of the text, if it starts with one.
QString StripLeadingCrLf(const QString &text);

// Appends a note to the notes of a call: CR LF, then the note (the leading separator goes at the end).
inline void AppendNote(QString &notes, const QString &note)
{
    notes += u"\r\n";
    notes += note;
}
// The same for the two notes a conversion writes most, built in place.
void AppendConvertedNote(QString &notes, QStringView from, QStringView to);
void AppendCutNote(QString &notes, QStringView character);

} // namespace dt::strlib
