// The master editor library's databases: the engine workspace it takes once, and the three slots
// (candidate master, photo-information master, work-type folder database) that the MasterEditor
// objects fill and empty. The slots belong to the library, not to an object, and hold their file
// exclusively while open, so nothing else changes the lists a window reads and rewrites.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>

namespace dt::master {

enum class Slot { KojiInfo, PicInfo, Folder };

// The engine's default workspace, taken on first use; none when the engine gives none.
dao::WorkspacePtr GetMasterWorkspace();

// Empties the slot, then opens the file exclusively for writing into it. Raises the engine's fault
// (file missing, held by another connection, read-only, not a database); the slot stays empty.
void OpenSlot(Slot slot, const QString &path);
// Empties the slot; releasing the database closes it.
void CloseSlot(Slot slot);
// The slot's database; none while it is empty.
dao::DatabasePtr SlotDatabase(Slot slot);

} // namespace dt::master
