// The presets of the applied standards: one per client and edition, each naming the codes of the
// index, the two drawing and the photo standards. The standards dialog offers them, and an import
// that makes a project of its own takes its codes from the same rows.
#pragma once

#include "database/mdlDTDB.h"

#include <QList>
#include <QString>

namespace dt {

struct StandardPreset
{
    int preset;      // the preset's item data; 0 is "(カスタマイズ)"
    QString text;
    int index;
    int drawingS;
    int drawingF;
    int photo;
};
inline constexpr int kCustomPreset = 0;
// In list order, "(カスタマイズ)" last.
QList<StandardPreset> StandardPresets();
// The preset whose codes the four boxes show (a box without selection counts as 0): the civil
// presets compare all four codes, the building presets the index and the photo only; the first in
// the order 7, 1, 2, 8, 3, 4, 9, 10, 11, 5, 12, 6 wins; kCustomPreset when none matches.
int MatchStandardPreset(int index, int drawingS, int drawingF, int photo);
// The preset's row; nullptr for kCustomPreset and unknown numbers.
const StandardPreset *FindStandardPreset(int preset);

// The record of a building-works project made from a delivery: the codes detected on it, with the
// index and drawing codes of the building preset for the detected photo standard. The detected
// record as it stands when no building preset has that photo standard.
StandardTypes WithBuildingPreset(const StandardTypes &detected);

} // namespace dt
