// What every step of an export knows of the project it reads, the writers of the delivery XML files
// and the special-provision files alike: the project database and folder, the check mode, the
// standard code that picks the format, the abort flag, the findings, and the caller's workspace.
#pragma once

#include "exchange/CErrorLog.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <cstdint>

namespace dt {

class ExportSource
{
public:
    // Full path of the project database index.dt; the project folder is the text before its last
    // separator, and every source path is built on it.
    QString DatabaseFile() const { return databaseFile_; }
    void setDatabaseFile(const QString &path);
    // Check mode: the export runs for the data check. Nothing is then written into the project (no
    // file dates, no delivery names) and it is opened read-only.
    bool DataCheck() const { return dataCheck_; }
    void setDataCheck(bool on) { dataCheck_ = on; }
    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    bool AbortFlag() const { return abort_; }
    void Abort() { abort_ = true; }
    CErrorLogs &ErrorLogs() { return errorLogs_; }
    // A workspace of the caller's to use instead of a new one; a database it holds open on the
    // project is used as it is, so that the caller's connection does the writing.
    dao::WorkspacePtr ReferWorkspace() const { return referWorkspace_; }
    void setReferWorkspace(const dao::WorkspacePtr &ws) { referWorkspace_ = ws; }

protected:
    // The project folder, as stored paths write it.
    QString projectFolder() const { return projectFolder_; }

    CErrorLogs errorLogs_;

private:
    QString databaseFile_;
    QString projectFolder_;
    bool dataCheck_ = false;
    std::int32_t standardType_ = 0;
    bool abort_ = false;
    dao::WorkspacePtr referWorkspace_;
};

} // namespace dt
