// The CSV is outside input: it is read whole (never more than the file holds) and its values only
// ever become text of the classification file.
#include "master/model/mdlTaikeiCsv.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace dt::master {

namespace {

QString trimSpaces(const QString &line)
{
    qsizetype begin = 0, end = line.size();
    while (begin < end && line.at(begin) == u' ')
        ++begin;
    while (end > begin && line.at(end - 1) == u' ')
        --end;
    return line.mid(begin, end - begin);
}

[[noreturn]] void raiseFileFault(const QFileDevice &file, const QString &path)
{
    throw RuntimeError(err::PathFileAccess, QStringLiteral("大系ファイル"),
                       QStringLiteral("ファイル「%1」を扱えませんでした。(%2)").arg(DisplayPath(path), file.errorString()));
}

} // namespace

TaikeiCsv ReadTaikeiCsv(const QString &path)
{
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        raiseFileFault(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseFileFault(file, path);
    const QString text = codepage::FromCP932(bytes);

    TaikeiCsv csv;
    bool first = true;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        const QString line = text.mid(start, end - start);
        start = end + 1;
        if (end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n')
            ++start; // CR LF ends one line
        if (first && line.startsWith(u';')) {
            csv.title = line.mid(1);
        } else if (!line.isEmpty()) {
            csv.lines << line;
        }
        first = false;
    }
    return csv;
}

QList<TaikeiRow> ParseTaikeiRows(const QStringList &lines, QChar separator, int startRow)
{
    QList<TaikeiRow> rows;
    for (qsizetype i = std::max(startRow, 1) - 1; i < lines.size(); ++i) {
        const QString line = trimSpaces(lines.at(i));
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(separator);
        TaikeiRow row;
        for (qsizetype f = 0; f < qsizetype(row.size()) && f < fields.size(); ++f)
            row[std::size_t(f)] = fields.at(f);
        rows << row;
    }
    return rows;
}

QByteArray TaikeiFileBytes(const QString &title, const QList<TaikeiRow> &rows)
{
    QString text;
    if (!title.isEmpty())
        text += QStringLiteral(";TITLE:") + title + QStringLiteral("\r\n");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        text += QString::number(i + 1);
        for (const QString &level : rows.at(i)) {
            QString quoted = level;
            quoted.replace(u'"', QStringLiteral("\"\""));
            text += QStringLiteral(",\"") + quoted + QLatin1Char('"');
        }
        text += QStringLiteral("\r\n");
    }
    return codepage::ToCP932(text);
}

void WriteTaikeiFile(const QString &path, const QString &title, const QList<TaikeiRow> &rows)
{
    QSaveFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly))
        raiseFileFault(file, path);
    const QByteArray bytes = TaikeiFileBytes(title, rows);
    if (file.write(bytes) != bytes.size() || !file.commit())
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
