// Splitting a multi-line attribute value (the reserve text) into its lines.
#pragma once

#include <QString>
#include <QStringList>

namespace dt {

// One element per piece between separators, empty pieces kept; an empty text gives one empty
// element. Every caller passes CR LF.
QStringList SplitMultiString(const QString &text, const QString &separator);

} // namespace dt
