// The members every writer shares, and the save of a built document.
#include "xmlxc/export/ExportWriter.h"

#include "common/basFileIO.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/codepage/CodePage932.h"

namespace dt {

// Gives writers a common way to open a database, report replaced characters and save. A derived
// class fills doc_, and SaveXMLDoc() puts the declaration and that class's header lines before it.
// Problems gather in errorLogs_, from which a driver takes them.
ExportWriter::~ExportWriter() = default;

// A workspace set by the caller is preferred at each call; otherwise one is made on first need and
// kept for later calls.
dao::WorkspacePtr ExportWriter::workspace()
{
    if (ReferWorkspace())
        return ReferWorkspace();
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

void ExportWriter::tellSubstitutions(const SubstitutionLog &log)
{
    for (const SubstitutionLog::Entry &entry : log.Entries()) {
        QString shown = entry.written;
        // The ampersand is restored last: done first, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        shown.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        bool lossy = false;
        codepage::ToCP932(shown, &lossy);
        if (lossy)
            continue; // not written at all: the save refuses the file and says why
        errorLogs_.AddMessage(QStringLiteral("「") + entry.source + QStringLiteral("」には Shift_JIS で書けない文字があるため、「") +
                              shown + QStringLiteral("」として ") + deliveryFileName() +
                              QStringLiteral(" に出力しました。元の文字で提出する必要がある場合は、入力内容を直してからもう一度作成して下さい。"));
    }
}

bool ExportWriter::SaveXMLDoc(const QString &fileName)
{
    if (!doc_)
        return false;
    QStringList lines{QString::fromUtf16(kXmlDeclaration)};
    lines += headerLines();
    QString failure;
    std::int64_t bytes = 0;
    if (WriteXmlFile(fileName, lines, doc_.get(), deliveryFileName(), &failure, &bytes)) {
        saved(bytes);
        return true;
    }
    // A failed save is reported as well, so a derived class does not keep the length of an earlier
    // file.
    saved(std::nullopt);
    if (!failure.isEmpty())
        errorLogs_.AddMessage(failure);
    return false;
}

} // namespace dt
