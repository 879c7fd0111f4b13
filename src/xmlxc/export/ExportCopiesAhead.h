// The data files of a delivery into one folder, copied while the writers still run: each document's
// files begin to copy as soon as its writer has listed them, and the media stage takes the finished
// copies where it would have made them. Only into folders that hold nothing but this run's files, and
// only while the drive had room for everything counted so far: a run that is short of room, cancelled
// or failed takes every copy back, so that the target is left as the unhurried run would leave it.
#pragma once

#include "exchange/ParallelCopies.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/MadeRecord.h"
#include "xmlxc/export/ExportRun.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace dt {

class CopiesAhead
{
public:
    // `saveFolder`: the delivery folder as the file list names it, without trailing separators.
    CopiesAhead(ExportRun &run, QString saveFolder);
    // A run that did not finish (nothing kept) takes every copy back.
    ~CopiesAhead();
    CopiesAhead(const CopiesAhead &) = delete;
    CopiesAhead &operator=(const CopiesAhead &) = delete;

    // Bytes the delivery needs beside its data files (the index, a document's XML file).
    void Count(std::int64_t bytes);
    // A data file as the file list will hold it (its target and source paths) and its length: it
    // begins to copy at once when its folder is the run's own and the drive, as it was before the
    // first copy, holds everything counted so far. Short of room, everything is taken back and no
    // further file is copied ahead: the free-space question then comes before any byte is written.
    void Offer(const QString &target, const QString &source, std::int64_t length);
    // The writers have ended: no file is offered any more.
    void Close();

    // Whether the copies made ahead may stand: some were made and the free bytes the drive had
    // before the first of them hold `need`.
    bool Fits(std::int64_t need) const;
    // Waits for the copy made ahead to this target: true when it is whole and from this source.
    // Called for every record of the file list, from several threads at once; a target once
    // claimed is never removed as unclaimed.
    bool Claim(const QString &target, const QString &source);
    // Removes the copies made ahead that no record of the file list claimed, then puts the others on
    // the disk; false where the system could not.
    bool Settle();
    // The run finished: every copy stays.
    void Keep() { kept_ = true; }
    // Waits for the copies under way and removes every copy of the run and the folders made for
    // them; nothing is copied ahead after it.
    void TakeBack();

private:
    QString ownFolder(const QString &parent);

    // A file offered: its source and its copy, kNotCopied when its folder is not the run's own.
    struct Ahead
    {
        QString source;
        std::size_t copy;
    };
    static constexpr std::size_t kNotCopied = std::size_t(-1);

    ExportRun &run_;
    QString saveFolder_;
    fs::CopyBatch batch_{fs::CopyBatch::Existing::Keep};
    std::unique_ptr<ParallelCopies> copies_;
    QHash<QString, Ahead> byTarget_;         // each file offered, by its target as the file list names it
    std::vector<QString> targets_;            // native, by copy
    std::unique_ptr<std::atomic<bool>[]> claimed_; // by copy, made on Close
    QHash<QString, QString> folders_;         // a target folder as listed → its native path; empty: not the run's own
    fs::MadeRecord made_;                     // the copies made ahead and the folders made for them
    std::thread flushing_; // from Close: waits for the copies and puts them on the disk
    bool flushed_ = false;
    std::int64_t need_ = 0;
    std::int64_t free_ = 0;
    bool measured_ = false;
    bool closed_ = false;
    std::atomic<bool> takenBack_{false};
    bool kept_ = false;
};

} // namespace dt
