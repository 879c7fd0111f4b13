// The master candidate lists as the dialogs offer them: the names of a single-name list, and the
// name pairs (mark and summary, sub-folder and description) of a name-pair list, in display order.
// A list that cannot be read offers nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class QComboBox;

namespace dt {

QStringList CandidateNames(std::int32_t listCode);
std::vector<std::pair<QString, QString>> CandidatePairs(std::int32_t listCode);
// The trimmed, non-blank lines of a text of names joined by CR LF.
QStringList SplitCandidateLines(const QString &lines);
// Empties the combo (list and text) and offers the names.
void FillCombo(QComboBox *combo, const QStringList &names);
// Two combos filled from one name-pair list: the first names in `first`, their partners in `second`.
void FillPairedCombos(QComboBox *first, QComboBox *second, const std::vector<std::pair<QString, QString>> &pairs);
// A first name chosen from its list: its partner is chosen too, unless the partner box holds a text
// of the user's own (one that is not in its list).
void FollowPairedEntry(QComboBox *partner, int index);

} // namespace dt
