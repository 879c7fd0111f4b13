// Network and optical file systems are known by their type; for a block device the kernel's
// "removable" flag of the disk (a partition asks its parent) decides, and a disk reached through
// USB counts as removable too, since USB sticks and card readers often do not set the flag.
#include "platform/fs/DriveKind.h"

#include "platform/fs/FsInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef DT_FS_SYSTEM_PATH
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace dt::fs {

namespace {

constexpr const char *kNetworkTypes[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs", "davfs"};
constexpr const char *kOpticalTypes[] = {"iso9660", "udf"};

#ifdef DT_FS_SYSTEM_PATH
bool readFlag(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

// The disk behind the device of the path: removable by its flag or by sitting on USB.
bool removableDevice(const QString &nativePath)
{
    struct stat st;
    if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0)
        return false;
    const QString dev = QStringLiteral("/sys/dev/block/%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
    if (!QFileInfo::exists(dev))
        return false;
    if (readFlag(dev + QStringLiteral("/removable")) || readFlag(dev + QStringLiteral("/../removable")))
        return true;
    return QFileInfo(dev).canonicalFilePath().contains(QStringLiteral("/usb"));
}
#endif

} // namespace

std::optional<DriveKind> DriveKindByMount(const QByteArray &fileSystemType, const QByteArray &device)
{
    const QByteArray type = fileSystemType.toLower();
    for (const char *t : kNetworkTypes)
        if (type == t)
            return DriveKind::Network;
    if (device.startsWith("//") || (!device.startsWith("/") && device.contains(':')))
        return DriveKind::Network; // "//server/share", "host:/export"
    for (const char *t : kOpticalTypes)
        if (type == t)
            return DriveKind::Optical;
    if (device.startsWith("/dev/sr") || device.startsWith("/dev/cdrom"))
        return DriveKind::Optical;
    return std::nullopt;
}

std::optional<DriveKind> DriveKindOf(const QString &nativePath)
{
    const QStorageInfo storage(nativePath);
    if (!storage.isValid())
        return std::nullopt;
    if (const auto byMount = DriveKindByMount(storage.fileSystemType(), storage.device()))
        return byMount;
#ifdef DT_FS_SYSTEM_PATH
    if (removableDevice(nativePath))
        return DriveKind::Removable;
#endif
    return DriveKind::Fixed;
}

} // namespace dt::fs
