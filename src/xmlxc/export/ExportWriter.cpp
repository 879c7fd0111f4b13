// The members every writer shares, and the save of a built document.
#include "xmlxc/export/ExportWriter.h"

#include "common/basFileIO.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlExchangeDB.h"

namespace dt {

ExportWriter::~ExportWriter() = default;

void ExportWriter::setDatabaseFile(const QString &path)
{
    databaseFile_ = path;
    projectFolder_ = GetParentPath(path);
}

dao::WorkspacePtr ExportWriter::workspace()
{
    if (referWorkspace_)
        return referWorkspace_;
    if (!ownWorkspace_)
        ownWorkspace_ = CreateExchangeWorkspace();
    return ownWorkspace_;
}

dao::DatabasePtr ExportWriter::openDatabase(const QString &path, bool readOnly, const QString &what)
{
    QString failure;
    dao::DatabasePtr db = OpenExchangeDatabase(workspace(), path, readOnly, &failure);
    if (!db) {
        errorLogs_.AddMessage(what + QStringLiteral("を読み込むために '") + DisplayPath(path) +
                              QStringLiteral("' を開けませんでした。") + failure);
    }
    return db;
}

bool ExportWriter::SaveXMLDoc(const QString &fileName)
{
    if (!doc_)
        return false;
    QStringList lines{QString::fromUtf16(kXmlDeclaration)};
    lines += headerLines();
    QString failure;
    if (WriteXmlFile(fileName, lines, doc_.get(), deliveryFileName(), &failure))
        return true;
    if (!failure.isEmpty())
        errorLogs_.AddMessage(failure);
    return false;
}

} // namespace dt
