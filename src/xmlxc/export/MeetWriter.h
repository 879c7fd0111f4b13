// The meeting files (MEET.XML) of both families are built alike, element for element: one writer
// over a format table per family. The 03 family adds the serial-number attributes, the related
// drawings and photos and the Japanese names of original files; the 02 family the software
// information and the meeting number. ExportMEET.h hands it the tables.
#pragma once

#include "xmlxc/export/DocumentWriter.h"
#include "xmlxc/export/PlanFacilityWriter.h"

#include <QHash>

namespace dt {

struct MeetFormat
{
    const char16_t *dtdVersion;
    // Element names by their number in the string table; 0 where the format has no such element.
    int softwareInfo, document, softwareTag;
    int serialNo, upperSerial, lowerSerial, typeName, name, kanri, related, meetNo, maker, orderName;
    int issueDate, acceptDate, completeDate, originalFile, other;
    int relatedDrawing, relatedPhoto;
    int originalName, originalNameJP, originalSoftware, originalContent;
    int compNote, orderNote, reserve;
    std::vector<HeaderLines> headers;
};

class MeetWriter : public DocumentWriter
{
public:
    explicit MeetWriter(const MeetFormat &format) : format_(format) {}

    // 03 family only (offered through IStyleSheet): write the style-sheet line.
    bool ExportStyleSheet() const { return styleSheet_; }
    void setExportStyleSheet(bool on) { styleSheet_ = on; }

protected:
    QString rootName() const override { return QStringLiteral("meetdata"); }
    QString dtdVersion() const override { return QString::fromUtf16(format_.dtdVersion); }
    QString kindTitle() const override { return QStringLiteral("打合せ簿"); }
    QString deliveryFileName() const override { return QStringLiteral("MEET.XML"); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;

private:
    xml::Node *serialElement(xml::Document &doc, const dao::Recordset &meeting) const;
    xml::Node *relatedElement(xml::Document &doc, const dao::DatabasePtr &db, const dao::Recordset &meeting) const;

    const MeetFormat &format_;
    bool styleSheet_ = false;
    // The delivery names of the drawings, by drawing kind (1 ordering, 2 completion) and id: what a
    // meeting's link to a drawing names.
    QHash<qint64, QString> drawingNames_;
};

} // namespace dt
