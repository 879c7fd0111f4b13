// The index file of a medium in the 03 guideline family (INDEX_C.XML, INDEX_EC.XML for the
// telecommunication guidelines): the guideline applied, the medium's number and count, the
// delivery folders present, and the project's construction information.
#pragma once

#include "xmlxc/export/ExportFileSets.h"
#include "xmlxc/export/IStyleSheet.h"
#include "xmlxc/export/IndexWriter.h"

namespace dt {

class ExportINDEX_C03 : public IndexWriter, public IStyleSheet
{
public:
    // The document kinds of this export; each gates the folder elements of its kind.
    bool ExportMeet() const { return meet_; }
    void setExportMeet(bool on) { meet_ = on; }
    bool ExportPlan() const { return plan_; }
    void setExportPlan(bool on) { plan_ = on; }
    bool ExportOthrs() const { return othrs_; }
    void setExportOthrs(bool on) { othrs_ = on; }
    bool ExportFacility() const { return facility_; }
    void setExportFacility(bool on) { facility_ = on; }
    bool ExportDrawingS() const { return drawingS_; }
    void setExportDrawingS(bool on) { drawingS_ = on; }
    bool ExportSpec() const { return spec_; }
    void setExportSpec(bool on) { spec_ = on; }
    bool ExportDrawingF() const { return drawingF_; }
    void setExportDrawingF(bool on) { drawingF_ = on; }
    bool ExportPhoto() const { return photo_; }
    void setExportPhoto(bool on) { photo_ = on; }
    // The same switch by the document: a document the run delivers nothing of after all.
    void setExportDocument(DeliveryDoc doc, bool on);

    bool ExportStyleSheet() const override { return styleSheet_; }
    void setExportStyleSheet(bool on) override { styleSheet_ = on; }

protected:
    QString dtdVersion() const override;
    bool readsPhotoDatabase() const override { return true; }
    QStringList headerLines() const override;
    void buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                     const dao::DatabasePtr &photoDb) override;

private:
    xml::Node *basicInfo(xml::Document &doc, const dao::DatabasePtr &db, const dao::DatabasePtr &photoDb) const;
    xml::Node *construction(xml::Document &doc, const dao::DatabasePtr &db) const;
    xml::Node *location(xml::Document &doc, const dao::DatabasePtr &db) const;
    xml::Node *orderer(xml::Document &doc, const dao::DatabasePtr &db) const;

    bool meet_ = false, plan_ = false, othrs_ = false, facility_ = false;
    bool drawingS_ = false, spec_ = false, drawingF_ = false, photo_ = false;
    bool styleSheet_ = false;
};

} // namespace dt
