// The meeting-record checkers: their words, switches and item codes, the record's fields in the
// order the result window lists them, the serial links and references of the 03 family, and the
// meeting types each guideline accepts.
#include "xmlcc/engine/CheckMEET.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlXMLDateFormat.h"
#include "xmlcc/engine/mdlFileNameRules.h"

#include <algorithm>

namespace dt::xmlcc {

namespace {

// Supplies the meeting-record rules that SerialRecordChecker applies for two guideline families.
// The constructor hands over two profiles chosen by the family flag, and the overrides add the
// extra leaves, the references block and the serial links. Records collect in meets_, and
// current() gives the checks the last one added, so a record must be added before its texts,
// fields or links can be kept. Texts are stored as read; the tests on them depend on named
// switches and on Master(), and most faults carry an item code of the family.
const QString kRecord = QStringLiteral("打合せ簿情報");
const QString kType = QStringLiteral("打合せ簿種類"), kName = QStringLiteral("打合せ簿名称"),
              kKubun = QStringLiteral("管理区分"), kNumber = QStringLiteral("打合せ簿番号"),
              kReferences = QStringLiteral("関連資料"), kMaker = QStringLiteral("作成者"),
              kOrderName = QStringLiteral("提出先"), kIssue = QStringLiteral("発行日付"),
              kAccept = QStringLiteral("受理日付"), kComplete = QStringLiteral("完了日付");

// The meeting types; the 03 guidelines of the codes 10 and 11 have no "提示".
const QStringList kMeetTypes = {QStringLiteral("指示"), QStringLiteral("承諾"), QStringLiteral("協議"),
                                QStringLiteral("提出"), QStringLiteral("提示"), QStringLiteral("報告"),
                                QStringLiteral("通知")};

// Item codes of the record's own fields: type, name, kubun, number (02), maker, order name, the
// three dates' value and period codes.
struct FieldItems
{
    // The two tables below fill this by position, so the member order is part of the data. A
    // date's value code is followed by its period code, hence the jumps: in kItems03 issue is 10
    // with period 13, accept 11 with 14, complete 12 with 15.
    std::int32_t type, name, kubun, number, maker, orderName, issue, issuePeriod, accept, acceptPeriod, complete,
        completePeriod;
};
// number is 0 here because the 03 branch of CheckRecordFields looks at the references instead and
// does not read items.number.
constexpr FieldItems kItems03{5, 6, 7, 0, 8, 9, 10, 13, 11, 14, 12, 15};
constexpr FieldItems kItems02{9, 10, 11, 12, 13, 14, 15, 18, 16, 19, 17, 20};

DocumentProfile meetProfile(bool family03)
{
    DocumentProfile p;
    p.word = QStringLiteral("打合せ簿");
    p.rootName = QStringLiteral("meetdata");
    p.settingsKey = family03 ? QStringLiteral("xmlchk\\MEET03") : QStringLiteral("xmlchk\\MEET02");
    p.prefix = QStringLiteral("ME");
    p.documentTag = 3;
    p.fileTag = 23;
    p.contentMessage = ContentMessage::ForbiddenCharacters;
    p.dtdEditions = family03 ? &Guideline::IsFamily03 : &Guideline::IsFamily02;
    p.dtdVersion = family03 ? QStringLiteral("03") : QStringLiteral("02");
    p.fileNameRule = IsMeetFileName;
    p.family03 = family03;
    // For 03 these two members keep what DocumentProfile starts them with, so a change of those
    // defaults reaches the 03 checker but not the 02 one.
    if (!family03) {
        p.recordElement = kRecord;
        p.orgContentLength = 128;
    }
    // The array lengths must stay equal to the counts 3 and 4 passed to copy_n. The second file
    // code is 21 for 03 but 0 for 02, and meetPlaces has no row for a code 0.
    const std::int32_t notes03[] = {27, 28, 29}, files03[] = {20, 21, 22, 23};
    const std::int32_t notes02[] = {28, 29, 30}, files02[] = {22, 0, 23, 24};
    std::copy_n(family03 ? notes03 : notes02, 3, p.noteItems);
    std::copy_n(family03 ? files03 : files02, 4, p.orgFileItems);
    return p;
}

SerialRecordProfile meetRecords(bool family03)
{
    SerialRecordProfile r;
    r.recordElement = kRecord;
    // The name is tested among the record's own fields, after the meeting type.
    r.nameElement.clear();
    // These codes appear again in meetPlaces, so renumber both together. Code 31 has a row in the
    // 03 table, while the 02 family sets 0 and has no such row.
    r.recordItem = family03 ? 1 : 7;
    r.serialItem = family03 ? 2 : 8;
    r.orgFileItem = family03 ? 19 : 21;
    r.otherItem = family03 ? 26 : 27;
    r.makerTagItem = family03 ? 31 : 0;
    return r;
}

// Gives each item code its place. Several codes may share one: in 03 the issue date's value code
// 10 and period code 13 both land on sub 8, so either fault shows at the same field.
std::vector<ItemPlace> meetPlaces(bool family03)
{
    std::vector<ItemPlace> places;
    if (family03) {
        // Sub 5 is skipped on purpose of alignment: in the 02 table it belongs to the record
        // number, code 12. That keeps maker on 6 and the other shared fields on equal subs up to
        // 18; subs 19 to 24 occur for 03 alone.
        const std::pair<int, int> rows[] = {{1, 0},   {2, 1},   {5, 2},   {6, 3},   {7, 4},   {8, 6},   {9, 7},
                                            {10, 8},  {13, 8},  {11, 9},  {14, 9},  {12, 10}, {15, 10}, {19, 11},
                                            {24, 11}, {25, 11}, {26, 12}, {20, 13}, {22, 14}, {23, 15}, {27, 16},
                                            {28, 17}, {29, 18}, {3, 19},  {4, 20},  {16, 21}, {17, 22}, {18, 23},
                                            {21, 24}};
        for (auto [code, sub] : rows)
            places.push_back({code, 23, sub});
        places.push_back({31, 24, 0});
    } else {
        // Codes 1 to 6 take sub code - 1 under 22, so code 7, the record itself, starts again at
        // sub 0 under 23.
        for (int i = 0; i < 6; ++i)
            places.push_back({1 + i, 22, i});
        const std::pair<int, int> rows[] = {{7, 0},   {8, 1},   {9, 2},   {10, 3},  {11, 4},  {12, 5},
                                            {13, 6},  {14, 7},  {15, 8},  {18, 8},  {16, 9},  {19, 9},
                                            {17, 10}, {20, 10}, {21, 11}, {25, 11}, {26, 11}, {27, 12},
                                            {22, 13}, {23, 14}, {24, 15}, {28, 16}, {29, 17}, {30, 18}};
        for (auto [code, sub] : rows)
            places.push_back({code, 23, sub});
    }
    return places;
}

} // namespace

CheckMEET::CheckMEET(bool family03)
    : SerialRecordChecker(meetProfile(family03), meetRecords(family03)), family03_(family03)
{
}

const std::vector<ItemPlace> &CheckMEET::ItemPlaces() const
{
    // Both tables are built on the first call, whichever family asks, and live until the program
    // ends, so the returned reference stays valid after the checker is gone.
    static const std::vector<ItemPlace> places03 = meetPlaces(true), places02 = meetPlaces(false);
    return family03_ ? places03 : places02;
}

// The returned pointer leads into the meeting held by meets_, so files added through it belong to
// that meeting. It is null when no meeting could be added.
COrgFileInfo2s *CheckMEET::NewRecord(std::int32_t number)
{
    CMeetInfo2 *meet = meets_.Add(number);
    return meet ? &meet->OrgFileInfo : nullptr;
}

// Uses the count as the index of the newest meeting, and gives null while currentRecordId_ is not
// positive, so texts of a record without an accepted id cannot overwrite the meeting before it.
CMeetInfo2 *CheckMEET::current() const
{
    return currentRecordId_ > 0 ? meets_.Item(meets_.Count()) : nullptr;
}

// The second text is ignored because meetRecords leaves nameElement empty; CheckRecordFields fills
// MeetName from the record's own fields.
void CheckMEET::KeepRecordTexts(const QString &serial, const QString &)
{
    if (CMeetInfo2 *meet = current())
        meet->SerialNo = serial;
}

// A field read by CheckRecordFields has to be listed here or, like the references, in ExtraBlocks.
// The record number is a leaf of the 02 family alone.
QStringList CheckMEET::ExtraLeaves() const
{
    QStringList leaves = {kType, kName, kKubun, kMaker, kOrderName, kIssue, kAccept, kComplete};
    if (!family03_)
        leaves << kNumber;
    return leaves;
}

// The callback captures this, so the returned blocks must not outlive the checker.
std::vector<CheckMEET::Block> CheckMEET::ExtraBlocks()
{
    if (!family03_)
        return {};
    return {{kReferences, [this](const xml::Node *e) { CheckMeetReferences(e); }}};
}

void CheckMEET::RecordAccepted(const xml::Node *record)
{
    if (family03_)
        CheckMeetSerialLinks(record);
}

// Reads both links from the attributes of the record's first child and stores them before testing.
// Without a child or a matching attribute a link stays empty, which is a fault when its switch
// requires it.
void CheckMEET::CheckMeetSerialLinks(const xml::Node *record)
{
    CMeetInfo2 *meet = current();
    if (!meet)
        return;
    const QString upperTag = QStringLiteral("上位打合せ簿シリアル番号"), lowerTag = QStringLiteral("下位打合せ簿シリアル番号");
    QString upper, lower;
    // The export writes the serial first; its links are read from whatever element comes first.
    const xml::Node *first = record->firstChild();
    if (first) {
        for (const xml::Node *attribute : first->attributes()) {
            const QString name = attribute->nodeName(), value = attribute->nodeValue();
            if (name.compare(upperTag, Qt::CaseInsensitive) == 0)
                upper = value;
            else if (name.compare(lowerTag, Qt::CaseInsensitive) == 0)
                lower = value;
            else
                AddItemError(kMessageLine, QStringLiteral("シリアル番号 '") + name + QStringLiteral("' は不明な属性です。"), 0);
        }
    }
    // tag and text are references to the locals above, and field points into the current meeting,
    // so this table is good only within this call.
    const struct
    {
        const QString &tag;
        const QString &text;
        const char16_t *requiredSwitch;
        std::int32_t item;
        QString *field;
    } links[] = {{upperTag, upper, u"UpperSerialNo", 3, &meet->UpSerialNo},
                 {lowerTag, lower, u"LowerSerialNo", 4, &meet->LwSerialNo}};
    for (const auto &link : links) {
        *link.field = link.text;
        const bool required = Switch(QString::fromUtf16(link.requiredSwitch));
        // The switch alone demands that a link is there; its form is tested under Master(). A link
        // "012" is then reported for its leading zero, under item 0 instead of the link's own
        // code.
        if (link.text.isEmpty() && required) {
            AddItemError(kMessageLine, Missing(link.tag), link.item);
        } else if (Master()) {
            CheckText(link.text, 3, 15, link.item);
            if (link.text.startsWith(QLatin1Char('0')))
                AddItemError(kMessageLine, link.tag + QStringLiteral("の先頭に '0' を付けてはいけません。"), 0);
        }
    }
}

void CheckMEET::CheckMeetReferences(const xml::Node *element)
{
    const QString drawingTag = QStringLiteral("図面ファイル名"), photoTag = QStringLiteral("シリアル番号");
    // The walk comes before the record test, so the element is still walked when no record is
    // current; storing and testing the names need a positive id.
    const auto found = Walk(element, {drawingTag, photoTag});
    CMeetInfo2 *meet = current();
    if (currentRecordId_ <= 0)
        return;
    const QStringList drawings = found.value(drawingTag).texts, photos = found.value(photoTag).texts;
    const bool drawingsRequired = Switch(QStringLiteral("ReferZumen")), photosRequired = Switch(QStringLiteral("ReferPhoto"));
    if (drawings.isEmpty() && drawingsRequired)
        AddItemError(kMessageLine, Missing(drawingTag), 17);
    else if (!drawings.isEmpty() && meet)
        meet->ReferZumen = drawings.join(QStringLiteral("\r\n"));
    // Names are kept whether or not they are required, joined by line breaks, but their form is
    // tested under the required switch, not under Master().
    if (drawingsRequired)
        for (const QString &name : drawings)
            CheckText(name, 2, 12, 17);
    if (photos.isEmpty() && photosRequired)
        AddItemError(kMessageLine, Missing(photoTag), 18);
    else if (!photos.isEmpty() && meet)
        meet->ReferPhoto = photos.join(QStringLiteral("\r\n"));
    if (photosRequired)
        for (const QString &serial : photos)
            CheckText(serial, 1, 7, 18);
}

void CheckMEET::CheckRecordFields(const QHash<QString, Tally> &found)
{
    const FieldItems &items = family03_ ? kItems03 : kItems02;
    CMeetInfo2 spare;
    // With no current meeting the texts go into spare and vanish at the end of the call, so the
    // tests below run without a null check at each assignment.
    CMeetInfo2 *meet = current() ? current() : &spare;

    const Tally type = found.value(kType);
    meet->MeetTypeName = type.text;
    const bool typeRequired = Switch(QStringLiteral("MeetTypeName"));
    FieldTest(type, kType, typeRequired, Master(), 6, 32, items.type);
    if ((type.present() || !typeRequired) && type.count < 2 && Master()) {
        // "提示" is in kMeetTypes, so it passes the list test and needs this flag to be refused. The
        // 02 family never sets the flag.
        const bool withoutPresentation = family03_ && Guideline::OfIndexC(StandardType()).IsAgricultural();
        if (!kMeetTypes.contains(type.text) || (withoutPresentation && type.text == QStringLiteral("提示")))
            AddItemError(kMessageLine,
                         kType + QStringLiteral(" '") + type.text + QStringLiteral("'は打合せ簿種類として正しくありません。"),
                         items.type);
    }

    // Shared by name, maker and order name. The kubun has its own choice below, as its 02 value is
    // 32 and not 80.
    const std::int32_t longText = family03_ ? 254 : 80;
    meet->MeetName = found.value(kName).text;
    FieldTest(found.value(kName), kName, Switch(QStringLiteral("MeetName")), Master(), 6, longText, items.name);
    meet->KanriKUbun = found.value(kKubun).text;
    FieldTest(found.value(kKubun), kKubun, Switch(QStringLiteral("KanriKubun")), Master(), 6, family03_ ? 254 : 32,
              items.kubun);
    if (family03_) {
        const int references = found.value(kReferences).count;
        // CheckMeetReferences needs an element to work on, so the required file names and serials
        // of an absent block are reported here, under the same codes 17 and 18.
        if (references == 0) {
            if (Switch(QStringLiteral("ReferZumen")))
                AddItemError(kMessageLine, kReferences + QStringLiteral("の図面ファイル名を記入して下さい。"), 17);
            if (Switch(QStringLiteral("ReferPhoto")))
                AddItemError(kMessageLine, kReferences + QStringLiteral("のシリアル番号を記入して下さい。"), 18);
        } else if (references > 1) {
            AddItemError(kMessageLine, Repeated(kReferences), 16);
        }
    } else {
        meet->MeetNo = found.value(kNumber).text;
        FieldTest(found.value(kNumber), kNumber, Switch(QStringLiteral("MeetNo")), Master(), 3, 15, items.number);
    }
    meet->Maker = found.value(kMaker).text;
    FieldTest(found.value(kMaker), kMaker, Switch(QStringLiteral("Maker")), Master(), 6, longText, items.maker);
    meet->OrderName = found.value(kOrderName).text;
    FieldTest(found.value(kOrderName), kOrderName, Switch(QStringLiteral("OrderName")), Master(), 6, longText,
              items.orderName);

    meet->IssueDate = found.value(kIssue).text;
    CheckDate(found.value(kIssue), kIssue, QStringLiteral("IssueDate"), QStringLiteral("IssueDateCheck"), items.issue,
              items.issuePeriod);
    meet->AcceptDate = found.value(kAccept).text;
    CheckDate(found.value(kAccept), kAccept, QStringLiteral("AcceptDate"), QStringLiteral("AcceptDateCheck"), items.accept,
              items.acceptPeriod);
    meet->CompleteDate = found.value(kComplete).text;
    CheckDate(found.value(kComplete), kComplete, QStringLiteral("CompleteDate"), QStringLiteral("CompleteDateCheck"),
              items.complete, items.completePeriod);
}

// Runs up to three tests: presence and text, the hyphen form under Master(), and the period under
// its own switch. The last does not depend on Master().
void CheckMEET::CheckDate(const Tally &date, const QString &tag, const QString &requiredSwitch,
                          const QString &periodSwitch, std::int32_t valueItem, std::int32_t periodItem)
{
    const bool required = Switch(requiredSwitch);
    FieldTest(date, tag, required, Master(), 9, 10, valueItem);
    // A required date that is absent, or one given more than once, offers no single value for the
    // form and period tests.
    if ((!date.present() && required) || date.count > 1)
        return;
    if (Master() && !date.text.isEmpty() && !IsHyphenDate(date.text))
        AddItemError(kMessageLine, QStringLiteral("'") + date.text + QStringLiteral("' は") + tag + QStringLiteral("の命名規則に従っていません。"),
                     valueItem);
    if (!Switch(periodSwitch))
        return;
    // A wrong form does not end the check: text that ParseDateText can still read is compared with
    // the period too, while unreadable text skips the comparison.
    if (const auto day = ParseDateText(date.text)) {
        // As yyyyMMdd numbers, dates sort in calendar order. With a DateMax() of 20210331,
        // 2021-04-05 becomes 20210405 and is reported, while 2021-03-31 passes, since both limits
        // are inclusive.
        const std::int32_t number = day->toString(QStringLiteral("yyyyMMdd")).toInt();
        if (number < DateMin() || number > DateMax())
            AddItemError(kMessageLine, tag + QStringLiteral("が工期内に収まっていません。"), periodItem);
    }
}

} // namespace dt::xmlcc
