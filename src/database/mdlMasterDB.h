// The master candidate lists of KojiInfo.dat: the names users picked or typed before, one table per
// list, offered again in the drop-downs and list boxes of every project. Also the projects root and
// the define folder. The master stays open read-only and is reopened for writing only for one append.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace dt {

// ---- List codes ----------------------------------------------------------------------------------

// The table of a single-name list (codes 0-35, 38, 39, 42-100); empty for any other code.
QString GetCandidateTableName(std::int32_t code);
// The table of a name-pair list (36, 37, 40, 41); empty for any other code.
QString GetDrawingUserTableName(std::int32_t code);

// ---- The master database -------------------------------------------------------------------------

// This user's KojiInfo.dat ("Data\KojiInfo.dat", made from the shipped one on first use).
QString GetMasterDBPath();
// Opens the master in the program's workspace (read-only as asked; read-only when it cannot be
// opened for writing) and runs the master upgrade unless that upgrade is what asked. A missing file
// is reported; other faults leave the master closed without a message.
void OpenMasterDB(bool readOnly);
void CloseMasterDB();
dao::DatabasePtr GetMasterDB();
bool IsMasterDBReadOnly();

// The mark that keeps the master upgrade from starting again from its own reopenings.
bool IsMasterUpgradeRunning();
void SetMasterUpgradeRunning(bool running);

// ---- Candidate lists -----------------------------------------------------------------------------

// The names of the list in display order, each preceded by the separator; the separator alone for
// an empty list; empty for a code that names no single-name list and after an engine fault (shown).
QString GetCandidateList(std::int32_t code, const QString &separator);
// Appends the trimmed name at the end of the list; false (nothing written) for a blank name, an
// unknown code or a name the list already holds, and after a fault (rolled back and shown).
bool AddCandidateName(std::int32_t code, const QString &name);
// Appends the pair to a name-pair list; with mode 1 an existing first name gets its second name
// replaced instead. False for another code, for an existing first name with another mode, and
// after a fault (rolled back and shown).
bool AddDrawingUserName(std::int32_t code, const QString &firstName, const QString &secondName, std::int16_t mode);

// The pairs of a name-pair list (first and second name) in display order; nothing for another code
// or while the master is not open. Raises when the list cannot be read.
std::vector<std::pair<QString, QString>> GetDrawingUserPairs(std::int32_t code);

// Whether two list names count as the same: letter case, full and half width and hiragana against
// katakana make no difference.
bool IsSameCandidateName(const QString &a, const QString &b);

// ---- Folders -------------------------------------------------------------------------------------

// The projects root: Common\DataPath when it names an existing folder, else "工事データ" in the
// documents folder (the home folder when there is none; never the install folder), created when
// createDefault is true.
QString GetDataRootFolder(bool createDefault);
// The install folder + "\define"; empty when the install folder is not known.
QString GetDefineFolder();

// Fills in the master and software steps of the project database layer's start-up and shut-down.
void InstallMasterDatabaseHooks(DatabaseHooks &hooks);

} // namespace dt
