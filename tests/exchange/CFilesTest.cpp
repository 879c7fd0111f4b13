// File records: a second record for the same target is kept, insertion before a position, and the
// check's way of adding by name, which refuses a second file of the same name.
#include "exchange/CFiles.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

QStringList Names(const CFiles &files)
{
    QStringList names;
    for (const CFile &f : files)
        names << f.FileName;
    return names;
}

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

TEST(CFilesTest, AFileListTargetIsToldAsThePathInsideItsMedium)
{
    const struct
    {
        std::int32_t category;
        const char16_t *target;
        const char16_t *inside;
    } cases[] = {
        {category::Meet, u"\\home\\u\\提出データ\\DISK2\\MEET\\ORG\\MEET01_01.PDF", u"MEET\\ORG\\MEET01_01.PDF"},
        {category::Meet, u"D:\\MEET\\MEET.XML", u"MEET\\MEET.XML"},
        // Separators of both kinds, as earlier versions wrote them on this system.
        {category::Plan, u"/home/u/CD1\\PLAN\\PLAN.XML", u"PLAN\\PLAN.XML"},
        // A target folder named like a category's folder, in any case.
        {category::Drawings, u"\\x\\drawings\\SPEC\\提出\\DISK1\\DRAWINGS\\D0001.P21", u"DRAWINGS\\D0001.P21"},
        {category::Drawings, u"\\x\\SPEC\\DRAWINGS\\SPEC\\S01.PDF", u"DRAWINGS\\SPEC\\S01.PDF"},
        {category::Photo, u"\\x\\PHOTO\\PIC\\P0000001.JPG", u"PHOTO\\PIC\\P0000001.JPG"},
        {category::Facility, u"\\x\\FACILITY", u"FACILITY"}, // a folder record
        {category::Facility, u"FACILITY\\FACILITY.XML", u"FACILITY\\FACILITY.XML"},
        {8, u"\\x\\提出\\PLAN\\ORG\\計画.PDF", u"PLAN\\ORG\\計画.PDF"},
        {15, u"\\x\\DRAWINGF\\D1.P21", u"DRAWINGF\\D1.P21"},
        // Nothing to go by: the whole target with one separator.
        {category::Meet, u"/x/OTHER/M.PDF", u"\\x\\OTHER\\M.PDF"},
        {0, u"/x/MEET/M.PDF", u"\\x\\MEET\\M.PDF"},
        {18, u"\\x\\MEET\\M.PDF", u"\\x\\MEET\\M.PDF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathInsideMedium(c.category, QString::fromUtf16(c.target)), QString::fromUtf16(c.inside))
            << QString::fromUtf16(c.target).toStdString();
    EXPECT_EQ(CategoryFolder(category::DrawingF), QStringLiteral("DRAWINGF"));
    EXPECT_EQ(CategoryFolder(17), QStringLiteral("OTHRS"));
    EXPECT_EQ(CategoryFolder(0), QString());
}

} // namespace
