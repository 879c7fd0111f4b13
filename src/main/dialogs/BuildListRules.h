// The floors and the work types of a building drawing are one comma-separated text each; their list
// dialogs edit them as lists and hand the text back. This is how a text becomes a list and back, the
// floor proposed for the next Add, and the two list descriptions.
#pragma once

#include "dialogs/SubListModel.h"

#include <QString>
#include <QStringList>

namespace dt {

enum class BuildListKind { Floors, KojiTypes };

// The items of a value text: split at ",", each trimmed; none for an empty text, and for floors
// none for "0" alone.
QStringList SplitBuildList(BuildListKind kind, const QString &text);
// The items joined with ", "; an empty floor list gives "0".
QString JoinBuildList(BuildListKind kind, const QStringList &items);
// The floor after the last one: "B3" → "B2", "B1" → "1", "3" → "4", "P2" → "P3", "F2" → "F3";
// nothing after "RF", an empty list or anything else.
QString SuggestNextFloor(const QString &last);
// The candidates of the item dialog's combo.
QStringList BuildListCandidates(BuildListKind kind);

SubListSpec BuildListSpec(BuildListKind kind);
std::vector<SubListRow> BuildListRows(BuildListKind kind, const QString &text);
QString BuildListText(BuildListKind kind, const std::vector<SubListRow> &rows);

} // namespace dt
