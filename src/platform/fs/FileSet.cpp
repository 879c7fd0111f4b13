// File sets: companions found through the kept folder listing, and the background copy as a task
// of the global thread pool whose continuation copies the companions once the file is whole.
#include "platform/fs/FileSet.h"

#include "platform/fs/FileOps.h"
#include "platform/fs/FolderListing.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

namespace dt::fs {

namespace {

// A native path without its extension, to put a companion's extension on.
QString nativeBaseOf(const QString &nativePath)
{
    const int dot = nativePath.lastIndexOf(QLatin1Char('.'));
    return dot > nativePath.lastIndexOf(QLatin1Char('/')) ? nativePath.left(dot) : nativePath;
}

// The companions copied to the target's base name; the ones not copied are left out.
FileSet copyCompanions(const QString &nativeTarget, const std::vector<FileSet::Companion> &companions)
{
    std::vector<FileSet::Companion> copied;
    const QString targetBase = nativeBaseOf(nativeTarget);
    for (const auto &[ext, path] : companions)
        if (CopyFileOver(path, targetBase + ext))
            copied.push_back({ext, targetBase + ext});
    return FileSet(nativeTarget, std::move(copied));
}

} // namespace

FileSet FileSet::Beside(const QString &nativePath, const QStringList &companionExts)
{
    std::vector<Companion> found;
    const QString nativeBase = nativeBaseOf(nativePath);
    const int slash = nativeBase.lastIndexOf(QLatin1Char('/'));
    const std::optional<QSet<QString>> listed = slash > 0 ? SettledNames(nativeBase.left(slash)) : std::nullopt;
    const QString stem = nativeBase.mid(slash + 1);
    for (const QString &ext : companionExts) {
        for (const QString &e : {ext, ext.toLower()}) {
            // A file is never its own companion: "zumen.tif" has no ".TIF" image beside it in itself.
            if (nativeBase + e == nativePath)
                continue;
            if ((!listed || listed->contains(stem + e)) && ExistsAsWritten(nativeBase + e)) {
                found.push_back({ext, nativeBase + e});
                break;
            }
        }
    }
    return FileSet(nativePath, std::move(found));
}

QStringList FileSet::Files() const
{
    QStringList files{path_};
    for (const Companion &c : companions_)
        files << c.path;
    return files;
}

std::optional<FileSet> FileSet::MoveTo(const QString &nativeTarget, bool *nameTaken) const
{
    if (nameTaken)
        *nameTaken = false;
    const QString targetBase = nativeBaseOf(nativeTarget);
    std::vector<std::pair<QString, QString>> done; // from, to
    auto moveOne = [&](const QString &from, const QString &to) {
        if (MoveFileNoReplace(from, to)) {
            done.emplace_back(from, to);
            return true;
        }
        if (nameTaken)
            *nameTaken = ExistsAsWritten(to, true);
        return false;
    };
    bool whole = moveOne(path_, nativeTarget);
    std::vector<Companion> moved;
    for (auto it = companions_.begin(); whole && it != companions_.end(); ++it) {
        whole = moveOne(it->path, targetBase + it->ext);
        if (whole)
            moved.push_back({it->ext, targetBase + it->ext});
    }
    if (!whole) {
        // A set never lies half under one name and half under another: it goes back whole.
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            MoveFileNoReplace(it->second, it->first);
        return std::nullopt;
    }
    const int slash = nativeTarget.lastIndexOf(QLatin1Char('/'));
    SyncFolder(slash > 0 ? nativeTarget.left(slash) : QStringLiteral("."));
    return FileSet(nativeTarget, std::move(moved));
}

void FileSet::Remove() const
{
    for (const QString &file : Files())
        if (!file.isEmpty())
            QFile::remove(file);
}

FileSetCopy::FileSetCopy(QString nativeSource, QString nativeTarget, QStringList companionExts)
    : source_(std::move(nativeSource)), target_(std::move(nativeTarget)), exts_(std::move(companionExts))
{
    // The copy runs on a thread the pool keeps, as making one for each file would cost more than
    // copying a small file. Out of memory, here or below, counts as a copy that failed.
    QFuture<bool> file = QtConcurrent::run(QThreadPool::globalInstance(), [source = source_, target = target_] {
        try {
            return CopyFileOver(source, target);
        } catch (...) {
            return false;
        }
    });
    // The companions are looked for here while the file is copied: the folder listing they come
    // from is kept for the next file of the same folder. Not found (out of memory), none is copied.
    std::vector<FileSet::Companion> companions;
    try {
        companions = FileSet::Beside(source_, exts_).Companions();
    } catch (...) {
        // Out of memory while listing the folder: the file is copied without companions.
    }
    // The companions follow on the copying thread: handing them to another would cost a wake-up
    // per file. A file already copied by the time they are found has them copied on this thread.
    copy_ = file.then([target = target_, companions = std::move(companions)](bool whole) -> std::optional<FileSet> {
        if (!whole)
            return std::nullopt;
        try {
            return copyCompanions(target, companions);
        } catch (...) {
            return std::nullopt;
        }
    });
    pending_ = true;
}

bool FileSetCopy::Copies(const QString &nativeSource, const QString &nativeTarget) const
{
    return pending_ && source_ == nativeSource && target_ == nativeTarget;
}

std::optional<FileSet> FileSetCopy::Take()
{
    if (!pending_)
        return std::nullopt;
    pending_ = false;
    // The record a copy is for is mostly ready a little before a drawing file of usual size is
    // copied, and waking a thread put to sleep takes about as long as the rest of the wait: the
    // end of the copy is looked for during a millisecond before this thread sleeps.
    const QDeadlineTimer looking(std::chrono::milliseconds(1), Qt::PreciseTimer);
    while (!copy_.isFinished() && !looking.hasExpired())
        QThread::yieldCurrentThread();
    return copy_.result();
}

void FileSetCopy::Drop()
{
    if (!pending_)
        return;
    pending_ = false;
    copy_.waitForFinished();
    FileSet::Beside(target_, exts_).Remove();
}

} // namespace dt::fs
