// The special-provision files are numbered by name, not in the order the file system happens to list
// them, so that the same delivery always gives the same list.
#include "xmlxc/import/ImportSPEC.h"

#include "common/basFileIO.h"

#include <QDir>

namespace dt {

bool ImportSPEC::ImportSPECFiles()
{
    if (!OpenDatabase())
        return false;
    const QFileInfo folder = NativeFileInfo(dir_);
    QStringList names;
    if (folder.isDir())
        names = QDir(folder.filePath()).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    const bool ok = InTransaction(QStringLiteral("DRAWINGS\\SPEC"), [&] {
        std::int32_t i = 0;
        for (const QString &name : names) {
            // A name the copy refuses would be a row without its file: it is told and left out.
            if (!ListFile(QStringLiteral("DRAWINGS\\SPEC"), name))
                continue;
            ++i;
            AddRow(QStringLiteral("tDRAWING_S_SPECFILES"), QString(), {QStringLiteral("id"), QStringLiteral("FileName"), QStringLiteral("vno")},
                   {i, name, i});
        }
    });
    db_.reset();
    return ok;
}

} // namespace dt
