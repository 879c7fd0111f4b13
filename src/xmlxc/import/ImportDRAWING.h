// The drawing file reader: one drawing row per drawing of DRAWINGS.XML or DRAWINGF.XML with its
// coordinates, layers and reserve lines, the added work types and sub-folders, the software rows,
// the drawing files and their image companions listed for the copy, and the meetings' links to
// drawings completed by file name.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"
#include "xmlxc/import/mdlDeliveredFile.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace dt {

class ImportDrawingReader : public ImportCivilReader
{
public:
    QString DrawFile() const { return file_; }
    void setDrawFile(const QString &path) { file_ = path; }
    // True for the completion drawings (DRAWINGF), false for the ordering drawings (DRAWINGS).
    bool TypeFinish() const { return finish_; }
    void setTypeFinish(bool finish) { finish_ = finish; }

protected:
    explicit ImportDrawingReader(bool family03) : ImportCivilReader(family03) {}
    QString ManagementFile() const override { return file_; }
    QString RootName() const override { return QStringLiteral("drawingdata"); }
    QString SoftwareTable() const override { return table("_SOFT"); }
    void ReadElement(const xml::Node *element) override;

private:
    QString table(const char *suffix = "") const;
    QString folder() const { return finish_ ? QStringLiteral("DRAWINGF") : QStringLiteral("DRAWINGS"); }
    void readCommon(const xml::Node *element);
    void readDrawing(const xml::Node *element, std::int32_t n);
    void readDatum(const xml::Node *element, std::int32_t n, FieldRow &row);
    void readOthers(const xml::Node *element, std::int32_t n, FieldRow &row);
    // False when the name or its sub-folder is refused (nothing listed).
    bool listDrawing(const QString &fileName, const QString &subFolder);

    // Whether a file of this name (without regard to case) lies in the folder of the medium: each
    // folder is listed once per file read, so that looking for every drawing's images stays one look
    // per name rather than a listing of the folder each time.
    bool mayHold(const QString &folder, const QString &name);

    bool finish_ = false;
    QString file_;
    std::int32_t drawings_ = 0;
    QHash<QString, QSet<QString>> listings_;
    // The real paths of the medium and its drawing folders, asked of the system once per file read
    // rather than for every image found.
    MediumFolders mediumFolders_;
};

class ImportDRAWING03 : public ImportDrawingReader
{
public:
    ImportDRAWING03() : ImportDrawingReader(true) {}
};

class ImportDRAWING02 : public ImportDrawingReader
{
public:
    ImportDRAWING02() : ImportDrawingReader(false) {}
};

} // namespace dt
