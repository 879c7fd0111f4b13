// The editions of the delivery guidelines a project can follow, as the applied-standards dialog
// offers them: the code lists of its boxes, the presets per client and edition, and the defaults
// that fill a record still empty (the presets are shared with the imports that make a project).
// Pure tables and rules; frmSelectStandardC shows them.
#pragma once

#include "database/StandardPresets.h"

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

// The record an incomplete one becomes, from Common\DefRuleIndexC: [0], [2], [4] and [5] set by
// the default table, the other four kept.
StandardTypes DefaultStandardTypes(int defRuleIndexC, const StandardTypes &kept);

} // namespace dt
