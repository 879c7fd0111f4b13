// The building-works import driver: a delivered building-works data set (index code 14; one folder,
// DISK1..n folders side by side, or discs inserted one after another) becomes a new project. It
// makes index.dt and photo.dt from the templates, writes the applied standards the wizard detected,
// has the index reader and then the reader of each of the ten kinds take in its management file,
// and copies the files each kind lists into the project's building folders. Everything the readers
// write is one transaction of the import: a failed import leaves no half-filled tables.
#pragma once

#include "xmlxc/import/ImportUnit.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportBuildReader;

class ImportUnitB : public ImportUnit
{
public:
    ImportUnitB(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback);
    ~ImportUnitB() override;

    // The applied standards detected on the delivery, written into both new databases.
    void SetImportStandardTypes(const StandardTypes &standards) { standards_ = standards; }

private:
    bool run() override;
    // The database made from its template; nullptr, told, when it cannot be.
    dao::DatabasePtr makeDatabase(const QString &templateName, const QString &fileName);
    // A new database brought up to date and given the standards record; false, told, when the
    // upgrade fails.
    bool upgradeDatabase(const dao::DatabasePtr &db, const QString &fileName, bool photo);
    bool readIndex();
    bool readKind(int kind);
    // Runs a reader with the driver's workspace; its log and cut mark join the driver's.
    bool runReader(ImportBuildReader &reader);
    void failWithBox(const QString &line);
};

} // namespace dt
