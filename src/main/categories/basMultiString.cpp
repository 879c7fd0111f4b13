// Splitting a multi-line attribute value into its lines.
#include "basMultiString.h"

namespace dt {

QStringList SplitMultiString(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts);
}

} // namespace dt
