// The classification CSV conversion without its window: fixture CSVs in code page 932 written out
// byte for byte, start rows counted over data lines only, bytes the code page does not read back
// kept, and the start-row box's rule.
#include "MasterTestSupport.h"

#include "master/model/mdlTaikeiCsv.h"
#include "platform/codepage/CodePage932.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace dt;
using namespace dt::master;

namespace DT_FILE_LOCAL {

QString Fixture(const char *name)
{
    return QStringLiteral(DT_FIXTURES "/master/") + QLatin1String(name);
}

TEST(TaikeiCsv, FixtureFilesAreWrittenByteForByte)
{
    const struct
    {
        const char *csv;
        char separator;
        int startRow;
        const char *expected;
    } cases[] = {{"taikei-title.csv", ',', 1, "taikei-title.txt"}, {"taikei-headings.csv", '\t', 2, "taikei-headings.txt"}};
    for (const auto &c : cases) {
        const TaikeiCsv csv = ReadTaikeiCsv(Fixture(c.csv));
        const QString out = test::NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/taikei.txt");
        test::WriteFile(out, "earlier content that is replaced");
        WriteTaikeiFile(out, csv, c.separator, c.startRow);
        EXPECT_EQ(test::ReadFile(out), test::ReadFile(Fixture(c.expected))) << c.csv;
    }
}

TEST(TaikeiCsv, TheTitleIsTheFirstLineOnlyAndEmptyLinesAreNoDataLines)
{
    const TaikeiCsv csv = ReadTaikeiCsv(Fixture("taikei-title.csv"));
    EXPECT_EQ(csv.Title(), QStringLiteral("河川工事の工種体系"));
    // Empty lines are not counted; a line of spaces is, but gives no row.
    ASSERT_EQ(csv.LineCount(), 5);
    EXPECT_EQ(csv.Line(2), QStringLiteral("   "));
    EXPECT_EQ(ParseTaikeiRows(csv, ',', 3).size(), 2);
    EXPECT_EQ(ParseTaikeiRows(csv, ',', 2).first()[2], QStringLiteral("護岸工"));
    EXPECT_EQ(ParseTaikeiRows(csv, ',', 0).size(), 4);
    EXPECT_EQ(ParseTaikeiRows(csv, ',', 0, 3).size(), 3);
    EXPECT_TRUE(ParseTaikeiRows(csv, ',', 6).isEmpty());
    // With the tab separator a comma is part of the text.
    EXPECT_EQ(ParseTaikeiRows(csv, '\t', 1).first()[0], csv.Line(0));

    const QString empty = test::WriteFile(test::NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/e.csv"), "");
    const TaikeiCsv none = ReadTaikeiCsv(empty);
    EXPECT_TRUE(none.Title().isEmpty());
    EXPECT_EQ(none.LineCount(), 0);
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

TEST(TaikeiCsv, LinesAndFieldsAreCutOnTheBytesAndWrittenAsTheyStand)
{
    // An undefined double-byte code (0x85 0x40) and a lead byte before a comma do not read back as the
    // same bytes; CR alone ends a line too; a sixth field is dropped.
    const QByteArray csv = QByteArray("a\x85\x40,\x81,b\rc,,d,e,f,g\n  x\ty  \r\n");
    const struct
    {
        char separator;
        QByteArray expected;
    } cases[] = {
        {',', "1,\"a\x85\x40\",\"\x81\",\"b\",\"\",\"\"\r\n2,\"c\",\"\",\"d\",\"e\",\"f\"\r\n3,\"x\ty\",\"\",\"\",\"\",\"\"\r\n"},
        {'\t', "1,\"a\x85\x40,\x81,b\",\"\",\"\",\"\",\"\"\r\n2,\"c,,d,e,f,g\",\"\",\"\",\"\",\"\"\r\n3,\"x\",\"y\",\"\",\"\",\"\"\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TaikeiFileBytes(TaikeiCsv(csv), c.separator, 1), c.expected) << int(c.separator);
}

TEST(TaikeiCsv, ManyRowsAreAllWrittenAcrossThePiecesOfTheFile)
{
    QByteArray bytes = codepage::ToCP932(QStringLiteral(";大きな体系\r\n"));
    for (int i = 1; i <= 5000; ++i)
        bytes += codepage::ToCP932(QStringLiteral("事業%1,工事,工種,種別,細別\r\n").arg(i));
    const TaikeiCsv csv(bytes);
    const QByteArray expected = TaikeiFileBytes(csv, ',', 1);
    EXPECT_TRUE(expected.endsWith(codepage::ToCP932(QStringLiteral("5000,\"事業5000\",\"工事\",\"工種\",\"種別\",\"細別\"\r\n"))));
    EXPECT_EQ(expected.count("\r\n"), 5001);
    ASSERT_GT(expected.size(), 2 * 64 * 1024);
    const QString out = test::NewScratchFolder(QStringLiteral("taikei")) + QStringLiteral("/taikei.txt");
    WriteTaikeiFile(out, csv, ',', 1);
    EXPECT_EQ(test::ReadFile(out), expected);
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
