// The completion-drawing file of a building-works delivery (DRAWINGF.XML against DRAW_B01.DTD):
// per drawing its attributes, floors and work kinds, whether an electronic drawing exists and, when
// it does, its delivery name and original files; then the two layer-list files of the project.
#pragma once

#include "xmlxc/export/BuildWriter.h"

namespace dt {

class ExportDRAWINGB1 : public BuildWriter
{
public:
    ExportDRAWINGB1() { setKind(8); }

protected:
    QString dtdVersion() const override { return QStringLiteral("01"); }
    QStringList headerLines() const override { return headerLinesFor(9); }
    void buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db) override;

private:
    // The layer lists that exist: listed for copying and, in check mode, told to the check through
    // {SaveFolder}\DRAWINGF\LAYERL\FileList.log.
    void listLayerLists();
};

// The items of a comma-separated list (floors, work kinds), trimmed, empty ones left out.
QStringList SplitBuildList(const QString &stored);

} // namespace dt
