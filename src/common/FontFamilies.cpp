// The font list asked through Qt's font database, which resolves a face's other names as the font
// matching does.
#include "common/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace dt {

QString ListedFontFamily(const QString &family)
{
    // The list is read first: before it has been read once, Qt does not know a face by its other
    // names, and the first question for "IPAMincho" under a Japanese locale would find no such face.
    const QStringList listed = QFontDatabase::families();
    if (family.trimmed().isEmpty() || !QFontDatabase::hasFamily(family))
        return QString();
    if (listed.contains(family))
        return family;
    // Another name of the face: the face the font matching takes for it, listed under its own name
    // or, where several foundries make it, with the foundry after it.
    const QString resolved = QFontInfo(QFont(family)).family();
    if (listed.contains(resolved))
        return resolved;
    const QString withFoundry = resolved + QStringLiteral(" [");
    for (const QString &entry : listed)
        if (entry.startsWith(withFoundry))
            return entry;
    return QString();
}

bool IsSameFontFamily(const QString &a, const QString &b)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString listed = ListedFontFamily(a);
    return !listed.isEmpty() && listed == ListedFontFamily(b);
}

bool IsJapaneseFontFamily(const QString &family)
{
    const QString listed = ListedFontFamily(family);
    return !listed.isEmpty() && QFontDatabase::families(QFontDatabase::Japanese).contains(listed);
}

} // namespace dt
