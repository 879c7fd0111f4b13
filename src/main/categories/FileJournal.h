// The files one change of the records puts into the category folders or takes out of them, written
// down in the project's work folder before the first of them is touched. When the change ends its
// files are settled by one rule: temporary copies go; a copy placed under its own name stays only
// if the change was committed; a file the change takes from a record goes to the trash only once no
// record names it, and never when the change was rolled back. A change that never ended (its
// program killed, its machine without power) is settled by the same rule, asking the records, the
// next time the project is opened.
#pragma once

#include "platform/fs/ProjectWork.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace dt {


// What keeps a file: a record of `table` naming `name` in `field`; with `byBase`, a record naming
// any file of the same base name (a drawing file's image companions are kept so).
struct FileKeeper
{
    QString table;
    QString field;
    QString name;
    bool byBase = false;
};

// Whether a record keeps the file (the names compared without regard to letter case); a record whose
// `exceptField` holds `exceptId` does not count. Raises when the table cannot be read.
bool IsFileKept(const FileKeeper &keeper, const QString &exceptField = {}, std::int32_t exceptId = 0);

class FileJournal
{
public:
    // Begins the journal of one change in the open project; raises when it cannot be written, as
    // the change could then not be undone after a stop.
    FileJournal();
    // Settles the change's files: as committed once Committed() was called, else as rolled back.
    ~FileJournal();
    FileJournal(const FileJournal &) = delete;
    FileJournal &operator=(const FileJournal &) = delete;

    // A name for a temporary copy in a native folder that no other program holds: the file is made
    // there, empty, and it and the names its companions take (its base name with each of
    // `companionExts`) go with the change. Empty when no file can be made there.
    QString TemporaryName(const QString &nativeFolder, const QStringList &companionExts = {});
    // Copies about to be put under these names, kept if the change is committed.
    void Placing(const QStringList &nativePaths, const FileKeeper &keeper);
    // Names noted by Placing that the copies could not take, another program's files standing
    // there: those files are their owners' and stay whatever becomes of this change.
    void TakenByAnother(const QStringList &nativePaths);
    // Files the change takes from its records: to the trash after the commit, unless kept still;
    // left where they are when the change is rolled back.
    void Leaving(const QStringList &nativePaths, const FileKeeper &keeper);
    // The change's records are committed.
    void Committed() { committed_ = true; }

    struct Entries;

private:
    void write(const QString &lines);
    // Lines of one kind for the paths inside the project.
    void note(char kind, const QStringList &nativePaths, const FileKeeper &keeper);

    std::unique_ptr<Entries> entries_;
    bool committed_ = false;
};

// Settles the changes that programs stopped half-way left unsettled in the open project, once no
// program is at work on its files (else at a later opening). Called when a project has been opened.
void SettleFileJournals();

// Settles the journals of this program whose changes ended inside an outer transaction level, once
// no level is open any more.
void SettleHeldFileJournals();

} // namespace dt
