// The preset table and its match; the texts are shown exactly as the guidelines are titled.
#include "database/StandardPresets.h"

#include "common/Guideline.h"

#include <array>

namespace dt {

// Holds the table of presets and finds rows in it by number, by a set of codes or by a detected
// photo standard. The numbers in a row are the preset, then after its text the index, the two
// drawing codes and the photo code. The searches all read this one table, so a changed row takes
// effect in each of them.
QList<StandardPreset> StandardPresets()
{
    return {
        {7, QStringLiteral("国土交通省 土木工事 (H18.1) [最新版]"), 6, 5, 5, 9},
        {1, QStringLiteral("国土交通省 土木工事 (H16.6)"), 6, 5, 5, 5},
        {2, QStringLiteral("国土交通省 土木工事 (H13.8)"), 1, 2, 2, 2},
        {8, QStringLiteral("国土交通省 電気通信設備工事 (H18.1) [最新版]"), 7, 6, 6, 9},
        {3, QStringLiteral("国土交通省 電気通信設備工事 (H16.6)"), 7, 6, 6, 5},
        {4, QStringLiteral("国土交通省 電気通信設備工事 (H15.7)"), 2, 3, 3, 2},
        {9, QStringLiteral("国土交通省 営繕工事 (建築, H14.11) [最新版]"), 14, 0, 9, 7},
        {10, QStringLiteral("国土交通省 営繕工事 (建築設備, H14.11) [最新版]"), 14, 0, 9, 8},
        {11, QStringLiteral("農林水産省 土木工事 (H18.4) [最新版]"), 10, 7, 7, 11},
        {5, QStringLiteral("農林水産省 土木工事 (H17.4)"), 10, 7, 7, 6},
        {12, QStringLiteral("農林水産省 電気通信設備工事 (H18.4) [最新版]"), 11, 8, 8, 11},
        {6, QStringLiteral("農林水産省 電気通信設備工事 (H17.4)"), 11, 8, 8, 6},
        {kCustomPreset, QStringLiteral("(カスタマイズ)"), 0, 0, 0, 0},
    };
}

const StandardPreset *FindStandardPreset(int preset)
{
    // Built once and kept until the program ends, so the returned pointers stay valid and no
    // caller may delete them.
    static const QList<StandardPreset> presets = StandardPresets();
    // The list has a row for kCustomPreset as well, which the loop would otherwise return.
    if (preset == kCustomPreset)
        return nullptr;
    for (const StandardPreset &p : presets)
        if (p.preset == preset)
            return &p;
    return nullptr;
}

int MatchStandardPreset(int index, int drawingS, int drawingF, int photo)
{
    static constexpr std::array kOrder{7, 1, 2, 8, 3, 4, 9, 10, 11, 5, 12, 6};
    for (int number : kOrder) {
        // The row is used without a null test, so each number in kOrder must have its row in the
        // table. Codes 6, 5, 5, 5 pass over preset 7, whose photo code is 9, and give preset 1.
        const StandardPreset *p = FindStandardPreset(number);
        if (p->index != index || p->photo != photo)
            continue;
        // Building works have one fixed pair of drawing standards, so only index and photo tell.
        if (Guideline::OfIndexC(p->index).IsBuildingWorks() || (p->drawingS == drawingS && p->drawingF == drawingF))
            return number;
    }
    return kCustomPreset;
}

StandardTypes WithBuildingPreset(const StandardTypes &detected)
{
    StandardTypes record = detected;
    for (const StandardPreset &p : StandardPresets()) {
        if (!Guideline::OfIndexC(p.index).IsBuildingWorks() || p.photo != detected[standard::Photo])
            continue;
        // A detected photo code 7 gives index 14 and drawing codes 0 and 9; the other codes stay
        // as detected.
        record[standard::IndexC] = p.index;
        record[standard::DrawingS] = p.drawingS;
        record[standard::DrawingF] = p.drawingF;
        break;
    }
    return record;
}

} // namespace dt
