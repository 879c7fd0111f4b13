// File sets: companions found through the kept folder listing, and the background copy as a task
// of the global thread pool whose continuation copies the companions once the file is whole.
#include "platform/fs/FileSet.h"

#include "platform/fs/FileOps.h"
#include "platform/fs/FolderListing.h"

#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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

std::optional<FileSet> FileSet::MoveTo(const QString &nativeTarget) const
{
    if (!MoveFileNoReplace(path_, nativeTarget))
        return std::nullopt;
    std::vector<Companion> moved;
    const QString targetBase = nativeBaseOf(nativeTarget);
    for (const auto &[ext, path] : companions_)
        if (MoveFileNoReplace(path, targetBase + ext))
            moved.push_back({ext, targetBase + ext});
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
    }
    // Without companions nothing is left to do but hand the file over, on the copying thread.
    const QtFuture::Launch launch = companions.empty() ? QtFuture::Launch::Sync : QtFuture::Launch::Async;
    copy_ = file.then(launch, [target = target_, companions = std::move(companions)](bool whole) -> std::optional<FileSet> {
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
