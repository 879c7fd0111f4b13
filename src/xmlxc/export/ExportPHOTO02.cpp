// Building the 02 photo file.
#include "xmlxc/export/ExportPHOTO02.h"

#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlChangeDate.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/PlanFacilityWriter.h"

namespace dt {

namespace {

// Builds the parts of the photodata document: the groups at its head (basic information, software,
// construction) and one element per photo. The standard code decides the header lines, the folder
// names and the name of the applied standard. photoElement returns an element not yet attached to
// the root and reports through its Placement argument which picture and drawing files belong to it
// and which node holds the medium number. Most optional texts go through AppendWhenNotEmpty, so
// that an empty value leaves no element, while Append writes its element even when empty.
bool IsHighwayCode(std::int32_t code) { return code == 3 || code == 4; }

// The standard each code names in "適用基準".
QString StandardName(std::int32_t code)
{
    // Codes 1 and 2, like any other code without a case of its own, fall to the default.
    switch (code) {
    case 3: return QStringLiteral("工事記録写真等撮影要領 平成14年12月 日本道路公団");
    case 4: return QStringLiteral("工事記録写真等撮影要領(施設編) 平成16年4月 日本道路公団");
    default: return QStringLiteral("デジタル写真管理情報基準(案) 平成14年7月 国土交通省");
    }
}

void Append(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &text)
{
    parent->appendChild(CreateTextElement(&doc, ElementName(name), text));
}

void AppendWhenNotEmpty(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &text)
{
    if (!text.isEmpty())
        Append(doc, parent, name, text);
}

// Gives each line an element of its own under the same name and drops lines whose converted text
// is empty, so the number of elements can be lower than the number of lines.
void AppendLines(xml::Document &doc, xml::Node *parent, const char16_t *name, const QStringList &lines)
{
    for (const QString &line : lines)
        AppendWhenNotEmpty(doc, parent, name, ConvertedValue(line));
}

} // namespace

// Code 1 has an empty version here and no DOCTYPE line in headerLines; codes 2 to 4 have both.
QString ExportPHOTO02::dtdVersion() const { return StandardType() == 1 ? QString() : QStringLiteral("02"); }

QStringList ExportPHOTO02::headerLines() const
{
    if (StandardType() >= 2 && StandardType() <= 4)
        return {QStringLiteral("<!DOCTYPE photodata SYSTEM \"PHOTO02.DTD\" >")};
    return {};
}

void ExportPHOTO02::appendFixedGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    const bool highway = IsHighwayCode(StandardType());
    xml::Node *basic = root->appendChild(doc.createElement(QStringLiteral("基礎情報")));
    // The highway codes give the folders relative to the document, the others from above the PHOTO
    // folder: code 3 writes ./PIC, code 2 writes PHOTO/PIC.
    Append(doc, basic, u"写真フォルダ名", highway ? QStringLiteral("./PIC") : QStringLiteral("PHOTO/PIC"));
    Append(doc, basic, u"参考図フォルダ名", highway ? QStringLiteral("./DRA") : QStringLiteral("PHOTO/DRA"));
    Append(doc, basic, u"適用基準", StandardName(StandardType()));
    AppendWhenNotEmpty(doc, basic, u"媒体情報予備", ConvertedValue(mediaInfo_));
    root->appendChild(CreateSoftwareInfoElement(doc, 21002, false));
    if (!portal_) {
        // The construction group is optional: it is left out for a portal_ run and when its data
        // could not be read.
        if (xml::Node *construction = constructionGroup(doc, db))
            root->appendChild(construction);
    }
}

// Builds the group detached from the document's root and returns it for the caller to attach. A
// read error halfway therefore leaves no partial group in the document; the caller gets nullptr
// instead.
xml::Node *ExportPHOTO02::constructionGroup(xml::Document &doc, const dao::DatabasePtr &db) const
{
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tManageInfo ORDER BY ID"));
        // An empty table is not an error: every value is then an empty text, the fixed elements
        // are written empty and the optional ones are left out. The flag also keeps the recordset
        // from being read when it has no row.
        const bool row = !rs->Eof();
        auto value = [&](const char *column) { return row ? ConvertedValue(rs->Value(QLatin1String(column))) : QString(); };

        xml::Node *construction = doc.createElement(QStringLiteral("工事情報"));
        xml::Node *works = construction->appendChild(doc.createElement(QStringLiteral("工事件名等")));
        Append(doc, works, u"発注年度", value("KojiNendo"));
        Append(doc, works, u"工事番号", value("KojiNo"));
        AppendWhenNotEmpty(doc, works, u"河川-路線名等", value("KojiRosen"));
        Append(doc, works, u"工事名称", value("KojiName"));
        Append(doc, works, u"工事箇所", value("KojiPlace"));
        Append(doc, works, u"工期開始日", ToCalendarDate(value("KojiBegin")));
        Append(doc, works, u"工期終了日", ToCalendarDate(value("KojiEnd")));

        xml::Node *orderer = construction->appendChild(doc.createElement(QStringLiteral("発注者情報")));
        Append(doc, orderer, u"発注者-大分類", value("OrderName1"));
        AppendWhenNotEmpty(doc, orderer, u"発注者-中分類", value("OrderName2"));
        AppendWhenNotEmpty(doc, orderer, u"発注者-小分類", value("OrderName3"));
        // DataType 2 takes the client code from GyomuOrderCode, any other value from OrderCode;
        // the element name stays the same.
        const bool designWork = row && DBLong(rs->Value(QStringLiteral("DataType"))) == 2;
        Append(doc, orderer, u"発注者コード", value(designWork ? "GyomuOrderCode" : "OrderCode"));

        xml::Node *contractor = construction->appendChild(doc.createElement(QStringLiteral("請負者情報")));
        Append(doc, contractor, u"請負者名", value("CompName"));
        AppendWhenNotEmpty(doc, contractor, u"請負者コード", value("CompCode"));
        AppendWhenNotEmpty(doc, construction, u"請負者備考", value("CompNote"));
        return construction;
    } catch (const RuntimeError &) {
        return nullptr;
    }
}

xml::Node *ExportPHOTO02::photoElement(xml::Document &doc, const dao::DatabasePtr &db, const Photo &photo,
                                       Placement &placement)
{
    const QString stateNote = ConvertedValue(photo.value("StateNote"));
    xml::Node *element = doc.createElement(QStringLiteral("写真情報"));

    xml::Node *file = element->appendChild(doc.createElement(QStringLiteral("写真ファイル情報")));
    Append(doc, file, u"シリアル番号", ConvertedValue(photo.value("SerialNo")));
    // The file is found and copied under its stored name; the document holds the converted text.
    placement.picture = DBText(photo.value("PicFileName"));
    file->appendChild(fileNameElement(doc, QStringLiteral("写真ファイル名"), QStringLiteral("PIC"), ConvertTextPlain(placement.picture)));
    AppendWhenNotEmpty(doc, file, u"写真ファイル日本語名", ConvertedValue(photo.value("PicFileNameJP")));
    // The number starts as 1, and the node itself goes out through placement, so the caller can
    // still reach this text once the element is built.
    placement.mediaNo = file->appendChild(CreateTextElement(&doc, QStringLiteral("メディア番号"), QStringLiteral("1")));
    Append(doc, file, u"写真MIME", PhotoMimeType(ConvertedValue(photo.value("PicFileMIME")), placement.picture));
    AppendWhenNotEmpty(doc, file, u"写真ファイル情報予備", ConvertedValue(photo.value("PicFileNote")));

    element->appendChild(workKindGroup(doc, photo));

    for (const Drawing &drawing : photo.drawings) {
        xml::Node *group = element->appendChild(doc.createElement(QStringLiteral("付加情報")));
        const QString name = ConvertTextPlain(drawing.fileName);
        group->appendChild(fileNameElement(doc, QStringLiteral("参考図ファイル名"), QStringLiteral("DRA"), name));
        // A drawing without a file name keeps its group in the document but adds nothing to the
        // files to be placed. The stored name is handed on, not the converted one, as for the
        // picture above.
        if (!name.isEmpty())
            placement.drawings << drawing.fileName;
        AppendWhenNotEmpty(doc, group, u"参考図ファイル日本語名", ConvertedValue(drawing.fileNameJP));
        Append(doc, group, u"参考図タイトル", ConvertedValue(drawing.title));
        Append(doc, group, u"参考図MIME", PhotoMimeType(ConvertedValue(drawing.mime), name));
        // The drawing's notes as one text, a line each from the first note that has a text.
        QString notes;
        // Empty notes before the first text vanish, later ones keep their line: the notes "", "A",
        // "", "B" give "A", an empty line and "B". If all are empty, the element is left out.
        for (const QString &note : drawing.notes)
            notes = notes.isEmpty() ? note : notes + QStringLiteral("\r\n") + note;
        AppendWhenNotEmpty(doc, group, u"付加情報予備", ConvertedValue(notes));
    }

    // This group and the two like it below are filled while detached and attached only when they
    // received a child, so a photo without such data shows no empty group.
    xml::Node *shooting = doc.createElement(QStringLiteral("撮影情報"));
    AppendWhenNotEmpty(doc, shooting, u"撮影箇所", ConvertedValue(photo.value("Place")));
    AppendWhenNotEmpty(doc, shooting, u"撮影年月日", ToShootingDate(ConvertedValue(photo.value("ShootDate"))));
    // Unlike the drawing notes, which are joined into one text, these notes become one element
    // each.
    AppendLines(doc, shooting, u"撮影情報予備", photo.shootNotes);
    if (shooting->hasChildNodes())
        element->appendChild(shooting);

    xml::Node *managed = doc.createElement(QStringLiteral("施工管理値情報"));
    AppendWhenNotEmpty(doc, managed, u"施工管理値", managedValue(db, photo));
    AppendLines(doc, managed, u"施工管理値予備", photo.manageNotes);
    if (managed->hasChildNodes())
        element->appendChild(managed);

    // This note stands directly under the photo element, between two groups, without a group of
    // its own. The document refers to a DTD, which can prescribe the order of children, so the
    // sequence of these steps should be kept.
    AppendWhenNotEmpty(doc, element, u"状況説明予備", stateNote);

    xml::Node *other = doc.createElement(QStringLiteral("その他"));
    AppendWhenNotEmpty(doc, other, u"請負者説明文", ConvertedValue(photo.value("ContractorNote")));
    AppendLines(doc, other, u"写真情報予備", photo.photoNotes);
    if (other->hasChildNodes())
        element->appendChild(other);
    return element;
}

} // namespace dt
