// The workbook is SpreadsheetML, which the spreadsheet programs read as a workbook whatever its
// name: each sheet holds its title in A1, the two headings in row 3 and one row per entry from
// row 4, the table bordered, both columns 70 characters wide.
#include "services/mdlExcelExport.h"

#include "common/basFileIO.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/mdlAppCommon.h"
#include "database/ProjectRecord.h"
#include "platform/codepage/CodePage932.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace dt {

namespace {

// The items of a list file as the older programs read them: separated by commas or line ends,
// blanks around an item dropped, an item in quotes taken as written with doubled quotes as one.
QStringList ListItems(const QString &text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        QString item;
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
                ++i;
        } else {
            while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r')
                item += text[i++];
            item = item.trimmed();
        }
        items << item;
        // One separator ends the item; CR LF counts as one.
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            i += 2;
        else if (i < n)
            ++i;
    }
    return items;
}

constexpr const char16_t *kCivilSheets[] = {
    u"発注図面ファイル",       u"発注図面特記仕様書ファイル",   u"打合せ簿オリジナルファイル", u"施工計画書オリジナルファイル",
    u"完成図面ファイル",       u"写真ファイル",                 u"その他資料オリジナルファイル", u"設備図書オリジナルファイル",
};
constexpr const char16_t *kBuildingSheets[] = {
    u"施工計画書ファイル",     u"工程表ファイル",         u"打合せ簿ファイル",       u"機材関係資料ファイル",
    u"施工関係資料ファイル",   u"検査関係資料ファイル",   u"発生材関係資料ファイル", u"完成図ファイル",
    u"保全に関する資料ファイル", u"その他資料ファイル",
};

void Tell(const QString &text)
{
    ui::MsgBox(text, QStringLiteral("提出ファイル一覧の出力"), ui::Icon::Warning, ui::Buttons::Ok);
}

void WriteCell(QXmlStreamWriter &xml, const QString &text, const char *style)
{
    xml.writeStartElement(QStringLiteral("Cell"));
    if (style)
        xml.writeAttribute(QStringLiteral("ss:StyleID"), QString::fromLatin1(style));
    xml.writeStartElement(QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
    xml.writeCharacters(text);
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteStyle(QXmlStreamWriter &xml, const char *id, bool centred)
{
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("ss:ID"), QString::fromLatin1(id));
    if (centred) {
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        xml.writeAttribute(QStringLiteral("ss:Horizontal"), QStringLiteral("Center"));
        xml.writeAttribute(QStringLiteral("ss:Vertical"), QStringLiteral("Center"));
    }
    xml.writeStartElement(QStringLiteral("Borders"));
    for (const char *side : {"Left", "Top", "Right", "Bottom"}) {
        xml.writeEmptyElement(QStringLiteral("Border"));
        xml.writeAttribute(QStringLiteral("ss:Position"), QString::fromLatin1(side));
        xml.writeAttribute(QStringLiteral("ss:LineStyle"), QStringLiteral("Continuous"));
        xml.writeAttribute(QStringLiteral("ss:Weight"), QStringLiteral("1"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// A sheet holds rows up to 65536; the title and the headings take the first three.
constexpr int kMaxEntryRows = 65536 - 3;

} // namespace

std::vector<SubmittedFile> ReadSubmittedFileList(const QString &logPath)
{
    QFile file(NativePath(logPath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList items = ListItems(codepage::FromCP932(file.readAll()));
    if (items.isEmpty())
        return {};
    const int count = items[0].toInt();
    std::vector<SubmittedFile> files;
    for (int i = 0; i < count && 1 + 4 * (i + 1) <= items.size(); ++i) {
        const qsizetype at = 1 + 4 * i;
        files.push_back({items[at].toInt(), items[at + 1].toInt(), items[at + 2], items[at + 3]});
    }
    return files;
}

QStringList SubmittedFileSheetNames(int indexC)
{
    QStringList names;
    const Guideline guideline = Guideline::OfIndexC(indexC);
    if (guideline.IsBuildingWorks()) {
        for (const char16_t *name : kBuildingSheets)
            names << QString::fromUtf16(name);
        return names;
    }
    for (const char16_t *name : kCivilSheets)
        names << QString::fromUtf16(name);
    if (!guideline.HasFacility())
        names.removeLast();
    return names;
}

int SubmittedFileSheet(int indexC, const SubmittedFile &file)
{
    int sheet = 0;
    if (Guideline::OfIndexC(indexC).IsBuildingWorks()) {
        sheet = file.category - 7;
    } else if (file.category == 1) {
        sheet = file.fileName.contains(QStringLiteral("\\SPEC\\"), Qt::CaseInsensitive) ? 2 : 1;
    } else if (file.category > 1) {
        sheet = file.category + 1;
    }
    return sheet >= 1 && sheet <= SubmittedFileSheetNames(indexC).size() ? sheet : 0;
}

QString ProposedSubmittedFileListName(const QString &folder)
{
    const QString stem = QStringLiteral("提出ファイル一覧");
    QString name = stem + QStringLiteral(".xls");
    for (int n = 1; FileExists(AddTrailingBackslash(folder) + name); ++n)
        name = stem + QString::number(n) + QStringLiteral(".xls");
    return name;
}

bool ExportSubmittedFileList(const QString &targetPath, const StandardTypes &record)
{
    if (targetPath.isEmpty())
        return false;
    PointerHourglass hourglass;
    const int indexC = record[standard::IndexC];
    const std::vector<SubmittedFile> files =
        ReadSubmittedFileList(AddTrailingBackslash(GetProjectFolder()) + QStringLiteral("xmlFileList.log"));
    const QStringList sheets = SubmittedFileSheetNames(indexC);

    const QString native = NativePath(targetPath);
    QSaveFile out(native);
    if (!out.open(QIODevice::WriteOnly)) {
        Tell(QStringLiteral("提出ファイル一覧を保存できませんでした。保存先のフォルダと空き容量を確認してください。\n") +
             DisplayPath(targetPath));
        return false;
    }
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Styles"));
    WriteStyle(xml, "Heading", true);
    WriteStyle(xml, "Entry", false);
    xml.writeEndElement();
    for (int s = 1; s <= sheets.size(); ++s) {
        const QString &name = sheets[s - 1];
        xml.writeStartElement(QStringLiteral("Worksheet"));
        xml.writeAttribute(QStringLiteral("ss:Name"), name);
        xml.writeStartElement(QStringLiteral("Table"));
        for (int c = 0; c < 2; ++c) {
            // 70 characters of the standard font.
            xml.writeEmptyElement(QStringLiteral("Column"));
            xml.writeAttribute(QStringLiteral("ss:Width"), QStringLiteral("372"));
        }
        xml.writeStartElement(QStringLiteral("Row"));
        WriteCell(xml, QStringLiteral("提出ファイル一覧：") + name, nullptr);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Row"));
        xml.writeAttribute(QStringLiteral("ss:Index"), QStringLiteral("3"));
        WriteCell(xml, QStringLiteral("ファイル名"), "Heading");
        WriteCell(xml, QStringLiteral("元ファイル名"), "Heading");
        xml.writeEndElement();
        int rows = 0;
        for (const SubmittedFile &file : files) {
            if (SubmittedFileSheet(indexC, file) != s || rows >= kMaxEntryRows)
                continue;
            ++rows;
            xml.writeStartElement(QStringLiteral("Row"));
            WriteCell(xml, file.fileName, "Entry");
            // The delivered XML files are made by the export, not copied from a file of the project.
            WriteCell(xml, file.fileName.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive) ? QString() : file.srcFileName,
                      "Entry");
            xml.writeEndElement();
        }
        xml.writeEndElement(); // Table
        xml.writeEndElement(); // Worksheet
    }
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    if (xml.hasError() || !out.commit()) {
        Tell(QStringLiteral("提出ファイル一覧を保存できませんでした。保存先のフォルダと空き容量を確認してください。\n") +
             DisplayPath(targetPath));
        return false;
    }
    // The user goes on in the spreadsheet program; a desktop without one leaves the saved file.
    shell::desktop().open(QUrl::fromLocalFile(native));
    return true;
}

// ---- Delivery statement ---------------------------------------------------------------------------

StatementFill FillDeliveryStatement(const QByteArray &templateBytes, const QString *kojiName, const QString *compName,
                                    QByteArray &filled)
{
    // The template is copied token by token; rows and cells are counted as the format counts them
    // (an ss:Index sets the position, a merged cell takes the columns it spans).
    QXmlStreamReader in(templateBytes);
    in.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int sheets = 0;
    int depthInFirstSheet = 0;
    int row = 0, column = 0;
    const QString *pending = nullptr; // the text of the cell being copied, while it has not been written
    bool inData = false;
    const auto indexOf = [](const QXmlStreamAttributes &attributes, int next) {
        const QStringView index = attributes.value(QStringLiteral("ss:Index"));
        return index.isEmpty() ? next : index.toInt();
    };
    const auto writeData = [&](const QString &text) {
        writer.writeStartElement(QStringLiteral("Data"));
        writer.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
        writer.writeCharacters(text);
        writer.writeEndElement();
    };
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError())
            break;
        if (in.isStartElement()) {
            const QStringView name = in.qualifiedName();
            if (name == u"Worksheet" && ++sheets == 1) {
                depthInFirstSheet = 1;
                writer.writeStartElement(name.toString());
                for (const QXmlStreamAttribute &a : in.attributes())
                    writer.writeAttribute(a.qualifiedName().toString(),
                                          a.qualifiedName() == u"ss:Name" ? QStringLiteral("電子媒体納品書") : a.value().toString());
                continue;
            }
            if (depthInFirstSheet > 0) {
                ++depthInFirstSheet;
                if (name == u"Table") {
                    row = 0;
                } else if (name == u"Row") {
                    row = indexOf(in.attributes(), row + 1);
                    column = 0;
                } else if (name == u"Cell") {
                    column = indexOf(in.attributes(), column + 1);
                    pending = row == 23 && column == 3 ? kojiName : row == 14 && column == 7 ? compName : nullptr;
                    writer.writeCurrentToken(in);
                    column += in.attributes().value(QStringLiteral("ss:MergeAcross")).toInt();
                    continue;
                } else if (name == u"Data" && pending) {
                    writer.writeCurrentToken(in);
                    writer.writeCharacters(*pending);
                    pending = nullptr;
                    inData = true;
                    continue;
                }
            }
        } else if (in.isEndElement()) {
            if (depthInFirstSheet > 0)
                --depthInFirstSheet;
            if (in.qualifiedName() == u"Cell" && pending) {
                writeData(*pending);
                pending = nullptr;
            }
            if (in.qualifiedName() == u"Data")
                inData = false;
        } else if (in.isCharacters() && inData) {
            continue; // the template's own text of a filled cell
        }
        writer.writeCurrentToken(in);
    }
    if (in.hasError())
        return StatementFill::Unreadable;
    if (sheets == 0)
        return StatementFill::NoSheet;
    filled = out;
    return StatementFill::Filled;
}

void CreateDeliveryStatement(QWidget *owner)
{
    PointerHourglass hourglass;
    const QString title = QStringLiteral("納品書作成");
    const auto warn = [&](const QString &text) { ui::MsgBox(text, title, ui::Icon::Warning, ui::Buttons::Ok, 0, owner); };
    const QString statement = AddTrailingBackslash(GetProjectFolder()) + QStringLiteral("工事納品書.xls");
    if (FileExists(statement)) {
        shell::desktop().open(QUrl::fromLocalFile(NativePath(statement)));
        return;
    }
    const QString templatePath = AddTrailingBackslash(GetAppPath()) + QStringLiteral("Doc\\drvkoji.xls");
    if (!FileExists(templatePath)) {
        warn(QStringLiteral("テンプレート ファイルが見つからなかったため、納品書の作成を中断します。\r\n"
                            "この機能を使用するために必要なファイルが削除されてしまった可能性があります。\r\n"
                            "アプリケーションを再インストールして下さい。"));
        return;
    }
    QFile templateFile(NativePath(templatePath));
    const QByteArray templateBytes = templateFile.open(QIODevice::ReadOnly) ? templateFile.readAll() : QByteArray();
    QString kojiName, compName;
    bool haveNames = false; // a project without its construction record keeps the template's cells
    Ignoring([&] {
        const std::optional<ProjectRecord> koji = ReadOpenProjectRecord();
        if (!koji)
            return;
        kojiName = koji->name;
        compName = koji->contractor;
        haveNames = true;
    });
    QByteArray filled;
    const StatementFill fill = templateBytes.isEmpty() ? StatementFill::Unreadable
                                                       : FillDeliveryStatement(templateBytes, haveNames ? &kojiName : nullptr,
                                                                               haveNames ? &compName : nullptr, filled);
    if (fill == StatementFill::Unreadable) {
        warn(QStringLiteral("テンプレート ファイルを開けませんでした。\r\n"
                            "テンプレート ファイルが別の作業で使用されているか、テンプレート ファイル破損のため読み込みできません。\r\n"
                            "別の作業を終了してから実行しても正常に動作しない場合は、アプリケーションを再インストールして下さい。"));
        return;
    }
    if (fill == StatementFill::NoSheet) {
        warn(QStringLiteral("テンプレート ファイルが不正なため、ワークシートを取得できませんでした。\r\n"
                            "アプリケーションを再インストールして下さい。"));
        return;
    }
    QSaveFile out(NativePath(statement));
    if (!out.open(QIODevice::WriteOnly) || out.write(filled) != filled.size() || !out.commit()) {
        warn(QStringLiteral("納品書を保存できませんでした。工事フォルダに書き込めるか確認してください。\n") + DisplayPath(statement));
        return;
    }
    shell::desktop().open(QUrl::fromLocalFile(NativePath(statement)));
}

} // namespace dt
