// The reader of a building-works photo delivery: a folder tree with plain Shift_JIS texts instead of
// XML (project information, photo list, one information file per photo), read into photo.dt of the
// target project, the photos and their reference drawings brought into its PHOTO folder as JPEG
// files. Nothing is read from outside the delivery's root folder and nothing overwrites a file the
// project holds; what cannot be taken in is a finding, and a reading with findings is no success.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/ImageFileConv.h"
#include "exchange/OwnerEventPump.h"
#include "platform/dao/Dao.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderEntries.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/import/IImportOwner.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dt {

// One reference drawing of a delivered photo.
struct PicInfo3Dra
{
    QString DraFullFileName, DraFileName, DraFileNameJP, DraFileTitle, DraFileTitleRTF, DraFileMIME, DraFileNote;
    std::int32_t DraFilePrint1 = 0, DraFilePrint2 = 0, DraFilePrint3 = 0;
};

// One delivered photo as the texts describe it.
struct PicInfo3
{
    QString PicFullFileName, PicFileName, PicFileNameJP, PicFileOrg, MediaNo = QStringLiteral("1");
    QStringList Folders; // levels 1 to 10
    QString PicFileTitle, Place, ShootDate, KanriText, ContractorNote;
    std::int32_t picid = 0;
    std::vector<PicInfo3Dra> DraFiles;
};

class ImportPHOTOB1
{
public:
    // A folder or file it cannot read is told through `feedback`, which answers the retry question.
    explicit ImportPHOTOB1(ui::Feedback &feedback) : feedback_(feedback) {}

    bool AbortFlag() const { return abortFlag_; }
    void Abort() { abortFlag_ = true; }
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    QString DatabaseFile() const { return databaseFile_; }
    void setDatabaseFile(const QString &path) { databaseFile_ = path; }
    QString ImportFolder() const { return importFolder_; }
    void setImportFolder(const QString &folder);
    // The caller's workspace, so that the rows fall inside its transaction; without one the reader
    // makes its own.
    void setWorkspace(const dao::WorkspacePtr &workspace) { workspace_ = workspace; }
    // The window the reading tells how far it has come (from ProgressMin to ProgressMax as the photos
    // are read) and asks whether the user stopped it. Without one the reading only lets the window's
    // events run.
    void setImportOwner(IImportOwner *owner) { importOwner_ = owner; }
    void setProgressMin(float value) { progressMin_ = value; }
    void setProgressMax(float value) { progressMax_ = value; }

    const CErrorLogs &ErrorLogs() const { return log_; }
    // The photo and drawing files the reading wrote into the project (native paths).
    const QStringList &MadeFiles() const { return madeFiles_; }

    // Reads the whole delivery. False when the database does not open, a file of the delivery
    // cannot be read or lies outside it, a photo cannot be stored or converted, or the user stopped.
    bool ImportStructrue();
    // The photos and reference drawings a reading of ImportFolder copies into the project, found by
    // the reading's own walk, so that the room counted before the reading is the room it takes. Nothing
    // is read into a database and nothing is copied, and the window's events wait: the count runs
    // inside the wizard's click.
    QStringList FilesToCopy();

private:
    enum class TextKind { Index, Photo };

    // One folder of the delivery as the walk's one listing of it found it: its entries in name order,
    // and their names as written and folded for case, so that a photo's companions are found in any
    // letter case without looking at the folder again.
    struct Listing
    {
        bool read = false; // false for a folder outside the delivery, which is not read
        // The file layer's count of forgotten listings before the read: once it moved (a question
        // answered, while which the user may have put files back), the folder is read anew.
        quint64 forgets = 0;
        std::vector<fs::FolderEntry> entries;
        QHash<QString, qsizetype> folded; // each name folded for case, to the first entry of that name
        bool caseTwins = false;           // some names differ only in case
        QHash<QString, qsizetype> exact;  // only then: each name as written
    };

    ui::Feedback &feedback_;

    // The root folder as its links resolve, the boundary of everything read; a finding when it is gone.
    bool openRoot();
    // The walk of the delivery: its project file, then the photos its list names or else every photo
    // of its folders, each read into the project or, while listing_ is set, only listed.
    void walk();
    // The folder's listing in this walk; read at the first call, and again after a question.
    std::shared_ptr<const Listing> listing(const QString &folder);
    static bool stale(const Listing &listed);
    // The entry of `folder` named `name` as written, else in another letter case; none when there is
    // neither.
    std::optional<fs::FolderEntry> entryIn(const QString &folder, const QString &name);
    // The place a path below the root names, each level as written or else in another letter case;
    // from the first level found neither way, the rest as written.
    QFileInfo entryBelowRoot(const QString &relative);
    // The folders a walk from `folder` visits, each before its subfolders, down to the deepest level;
    // a folder outside the delivery is kept for its finding but neither read nor walked.
    void gatherFolders(const QString &folder, int depth, QStringList &folders);
    // After each step of a reading: the progress told, the window's events run a few times a second,
    // and whether the reading ends here (the user stopped it, or a missing file's question did).
    bool stopped(int done, int total);
    bool readText(const QString &path, TextKind kind, PicInfo3 *photo);
    void SetManageInfoValue(const QString &label, const QString &value);
    static void SetPhotoValue(PicInfo3 &photo, const QString &label, const QString &value);
    void ImportPhotoList(const QString &list);
    void ImportPhotoFolders(const QStringList &folders);
    void RegisterFolderPath(const QString &path);
    QStringList SplitRelativeFolders(const QString &path) const;
    // A photo found by the walk: an entry of its folder's listing, or the place a list line names.
    void ImportPhotoFile(const QString &folder, const QString &name);
    // The photo's drawing, an entry of its folder's listing, added to it; false when there is none.
    bool addDrawing(const QString &folder, PicInfo3 &photo);
    // The photo and its companions in `folder` copied into the project, then its rows written.
    bool StorePhotoRecord(PicInfo3 &photo, const QString &folder);
    std::pair<std::int32_t, std::int32_t> AddPhotoFolderChain(const QStringList &names);
    std::int32_t FindOrAddPhotoFolder(int level, const QString &name, std::int32_t parent);
    bool CopyAsJpeg(const QString &source, const QString &target);
    // Whether the entry (after its links) lies inside the delivery; a finding when not.
    bool insideDelivery(const QString &path);
    // The same for an entry of a listing: its folder lies inside, so only a link needs a look.
    bool insideDelivery(const QString &folder, const fs::FolderEntry &listed);
    bool inside(const QString &path) const;
    // A file name in the project's PHOTO subfolder that no file holds and this reading has not
    // given out: the name itself, else with "-1", "-2", ... before the extension.
    QString claimName(const QString &sub, const QString &stem, const QString &extension);
    std::int32_t firstFreeDrawingNumber();
    void refuse(const QString &text);

    QString messageTitle_, databaseFile_, importFolder_, rootCanonical_;
    bool abortFlag_ = false;
    bool failed_ = false;
    QStringList *listing_ = nullptr;
    // Of the walk under way; one read anew replaces its entry, while a loop over the one before
    // holds that one.
    std::unordered_map<QString, std::shared_ptr<const Listing>> listings_;
    IImportOwner *importOwner_ = nullptr;
    float progressMin_ = 0, progressMax_ = 100;
    OwnerEventPump pumpEvents_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr db_;
    CErrorLogs log_;
    QStringList madeFiles_;
    QSet<QString> claimed_;
    std::int32_t drawingCounter_ = 0;
    QHash<std::int32_t, std::int32_t> photosInFolder_;
    ImageFileConv converter_;
    // The photos go on the disk together once all are copied, before the caller commits the rows that
    // name them. A target's name is one claimName gave out, so no copy replaces a file.
    fs::CopyBatch copies_{fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush};
};

} // namespace dt
