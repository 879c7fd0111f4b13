// Registration files written by the tests in the system code page: a CORINS file (header, column
// titles, record lines of 60 comma-separated fields) and a TECRIS file (one value per line, lines
// counted from 0), and the hostile files that neither reader may take.
#pragma once

#include "platform/codepage/CodePage932.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace dt::test {

inline QString WriteBytes(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A record line with the given fields (positions from 1) set.
inline QString CorinsRecordLine(const QList<std::pair<int, QString>> &set)
{
    QStringList fields(60);
    for (const auto &[position, value] : set)
        fields[position - 1] = value;
    return fields.join(u',');
}

inline QString WriteCorinsFile(const QString &folder, const QString &header, const QStringList &records,
                               const QString &name = QStringLiteral("KOJI.CFD"))
{
    QString text = header + QStringLiteral("\r\n項目1,項目2\r\n");
    for (const QString &r : records)
        text += r + QStringLiteral("\r\n");
    return WriteBytes(folder, name, codepage::ToCP932(text));
}

// A record of a civil works with every item of the check list given.
inline QString FullCorinsRecord()
{
    return CorinsRecordLine({{3, QStringLiteral("国道１号改良工事")}, {4, QStringLiteral("一般国道１号")}, {6, QStringLiteral("10103001")},
                             {18, QStringLiteral("鳩尾建設株式会社")}, {22, QStringLiteral("1")}, {24, QStringLiteral("1")},
                             {26, QStringLiteral("101")}, {31, QStringLiteral("13101")}, {32, QStringLiteral("千代田区")},
                             {33, QStringLiteral("13102")}, {34, QStringLiteral("中央区")}, {58, QStringLiteral("20050401")},
                             {59, QStringLiteral("20070230")}});
}

inline QString WriteTecrisFile(const QString &folder, const QList<std::pair<int, QString>> &set,
                               const QString &name = QStringLiteral("KEIYAKU.FD"), int count = 60)
{
    QStringList lines(count);
    for (const auto &[line, value] : set)
        lines[line] = value;
    return WriteBytes(folder, name, codepage::ToCP932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// A TECRIS record of a consulting work: version 3.1.0, two routes, a region without its name.
inline QList<std::pair<int, QString>> FullTecrisLines()
{
    return {{9, QStringLiteral("0310")},        {13, QStringLiteral("利根川護岸詳細設計業務")}, {16, QStringLiteral("10103001")},
            {29, QStringLiteral("20050401")},   {30, QStringLiteral("20060331")},               {31, QStringLiteral("13101")},
            {34, QStringLiteral("利根川")},     {36, QStringLiteral("荒川")}};
}

struct HostileFile
{
    const char *name;
    QString path;
};

// Files the CORINS reader refuses, or reads without a record.
inline QList<HostileFile> HostileCorinsFiles(const QString &folder)
{
    const QByteArray header = codepage::ToCP932(QStringLiteral("CORINS,K,6.0\r\nt\r\n"));
    const QByteArray good = codepage::ToCP932(CorinsRecordLine({{3, QStringLiteral("x")}}) + QStringLiteral("\r\n"));
    const QString fifo = folder + QStringLiteral("/pipe.CFD");
    EXPECT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    return {
        {"empty", WriteBytes(folder, QStringLiteral("e.CFD"), QByteArray())},
        {"only the header lines", WriteBytes(folder, QStringLiteral("h.CFD"), header)},
        {"truncated in a record", WriteBytes(folder, QStringLiteral("t.CFD"), header + codepage::ToCP932(QStringLiteral("a,b,c,工事")))},
        {"a line of 10 MB", WriteBytes(folder, QStringLiteral("long.CFD"), header + QByteArray(10 * 1024 * 1024, 'a'))},
        {"bytes that are not Shift_JIS", WriteBytes(folder, QStringLiteral("sjis.CFD"), header + QByteArray("\x81,") + good)},
        {"a version the reader does not know", WriteBytes(folder, QStringLiteral("v.CFD"), codepage::ToCP932(QStringLiteral("CORINS,K,60\r\nt\r\n")) + good)},
        {"a directory", folder},
        {"a pipe", fifo},
    };
}

// Files the TECRIS reader refuses.
inline QList<HostileFile> HostileTecrisFiles(const QString &folder)
{
    const QString fifo = folder + QStringLiteral("/pipe.FD");
    EXPECT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    return {
        {"empty", WriteBytes(folder, QStringLiteral("E.FD"), QByteArray())},
        {"truncated", WriteTecrisFile(folder, {{13, QStringLiteral("名称")}}, QStringLiteral("T.FD"), 40)},
        {"a line of 10 MB", WriteBytes(folder, QStringLiteral("L.FD"), QByteArray(10 * 1024 * 1024, '1'))},
        {"bytes that are not Shift_JIS", WriteBytes(folder, QStringLiteral("S.FD"), QByteArray(20, '\n') + QByteArray("\x81") + QByteArray(40, '\n'))},
        {"a directory", folder},
        {"a pipe", fifo},
    };
}

} // namespace dt::test
