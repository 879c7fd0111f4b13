// Reading MEET.XML of both families. A meeting's number is its place in the file and serves as its
// id and as the link id of its drawing and photo links.
#include "xmlxc/import/ImportMEET.h"

namespace dt {

namespace {

// Pairs an element of a meeting record with the tMEET column that takes its text. An element that
// is neither listed here nor handled by name in readMeeting is passed over.
constexpr ElementField kMeetFields[] = {
    {u"シリアル番号", u"SerialNo"}, {u"打合せ簿種類", u"meettypename"}, {u"打合せ簿名称", u"meetname"},
    {u"管理区分", u"kanrikubun"},   {u"作成者", u"maker"},             {u"提出先", u"ordername"},
    {u"発行日付", u"issuedate"},    {u"受理日付", u"acceptdate"},      {u"完了日付", u"completedate"},
    {u"打合せ簿番号", u"meetno"},
};

} // namespace

void ImportMeetReader::ReadElement(const xml::Node *element)
{
    // The counter moves on for a meeting record and stays put for other elements, so the third
    // meeting is number 3 whatever stands between the records.
    if (element->nodeName() == QStringLiteral("打合せ簿情報"))
        readMeeting(element, ++meetings_);
}

void ImportMeetReader::readMeeting(const xml::Node *element, std::int32_t n)
{
    const QString key = QStringLiteral("MeetID");
    // The row goes in first with nothing but its numbers, because everything read below is an
    // update that finds the row by MeetID. In the 03 family the two link ids get the same n, which
    // is the LinkID that readLinks writes; the older family has no link rows and leaves those
    // columns out.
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
            AddOriginalFile(e, QStringLiteral("打合せ簿"), QStringLiteral("tMEET_ORGFILES"), key, n, QStringLiteral("MEET\\ORG"));
        } else if (name == QStringLiteral("その他")) {
            ReadRemarks(e, QStringLiteral("tMEET"), QStringLiteral("MeetID"), n, QStringLiteral("tMEET_RESERVE"));
        } else if (const ElementField *f = FindField(kMeetFields, name);
                   f && !(family03_ && name == QStringLiteral("打合せ簿番号"))) {
            // One update per element, so a column whose element is missing keeps what the new row
            // gave it. The meeting number element is in the table for both families but gets here
            // for the older one alone.
            UpdateRow(QStringLiteral("tMEET"), key, n, {QString::fromUtf16(f->field)}, {Cut(ElementValue(e))});
            // In the 03 family the serial number also carries the serials of the meetings above
            // and below it as attributes, and each goes into its own column of the same row.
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

void ImportMeetReader::readLinks(const xml::Node *element, std::int32_t n)
{
    // Gathered first and written afterwards, so that the rows of each link table are numbered in
    // one run even when drawings and photos alternate in the file.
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
        // The order number goes on from the last row of the table and does not restart for a
        // meeting: if it begins at 5, two drawings of meeting 3 get vno 5 and 6, both with LinkID
        // 3.
        std::int32_t vno = NextAfterLast(table, QStringLiteral("ReferrerID"));
        for (const QString &v : values)
            AddRow(table, QStringLiteral("ReferrerID"), {QStringLiteral("LinkID"), field, QStringLiteral("vno")}, {n, v, vno++});
    };
    add(QStringLiteral("tMEET_REFERRER_DRAW"), QStringLiteral("FileName"), drawings);
    add(QStringLiteral("tMEET_REFERRER_PHOTO"), QStringLiteral("SerialNo"), photos);
}

} // namespace dt
