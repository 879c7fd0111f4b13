// Registration files as the CORINS and TECRIS software leave them, written by a test: a TECRIS
// contract file is sixty lines in the system code page, one value a line. Programs that use it link
// the code page library (every program over the information library does).
#pragma once

#include "platform/codepage/CodePage932.h"

#include <QFile>
#include <QStringList>
#include <utility>

namespace dt::test {

// The file at `path` with the given lines (counted from 0) set; the path, or empty when it could not
// be written.
inline QString WriteTecrisFile(const QString &path, const QList<std::pair<int, QString>> &set)
{
    QStringList lines(60);
    for (const auto &[line, value] : set)
        lines[line] = value;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(codepage::ToCP932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

// A contract of river-bank design work: number, code, name, orderer, period, area, two routes, two
// field codes, two keywords, outline and work content 3.
inline QList<std::pair<int, QString>> TecrisContractLines()
{
    return {{7, "1234567890"}, {9, "0310"}, {13, "河川堤防設計業務"}, {14, "D-001"}, {16, "T0103001"},
            {17, "東京国道事務所"}, {29, "20050401"}, {30, "20060331"}, {31, "13101"}, {32, "千代田区"},
            {33, "11001"}, {35, "11002"}, {41, "0101"}, {42, "0102"}, {44, "01"}, {45, "02"},
            {49, "堤防の詳細設計"}, {53, "3"}};
}

} // namespace dt::test
