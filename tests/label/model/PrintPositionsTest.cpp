// The print-position list: its file byte for byte, reading it back, a damaged file, and the rules
// of the position dialog's grid.
#include "label/model/PrintPositionGrid.h"
#include "label/model/PrintPositions.h"

#include "platform/codepage/CodePage932.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// Adds a named position at the end of the list and sets its offset in place through the reference
// Margin() returns. The offset is in twips. In the tests below, x becomes the first number of a
// file row and y the second, whereas a grid row holds y first.
std::shared_ptr<CPrintPosition> AddPosition(CPrintPositions &list, const QString &name, int x, int y)
{
    auto p = list.Add(nullptr, 0, QString(), name);
    p->Margin() = CPoint{x, y};
    return p;
}

TEST(PrintPositionsFile, IsWrittenQuotedInCodePage932WithCrLfAndReadsBackExactly)
{
    CPrintPositions list;
    AddPosition(list, kStandardPositionName, 0, 0);
    // 567 twips are one centimetre, so this is 1 cm in x and -2 cm in y. The negative number keeps
    // its sign inside the quotes.
    AddPosition(list, QStringLiteral("プリンタA"), 567, -1134);
    // A quote inside a name is doubled in the file, and reading has to undo that. 170100 twips are
    // 300 cm, the largest offset the grid's text limit lets through.
    AddPosition(list, QStringLiteral("棚の\"右\""), -3, 170100);
    const QByteArray expected = codepage::ToCP932(QStringLiteral("\"登録名\",\"上位置\",\"下位置\"\r\n"
                                                                 "\"標準印刷位置\",\"0\",\"0\"\r\n"
                                                                 "\"プリンタA\",\"567\",\"-1134\"\r\n"
                                                                 "\"棚の\"\"右\"\"\",\"-3\",\"170100\"\r\n"));
    EXPECT_EQ(PrintPositionsBytes(list), expected);

    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/Data/PrtPos.dat");
    ASSERT_TRUE(SavePrintPositions(list, path).ok);
    EXPECT_EQ(dt::test::ReadFile(path), expected);
    // Starts empty, so the count of 3 also shows that loading does not put a second standard
    // position in front of the one in the file.
    CPrintPositions read;
    ASSERT_TRUE(LoadPrintPositions(read, path).ok);
    ASSERT_EQ(read.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(read.Item(i)->Name(), list.Item(i)->Name());
        EXPECT_EQ(read.Item(i)->Margin(), list.Item(i)->Margin());
    }
}

TEST(PrintPositionsFile, WithoutAFileTheStandardPositionStandsAndNothingIsWritten)
{
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/Data/PrtPos.dat");
    CPrintPositions list;
    // A missing file counts as success: the list gets the standard position at offset zero, and
    // loading must not create the file.
    ASSERT_TRUE(LoadPrintPositions(list, path).ok);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->Name(), QStringLiteral("標準印刷位置"));
    EXPECT_EQ(list.Item(1)->Margin(), CPoint{});
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintPositionsFile, ANumberThatIsNoNumberStopsTheReadingAndKeepsWhatCameBefore)
{
    // The row for A has no quotes and is still accepted. The row after it carries "x" where its
    // first number belongs, and the last row is there to show that reading does not go on past the
    // failure.
    const QString path = dt::test::WriteFile(dt::test::NewScratchFolder() + QStringLiteral("/PrtPos.dat"),
                                             codepage::ToCP932(QStringLiteral("\"登録名\",\"上位置\",\"下位置\"\r\n"
                                                                              "\"標準印刷位置\",\"0\",\"0\"\r\n"
                                                                              "A,12,34\r\n"
                                                                              "\"壊れ\",\"x\",\"5\"\r\n"
                                                                              "\"後\",\"1\",\"1\"\r\n")));
    CPrintPositions list;
    const PrintPositionsResult result = LoadPrintPositions(list, path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.Number, 13);
    // Standard position, A and the row that failed: its name is already in the list when its
    // number is refused. The row after it is missing.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2)->Name(), QStringLiteral("A"));
    EXPECT_EQ(list.Item(2)->Margin(), (CPoint{12, 34}));
    EXPECT_EQ(list.Item(3)->Name(), QStringLiteral("壊れ"));
}

TEST(PrintPositionsFile, AFileLargerThanAnyListIsRefusedBeforeItIsRead)
{
    // The largest list: every position with the longest name of the costliest characters and the
    // longest numbers still fits.
    CPrintPositions largest;
    // Both characters cost two bytes each in the file: the quote because it is doubled, the kanji
    // because code page 932 stores it so. The smallest int has the longest text, 11 characters
    // with its sign, and is written as a subtraction because 2147483648 does not fit an int.
    for (int i = 0; i < kMaxPositionRows; ++i)
        AddPosition(largest, QString(kMaxPositionNameLength, i % 2 ? QChar(u'"') : QChar(u'漢')), -2147483647 - 1, -2147483647 - 1);
    EXPECT_LE(PrintPositionsBytes(largest).size(), kMaxPrintPositionsFileBytes);
    // A name typed longer is cut to what a position keeps.
    const QList<PositionRow> rows{{QString(kMaxPositionNameLength + 5, QChar(u'名')), QStringLiteral("0"), QStringLiteral("0")}};
    EXPECT_EQ(PositionsOfRows(rows).Item(1)->Name().size(), kMaxPositionNameLength);

    // 100 MB is refused at once with a message, and the standard position stands.
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/PrtPos.dat");
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The file starts with a heading and a good row, so a reader that took in even its beginning
    // would leave 大 in the list. The resize then only lengthens the file behind that row.
    big.write(codepage::ToCP932(QStringLiteral("\"登録名\",\"上位置\",\"下位置\"\r\n\"大\",\"1\",\"1\"\r\n")));
    ASSERT_TRUE(big.resize(100LL * 1024 * 1024));
    big.close();
    CPrintPositions list;
    const PrintPositionsResult result = LoadPrintPositions(list, path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.Text.contains(QStringLiteral("大きすぎる"))) << result.Text.toStdString();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->Name(), kStandardPositionName);
    // Nothing was written over the file.
    EXPECT_EQ(QFileInfo(path).size(), 100LL * 1024 * 1024);
}

TEST(PrintPositionsList, NewNamesSkipThoseTakenWithoutRegardToCase)
{
    CPrintPositions list;
    EXPECT_EQ(list.CreateName(), QStringLiteral("印刷位置"));
    list.Add(nullptr, 0, QString(), QStringLiteral("印刷位置"));
    list.Add(nullptr, 0, QString(), QStringLiteral("印刷位置1"));
    // The first name offered has no number and counting starts at 1, so with 印刷位置 and 印刷位置1 taken
    // the next is 2. Asking reserves nothing: the Add() below, given no name, gets the same one.
    EXPECT_EQ(list.CreateName(), QStringLiteral("印刷位置2"));
    EXPECT_EQ(list.Add()->Name(), QStringLiteral("印刷位置2"));
}

TEST(PrintPositionGrid, ButtonsFollowTheRowAndTheStandardRowStaysFirst)
{
    struct Case
    {
        int row, count;
        PositionButtons buttons; // delete, add, insert, up, down
    };
    // Rows count from 1 and row 1 is the standard position, which can be neither deleted, moved
    // nor pushed down by an insertion. Row 2 therefore cannot go up, and the last row cannot go
    // down. At 32767 rows adding and inserting stop, while at 32766 one more still fits.
    const Case cases[] = {
        {1, 1, {false, true, false, false, false}},
        {1, 3, {false, true, false, false, false}},
        {2, 3, {true, true, true, false, true}},
        {3, 3, {true, true, true, true, false}},
        {3, 32767, {true, false, false, true, true}},
        {2, 32766, {true, true, true, false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PositionButtonStates(c.row, c.count), c.buttons) << c.row << "/" << c.count;
}

TEST(PrintPositionGrid, NumbersNamesAndDuplicates)
{
    // Entries are held within 300 cm either way and rewritten with three decimals; text that is no
    // number becomes zero.
    EXPECT_EQ(LimitedCentimetreText(QStringLiteral("350")), QStringLiteral("300.000"));
    EXPECT_EQ(LimitedCentimetreText(QStringLiteral("-400")), QStringLiteral("-300.000"));
    EXPECT_EQ(LimitedCentimetreText(QStringLiteral("abc")), QStringLiteral("0.000"));
    EXPECT_EQ(LimitedCentimetreText(QStringLiteral("1.2345")), QStringLiteral("1.234"));
    EXPECT_EQ(CentimetreTextToTwips(QStringLiteral("1.000")), 567);
    EXPECT_EQ(CentimetreTextToTwips(QStringLiteral("-0.5")), -284); // -283.5, halves to even
    EXPECT_EQ(CentimetreTextToTwips(QStringLiteral("x")), 0);

    QList<PositionRow> rows{{kStandardPositionName, QStringLiteral("0.000"), QStringLiteral("0.000")}};
    EXPECT_EQ(NewPositionName(rows), QStringLiteral("印刷位置"));
    rows.append({QStringLiteral("印刷位置"), QStringLiteral("1.000"), QStringLiteral("-2.000")});
    EXPECT_EQ(NewPositionName(rows), QStringLiteral("印刷位置1"));
    EXPECT_EQ(DuplicatePositionRow(rows), std::nullopt);

    // The grid shows the vertical offset first; the list takes it into Margin.y.
    const CPrintPositions list = PositionsOfRows(rows);
    // The row's 1.000 becomes y = 567 and its -2.000 becomes x = -1134.
    EXPECT_EQ(list.Item(2)->Margin(), (CPoint{-1134, 567}));
    EXPECT_EQ(PositionRowsOf(list), rows);

    rows.append({QStringLiteral(""), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(DuplicatePositionRow(rows), std::nullopt); // one empty name passes
    rows.append({QStringLiteral("印刷位置"), QStringLiteral("0"), QStringLiteral("0")});
    // Indexes count from 0 here: rows 1 and 3 share the name, and the earlier one is reported.
    EXPECT_EQ(DuplicatePositionRow(rows), 1);
    // Row 3 now clashes with row 0 instead, and 印刷位置 is left only once.
    rows[3].Name = kStandardPositionName;
    EXPECT_EQ(DuplicatePositionRow(rows), 3); // the standard name selects the later row
}

} // namespace
