// The 資料情報 record check of the nine building document kinds: seven leaves judged in a fixed order,
// the creation date's form and period, the data file and every original file tested where the
// record names them, and the その他 block.
#include "xmlcc/engine/CheckBUILD01.h"

#include "common/mdlValueRules.h"
#include "exchange/mdlXMLDateFormat.h"

namespace dt::xmlcc {

namespace {

// The loop in CheckRecord compares tags with kCreateDate and kDataFile to choose their special
// tests, so both must be spelled exactly as in kLeaves; otherwise those leaves fall to the plain
// FieldTest.
const QString kCreateDate = QStringLiteral("資料作成日");
const QString kDataFile = QStringLiteral("資料ファイル名");
const QString kOrgInfo = QStringLiteral("資料オリジナルファイル情報");
const QString kOther = QStringLiteral("その他");

// The record's leaves in the order they are judged; sub-tag = position + 1.
struct LeafRow
{
    const char16_t *tag;
    // Lets one loop store each text in its own field of the record.
    QString CBuildInfo::*member;
    const char *requiredSwitch;
    std::int32_t charClass, length;
};
// 資料作成日 stands at index 3 and so has sub-tag 4, which CheckCreateDate writes out as a number. The
// seven rows use up 1 to 7; the blocks and the original file's elements follow with 8 to 11, so a
// row added or moved here shifts numbers used below.
const LeafRow kLeaves[] = {
    {u"資料大分類", &CBuildInfo::DataGroup1, "DataGroup1", 6, 128},
    {u"資料小分類", &CBuildInfo::DataGroup2, "DataGroup2", 6, 128},
    {u"資料名称", &CBuildInfo::DataName, "DataName", 6, 128},
    {u"資料作成日", &CBuildInfo::CreateDate, "CreateDate", 9, 10},
    {u"資料副題", &CBuildInfo::DataSubName, "DataSubName", 6, 128},
    {u"資料ファイル名", &CBuildInfo::FileName, "DataFileName", 8, 12},
    {u"資料ファイル作成ソフトウェア名", &CBuildInfo::SoftwareName, "SoftwareName", 6, 128},
};

} // namespace

void CheckBUILD01::CheckRecord(const xml::Node *record)
{
    ++currentRecordId_;
    CBuildInfo *info = infos_.Add(currentRecordId_);
    CBuildInfo scratch; // only when the number was taken, which a fresh check never does
    // The rest of the method writes through r without a null test; in the scratch case the
    // findings are still made but the record is dropped.
    CBuildInfo &r = info ? *info : scratch;

    QStringList leaves;
    for (const LeafRow &row : kLeaves)
        leaves << QString::fromUtf16(row.tag);
    // The two blocks are named to Walk with an empty handler because they are handled in a second
    // pass, after all leaves have been judged.
    const auto passOver = [](const xml::Node *) {};
    const auto found = Walk(record, leaves, {{kOrgInfo, passOver}, {kOther, passOver}});

    for (std::size_t i = 0; i < std::size(kLeaves); ++i) {
        const LeafRow &row = kLeaves[i];
        const QString tag = leaves[int(i)];
        const Tally t = found.value(tag);
        r.*row.member = t.text;
        const std::int32_t subTag = std::int32_t(i) + 1;
        const bool required = On(row.requiredSwitch);
        // A date that is missing though required, or given more than once, skips this branch and
        // is reported by FieldTest at the end of the chain.
        if (tag == kCreateDate && (t.present() || !required) && t.count <= 1) {
            CheckCreateDate(t);
        } else if (tag == kDataFile && (t.present() || !required) && t.count <= 1) {
            if (Master())
                CheckText(t.text, row.charClass, row.length, RecordItem(subTag));
            // The path to open comes from the comment kept with the element, while the element's
            // text is only the name judged above. These switches work without the master switch.
            if (On("DataFileDateChk") || On("DataFileCharChk"))
                CheckDocumentFile(t.comment, 0, On("DataFileDateChk"), On("DataFileCharChk"));
        } else {
            FieldTest(t, tag, required, Master(), row.charClass, row.length, RecordItem(subTag));
        }
    }

    int orgFiles = 0, others = 0;
    for (const xml::Node *child : record->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        if (child->nodeName() == kOrgInfo) {
            // Counting starts at 1 because CheckDocumentFile takes ordinal 0 for the data file.
            CheckOrgFileInfo(child, r, ++orgFiles);
        }
        else if (child->nodeName() == kOther) {
            ++others;
            CheckOtherInfo(child, r.CompNote, r.Reserve);
        }
    }
    if (orgFiles == 0 && (On("OrgFileName") || On("OrgSoftwareName")))
        Record(Missing(kOrgInfo), 8);
    // The block is needed as soon as either of its two elements is required.
    BlockPresence(others, kOther, On("CompNote") || On("Reserve"), RecordItem(9));
}

void CheckBUILD01::CheckCreateDate(const Tally &date)
{
    if (Master()) {
        CheckText(date.text, 9, 10, RecordItem(4));
        // An empty date is left out of the form test, so it does not yield a message quoting
        // nothing.
        if (!date.text.isEmpty() && !IsHyphenDate(date.text))
            Record(QStringLiteral("'") + date.text + QStringLiteral("' は") + kCreateDate
                       + QStringLiteral("の命名規則に従っていません。"),
                   4);
    }
    if (!On("CreateDateChk"))
        return;
    // A text that does not parse as a date gets no period finding. A parsed 15 March 2024 becomes
    // 20240315, and the first and last day of the period are accepted.
    if (const auto day = ParseDateText(date.text)) {
        const std::int32_t number = day->toString(QStringLiteral("yyyyMMdd")).toInt();
        if (number < DateMin() || number > DateMax())
            Record(kCreateDate + QStringLiteral("が工期内に収まっていません。"), 4);
    }
}

// Both texts are stored before they are tested. Add may yield no record, hence the null tests, but
// the checks run either way.
void CheckBUILD01::CheckOrgFileInfo(const xml::Node *element, CBuildInfo &info, int ordinal)
{
    COrgFileInfo2 *file = info.OrgFiles.Add(QString::number(ordinal));
    const QString nameTag = QStringLiteral("資料オリジナルファイル名");
    const QString softTag = QStringLiteral("資料オリジナルファイル作成ソフトウェア名");
    const auto found = Walk(element, {nameTag, softTag});
    const Tally name = found.value(nameTag);
    if (file)
        file->FileName = name.text;
    // The same split as for the data file: a single name, or an absent one that is not required,
    // is tested here, and FieldTest reports a missing or repeated one.
    if ((name.present() || !On("OrgFileName")) && name.count <= 1) {
        if (Master())
            CheckText(name.text, 8, 12, RecordItem(10));
        if (On("OrgFileDateChk") || On("OrgFileCharChk"))
            CheckDocumentFile(name.comment, ordinal, On("OrgFileDateChk"), On("OrgFileCharChk"));
    } else {
        FieldTest(name, nameTag, On("OrgFileName"), Master(), 8, 12, RecordItem(10));
    }
    const Tally soft = found.value(softTag);
    if (file)
        file->SoftwareName = soft.text;
    FieldTest(soft, softTag, On("OrgSoftwareName"), Master(), 6, 128, RecordItem(11));
}

} // namespace dt::xmlcc
