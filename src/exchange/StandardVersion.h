// Which guideline editions a delivery follows, read from the delivery folder itself: the document
// types and a few header elements of its index, photo and drawing files (or, for a building-works
// photo folder without XML, the names of its folders), turned into the eight standard codes of the
// applied-standards record by a fixed table. The imports and the check use it before they read.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <cstdint>

namespace dt {

namespace xml {
class Document;
class Node;
} // namespace xml

class StandardVersion
{
public:
    // Examines the folder (a medium's root, its PHOTO folder, or a building-works photo folder) and
    // sets the codes and texts; everything read before is cleared first. True when an index or
    // photo file, or a building photo folder, was found and examined (also when a file was not
    // well formed and so contributed nothing); false when the path does not exist or holds none.
    bool GetVersion(const QString &path);

    std::int32_t IndexC() const { return codes_[standard::IndexC]; }
    void setIndexC(std::int32_t v) { codes_[standard::IndexC] = v; }
    std::int32_t IndexD() const { return codes_[standard::IndexD]; }
    void setIndexD(std::int32_t v) { codes_[standard::IndexD] = v; }
    std::int32_t Photo() const { return codes_[standard::Photo]; }
    void setPhoto(std::int32_t v) { codes_[standard::Photo] = v; }
    std::int32_t Drawing() const { return codes_[standard::Drawing]; }
    void setDrawing(std::int32_t v) { codes_[standard::Drawing] = v; }
    std::int32_t DrawingS() const { return codes_[standard::DrawingS]; }
    void setDrawingS(std::int32_t v) { codes_[standard::DrawingS] = v; }
    std::int32_t DrawingF() const { return codes_[standard::DrawingF]; }
    void setDrawingF(std::int32_t v) { codes_[standard::DrawingF] = v; }
    std::int32_t Survey() const { return codes_[standard::Survey]; }
    void setSurvey(std::int32_t v) { codes_[standard::Survey] = v; }
    std::int32_t Boring() const { return codes_[standard::Boring]; }
    void setBoring(std::int32_t v) { codes_[standard::Boring] = v; }
    StandardTypes GetDetectedStandardTypes() const { return codes_; }

    // The photo file that was read: the photo document itself in a photo-only delivery, the
    // medium's PHOTO\PHOTO.XML when it exists and loads; else empty.
    QString GetPhotoFilePath() const { return photoPath_; }
    // "工事番号" (or "設計書コード"), "工事名称" (or "業務名称"; a building photo folder's name when
    // nothing names it), the period as "yyyy/mm/dd" (empty when it is no date), "媒体情報予備" of
    // the photo file and "ソフトウェア名".
    QString GetXmlKojiNumber() const { return kojiNumber_; }
    QString GetXmlKojiName() const { return kojiName_; }
    QString GetXmlBeginDate() const;
    QString GetXmlEndDate() const;
    QString GetXmlMediaReserve() const { return mediaReserve_; }
    QString GetXmlSoftwareName() const { return softwareName_; }

    // Whether the folder name is one of the building-works kinds or building-equipment kinds that
    // name the folders of a building photo delivery.
    static bool IsBuildingWorkKind(const QString &folderName);
    static bool IsBuildingEquipmentKind(const QString &folderName);

private:
    // What a document's type declaration says: root name (lower case), identifier kind and DTD
    // file name (upper case).
    struct DocumentType
    {
        QString root, kind, dtd;
    };
    enum class Reader { Index, Photo, DrawingS, DrawingF, Drawing };

    void clear();
    bool read(xml::Document &doc, const QString &path, Reader reader, DocumentType &type);
    void readIndex(const xml::Node *root);
    void readPhoto(const xml::Node *root);
    void scoreBuildingDrawings(xml::Document &doc, const QString &file);
    void readConstruction(const xml::Node *group, bool nested);
    bool isBuildingPhotoFolder(const QString &path);
    void decideStandardTypes();
    std::int32_t decidePhotoCode(std::int32_t indexC, std::int32_t indexD, std::int32_t fallback) const;
    static std::int32_t decideDrawingCode(const DocumentType &doc, std::int32_t indexC, std::int32_t indexD,
                                          std::int32_t fallback);

    StandardTypes codes_{};
    QString photoPath_;
    DocumentType index_, photo_, drawingS_, drawingF_, drawing_;
    QString indexGuideline_, photoGuideline_, mediaReserve_, softwareName_;
    QString kojiNumber_, kojiName_, beginDate_, endDate_;
    int workFolders_ = 0, equipmentFolders_ = 0;
    int architectureScore_ = 0, equipmentScore_ = 0;
};

} // namespace dt
