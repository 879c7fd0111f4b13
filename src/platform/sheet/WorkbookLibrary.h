// The seam between the program and the library that writes and reads workbooks. That library
// brings libxlsxwriter and libzip (and the cryptography library behind both), which most sessions
// never need; it is loaded when a workbook is first written, read or filled, not at every start.
#pragma once

#include "platform/sheet/XlsxWorkbook.h"

namespace dt::sheet {

// One workbook being written; the calls as XlsxWorkbook has them.
class WorkbookWriter
{
public:
    virtual ~WorkbookWriter() = default;
    virtual int addSheet(const QString &name) = 0;
    virtual int addStyle(const CellStyle &style) = 0;
    virtual void setColumnWidth(int sheet, int column, double characters) = 0;
    virtual void setRowHeight(int sheet, int row, double points) = 0;
    virtual void writeText(int sheet, int row, int column, const QString &text, int style) = 0;
    virtual void writeBlank(int sheet, int row, int column, int style) = 0;
    virtual void merge(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text,
                       int style) = 0;
    virtual bool close() = 0;
};

class WorkbookLibrary
{
public:
    virtual ~WorkbookLibrary() = default;
    virtual std::unique_ptr<WorkbookWriter> newWorkbook(const QString &targetPath) const = 0;
    virtual std::optional<QList<SheetContent>> read(const QString &path) const = 0;
    virtual TemplateFill fillTemplate(const QString &templatePath, const QString &targetPath,
                                      const QString &firstSheetName, const QMap<QString, QString> &cells) const = 0;
};

// The library's one exported function, by this name; it returns the library's single instance.
inline constexpr char kWorkbookLibraryEntry[] = "dt_workbook_library";
using WorkbookLibraryEntry = const WorkbookLibrary *(*)();

} // namespace dt::sheet
