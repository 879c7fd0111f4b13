// The project an export step reads: its folder follows the database file.
#include "xmlxc/export/ExportSource.h"

#include "common/basFileIO.h"

namespace dt {

void ExportSource::setDatabaseFile(const QString &path)
{
    databaseFile_ = path;
    projectFolder_ = GetParentPath(path);
}

} // namespace dt
