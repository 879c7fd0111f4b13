// The editions of the delivery guidelines a project can follow, as the applied-standards dialog
// offers them: the code lists of its boxes, the presets per client and edition, and the defaults
// that fill a record still empty. Pure tables and rules; frmSelectStandardC shows them.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <QList>

namespace dt {

struct StandardChoice
{
    int code;
    QString text;
};

// The index standard that means building works; every other code is civil works.

QList<StandardChoice> IndexStandardChoices();
QList<StandardChoice> DrawingStandardChoices();
QList<StandardChoice> PhotoStandardChoices();
// The single items of the two drawing boxes shown for building works.
QList<StandardChoice> BuildingDrawingSChoices();
QList<StandardChoice> BuildingDrawingFChoices();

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


// The record an incomplete one becomes, from Common\DefRuleIndexC: [0], [2], [4] and [5] set by
// the default table, the other four kept.
StandardTypes DefaultStandardTypes(int defRuleIndexC, const StandardTypes &kept);

} // namespace dt
