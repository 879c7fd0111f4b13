// A Lumenark data file as the photo wizard's tests read it: the photo template with the maker's
// record of Lumenark 4 and one project, 'L-1' 写真工事 begun on 2024-04-01.
#pragma once

#include "platform/dao/Dao.h"

#include <QFile>
#include <QString>

namespace dt::test {

// Made at `path` (its folder must exist) from the template of the built install folder.
inline bool MakeLumenarkFile(const QString &path)
{
    if (!QFile::copy(QStringLiteral(DT_APP_DIR "/photo.tpl"), path))
        return false;
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto lkg = dao::DBEngine::DefaultWorkspace()->OpenDatabase(path);
    lkg->Execute(QStringLiteral("DELETE FROM tSYSINFO"));
    lkg->Execute(QStringLiteral("INSERT INTO tSYSINFO (UseAppName, Major) VALUES ('Lumenark', 4)"));
    lkg->Execute(QStringLiteral("INSERT INTO tManageInfo (ID, KojiNo, KojiName, KojiBegin) VALUES (1, 'L-1', '写真工事', '20240401')"));
    return true;
}

} // namespace dt::test
