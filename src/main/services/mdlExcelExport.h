// The two workbooks the main window makes for the user: the delivery statement (the shipped
// template with the project's and the company's names, saved once in the project folder) and the
// list of submitted files (the export's file list, one sheet per delivery category of the project's
// guideline). Both are written in the spreadsheet program's XML format under the ".xls" names the
// users know and opened with the desktop's spreadsheet program; no spreadsheet program is driven.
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

// The name proposed for a new list in the folder: "提出ファイル一覧.xls", else the first of
// "提出ファイル一覧1.xls", "提出ファイル一覧2.xls", ... that the folder does not hold.
QString ProposedSubmittedFileListName(const QString &folder);

// Writes the list of the open project's export into a workbook at the target path (an existing
// file is replaced) and opens it with the desktop's spreadsheet program. False, told to the user,
// when the workbook cannot be written.
bool ExportSubmittedFileList(const QString &targetPath, const StandardTypes &record);

// The statement template's bytes with the first sheet named "電子媒体納品書", the construction
// name in C23 and the company name in G14 (a name not given leaves its cell as the template has it).
enum class StatementFill { Filled, Unreadable, NoSheet };
StatementFill FillDeliveryStatement(const QByteArray &templateBytes, const QString *kojiName, const QString *compName,
                                    QByteArray &filled);

// TOOL_STATEMENT: "工事納品書.xls" of the project folder opened, made from Doc\drvkoji.xls of the
// install folder the first time.
void CreateDeliveryStatement(QWidget *owner);

} // namespace dt
