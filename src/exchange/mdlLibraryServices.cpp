// Registration and the refresh of original files' dates.
#include "exchange/mdlLibraryServices.h"

#include "common/basFileIO.h"
#include "common/mdlCreateObject.h"
#include "database/mdlDTDB.h"
#include "common/basErrTrap.h"

namespace dt {

bool RegisterDllFile(const QString &libraryPath, bool unregister) { return RunRegSvr32(libraryPath, unregister); }

std::unique_ptr<RuntimeError> RefreshFileDates(const dao::DatabasePtr &db, const QString &source, const QString &folder,
                                               const QVariantList &values)
{
    // This also goes back empty when there is no database or the source cannot be opened, so an
    // empty answer does not prove that rows were updated.
    std::unique_ptr<RuntimeError> firstFault;
    if (!db)
        return firstFault;
    dao::RecordsetPtr rs;
    try {
        rs = values.isEmpty() ? db->OpenRecordset(source) : db->OpenRecordset(source, values);
    } catch (const RuntimeError &) {
        return firstFault;
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        // The try stands inside the loop so that a fault costs one row only; MoveNext in the loop
        // header still runs after it and after a continue.
        try {
            const QString name = DBText(rs->Value(QStringLiteral("FileName")));
            const QString path = folder + u'\\' + name;
            QDateTime created, accessed, written;
            // The name test comes first, so that a name failing it is never looked up on disk.
            if (!IsNameInsideFolder(name) || !FileExists(path) || !GetFileTimes(path, created, accessed, written))
                continue;
            rs->Edit();
            rs->SetValue(QStringLiteral("Date"), written);
            rs->Update();
        } catch (const RuntimeError &e) {
            // An edit left open by the failed write is dropped before the loop moves on.
            Ignoring([&] {
                rs->CancelUpdate();
            });
            if (!firstFault)
                firstFault = std::make_unique<RuntimeError>(e);
        }
    }
    return firstFault;
}

} // namespace dt
