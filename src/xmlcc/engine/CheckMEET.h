// The check of a civil delivery's meeting records (MEET\MEET.XML), one checker per guideline family;
// the records it accepts are kept for the result window with their links, references and files.
#pragma once

#include "xmlcc/engine/SerialRecordChecker.h"

namespace dt::xmlcc {

class CheckMEET : public SerialRecordChecker
{
public:
    const CMeetInfo2s &MeetInfoDt() const { return meets_; }

protected:
    CheckMEET(bool family03);
    COrgFileInfo2s *NewRecord(std::int32_t number) override;
    void KeepRecordTexts(const QString &serial, const QString &name) override;
    QStringList ExtraLeaves() const override;
    std::vector<Block> ExtraBlocks() override;
    void RecordAccepted(const xml::Node *record) override;
    void CheckRecordFields(const QHash<QString, Tally> &found) override;
    const std::vector<ItemPlace> &ItemPlaces() const override;

private:
    void CheckMeetSerialLinks(const xml::Node *record);
    void CheckMeetReferences(const xml::Node *element);
    void CheckDate(const Tally &date, const QString &tag, const QString &requiredSwitch, const QString &periodSwitch,
                   std::int32_t valueItem, std::int32_t periodItem);
    CMeetInfo2 *current() const;

    bool family03_;
    CMeetInfo2s meets_;
};

class CheckMEET03 : public CheckMEET
{
public:
    CheckMEET03() : CheckMEET(true) {}
};

class CheckMEET02 : public CheckMEET
{
public:
    CheckMEET02() : CheckMEET(false) {}
};

} // namespace dt::xmlcc
