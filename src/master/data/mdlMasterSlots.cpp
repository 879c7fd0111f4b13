// Slot state lives here for the whole library. The file is handed over as the database's name, not
// inside the connect string, where a ';' in a folder name would end the path early.
#include "master/data/mdlMasterSlots.h"

#include "common/basFileIO.h"

#include <array>

namespace dt::master {

namespace {

struct SlotState
{
    bool workspaceTaken = false;
    dao::WorkspacePtr workspace;
    std::array<dao::DatabasePtr, 3> databases;
};

SlotState &state()
{
    static SlotState s;
    return s;
}

dao::DatabasePtr &slotOf(Slot slot)
{
    return state().databases[std::size_t(slot)];
}

} // namespace

dao::WorkspacePtr GetMasterWorkspace()
{
    SlotState &s = state();
    if (!s.workspaceTaken) {
        s.workspaceTaken = true;
        try {
            s.workspace = dao::DBEngine::DefaultWorkspace();
        } catch (const RuntimeError &) {
            s.workspace.reset(); // every later open fails
        }
    }
    return s.workspace;
}

void OpenSlot(Slot slot, const QString &path)
{
    CloseSlot(slot);
    const dao::WorkspacePtr ws = GetMasterWorkspace();
    if (!ws)
        throw RuntimeError(91, QStringLiteral("DAO.Workspace"), QStringLiteral("データベースエンジンを使用できません。"));
    slotOf(slot) = ws->OpenDatabase(NativePath(path), true, false, QStringLiteral("MS Access;pwd="));
}

void CloseSlot(Slot slot)
{
    dao::DatabasePtr &db = slotOf(slot);
    if (db) {
        db->Close();
        db.reset();
    }
}

dao::DatabasePtr SlotDatabase(Slot slot)
{
    const dao::DatabasePtr &db = slotOf(slot);
    return db && db->IsOpen() ? db : nullptr;
}

} // namespace dt::master
