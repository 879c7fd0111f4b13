// What the writers of DRAWINGS.XML and DRAWINGF.XML of both families share: the table set of the
// folder, the pass over the drawing rows with the rule for a drawing without delivery name, and
// the drawing file with its image companions as the files to copy. The writers only read the
// project: the drawing files themselves are their data files.
#pragma once

#include "xmlxc/export/DocumentWriter.h"

namespace dt {

class DrawingWriter : public DocumentWriter
{
public:
    // False: the ordering drawings (DRAWINGS); true: the completion drawings (DRAWINGF).
    bool TypeFinish() const { return finish_; }
    void setTypeFinish(bool on) { finish_ = on; }

    // The tables of the folder TypeFinish selects.
    struct Tables
    {
        QString drawings, reserve, kosyu, folders, coordinateBL, coordinateXY, layers;
    };
    Tables tables() const;
    // "DRAWINGS" or "DRAWINGF", and its file category.
    QString drawingFolder() const;
    std::int32_t fileCategory() const;

protected:
    // One drawing row as the pass hands it over: its columns, and the names it is delivered under.
    struct Drawing
    {
        const ColumnPositions *row = nullptr;
        QString deliveryName; // OutputFileName, converted
        QString subFolder;    // the storage sub-folder, converted (03 family only)
        QVariant value(const char *column) const { return row->value(column); }
    };

    // "発注図" / "完成図" (03) or "発注図面" / "完成図面" (02).
    virtual QString folderTitle() const = 0;
    // Whether the family stores a drawing in a sub-folder of its folder.
    virtual bool usesSubFolders() const = 0;
    // The row's element, or nullptr when the pass ends here (a standard code without format).
    virtual xml::Node *drawingElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing) = 0;
    // Whether a written row lists its file: the 02 family lists it only when it has both names.
    virtual bool listsFileOf(const Drawing &drawing) const = 0;

    QString rootName() const override { return QStringLiteral("drawingdata"); }
    QString kindTitle() const override { return folderTitle(); }
    QString deliveryFileName() const override;
    bool writesProject() const override { return false; }

    // Appends one element per drawing row in display order; sets ExportXML once a row was written.
    void appendDrawings(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db);

    // The element of the delivery name, with the source path as a comment in check mode.
    xml::Node *fileNameElement(xml::Document &doc, const QString &elementName, const Drawing &drawing) const;
    // The other-information element of both families: the children `before` builds, the notes and
    // the reserve lines; nullptr when it would be empty (or, with notesRequired, when no note is there).
    xml::Node *otherElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing,
                            const std::function<void(xml::Node *)> &before, bool storage, bool notesRequired) const;

    // The rows of a table linked to the drawings (reserve lines, coordinates, layers) that belong to
    // the drawing: the columns asked for, in the given order. The table is read once per pass.
    const std::vector<QVariantList> &linkedRows(const dao::DatabasePtr &db, const QString &table, const char *link,
                                                const QString &columns, const QString &order,
                                                const Drawing &drawing) const;

private:
    QString sourcePathOf(const Drawing &drawing) const;
    void listDrawingFiles(const Drawing &drawing);

    bool finish_ = false;
    // Each linked table read in this pass: its rows grouped by the drawing they link to.
    mutable QHash<QString, QHash<QString, std::vector<QVariantList>>> linked_;
};

// The extensions of the images that go with an SXF drawing file, in the order they are listed.
const QStringList &DrawingImageExtensions();

// One element per row, its children the row's values in the order of `children` written as they
// are stored; the rules as below.
void AppendPlainRowElements(xml::Document &doc, xml::Node *parent, const std::vector<QVariantList> &rows,
                            const QString &elementName,
                            const std::vector<std::pair<const char *, const char16_t *>> &children,
                            bool allRequired = false);

// One element per row of the query, its children the row's columns written as they are stored
// (made safe for XML), each only when its value is not empty. A row is left out when all its
// values are empty, or with `allRequired` when any is. A query that fails ends the rows there.
void AppendPlainRowElements(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QString &sql,
                            const QVariantList &params, const QString &elementName,
                            const std::vector<std::pair<const char *, const char16_t *>> &children,
                            bool allRequired = false);

} // namespace dt
