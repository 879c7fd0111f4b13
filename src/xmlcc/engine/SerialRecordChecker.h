// The documents whose records are one named item with original files and notes (construction
// plans, facility documents): the serial numbers that make a record, the record's own checks and
// the body walk of both families. A document's checker gives the names, item codes and the list
// the records are kept in.
#pragma once

#include "xmlcc/engine/DocumentChecker.h"

#include <QSet>

namespace dt::xmlcc {

struct SerialRecordProfile
{
    QString recordElement; // "施工計画書情報"
    QString nameElement;   // "施工計画書名称"; empty when the record's own fields test the name
    QString nameSwitch;    // "PlanName": the switch (after the prefix) that makes the name required
    std::int32_t nameLength = 254;
    // Item codes: the record missing, the serial, the name, no original-file block, a repeated
    // 'その他', the software-maker tag under the root (03 family; 0 in the 02 family).
    std::int32_t recordItem = 1, serialItem = 2, nameItem = 6, orgFileItem = 19, otherItem = 26, makerTagItem = 31;
};

class SerialRecordChecker : public DocumentChecker
{
public:
    SerialRecordChecker(DocumentProfile profile, SerialRecordProfile records)
        : DocumentChecker(std::move(profile)), records_(std::move(records))
    {
    }

protected:
    // A new record under the running number; its original-file list (nullptr when the key is taken).
    virtual COrgFileInfo2s *NewRecord(std::int32_t number) = 0;
    // The serial text and the name go to the record made last, the one the current serial made.
    virtual void KeepRecordTexts(const QString &serial, const QString &name) = 0;

    void CheckDocumentBody(const xml::Node *root) override;
    // Elements of the record beside the serial and the name, tallied by the walk.
    virtual QStringList ExtraLeaves() const { return {}; }
    // Blocks of the record beside the serial, the original files and 'その他', handed over as met.
    virtual std::vector<Block> ExtraBlocks() { return {}; }
    // Runs right after a serial made a new record, with the record element.
    virtual void RecordAccepted(const xml::Node *) {}
    // The record's own fields, tested after its name and before its blocks' presence.
    virtual void CheckRecordFields(const QHash<QString, Tally> &) {}
    // One original-file block of the record; by default the frame's.
    virtual void CheckRecordOrgFile(const xml::Node *element, COrgFileInfo2s &files, int ordinal)
    {
        CheckOrgFileInfo(element, files, ordinal);
    }

private:
    void CheckRecord(const xml::Node *record);
    void AcceptSerial(const QString &text, const xml::Node *record);

    SerialRecordProfile records_;
    QSet<std::int32_t> serials_;
    std::int32_t counter_ = 0;
    COrgFileInfo2s *currentFiles_ = nullptr;
};

} // namespace dt::xmlcc
