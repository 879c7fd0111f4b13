// The paper table: names as the property window shows them and the two sides in twips. Millimetre
// sizes were multiplied by 56.7 in single precision and rounded, so 215 mm is 12191 and not 12190;
// the table keeps those results as they stand.
#include "label/model/PaperSize.h"

#include <algorithm>
#include <array>

namespace dt::label {

namespace {

// Looks up paper names and sizes in one constant table, where the row index is the paper number
// less one. The name and size lookups share the table but not the upper limit: 42 has a name but
// no size. PaperSizeTwips merely wraps GetPaperSizeTwips, which sorts the two sides before
// assigning them, so their order within a row does not affect the result.
struct Paper
{
    const char *name;
    std::int32_t a, b; // the two sides in the order of the name, twips
};

// A row's place is its paper number, so rows must not be inserted, removed or reordered. Too many
// rows fail to compile, but too few would leave rows at the end with a null name and zero sides.
// Rows with 0, 0 have only a name and measure 0 x 0.
constexpr std::array<Paper, kPaperNameCount> kPapers = {{
    {"レター、8 1/2 x 11 インチ", 12240, 15840},
    {"レター スモール、8 1/2 x 11 インチ", 12240, 15840},
    {"タブロイド、11 x 17 インチ", 15840, 24480},
    {"レジャー、17 x 11 インチ", 24480, 15840},
    {"リーガル、8 1/2 x 14 インチ", 12240, 20160},
    {"ステートメント、5 1/2 x 8 1/2 インチ", 7920, 12240},
    {"エグゼクティブ、7 1/2 x 10 1/2 インチ", 10800, 15120},
    {"A3、297 x 420 mm ", 16840, 23814},
    {"A4、210 x 297 mm ", 11907, 16840},
    {"A4 Small、210 x 297 mm ", 11907, 16840},
    {"A5、148 x 210 mm ", 8392, 11907},
    {"B4、257 x 364 mm ", 14572, 20639},
    {"B5、182 x 257 mm ", 10319, 14572},
    {"フォリオ、8 1/2 x 13 インチ", 12240, 18720},
    {"クォート、215 x 275 mm ", 12191, 15593},
    {"10 x 14 インチ", 14400, 20160},
    {"11 x 17 インチ", 15840, 24480},
    {"ノート、8 1/2 x 11 インチ", 12240, 15840},
    {"封筒 #9、3 7/8 x 8 7/8 インチ", 5580, 12780},
    {"封筒 #10、4 1/8 x 9 1/2 インチ", 5940, 13680},
    {"封筒 #11、4 1/2 x 10 3/8 インチ", 6480, 14940},
    {"封筒 #12、4 1/2 x 11 インチ", 6480, 15840},
    {"封筒 #14、5 x 11 1/2 インチ", 7200, 16560},
    {"C サイズ シート", 0, 0},
    {"D サイズ シート", 0, 0},
    {"E サイズ シート", 0, 0},
    {"封筒 DL、110 x 220 mm ", 6237, 12474},
    {"封筒 C5、162 x 229 mm ", 9185, 12984},
    {"封筒 C3、324 x 458 mm ", 18371, 25969},
    {"封筒 C4、229 x 324 mm ", 12984, 18371},
    {"封筒 C6、114 x 162 mm ", 6464, 9185},
    {"封筒 C65、114 x 229 mm ", 6464, 12984},
    {"封筒 B4、250 x 353 mm ", 14175, 20015},
    {"封筒 B5、176 x 250 mm ", 9979, 14175},
    {"封筒 B6、176 x 125 mm ", 9979, 7088},
    {"封筒、110 x 230 mm ", 6237, 13041},
    {"封筒 Monarch、3 7/8 x 7 1/2 インチ", 5580, 10800},
    {"封筒、3 5/8 x 6 1/2 インチ", 5220, 9360},
    {"U.S. スタンダード ファンフォールド、14 7/8 x 11 インチ", 21420, 15840},
    {"ドイツ スタンダード ファンフォールド、8 1/2 x 12 インチ", 12240, 17280},
    {"ドイツ リーガル ファンフォールド、8 1/2 x 13 インチ", 12240, 18720},
    {"ユーザー設定", 0, 0},
}};

} // namespace

QString PaperName(std::int32_t paperNo)
{
    // The range is tested before the subtraction, because number 0 would otherwise become a huge
    // size_t index.
    if (paperNo < 1 || paperNo > kPaperNameCount)
        return {};
    return QString::fromUtf8(kPapers[size_t(paperNo - 1)].name);
}

void GetPaperSizeTwips(CSize &size, std::int32_t paperNo, std::int32_t orientation)
{
    // Both sides start at 0, which is the result for a number that the range test below turns
    // away.
    std::int32_t a = 0, b = 0;
    if (paperNo >= 1 && paperNo < kUserPaperSize) {
        a = kPapers[size_t(paperNo - 1)].a;
        b = kPapers[size_t(paperNo - 1)].b;
    }
    // Papers 3 (15840, 24480) and 4 (24480, 15840) therefore measure the same: 15840 x 24480 in
    // portrait and 24480 x 15840 in landscape.
    const std::int32_t small = std::min(a, b), large = std::max(a, b);
    size.cx = orientation != 0 ? large : small;
    size.cy = orientation != 0 ? small : large;
}

CSize PaperSizeTwips(std::int32_t paperNo, std::int32_t orientation)
{
    CSize size;
    GetPaperSizeTwips(size, paperNo, orientation);
    return size;
}

} // namespace dt::label
