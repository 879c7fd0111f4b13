// What the civil result window knows about a checked delivery before it looks at a finding: which
// guideline family each document follows, the categories and sub-categories of the result tree with
// their texts and order, the category of a finding's tag and the name of the item a finding concerns.
// All of it is table data keyed by the standard codes the check detected.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dt::xmlcc::view {

// The standard codes the check detected, in the order of the 32-byte record the component hands over.
struct StandardCodes
{
    std::int32_t IndexC = 0, IndexD = 0, Photo = 0, Drawing = 0, DrawingS = 0, DrawingF = 0, Survey = 0, Boring = 0;
};

enum class Family { None, F02, F03 };

Family IndexFamily(std::int32_t indexC);
Family DrawingFamily(std::int32_t drawingCode);
Family PhotoFamily(std::int32_t photoCode);
// "発注図面"/"発注図" for the ordering drawings, "完成図面"/"完成図" for the completion drawings.
QString DrawingKindText(bool ordering, std::int32_t drawingCode);

// The categories by number: 1 index, 2 drawings, 3 meetings, 4 plans, 5 completion drawings, 6 photos,
// 7 others, 8 facility.
inline constexpr int kCategoryCount = 8;
// The highest tag a finding can carry.
inline constexpr int kMaxTag = 43;

enum class SubKind { General, List, Record, NoNode };

struct SubCategory
{
    int tag = 0;      // the general sub-category has the category number as its tag
    QString text;
    SubKind kind = SubKind::List;
};

struct Category
{
    int number = 0;
    QString key;          // tree key; empty for the photos, which have no node
    QString text;         // node text
    QString summaryText;  // column 1 of the summary
    Family family = Family::None;
    std::vector<SubCategory> subs; // the general one first, then the family's in order
};

// The categories that exist for the codes, in the order 1 to 8 (facility only where it exists).
std::vector<Category> CivilCategories(const StandardCodes &codes);
// The category number of a finding's tag; 0 for a tag outside every category.
int CategoryOfTag(int tag);
// The record sub-categories (shown in the record grid) and those without a tree node.
bool IsRecordTag(int tag);
bool IsNoNodeTag(int tag);
// The name of the item a finding of the tag and sub-tag concerns.
QString ItemName(const StandardCodes &codes, int tag, int subTag);

} // namespace dt::xmlcc::view
