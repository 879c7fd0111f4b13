// A copy made ahead never replaces a file: it goes only into a folder the run made or found empty,
// through a batch that keeps whatever stands under a name. So taking a copy back restores the
// folder, and a file that cannot be copied ahead is simply left to the media stage, which copies
// it as it always did and reports it when it fails there.
#include "xmlxc/export/ExportCopiesAhead.h"

#include "common/basFileIO.h"

#include <QDir>
#include <QFileInfo>

namespace dt {

CopiesAhead::CopiesAhead(ExportRun &run, QString saveFolder)
    : run_(run), saveFolder_(std::move(saveFolder)), copies_(std::make_unique<ParallelCopies>(std::vector<ParallelCopies::Copy>()))
{
    batch_.setRecord(&made_);
}

CopiesAhead::~CopiesAhead()
{
    if (!kept_)
        TakeBack();
    if (flushing_.joinable())
        flushing_.join();
}

void CopiesAhead::Count(std::int64_t bytes)
{
    need_ += bytes;
}

QString CopiesAhead::ownFolder(const QString &parent)
{
    if (const auto known = folders_.constFind(parent); known != folders_.constEnd())
        return *known;
    QStringList missing;
    for (QString level = parent; !level.isEmpty() && !NativeFileInfo(level).isDir();) {
        missing.prepend(level);
        const QString up = GetParentPath(level);
        if (up == level)
            break;
        level = up;
    }
    QString native;
    if (missing.isEmpty()) {
        native = NativePath(parent);
        if (!QDir(native).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            native.clear();
    } else {
        const bool made = CreateFolderPath(parent);
        // Each level made here holds only what the run puts into it.
        for (const QString &level : missing) {
            if (const QString path = NativePath(level); QFileInfo(path).isDir()) {
                made_.NoteFolder(path);
                folders_.insert(level, path);
            }
        }
        if (made)
            native = NativePath(parent);
    }
    folders_.insert(parent, native);
    return native;
}

void CopiesAhead::Offer(const QString &target, const QString &source, std::int64_t length)
{
    if (closed_ || takenBack_ || byTarget_.contains(target))
        return;
    need_ += length;
    if (!measured_) {
        free_ = run_.drive().FreeBytes(saveFolder_);
        measured_ = true;
    }
    if (need_ > free_) {
        TakeBack();
        return;
    }
    const QString folder = ownFolder(GetParentPath(target));
    if (folder.isEmpty()) {
        byTarget_.insert(target, {source, kNotCopied});
        return;
    }
    const QString native = folder + u'/' + GetFileNamePart(target);
    // The source in the form the copy takes is made when the copy runs: thousands may wait their turn.
    const std::size_t copy =
        copies_->Add([this, source, native] { return batch_.Copy(QString(source).replace(u'\\', u'/'), native); });
    byTarget_.insert(target, {source, copy});
    targets_.push_back(native);
}

void CopiesAhead::Close()
{
    if (claimed_)
        return;
    closed_ = true;
    claimed_ = std::make_unique<std::atomic<bool>[]>(targets_.size());
    if (takenBack_)
        return;
    // The copies go on the disk while the media stage assigns and lists the files, so that little
    // is left to flush when it has made the rest.
    flushing_ = std::thread([this] {
        for (std::size_t i = 0; i < targets_.size(); ++i)
            copies_->Outcome(i);
        flushed_ = batch_.Flush();
    });
}

bool CopiesAhead::Fits(std::int64_t need) const
{
    return !takenBack_ && !targets_.empty() && free_ >= need;
}

bool CopiesAhead::Claim(const QString &target, const QString &source)
{
    const auto it = byTarget_.constFind(target);
    if (takenBack_ || !claimed_ || it == byTarget_.constEnd() || it->copy == kNotCopied)
        return false;
    claimed_[it->copy] = true;
    // Waited for even from another source, so that the media stage's copy comes after it.
    return copies_->Outcome(it->copy) && it->source == source;
}

bool CopiesAhead::Settle()
{
    Close();
    if (flushing_.joinable())
        flushing_.join();
    for (std::size_t i = 0; !takenBack_ && i < targets_.size(); ++i)
        if (!claimed_[i] && copies_->Outcome(i))
            made_.RemoveFile(targets_[i]);
    return takenBack_ || flushed_;
}

void CopiesAhead::TakeBack()
{
    closed_ = true;
    if (!takenBack_.exchange(true)) {
        // The stop returns once no copy runs, so none notes a file after the record is taken back.
        copies_->Stop();
        if (flushing_.joinable())
            flushing_.join();
    }
    // A folder something else has come into since stays, with what came.
    made_.TakeBack();
}

} // namespace dt
