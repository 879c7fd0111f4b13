// Serial numbers and the record walk shared by the plan and facility checkers. A serial is read as
// its leading number rounded halves to even; a number seen before, or none above 0, makes no record,
// and nothing of a record without one is examined or registered.
#include "xmlcc/engine/SerialRecordChecker.h"

#include "common/mdlValueRules.h"

namespace dt::xmlcc {

// Walks the record elements of the body and makes one record for each new serial above 0.
// CheckRecord clears the current record, then its walk calls AcceptSerial when the serial is met,
// so the blocks that follow are judged by the id just set; the field tests run after the walk, on
// its tallies. The 02 family takes the base class's body walk, while the 03 family is walked here
// and has its software-maker tags tested too. serials_ and counter_ are never reset, so a
// duplicate is found across all records the checker sees.
void SerialRecordChecker::CheckDocumentBody(const xml::Node *root)
{
    const auto recordCheck = [this](const xml::Node *e) { CheckRecord(e); };
    if (!Profile().family03) {
        CheckDocumentBody02(root, recordCheck);
        return;
    }
    const QString makerTag = QStringLiteral("ソフトメーカ用TAG");
    const auto found = Walk(root, {makerTag}, {{records_.recordElement, recordCheck}});
    if (found.value(records_.recordElement).count == 0)
        AddItemError(kMessageLine, Missing(records_.recordElement), records_.recordItem);
    if (Master())
        for (const QString &text : found.value(makerTag).texts)
            CheckText(text, 6, 254, records_.makerTagItem);
}

void SerialRecordChecker::AcceptSerial(const QString &text, const xml::Node *record)
{
    const std::int32_t number = ValLong(text);
    currentRecordId_ = number;
    if (number <= 0)
        return;
    // Numbers are compared, not texts: "007" after "7" is a duplicate.
    if (serials_.contains(number)) {
        AddItemError(kMessageLine,
                     QStringLiteral("シリアル番号 '") + QString::number(number) + QStringLiteral("' が重複しています。"), 0);
        // Clearing the id makes the rest of this record's blocks and fields go untested, so the
        // earlier record with the same serial is not touched.
        currentRecordId_ = 0;
        return;
    }
    serials_.insert(number);
    // Records are numbered by acceptance, not by serial: serials 5 and 9 make records 1 and 2.
    currentFiles_ = NewRecord(++counter_);
    RecordAccepted(record);
}

void SerialRecordChecker::CheckRecord(const xml::Node *record)
{
    const QString serial = QStringLiteral("シリアル番号"), orgFile = QStringLiteral("オリジナルファイル情報"),
                  other = QStringLiteral("その他");
    currentRecordId_ = 0;
    currentFiles_ = nullptr;
    QString serialText;
    int serialCount = 0, fileOrdinal = 0;
    // A block met while no serial is accepted is walked for its unknown elements only.
    COrgFileInfo2s unkept;
    std::vector<Block> blocks = {{serial,
                                  [&](const xml::Node *e) {
                                      ++serialCount;
                                      serialText = e->text();
                                      AcceptSerial(serialText, record);
                                  }},
                                 {orgFile,
                                  [&](const xml::Node *e) {
                                      ++fileOrdinal;
                                      // The null test matters because NewRecord may return no list
                                      // even for an accepted serial; the block's fields are then
                                      // still tested, but its entry goes to the list dropped at
                                      // the end.
                                      CheckRecordOrgFile(e, currentRecordId_ > 0 && currentFiles_ ? *currentFiles_ : unkept,
                                                         fileOrdinal);
                                  }},
                                 {other, [this](const xml::Node *e) { CheckOtherInfo(e); }}};
    // ExtraBlocks returns a fresh vector that lives until the loop ends, so its blocks can be
    // moved out.
    for (Block &block : ExtraBlocks())
        blocks.push_back(std::move(block));
    QStringList leaves = ExtraLeaves();
    if (!records_.nameElement.isEmpty())
        leaves.prepend(records_.nameElement);
    const auto found = Walk(record, leaves, blocks);

    if (currentRecordId_ <= 0) {
        // Only an absent or empty serial counts as missing; a duplicate already has its finding
        // from AcceptSerial.
        if (Switch(QStringLiteral("SerialNo")) && (serialCount == 0 || serialText.isEmpty())) {
            currentRecordId_ = 0;
            AddItemError(kMessageLine, Missing(serial), records_.serialItem);
        }
        return;
    }
    const Tally name = found.value(records_.nameElement);
    // Must stay below the return above: the texts go to the record made last, which without an
    // accepted serial would be an earlier one.
    KeepRecordTexts(serialText, name.text);
    if (serialCount > 1) {
        AddItemError(kMessageLine, Repeated(serial), records_.serialItem);
    } else if (Master()) {
        CheckText(serialText, 1, 15, records_.serialItem);
        if (serialText.startsWith(QLatin1Char('0')))
            AddItemError(kMessageLine, QStringLiteral("シリアル番号の先頭に '0' を付けてはいけません。"), 0);
    }
    if (!records_.nameElement.isEmpty())
        FieldTest(name, records_.nameElement, Switch(records_.nameSwitch), Master(), 6, records_.nameLength,
                  records_.nameItem);
    CheckRecordFields(found);
    if (fileOrdinal == 0)
        AddItemError(kMessageLine, Missing(orgFile), records_.orgFileItem);
    if (found.value(other).count > 1)
        AddItemError(kMessageLine, Repeated(other), records_.otherItem);
}

} // namespace dt::xmlcc
