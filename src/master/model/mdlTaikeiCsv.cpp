// The CSV is outside input: it is read whole (never more than the file holds), its values only ever
// become text of the classification file, and the conversion works on the file's own bytes, so that
// it takes little more than the file's size in memory and its texts are written back unchanged.
#include "master/model/mdlTaikeiCsv.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace dt::master {

namespace {

// The classification file goes to the disk in pieces of about this size.
constexpr qsizetype kWriteChunk = 64 * 1024;

QString decode(QByteArrayView bytes)
{
    return codepage::FromCP932(bytes.toByteArray());
}

[[noreturn]] void raiseFileFault(const QIODevice &file, const QString &path)
{
    throw RuntimeError(err::FileRefused, QStringLiteral("大系ファイル"),
                       QStringLiteral("ファイル「%1」を扱えませんでした。(%2)").arg(DisplayPath(path), file.errorString()));
}

// Appends the classification file of the rows to `out`, handing `out` to `flush` (which empties it)
// whenever it has grown past a piece, when there is a flush.
void appendTaikeiFile(const TaikeiCsv &csv, char separator, int startRow, QByteArray &out,
                      const std::function<void(QByteArray &)> &flush)
{
    if (!csv.TitleBytes().isEmpty())
        out.append(";TITLE:").append(csv.TitleBytes()).append("\r\n");
    int number = 0;
    csv.ForEachRow(separator, startRow, [&](const TaikeiCsv::RowBytes &levels) {
        char digits[16];
        const qsizetype digitCount = std::to_chars(digits, digits + sizeof digits, ++number).ptr - digits;
        // The row's line is sized first and filled in place, byte by byte: its texts are a few bytes
        // long, and a hundred thousand rows make no appends that each check and grow the buffer nor
        // a call per text.
        qsizetype length = digitCount + 2;
        for (QByteArrayView level : levels)
            length += 3 + level.size();
        const qsizetype at = out.size();
        out.resize(at + length);
        char *p = out.data() + at;
        for (qsizetype d = 0; d < digitCount; ++d)
            *p++ = digits[d];
        // A quote inside a level is written as it stands: the programs that read the file expect it so.
        for (QByteArrayView level : levels) {
            *p++ = ',';
            *p++ = '"';
            for (char c : level)
                *p++ = c;
            *p++ = '"';
        }
        *p++ = '\r';
        *p++ = '\n';
        if (flush && out.size() >= kWriteChunk)
            flush(out);
        return true;
    });
}

} // namespace

TaikeiCsv::TaikeiCsv(QByteArray bytes) : bytes_(std::move(bytes))
{
    const char *const data = bytes_.constData();
    const char *const end = data + bytes_.size();
    const char *lf = nullptr; // the first LF at or after the line's start (end when there is none)
    bool first = true;
    for (const char *p = data; p < end;) {
        if (!lf || lf < p) {
            lf = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!lf)
                lf = end;
        }
        const char *cr = static_cast<const char *>(std::memchr(p, '\r', std::size_t(lf - p)));
        const char *stop = cr ? cr : lf;
        const Span line{p - data, stop - p};
        p = cr && cr + 1 == lf ? lf + 1 : stop + 1; // CR LF ends one line
        if (first && line.length > 0 && data[line.start] == ';')
            title_ = Span{line.start + 1, line.length - 1};
        else if (line.length > 0)
            lines_.push_back(line);
        first = false;
    }
}

QString TaikeiCsv::Title() const
{
    return decode(TitleBytes());
}

QByteArrayView TaikeiCsv::TitleBytes() const
{
    return view(title_);
}

QString TaikeiCsv::Line(int index) const
{
    return index >= 0 && index < LineCount() ? decode(view(lines_[std::size_t(index)])) : QString();
}

void TaikeiCsv::ForEachRow(char separator, int startRow, const std::function<bool(const RowBytes &)> &take) const
{
    for (std::size_t i = std::size_t(std::max(startRow, 1) - 1); i < lines_.size(); ++i) {
        const char *p = bytes_.constData() + lines_[i].start;
        const char *end = p + lines_[i].length;
        while (p < end && *p == ' ')
            ++p;
        while (end > p && end[-1] == ' ')
            --end;
        if (p == end)
            continue;
        // Fields are a few bytes long: a plain scan finds their ends sooner than a call per field.
        RowBytes levels;
        for (QByteArrayView &level : levels) {
            const char *next = p;
            while (next < end && *next != separator)
                ++next;
            level = QByteArrayView(p, next - p);
            if (next == end)
                break;
            p = next + 1;
        }
        if (!take(levels))
            return;
    }
}

TaikeiCsv ReadTaikeiCsv(const QString &path)
{
    // A folder, a pipe or a device is no CSV (and a pipe would keep the read waiting).
    const QFileInfo info = NativeFileInfo(path);
    if (info.exists() && !info.isFile())
        throw RuntimeError(err::FileRefused, QStringLiteral("大系ファイル"),
                           QStringLiteral("「%1」はファイルではありません。").arg(DisplayPath(path)));
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        raiseFileFault(file, path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseFileFault(file, path);
    return TaikeiCsv(std::move(bytes));
}

QList<TaikeiRow> ParseTaikeiRows(const TaikeiCsv &csv, char separator, int startRow, int limit)
{
    QList<TaikeiRow> rows;
    if (limit == 0)
        return rows;
    csv.ForEachRow(separator, startRow, [&](const TaikeiCsv::RowBytes &levels) {
        TaikeiRow row;
        for (std::size_t f = 0; f < row.size(); ++f)
            row[f] = decode(levels[f]);
        rows << row;
        return limit < 0 || rows.size() < limit;
    });
    return rows;
}

QByteArray TaikeiFileBytes(const TaikeiCsv &csv, char separator, int startRow)
{
    QByteArray out;
    appendTaikeiFile(csv, separator, startRow, out, nullptr);
    return out;
}

void WriteTaikeiFile(const QString &path, const TaikeiCsv &csv, char separator, int startRow)
{
    // What an earlier conversion into the folder left when it was stopped goes first.
    const QString target = NativePath(path);
    fs::RemoveAbandonedSaves(QFileInfo(target).absolutePath());
    fs::SaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        raiseFileFault(file, path);
    QByteArray pending;
    pending.reserve(2 * kWriteChunk);
    bool written = true;
    const auto flush = [&](QByteArray &bytes) {
        written = written && file.write(bytes) == bytes.size();
        bytes.resize(0); // keeps its room for the next piece
    };
    appendTaikeiFile(csv, separator, startRow, pending, flush);
    flush(pending);
    if (!written || !file.commit())
        raiseFileFault(file, path);
}

int StartRowFromText(const QString &text, int current)
{
    int value = current;
    if (text.isEmpty()) {
        value = 1;
    } else {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok)
            value = number;
    }
    return std::clamp(value, 1, 999);
}

} // namespace dt::master
