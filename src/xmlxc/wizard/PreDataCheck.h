// The checks the export wizard runs before it leaves a kinds page: every chosen kind has records,
// the records name their files, the files are in the project folder and, for drawings, the
// delivery names are set and unique. Each problem is put to the user, who ignores it, ignores all
// further problems or stays on the page to mend the data. The databases are only read.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace dt {

// A database opened only to be read, with the workspace that keeps it open; empty when the file
// is missing or cannot be opened.
struct ReadOnlyDatabase
{
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
    explicit operator bool() const { return bool(db); }
    const dao::DatabasePtr &operator->() const { return db; }
};
ReadOnlyDatabase OpenReadOnly(const QString &path);

// The civil check's dialog (button type 2): 0 ignore all, 1 ignore this problem, 2 stay.
using CivilCheckDialog = std::function<int(int buttonType, const QString &message)>;
// The building check's dialog: 0 stay, 1 ignore this problem, 2 ignore all. Icons: 3 exclamation,
// 4 information.
using BuildingCheckDialog = std::function<int(const QString &message, int icon)>;

namespace building_answer {
inline constexpr int Stay = 0;
inline constexpr int Ignore = 1;
inline constexpr int IgnoreAll = 2;
} // namespace building_answer

struct CivilCheckKinds
{
    bool meet = false, plan = false, othrs = false, facility = false;
    bool drawingS = false, spec = false, drawingF = false, photo = false;
    bool hasFacilityKind = false;
    QString specKindName, facilityKindName;
};

// True lets the wizard go on; false keeps it on the page: the user stayed, the project did not open
// (no further message), or a table could not be read (told through the message seam, also after
// "ignore all"). `missing`, when given, receives every file the records name that the check found
// missing (its path in the project folder) when the check passes, for the user has then chosen to
// go on without each of them, one by one or all at once; nothing when it fails.
bool CheckCivilData(const QString &projectFolder, const CivilCheckKinds &kinds, const CivilCheckDialog &dialog,
                    QStringList *missing = nullptr);

// The building boxes 0 to 11; boxes 0 and 11 have nothing to check.
bool CheckBuildingData(const QString &projectFolder, const std::array<bool, 12> &boxes, const BuildingCheckDialog &dialog);
// One building kind (1 to 10 except 8) and the completion drawings (8): the last answer, 1 when
// nothing was found or the kind's table cannot be read.
int CheckBuildKind(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog, int kind);
int CheckBuildDrawF(const dao::DatabasePtr &db, const QString &projectFolder, const BuildingCheckDialog &dialog);

} // namespace dt
