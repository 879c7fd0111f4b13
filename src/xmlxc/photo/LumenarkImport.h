// Taking in the data of the photo-management application Lumenark: its data file "Photo.lkg" (a
// database of the photo database's layout) with the PHOTO folder beside it, either as the project's
// photo data (replace, new project) or merged photo by photo into the project's (add), with new ids
// and file names. Like the delivered-photo import it works on a copy or in one transaction, so that a
// failed or stopped reading leaves the project as it was. A data file of the Windows program's own
// database format cannot be read here and is refused by its header before anything is copied.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/import/IImportOwner.h"
#include "xmlxc/photo/PhotoImportTarget.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace dt {

// Whether the file begins as a database of the old Windows engine does (Jet or ACE).
bool IsOldJetDatabase(const QString &path);
// What the user is told about such a file.
QString OldJetDatabaseMessage(const QString &path);

// What the photo wizard shows of a chosen data file before the reading.
struct LumenarkSummary
{
    bool lumenark = false;            // tSYSINFO names Lumenark with major version 4
    QString number, name, begin, end; // tManageInfo: KojiNo, KojiName, KojiBegin, KojiEnd (empty without a row)
};
// Reads the data file at the (native) path; the project texts only when it is Lumenark's. Raises
// when the file cannot be opened or read.
LumenarkSummary ReadLumenarkSummary(const QString &dataFile);
// The bytes of the picture files of the photos marked for the delivery and of their drawing files,
// as far as they are in the PHOTO folder beside the data file; a fault of the data file's reading
// ends the count with what it had.
qint64 LumenarkExportedFileBytes(const QString &dataFile);

// A print font of Lumenark's settings ("name,size,bold,italic,underline,colour").
struct PrintFont
{
    QString name;
    double size = 10;
    bool bold = false, italic = false, underline = false;
    std::int32_t colour = 0;
};
// The setting "PrtFontA" (type 0) or "PrtFontB" (type 1) + number of Lumenark's "Print" section.
// False for another type or a text that does not split into the six parts.
bool GetRegFontSetting(PrintFont &font, int number, int type);
// The text as rich text in the font (in the plain font when there is none).
QString RichTextOf(const QString &text, const PrintFont *font);

// One folder of the data file as the hidden folder tree holds it; the root has key "koji".
struct LumenarkFolderNode
{
    QString key, text, tag;
    std::int32_t folderId = 0;
    int depth = 1; // the root 1
    bool checked = true;
};

class LumenarkImport
{
public:
    // A source it refuses and a target it cannot prepare or put in place are told through `feedback`.
    LumenarkImport(IImportOwner &owner, ui::Feedback &feedback) : owner_(owner), feedback_(feedback) {}

    // The chosen "Photo.lkg".
    void setSourceFile(const QString &path) { sourceFile_ = path; }
    void setMode(PhotoImportTarget::Mode mode) { mode_ = mode; }
    // The open project's folder (replace, add) or the new project's.
    void setProjectFolder(const QString &folder) { projectFolder_ = folder; }
    void setImportKoji(bool importKoji) { importKoji_ = importKoji; }

    // The whole reading. False when it failed or was stopped; the failures are in FailureLines.
    bool Run();
    const QStringList &FailureLines() const { return failures_; }
    // What the user should know of a reading that succeeded (old photos the trash did not take).
    const QStringList &Notes() const { return notes_; }

    // The data file's folders in tree order (the root first, each folder before its subfolders);
    // empty when the data file cannot be read.
    std::vector<LumenarkFolderNode> BuildSourceFolderTree();

private:
    bool run();
    bool copyPhotoFolder(const QString &workFolder);
    void collectFilesRecursive(QStringList &list, const QString &folder);
    bool appendManageTables();
    bool copySokutenSettings();
    bool mergeFolderTree();
    bool copyPhotoProductData(std::int32_t target, std::int32_t source, const QStringList &names, float progressBase);
    std::int32_t copyManagedTable(std::int32_t sourceTableId);
    std::int32_t insertPhoto(const QStringList &fields, QVariantList values);
    // The first name stem (+ extension) free in the project's PHOTO subfolder for every file of a set.
    QString claimFileSet(const QString &sub, const QString &prefix, std::int32_t first, bool numberFromFirst);
    bool copyPhotoFileSet(const QString &source, const QString &target);
    bool nameAccepted(const QString &kind, const QString &name);
    void writeNewProjectStandards(const dao::DatabasePtr &indexDb);
    void failure(const QString &line) { failures_ << line; }
    bool cancelled();

    IImportOwner &owner_;
    ui::Feedback &feedback_;
    QString sourceFile_, projectFolder_, sourceFolder_;
    PhotoImportTarget::Mode mode_ = PhotoImportTarget::Mode::New;
    bool importKoji_ = false;
    QStringList failures_, notes_;
    std::unique_ptr<PhotoImportTarget> target_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr work_, source_, index_;
    std::vector<LumenarkFolderNode> tree_;
    // What a PHOTO subfolder of the project holds while the reading fills it: the names it held
    // when first asked and the stems claimed since (both folded for case), and where the search
    // for a number from the first one ended last.
    struct TakenNames
    {
        QSet<QString> files, stems;
        std::int32_t searchedFrom = 0, nextFree = 0;
    };
    QHash<QString, TakenNames> taken_;
};

} // namespace dt
