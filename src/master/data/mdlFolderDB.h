// The work-type folder database: work types (level 0, tFolder1), their kinds (level 1, tFolder2)
// and the kinds' details (level 2, tFolder3), each a name with its reading and a code that is
// unique under its parent. Names and readings go into every statement as bound values.
#pragma once

#include "platform/dao/Dao.h"

#include <QList>
#include <QString>

namespace dt::master {

struct FolderEntry
{
    int code = 0; // the entry's own code at its level (code1, code2 or code3)
    QString name;
    QString kana;
};

// The parents that place an entry: the work type's code1 and, from level 2, the kind's code2 (0 where
// a level has no such parent or none is chosen).
struct FolderParent
{
    int code1 = 0;
    int code2 = 0;
};

// Work types and the kinds of one work type, by reading (for the choosers).
QList<FolderEntry> ReadWorkTypes(const dao::DatabasePtr &db);
QList<FolderEntry> ReadKinds(const dao::DatabasePtr &db, int code1);

// The entries of a level under the parent, by reading, whose reading matches the engine's LIKE
// pattern; every entry when the pattern is empty.
QList<FolderEntry> ListFolderEntries(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &pattern);

// The highest code of the level under the parent, plus 1 (1 for the first).
int NextFolderCode(const dao::DatabasePtr &db, int level, FolderParent parent);
// Whether an entry of the level under the parent has that name, as the database compares texts
// (without regard to letter case).
bool FolderNameExists(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name);
// The code of the entry of that name under the parent; 0 when there is none.
int FolderCodeOfName(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name);

void InsertFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const FolderEntry &entry);
// The entry named oldName under the parent gets the new name and reading; its code stays.
void RenameFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &oldName,
                       const QString &newName, const QString &kana);
// Deletes the entry named under the parent and every entry below it.
void DeleteFolderEntry(const dao::DatabasePtr &db, int level, FolderParent parent, const QString &name);

} // namespace dt::master
