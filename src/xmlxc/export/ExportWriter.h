// What every writer of a delivery XML file has, index and document writers alike: the project it
// reads (the export source), the workspace it reads in, and the save of the document it built.
#pragma once

#include "exchange/mdlXmlText.h"
#include "platform/dao/Dao.h"
#include "xmlxc/export/ExportSource.h"
#include "platform/xml/XmlDom.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace dt {

class ExportWriter : public ExportSource
{
public:
    virtual ~ExportWriter();

    // Builds the document from the database; false when the project cannot be read (the reason is
    // then one of ErrorLogs).
    virtual bool CreateXMLDoc() = 0;
    // Writes the declaration, the document type line, the style-sheet line where asked, and the
    // document, into the file (made or emptied). False without a document, and when the file
    // cannot be written whole (the reason is then one of ErrorLogs and no file is left).
    bool SaveXMLDoc(const QString &fileName);

    // The built document (for the driver's media numbering and for tests); nullptr before a build.
    const xml::Document *Document() const { return doc_.get(); }

protected:
    // The lines before the tree for the writer's StandardType, the declaration not included.
    virtual QStringList headerLines() const = 0;
    // The delivery file's name, as messages name it ("PLAN.XML").
    virtual QString deliveryFileName() const = 0;

    // The workspace to read in: the caller's or a new one; nullptr when none can be made.
    dao::WorkspacePtr workspace();
    // The project (or photo) database, opened shared; a failure is one of ErrorLogs, told in the
    // words of `what` ("施工計画書のデータ").
    dao::DatabasePtr openDatabase(const QString &path, bool readOnly, const QString &what);

    // One message per converted value that the string engine wrote with a replacement for a
    // character Shift_JIS lacks, so that no replacement reaches a medium unseen.
    void tellSubstitutions(const SubstitutionLog &log);

    // Told after each save: the length of the file, nothing when no whole file was written.
    virtual void saved(std::optional<std::int64_t> bytes) { Q_UNUSED(bytes); }

    std::unique_ptr<xml::Document> doc_;

private:
    dao::WorkspacePtr ownWorkspace_;
};

// The declaration every delivery file begins with.
inline constexpr char16_t kXmlDeclaration[] = u"<?xml version=\"1.0\" encoding=\"shift_jis\" ?>";

} // namespace dt
