/*
 * Gathers the library's masters into one value and opens those named by path, tying each opened
 * database to an object that closes it.
 */
#include "info/construction/readers/RegistrationMasters.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "info/construction/db/mdlDT1DB.h"

namespace dt {

RegistrationMasters InfoRegistrationMasters()
{
    // The two lambdas put off fetching the code master and the standards until a reader asks for
    // them.
    return {GetInfoWorkspace(), GetOrderMasterPath(), GetOldOrderMasterPath(), GetAddressMasterPath(),
            [] { return GetTecrisCodeDB(); }, [] { return GetInfoStandardTypes(); }};
}

RegistrationMaster::RegistrationMaster(const RegistrationMasters &masters, const QString &path)
{
    if (!masters.workspace || !FileExists(path))
        return;
    try {
        db = masters.workspace->OpenDatabase(NativePath(GetShortPath(path)), false, true);
    } catch (const RuntimeError &) {
        db.reset();
    }
}

RegistrationMaster::~RegistrationMaster()
{
    if (db)
        Ignoring([&] { db->Close(); });
}

RegistrationMaster &RegistrationMaster::operator=(RegistrationMaster &&other) noexcept
{
    if (this != &other) {
        // The old database is closed before its handle is overwritten, as the destructor will then
        // see only the new one.
        if (db)
            Ignoring([&] { db->Close(); });
        db = std::move(other.db);
    }
    return *this;
}

} // namespace dt
