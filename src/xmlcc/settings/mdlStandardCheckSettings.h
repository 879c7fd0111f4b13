// The guideline's own check settings of every civil document, and the cycle that puts them in force
// for one check run: apply lays the guideline's values over the document's key, restore lifts them
// again. The user's stored values are never written, so a run that ends by an error, a cancel or a
// crash leaves them exactly as they were (missing stays missing, empty stays empty).
#pragma once

#include "xmlcc/settings/mdlCheckSettings.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace dt::xmlcc {

// One name of a document's list and where it stands: a value of its own (the rule values and the
// photo values), the value of the settings window's row, or -1 where the family's list lacks it.
struct GuidelineValue
{
    const char *name;
    std::int32_t family02;
    std::int32_t family03;
};

// The names of the list that belong to the family of the code, with their guideline values.
std::vector<std::pair<QString, std::int32_t>> GuidelineValuesFor(CheckDocument document, std::int32_t code);

// Lays the guideline's values over the document's key chosen by the code. For the photo document
// the code is the value that stands for PHKojiNumberType (a run passes 3).
void ApplyStandardCheckSettings(CheckDocument document, std::int32_t code);
// Lifts what apply laid over the document's key chosen by the code.
void RestoreCheckSettings(CheckDocument document, std::int32_t code);

// The guideline switch of each document directly under "xmlchk" (ICDataCheck ... FCDataCheck).
QString GuidelineSwitchName(CheckDocument document);
// A switch as the run reads it: the number its text begins with, on when not 0; a text that does
// not begin with a number is off, and one that cannot be converted at all (too large) is on.
bool ReadCheckFlag(const QVariant &value);

} // namespace dt::xmlcc
