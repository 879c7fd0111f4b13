// Splitting a multi-line attribute value into its lines.
#include "categories/basMultiString.h"

namespace dt {

QStringList SplitMultiString(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts);
}

} // namespace dt
