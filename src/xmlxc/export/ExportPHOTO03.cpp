// Building the 03 (and 04) photo file.
#include "xmlxc/export/ExportPHOTO03.h"

#include "common/Guideline.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlChangeDate.h"
#include "exchange/mdlXmlText.h"

namespace dt {

namespace {

// The codes whose shooting date is always written (the file of every 03 photo code carries the basic
// information).
bool AlwaysWritesShootingDate(std::int32_t code) { return code == 6 || code == 9 || code == 11; }

// Writes the element even when the text is empty, so it serves the elements that stand in the file
// whatever the record holds; optional ones go through AppendWhenNotEmpty.
void Append(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &text)
{
    parent->appendChild(CreateTextElement(&doc, ElementName(name), text));
}

void AppendWhenNotEmpty(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &text)
{
    if (!text.isEmpty())
        Append(doc, parent, name, text);
}

} // namespace

// Rests on the same test as the document type in headerLines, so the version and the DTD named in
// the file agree.
QString ExportPHOTO03::dtdVersion() const { return writesPhoto04() ? QStringLiteral("04") : QStringLiteral("03"); }

// Gives the DOCTYPE line and, with the style sheet on, the line that names it. Code 9 with the
// PHOTO04 flag set and the style sheet on gives PHOTO04.DTD and PHOTO04.XSL. A code of neither
// type gets no lines at all, even with the style sheet on.
QStringList ExportPHOTO03::headerLines() const
{
    const std::int32_t code = StandardType();
    QString type;
    if (writesPhoto04())
        type = QStringLiteral("PHOTO04");
    else if (Guideline::IsPhoto03(code))
        type = QStringLiteral("PHOTO03");
    else
        return {};
    QStringList lines{QStringLiteral("<!DOCTYPE photodata SYSTEM \"%1.DTD\" >").arg(type)};
    if (styleSheet_)
        lines << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"%1.XSL\"?>").arg(type);
    return lines;
}

// Adds nothing for a code that Guideline::IsPhoto03 does not accept, so such a file goes without
// the basic information. The two folder names are fixed; only the governing standard depends on
// the settings.
void ExportPHOTO03::appendFixedGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &)
{
    if (!Guideline::IsPhoto03(StandardType()))
        return;
    xml::Node *basic = root->appendChild(doc.createElement(QStringLiteral("基礎情報")));
    Append(doc, basic, u"写真フォルダ名", QStringLiteral("PHOTO/PIC"));
    Append(doc, basic, u"参考図フォルダ名", QStringLiteral("PHOTO/DRA"));
    Append(doc, basic, u"適用要領基準", ConvertedValue(UpperStandardName()));
}

// Builds the element of one photo and returns it unattached, so the caller decides where it goes.
// The children stand in the file in the order of the calls here, so moving a call changes the
// document's structure. Along the way placement collects the names of the picture and the drawings
// and the node of the media number.
xml::Node *ExportPHOTO03::photoElement(xml::Document &doc, const dao::DatabasePtr &db, const Photo &photo,
                                       Placement &placement)
{
    xml::Node *element = doc.createElement(QStringLiteral("写真情報"));

    xml::Node *file = element->appendChild(doc.createElement(QStringLiteral("写真ファイル情報")));
    Append(doc, file, u"シリアル番号", ConvertedValue(photo.value("SerialNo")));
    // The file is found and copied under its stored name; the document holds the converted text.
    placement.picture = DBText(photo.value("PicFileName"));
    file->appendChild(fileNameElement(doc, QStringLiteral("写真ファイル名"), QStringLiteral("PIC"), ConvertTextPlain(placement.picture)));
    AppendWhenNotEmpty(doc, file, u"写真ファイル日本語名", ConvertedValue(photo.value("PicFileNameJP")));
    // The number starts as 1. Its node is handed out through placement, so the text can still be
    // changed after this method has returned.
    placement.mediaNo = file->appendChild(CreateTextElement(&doc, QStringLiteral("メディア番号"), QStringLiteral("1")));

    element->appendChild(workKindGroup(doc, photo));

    for (const Drawing &drawing : photo.drawings) {
        // Made unattached and added at the end of the loop only if something went into it: a
        // drawing without names and notes leaves no empty group.
        xml::Node *group = doc.createElement(QStringLiteral("付加情報"));
        const QString name = ConvertTextPlain(drawing.fileName);
        // The converted name decides, while placement gets the stored one. A drawing whose name
        // converts to nothing is neither named in the file nor listed in placement.
        if (!name.isEmpty()) {
            group->appendChild(fileNameElement(doc, QStringLiteral("参考図ファイル名"), QStringLiteral("DRA"), name));
            placement.drawings << drawing.fileName;
        }
        AppendWhenNotEmpty(doc, group, u"参考図ファイル日本語名", ConvertedValue(drawing.fileNameJP));
        // The title goes with the file name: with one it is written even when empty, without one
        // it is left out even when it has text.
        if (!name.isEmpty())
            Append(doc, group, u"参考図タイトル", ConvertedValue(drawing.title));
        for (const QString &note : drawing.notes)
            AppendWhenNotEmpty(doc, group, u"付加情報予備", ConvertedValue(note));
        if (group->hasChildNodes())
            element->appendChild(group);
    }

    xml::Node *shooting = doc.createElement(QStringLiteral("撮影情報"));
    AppendWhenNotEmpty(doc, shooting, u"撮影箇所", ConvertedValue(photo.value("Place")));
    // Codes 6, 9 and 11 get the date element even when it is empty, which also keeps the group
    // below from being dropped. With neither place nor date, code 9 writes the group with one
    // empty date, while code 5 writes no group.
    const QString date = ToShootingDate(ConvertedValue(photo.value("ShootDate")));
    if (!date.isEmpty() || AlwaysWritesShootingDate(StandardType()))
        Append(doc, shooting, u"撮影年月日", date);
    if (shooting->hasChildNodes())
        element->appendChild(shooting);

    AppendWhenNotEmpty(doc, element, u"代表写真", ConvertedValue(photo.value("KeyFlags")));
    // The one value here that needs the database besides the photo record.
    AppendWhenNotEmpty(doc, element, u"施工管理値", managedValue(db, photo));
    AppendWhenNotEmpty(doc, element, u"請負者説明文", ConvertedValue(photo.value("ContractorNote")));
    return element;
}

} // namespace dt
