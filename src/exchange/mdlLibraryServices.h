// Small services of the exchange library beside the export: registering a component library anew,
// and bringing the stored dates of a kind's original files up to the files on disk before a writer
// lists them.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace dt {

// Unregisters or registers the component library (unloads or loads its plugin) and waits for it;
// true when the library file exists and the step ran.
bool RegisterDllFile(const QString &libraryPath, bool unregister);

// Sets the Date column of every row of the source (a table name, or a SELECT of FileName and Date
// whose "?" marks take `values`) whose file lies in the folder to that file's last-write time.
// A row whose file is missing or whose time cannot be read keeps its date; a row that cannot be
// written is passed over. Returns the first write fault, so that a caller can tell a locked
// project from one without files (nullptr when every write went through).
std::unique_ptr<RuntimeError> RefreshFileDates(const dao::DatabasePtr &db, const QString &source, const QString &folder,
                                               const QVariantList &values = {});

} // namespace dt
