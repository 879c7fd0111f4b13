// Real file systems for the file layer's tests: images mounted on a loop device (ext4 with whole-second
// times, btrfs) and user-space file systems (a FAT image read by fusefat, a bindfs mount over a
// folder). Each says why it cannot be made here (no root, no loop device, no /dev/fuse, a program
// not installed), and unmounts whatever it mounted when it goes, also when the test failed.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <unistd.h>

namespace dt::test {

// Runs a program to its end; false, with what it said, when it did not succeed.
inline bool RunProgram(const QString &program, const QStringList &arguments, QString *why)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("%1 %2 did not succeed here: %3 %4")
                       .arg(program, arguments.join(u' '), p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return true;
}

// File system images in a temporary folder, one mounted at a time at one mount point on a loop
// device; needs root and a kernel that lets the test mount one.
class LoopVolume
{
public:
    enum Kind { Ext4WholeSeconds, Btrfs };

    LoopVolume(Kind kind, int images = 1) : kind_(kind)
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a file system image needs root");
            return;
        }
        const QString mkfs = kind == Btrfs ? QStringLiteral("mkfs.btrfs") : QStringLiteral("mkfs.ext4");
        if (QStandardPaths::findExecutable(mkfs).isEmpty() &&
            QStandardPaths::findExecutable(mkfs, {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")}).isEmpty()) {
            why_ = mkfs + QStringLiteral(" is not installed (") + (kind == Btrfs ? "btrfs-progs" : "e2fsprogs") + u')';
            return;
        }
        if (!dir_.isValid())
            return;
        for (int i = 0; i < images; ++i)
            if (!make(image(i)))
                return;
        mountPoint_ = dir_.filePath(QStringLiteral("mnt"));
        QDir().mkpath(mountPoint_);
        mount(0);
    }
    ~LoopVolume() { unmount(); }
    LoopVolume(const LoopVolume &) = delete;
    LoopVolume &operator=(const LoopVolume &) = delete;

    bool usable() const { return mounted_ >= 0; }
    QString why() const { return why_; }
    QString root() const { return mountPoint_; }

    bool mount(int i)
    {
        if (RunProgram(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image(i), mountPoint_}, &why_))
            mounted_ = i;
        return mounted_ == i;
    }
    bool unmount()
    {
        if (mounted_ >= 0 && RunProgram(QStringLiteral("umount"), {mountPoint_}, &why_))
            mounted_ = -1;
        return mounted_ < 0;
    }
    // Puts the times of folders of the mounted ext4 volume (paths from its root) a few years back, as
    // those of folders nobody touched for a while: written into the image while it is unmounted,
    // since no call sets a change time.
    bool settle(const QStringList &folders)
    {
        const int i = mounted_;
        if (kind_ != Ext4WholeSeconds || i < 0 || !unmount())
            return false;
        bool done = true;
        for (const QString &folder : folders)
            for (const char *field : {"mtime", "ctime"})
                done = done && RunProgram(QStringLiteral("debugfs"),
                                          {QStringLiteral("-w"), QStringLiteral("-R"),
                                           QStringLiteral("set_inode_field /%1 %2 20200401090000").arg(folder, QLatin1String(field)), image(i)},
                                          &why_);
        return mount(i) && done;
    }

private:
    QString image(int i) const { return dir_.filePath(QStringLiteral("%1.img").arg(i)); }
    bool make(const QString &path)
    {
        QFile file(path);
        // btrfs asks for more than 100 MB; the file holds only what is written.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kind_ == Btrfs ? (160 << 20) : (8 << 20)))
            return false;
        file.close();
        return kind_ == Btrfs ? RunProgram(QStringLiteral("mkfs.btrfs"), {QStringLiteral("-q"), QStringLiteral("-f"), path}, &why_)
                              : RunProgram(QStringLiteral("mkfs.ext4"),
                                           {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"), QStringLiteral("128"), path}, &why_);
    }

    Kind kind_;
    QTemporaryDir dir_;
    QString mountPoint_, why_;
    int mounted_ = -1;
};

// A user-space file system mounted at a folder of its own: `program` run with `arguments` and the
// mount point last. Needs /dev/fuse and the program.
class FuseMount
{
public:
    FuseMount(const QString &program, const QString &package, QStringList arguments)
    {
        if (!QFileInfo(QStringLiteral("/dev/fuse")).isWritable()) {
            why_ = QStringLiteral("/dev/fuse is not there or not open to this user");
            return;
        }
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            why_ = QStringLiteral("%1 is not installed (%2)").arg(program, package);
            return;
        }
        if (!dir_.isValid())
            return;
        mountPoint_ = dir_.filePath(QStringLiteral("mnt"));
        QDir().mkpath(mountPoint_);
        mounted_ = RunProgram(program, arguments << mountPoint_, &why_);
    }
    ~FuseMount()
    {
        if (!mounted_)
            return;
        for (const QString &unmount : {QStringLiteral("fusermount3"), QStringLiteral("fusermount"), QStringLiteral("umount")})
            if (!QStandardPaths::findExecutable(unmount).isEmpty() &&
                RunProgram(unmount, unmount == QLatin1String("umount") ? QStringList{mountPoint_} : QStringList{QStringLiteral("-u"), mountPoint_}, nullptr))
                return;
    }
    FuseMount(const FuseMount &) = delete;
    FuseMount &operator=(const FuseMount &) = delete;

    bool usable() const { return mounted_; }
    QString why() const { return why_; }
    QString root() const { return mountPoint_; }

private:
    QTemporaryDir dir_;
    QString mountPoint_, why_;
    bool mounted_ = false;
};

// A FAT image made with mkfs.vfat, read through fusefat.
class FatThroughFuse
{
public:
    FatThroughFuse()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat")).isEmpty() &&
            QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")}).isEmpty()) {
            why_ = QStringLiteral("mkfs.vfat is not installed (dosfstools)");
            return;
        }
        const QString image = dir_.filePath(QStringLiteral("fat.img"));
        QFile file(image);
        if (!dir_.isValid() || !file.open(QIODevice::WriteOnly) || !file.resize(16 << 20)) {
            why_ = QStringLiteral("no image file could be made");
            return;
        }
        file.close();
        if (!RunProgram(QStringLiteral("mkfs.vfat"), {image}, &why_))
            return;
        mount_.emplace(QStringLiteral("fusefat"), QStringLiteral("fusefat"), QStringList{QStringLiteral("-o"), QStringLiteral("rw+"), image});
        why_ = mount_->why();
    }
    bool usable() const { return mount_ && mount_->usable(); }
    QString why() const { return why_; }
    QString root() const { return mount_->root(); }

private:
    QTemporaryDir dir_;
    std::optional<FuseMount> mount_;
    QString why_;
};

} // namespace dt::test
