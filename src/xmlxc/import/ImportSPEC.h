// The special-provision files of a delivery: every file directly in DRAWINGS\SPEC of the medium becomes
// a row of the ordering drawings' special-provision list, numbered by name, and is listed for the copy.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

namespace dt {

class ImportSPEC : public ImportDocumentReader
{
public:
    QString DirSPEC() const { return dir_; }
    void setDirSPEC(const QString &folder) { dir_ = folder; }
    // True also when the folder is missing or empty.
    bool ImportSPECFiles();

protected:
    QString ManagementFile() const override { return dir_; }
    QString RootName() const override { return QString(); }
    bool AcceptsVersion(const QString &) const override { return true; }
    QString VersionLabel() const override { return QString(); }
    void Walk(const xml::Node *) override {}

private:
    QString dir_;
};

} // namespace dt
