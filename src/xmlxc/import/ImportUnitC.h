// The civil import driver: a delivered civil data set (one folder, DISK1..n folders side by side, or
// discs inserted one after another) becomes a new project. It makes index.dt and photo.dt from the
// templates, has each reader take in its management file and copies the files they list. Everything
// the readers write is one transaction of the import: a failed import leaves no half-filled tables.
#pragma once

#include "exchange/StandardVersion.h"
#include "xmlxc/import/ImportUnit.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportReader;
class OrgFolders;

class ImportUnitC : public ImportUnit
{
public:
    ImportUnitC(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback);
    ~ImportUnitC() override;

    // The DTD_version attribute of a file's root element (name compared without regard to case);
    // empty when the file is missing, cannot be read or has none.
    static QString DtdVersion(const QString &path);

private:
    struct DocumentStep;

    bool run() override;
    bool openDatabases();
    bool readIndex();
    bool readDocument(const DocumentStep &step);
    bool readSpecFiles();
    bool readPhotos();
    bool cancelCheck(float percent);
    // Runs a reader's ImportXML with the driver's workspace and takes its log and cut flag.
    bool runReader(ImportReader &reader);
    void fail(const QString &text, bool messageBox);
    const StandardVersion &detected();

    // Whether the index names the folder of a management file ("MEET\\MEET.XML"): a delivery of the 03
    // family names each folder it holds, so a file of a folder it does not name is read when a known
    // medium holds it and not asked for when none does.
    bool indexNamesFolderOf(const QString &relative) const;

    bool facility_ = false;
    std::unique_ptr<OrgFolders> othrsOrgFolders_;
    bool foldersNamed_ = false; // the index read tells which folders the delivery holds
    QStringList namedFolders_;
    // What the standard detection found, per medium folder.
    QHash<QString, std::shared_ptr<StandardVersion>> detections_;
};

} // namespace dt
