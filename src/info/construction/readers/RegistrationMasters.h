// What the registration-file readers look codes up in: the orderer masters, the address master, the
// TECRIS code master and the open project's applied standards, each as the information library
// holds it. Tests and other hosts hand in masters of their own.
#pragma once

#include "common/Guideline.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <functional>

namespace dt {

struct RegistrationMasters
{
    dao::WorkspacePtr workspace;      // where the masters opened by path are opened, read-only
    QString orderMaster;              // Order3.dat
    QString oldOrderMaster;           // Order.dat, the orderer codes of CORINS layout 4
    QString addressMaster;            // Address.dat
    std::function<dao::DatabasePtr()> tecrisCodes; // Tecris.dat, none when not available
    std::function<StandardTypes()> standards;       // raises 60001 without an open project
};

// The information library's masters and project.
RegistrationMasters InfoRegistrationMasters();

// A master opened by path read-only in the workspace for one look-up (or one file), closed again
// when released; `db` is none when it cannot be opened.
class RegistrationMaster
{
public:
    RegistrationMaster() = default;
    RegistrationMaster(const RegistrationMasters &masters, const QString &path);
    ~RegistrationMaster();
    RegistrationMaster(const RegistrationMaster &) = delete;
    RegistrationMaster &operator=(const RegistrationMaster &) = delete;
    RegistrationMaster(RegistrationMaster &&other) noexcept : db(std::move(other.db)) {}
    RegistrationMaster &operator=(RegistrationMaster &&other) noexcept;
    explicit operator bool() const { return bool(db); }

    dao::DatabasePtr db;
};

} // namespace dt
