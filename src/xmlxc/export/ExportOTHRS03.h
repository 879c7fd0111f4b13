// OTHRS.XML of the 03 family: the other documents grouped by the sub-folders of the medium's OTHRS
// folder. The original files are numbered afresh across all sub-folders and delivered into their
// document's sub-folder under a name built from that sub-folder's naming settings.
#pragma once

#include "xmlxc/export/DocumentWriter.h"
#include "xmlxc/export/IStyleSheet.h"
#include "xmlxc/export/mdlDeliveryName.h"

#include <QHash>

namespace dt {

class ExportOTHRS03 : public DocumentWriter, public IStyleSheet
{
public:
    bool ExportStyleSheet() const override { return styleSheet_; }
    void setExportStyleSheet(bool on) override { styleSheet_ = on; }

protected:
    QString rootName() const override { return QStringLiteral("othrsdata"); }
    QString dtdVersion() const override { return QStringLiteral("03"); }
    QString kindTitle() const override { return QStringLiteral("その他資料"); }
    QString deliveryFileName() const override { return QStringLiteral("OTHRS.XML"); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;

private:
    // The serial numbers of the original files in the order sub-folder, document, file; given back
    // to the project out of check mode.
    void renumberOriginalFiles(const dao::DatabasePtr &db);
    // One sub-folder with its documents; true when it held a document.
    bool appendSubFolder(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db, const dao::Recordset &folder);
    xml::Node *originalFileElement(xml::Document &doc, const dao::DatabasePtr &db, const std::optional<OriginalFile> &file) const;

    bool styleSheet_ = false;
    QHash<qint64, std::int32_t> serials_;
    QHash<qint64, OthrsNaming> namings_;
};

} // namespace dt
