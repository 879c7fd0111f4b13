// The classification CSV conversion without its window: fixture CSVs in code page 932 written out
// byte for byte, start rows counted over data lines only, and the start-row box's rule.
#include "MasterTestSupport.h"

#include "master/model/mdlTaikeiCsv.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace dt;
using namespace dt::master;

namespace {

QString Fixture(const char *name)
{
    return QStringLiteral(DT_FIXTURES "/master/") + QLatin1String(name);
}

TEST(TaikeiCsv, FixtureFilesAreWrittenByteForByte)
{
    const struct
    {
        const char *csv;
        QChar separator;
        int startRow;
        const char *expected;
    } cases[] = {{"taikei-title.csv", u',', 1, "taikei-title.txt"}, {"taikei-headings.csv", u'\t', 2, "taikei-headings.txt"}};
    for (const auto &c : cases) {
        const TaikeiCsv csv = ReadTaikeiCsv(Fixture(c.csv));
        const QString out = test::NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/taikei.txt");
        test::WriteFile(out, "earlier content that is replaced");
        WriteTaikeiFile(out, csv.title, ParseTaikeiRows(csv.lines, c.separator, c.startRow));
        EXPECT_EQ(test::ReadFile(out), test::ReadFile(Fixture(c.expected))) << c.csv;
    }
}

TEST(TaikeiCsv, TheTitleIsTheFirstLineOnlyAndEmptyLinesAreNoDataLines)
{
    const TaikeiCsv csv = ReadTaikeiCsv(Fixture("taikei-title.csv"));
    EXPECT_EQ(csv.title, QStringLiteral("河川工事の工種体系"));
    // Empty lines are not counted; a line of spaces is, but gives no row.
    ASSERT_EQ(csv.lines.size(), 5);
    EXPECT_EQ(csv.lines[2], QStringLiteral("   "));
    EXPECT_EQ(ParseTaikeiRows(csv.lines, u',', 3).size(), 2);
    EXPECT_EQ(ParseTaikeiRows(csv.lines, u',', 2).first()[2], QStringLiteral("護岸工"));
    EXPECT_EQ(ParseTaikeiRows(csv.lines, u',', 0).size(), 4);
    EXPECT_TRUE(ParseTaikeiRows(csv.lines, u',', 6).isEmpty());
    // With the tab separator a comma is part of the text.
    EXPECT_EQ(ParseTaikeiRows(csv.lines, u'\t', 1).first()[0], csv.lines[0]);

    const QString empty = test::WriteFile(test::NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/e.csv"), "");
    const TaikeiCsv none = ReadTaikeiCsv(empty);
    EXPECT_TRUE(none.title.isEmpty());
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_THROW(ReadTaikeiCsv(empty + QStringLiteral(".missing")), RuntimeError);
}

TEST(TaikeiCsv, OnlyARegularFileIsRead)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("taikei"));
    const QString pipe = folder + QStringLiteral("/pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should the read wait on the pipe, a writer that comes and goes ends the wait: the test then
    // fails instead of hanging.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) {
            if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    for (const QString &path : {pipe, folder}) {
        try {
            ReadTaikeiCsv(path);
            ADD_FAILURE() << "read: " << path.toStdString();
        } catch (const RuntimeError &e) {
            EXPECT_TRUE(e.Description.contains(QStringLiteral("ファイルではありません"))) << e.Description.toStdString();
        }
    }
    done = true;
    writer.join();
}

TEST(TaikeiCsv, ManyRowsAreAllWritten)
{
    QStringList lines;
    for (int i = 1; i <= 250; ++i)
        lines << QStringLiteral("a%1,b,c,d,e").arg(i);
    const QList<TaikeiRow> rows = ParseTaikeiRows(lines, u',', 1);
    ASSERT_EQ(rows.size(), 250);
    const QByteArray bytes = TaikeiFileBytes(QString(), rows);
    EXPECT_TRUE(bytes.endsWith("250,\"a250\",\"b\",\"c\",\"d\",\"e\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 250);
}

TEST(TaikeiCsv, TheStartRowBoxGivesAStartRowWithinItsRange)
{
    const struct
    {
        const char *text;
        int current;
        int row;
    } cases[] = {{"", 5, 1}, {"0", 5, 1}, {"7", 5, 7}, {"999", 5, 999}, {"5000", 5, 999}, {"x", 5, 5}, {"12", 1, 12}};
    for (const auto &c : cases)
        EXPECT_EQ(StartRowFromText(QString::fromLatin1(c.text), c.current), c.row) << c.text;
}

} // namespace
