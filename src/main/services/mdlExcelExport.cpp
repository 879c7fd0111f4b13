// Each sheet of the list holds its title in A1, the two headings in row 3 and one row per entry from
// row 4, the table bordered, both columns 70 characters wide; the export's list is read once, in
// pieces, and each entry written as it is read. The workbooks are written and filled through the
// spreadsheet layer (platform/sheet).
#include "services/mdlExcelExport.h"

#include "common/basFileIO.h"
#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "database/ProjectRecord.h"
#include "exchange/CFiles.h"
#include "platform/codepage/CodePage932.h"
#include "platform/sheet/XlsxWorkbook.h"
#include "platform/ui/MessageSeam.h"

#include <QLocale>
#include <algorithm>
#include <cstring>
#include <vector>

namespace dt {

namespace {

constexpr const char16_t *kCivilSheets[] = {
    u"発注図面ファイル",       u"発注図面特記仕様書ファイル",   u"打合せ簿オリジナルファイル", u"施工計画書オリジナルファイル",
    u"完成図面ファイル",       u"写真ファイル",                 u"その他資料オリジナルファイル", u"設備図書オリジナルファイル",
};
constexpr const char16_t *kBuildingSheets[] = {
    u"施工計画書ファイル",     u"工程表ファイル",         u"打合せ簿ファイル",       u"機材関係資料ファイル",
    u"施工関係資料ファイル",   u"検査関係資料ファイル",   u"発生材関係資料ファイル", u"完成図ファイル",
    u"保全に関する資料ファイル", u"その他資料ファイル",
};

// The list's pieces are read this large; the list of a large delivery is never held whole.
constexpr qint64 kPieceBytes = 64 * 1024;

void Tell(const QString &text)
{
    ui::MsgBox(text, QStringLiteral("提出ファイル一覧の出力"), ui::Icon::Warning, ui::Buttons::Ok);
}

} // namespace

// ---- Reading the export's file list ---------------------------------------------------------------

SubmittedFileReader::SubmittedFileReader(const QString &logPath) : file_(NativePath(logPath))
{
    QString count;
    if (file_.open(QIODevice::ReadOnly) && item(count))
        left_ = std::max(count.toInt(), 0);
}

bool SubmittedFileReader::more()
{
    if (at_ < piece_.size())
        return true;
    at_ = 0;
    piece_.resize(kPieceBytes);
    const qint64 read = file_.isOpen() ? file_.read(piece_.data(), kPieceBytes) : 0;
    piece_.resize(std::max<qint64>(read, 0));
    return !piece_.isEmpty();
}

// The next item as the older programs read them. Commas, quotes and line ends are single bytes that
// never stand inside a double-byte character of the code page, so the bytes are split before they
// are decoded; an item is taken from the piece in runs up to the byte that ends it.
bool SubmittedFileReader::item(QString &text)
{
    if (!more())
        return false;
    const auto separator = [](char c) { return c == ',' || c == '\n' || c == '\r'; };
    while (more() && (piece_.at(at_) == ' ' || piece_.at(at_) == '\t'))
        ++at_;
    raw_.resize(0);
    const bool quoted = more() && piece_.at(at_) == '"';
    if (quoted) {
        ++at_;
        while (more()) {
            const char *from = piece_.constData() + at_;
            const auto *quote = static_cast<const char *>(std::memchr(from, '"', std::size_t(piece_.size() - at_)));
            if (!quote) {
                raw_.append(from, piece_.size() - at_);
                at_ = piece_.size();
                continue;
            }
            raw_.append(from, quote - from);
            at_ += quote - from + 1;
            if (!more() || piece_.at(at_) != '"')
                break;
            raw_.append('"'); // a doubled quote is one
            ++at_;
        }
        // Anything after the closing quote up to the separator is not part of the item.
        while (more() && !separator(piece_.at(at_)))
            ++at_;
    } else {
        while (more()) {
            const qsizetype from = at_;
            while (at_ < piece_.size() && !separator(piece_.at(at_)))
                ++at_;
            raw_.append(piece_.constData() + from, at_ - from);
            if (at_ < piece_.size())
                break;
        }
    }
    text = codepage::FromCP932(raw_);
    if (!quoted)
        text = text.trimmed();
    // One separator ends the item; CR LF counts as one.
    if (more()) {
        const char ended = piece_.at(at_++);
        if (ended == '\r' && more() && piece_.at(at_) == '\n')
            ++at_;
    }
    return true;
}

bool SubmittedFileReader::Next(SubmittedFile &file)
{
    if (left_ <= 0)
        return false;
    QString category, serialNo;
    if (!item(category) || !item(serialNo) || !item(file.fileName) || !item(file.srcFileName)) {
        left_ = 0;
        return false;
    }
    file.category = category.toInt();
    file.serialNo = serialNo.toInt();
    --left_;
    return true;
}

// ---- The sheets -----------------------------------------------------------------------------------

SubmittedFileSheets::SubmittedFileSheets(int indexC)
{
    const Guideline guideline = Guideline::OfIndexC(indexC);
    building_ = guideline.IsBuildingWorks();
    if (building_) {
        for (const char16_t *name : kBuildingSheets)
            names_ << QString::fromUtf16(name);
        return;
    }
    for (const char16_t *name : kCivilSheets)
        names_ << QString::fromUtf16(name);
    if (!guideline.HasFacility())
        names_.removeLast();
}

int SubmittedFileSheets::SheetOf(int category, const QString &delivered) const
{
    int sheet = 0;
    if (building_)
        sheet = category - 7;
    else if (category == 1)
        sheet = delivered.contains(QStringLiteral("\\SPEC\\"), Qt::CaseInsensitive) ? 2 : 1;
    else if (category > 1)
        sheet = category + 1;
    return sheet >= 1 && sheet <= names_.size() ? sheet : 0;
}

QString ProposedSubmittedFileListName(const QString &folder)
{
    const QString stem = QStringLiteral("提出ファイル一覧");
    QString name = stem + QStringLiteral(".xlsx");
    for (int n = 1; FileExists(AddTrailingBackslash(folder) + name); ++n)
        name = stem + QString::number(n) + QStringLiteral(".xlsx");
    return name;
}

// ---- The list -------------------------------------------------------------------------------------

bool ExportSubmittedFileList(const QString &targetPath, const StandardTypes &record)
{
    if (targetPath.isEmpty())
        return false;
    PointerHourglass hourglass;
    const SubmittedFileSheets layout(record[standard::IndexC]);
    sheet::XlsxWorkbook book(NativePath(targetPath));
    const int heading = book.addStyle({QString(), 0, false, true, true, true, false});
    const int entry = book.addStyle({QString(), 0, false, false, false, true, false});
    struct Sheet
    {
        int page = -1;
        int row = 3; // the next row, from 0
        int left = 0;
    };
    std::vector<Sheet> sheets;
    for (const QString &name : layout.Names()) {
        const int page = book.addSheet(name);
        book.setColumnWidth(page, 0, 70);
        book.setColumnWidth(page, 1, 70);
        book.writeText(page, 0, 0, QStringLiteral("提出ファイル一覧：") + name);
        book.writeText(page, 2, 0, QStringLiteral("ファイル名"), heading);
        book.writeText(page, 2, 1, QStringLiteral("元ファイル名"), heading);
        sheets.push_back({page});
    }
    // One walk of the export's list puts every file straight into the next row of its sheet.
    SubmittedFileReader reader(AddTrailingBackslash(GetProjectFolder()) + QStringLiteral("xmlFileList.log"));
    SubmittedFile file;
    while (reader.Next(file)) {
        const QString delivered = PathInsideMedium(file.category, file.fileName);
        const int s = layout.SheetOf(file.category, delivered);
        if (s == 0)
            continue;
        Sheet &sheet = sheets[std::size_t(s - 1)];
        if (sheet.row >= kSubmittedFileSheetRows) {
            ++sheet.left;
            continue;
        }
        book.writeText(sheet.page, sheet.row, 0, delivered, entry);
        // The delivered XML files are made by the export, not copied from a file of the project.
        const bool made = delivered.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive);
        book.writeText(sheet.page, sheet.row, 1, made ? QString() : NativeSeparators(file.srcFileName), entry);
        ++sheet.row;
    }
    if (!book.close()) {
        Tell(QStringLiteral("提出ファイル一覧を保存できませんでした。保存先のフォルダと空き容量を確認してください。\n") +
             DisplayPath(targetPath));
        return false;
    }
    QStringList full;
    for (std::size_t s = 0; s < sheets.size(); ++s)
        if (sheets[s].left > 0)
            full << QStringLiteral("「%1」: %2 件").arg(layout.Names()[qsizetype(s)], QLocale(QLocale::English).toString(sheets[s].left));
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
