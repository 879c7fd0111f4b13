// Reading the registration files of the national contract registries (CORINS .CFD, TECRIS .FD): text
// in the system code page, read a line at a time. These files come from outside: a line is never
// longer than kMaxRegistrationLineBytes, nothing is read past the file's end, and a byte sequence
// that is not Shift_JIS, a directory or a pipe ends the read with a Japanese description of it.
#pragma once

#include "common/RuntimeError.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <optional>

namespace dt {

// The longest line a registration file may hold; a longer one is no registration data.
inline constexpr qsizetype kMaxRegistrationLineBytes = 64 * 1024;
// The run-time error numbers the readers raise for a file they cannot take.
inline constexpr long kRegistrationFormatError = 321; // the file's contents are not what it should hold
inline constexpr long kRegistrationTypeMismatch = 13; // a date or version that cannot be read
// A path that names no file the reader may read (a folder, a pipe, a file it may not open), and a code
// master it cannot open: numbers for which the common error box shows the reader's own words.
inline constexpr long kRegistrationFileRefused = err::FileRefused;
inline constexpr long kRegistrationMasterRefused = 3051;

// A date as the readers give it ("yyyy/MM/dd", or without leading zeros); none for a value that is no date.
std::optional<QDate> RegistrationDate(const QString &value);

class RegistrationText
{
public:
    // Opens the file for reading; a missing file, a folder, a pipe or a file that does not open raise
    // a RuntimeError under `source`.
    RegistrationText(const QString &path, const QString &source);

    // The next line without its end (CR LF, CR or LF); false at the end of the file. A line that is
    // too long or not Shift_JIS raises a RuntimeError naming its number.
    bool next(QString &line);
    // The 1-based number of the line last read.
    int lineNumber() const { return lineNumber_; }
    const QString &source() const { return source_; }

private:
    bool fill();

    QFile file_;
    QString source_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool atEnd_ = false;
    int lineNumber_ = 0;
};

} // namespace dt
