// OTHRS.XML of the 02 family (index standard codes 1 and 2): the other documents directly under the
// root with their kind and storage place; the original files of a 工事履行報告書 are named PRG, those
// of a 段階確認書 CHK, each with the document's number among its kind, and files of any other kind
// cannot be named.
#pragma once

#include "xmlxc/export/DocumentWriter.h"

namespace dt {

class ExportOTHRS02 : public DocumentWriter
{
protected:
    QString rootName() const override { return QStringLiteral("othrsdata"); }
    QString dtdVersion() const override { return QStringLiteral("02"); }
    QString kindTitle() const override { return QStringLiteral("その他資料"); }
    QString deliveryFileName() const override { return QStringLiteral("OTHRS.XML"); }
    QStringList headerLines() const override;
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;

private:
};

} // namespace dt
