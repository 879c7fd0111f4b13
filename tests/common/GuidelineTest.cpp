// What each code of the applied-standards record means: one row per code that the system knows
// (and the neighbours it never gave out), so that a new edition is one row here and one in the type.
#include "common/Guideline.h"

#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Expected answers for one index-standard code. The flags are positional and all of type bool, so
// two swapped columns would compile without a word; keep the order of the fields, the heading
// above the rows and the initialisers in step when a column is added.
struct IndexCRow
{
    std::int32_t code;
    // Edition 03 of the electric kind has its own column, while edition 02 is worked out in the
    // test as electric && family02. Code 2 gives true that way, codes 7 and 11 give false.
    bool family02, family03, civil, building, electric, electric03, agricultural, photoOnly, japanHighway, buildingPhoto;
    GuidelineFamily family; // with IndexD 0
};

// Codes 0 to 16: the civil editions 1, 2, 6, 7, 10, 11, building works 14, the photo-only codes
// 4, 5, 8, 9, 15 and the building photo codes 12, 13; 3 and 16 were never given out.
constexpr IndexCRow kIndexC[] = {
    //  code  02     03     civil  build  elec   elec03 agri   photo  jh     bphoto family
    {0, false, false, false, false, false, false, false, false, false, false, GuidelineFamily::None},
    {1, true, false, true, false, false, false, false, false, false, false, GuidelineFamily::Civil02},
    {2, true, false, true, false, true, false, false, false, false, false, GuidelineFamily::Civil02},
    {3, false, false, false, false, false, false, false, false, false, false, GuidelineFamily::None},
    {4, false, false, false, false, false, false, false, true, true, false, GuidelineFamily::None},
    {5, false, false, false, false, false, false, false, true, true, false, GuidelineFamily::None},
    {6, false, true, true, false, false, false, false, false, false, false, GuidelineFamily::Civil03},
    {7, false, true, true, false, true, true, false, false, false, false, GuidelineFamily::Civil03},
    {8, false, false, false, false, false, false, false, true, false, false, GuidelineFamily::None},
    {9, false, false, false, false, false, false, false, true, false, false, GuidelineFamily::None},
    {10, false, true, true, false, false, false, true, false, false, false, GuidelineFamily::Civil03},
    {11, false, true, true, false, true, true, true, false, false, false, GuidelineFamily::Civil03},
    {12, false, false, false, false, false, false, false, false, false, true, GuidelineFamily::None},
    {13, false, false, false, false, false, false, false, false, false, true, GuidelineFamily::None},
    {14, false, false, false, true, false, false, false, false, false, false, GuidelineFamily::Building},
    {15, false, false, false, false, false, false, false, true, false, false, GuidelineFamily::None},
    {16, false, false, false, false, false, false, false, false, false, false, GuidelineFamily::None},
};

// Expected answers for one design-work code. No column holds the general design-work answer: the
// test takes it as design2 || design3, so a row need only say which version applies.
struct IndexDRow
{
    std::int32_t code;
    bool design2, design3, electric, agricultural;
    GuidelineFamily family; // with IndexC 0
};

// Codes 1, 2, 4, 5, 10 and 11 choose a version; every other row expects false throughout and no
// family. The numbers are independent of the index-standard ones: 10 is Design3 here but Civil03
// in kIndexC.
constexpr IndexDRow kIndexD[] = {
    {0, false, false, false, false, GuidelineFamily::None},     {1, true, false, false, false, GuidelineFamily::Design2},
    {2, true, false, true, false, GuidelineFamily::Design2},     {3, false, false, false, false, GuidelineFamily::None},
    {4, false, true, false, false, GuidelineFamily::Design3},    {5, false, true, true, false, GuidelineFamily::Design3},
    {6, false, false, false, false, GuidelineFamily::None},     {7, false, false, false, false, GuidelineFamily::None},
    {8, false, false, false, false, GuidelineFamily::None},     {9, false, false, false, false, GuidelineFamily::None},
    {10, false, true, false, true, GuidelineFamily::Design3},    {11, false, true, true, true, GuidelineFamily::Design3},
    {12, false, false, false, false, GuidelineFamily::None},
};

// Expected answers for one drawing code. The drawing predicates are static and take the bare
// number, so these rows need neither a Guideline object nor a family value.
struct DrawingRow
{
    std::int32_t code;
    bool family02, family03, electric, agricultural, building;
};

// Code 8 is the one row that is electric and agricultural at once, which shows that the two kinds
// do not exclude each other. Code 9 is a building drawing outside both families, and 0, 4 and 10
// expect false everywhere.
constexpr DrawingRow kDrawing[] = {
    {0, false, false, false, false, false}, {1, true, false, false, false, false}, {2, true, false, false, false, false},
    {3, true, false, true, false, false},   {4, false, false, false, false, false}, {5, false, true, false, false, false},
    {6, false, true, true, false, false},   {7, false, true, false, true, false},   {8, false, true, true, true, false},
    {9, false, false, false, false, true},  {10, false, false, false, false, false},
};

// Expected answers for one photo code, again asked of static predicates. The narrower Japan
// Highway answer has no column because the test derives it from highway.
struct PhotoRow
{
    std::int32_t code;
    bool family03, building, agricultural, highway;
};

// Codes 6 and 11 are agricultural within family 03, 7 and 8 are building photos outside it, and 3,
// 4 and 10 are highway codes. The rows 0, 1, 2 and 12 must match nothing.
constexpr PhotoRow kPhoto[] = {
    {0, false, false, false, false}, {1, false, false, false, false}, {2, false, false, false, false},
    {3, false, false, false, true},  {4, false, false, false, true},  {5, true, false, false, false},
    {6, true, false, true, false},   {7, false, true, false, false},  {8, false, true, false, false},
    {9, true, false, false, false},  {10, false, false, false, true}, {11, true, false, true, false},
    {12, false, false, false, false},
};

// Each object is made from the index-standard code alone, which leaves the design-work code at 0,
// so Family() can be decided by the row's code.
TEST(Guideline, EveryIndexStandardCodeAnswersItsKind)
{
    for (const IndexCRow &row : kIndexC) {
        // Adds the code to any failure message; all rows run through the same lines, so the line
        // alone would not tell which one failed.
        SCOPED_TRACE(row.code);
        const Guideline g = Guideline::OfIndexC(row.code);
        EXPECT_EQ(g.IndexC(), row.code);
        // Being set and being known are different things: code 3 is expected to count as set
        // although every kind below answers false for it.
        EXPECT_EQ(g.HasNoIndexC(), row.code == 0);
        EXPECT_EQ(g.IsFamily02(), row.family02);
        EXPECT_EQ(g.IsFamily03(), row.family03);
        EXPECT_EQ(g.IsCivilWorks(), row.civil);
        EXPECT_EQ(g.IsBuildingWorks(), row.building);
        EXPECT_EQ(g.IsElectricEdition(), row.electric);
        // Shares the electric column on purpose: codes 2, 7 and 11 have a facility, and no other
        // row does.
        EXPECT_EQ(g.HasFacility(), row.electric);
        EXPECT_EQ(g.IsElectricEdition02(), row.electric && row.family02);
        EXPECT_EQ(g.IsElectricEdition03(), row.electric03);
        EXPECT_EQ(g.IsAgricultural(), row.agricultural);
        EXPECT_EQ(g.IsPhotoOnlyIndex(), row.photoOnly);
        EXPECT_EQ(g.IsJapanHighwayIndex(), row.japanHighway);
        EXPECT_EQ(g.IsBuildingPhotoIndex(), row.buildingPhoto);
        // The file name follows edition 03 of the electric kind, not the electric kind as such: 7
        // and 11 give INDEX_EC.XML, while code 2 is electric and still gives INDEX_C.XML.
        EXPECT_EQ(g.IndexFileName(), row.electric03 ? QStringLiteral("INDEX_EC.XML") : QStringLiteral("INDEX_C.XML"));
        EXPECT_EQ(g.Family(), row.family);
        EXPECT_FALSE(g.IsDesignWork());
    }
}

// The mirror of the test above: here the index-standard code stays at 0 and the design-work code
// varies.
TEST(Guideline, EveryDesignWorkCodeAnswersItsVersion)
{
    for (const IndexDRow &row : kIndexD) {
        SCOPED_TRACE(row.code);
        const Guideline g = Guideline::OfIndexD(row.code);
        EXPECT_EQ(g.IndexD(), row.code);
        EXPECT_EQ(g.HasNoIndexD(), row.code == 0);
        // The same number given as an index-standard code must not leak into the design-work slot.
        EXPECT_TRUE(Guideline::OfIndexC(row.code).HasNoIndexD());
        EXPECT_EQ(g.IsDesignWork2(), row.design2);
        EXPECT_EQ(g.IsDesignWork3(), row.design3);
        EXPECT_EQ(g.IsDesignWork(), row.design2 || row.design3);
        EXPECT_EQ(g.IsElectricDesignWork(), row.electric);
        EXPECT_EQ(g.IsAgriculturalDesignWork(), row.agricultural);
        EXPECT_EQ(g.Family(), row.family);
        // Holds for code 1 as well, which would be civil if it were read as an index-standard
        // code.
        EXPECT_FALSE(g.IsCivilWorks());
        EXPECT_FALSE(g.IsBuildingWorks());
    }
}

// A family is decided only when exactly one of the two index standards is set.
TEST(Guideline, FamilyNeedsExactlyOneIndexStandard)
{
    // Each code would decide a family alone, 7 giving Civil03 and 4 giving Design3; together they
    // must give none rather than let one side win.
    EXPECT_EQ(Guideline::Of(7, 4).Family(), GuidelineFamily::None);
    EXPECT_EQ(Guideline::Of(14, 1).Family(), GuidelineFamily::None);
    EXPECT_EQ(Guideline::Of(0, 0).Family(), GuidelineFamily::None);
    EXPECT_EQ(Guideline::Of(6, 0).Family(), GuidelineFamily::Civil03);
    EXPECT_EQ(Guideline::Of(0, 1).Family(), GuidelineFamily::Design2);
    // An unknown index standard alone selects nothing, and the design-work code is then not looked at.
    EXPECT_EQ(Guideline::Of(3, 0).Family(), GuidelineFamily::None);
    // IsDecided() looks at how many of the two codes are set, not at whether the code is known.
    // That is why the pair 3 and 0 counts as decided below although its family is None.
    EXPECT_FALSE(Guideline::Of(7, 4).IsDecided());
    EXPECT_FALSE(Guideline::Of(0, 0).IsDecided());
    EXPECT_TRUE(Guideline::Of(3, 0).IsDecided());
    EXPECT_TRUE(Guideline::Of(0, 10).IsDecided());
    // Both set: each predicate still answers for its own code.
    EXPECT_TRUE(Guideline::Of(7, 4).IsFamily03());
    EXPECT_TRUE(Guideline::Of(7, 4).IsDesignWork3());
}

// Checks the constructor that takes all eight codes, and that the accessors pick the right places
// out of the record.
TEST(Guideline, ReadsTheWholeRecord)
{
    // The four codes that are set all differ, so an accessor reading a wrong place cannot pass by
    // chance: 11 comes first, 6 third, 8 fifth and 7 sixth.
    const StandardTypes record = {11, 0, 6, 0, 8, 7, 0, 0};
    const Guideline g(record);
    EXPECT_EQ(g.Codes(), record);
    EXPECT_EQ(g.IndexC(), 11);
    EXPECT_EQ(g.Photo(), 6);
    EXPECT_EQ(g.DrawingS(), 8);
    EXPECT_EQ(g.DrawingF(), 7);
    // Follows from code 11, which is an electric code of edition 03.
    EXPECT_EQ(g.IndexFileName(), QStringLiteral("INDEX_EC.XML"));
    // A default-made object equals one with both index codes at 0, so it starts out undecided.
    EXPECT_EQ(Guideline(), Guideline::Of(0, 0));
    // Breaks the build instead of the run if OfIndexC() or HasFacility() stops being constexpr.
    static_assert(Guideline::OfIndexC(2).HasFacility(), "the predicates are usable at compile time");
}

TEST(Guideline, EveryCadStandardCodeAnswersItsKind)
{
    for (const DrawingRow &row : kDrawing) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Guideline::IsDrawing02(row.code), row.family02);
        EXPECT_EQ(Guideline::IsDrawing03(row.code), row.family03);
        EXPECT_EQ(Guideline::IsElectricDrawing(row.code), row.electric);
        EXPECT_EQ(Guideline::IsAgriculturalDrawing(row.code), row.agricultural);
        EXPECT_EQ(Guideline::IsBuildingDrawing(row.code), row.building);
    }
}

TEST(Guideline, EveryPhotoStandardCodeAnswersItsKind)
{
    for (const PhotoRow &row : kPhoto) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Guideline::IsPhoto03(row.code), row.family03);
        EXPECT_EQ(Guideline::IsBuildingPhoto(row.code), row.building);
        EXPECT_EQ(Guideline::IsAgriculturalPhoto(row.code), row.agricultural);
        EXPECT_EQ(Guideline::IsHighwayPhoto(row.code), row.highway);
        // Code 10 is the exception: it is a highway photo code but not a Japan Highway one,
        // whereas 3 and 4 are both.
        EXPECT_EQ(Guideline::IsJapanHighwayPhoto(row.code), row.highway && row.code != 10);
    }
}

} // namespace
