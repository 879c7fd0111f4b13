// The check of a civil delivery's drawing lists (DRAWINGS\DRAWINGS.XML, the ordering drawings, and
// DRAWINGF\DRAWINGF.XML, the completion drawings), one checker per guideline family. Each drawing
// block becomes a record for the result window; the drawing files found are examined afterwards for
// their date, layers and characters.
#pragma once

#include "exchange/CFiles.h"
#include "xmlcc/engine/CheckDrawingRecords.h"
#include "xmlcc/engine/CheckerFrame.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace dt::xmlcc {

class CheckDRAWING : public Checker
{
public:
    bool IsS() const { return isS_; }
    // Which list the checker examines (DRAWINGS or DRAWINGF); starts a new, empty record list.
    void setIsS(bool orderingDrawings);
    // The drawings found, one per drawing block.
    const std::shared_ptr<CDrawingInfos> &DrawingInfoDt() const { return drawings_; }

    bool Check() override;

    // An item code of a class's table with the tag it takes (chosen by the list) and its sub-tag.
    enum class Place { Document, Common, Software, Drawing };
    struct ItemRow
    {
        std::int32_t code;
        Place place;
        std::int32_t subTag;
    };

protected:
    struct Tags
    {
        std::int32_t document, common, software, drawing;
    };
    CheckDRAWING(bool family03, std::vector<ItemRow> rows) : family03_(family03), rows_(std::move(rows)) { setIsS(true); }

    std::int32_t DocumentTag() const override { return tags_.document; }
    const std::vector<ItemPlace> &ItemPlaces() const override { return places_; }

    bool Switch(const char *name) const { return switches_.value(QLatin1String(name), false); }
    bool Master() const { return Switch("DRContentsCheck"); }
    QString FileTypes() const { return fileTypes_; }

    virtual void CheckDocumentBody(const xml::Node *root) = 0;
    virtual void CheckDTDVersion(const xml::Node *root) = 0;
    // Whether the walk stops once the check has been asked to stop.
    virtual bool HonoursAbort() const = 0;

    // The drawing file element: its tests, the kind code it gives and the file registered for the
    // file pass (or reported missing). Sets kindCode_ and locationDrawing_.
    void CheckDrawingFileName(const Tally &name, const QString &subFolder, std::int32_t item);
    // The drawing number with its decimal-point rule.
    void CheckDrawingNumber(const Tally &number, std::int32_t item);
    // A zone of the plane rectangular coordinates: two digits from 01 to 19.
    void ZoneTest(const Tally &zone, const QString &tag, std::int32_t item);
    // A block that may occur once and, on a location drawing, must hold complete coordinates.
    void CoordinatesBlock(int count, const QString &tag, bool needed, bool complete, const QString &message,
                          std::int32_t item);
    void DTDVersionTest(const xml::Node *root, const std::vector<std::int32_t> &codes, const QString &version);
    // A new record for the next drawing id, or nullptr when none could be made.
    CDrawingInfo2 *NewDrawing();

    QString kindCode_;
    bool locationDrawing_ = false;

private:
    void ReadCheckSettings();
    void CheckDrawingFiles();

    bool family03_;
    std::vector<ItemRow> rows_;
    bool isS_ = true;
    Tags tags_{};
    std::vector<ItemPlace> places_;
    std::shared_ptr<CDrawingInfos> drawings_;
    QHash<QString, bool> switches_;
    QString fileTypes_;
    CFiles files_;
};

class CheckDRAWING03 : public CheckDRAWING
{
public:
    CheckDRAWING03();
    // The naming rule of a new layer.
    bool CheckLayerName(const QString &layerName) const;

protected:
    void CheckDocumentBody(const xml::Node *root) override;
    void CheckDTDVersion(const xml::Node *root) override;
    bool HonoursAbort() const override { return true; }

private:
    void CheckCommonInfo(const xml::Node *element);
    void CheckAddedWorkType(const xml::Node *element);
    void CheckSubFolderInfo(const xml::Node *element);
    void CheckDrawingRecord(const xml::Node *element);
    void CheckAddedDrawingKind(const xml::Node *element, CDrawingInfo2 *drawing);
    void CheckBasePointInfo(const xml::Node *element);
    void CheckBasePointLatLong(const xml::Node *element);
    void CheckBasePointPlane(const xml::Node *element);
    void CheckDrawingOtherInfo(const xml::Node *element, CDrawingInfo2 *drawing);
    void CheckNewLayer(const xml::Node *element, CDrawingInfo2 *drawing, int ordinal);
    void CheckTargetWorkType(const Tally &workType, const CDrawingInfo2 *drawing);
    void CheckAddedKindDefined(int count, const CDrawingInfo2 *drawing);

    // Texts kept once each (refused again in any letter case); membership is tested exactly.
    QStringList declaredWorkTypes_, addedWorkTypes_, declaredSubFolders_;
    bool latLongComplete_ = false, planeComplete_ = false;
};

class CheckDRAWING02 : public CheckDRAWING
{
public:
    CheckDRAWING02();

protected:
    void CheckDocumentBody(const xml::Node *root) override;
    void CheckDTDVersion(const xml::Node *root) override;
    bool HonoursAbort() const override { return false; }

private:
    void CheckDrawingRecord(const xml::Node *element);
    void CheckLocationInfo(const xml::Node *element);
    void CheckBasePointInfo(const xml::Node *element);
    void CheckDrawingOtherInfo(const xml::Node *element);

    bool boundaryLatLong_ = false, boundaryPlane_ = false, baseLatLong_ = false, basePlane_ = false;
};

} // namespace dt::xmlcc
