// The photo records and their keyed collections: defaults of a new photo, the photo list that
// never raises, and the drawing and note lists that refuse a taken key.
#include "exchange/CPicInfo2.h"

#include <gtest/gtest.h>

namespace dt {
namespace DT_FILE_LOCAL {

TEST(CPicInfo2, ANewPhotoIsPrintedAndDeliveredWithFiveEmptyLists)
{
    CPicInfo2 photo;
    EXPECT_EQ(photo.picid, 0);
    EXPECT_TRUE(photo.Key.isEmpty());
    EXPECT_EQ(photo.FlagsInputChk, 0);
    for (std::int32_t flag : {photo.FlagsPrint1, photo.FlagsPrint2, photo.FlagsPrint3, photo.FlagsXMLExport})
        EXPECT_EQ(flag, 1);
    // One zero total proves all five lists empty, since a count cannot go below zero.
    EXPECT_EQ(photo.FolderNote.Count() + photo.DraFiles.Count() + photo.ShootNote.Count() + photo.ManagedNote.Count() +
                  photo.PicInfoNote.Count(),
              0);
    // Adding to one list must leave the others at zero, which would fail if they shared storage.
    photo.ShootNote.Add();
    EXPECT_EQ(photo.ShootNote.Count(), 1);
    EXPECT_EQ(photo.FolderNote.Count() + photo.ManagedNote.Count() + photo.PicInfoNote.Count(), 0); // distinct lists
}

TEST(CPicInfo2s, APhotoIsListedOnceUnderKAndItsId)
{
    CPicInfo2s photos;
    const auto first = photos.Add(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key, QStringLiteral("K7"));
    EXPECT_EQ(first->picid, 7);
    // A taken id gives a null pointer instead of raising, so the caller has to test the result of
    // Add before using it.
    EXPECT_EQ(photos.Add(7), nullptr);
    EXPECT_EQ(photos.Count(), 1);
    EXPECT_EQ(photos.Item(QStringLiteral("K7")), first);
    // Key lookup ignores case, while the bare digits "7" below are taken as a key and match
    // nothing without the K.
    EXPECT_EQ(photos.Item(QStringLiteral("k7")), first);
    EXPECT_EQ(photos.Item(QStringLiteral("7")), nullptr);
    EXPECT_EQ(photos.Add(125)->Key, QStringLiteral("K125"));
}

TEST(CPicInfo2s, MissingPositionsAndKeysGiveNothingAndChangeNothing)
{
    CPicInfo2s photos;
    photos.Add(1);
    photos.Add(2);
    EXPECT_EQ(photos.Item(0), nullptr);
    EXPECT_EQ(photos.Item(3), nullptr);
    EXPECT_EQ(photos.Item(2)->picid, 2);
    // Removing an unknown key, or position 5 of 2, passes silently and leaves both photos in
    // place.
    photos.Remove(QStringLiteral("K9"));
    photos.Remove(5);
    EXPECT_EQ(photos.Count(), 2);
    // Positions count from 1, so this takes out the photo with id 1 and its key K1 along with it.
    photos.Remove(1);
    EXPECT_EQ(photos.Count(), 1);
    EXPECT_EQ(photos.Item(QStringLiteral("K1")), nullptr);
    EXPECT_NE(photos.Add(1), nullptr); // its key is free again
}

TEST(CPicInfo2s, RecordsHeldBeforeClearStayUsable)
{
    CPicInfo2s photos;
    auto held = photos.Add(3);
    held->PicFileTitle = QStringLiteral("橋脚");
    // Clear drops only the list's own hold; the pointer from Add must keep the record alive for
    // the title to be read afterwards.
    photos.Clear();
    EXPECT_EQ(photos.Count(), 0);
    int seen = 0;
    for (const CPicInfo2 &p : photos) {
        (void)p;
        ++seen;
    }
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(held->PicFileTitle, QStringLiteral("橋脚"));
}

TEST(CPicInfo2Lines, KeylessLinesByPositionAndATakenKeyRaises)
{
    CPicInfo2Lines lines;
    lines.Add().Note = QStringLiteral("一");
    // An empty key counts as no key, so this line does not collide with the keyless one before it.
    lines.Add(QString()).Note = QStringLiteral("二");
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Item(1)->Note, QStringLiteral("一"));
    EXPECT_EQ(lines.Item(2)->Note, QStringLiteral("二"));
    lines.Add(QStringLiteral("a"));
    try {
        // "A" clashes with "a" because case is ignored. Add returns a reference here and has no
        // null to give, so it raises, and the count stays at 3.
        lines.Add(QStringLiteral("A"));
        FAIL() << "a taken key must raise";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number, picinfo_err::DuplicateKey);
    }
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Item(QStringLiteral("A")), lines.Item(3));
    QStringList notes;
    for (const CPicInfo2Line &line : lines)
        notes << line.Note;
    // The third note is empty because the line keyed "a" was never filled in.
    EXPECT_EQ(notes, (QStringList{QStringLiteral("一"), QStringLiteral("二"), QString()}));
    // The result tells whether a line was removed: position 9 of 3 gives false.
    EXPECT_FALSE(lines.Remove(9));
    EXPECT_TRUE(lines.Remove(QStringLiteral("a")));
    EXPECT_EQ(lines.Item(QStringLiteral("a")), nullptr);
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Item(1), nullptr);
}

} // namespace
} // namespace dt
