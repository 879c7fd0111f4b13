// The database files are known by their header rather than their names, so that every database of
// the project (index.dt, photo.dt, whatever a component keeps there) is copied consistently; their
// write-ahead logs and journals are not copied, since the online backup already holds what they held.
#include "backup/ProjectBackup.h"

#include "common/RuntimeError.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/FileLock.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/MadeRecord.h"
#include "platform/fs/MarkedName.h"
#include "platform/fs/ProjectWork.h"
#include "platform/fs/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace dt::backup {

namespace {

bool IsDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool IsDatabaseCompanion(const QString &name)
{
    for (const char *suffix : kDatabaseSideSuffixes)
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

// What the programs keep in a project folder only while they work on it: the work folder with its
// lock and the journals of changes in progress, the side files of an open database, and the files
// of a copy or a save not yet under its name. None of it belongs in a backup.
bool IsWorkEntry(const QString &relativePath, const QFileInfo &info)
{
    const QLatin1String work(kProjectWorkFolder);
    if (relativePath == work || relativePath.startsWith(work + u'/'))
        return true;
    const QString name = info.fileName();
    return !info.isDir() && (IsDatabaseCompanion(name) || fs::IsCopyInProgressName(name) || fs::IsSaveInProgressName(name));
}

// When a database was last written: its log holds the changes not yet copied into the file.
QDateTime DatabaseWritten(const QString &path)
{
    const QDateTime file = QFileInfo(path).lastModified();
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.lastModified() > file ? log.lastModified() : file;
}

bool SetModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

struct BusyFlag
{
    std::atomic_bool &flag;
    explicit BusyFlag(std::atomic_bool &f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};

// The names of a copy's work folders beside its target: the copy being made, and the previous backup
// while the new one takes its place. Each carries a mark of its own (the target's name, ".~dtpartial-"
// or ".~dtold-", and letters that follow from them), so that a user's folder that only looks alike
// is never taken for one. A target whose name leaves no room for them lends the mark only its
// beginning (fs::WorkName).
QString partialMark(const QFileInfo &target)
{
    return fs::WorkName(target.fileName(), QStringLiteral(".~dtpartial-"), fs::kMarkedLetters);
}

QString oldMark(const QFileInfo &target)
{
    return fs::WorkName(target.fileName(), QStringLiteral(".~dtold-"), fs::kMarkedLetters);
}

// The lock that keeps one copy of a project into this folder at a time. QLockFile takes a stale lock
// away under a second lock of the name with ".rmlock" added: the name leaves room for that.
QString lockName(const QFileInfo &target)
{
    return target.dir().filePath(fs::WorkName(target.fileName(), QStringLiteral(".~dtbackup.lock"), QStringLiteral(".rmlock").size()));
}

// The folders of the mark's names beside the target, the newest first.
QStringList markedFolders(const QFileInfo &target, const QString &mark)
{
    QStringList names = target.dir().entryList({mark + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                               QDir::Time);
    names.removeIf([&](const QString &name) { return !fs::IsMarkedName(name, mark); });
    return names;
}

// What a copy killed half-way leaves beside the target: its partial folder, and the previous backup
// it had set aside when it was killed between putting that aside and putting itself in place.
// The previous backup takes the target's name again (the newest, should there be several);
// everything else of those names goes.
void TidyLeftovers(const QString &target)
{
    const QFileInfo info(target);
    const QDir root = info.dir();
    QStringList aside = markedFolders(info, oldMark(info));
    if (!info.exists() && !aside.isEmpty() && QDir().rename(root.filePath(aside.first()), target))
        aside.removeFirst();
    for (const QString &name : aside + markedFolders(info, partialMark(info)))
        QDir(root.filePath(name)).removeRecursively();
}

// What the copy made, taken back when the scope ends unless kept: what anyone else put there
// meanwhile stays, with the folders that hold it.
struct TakenBack
{
    fs::MadeRecord made;
    ~TakenBack() { made.TakeBack(); }
};

// The copy's work folder and what the copy made in it.
struct WorkFolder : TakenBack
{
    QString path;
    explicit WorkFolder(const QString &madePath) : path(madePath)
    {
        if (!path.isEmpty())
            made.NoteFolder(path);
    }
};

} // namespace

QString ProjectBackup::TargetFolder(const QString &projectFolder, const QString &backupFolder)
{
    const QString name = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(projectFolder))).fileName();
    return QDir(QDir::fromNativeSeparators(backupFolder)).filePath(name);
}

bool ProjectBackup::copyTree(const QString &from, const QString &to, fs::MadeRecord &made)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    // Every file keeps the date its author saved it on: a project brought back from its backup is
    // judged by those dates, not by the time of the backup.
    fs::CopyBatch files(fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush);
    files.setRecord(&made);
    while (it.hasNext()) {
        if (stop_)
            return false;
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = source.relativeFilePath(path);
        const QString target = QDir(to).filePath(relative);
        if (IsWorkEntry(relative, info))
            continue;
        if (info.isDir() && !info.isSymLink()) {
            if (!made.MakeFolder(target)) {
                error_ = QStringLiteral("フォルダー「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(target));
                return false;
            }
            continue;
        }
        if (!info.isFile())
            continue;
        made.MakeFolder(QFileInfo(target).absolutePath());
        if (IsDatabaseFile(path)) {
            const QDateTime written = DatabaseWritten(path);
            made.NoteFile(target);
            try {
                dao::BackupDatabase(path, target);
            } catch (const RuntimeError &e) {
                error_ = e.Description;
                return false;
            }
            if (!SetModified(target, written)) {
                error_ = QStringLiteral("ファイル「%1」の日時をバックアップに写せませんでした。").arg(QDir::toNativeSeparators(path));
                return false;
            }
        } else if (!files.Copy(path, target)) {
            error_ = QStringLiteral("ファイル「%1」をコピーできませんでした。").arg(QDir::toNativeSeparators(path));
            return false;
        }
        if (fileCopied)
            fileCopied(relative);
    }
    if (!stop_ && !files.Flush()) {
        error_ = QStringLiteral("保存先「%1」にバックアップを書き込めませんでした。").arg(QDir::toNativeSeparators(QFileInfo(to).path()));
        return false;
    }
    return !stop_;
}

bool ProjectBackup::Run(const QString &projectFolder, const QString &backupFolder)
{
    BusyFlag busy(busy_);
    stop_ = false;
    error_.clear();
    const QString from = QDir::fromNativeSeparators(projectFolder);
    const QString root = QDir::fromNativeSeparators(backupFolder);
    if (from.isEmpty() || !QFileInfo(from).isDir()) {
        error_ = QStringLiteral("工事データのフォルダー「%1」が見つかりません。").arg(QDir::toNativeSeparators(projectFolder));
        return false;
    }
    // The levels of the backup folder this copy makes go again with a copy that fails or is stopped,
    // each when nothing is in it; the lock and the work folder in it are gone by then.
    TakenBack rootLevels;
    if (root.isEmpty() || !rootLevels.made.MakeFolder(root)) {
        error_ = QStringLiteral("バックアップの保存先「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(backupFolder));
        return false;
    }
    const QString target = TargetFolder(from, root);
    if (QDir(target).absolutePath().startsWith(QDir(from).absolutePath() + u'/') ||
        QDir(target).absolutePath() == QDir(from).absolutePath()) {
        error_ = QStringLiteral("バックアップの保存先に工事データのフォルダーの中は指定できません。");
        return false;
    }
    // One copy of a project into this folder at a time: another one's partial folder is not a
    // leftover to tidy.
    QLockFile single(lockName(QFileInfo(target)));
    if (!single.tryLock(0)) {
        if (single.error() == QLockFile::LockFailedError)
            error_ = QStringLiteral("このプロジェクトのバックアップは、ほかで作成中です。作成が終わってから、もう一度バックアップして下さい。");
        else
            error_ = QStringLiteral("バックアップの保存先「%1」に作業用のファイルを作成できませんでした。").arg(QDir::toNativeSeparators(root));
        return false;
    }
    TidyLeftovers(target);
    // No change of the project's records and files runs while they are copied. A project folder
    // nobody can write in has no changes to wait for.
    std::unique_ptr<fs::FileLock> changes;
    const QString workFolder = QDir(from).filePath(QLatin1String(kProjectWorkFolder));
    if (QDir().mkpath(workFolder) && QFileInfo(workFolder).isWritable()) {
        changes = fs::FileLock::Take(QDir::toNativeSeparators(QDir(workFolder).filePath(QLatin1String(kProjectWorkLock))),
                                     fs::FileLock::Mode::Exclusive, changeWait);
        if (!changes) {
            error_ = QStringLiteral("ほかのプログラムが工事データを変更しているため、バックアップを作成できませんでした。変更が終わってから、もう一度バックアップして下さい。");
            return false;
        }
    }
    WorkFolder work{fs::MakeMarkedFolder(QFileInfo(target).path(), partialMark(QFileInfo(target)))};
    if (work.path.isEmpty()) {
        error_ = QStringLiteral("バックアップの作業フォルダーを作成できませんでした。");
        return false;
    }
    if (!copyTree(from, work.path, work.made))
        return false; // the partial folder goes with `work`

    // The new copy is complete: the previous one steps aside, the new one takes its name, and
    // only then does the previous one go.
    QString previous;
    if (QFileInfo::exists(target)) {
        do
            previous = QFileInfo(target).dir().filePath(fs::NewMarkedName(oldMark(QFileInfo(target))));
        while (QFileInfo::exists(previous));
        if (!QDir().rename(target, previous)) {
            error_ = QStringLiteral("前回のバックアップ「%1」を置き換えられませんでした。").arg(QDir::toNativeSeparators(target));
            return false;
        }
    }
    if (!QDir().rename(work.path, target)) {
        if (!previous.isEmpty())
            QDir().rename(previous, target);
        error_ = QStringLiteral("バックアップ「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(target));
        return false;
    }
    work.made.Keep();
    rootLevels.made.Keep();
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();
    return true;
}

} // namespace dt::backup
