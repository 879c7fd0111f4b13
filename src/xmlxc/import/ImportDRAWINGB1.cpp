// The building completion drawing reader. Floors and work kinds may repeat in a drawing: they are
// joined with commas and kept whole, as the drawing dialogs keep them.
#include "xmlxc/import/ImportDRAWINGB1.h"

namespace dt {

namespace {

constexpr int kDrawingKind = 8;

struct DrawingField
{
    const char16_t *element;
    const char16_t *field;
    bool list; // every occurrence appended, uncut
};

constexpr DrawingField kDrawing[] = {
    {u"図面名称", u"DataName", false},         {u"図面種類", u"ZumenType", false},
    {u"階数", u"Floor", true},                 {u"図面総数", u"ZumenCount", false},
    {u"図面番号", u"ZumenNo", false},          {u"図面尺度", u"ZumenSyakudo", false},
    {u"施設識別コード", u"ShisetsuCode", false}, {u"建築物識別コード", u"BuildingCode", false},
    {u"工事種別", u"KojiType", true},          {u"電子成果物の有無", u"MediaType", false},
    {u"図面ファイル名", u"DataFileName", false},
};

// The layer lists: their name, where the medium holds them and where the project keeps them.
constexpr struct
{
    const char16_t *name;
    const char16_t *deliveryFolder;
} kLayerLists[] = {
    {u"LAYERL_S.PDF", u"DRAWINGF"},
    {u"LAYERL_O.PDF", u"DRAWINGF\\ORG"},
};

} // namespace

ImportDRAWINGB1::ImportDRAWINGB1() : ImportBuildDocument(u"図面") { kind_ = kDrawingKind; }

std::int32_t ImportDRAWINGB1::AddDocument(const xml::Node *drawing)
{
    QMap<QString, QString> read;
    for (const DrawingField &f : kDrawing)
        read.insert(QString::fromUtf16(f.field), QString());
    for (const xml::Node *child : ChildElements(drawing)) {
        if (!Events())
            return 0;
        for (const DrawingField &f : kDrawing) {
            if (child->nodeName() != QStringView(f.element))
                continue;
            const QString field = QString::fromUtf16(f.field);
            const QString value = ElementValue(child);
            // An empty value still adds its comma once the list has begun.
            if (f.list && !read[field].isEmpty())
                read[field] += u',' + value;
            else
                read[field] = value;
        }
    }
    QStringList fields;
    QVariantList values;
    for (const DrawingField &f : kDrawing) {
        fields << QString::fromUtf16(f.field);
        values << (f.list ? read.value(fields.last()) : CutBytes(read.value(fields.last())));
    }
    return AddDataRow(fields, values, values[fields.indexOf(QStringLiteral("DataFileName"))].toString());
}

void ImportDRAWINGB1::AfterWalk()
{
    for (const auto &list : kLayerLists) {
        CFile &file = Files().Add();
        file.FileName = ProjectFolder() + QStringLiteral("\\B_DRAWF\\LAYERL\\") + QString::fromUtf16(list.name);
        file.SrcFileName = u'\\' + QString::fromUtf16(list.deliveryFolder) + u'\\' + QString::fromUtf16(list.name);
        file.MediaNo = 1;
    }
}

} // namespace dt
