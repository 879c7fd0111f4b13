// The check of the other documents (OTHRS\OTHRS.XML) of the 02 guideline family: a flat list of
// documents, each with its serial, name, kind, storage place and original files named by the
// PRG/CHK rule; the documents it accepts are kept as records for the result window.
#pragma once

#include "xmlcc/engine/SerialRecordChecker.h"

namespace dt::xmlcc {

class CheckOTHRS02 : public SerialRecordChecker
{
public:
    CheckOTHRS02();
    const COthrsInfos &OthrsInfoDt() const { return othrs_; }

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
    COrgFileInfo2s *NewRecord(std::int32_t number) override;
    void KeepRecordTexts(const QString &serial, const QString &name) override;
    QStringList ExtraLeaves() const override;
    void CheckRecordFields(const QHash<QString, Tally> &found) override;
    void CheckRecordOrgFile(const xml::Node *element, COrgFileInfo2s &files, int ordinal) override;

private:
    COthrsInfos othrs_;
};

} // namespace dt::xmlcc
