// Each sheet of the list holds its title in A1, the two headings in row 3 and one row per entry from
// row 4, the table bordered, both columns 70 characters wide. The workbooks are written and filled
// through the spreadsheet layer (platform/sheet).
#include "services/mdlExcelExport.h"

#include "common/basFileIO.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/mdlAppCommon.h"
#include "database/ProjectRecord.h"
#include "platform/codepage/CodePage932.h"
#include "platform/sheet/XlsxWorkbook.h"
#include "common/basShell.h"
#include "platform/ui/MessageSeam.h"

#include <QFile>
#include <QLocale>
#include <QUrl>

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
    QString name = stem + QStringLiteral(".xlsx");
    for (int n = 1; FileExists(AddTrailingBackslash(folder) + name); ++n)
        name = stem + QString::number(n) + QStringLiteral(".xlsx");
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
    sheet::XlsxWorkbook book(native);
    const int heading = book.addStyle({QString(), 0, false, true, true, true, false});
    const int entry = book.addStyle({QString(), 0, false, false, false, true, false});
    QStringList full;
    for (int s = 1; s <= sheets.size(); ++s) {
        const QString &name = sheets[s - 1];
        const int page = book.addSheet(name);
        book.setColumnWidth(page, 0, 70);
        book.setColumnWidth(page, 1, 70);
        book.writeText(page, 0, 0, QStringLiteral("提出ファイル一覧：") + name);
        book.writeText(page, 2, 0, QStringLiteral("ファイル名"), heading);
        book.writeText(page, 2, 1, QStringLiteral("元ファイル名"), heading);
        int row = 3;
        int left = 0;
        for (const SubmittedFile &file : files) {
            if (SubmittedFileSheet(indexC, file) != s)
                continue;
            if (row >= kSubmittedFileSheetRows) {
                ++left;
                continue;
            }
            book.writeText(page, row, 0, file.fileName, entry);
            // The delivered XML files are made by the export, not copied from a file of the project.
            book.writeText(page, row, 1,
                           file.fileName.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive) ? QString() : file.srcFileName,
                           entry);
            ++row;
        }
        if (left > 0)
            full << QStringLiteral("「%1」: %2 件").arg(name, QLocale(QLocale::English).toString(left));
    }
    if (!book.close()) {
        Tell(QStringLiteral("提出ファイル一覧を保存できませんでした。保存先のフォルダと空き容量を確認してください。\n") +
             DisplayPath(targetPath));
        return false;
    }
    if (!full.isEmpty())
        Tell(QStringLiteral("次のシートは %1 行までで一杯になったため、書き出せなかったファイルがあります。\n")
                 .arg(QLocale(QLocale::English).toString(kSubmittedFileSheetRows)) + full.join(u'\n'));
    // The user goes on in the spreadsheet program; a desktop without one is told where the list is.
    OpenMadeFile(targetPath, QStringLiteral("提出ファイル一覧"), QStringLiteral("提出ファイル一覧の出力"));
    return true;
}

// ---- Delivery statement ---------------------------------------------------------------------------

QString DeliveryStatementPath(const QString &projectFolder)
{
    const QString folder = AddTrailingBackslash(projectFolder);
    const QString made = folder + QStringLiteral("工事納品書.xlsx");
    const QString earlier = folder + QStringLiteral("工事納品書.xls");
    return !FileExists(made) && FileExists(earlier) ? earlier : made;
}

void CreateDeliveryStatement(QWidget *owner, const QString &templateFile)
{
    PointerHourglass hourglass;
    const QString title = QStringLiteral("納品書作成");
    const auto warn = [&](const QString &text) { ui::MsgBox(text, title, ui::Icon::Warning, ui::Buttons::Ok, 0, owner); };
    const QString statement = DeliveryStatementPath(GetProjectFolder());
    if (FileExists(statement)) {
        OpenMadeFile(statement, QStringLiteral("納品書"), title, owner);
        return;
    }
    const QString templatePath = !templateFile.isEmpty()
                                     ? templateFile
                                     : AddTrailingBackslash(GetAppPath()) + QStringLiteral("Doc\\drvkoji.xlsx");
    if (!FileExists(templatePath)) {
        warn(QStringLiteral("テンプレート ファイルが見つからなかったため、納品書の作成を中断します。\r\n"
                            "この機能を使用するために必要なファイルが削除されてしまった可能性があります。\r\n"
                            "アプリケーションを再インストールして下さい。"));
        return;
    }
    QMap<QString, QString> names; // a project without its construction record keeps the template's cells
    Ignoring([&] {
        if (const std::optional<ProjectRecord> koji = ReadOpenProjectRecord()) {
            names.insert(QStringLiteral("C23"), koji->name);
            names.insert(QStringLiteral("G14"), koji->contractor);
        }
    });
    switch (sheet::FillTemplate(NativePath(templatePath), NativePath(statement), QStringLiteral("電子媒体納品書"), names)) {
    case sheet::TemplateFill::Filled:
        OpenMadeFile(statement, QStringLiteral("納品書"), title, owner);
        return;
    case sheet::TemplateFill::Unreadable:
        warn(QStringLiteral("テンプレート ファイルを開けませんでした。\r\n"
                            "テンプレート ファイルが別の作業で使用されているか、テンプレート ファイル破損のため読み込みできません。\r\n"
                            "別の作業を終了してから実行しても正常に動作しない場合は、アプリケーションを再インストールして下さい。"));
        return;
    case sheet::TemplateFill::NoSheet:
        warn(QStringLiteral("テンプレート ファイルが不正なため、ワークシートを取得できませんでした。\r\n"
                            "アプリケーションを再インストールして下さい。"));
        return;
    case sheet::TemplateFill::WriteFailed:
        warn(QStringLiteral("納品書を保存できませんでした。工事フォルダに書き込めるか確認してください。\n") + DisplayPath(statement));
        return;
    }
}

} // namespace dt
