// The import drivers' way to the delivered media: a management file located on the current medium,
// the other known medium folders of a hard-disk delivery or a medium the user is asked for, and the
// copy of the delivered files a reader listed, where a file that cannot be copied is retried,
// ignored or stops the import as the user answers. The civil and the building-works driver share it.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "exchange/OwnerEventPump.h"
#include "platform/fs/FileOps.h"
#include "xmlxc/import/IImportOwner.h"
#include "xmlxc/import/mdlDeliveredFile.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace dt {

class ImportFileCopy
{
public:
    ImportFileCopy(IImportOwner &owner, IImportPrompts &prompts, CErrorLogs &log);
    ~ImportFileCopy();

    // Where every file and folder the copy makes is noted (none: nothing is noted).
    void setMadeRecord(fs::MadeRecord *record) { batch_.setRecord(record); }
    // The folder of the new project: no destination may lie outside it.
    void setProjectFolder(const QString &folder) { projectFolder_ = folder; }
    QString MediaDir() const { return mediaDir_; }
    // The current medium; it joins the known medium folders.
    void setMediaDir(const QString &folder);
    const QStringList &MediaFolders() const { return mediaFolders_; }
    // A medium folder the delivery announces (DISK1..n beside the current one): searched, not entered.
    void addMediaFolder(const QString &folder);
    // Whether the current medium is a hard-disk folder (others are searched for missing files).
    void setHardDisk(bool hardDisk) { hardDisk_ = hardDisk; }
    void setIndexFileTitle(const QString &title) { indexFileTitle_ = title; }
    // A photo import reads a PHOTO folder itself, not a medium: the photo copy starts in that folder,
    // looks for medium m in ..\..\DISK<m>\PHOTO and takes a prompt's location as the photo folder.
    void setPhotoFolder(const QString &folder) { photoFolder_ = folder; }
    bool IgnoreAllCopyErrors() const { return ignoreAll_; }
    // What the owner's log text reads when the user stops a copy (empty: left as it is).
    void setStopLogText(const QString &text) { stopLogText_ = text; }
    // Whether a listed name or a link on the medium was refused for leaving the medium or the
    // project: the import must not end as a success then.
    bool Refused() const { return refused_; }

    enum class Located { Cancelled = 0, Found = 1, Ignored = 2, Absent = 3 };
    // Finds the management file (its path below the medium root, "\MEET\MEET.XML") on the current
    // medium, then on the other known ones (which becomes the current medium), else asks for a
    // medium: a location shown with 続行 is taken when its index file names a medium, 無視 gives
    // up the file, キャンセル asks the owner whether to stop. Without `askWhenMissing` a file on no
    // known medium is Absent, and nobody is asked.
    Located LocateDeliveryFile(const QString &relative, bool askWhenMissing = true);
    // The file found by LocateDeliveryFile on the current medium (empty when there is none).
    QString LocatedFile(const QString &relative) const;

    // True when every file was copied or given up by the user; false when the user stopped.
    bool CopyDeliveredFiles(const CFiles &files, double low, double high);
    // The photo files, medium by medium from first to last: each medium's PHOTO folder is found
    // beside the current medium (DISK<n>) or asked for. Same result as CopyDeliveredFiles.
    bool CopyPhotoFiles(const CFiles &files, std::int32_t firstMedium, std::int32_t lastMedium, double low, double high);
    // Photo copies begun while the photo file is still being read, each as soon as the reader lists
    // its file, from the PHOTO folder of its medium when that is found without asking the user.
    // CopyPhotoFiles then takes their outcomes; a copy made from another folder than the one it
    // settles on is made again, and one it never reaches is removed.
    void BeginPhotoCopies();
    // The photo and reference-drawing files CopyPhotoFiles did not copy (each told in the log by
    // name): those of a medium the user skipped, and those given up.
    const std::vector<CFile> &PhotosNotCopied() const { return photosNotCopied_; }
    void PhotoListed(const CFile &file);
    // The photo file was not taken in: the copies begun for it end and the files they made go.
    void DiscardPhotoCopies();
    // Every file copied so far on the disk with its name, at once rather than file by file, and the
    // copies of `alongside` with them: until then a power cut may lose them, so the records that
    // name them are committed only afterwards.
    bool Flush(fs::CopyBatch &alongside) { return fs::CopyBatch::FlushTogether({&batch_, &alongside}); }
    bool Flush() { return batch_.Flush(); }

private:
    enum class Outcome { Copied, GivenUp, Stopped };
    struct PhotosAhead;
    // The copy of a document to the destination it was given, or, once that is taken, to the next
    // free name; a failure is told to the user.
    Outcome copyOne(const QString &source, const CFile &file, QString destination, DestinationNames &names);
    // After a failed copy: given up and logged once the user ignores it (or all further ones),
    // stopped when the user confirms the stop, else nothing and the copy is tried again.
    std::optional<Outcome> afterFailure(const QString &line, const QString &logLine, const QString &stopTitle);
    QString findSource(const QString &srcFileName, bool search, bool *refused, MediumFolders &folders);
    // The disc prompt for a file the media do not show where it was looked for.
    DiskPromptAnswer askForMedium(const QString &message, const QString &path);
    DiskPromptAnswer askForFile(const QString &relative);
    // The location the user gave in the management-file prompt, taken as the medium's root when its
    // index file names a medium; else empty.
    QString acceptPromptLocation(const QString &path) const;
    // The medium location the user gave for the file, or empty to ask again.
    QString acceptLocation(const QString &path, const QString &srcFileName);
    bool askStop(const QString &title = QStringLiteral("提出データの読み込み"));
    // The photo folder of medium m, or empty when the user skipped it; *stopped when cancelled.
    QString findPhotoFolder(std::int32_t m, const QString &firstSource, QString &photoFolder, bool &search, bool *stopped);
    // A copy that goes as planned: the file found in the folder (the current medium, or its PHOTO
    // folder) and landing inside the project under the destination given. False for anything
    // else, which the caller then handles with the user. Runs on the copy threads.
    bool copyFound(const QString &folder, const CFile &file, const QString &destination, MediumFolders &folders);
    Outcome copyPhoto(const QString &photoFolder, const CFile &file);
    bool copyPhotoFiles(const CFiles &files, std::int32_t firstMedium, std::int32_t lastMedium, double low, double high);
    // The photos listed since the last hand-over join the copies under way.
    void handOverListedPhotos();
    // The photo folder that was given, else the current medium's.
    QString firstPhotoFolder() const;
    // Where medium m's PHOTO folder lies beside the current medium (DISK<m>\PHOTO).
    QString siblingPhotoFolder(std::int32_t m) const;

    IImportOwner &owner_;
    IImportPrompts &prompts_;
    CErrorLogs &log_;
    QString projectFolder_;
    QString mediaDir_;
    QStringList mediaFolders_;
    bool hardDisk_ = true;
    QString indexFileTitle_ = QStringLiteral("INDEX_C.XML");
    bool ignoreAll_ = false;
    bool refused_ = false;
    // Every document file listed so far, by its place on the medium and in the project (case-folded).
    std::set<QString> listed_;
    QString photoFolder_;
    QString stopLogText_;
    std::vector<CFile> photosNotCopied_;
    // The window answers during the copies a few times a second, not after each of thousands of files.
    OwnerEventPump pumpEvents_;
    // The run waits on its copies, so they are written to the disk together at the final flush. A
    // file from a write-protected medium comes read-only; the project's copy is the user's to change.
    fs::CopyBatch batch_{fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush,
                         fs::CopyBatch::Permissions::OwnerWritable};
    std::unique_ptr<PhotosAhead> photosAhead_;
};

} // namespace dt
