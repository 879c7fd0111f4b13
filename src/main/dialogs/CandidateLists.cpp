// Read on the master database the program keeps open; nothing here writes it (the dialogs add names
// through the master module's own operations).
#include "dialogs/CandidateLists.h"

#include "common/RuntimeError.h"
#include "database/mdlMasterDB.h"

#include <QComboBox>

namespace dt {

QStringList SplitCandidateLines(const QString &lines)
{
    QStringList names;
    for (const QString &part : lines.split(QStringLiteral("\r\n"))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// The separator asked for here has to be the one SplitCandidateLines cuts at, CR LF in both
// places; with another one the whole list would come back as a single name.
QStringList CandidateNames(std::int32_t listCode)
{
    try {
        return SplitCandidateLines(GetCandidateList(listCode, QStringLiteral("\r\n")));
    } catch (const RuntimeError &) {
        // Only a RuntimeError turns into an empty list; any other exception passes on to the
        // caller.
        return {};
    }
}

std::vector<std::pair<QString, QString>> CandidatePairs(std::int32_t listCode)
{
    try {
        return GetDrawingUserPairs(listCode);
    } catch (const RuntimeError &) {
        return {};
    }
}

void FillCombo(QComboBox *combo, const QStringList &names)
{
    combo->clear();
    combo->addItems(names);
    // Filling an empty combo makes Qt select its first entry, so the selection is taken back after
    // the names are added, not before.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

void FillPairedCombos(QComboBox *first, QComboBox *second, const std::vector<std::pair<QString, QString>> &pairs)
{
    // Both lists grow in step, blanks and duplicates included, so that one index means the same
    // pair in both combos. FollowPairedEntry depends on this.
    QStringList names, partners;
    for (const auto &[name, partner] : pairs) {
        names << name;
        partners << partner;
    }
    FillCombo(first, names);
    FillCombo(second, partners);
}

void FollowPairedEntry(QComboBox *partner, int index)
{
    // An index of -1 means that nothing is chosen, and the partner then keeps its text.
    if (index < 0 || index >= partner->count())
        return;
    const QString text = partner->currentText();
    // The match is for the whole text and case-sensitive: a partner that differs from an entry
    // only in case counts as the user's own and stays.
    if (text.isEmpty() || partner->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        partner->setCurrentIndex(index);
        partner->setEditText(partner->itemText(index));
    }
}

} // namespace dt
