// The one date conversion the delivery files need: a stored "yyyymmdd" written as "yyyy-mm-dd".
#pragma once

#include <QString>

namespace dt {

// Exactly eight digits become "yyyy-mm-dd" (month and day are not checked); any other text comes
// back unchanged.
QString ToHyphenDate(const QString &text);

} // namespace dt
