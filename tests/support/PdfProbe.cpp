// The poppler tools run on a printed file.
#include "support/PdfProbe.h"

#include <QProcess>
#include <QStringList>

namespace dt::test {

namespace {

// Output is empty on failure too, which is how PdfPageCount comes to its -1.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int PdfPageCount(const QString &path)
{
    // "Pages:" has six characters: from "Pages:   3" the rest, trimmed, gives 3.
    for (const QString &line : Run(QStringLiteral("pdfinfo"), {path}).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString PdfText(const QString &path)
{
    // The "-" sends the text to standard output, where Run reads it.
    return Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

} // namespace dt::test
