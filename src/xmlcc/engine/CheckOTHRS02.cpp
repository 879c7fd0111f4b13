// The 02 family's other documents: the serial-record walk with the kind and storage place, the
// two kinds the guideline knows, and an original-file block of its own (no Japanese name, the
// PRG/CHK name rule, nothing examined while no serial is accepted).
#include "xmlcc/engine/CheckOTHRS02.h"

#include "common/basFileIO.h"
#include "xmlcc/engine/mdlFileNameRules.h"

namespace dt::xmlcc {

namespace {

// Checks the 02 family's other documents by giving SerialRecordChecker two fixed profiles and
// overriding the steps that differ. Records collect in othrs_, where the serial, name, kind and
// storage place are filled in separate calls, and original files hang on the record that NewRecord
// added. Values are stored before they are tested, so a faulty text is kept as it was read. The
// item codes written in the tests must agree with the rows of ItemPlaces.
const QString kKind = QStringLiteral("その他資料種類");
const QString kPlace = QStringLiteral("保管場所");
// The kinds of document the 02 guideline lists.
const QStringList kKnownKinds = {QStringLiteral("工事履行報告書"), QStringLiteral("段階確認書")};

// One of the two rules is enough. The profile and CheckRecordOrgFile both use this function, so a
// change here reaches both.
bool IsOthrsFileName(const QString &name)
{
    return IsPrgFileName(name) || IsChkFileName(name);
}

DocumentProfile othrsProfile()
{
    DocumentProfile p;
    p.word = QStringLiteral("その他資料");
    p.rootName = QStringLiteral("othrsdata");
    p.settingsKey = QStringLiteral("xmlchk\\OTHRS02");
    p.prefix = QStringLiteral("OT");
    p.documentTag = 7;
    p.fileTag = 39;
    p.contentMessage = ContentMessage::ForbiddenCharacters;
    p.dtdEditions = &Guideline::IsFamily02;
    p.dtdVersion = QStringLiteral("02");
    p.fileNameRule = IsOthrsFileName;
    p.noteItems[0] = 19;
    p.noteItems[1] = 20;
    p.noteItems[2] = 21;
    // othrsRecords repeats this element name; change the two together.
    p.recordElement = QStringLiteral("その他資料情報");
    return p;
}

SerialRecordProfile othrsRecords()
{
    SerialRecordProfile r;
    r.recordElement = QStringLiteral("その他資料情報");
    // Since the name element is set here, the name arrives through KeepRecordTexts, and
    // CheckRecordFields deals with the kind and the place alone.
    r.nameElement = QStringLiteral("資料名");
    r.nameSwitch = QStringLiteral("DataName");
    r.nameLength = 80;
    r.recordItem = 7;
    r.serialItem = 8;
    r.nameItem = 9;
    r.orgFileItem = 12;
    r.otherItem = 18;
    r.makerTagItem = 0;
    return r;
}

} // namespace

CheckOTHRS02::CheckOTHRS02() : SerialRecordChecker(othrsProfile(), othrsRecords()) {}

const std::vector<ItemPlace> &CheckOTHRS02::ItemPlaces() const
{
    // Built once and shared by all checkers of this class. Codes 1 to 6 take subs 0 to 5 under 37;
    // from 7 on the subs start again under 39, the number othrsProfile sets as fileTag.
    static const std::vector<ItemPlace> places = [] {
        std::vector<ItemPlace> out;
        for (int i = 0; i < 6; ++i)
            out.push_back({1 + i, 37, i});
        // The subs do not follow the codes throughout: 18 sits on sub 6, between 12 on 5 and 13 on
        // 7. Codes 16 and 17 have no row.
        const std::pair<int, int> rows[] = {{7, 0},  {8, 1},  {9, 2},  {10, 3}, {11, 4},  {12, 5},  {13, 7},
                                            {14, 8}, {15, 9}, {18, 6}, {19, 10}, {20, 11}, {21, 12}};
        for (auto [code, sub] : rows)
            out.push_back({code, 39, sub});
        return out;
    }();
    return places;
}

// Hands out the file list inside the new record, or null when the record could not be added;
// othrs_ stays the owner.
COrgFileInfo2s *CheckOTHRS02::NewRecord(std::int32_t number)
{
    COthrsInfo *record = othrs_.Add(number);
    return record ? &record->OrgFileInfo : nullptr;
}

// The count serves as the index of the newest record, so this has to follow the NewRecord call for
// the same record.
void CheckOTHRS02::KeepRecordTexts(const QString &serial, const QString &name)
{
    if (COthrsInfo *record = othrs_.Item(othrs_.Count())) {
        record->SerialNo = serial;
        record->DataName = name;
    }
}

QStringList CheckOTHRS02::ExtraLeaves() const
{
    return {kKind, kPlace};
}

void CheckOTHRS02::CheckRecordFields(const QHash<QString, Tally> &found)
{
    COthrsInfo *record = othrs_.Item(othrs_.Count());
    const Tally kind = found.value(kKind), place = found.value(kPlace);
    if (record) {
        record->DataKind = kind.text;
        record->FilePlace = place.text;
    }
    // The chain reports one cause at a time: a required kind that is absent, then a repeated one,
    // and under Master() the text itself. A kind such as "段階確認書" passes the list, while an empty
    // text is not compared with it.
    if (kind.present() || !Switch(QStringLiteral("DataKind"))) {
        if (kind.count > 1) {
            AddItemError(kMessageLine, Repeated(kKind), 10);
        } else if (Master()) {
            CheckText(kind.text, 6, 32, 10);
            if (!kind.text.isEmpty() && !kKnownKinds.contains(kind.text))
                AddItemError(kMessageLine,
                             QStringLiteral("'") + kind.text + QStringLiteral("'はその他資料種類種類として正しくありません。"), 10);
        }
    } else {
        AddItemError(kMessageLine, Missing(kKind), 10);
    }
    FieldTest(place, kPlace, Switch(QStringLiteral("FilePlace")), Master(), 6, 80, 11);
}

// Leaves before the walk when no record is current, so such a block adds no file entry and no
// messages from here.
void CheckOTHRS02::CheckRecordOrgFile(const xml::Node *element, COrgFileInfo2s &files, int ordinal)
{
    if (currentRecordId_ <= 0)
        return;
    // The entry is added before anything is tested, so a file with a faulty or missing name still
    // has one. info may be null, and the tests run regardless.
    COrgFileInfo2 *info = files.Add(QString::number(ordinal));
    const QString nameTag = QStringLiteral("その他資料オリジナルファイル名");
    const QString softTag = QStringLiteral("その他資料オリジナルファイル作成ソフトバージョン情報");
    const QString contentTag = QStringLiteral("オリジナルファイル内容");
    const auto found = Walk(element, {nameTag, softTag, contentTag});

    const Tally name = found.value(nameTag);
    const bool nameSwitch = Switch(QStringLiteral("FileName"));
    if (info)
        info->FileName = name.text;
    if (name.present() || !nameSwitch) {
        if (name.count > 1) {
            AddItemError(kMessageLine, Repeated(nameTag), 13);
        } else {
            if (Master())
                CheckText(name.text, 8, 12, 13);
            // The naming rule applies under Master() or the FileName switch, whereas the text test
            // above needs Master().
            if ((Master() || nameSwitch) && !IsOthrsFileName(name.text))
                AddItemError(kMessageLine,
                             QStringLiteral("その他資料オリジナルファイル[") + name.text
                                 + QStringLiteral("]はファイル名命名規則に準拠していません。"),
                             13);
            // The order of the tests matters: an empty path ends the condition before the disk is
            // asked. A path that IsSystemFile matches gets the same message as a missing file and
            // is not registered.
            const QString path = OriginalFilePath(name.comment, name.text);
            if (!path.isEmpty() && FileExists(path) && !IsSystemFile(path))
                RegisterOriginalFile(path);
            else
                AddItemError(kMessageLine, QStringLiteral("ファイル '") + name.text + QStringLiteral("' が見つかりません。"), 0);
        }
    } else {
        AddItemError(kMessageLine, Missing(nameTag), 13);
    }
    const Tally soft = found.value(softTag);
    const Tally content = found.value(contentTag);
    if (info) {
        info->SoftwareName = soft.text;
        info->Naiyo = content.text;
    }
    // Both tests run whatever became of the name, so one block can report faults under 13, 14 and
    // 15 together.
    FieldTest(soft, softTag, Switch(QStringLiteral("SoftwareName")), Master(), 6, 128, 14);
    FieldTest(content, contentTag, Switch(QStringLiteral("Naiyo")), Master(), 6, 128, 15);
}

} // namespace dt::xmlcc
