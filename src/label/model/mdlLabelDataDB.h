// The label designer's reading of the project database, and the only place it holds SQL: the
// project's record (tKOJI, or tGYOMU of a design-work project), its place addresses and its applied
// standards, read shared and read-only in the designer's own workspace while the main program keeps
// its connection open. Nothing here writes the database.
#pragma once

#include "label/model/LabelProjectData.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace dt::label {

// A workspace of the designer's own (user "admin").
dao::WorkspacePtr CreateLabelDataWorkspace();

// The project database of the folder: "design.dt" for design work (showType 2), else "index.dt";
// empty when the folder is empty or the file does not exist.
QString GetProjectDatabasePath(const QString &projectFolder, std::int32_t showType);

// Everything a refresh of the label data reads: the applied standards (as the database layer reads
// them: DataType 9, 4 or 2, all zero when none), the first row of the project table
// and the address rows in "vno, id" order. Nothing, with the reason in `error`, when the database
// cannot be opened or a table cannot be read.
std::optional<LabelProjectSource> ReadLabelProjectSource(const dao::WorkspacePtr &workspace, const QString &databasePath,
                                                         std::int32_t showType, QString *error);

} // namespace dt::label
