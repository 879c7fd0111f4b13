// Naming and listing the special-provision files, and the two lists of them: the tab-separated one the
// data check reads and the page delivered on the medium. A stored name becomes a source path only
// as a plain name inside DRAWINGS\SPEC.
#include "xmlxc/export/ExportSpec.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlExchangeDB.h"
#include "platform/codepage/CodePage932.h"
#include "xmlxc/export/mdlDeliveryName.h"

#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

// Joined into the text of both SQL statements, the read and the update, because a table name
// cannot be bound as a parameter the way the values are.
const QString kSpecTable = QStringLiteral("tDRAWING_S_SPECFILES");

// The page's fixed head, line by line.
constexpr const char16_t *kPageHead[] = {
    u"<HTML>",
    u"<TITLE>特記仕様書ファイル</TITLE>",
    u"<HEAD>",
    u"<META http-equiv='Content-Type' content='text/html; charset=shift_jis'>",
    u"<style>",
    u"body{background-color:#f0f8ff;}",
    u"hr{height:5px;color:#666666;}",
    u"table.border{table-layout:auto;border-style:solid;border-collapse:collapse;border-width:3px;border-color:#0066cc;width:375px;}",
    u"table.inside{table-layout:auto;border-style:solid;border-width:1px;border-collapse:collapse;border-color:#0066cc;height='100%'}",
    u"td.tleft{text-align:center;font-weight:bold;background-color:#00ccff;padding:3px;}",
    u"td.tright{padding:0px;height='100%'}",
    u"td.need1{border-color:#0066cc;background-color:#ffccff;padding:3px;}",
    u"td.need2{border-color:#0066cc;background-color:#ccffcc;padding:3px;}",
    u"td.need3{border-color:#0066cc;background-color:#dddddd;padding:3px;}",
    u"td.data{border-color:#0066cc;background-color:#ffffcc;font-weight:bold;padding:3px;}",
    u"</style>",
    u"</HEAD>",
    u"<BODY>",
    u"<H1>特記仕様書ファイル</H1>",
    u"<HR>",
    u"<TABLE class='border'>",
    u"<TR>",
    u"<TD class='tleft' align='center'>特記仕様書</TD>",
    u"<TD width='350' valign='center' class='tright'>",
    u"<TABLE width='100%' border='1' class='inside'>",
};

// Closes, innermost first, what kPageHead leaves open: the inner table, its cell and row, the
// outer table, then the body and the page. A change to one of the two lists needs the matching
// change in the other.
constexpr const char16_t *kPageTail[] = {u"</TABLE>", u"</TD></TR>", u"</TABLE>", u"<BR><BR></BODY>", u"</HTML>"};

// A name as page text: the extension comes from the user's file name and may hold any character.
QString HtmlText(const QString &text)
{
    // The ampersand has to go first: replaced later, it would also change the ampersands that the
    // other replacements put in. The single quote matters as much as the angle brackets, since
    // SpecListPage puts the name in a single-quoted HREF.
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'\'', QStringLiteral("&#39;"))
        .replace(u'"', QStringLiteral("&quot;"));
    return out;
}

// Writes the text in Shift_JIS; a file left half written is removed.
bool WriteShiftJisFile(const QString &path, const QString &text)
{
    // Converted before the write so that the size compared below counts bytes and not characters:
    // 特記.pdf has 6 characters but 8 bytes in Shift_JIS.
    const QByteArray bytes = codepage::ToCP932(text);
    const QString native = NativePath(path);
    QFile file(native);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    // QFile buffers what is written, so a full disk may show only at the flush. The flush stands
    // on the left so that it runs even when the write has already failed.
    written = file.flush() && written;
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(native);
        return false;
    }
    return true;
}

} // namespace

// Each name serves as both link and shown text. The link is the name alone, without a folder, so
// it works only when the page lies in the same folder as the files. An empty list still gives a
// complete page with no rows.
QString SpecListPage(const QStringList &deliveryNames)
{
    QString page;
    for (const char16_t *line : kPageHead)
        page += QString::fromUtf16(line) + QStringLiteral("\r\n");
    for (const QString &name : deliveryNames) {
        const QString text = HtmlText(name);
        page += QStringLiteral("<TR><TD class='data'><A HREF='") + text + QStringLiteral("' target='_blank'>") + text +
                QStringLiteral("</A></TD></TR>\r\n");
    }
    for (const char16_t *line : kPageTail)
        page += QString::fromUtf16(line) + QStringLiteral("\r\n");
    return page + QStringLiteral("\r\n");
}

// Reads the stored names in order, gives each usable one a delivery name and fills files_ and
// needSpace_, which SaveSpecList and the copying then rest on. A refused name is reported but does
// not make the call fail. False means that the database was missing, could not be opened or read,
// or that the check list could not be written.
bool ExportSpec::CreateSPECFiles()
{
    // Reset first, so that a second call does not add its files and sizes to those of the first.
    files_.Clear();
    needSpace_ = 0;
    if (!FileExists(DatabaseFile())) {
        errorLogs_.AddMessage(QStringLiteral("プロジェクトのデータベース '") + DisplayPath(DatabaseFile()) +
                              QStringLiteral("' が見つからないため、特記仕様書ファイルを出力できませんでした。"));
        return false;
    }
    dao::WorkspacePtr workspace = ReferWorkspace() ? ReferWorkspace() : CreateExchangeWorkspace();
    QString failure;
    dao::DatabasePtr db = OpenExchangeDatabase(workspace, DatabaseFile(), DataCheck(), &failure);
    if (!db) {
        errorLogs_.AddMessage(QStringLiteral("特記仕様書ファイルのデータを読み込むために '") + DisplayPath(DatabaseFile()) +
                              QStringLiteral("' を開けませんでした。") + failure);
        return false;
    }

    const QString specFolder = projectFolder() + QStringLiteral("\\DRAWINGS\\SPEC");
    QString checkList;
    // Set by every row, refused ones too, so a check in which all names were refused still writes
    // its list, while an empty table writes none.
    bool any = false;
    bool writeFaultTold = false;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ID, FileName FROM ") + kSpecTable +
                                                 QStringLiteral(" ORDER BY ID, vno"));
        std::int64_t sequence = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            any = true;
            const QString stored = DBText(rs->Value(1));
            // Tried with the next number, but sequence itself goes up only once the name is
            // accepted. The delivered files are thus numbered without gaps: of three rows with the
            // second refused, the first gets 1 and the third gets 2.
            std::optional<QString> name = MakeSpecFileName(stored, sequence + 1);
            QString refusal, reason;
            if (!IsNameInsideFolder(stored)) {
                reason = RefusedNameReason(stored);
                refusal = RefusedNameSentence(QStringLiteral("発注図面の特記仕様書ファイル名 "), stored,
                                              QStringLiteral("提出データに出力できませんでした。"));
                // Drops a delivery name that may have been made all the same, so that the row
                // takes the refused path below and cannot reach files_.
                name.reset();
            } else if (!name) {
                refusal = QStringLiteral("発注図面の特記仕様書ファイル '") + ShownName(stored) +
                          QStringLiteral("' の提出データ用ファイル名を作成できませんでした。");
            }
            if (!DataCheck()) {
                // Has its own try so that a failed update does not end the reading: the file is
                // still listed for delivery. Only the first failure is told, since a locked
                // database would otherwise repeat the message for each row. A refused name stores
                // an empty text, which replaces a delivery name left from before.
                try {
                    db->Execute(QStringLiteral("UPDATE ") + kSpecTable + QStringLiteral(" SET OutputFileName = ? WHERE ID = ?"),
                                {name ? *name : QString(), rs->Value(0)});
                } catch (const RuntimeError &e) {
                    if (!writeFaultTold) {
                        writeFaultTold = true;
                        errorLogs_.AddMessage(
                            QStringLiteral("特記仕様書ファイルの提出データ用ファイル名をプロジェクトに書き込めませんでした。") +
                            (IsLockFault(e) ? QStringLiteral("ほかのプログラムがプロジェクトのデータベースを使用中です。") : e.Description));
                    }
                }
            }
            if (!name) {
                // Only a name refused by IsNameInsideFolder has a reason. One for which merely no
                // delivery name could be made gets this message but no line in the check list.
                errorLogs_.AddMessage(refusal);
                // A name that cannot be a file's is a finding of the check too: the line carries the
                // name as quoted (a tab or a line break in it would split the line), no delivery name,
                // and the reason.
                if (!reason.isEmpty())
                    checkList += ShowControlsInName(specFolder + u'\\' + stored) + QStringLiteral("\t\t") + reason + QStringLiteral("\r\n");
                continue;
            }
            sequence += 1;
            const QString source = specFolder + u'\\' + stored;
            const QFileInfo file = NativeFileInfo(source);
            // A missing file, or a folder of that name, counts as 0 bytes and is still recorded,
            // so it adds nothing to needSpace_ but stays in the list.
            const std::int64_t length = file.isFile() ? file.size() : 0;
            CFile &record = files_.Add();
            record.MediaNo = 1;
            record.FileName = QStringLiteral("\\DRAWINGS\\SPEC\\") + *name;
            record.SrcFileName = source;
            record.FileLen = length;
            record.Category = category::Drawings;
            needSpace_ += length;
            checkList += source + u'\t' + *name + QStringLiteral("\r\n");
        }
    } catch (const RuntimeError &e) {
        errorLogs_.AddMessage(QStringLiteral("特記仕様書ファイルのデータを読み込めませんでした。") + e.Description);
        // The rows read before the fault still reach the check. The result of the write can be
        // ignored because the call fails either way.
        if (DataCheck() && any)
            writeCheckList(checkList);
        return false;
    }
    if (DataCheck() && any && !writeCheckList(checkList))
        return false;
    return true;
}

// The list goes below the save folder, not the project folder. The folder is made first, and the
// file is tried only when that succeeded; either failure gives the same message and false.
bool ExportSpec::writeCheckList(const QString &text)
{
    const QString folder = RemoveTrailingBackslash(saveFolder_) + QStringLiteral("\\DRAWINGS\\SPEC");
    const QString path = folder + QStringLiteral("\\xmlSpecFileList.log");
    if (CreateFolderPath(folder) && WriteShiftJisFile(path, text))
        return true;
    errorLogs_.AddMessage(QStringLiteral("ファイル '") + DisplayPath(path) +
                          QStringLiteral("' を書き込めませんでした。保存先の空き容量と書き込みの権限を確認して下さい。"));
    return false;
}

// Needs the files_ that CreateSPECFiles filled. With no files it returns false without a message,
// so only the error log tells that case from a failed write.
bool ExportSpec::SaveSpecList(const QString &fileName)
{
    if (files_.Count() == 0)
        return false;
    QStringList names;
    // Cuts the folder off, as the page links by name alone: \DRAWINGS\SPEC\A.pdf becomes A.pdf.
    for (const CFile &record : files_)
        names << GetFileNamePart(record.FileName);
    if (WriteShiftJisFile(fileName, SpecListPage(names)))
        return true;
    errorLogs_.AddMessage(QStringLiteral("ファイル '") + DisplayPath(fileName) +
                          QStringLiteral("' を書き込めませんでした。保存先の空き容量と書き込みの権限を確認して下さい。"));
    return false;
}

} // namespace dt
