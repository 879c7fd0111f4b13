// What the stages of one export run share: the owner that shows progress and answers the cancel
// question, the feedback through which the run's prompts reach the user, the run's messages, the target drive as the run sees it, the confirmation dialog, and
// the temporary files, which go when the run ends whatever its outcome: they stand in a folder of the
// run's own, so that what a killed run left goes at the next run or the next start.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/OwnerEventPump.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/MadeRecord.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/api/IExportOwner.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace dt {

namespace fs {
class CopyBatch;
class RunFolder;
}

// The drive that holds the target, as the media stages ask it. The default asks the disk itself;
// a test stands in a drive of its own (a removable one, a full one).
class ExportDrive
{
public:
    virtual ~ExportDrive() = default;
    virtual int DriveType(const QString &folder) const;
    virtual bool IsReady(const QString &folder) const;
    virtual std::int64_t FreeBytes(const QString &folder) const;
    virtual int BytesPerSector(const QString &folder) const;
};

// The confirmation dialog with its button type (1: "無視(&I)" 0, "中止(&A)" 1): the pressed button.
using ConfirmDialog = std::function<int(int buttonType, const QString &message)>;

class ExportRun
{
public:
    ExportRun(IExportOwner *owner, ui::Feedback &feedback, CErrorLogs &errors, const ExportDrive &drive, ConfirmDialog confirm);
    ~ExportRun();
    ExportRun(const ExportRun &) = delete;
    ExportRun &operator=(const ExportRun &) = delete;

    IExportOwner *owner() const { return owner_; }
    // Where the run's own prompts (the discs, the free space) are asked.
    ui::Feedback &feedback() const { return feedback_; }
    CErrorLogs &errors() { return errors_; }
    const ExportDrive &drive() const { return drive_; }

    // The owner's cancel question: true ends the run. Asked before every file; the owner lets its
    // window events run while it answers (see OwnerEventPump).
    bool ask();
    void status(const QString &status1, const QString &status2);
    void progress(float percentage);
    // The user declined one of the run's own prompts: the owner's cancel flag is set and its
    // question asked; true ends the run.
    bool declined();
    // The confirmation dialog (without one installed, a message through the feedback with OK for "無視").
    int confirm(int buttonType, const QString &message) const;

    // A new empty file "~tm…" in the run's folder in the temporary folder, removed with the folder
    // when the run ends; empty when none can be made.
    QString newTempFile();
    // Removes a temporary file of the run now.
    void removeTempFile(const QString &path);

    // A file or folder that cannot be copied or made ends every export run at once: the two lines
    // that name it and tell the user what to do. Always false, for the caller's return.
    bool copyFailed(const QString &target);
    // The line alone, for a file the run passes over and goes on.
    void tellCopyFailed(const QString &target);

    // What the run made in the target, so that a run that fails while it copies takes it back and no
    // medium keeps files of a delivery that did not finish. Paths in the file list's form.
    // Makes a folder with the levels above it, each level that was missing noted as made; false
    // when it cannot be made.
    bool makeTargetFolder(const QString &folder);
    // A file the run put into the target where none stood (callable from several threads at once).
    void madeInTarget(const QString &path);
    // Every copy through `batch` that lands where no file stood is noted as made in the target.
    void noteCopiesIn(fs::CopyBatch &batch);
    // Removes what the run made in the target, the last first; a folder goes only when empty.
    void takeBackTarget();
    // What was made so far stays: the disc that holds it has left the drive.
    void keepTarget();

    // Copies a writer's records that the run has not taken yet into the run's messages (ids 0,
    // the type kept, the text as the record shows it).
    void takeMessages(const CErrorLogs &writerLogs);

private:
    // The folders the run looks names up in are listed once for the run.
    fs::ListingWalk walk_;
    IExportOwner *owner_;
    ui::Feedback &feedback_;
    CErrorLogs &errors_;
    const ExportDrive &drive_;
    ConfirmDialog confirm_;
    std::unique_ptr<fs::RunFolder> folder_;
    fs::MadeRecord made_; // files and folders made in the target, in the order made
    QHash<const CErrorLogs *, int> taken_;
};

// A folder path without the separators it ends with (a root stays a root).
QString WithoutTrailingSeparators(const QString &folder);

} // namespace dt
