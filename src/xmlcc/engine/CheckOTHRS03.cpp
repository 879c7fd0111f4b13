// The 03 family's other documents: the sub-folder blocks with their naming rule, the documents in
// them, and the original files that each carry their own serial. An original-file block without a
// serial of its own is never filed under the block before it: it is reported and left out.
#include "xmlcc/engine/CheckOTHRS03.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"

namespace dt::xmlcc {

namespace {

// Checks one document top down through nested Walk calls: CheckDocumentBody hands each sub-folder
// block to CheckSubFolderInfo, which hands its documents to CheckOthrsRecord, which hands on the
// original files and notes. Each level runs inside the walk of the level above, and stores and
// tests its own texts once its walk has returned. subFolderNo_ and documentNo_ are raised before a
// block is examined, because InfoIdOf and SubInfoIdOf read them to tie findings to a record.
// Serials and folder names are gathered across sub-folders, so duplicates are found over the whole
// document.
const QString kSubFolder = QStringLiteral("サブフォルダ情報");
const QString kFolderName = QStringLiteral("その他サブフォルダ名");
const QString kFolderNameJP = QStringLiteral("その他サブフォルダ日本語名");
const QString kRecord = QStringLiteral("その他資料情報");
const QString kOrgFile = QStringLiteral("オリジナルファイル情報");
const QString kSerial = QStringLiteral("シリアル番号");

DocumentProfile othrsProfile()
{
    DocumentProfile p;
    p.word = QStringLiteral("その他資料");
    p.rootName = QStringLiteral("othrsdata");
    p.settingsKey = QStringLiteral("xmlchk\\OTHRS03");
    p.prefix = QStringLiteral("OT");
    p.documentTag = 7;
    p.fileTag = 7;
    p.contentMessage = ContentMessage::VendorCharacters;
    p.dtdEditions = &Guideline::IsFamily03;
    p.dtdVersion = QStringLiteral("03");
    p.family03 = true;
    return p;
}

} // namespace

CheckOTHRS03::CheckOTHRS03() : DocumentChecker(othrsProfile()) {}

const std::vector<ItemPlace> &CheckOTHRS03::ItemPlaces() const
{
    // Built by the first call and kept for the life of the program, since callers get a reference.
    // A pair {2, 13} becomes the place {2, 38, 13}.
    static const std::vector<ItemPlace> places = [] {
        std::vector<ItemPlace> out;
        const std::pair<int, int> rows[] = {{2, 13}, {3, 14}, {4, 0},  {5, 2},   {6, 1},   {7, 5},  {8, 7},
                                            {9, 16}, {10, 8}, {11, 9}, {12, 12}, {15, 6},  {16, 10}, {17, 11}};
        for (auto [code, sub] : rows)
            out.push_back({code, 38, sub});
        // The maker tag is the one item placed under tag 40 instead of 38; CheckDocumentBody tests
        // its texts under this code 18.
        out.push_back({18, 40, 0});
        return out;
    }();
    return places;
}

void CheckOTHRS03::CheckDocumentBody(const xml::Node *root)
{
    subFolderNo_ = 0;
    documentNo_ = 0;
    const QString makerTag = QStringLiteral("ソフトメーカ用TAG");
    const auto found = Walk(root, {makerTag}, {{kSubFolder, [this](const xml::Node *e) { CheckSubFolderInfo(e); }}});
    if (found.value(kSubFolder).count == 0)
        AddItemError(kMessageLine, Missing(kSubFolder), 1);
    // The maker tag may be repeated without a finding, so every text is tested rather than one.
    if (Master())
        for (const QString &text : found.value(makerTag).texts)
            CheckText(text, 6, 254, 18);
}

void CheckOTHRS03::CheckSubFolderInfo(const xml::Node *element)
{
    ++subFolderNo_;
    // Add gives nullptr when the number's key is taken. The block is then read into a spare, so it
    // is still checked but its texts are not kept.
    CSubFolderInfo *folder = subFolders_.Add(subFolderNo_);
    CSubFolderInfo spare;
    if (!folder)
        folder = &spare;
    // Another tool's list names no source paths; its files lie in the sub-folder the block names,
    // which the walk reaches only after the documents.
    QString folderName;
    for (const xml::Node *child : element->childNodes())
        if (child->nodeType() == xml::NodeType::Element && child->nodeName() == kFolderName)
            folderName = child->text();
    // Counts this block's documents only. documentNo_ cannot serve for that because it runs on:
    // after two documents in the first sub-folder, the first one in the second is number 3.
    int records = 0;
    const auto found = Walk(element, {kFolderName, kFolderNameJP},
                            {{kRecord, [&](const xml::Node *e) {
                                  ++documentNo_;
                                  ++records;
                                  CheckOthrsRecord(e, folderName);
                              }}});

    const Tally n = found.value(kFolderName);
    folder->SubFolderName = n.text;
    if (!n.present() && Switch(QStringLiteral("SubFolder"))) {
        AddItemError(kMessageLine, Missing(kFolderName), 2);
    } else if (n.count > 1) {
        AddItemError(kMessageLine, Repeated(kFolderName), 2);
    } else {
        if (Master())
            CheckText(n.text, 2, 6, 2);
        // Empty names stay out of the list; otherwise two unnamed sub-folders would count as
        // duplicates of each other.
        if (!n.text.isEmpty() && !AddOnce(folderNames_, n.text))
            AddItemError(kMessageLine, Duplicated(kFolderName, n.text), 2);
        // The name must be ORG and three digits: ORG001 fits, ORG1 is reported.
        if (Master() && !Like(n.text, QStringLiteral("ORG###")))
            AddItemError(kMessageLine, kFolderName + QStringLiteral("[") + n.text + QStringLiteral("]は命名規則に準拠していません。"), 2);
    }

    const Tally j = found.value(kFolderNameJP);
    folder->SubFolderNameJP = j.text;
    // An absent name is reported only when its switch is on. With the switch off it takes this
    // branch with an empty text, which is not added to the names seen.
    if (j.present() || !Switch(QStringLiteral("SubFolderJP"))) {
        if (j.count > 1) {
            AddItemError(kMessageLine, Repeated(kFolderNameJP), 3);
        } else {
            if (Master())
                CheckText(j.text, 6, 254, 3);
            if (!j.text.isEmpty() && !AddOnce(folderNamesJP_, j.text))
                AddItemError(kMessageLine, Duplicated(kFolderNameJP, j.text), 3);
        }
    } else {
        AddItemError(kMessageLine, Missing(kFolderNameJP), 3);
    }

    if (records == 0)
        AddItemError(kMessageLine,
                     kRecord + QStringLiteral("が一つも記入されていません。") + kRecord
                         + QStringLiteral("を記入するか、未使用のサブフォルダは削除して下さい"),
                     4);
}

// Runs inside the walk of CheckSubFolderInfo, so subFolderNo_ and documentNo_ already stand at
// this document. folderName is handed down only to build the paths of its files.
void CheckOTHRS03::CheckOthrsRecord(const xml::Node *element, const QString &folderName)
{
    // The sub-folder's record is found again by the key CSubFolderInfos::Add gave it, K1 for the
    // first block. The format must stay that of RecordKey, or the documents would land in the
    // spare.
    CSubFolderInfo *folder = subFolders_.Item(QStringLiteral("K") + QString::number(subFolderNo_));
    COthrsInfo *record = folder ? folder->OthrsInfo.Add(documentNo_) : nullptr;
    COthrsInfo spare;
    if (!record)
        record = &spare;
    const QString name = QStringLiteral("資料名"), other = QStringLiteral("その他");
    const auto found = Walk(element, {name},
                            {{kOrgFile, [&](const xml::Node *e) { CheckOthrsOrgFileInfo(e, record, folderName); }},
                             {other, [this](const xml::Node *e) { CheckOthrsNotes(e); }}});
    record->DataName = found.value(name).text;
    FieldTest(found.value(name), name, Switch(QStringLiteral("DataName")), Master(), 6, 254, 5);
    if (found.value(kOrgFile).count == 0)
        AddItemError(kMessageLine, Missing(kOrgFile), 7);
    if (found.value(other).count > 1)
        AddItemError(kMessageLine, Repeated(other), 15);
}

// Works in two stages: the walk settles whether the block has a usable serial, and only then are
// the other fields kept and tested and the file registered.
void CheckOTHRS03::CheckOthrsOrgFileInfo(const xml::Node *element, COthrsInfo *record, const QString &folderName)
{
    const QString nameTag = QStringLiteral("オリジナルファイル名"), jpTag = QStringLiteral("オリジナルファイル日本語名"),
                  softTag = QStringLiteral("オリジナルファイル作成ソフトバージョン情報"),
                  contentTag = QStringLiteral("オリジナルファイル内容"), reserve = QStringLiteral("予備");
    // Each block is judged under its own serial: one without a positive serial is never filed
    // under the serial of the block before it.
    std::int32_t serial = 0;
    COrgFileInfo2 *info = nullptr;
    const auto found = Walk(element, {nameTag, jpTag, softTag, contentTag, reserve},
                            {{kSerial, [&](const xml::Node *e) {
                                  serial = ValLong(e->text());
                                  if (serial <= 0)
                                      return;
                                  // Serials are compared as numbers, so 05 after 5 is a duplicate.
                                  // The record's key comes from a counter that runs over all
                                  // documents, not from the serial.
                                  if (AddOnce(serials_, QString::number(serial))) {
                                      info = record->OrgFileInfo.Add(QString::number(++orgFileCounter_));
                                  } else {
                                      AddItemError(kMessageLine, Duplicated(kSerial, QString::number(serial)), 0);
                                      // Back to zero, so that the test after the walk drops the
                                      // duplicate block.
                                      serial = 0;
                                  }
                              }}});
    const Tally s = found.value(kSerial);
    QString serialText;
    // The text is read again as written, because the number has lost the leading zero that is
    // looked for below. With several serials the last one counts, as it does for the number.
    for (const xml::Node *child : element->childNodes())
        if (child->nodeType() == xml::NodeType::Element && child->nodeName() == kSerial)
            serialText = child->text();
    // A duplicate was already reported inside the walk, so only an absent or empty serial is
    // reported here. Returning leaves the block's remaining fields untested and its file
    // unregistered.
    if (serial <= 0) {
        if (Switch(QStringLiteral("SerialNo")) && (s.count == 0 || serialText.isEmpty()))
            AddItemError(kMessageLine, Missing(kSerial), 6);
        return;
    }
    COrgFileInfo2 spare;
    if (!info)
        info = &spare;

    info->SerialNo = serialText;
    if (s.count > 1) {
        AddItemError(kMessageLine, Repeated(kSerial), 6);
    } else if (Master()) {
        CheckText(serialText, 1, 15, 6);
        if (serialText.startsWith(QLatin1Char('0')))
            AddItemError(kMessageLine, kSerial + QStringLiteral("の先頭に '0' を付けてはいけません。"), 0);
    }

    const Tally t = found.value(nameTag);
    info->FileName = t.text;
    if (t.present() || !Switch(QStringLiteral("FileName"))) {
        if (t.count > 1) {
            AddItemError(kMessageLine, Repeated(nameTag), 8);
        } else {
            if (Master())
                CheckText(t.text, 8, 12, 8);
            // The comment read with the name element holds the source path, if there is one.
            // Otherwise the path is joined from the delivery folder, the sub-folder and the file
            // name, as in ORG001\name, and only if both names pass IsNameInsideFolder, since they
            // come from the XML.
            QString path = t.comment;
            if (path.isEmpty() && IsNameInsideFolder(t.text) && IsNameInsideFolder(folderName) && !FolderName().isEmpty())
                path = FolderName() + QLatin1Char('\\') + folderName + QLatin1Char('\\') + t.text;
            // As the disk spells it, found once for the looks at the file that follow.
            path = NativePath(path);
            // The order matters: a path that is not allowed is turned down before the disk is
            // asked about it. Whatever test fails, the finding is the same and the file is not
            // registered under the serial.
            if (!path.isEmpty() && IsAllowedPath(path) && FileExists(path) && !IsSystemFile(path))
                RegisterOriginalFile(path, serial);
            else
                AddItemError(kMessageLine, QStringLiteral("ファイル '") + t.text + QStringLiteral("' が見つかりません。"), 0);
        }
    } else {
        AddItemError(kMessageLine, Missing(nameTag), 8);
    }

    info->FileNameJP = found.value(jpTag).text;
    FieldTest(found.value(jpTag), jpTag, Switch(QStringLiteral("FileNameJP")), Master(), 6, 254, 9);
    info->SoftwareName = found.value(softTag).text;
    FieldTest(found.value(softTag), softTag, Switch(QStringLiteral("SoftwareName")), Master(), 6, 254, 10);
    info->Naiyo = found.value(contentTag).text;
    FieldTest(found.value(contentTag), contentTag, Switch(QStringLiteral("Naiyo")), Master(), 6, 254, 11);
    // Tested but not kept, as COrgFileInfo2 has no field for it.
    ListTest(found.value(reserve), reserve, Switch(QStringLiteral("Reserve")), Master(), 6, 254, 12, 12, false);
}

// Tests the two explanations inside one notes block under items 16 and 17. A second notes block is
// reported by CheckOthrsRecord, under item 15.
void CheckOTHRS03::CheckOthrsNotes(const xml::Node *element)
{
    const QString comp = QStringLiteral("請負者説明文"), order = QStringLiteral("発注者説明文");
    const auto found = Walk(element, {comp, order});
    FieldTest(found.value(comp), comp, Switch(QStringLiteral("CompNote")), Master(), 6, 254, 16);
    FieldTest(found.value(order), order, Switch(QStringLiteral("OrderNote")), Master(), 6, 254, 17);
}

} // namespace dt::xmlcc
