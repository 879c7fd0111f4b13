// Look-ups by an index that answer as the engine's case-blind LIKE does. The indexes of text fields
// order their texts as SQLite's NOCASE does, which folds ASCII letters only; the engine compares
// texts with the letter case of every script folded. The stretches below bridge the two.
#pragma once

#include <QList>
#include <QString>

namespace dt::dao {

// A stretch of an index over a text field: the texts from `from` up to, but not including, `below`
// in NOCASE order; an empty `below` leaves the stretch open upwards.
struct TextKeyRange
{
    QString from;
    QString below;
};

// Stretches that together hold every text beginning with `prefix` when the two compare as JetLike
// does, so that a look-up through them finds whatever a LIKE over the whole table would. One stretch
// for a prefix whose letters have no case forms outside ASCII; a character that has such forms (a
// full-width letter, or "k", whose form is also the Kelvin sign) adds one stretch per form, and where
// that would make more than `maxRanges`, the stretches end their prefix before that character.
QList<TextKeyRange> CaseBlindPrefixRanges(const QString &prefix, int maxRanges = 16);

} // namespace dt::dao
