// The two workbooks the main window makes for the user: the delivery statement (the shipped
// template with the project's and the company's names, saved once in the project folder) and the
// list of submitted files (the export's file list, one sheet per delivery category of the project's
// guideline). Both are Office Open XML workbooks (".xlsx"), which every spreadsheet program opens
// without a format warning, opened with the desktop's spreadsheet program; no spreadsheet program is
// driven. A statement an earlier version wrote under the ".xls" name is still the project's statement.
#pragma once

#include "database/mdlDTDB.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class QWidget;

namespace dt {

// One entry of xmlFileList.log.
struct SubmittedFile
{
    int category = 0;
    int serialNo = 0;
    QString fileName;    // the full target path the export wrote the file to
    QString srcFileName; // the file it was copied from
};

// Reads an export's file list entry by entry, a piece of the file at a time (CP932: the count, then
// four items an entry, separated by commas or line ends, blanks around an item dropped, an item in
// quotes taken as written with doubled quotes as one). A missing file or a count of 0 gives no
// entries; a list cut short gives the entries it holds.
class SubmittedFileReader
{
public:
    explicit SubmittedFileReader(const QString &logPath);
    // The next entry; false after the last.
    bool Next(SubmittedFile &file);

private:
    // True while a byte is left, reading the next piece when this one is used up.
    bool more();
    bool item(QString &text);

    QFile file_;
    QByteArray piece_;
    qsizetype at_ = 0;
    QByteArray raw_; // the bytes of the item being read
    int left_ = 0;
};

// The sheets of the list under a guideline (its IndexC code): their names in order, and the sheet
// each delivered file goes on.
class SubmittedFileSheets
{
public:
    explicit SubmittedFileSheets(int indexC);
    const QStringList &Names() const { return names_; }
    // The sheet (counted from 1) that lists a file of the category delivered under that path inside
    // its medium; 0 when no sheet lists it.
    int SheetOf(int category, const QString &delivered) const;

private:
    bool building_ = false;
    QStringList names_;
};

// The name proposed for a new list in the folder: "提出ファイル一覧.xlsx", else the first of
// "提出ファイル一覧1.xlsx", "提出ファイル一覧2.xlsx", ... that the folder does not hold.
QString ProposedSubmittedFileListName(const QString &folder);

// The rows a sheet of the list holds, its title and headings included.
inline constexpr int kSubmittedFileSheetRows = 65536;

// Writes the list of the open project's export into a workbook at the target path and opens it with
// the desktop's spreadsheet program: each file by its path inside its medium, and the file it was
// copied from as this system writes paths. An existing file at the target is replaced only by a
// complete new workbook. A sheet whose entries do not all fit is named to the user with the number
// left out. False, told to the user, when the workbook cannot be written.
bool ExportSubmittedFileList(const QString &targetPath, const StandardTypes &record);

// The project's statement: "工事納品書.xlsx" of the folder, or the "工事納品書.xls" an earlier version
// made there when only that exists.
QString DeliveryStatementPath(const QString &projectFolder);

// TOOL_STATEMENT: the project's statement opened, made the first time from the template file, or
// from Doc\drvkoji.xlsx of the install folder when none is given (the first sheet named
// "電子媒体納品書", the construction name in C23 and the company name in G14; a project without its
// construction record keeps the template's cells).
void CreateDeliveryStatement(QWidget *owner, const QString &templateFile = QString());

} // namespace dt
