// The viewer's registration is read from the machine-wide settings only; nothing here writes.
#include "shell/basMSSysInfo.h"

#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"

namespace dt {

namespace {

// An invalid variant or a value of another type, such as a number, reads as empty text, so
// GetSysInfoPath can treat it like an empty entry and move on.
QString MachineText(const QString &key, const QString &value)
{
    const QVariant v = ReadRegistryValue(HKEY_LOCAL_MACHINE, key, value);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

QString GetSysInfoPath()
{
    const QString path = MachineText(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    // PATH is handed back as registered; only the path built from the folder below is tested for
    // existence.
    if (!path.isEmpty())
        return path;
    const QString folder =
        MachineText(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
    if (folder.isEmpty())
        return {};
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    return FileExists(program) ? program : QString();
}

} // namespace dt
