// The classification CSV (a five-level list a user made in a spreadsheet and saved as comma- or
// tab-separated text in code page 932) and the classification file it is converted into. Reading,
// splitting into rows from a start row, and writing, without any window.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace dt::master {

// A CSV as read: its bytes as the file holds them, and where its title and its data lines lie in
// them. In code page 932 the bytes of CR, LF, TAB, the space, the comma, the double quote and ";"
// never complete a double-byte character, so lines and fields are found on the bytes, and the texts
// of a row reach the classification file as the CSV held them, without being decoded and encoded.
class TaikeiCsv
{
public:
    TaikeiCsv() = default;
    // Lines end with CR LF, CR or LF. The title is the rest of a first line that begins with ";";
    // the data lines are the non-empty lines after it, in file order (data line 1 first).
    explicit TaikeiCsv(QByteArray bytes);

    QString Title() const;
    QByteArrayView TitleBytes() const;
    int LineCount() const { return int(lines_.size()); }
    // A data line (0-based), decoded.
    QString Line(int index) const;

    // The five levels of a row as the CSV holds them.
    using RowBytes = std::array<QByteArrayView, 5>;
    // Hands the rows of the data lines from startRow (1-based; less than 1 counts as 1) to the last
    // to `take`, in order, until it answers false: a line is trimmed of spaces at both ends, one that
    // is empty then gives no row, the rest is split at every separator (',' or '\t') into fields
    // taken as they are (quotes kept, fields not trimmed); the first five fields are the levels,
    // missing ones empty.
    void ForEachRow(char separator, int startRow, const std::function<bool(const RowBytes &)> &take) const;

private:
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QByteArrayView view(const Span &span) const { return QByteArrayView(bytes_).sliced(span.start, span.length); }

    QByteArray bytes_;
    Span title_;
    std::vector<Span> lines_;
};

// The five levels of one row: business section, construction section, work type, kind, detail.
using TaikeiRow = std::array<QString, 5>;

// Reads the file whole. Raises the fault of a file that cannot be read, and refuses at once anything
// that is not a regular file (a pipe, a folder).
TaikeiCsv ReadTaikeiCsv(const QString &path);

// The rows from the start row (ForEachRow), decoded; at most `limit` of them when it is not negative.
QList<TaikeiRow> ParseTaikeiRows(const TaikeiCsv &csv, char separator, int startRow, int limit = -1);

// The classification file of every row from the start row: ";TITLE:" and the title when there is one,
// then per row its number from 1 and the five levels, each after a comma between double quotes (a
// quote inside a level written as it stands), every line ended by CR LF, in code page 932.
QByteArray TaikeiFileBytes(const TaikeiCsv &csv, char separator, int startRow);
// Writes that file in place of the file's content, a piece at a time; a fault leaves the file as it
// was and is raised. What a conversion into the folder that was stopped half-way left beside its
// file goes first.
void WriteTaikeiFile(const QString &path, const TaikeiCsv &csv, char separator, int startRow);

// The start row a start-row box's text gives: 1 for an empty text, the number it holds, else the
// current start row; always within 1 to 999.
int StartRowFromText(const QString &text, int current);

} // namespace dt::master
