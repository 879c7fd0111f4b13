// The 図面情報 record check of the building completion drawings, the tests of the files each drawing
// names, and the layer lists. Files are examined only for a drawing delivered as a file (電子成果物の有無
// "1"); their full paths come from the comments the check export writes into the file-name elements.
#include "xmlcc/engine/CheckDRAWINGB1.h"

#include "common/basFileIO.h"
#include "common/mdlLayerListNames.h"
#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/mdlDrawingRules.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QFile>

namespace dt::xmlcc {

namespace {

// Reads a drawing record in one walk, judges its leaves in a fixed order, then its drawing file,
// its original-file blocks and its remarks, and stores the texts in the record as it goes. The
// delivery flag ties these steps together: its text has to be in MediaType before the file tests
// run, as they compare it with "1". Two inputs must be in place before the first record: the
// allowed file types from the settings and the code lists of the index file. The layer lists
// belong to the delivery, not to one drawing, so they are looked up after the walk.
const QString kDrawingFile = QStringLiteral("図面ファイル名");
const QString kOrgInfo = QStringLiteral("図面オリジナルファイル情報");
const QString kOther = QStringLiteral("その他");


// The plain leaves of a drawing record: tag, required switch, class, length, sub-tag, member.
struct LeafRow
{
    const char16_t *tag;
    const char *requiredSwitch;
    std::int32_t charClass, length, subTag;
    QString CDrawBInfo::*member;
};
// CheckRecord picks these rows by position, leaf(0) to leaf(5), so a row inserted or moved here
// changes what those calls judge. The sub-tags missing from the sequence (3 and 7 to 9) belong to
// the list and code leaves, which have tests of their own.
const LeafRow kLeaves[] = {
    {u"図面名称", "DataName", 6, 128, 1, &CDrawBInfo::DataName},
    {u"図面種類", "ZumenType", 6, 20, 2, &CDrawBInfo::ZumenType},
    {u"図面総数", "ZumenCount", 1, 4, 4, &CDrawBInfo::ZumenCount},
    {u"図面番号", "ZumenNo", 1, 4, 5, &CDrawBInfo::ZumenNo},
    {u"図面尺度", "ZumenZoom", 3, 10, 6, &CDrawBInfo::ZumenSyakudo},
    {u"電子成果物の有無", "MediaType", 1, 1, 10, &CDrawBInfo::MediaType},
};

bool HasNonEmptyItem(const QStringList &texts)
{
    // Nothing is trimmed, so a text made of blanks counts as filled.
    for (const QString &t : texts)
        if (!t.isEmpty())
            return true;
    return false;
}

// True when the list holds the code exactly (letter case and width included).
bool ListsExactly(const CString &codes, const QString &code)
{
    // CString numbers its items from 1, hence the inclusive upper bound.
    for (int i = 1; i <= codes.Count(); ++i)
        if (codes.Item(i) == code)
            return true;
    return false;
}

} // namespace

void CheckDRAWINGB1::ReadTextSettings(bool guideline)
{
    fileTypes_ = ReadCheckText(SettingsKey(), QStringLiteral("DataFileTypeDefault"), guideline);
}

void CheckDRAWINGB1::CheckRecord(const xml::Node *record)
{
    ++currentRecordId_;
    CDrawBInfo *info = infos_.Add(currentRecordId_);
    CDrawBInfo scratch; // only when the number was taken, which a fresh check never does
    // Later steps write through r, so the checks run even when the add was refused; the texts then
    // vanish with scratch.
    CDrawBInfo &r = info ? *info : scratch;

    const QString floorTag = QStringLiteral("階数");
    const QString workTypeTag = QStringLiteral("工事種別");
    const QString facilityTag = QStringLiteral("施設識別コード");
    const QString buildingTag = QStringLiteral("建築物識別コード");
    QStringList leaves{floorTag, workTypeTag, facilityTag, buildingTag, kDrawingFile};
    for (const LeafRow &row : kLeaves)
        leaves << QString::fromUtf16(row.tag);
    // The two nested blocks do nothing during the walk. They are judged in the loop further down,
    // because the original-file test needs r.MediaType, which is not filled yet.
    const auto passOver = [](const xml::Node *) {};
    const auto found = Walk(record, leaves, {{kOrgInfo, passOver}, {kOther, passOver}});

    // The leaves in the order they are judged: 図面名称, 図面種類, 階数, 図面総数, 図面番号, 図面尺度,
    // the two codes, 工事種別, 電子成果物の有無.
    const auto leaf = [&](int i) {
        const LeafRow &row = kLeaves[i];
        const QString tag = QString::fromUtf16(row.tag);
        const Tally t = found.value(tag);
        // The text is stored before it is tested, so the record shows what was read whatever the
        // findings.
        r.*row.member = t.text;
        FieldTest(t, tag, On(row.requiredSwitch), Master(), row.charClass, row.length, RecordItem(row.subTag));
    };
    leaf(0);
    leaf(1);
    r.Floor = CheckTextList(found.value(floorTag), floorTag, On("Floor"), 3, 3, 3);
    leaf(2);
    leaf(3);
    leaf(4);
    const Tally facility = found.value(facilityTag);
    r.ShisetsuCode = facility.text;
    CheckCode(facility, facilityTag, On("ShisetsuCode"), 8, indexShisetsu_, 7);
    const Tally building = found.value(buildingTag);
    r.BuildingCode = building.text;
    CheckCode(building, buildingTag, On("BuildingCode"), 11, indexBuilding_, 8);
    r.KojiType = CheckTextList(found.value(workTypeTag), workTypeTag, On("KojiType"), 6, 128, 9);
    // Fills r.MediaType. Moved below the file tests, it would leave them an empty flag, and a
    // delivered drawing would be treated as one without files.
    leaf(5);

    const Tally file = found.value(kDrawingFile);
    r.FileName = file.text;
    CheckDrawingFile(file, r.MediaType);

    int orgFiles = 0, others = 0;
    // Counting up before each call numbers the original files 1, 2, 3 within the drawing; the
    // number serves as the entry's key and goes along to the document file test, where 0 stands
    // for the drawing file itself.
    for (const xml::Node *child : record->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element)
            continue;
        if (child->nodeName() == kOrgInfo) {
            CheckDrawingOrgFileInfo(child, r, ++orgFiles);
        } else if (child->nodeName() == kOther) {
            ++others;
            CheckOtherInfo(child, r.CompNote, r.Reserve);
        }
    }
    // Without a block CheckDrawingOrgFileInfo does not run, so its own missing-name and
    // missing-software findings (14 and 15) cannot appear. One finding for the whole block under
    // 12 takes their place, provided at least one of the two is required.
    if (orgFiles == 0 && r.MediaType == QLatin1String("1") && (On("OrgFileName") || On("OrgSoftwareName")))
        Record(Missing(kOrgInfo), 12);
    BlockPresence(others, kOther, On("CompNote") || On("Reserve"), RecordItem(13));
}

QString CheckDRAWINGB1::CheckTextList(const Tally &tally, const QString &tag, bool required, std::int32_t charClass,
                                      std::int32_t length, std::int32_t subTag)
{
    // Elements that are present but all empty count as missing: two empty 階数 elements give one
    // finding while the switch is on, and no character test.
    if (!HasNonEmptyItem(tally.texts) && required) {
        Record(Missing(tag), subTag);
        return QString();
    }
    if (Master())
        for (const QString &text : tally.texts)
            CheckText(text, charClass, length, RecordItem(subTag));
    // The texts 1 and 2 are kept as "1,2"; an empty element between them would leave its place,
    // "1,,2".
    return tally.texts.join(QLatin1Char(','));
}

void CheckDRAWINGB1::CheckCode(const Tally &code, const QString &tag, bool required, int digits,
                               const CString &index, std::int32_t subTag)
{
    if (!code.present() && required) {
        Record(Missing(tag), subTag);
        return;
    }
    if (code.count > 1) {
        Record(Repeated(tag), subTag);
        return;
    }
    if (!Master())
        return;
    const QString &t = code.text;
    // An exact length, 8 for a facility and 11 for a building, so a facility code of 7 characters
    // is reported. The tests from here on do not exclude each other: one code can draw a length, a
    // mismatch and a character finding.
    if (t.size() != digits)
        Record(CodeDigitsMessage(tag, t, digits), subTag);
    // An empty index list switches the comparison off; otherwise every code would be reported when
    // the index file supplied none.
    if (index.Count() > 0 && !ListsExactly(index, t))
        Record(tag + QStringLiteral(" ｢ ") + t + QStringLiteral(" ｣ は工事情報の施設情報に記入されたコードと一致していません。"), subTag);
    CheckText(t, 1, 127, RecordItem(subTag));
}

void CheckDRAWINGB1::CheckDrawingFile(const Tally &file, const QString &mediaType)
{
    const bool delivered = mediaType == QLatin1String("1");
    if (!file.present() && delivered && On("DataFileName")) {
        Record(Missing(kDrawingFile), 11);
        return;
    }
    // Stands before the delivery test, so a repeated file name is reported for a drawing without a
    // delivered file as well.
    if (file.count > 1) {
        Record(Repeated(kDrawingFile), 11);
        return;
    }
    if (!delivered)
        return;
    CheckText(file.text, 8, 12, RecordItem(11));
    if (On("DataFileTypeChk") && !IsAllowedFileType(file.text, fileTypes_))
        Record(Title() + QStringLiteral("ファイル [") + file.text + QStringLiteral("] は許可されたファイル種類ではありません。"),
               11);
    // The full path travels in the element's comment, since the element's text is only the file
    // name.
    if (On("DataFileDateChk") || On("DataFileCharChk"))
        CheckDocumentFile(file.comment, 0, On("DataFileDateChk"), On("DataFileCharChk"));
}

void CheckDRAWINGB1::CheckDrawingOrgFileInfo(const xml::Node *element, CDrawBInfo &info, int ordinal)
{
    // The entry can be null when its key is refused, which is why each store below is guarded
    // while the tests go on.
    COrgFileInfo2 *entry = info.OrgFiles.Add(QString::number(ordinal));
    const QString nameTag = QStringLiteral("図面オリジナルファイル名");
    const QString softTag = QStringLiteral("図面オリジナルファイル作成ソフトウェア名");
    const auto found = Walk(element, {nameTag, softTag});
    const bool delivered = info.MediaType == QLatin1String("1");

    const Tally name = found.value(nameTag);
    if (entry)
        entry->FileName = name.text;
    // At most one of these branches runs, so a missing or repeated name is not tested for
    // characters, and its file is not opened from here.
    if (!name.present() && delivered && On("OrgFileName")) {
        Record(Missing(nameTag), 14);
    } else if (name.count > 1) {
        Record(Repeated(nameTag), 14);
    } else if (delivered) {
        CheckText(name.text, 8, 12, RecordItem(14));
        if (On("OrgFileDateChk") || On("OrgFileCharChk"))
            CheckDocumentFile(name.comment, ordinal, On("OrgFileDateChk"), On("OrgFileCharChk"));
    }

    const Tally soft = found.value(softTag);
    if (entry)
        entry->SoftwareName = soft.text;
    if (!soft.present() && delivered && On("OrgSoftwareName"))
        Record(Missing(softTag), 15);
    else if (soft.count > 1)
        Record(Repeated(softTag), 15);
    else if (delivered && Master())
        CheckText(soft.text, 6, 128, RecordItem(15));
}

void CheckDRAWINGB1::CheckLayerLists()
{
    // FileList.log lies in DRAWINGF\LAYERL of the delivery whose DRAWINGF folder holds this file.
    const QString listPath = GetParentPath(GetParentPath(FileName())) + QStringLiteral("\\DRAWINGF\\LAYERL\\FileList.log");
    QString drawings, originals;
    bool drawingsTaken = false, originalsTaken = false;
    QFile list(NativePath(listPath));
    if (FileExists(listPath) && !IsSystemFile(listPath) && list.open(QIODevice::ReadOnly)) {
        // A read error part-way leaves the lines read before it.
        const QStringList lines = codepage::FromCP932(list.readAll()).split(QLatin1Char('\n'));
        // The expected line is path, tab, name. Trimming also removes the carriage return that
        // splitting at the line feed leaves on the name.
        for (const QString &line : lines) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (tab < 0)
                continue;
            const QString path = line.left(tab).trimmed();
            const QString name = line.mid(tab + 1).trimmed().toUpper();
            // The name was put in upper case, so this matches only while GetLayerListFileName
            // returns upper case too. The first line for each list wins; the flags, not the paths,
            // record that, so even an empty first path is kept.
            if (name == GetLayerListFileName(false) && !drawingsTaken) {
                drawings = path;
                drawingsTaken = true;
            } else if (name == GetLayerListFileName(true) && !originalsTaken) {
                originals = path;
                originalsTaken = true;
            }
        }
    }
    // A path that leaves the delivery and project folders counts as no layer list.
    const auto found = [this](const QString &path) { return IsAllowedPath(path) && FileExists(path); };
    if (On("AttachLayerListS") && !found(drawings))
        ErrorLogs()->AddErrorLog(DocumentTag(), 0, 0, kMessageLine, QStringLiteral("図面ファイルのレイヤリストが見つかりません。"));
    if (On("AttachLayerListO") && !found(originals))
        ErrorLogs()->AddErrorLog(DocumentTag(), 0, 0, kMessageLine,
                                 QStringLiteral("オリジナルファイルのレイヤリストが見つかりません。"));
}

} // namespace dt::xmlcc
