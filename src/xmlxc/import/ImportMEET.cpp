// Reading MEET.XML of both families. A meeting's number is its place in the file and serves as its
// id and as the link id of its drawing and photo links.
#include "xmlxc/import/ImportMEET.h"

#include <QCoreApplication>

namespace dt {

namespace {

struct FieldOf
{
    const char16_t *element;
    const char16_t *field;
};

constexpr FieldOf kMeetFields[] = {
    {u"シリアル番号", u"SerialNo"}, {u"打合せ簿種類", u"meettypename"}, {u"打合せ簿名称", u"meetname"},
    {u"管理区分", u"kanrikubun"},   {u"作成者", u"maker"},             {u"提出先", u"ordername"},
    {u"発行日付", u"issuedate"},    {u"受理日付", u"acceptdate"},      {u"完了日付", u"completedate"},
    {u"打合せ簿番号", u"meetno"},
};

} // namespace

bool ImportMeetReader::AcceptsVersion(const QString &version) const
{
    return version == (family03_ ? QStringLiteral("03") : QStringLiteral("02"));
}

QString ImportMeetReader::VersionLabel() const { return family03_ ? QStringLiteral("03版") : QStringLiteral("02版"); }

void ImportMeetReader::Walk(const xml::Node *root)
{
    QStringList tags;
    std::int32_t n = 0;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (name == QStringLiteral("打合せ簿情報"))
            readMeeting(child, ++n);
        else if (family03_ && name == QStringLiteral("ソフトメーカ用TAG")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                tags << v;
        } else if (!family03_ && name == QStringLiteral("ソフトウェア情報"))
            readSoftware(child);
        QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < tags.size(); ++i)
        AddRow(QStringLiteral("tMEET_SOFT"), QStringLiteral("ID"), {QStringLiteral("SoftMakerTag"), QStringLiteral("vno")},
               {tags[i], std::int32_t(i + 1)});
}

void ImportMeetReader::readSoftware(const xml::Node *element)
{
    static const FieldOf kSoft[] = {
        {u"ソフトウェア名", u"SoftwareName"}, {u"バージョン情報", u"SoftwareVersion"}, {u"メーカ名", u"SoftMakerName"},
        {u"メーカ連絡先", u"SoftMakerAddr"},  {u"ソフトメーカ用TAG", u"SoftMakerTag"},
    };
    QStringList fields;
    QVariantList values;
    for (const xml::Node *e : ChildElements(element))
        for (const FieldOf &f : kSoft)
            if (e->nodeName() == QStringView(f.element)) {
                const QString field = QString::fromUtf16(f.field);
                const QString v = Cut(ElementValue(e));
                if (const qsizetype at = fields.indexOf(field); at >= 0)
                    values[at] = v;
                else {
                    fields << field;
                    values << v;
                }
            }
    if (const qsizetype at = fields.indexOf(QStringLiteral("SoftMakerAddr"));
        at >= 0 && !db_->GetTableDef(QStringLiteral("tMEET_SOFT"))->GetField(QStringLiteral("SoftMakerAddr"))) {
        fields.removeAt(at);
        values.removeAt(at);
    }
    AddRow(QStringLiteral("tMEET_SOFT"), QStringLiteral("ID"), fields, values);
}

void ImportMeetReader::readMeeting(const xml::Node *element, std::int32_t n)
{
    const QString key = QStringLiteral("MeetID");
    if (family03_)
        AddRow(QStringLiteral("tMEET"), QString(), {key, QStringLiteral("vno"), QStringLiteral("DrawLinkID"), QStringLiteral("PhotoLinkID")},
               {n, n, n, n});
    else
        AddRow(QStringLiteral("tMEET"), QString(), {key, QStringLiteral("vno")}, {n, n});
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("関連資料")) {
            if (family03_)
                readLinks(e, n);
        } else if (name == QStringLiteral("オリジナルファイル情報")) {
            readOriginal(e, n);
        } else if (name == QStringLiteral("その他")) {
            readRemarks(e, n);
        } else {
            for (const FieldOf &f : kMeetFields) {
                if (name != QStringView(f.element) || (family03_ && name == QStringLiteral("打合せ簿番号")))
                    continue;
                UpdateRow(QStringLiteral("tMEET"), key, n, {QString::fromUtf16(f.field)}, {Cut(ElementValue(e))});
                if (family03_ && name == QStringLiteral("シリアル番号"))
                    for (const xml::Node *attribute : e->attributes()) {
                        const QString a = attribute->nodeName();
                        if (a.compare(QStringLiteral("上位打合せ簿シリアル番号"), Qt::CaseInsensitive) == 0)
                            UpdateRow(QStringLiteral("tMEET"), key, n, {QStringLiteral("UpperSerialNo")}, {attribute->nodeValue()});
                        else if (a.compare(QStringLiteral("下位打合せ簿シリアル番号"), Qt::CaseInsensitive) == 0)
                            UpdateRow(QStringLiteral("tMEET"), key, n, {QStringLiteral("LowerSerialNo")}, {attribute->nodeValue()});
                    }
            }
        }
    }
}

void ImportMeetReader::readLinks(const xml::Node *element, std::int32_t n)
{
    QStringList drawings, photos;
    for (const xml::Node *e : ChildElements(element)) {
        const QString v = Cut(ElementValue(e));
        if (v.isEmpty())
            continue;
        if (e->nodeName() == QStringLiteral("図面ファイル名"))
            drawings << v;
        else if (e->nodeName() == QStringLiteral("シリアル番号"))
            photos << v;
    }
    const auto add = [&](const QString &table, const QString &field, const QStringList &values) {
        if (values.isEmpty())
            return;
        std::int32_t vno = NextAfterLast(table, QStringLiteral("ReferrerID"));
        for (const QString &v : values)
            AddRow(table, QStringLiteral("ReferrerID"), {QStringLiteral("LinkID"), field, QStringLiteral("vno")}, {n, v, vno++});
    };
    add(QStringLiteral("tMEET_REFERRER_DRAW"), QStringLiteral("FileName"), drawings);
    add(QStringLiteral("tMEET_REFERRER_PHOTO"), QStringLiteral("SerialNo"), photos);
}

void ImportMeetReader::readOriginal(const xml::Node *element, std::int32_t n)
{
    QString fileName, japanese, software, content;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = Cut(ElementValue(e));
        if (family03_ && v.isEmpty())
            continue;
        if (name == QStringLiteral("打合せ簿オリジナルファイル名"))
            fileName = v;
        else if (family03_ && name == QStringLiteral("打合せ簿オリジナルファイル日本語名"))
            japanese = v;
        else if (name == QStringLiteral("打合せ簿オリジナルファイル作成ソフトバージョン情報"))
            software = v;
        else if (name == QStringLiteral("オリジナルファイル内容"))
            content = v;
    }
    if (fileName.isEmpty() && japanese.isEmpty() && software.isEmpty() && content.isEmpty())
        return;
    QStringList fields = {QStringLiteral("MeetID"), QStringLiteral("FileName"), QStringLiteral("SoftwareName"),
                          QStringLiteral("Naiyo"), QStringLiteral("vno")};
    QVariantList values = {n, fileName, software, content, NextAfterLast(QStringLiteral("tMEET_ORGFILES"), QStringLiteral("ID"))};
    if (family03_) {
        fields << QStringLiteral("FileNameJP");
        values << japanese;
    }
    AddRow(QStringLiteral("tMEET_ORGFILES"), QStringLiteral("ID"), fields, values);
    if (!fileName.isEmpty())
        ListFile(QStringLiteral("MEET\\ORG"), fileName);
}

void ImportMeetReader::readRemarks(const xml::Node *element, std::int32_t n)
{
    QStringList reserves;
    for (const xml::Node *e : ChildElements(element)) {
        const QString v = Cut(ElementValue(e));
        if (v.isEmpty())
            continue;
        if (e->nodeName() == QStringLiteral("請負者説明文"))
            UpdateRow(QStringLiteral("tMEET"), QStringLiteral("MeetID"), n, {QStringLiteral("CompNote")}, {v});
        else if (e->nodeName() == QStringLiteral("発注者説明文"))
            UpdateRow(QStringLiteral("tMEET"), QStringLiteral("MeetID"), n, {QStringLiteral("ordernote")}, {v});
        else if (e->nodeName() == QStringLiteral("予備"))
            reserves << v;
    }
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(QStringLiteral("tMEET_RESERVE"), QStringLiteral("ID"), {QStringLiteral("MeetID"), QStringLiteral("Reserve"), QStringLiteral("vno")},
               {n, reserves[i], std::int32_t(i + 1)});
}

} // namespace dt
