// Reading PLAN.XML and FACILITY.XML of both families. A plan's number is its place in the file; its
// original files are listed for the copy from the medium's ORG folder.
#include "xmlxc/import/ImportPLAN.h"

#include <QCoreApplication>

namespace dt {

const PlanKind kPlanKind = {u"plandata", u"施工計画書情報", u"施工計画書名称", u"Planname", u"PlanID",
                            u"tPLAN", u"施工計画書", u"PLAN\\ORG", u"02"};
const PlanKind kFacilityKind = {u"facilitydata", u"設備図書情報", u"設備図書名称", u"FacilityName", u"FacilityID",
                                u"tFACILITY", u"設備図書", u"FACILITY\\ORG", u"01"};

bool ImportPlanReader::AcceptsVersion(const QString &version) const
{
    return version == (family03_ ? QStringLiteral("03") : QString::fromUtf16(kind_.olderVersion));
}

QString ImportPlanReader::VersionLabel() const
{
    return QStringLiteral("%1版").arg(family03_ ? QStringLiteral("03") : QString::fromUtf16(kind_.olderVersion));
}

void ImportPlanReader::Walk(const xml::Node *root)
{
    QStringList tags;
    std::int32_t n = 0;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (name == QStringView(kind_.document))
            readDocument(child, ++n);
        else if (family03_ && name == QStringLiteral("ソフトメーカ用TAG")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                tags << v;
        } else if (!family03_ && name == QStringLiteral("ソフトウェア情報"))
            readSoftware(child);
        QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < tags.size(); ++i)
        AddRow(table("_SOFT"), QStringLiteral("ID"), {QStringLiteral("SoftMakerTag"), QStringLiteral("vno")},
               {tags[i], std::int32_t(i + 1)});
}

void ImportPlanReader::readSoftware(const xml::Node *element)
{
    static const std::pair<const char16_t *, const char16_t *> kSoft[] = {
        {u"ソフトウェア名", u"SoftwareName"}, {u"バージョン情報", u"SoftwareVersion"}, {u"メーカ名", u"SoftMakerName"},
        {u"メーカ連絡先", u"SoftMakerAddr"},  {u"ソフトメーカ用TAG", u"SoftMakerTag"},
    };
    QStringList fields;
    QVariantList values;
    for (const xml::Node *e : ChildElements(element))
        for (const auto &[elementName, field] : kSoft)
            if (e->nodeName() == QStringView(elementName)) {
                const QString f = QString::fromUtf16(field);
                const QString v = Cut(ElementValue(e));
                if (const qsizetype at = fields.indexOf(f); at >= 0)
                    values[at] = v;
                else {
                    fields << f;
                    values << v;
                }
            }
    // The software layout of the newer project keeps no maker address: that value has no field.
    if (const qsizetype at = fields.indexOf(QStringLiteral("SoftMakerAddr")); at >= 0 && !db_->GetTableDef(table("_SOFT"))->GetField(QStringLiteral("SoftMakerAddr"))) {
        fields.removeAt(at);
        values.removeAt(at);
    }
    AddRow(table("_SOFT"), QStringLiteral("ID"), fields, values);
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
            readOriginal(e, n);
        else if (name == QStringLiteral("その他"))
            readRemarks(e, n);
    }
}

void ImportPlanReader::readOriginal(const xml::Node *element, std::int32_t n)
{
    const QString prefix = QString::fromUtf16(kind_.orgPrefix);
    QString fileName, japanese, software, content;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = Cut(ElementValue(e));
        // The newer family takes only values; the older one takes an empty value too.
        if (family03_ && v.isEmpty())
            continue;
        if (name == prefix + QStringLiteral("オリジナルファイル名"))
            fileName = v;
        else if (family03_ && name == prefix + QStringLiteral("オリジナルファイル日本語名"))
            japanese = v;
        else if (name == prefix + QStringLiteral("オリジナルファイル作成ソフトバージョン情報"))
            software = v;
        else if (name == QStringLiteral("オリジナルファイル内容"))
            content = v;
    }
    const std::int32_t v = NextAfterLast(table("_ORGFILES"), QStringLiteral("ID"));
    if (!fileName.isEmpty() || !japanese.isEmpty() || !software.isEmpty() || !content.isEmpty()) {
        QStringList fields = {QString::fromUtf16(kind_.idField), QStringLiteral("FileName"), QStringLiteral("SoftwareName"),
                              QStringLiteral("Naiyo"), QStringLiteral("vno")};
        QVariantList values = {n, fileName, software, content, v};
        if (family03_) {
            fields << QStringLiteral("FileNameJP");
            values << japanese;
        }
        AddRow(table("_ORGFILES"), QStringLiteral("ID"), fields, values);
    }
    if (!fileName.isEmpty())
        ListFile(QString::fromUtf16(kind_.folder), fileName);
}

void ImportPlanReader::readRemarks(const xml::Node *element, std::int32_t n)
{
    const QString id = QString::fromUtf16(kind_.idField);
    QStringList reserves;
    for (const xml::Node *e : ChildElements(element)) {
        const QString v = Cut(ElementValue(e));
        if (v.isEmpty())
            continue;
        if (e->nodeName() == QStringLiteral("請負者説明文"))
            UpdateRow(table(), id, n, {QStringLiteral("CompNote")}, {v});
        else if (e->nodeName() == QStringLiteral("発注者説明文"))
            UpdateRow(table(), id, n, {QStringLiteral("ordernote")}, {v});
        else if (e->nodeName() == QStringLiteral("予備"))
            reserves << v;
    }
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(table("_RESERVE"), QStringLiteral("ID"), {id, QStringLiteral("Reserve"), QStringLiteral("vno")},
               {n, reserves[i], std::int32_t(i + 1)});
}

} // namespace dt
