// What kind of disk holds a mounted folder, as the export tells its targets apart: a removable
// disk (the kernel's removable flag of the device, or a disk on USB), an optical disc, a network
// share, or a fixed disk. Everything else counts as fixed; a folder on no disk has no kind.
#pragma once

#include <QString>
#include <optional>

namespace dt::fs {

enum class DriveKind { Fixed, Removable, Network, Optical };

// The kind of the disk mounted at the storage root of an existing native path; none when no
// mounted disk holds it.
std::optional<DriveKind> DriveKindOf(const QString &nativePath);

// The kind a mount tells by its file system type and device alone ("nfs4", "/dev/sr0"); nothing
// when these do not decide it and the device's flags must be asked.
std::optional<DriveKind> DriveKindByMount(const QByteArray &fileSystemType, const QByteArray &device);

} // namespace dt::fs
