// What every writer of a delivery XML file has, index and document writers alike: the project it
// reads, the check mode, the standard code that picks the file's format, the findings it collects,
// the workspace it may borrow, and the save of the document it built.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/mdlXmlText.h"
#include "platform/dao/Dao.h"
#include "platform/xml/XmlDom.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace dt {

class ExportWriter
{
public:
    virtual ~ExportWriter();

    // Full path of the project database index.dt; the project folder is the text before its last
    // separator, and every source path of the writer is built on it.
    QString DatabaseFile() const { return databaseFile_; }
    void setDatabaseFile(const QString &path);
    // Check mode: the export runs for the data check. The writer then writes nothing into the
    // project (no file dates, no delivery names) and opens it read-only.
    bool DataCheck() const { return dataCheck_; }
    void setDataCheck(bool on) { dataCheck_ = on; }
    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    bool AbortFlag() const { return abort_; }
    void Abort() { abort_ = true; }
    CErrorLogs &ErrorLogs() { return errorLogs_; }
    // A workspace of the caller's to use instead of a new one; a database it holds open on the
    // project is used as it is, so that the caller's connection does the writing.
    dao::WorkspacePtr ReferWorkspace() const { return referWorkspace_; }
    void setReferWorkspace(const dao::WorkspacePtr &ws) { referWorkspace_ = ws; }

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

    // The project folder, as stored paths write it.
    QString projectFolder() const { return projectFolder_; }
    // The workspace to read in: the caller's or a new one; nullptr when none can be made.
    dao::WorkspacePtr workspace();
    // The project (or photo) database, opened shared; a failure is one of ErrorLogs, told in the
    // words of `what` ("施工計画書のデータ").
    dao::DatabasePtr openDatabase(const QString &path, bool readOnly, const QString &what);

    // One message per converted value that the string engine wrote with a replacement for a
    // character Shift_JIS lacks, so that no replacement reaches a medium unseen.
    void tellSubstitutions(const SubstitutionLog &log);

    std::unique_ptr<xml::Document> doc_;

private:
    QString databaseFile_;
    QString projectFolder_;
    bool dataCheck_ = false;
    std::int32_t standardType_ = 0;
    bool abort_ = false;
    CErrorLogs errorLogs_;
    dao::WorkspacePtr referWorkspace_;
    dao::WorkspacePtr ownWorkspace_;
};

// The declaration every delivery file begins with.
inline constexpr char16_t kXmlDeclaration[] = u"<?xml version=\"1.0\" encoding=\"shift_jis\" ?>";

} // namespace dt
