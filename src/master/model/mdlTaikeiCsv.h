// The classification CSV (a five-level list a user made in a spreadsheet and saved as comma- or
// tab-separated text in code page 932) and the classification file it is converted into. Reading,
// splitting into rows from a start row, and writing, without any window.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace dt::master {

// What a CSV holds: the title (the rest of a first line that begins with ";"; empty without one)
// and its data lines, the non-empty lines after the title in file order (data line 1 first).
struct TaikeiCsv
{
    QString title;
    QStringList lines;
};

// The five levels of one row: business section, construction section, work type, kind, detail.
using TaikeiRow = std::array<QString, 5>;

// Reads the file as code page 932 text, lines ended by CR LF, CR or LF. Raises the fault of a file
// that cannot be read, and refuses at once anything that is not a regular file (a pipe, a folder).
TaikeiCsv ReadTaikeiCsv(const QString &path);

// The rows of the data lines from startRow (1-based; less than 1 counts as 1) to the last: a line is
// trimmed of spaces at both ends, one that is empty then gives no row, the rest is split at every
// separator into fields taken as they are (quotes kept, fields not trimmed); the first five fields
// are the levels, missing ones empty.
QList<TaikeiRow> ParseTaikeiRows(const QStringList &lines, QChar separator, int startRow);

// The classification file: ";TITLE:" and the title when there is one, then per row its number from
// 1 and the five levels, each after a comma between double quotes (a quote inside a level written as
// it stands), every line ended by CR LF, in code page 932.
QByteArray TaikeiFileBytes(const QString &title, const QList<TaikeiRow> &rows);
// Writes those bytes in place of the file's content; a fault leaves the file as it was and is raised.
void WriteTaikeiFile(const QString &path, const QString &title, const QList<TaikeiRow> &rows);

// The start row a start-row box's text gives: 1 for an empty text, the number it holds, else the
// current start row; always within 1 to 999.
int StartRowFromText(const QString &text, int current);

} // namespace dt::master
