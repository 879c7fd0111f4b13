// The index file of a building-works delivery (INDEX_C.XML of the B01 guideline) read into the new
// project: the project record, its kinds of work, facilities with their buildings, reserve lines and
// the software information; and the medium's number and the media count, which tell the driver the
// DISK folders beside the first one.
#pragma once

#include "xmlxc/import/ImportBuildReader.h"

#include <cstdint>

namespace dt {

class ImportINDEX_B01 : public ImportBuildReader
{
public:
    std::int32_t MediaNo() const { return mediaNo_; }
    std::int32_t MediaCount() const { return mediaCount_; }

    // The date rule of the project's period: a compact date (yyyymmdd) stays, any other date text
    // becomes yyyymmdd, anything else (the empty text too) becomes empty and sets *cut.
    static QString NormalizeImportDate(const QString &value, bool *cut);

protected:
    QString RootName() const override { return QStringLiteral("constdata"); }
    void Walk(const xml::Node *root) override;

private:
    void readBasics(const xml::Node *group);
    void readKoji(const xml::Node *group);
    void readFacility(const xml::Node *group);
    // The cut values of a group written into the tKOJI row.
    void writeKoji(const FieldValues &values);

    std::int32_t mediaNo_ = 0;
    std::int32_t mediaCount_ = 0;
};

} // namespace dt
