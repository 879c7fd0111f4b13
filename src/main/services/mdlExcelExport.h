// The two workbooks the main window makes for the user: the delivery statement (the shipped
// template with the project's and the company's names, saved once in the project folder) and the
// list of submitted files (the export's file list, one sheet per delivery category of the project's
// guideline). Both are Office Open XML workbooks (".xlsx"), which every spreadsheet program opens
// without a format warning, opened with the desktop's spreadsheet program; no spreadsheet program is
// driven. A statement an earlier version wrote under the ".xls" name is still the project's statement.
#pragma once

#include "database/mdlDTDB.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace dt {

// One line of xmlFileList.log.
struct SubmittedFile
{
    int category = 0;
    int serialNo = 0;
    QString fileName;    // the delivered name with its path inside the medium
    QString srcFileName; // the project's file it was copied from
};

// The entries of an export's file list (CP932: the count, then four items an entry, separated by
// commas or line ends, an item holding a comma quoted). A missing file or a count of 0 gives none;
// a list cut short gives the entries it holds.
std::vector<SubmittedFile> ReadSubmittedFileList(const QString &logPath);

// The sheet names of the guideline's layout, in order.
QStringList SubmittedFileSheetNames(int indexC);
// The sheet (counted from 1) that lists an entry under the guideline; 0 when no sheet lists it.
int SubmittedFileSheet(int indexC, const SubmittedFile &file);

// The name proposed for a new list in the folder: "提出ファイル一覧.xlsx", else the first of
// "提出ファイル一覧1.xlsx", "提出ファイル一覧2.xlsx", ... that the folder does not hold.
QString ProposedSubmittedFileListName(const QString &folder);

// The rows a sheet of the list holds, its title and headings included.
inline constexpr int kSubmittedFileSheetRows = 65536;

// Writes the list of the open project's export into a workbook at the target path and opens it with
// the desktop's spreadsheet program. An existing file there is replaced only by a complete new
// workbook. A sheet whose entries do not all fit is named to the user with the number left out.
// False, told to the user, when the workbook cannot be written.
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
