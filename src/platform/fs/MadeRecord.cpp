// Folders are made one level at a time, so that the record holds only the levels this run's own
// call created: a level another copy thread or program made first is not the run's to take back.
// Folders are taken back deepest first rather than in reverse order of making, since copies on
// several threads note a folder and the files in it in whichever order they finish.
#include "platform/fs/MadeRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace dt::fs {

namespace {

QString Clean(const QString &nativePath) { return QDir::cleanPath(nativePath); }

} // namespace

// With mutex_ held.
bool MadeRecord::note(QStringList &list, const QString &path)
{
    if (noted_.contains(path))
        return false;
    noted_.insert(path);
    list << path;
    return true;
}

void MadeRecord::NoteFile(const QString &nativePath)
{
    const QString path = Clean(nativePath);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (note(files_, path))
        fileAt_.insert(path, files_.size() - 1);
}

void MadeRecord::NoteFolder(const QString &nativePath)
{
    const QString path = Clean(nativePath);
    const std::lock_guard<std::mutex> lock(mutex_);
    note(folders_, path);
}

void MadeRecord::NoteMadeBefore(const QString &madeFolder, const QString &target)
{
    const QString folder = Clean(madeFolder);
    if (madeFolder.isEmpty() || folder != Clean(target))
        return;
    const QDir dir(folder);
    if (dir.exists() && dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        NoteFolder(folder);
}

bool MadeRecord::MakeFolder(const QString &nativePath)
{
    const QString folder = Clean(nativePath);
    QStringList missing;
    for (QString level = folder; !level.isEmpty() && !QFileInfo(level).isDir();) {
        missing.prepend(level);
        const QString up = QFileInfo(level).path();
        if (up == level)
            break;
        level = up;
    }
    for (const QString &level : std::as_const(missing)) {
        if (QDir().mkdir(level))
            NoteFolder(level);
        else if (!QFileInfo(level).isDir())
            return false;
    }
    return QFileInfo(folder).isDir();
}

void MadeRecord::RemoveFile(const QString &nativePath)
{
    const QString path = Clean(nativePath);
    QFile::remove(path);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto at = fileAt_.constFind(path); at != fileAt_.cend()) {
        files_[*at].clear();
        fileAt_.erase(at);
        noted_.remove(path);
    }
}

bool MadeRecord::IsEmpty() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return fileAt_.isEmpty() && folders_.isEmpty();
}

// With mutex_ held.
QStringList MadeRecord::filesLeft() const
{
    QStringList files;
    files.reserve(fileAt_.size());
    for (const QString &file : files_)
        if (!file.isEmpty())
            files << file;
    return files;
}

QStringList MadeRecord::Files() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return filesLeft();
}

QStringList MadeRecord::TakeBack(const std::function<void(int done, int total)> &progress)
{
    QStringList files, folders;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        files = filesLeft();
        folders.swap(folders_);
        files_.clear();
        fileAt_.clear();
        noted_.clear();
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](const QString &a, const QString &b) { return a.count(u'/') > b.count(u'/'); });
    const int total = int(files.size() + folders.size());
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, total);
    };
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        // A name that is a folder now holds what someone else put there.
        if (!QFileInfo(*it).isDir() || QFileInfo(*it).isSymLink())
            QFile::remove(*it);
        step();
    }
    QStringList stay;
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir().rmdir(folder) && QFileInfo(folder).isDir())
            stay << folder;
        step();
    }
    return stay;
}

void MadeRecord::Keep()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    files_.clear();
    folders_.clear();
    fileAt_.clear();
    noted_.clear();
}

} // namespace dt::fs
