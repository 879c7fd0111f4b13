// The row pass of the completion drawings. Every drawing takes its position in the numbering, also
// one without an electronic drawing, so the delivery names stay those the project showed.
#include "xmlxc/export/ExportDRAWINGB1.h"

#include "common/basFileIO.h"
#include "common/mdlLayerListNames.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "platform/codepage/CodePage932.h"

#include <QFile>

namespace dt {

namespace {

// The layer lists of the project's B_DRAWF\LAYERL and where each goes on the medium.
struct LayerList
{
    // Decides which file name GetLayerListFileName gives for this entry.
    bool originalFiles;
    // Starts and ends with a backslash, because the file name is appended to it directly.
    const char16_t *deliveryFolder;
};
constexpr LayerList kLayerLists[] = {
    {false, u"\\DRAWINGF\\"},
    {true, u"\\DRAWINGF\\ORG\\"},
};

} // namespace

// Order and duplicates are kept: "1, 2,,2 " gives 1, 2, 2. An empty text, or one of commas and
// blanks only, gives an empty list, which callers must handle.
QStringList SplitBuildList(const QString &stored)
{
    QStringList items;
    for (const QString &item : stored.split(u',')) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items << trimmed;
    }
    return items;
}

void ExportDRAWINGB1::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    appendSoftwareInfo(doc, root);
    const QString table = QStringLiteral("tBUILD_DRAWF");
    // The sort order decides each drawing's position and through it the delivery names, so
    // changing it would rename files.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT DataID, DataName, ZumenType, ZumenCount, ZumenNo, ZumenSyakudo, "
                                                            "ShisetsuCode, BuildingCode, MediaType, DataFileName, OutputFileName, "
                                                            "Floor, KojiType, CompNote FROM tBUILD_DRAWF ORDER BY vno, DataID"));
    std::int64_t position = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Counted before any test, so positions start at 1. When the second of three drawings is
        // on paper only, the third still has position 3.
        ++position;
        const QVariant dataId = rs->Value(QStringLiteral("DataID"));
        xml::Node *info = root->appendChild(doc.createElement(QStringLiteral("図面情報")));
        auto text = [&](const char16_t *name, const QString &value) {
            info->appendChild(CreateTextElement(&doc, QString::fromUtf16(name), value));
        };
        auto column = [&](const char *name) { return ConvertedValue(rs->Value(QString::fromLatin1(name))); };
        // Writes one element per item, or a single one holding `none` when the list is empty. A
        // Floor of "1,2" gives two 階数 elements and an empty Floor gives one with 0; an empty
        // KojiType gives one empty 工事種別.
        auto list = [&](const char16_t *name, const char *source, const QString &none) {
            const QStringList items = SplitBuildList(DBText(rs->Value(QString::fromLatin1(source))));
            for (const QString &item : items)
                text(name, ConvertedValue(item));
            if (items.isEmpty())
                text(name, none);
        };
        text(u"図面名称", column("DataName"));
        text(u"図面種類", column("ZumenType"));
        list(u"階数", "Floor", QStringLiteral("0"));
        text(u"図面総数", column("ZumenCount"));
        text(u"図面番号", column("ZumenNo"));
        text(u"図面尺度", column("ZumenSyakudo"));
        text(u"施設識別コード", column("ShisetsuCode"));
        text(u"建築物識別コード", column("BuildingCode"));
        list(u"工事種別", "KojiType", QString());
        // Kept as stored for the two tests below, while the element gets the converted value.
        const QString mediaType = DBText(rs->Value(QStringLiteral("MediaType")));
        text(u"電子成果物の有無", column("MediaType"));
        // Unset is not a choice of paper: the user is told that the drawing's file stays out.
        if (mediaType.trimmed().isEmpty()) {
            // The message has to point to a drawing, so one without a name is shown by a
            // placeholder. The row goes on after it and keeps its place in the numbering.
            const QString name = DBText(rs->Value(QStringLiteral("DataName")));
            ErrorLogs().AddMessage(QStringLiteral("完成図 '") + (name.isEmpty() ? QStringLiteral("(図面名称なし)") : name) +
                                   QStringLiteral("' は電子成果物の有無が設定されていないため、図面ファイルを提出データに含めませんでした。"));
        }
        // Any value other than 0 stands for an electronic drawing. Otherwise neither the drawing
        // file nor its original files are named.
        if (Val(mediaType) != 0) {
            const NamedFile file = nameFile(db, table, QStringLiteral("DataID"), dataId, DBText(rs->Value(QStringLiteral("DataFileName"))),
                                            position, 0, QStringLiteral("図面ファイル '"), DBText(rs->Value(QStringLiteral("DataName"))));
            // Without a delivery name the element is left out, but the original files below are
            // still handled.
            if (!file.deliveryName.isEmpty())
                info->appendChild(nameElement(doc, QStringLiteral("図面ファイル名"), file));
            appendOriginalFiles(doc, info, db, dataId, position, QStringLiteral("図面オリジナルファイル情報"),
                                QStringLiteral("図面オリジナルファイル名"), QStringLiteral("図面オリジナルファイル作成ソフトウェア名"),
                                QStringLiteral("図面オリジナルファイル '"));
        }
        // Outside the test above, so drawings without an electronic file keep their notes too.
        appendOther(doc, info, db, dataId, rs->Value(QStringLiteral("CompNote")));
    }
    // Set from the number of rows, so a project without completion drawings leaves it false. The
    // layer lists are listed in either case.
    exportXml_ = position > 0;
    listLayerLists();
}

void ExportDRAWINGB1::listLayerLists()
{
    for (const LayerList &list : kLayerLists) {
        const QString name = GetLayerListFileName(list.originalFiles);
        const QString source = projectFolder() + QStringLiteral("\\B_DRAWF\\LAYERL\\") + name;
        // A project need not have both lists; a missing one is passed over without a message.
        if (!FileExists(source))
            continue;
        // Listed in every mode; what follows is only for check mode with a save folder.
        listBuildFile(QString::fromUtf16(list.deliveryFolder) + name, source);
        if (!DataCheck() || SaveFolder().isEmpty())
            continue;
        // A failure here is the check's to report: it then misses the list.
        const QString folder = SaveFolder() + QStringLiteral("\\DRAWINGF\\LAYERL");
        if (!PathExists(folder))
            CreateFolderPath(folder);
        // Opened for appending because each list opens the log anew: truncating here would leave
        // only the line of the last one.
        QFile log(NativePath(folder + QStringLiteral("\\FileList.log")));
        // One line per list: source path, tab, file name and CRLF, in code page 932.
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(codepage::ToCP932(source + u'\t' + name + QStringLiteral("\r\n")));
    }
}

} // namespace dt
