// The fields of the two design-work information windows by field number: which page and control
// shows each field, how its text is converted when the user leaves it (conversion type and byte
// limit), and the help line each input explains itself with. The windows, their read-in and
// SetFocusPos all find a field here; a new field or a changed limit is one row of a table.
#pragma once

#include "info/construction/kojiform/BoundaryBoxRules.h"
#include "info/design/record/GyomuRecord.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace dt {

// One row of a window's item table. `column` is the grid column of a field shown in a grid (-1 for
// a plain control); `type` is the ConvertTypeOption value, -1 where the text stays as it is;
// `bytes` the byte limit in Shift_JIS bytes. `focus` is false for a field SetFocusPos passes over;
// `altControl` takes the cursor when `control` is disabled.
struct GyomuFieldItem
{
    int field;
    const char *control;
    int column;
    int tab;
    int type;
    int bytes;
    bool focus = true;
    const char *altControl = nullptr;
};

// The window's table in field order, and one row of it (none for a number the window does not have).
const QList<GyomuFieldItem> &GyomuFieldItems(GyomuVersion version);
const GyomuFieldItem *FindGyomuFieldItem(GyomuVersion version, int field);

// The text converted for the field (ConvertText with the field's type and byte limit, flags 0, not
// forced, so that the project's automatic-conversion option decides); the text unchanged for a
// field without a conversion and for a number the window does not have.
QString ConvertFieldText(GyomuVersion version, const QString &text, int field);

// Where SetFocusPos puts the cursor for a field: the 1-based page and the control (its stand-in
// when it is disabled). No page (0) for a number the window passes over.
struct GyomuFocusTarget
{
    int tab = 0;
    QString control;
    QString altControl;
    bool isValid() const { return tab > 0 && !control.isEmpty(); }
};
GyomuFocusTarget FindGyomuFocus(GyomuVersion version, int field);

// The boundary boxes of the version-3 window: the construction form's rows and keys with this
// window's field numbers (36 west degrees ... 50 south seconds) and help numbers (9 ... 20).
extern const BoundaryBoxLayout kBoundaryBoxesGyomu3;
// The boxes of the version-2 window: three-character degrees without a no-region value, east and
// west on one line and north and south on the next, fields 31 (west degrees) ... 45 (south seconds)
// and help numbers 16 ... 27, no caption in the required colour.
extern const BoundaryBoxLayout kBoundaryBoxesGyomu2;

// The help line of help number n. Version 3 speaks in the wording of its family (the TECRIS family
// for IndexD 4 and 5, the AGRIS family for 10 and 11) and has none for another RuleType, which
// leaves the line as it is; version 2 has one wording whatever its RuleType. Empty for a number
// without a text.
bool HasGyomuFieldHelp(GyomuVersion version, std::int32_t ruleType);
QString GyomuFieldHelp(GyomuVersion version, std::int32_t ruleType, int n);

} // namespace dt
