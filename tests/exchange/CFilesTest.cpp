// File records: a second record for the same target is kept, insertion before a position, and the
// check's way of adding by name, which refuses a second file of the same name.
#include "exchange/CFiles.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dt;

namespace {

QStringList Names(const CFiles &files)
{
    QStringList names;
    for (const CFile &f : files)
        names << f.FileName;
    return names;
}

} // namespace

TEST(CFilesTest, TheSameTargetTwiceKeepsBothAndBeforeIdInserts)
{
    CFiles files;
    // On an empty list a position to insert before simply appends.
    files.Add(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 1, 10, 1, QStringLiteral("/p/a.pdf"), category::Plan, 1);
    files.Add(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 1, 20, 1, QStringLiteral("/p/b.pdf"), category::Plan);
    files.Add(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 2, 30);
    files.Add(QString(), 1, kFolderRecordLength);
    ASSERT_EQ(files.Count(), 4);
    // The first record holds the key; the second of the same target and medium has none.
    EXPECT_EQ(files.Item(CFiles::KeyOf(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 1))->FileLen, 10);
    EXPECT_EQ(files.Item(CFiles::KeyOf(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 2))->FileLen, 30);

    files.Add(QStringLiteral("\\FIRST"), 1, 1, 0, QString(), 0, 1);
    files.Add(QStringLiteral("\\THIRD"), 1, 1, 0, QString(), 0, 3);
    EXPECT_EQ(Names(files), QStringList({QStringLiteral("\\FIRST"), QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"),
                                         QStringLiteral("\\THIRD"), QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"),
                                         QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), QString()}));
    EXPECT_EQ(files.Item(2)->FileLen, 10);

    files.Remove(CFiles::KeyOf(QStringLiteral("\\FIRST"), 1));
    files.Remove(1);
    EXPECT_EQ(files.Count(), 4);
    EXPECT_EQ(files.Item(1)->FileName, QStringLiteral("\\THIRD"));
    EXPECT_EQ(files.Item(CFiles::KeyOf(QStringLiteral("\\PLAN\\ORG\\PLA01_01.PDF"), 1)), nullptr);
    files.Clear();
    EXPECT_EQ(files.Count(), 0);
}

TEST(CFilesTest, TheChecksListKeysByNameAndRefusesASecondFileOfThatName)
{
    CFiles files;
    CFile *first = files.AddByName(QStringLiteral("/d/DRAWINGF/D001.P21"), 1, 100);
    ASSERT_NE(first, nullptr);
    first->FileID = 12;
    EXPECT_EQ(files.AddByName(QStringLiteral("/d/DRAWINGF/D001.P21"), 2, 200), nullptr);
    ASSERT_NE(files.AddByName(QString(), 1, 0), nullptr);
    ASSERT_NE(files.AddByName(QString(), 1, 0), nullptr);
    EXPECT_EQ(files.Count(), 3);
    EXPECT_EQ(files.Item(QStringLiteral("/d/DRAWINGF/D001.P21"))->FileID, 12);
}
