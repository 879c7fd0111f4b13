// The two kinds the guideline names come first: a sub-folder "工事履行報告書 (第1回)" holds reports.
#include "database/mdlOthrsKind.h"

namespace dt {

QString OthrsKindOfSubFolder(const QString &folderNameJP)
{
    const QString name = folderNameJP.trimmed();
    for (const QString &kind : {QStringLiteral("工事履行報告書"), QStringLiteral("段階確認書")})
        if (name.contains(kind))
            return kind;
    return name;
}

} // namespace dt
