// Reading PLAN.XML and FACILITY.XML of both families. A plan's number is its place in the file; its
// original files are listed for the copy from the medium's ORG folder.
#include "xmlxc/import/ImportPLAN.h"

namespace dt {

const PlanKind kPlanKind = {u"plandata", u"施工計画書情報", u"施工計画書名称", u"Planname", u"PlanID",
                            u"tPLAN", u"施工計画書", u"PLAN\\ORG", u"02"};
const PlanKind kFacilityKind = {u"facilitydata", u"設備図書情報", u"設備図書名称", u"FacilityName", u"FacilityID",
                                u"tFACILITY", u"設備図書", u"FACILITY\\ORG", u"01"};

void ImportPlanReader::ReadElement(const xml::Node *element)
{
    if (element->nodeName() == QStringView(kind_.document))
        readDocument(element, ++documents_);
}

void ImportPlanReader::readDocument(const xml::Node *element, std::int32_t n)
{
    const QString id = QString::fromUtf16(kind_.idField);
    AddRow(table(), QString(), {id, QStringLiteral("vno")}, {n, n});
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("シリアル番号"))
            UpdateRow(table(), id, n, {QStringLiteral("SerialNo")}, {Cut(ElementValue(e))});
        else if (name == QStringView(kind_.nameElement))
            UpdateRow(table(), id, n, {QString::fromUtf16(kind_.nameField)}, {Cut(ElementValue(e))});
        else if (name == QStringLiteral("オリジナルファイル情報"))
            AddOriginalFile(e, QString::fromUtf16(kind_.orgPrefix), table("_ORGFILES"), id, n, QString::fromUtf16(kind_.folder));
        else if (name == QStringLiteral("その他"))
            ReadRemarks(e, table(), id, n, table("_RESERVE"));
    }
}

} // namespace dt
