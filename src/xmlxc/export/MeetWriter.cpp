// Building MEET.XML: per meeting its serial number (with the numbers of its upper and lower
// meetings in the 03 family), kind, name and dates, the drawings and photos it refers to, its
// original files named M + serial code + sequence code, and the notes of "その他".
#include "xmlxc/export/MeetWriter.h"

#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlChangeDate.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/ResStrings.h"
#include "xmlxc/export/mdlXMLExport.h"

namespace dt {

namespace {

// Turns the rows of tMEET into child elements of the document root, one per meeting, with the
// format table deciding by its element numbers which parts are written. buildContent drives the
// work: it first fills drawingNames_ from the two drawing tables, then walks the meetings and
// calls serialElement and relatedElement for the current row. relatedElement reads drawingNames_,
// so that table must be filled before the first meeting is built. exportXml_ is set only once at
// least one meeting has been written.
QString Text(int id) { return LoadResString(id); }

// The type takes the upper 32 bits and the id the lower 32, so equal ids of different types stay
// apart: type 2 with id 5 gives 2 * 4294967296 + 5 = 8589934597. The id goes through quint32
// because a negative one would otherwise extend its sign over the type.
qint64 DrawingKey(std::int32_t zumenType, std::int32_t zumenId) { return qint64(zumenType) << 32 | quint32(zumenId); }

} // namespace

// styleSheet_ is read at the time of the call, so the switch must be set before the header lines
// are asked for.
QStringList MeetWriter::headerLines() const { return HeaderLinesFor(format_.headers, StandardType(), styleSheet_); }

xml::Node *MeetWriter::serialElement(xml::Document &doc, const dao::Recordset &meeting) const
{
    xml::Node *serial = CreateTextElement(&doc, Text(format_.serialNo), ConvertedValue(meeting.Value(QStringLiteral("SerialNo"))));
    const std::pair<int, const char *> attributes[] = {{format_.upperSerial, "UpperSerialNo"},
                                                       {format_.lowerSerial, "LowerSerialNo"}};
    for (const auto &[id, column] : attributes) {
        // A format without the attribute has number 0, and a table without the column is passed
        // over before its value is read.
        if (!id || !meeting.HasField(QLatin1String(column)))
            continue;
        // Written as stored, made safe for the attribute.
        const QString value = PlainValue(meeting.Value(QLatin1String(column)));
        if (value.isEmpty())
            continue;
        xml::Node *attribute = doc.createAttribute(Text(id));
        attribute->setText(value);
        serial->setNamedItem(attribute);
    }
    return serial;
}

// Gives nullptr when there is nothing to list, so the caller appends no empty element. A drawing
// query that fails also gives nullptr, and the photos of that meeting are then not looked up.
xml::Node *MeetWriter::relatedElement(xml::Document &doc, const dao::DatabasePtr &db, const dao::Recordset &meeting) const
{
    // The links of a meeting are keyed by its link ids; a meeting whose ids are unset (one read
    // from an older delivery) by its own id.
    const std::int32_t meetId = DBLong(meeting.Value(QStringLiteral("MeetID")));
    // Drawings and photos resolve their keys separately: with MeetID 7, DrawLinkID 0 and
    // PhotoLinkID 12, drawings are sought under 7 and photos under 12.
    auto linkKey = [&](const char *column) {
        const std::int32_t key = meeting.HasField(QLatin1String(column)) ? DBLong(meeting.Value(QLatin1String(column))) : 0;
        return key != 0 ? key : meetId;
    };
    xml::Node *related = doc.createElement(Text(format_.related));
    try {
        // A link names the drawing's delivery name; a link to no drawing the name it was read with.
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT ZumenType, ZumenID, FileName FROM tMEET_REFERRER_DRAW WHERE LinkID = ? ORDER BY vno, ReferrerID"),
            {linkKey("DrawLinkID")});
        for (; !rs->Eof(); rs->MoveNext()) {
            const auto found = drawingNames_.constFind(DrawingKey(DBLong(rs->Value(0)), DBLong(rs->Value(1))));
            // The stored FileName serves only when the key is not found. A drawing that is found
            // with an empty delivery name gives no element.
            const QString name = found != drawingNames_.constEnd() ? *found : ConvertedValue(rs->Value(2));
            if (!name.isEmpty())
                related->appendChild(CreateTextElement(&doc, Text(format_.relatedDrawing), name));
        }
    } catch (const RuntimeError &) {
        return nullptr;
    }
    AppendElementsFromTable(&doc, Text(format_.relatedPhoto), db, related, QStringLiteral("tMEET_REFERRER_PHOTO"),
                            QStringLiteral("SerialNo"), QStringLiteral("LinkID = ?"), QStringLiteral("vno, ReferrerID"), false,
                            {linkKey("PhotoLinkID")});
    return related->hasChildNodes() ? related : nullptr;
}

void MeetWriter::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    if (format_.softwareInfo)
        root->appendChild(CreateSoftwareInfoElement(doc, format_.softwareInfo, false));

    // All columns are read because serialElement and relatedElement test with HasField which
    // optional ones the table has.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY MeetID, vno"));
    // Without meetings the root keeps at most the software information; neither exportXml_ nor the
    // closing software element is reached.
    if (rs->Eof())
        return;

    // Emptied first, so that a second build does not keep names of drawings that are no longer in
    // the tables.
    drawingNames_.clear();
    if (format_.related) {
        // The numbers must match the ZumenType stored in the links, since both go into the same
        // key.
        const std::pair<std::int32_t, const char *> kinds[] = {{1, "tDRAWING_S"}, {2, "tDRAWING_F"}};
        for (const auto &[type, table] : kinds) {
            dao::RecordsetPtr drawings =
                db->OpenRecordset(QStringLiteral("SELECT ZumenID, OutputFileName FROM ") + QLatin1String(table));
            for (; !drawings->Eof(); drawings->MoveNext())
                drawingNames_.insert(DrawingKey(type, DBLong(drawings->Value(0))), ConvertedValue(drawings->Value(1)));
        }
    }

    OriginalFiles kind;
    kind.table = QStringLiteral("tMEET_ORGFILES");
    kind.keyColumn = QStringLiteral("MeetID");
    kind.idColumn = QStringLiteral("ID");
    kind.kindFolder = QStringLiteral("MEET");
    kind.prefix = QStringLiteral("M");
    kind.serialWidth = 4;
    kind.sequenceWidth = 2;
    kind.category = category::Meet;
    kind.messagePrefix = QStringLiteral("打合せ簿の");
    const OriginalFileElement element = originalFileBlock(
        {format_.originalFile, format_.originalName, format_.originalNameJP, format_.originalSoftware, format_.originalContent});

    // Does not test the number, so it suits only elements that both formats have; empty text still
    // gives an element.
    auto always = [&](xml::Node *parent, int id, const QString &text) {
        parent->appendChild(CreateTextElement(&doc, Text(id), text));
    };
    auto whenNotEmpty = [&](xml::Node *parent, int id, const QString &text) {
        if (id && !text.isEmpty())
            parent->appendChild(CreateTextElement(&doc, Text(id), text));
    };
    // Reads whatever row rs stands on, so it is valid only inside the loop below.
    auto value = [&](const char *column) { return ConvertedValue(rs->Value(QLatin1String(column))); };

    for (; !rs->Eof(); rs->MoveNext()) {
        xml::Node *meeting = doc.createElement(Text(format_.document));
        // The order of the calls from here on is the order of the child elements in the document.
        meeting->appendChild(serialElement(doc, *rs));
        always(meeting, format_.typeName, value("meettypename"));
        always(meeting, format_.name, value("meetname"));
        whenNotEmpty(meeting, format_.kanri, value("kanrikubun"));
        if (format_.related) {
            if (xml::Node *related = relatedElement(doc, db, *rs))
                meeting->appendChild(related);
        }
        // whenNotEmpty tests the number too, but its arguments are evaluated before the call; this
        // test keeps the column from being read for a format without the element.
        if (format_.meetNo)
            whenNotEmpty(meeting, format_.meetNo, value("meetno"));
        always(meeting, format_.maker, value("maker"));
        always(meeting, format_.orderName, value("ordername"));
        always(meeting, format_.issueDate, ToCalendarDate(value("issuedate")));
        always(meeting, format_.acceptDate, ToCalendarDate(value("acceptdate")));
        whenNotEmpty(meeting, format_.completeDate, ToCalendarDate(value("completedate")));
        // The id and the serial number are handed over as stored, not as converted text.
        appendOriginalFiles(doc, meeting, db, kind, rs->Value(QStringLiteral("MeetID")), rs->Value(QStringLiteral("SerialNo")),
                            element);

        // Appended before it is filled, so it is present even when a meeting has no notes.
        xml::Node *other = meeting->appendChild(doc.createElement(Text(format_.other)));
        whenNotEmpty(other, format_.compNote, value("CompNote"));
        whenNotEmpty(other, format_.orderNote, value("ordernote"));
        // These rows are found by MeetID itself, not by a link id as the related drawings and
        // photos are.
        AppendElementsFromTable(&doc, Text(format_.reserve), db, other, QStringLiteral("tMEET_RESERVE"),
                                QStringLiteral("Reserve"), QStringLiteral("MeetID = ?"), QStringLiteral("vno, ID"), false,
                                {rs->Value(QStringLiteral("MeetID"))});
        // Attached only when complete: a fault thrown while a meeting is being built leaves no
        // half-filled element under the root.
        root->appendChild(meeting);
    }
    exportXml_ = true;
    if (format_.softwareTag)
        root->appendChild(CreateTextElement(&doc, Text(format_.softwareTag), GetLibraryRevisionText()));
}

} // namespace dt
