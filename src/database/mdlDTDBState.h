// The state the project database layer keeps for the process (one instance), shared by the
// lifecycle, the table access and the settings records. Nothing outside the layer includes it.
#pragma once

#include "database/mdlDTDB.h"

namespace dt::dtdb {

struct State
{
    dao::WorkspacePtr workspace;
    dao::DatabasePtr projectDB;
    QString projectFolder;      // without trailing backslash; empty when none
    QString projectShortFolder;
    bool readOnly = false;
    std::int32_t transDepth = 0;
    bool levelRolledBack = false; // a level of the open outer transaction was rolled back or failed
    bool failureShown = false;    // the user has been told that the open outer transaction failed
    OptionRecord optionRecord{};
    OptionRecord workRecord{};
    StandardTypes standardTypes{};
    QObject *inetUpdate = nullptr;
    DatabaseHooks hooks;
    ui::Feedback *feedback = nullptr; // the one the layer was started with
};

State &state();

// Where the layer's messages go: the feedback the layer was started with; before it was started,
// the program's log.
ui::Feedback &Feedback();

// Raises 60001 "データベースが初期化されていません。" when no project database is open.
void RequireProjectDB();

// Rolls back every open level of the workspace (none is ever committed for its owner) and tells
// the user once when they held changes; the depth becomes 0.
void RollbackOpenLevels();

} // namespace dt::dtdb
