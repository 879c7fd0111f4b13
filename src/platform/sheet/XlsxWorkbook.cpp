// The workbook calls of the program, handed to the workbook library, which is loaded on the first.
// A library that cannot be loaded makes every workbook fail as a write or a read that went wrong.
#include "platform/sheet/XlsxWorkbook.h"

#include "platform/sheet/WorkbookLibrary.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace dt::sheet {

namespace {

const WorkbookLibrary *library()
{
    static const WorkbookLibrary *const loaded = []() -> const WorkbookLibrary * {
#ifdef Q_OS_WIN
        // Beside the program.
        HMODULE module = LoadLibraryW(L"dt_workbook.dll");
        auto entry = module ? reinterpret_cast<WorkbookLibraryEntry>(GetProcAddress(module, kWorkbookLibraryEntry)) : nullptr;
#else
        // Found through the program's run path: its own folder (the build's program folder for the tests).
        void *module = dlopen("dt_workbook.so", RTLD_NOW | RTLD_LOCAL);
        auto entry = module ? reinterpret_cast<WorkbookLibraryEntry>(dlsym(module, kWorkbookLibraryEntry)) : nullptr;
        if (!module)
            qWarning("the workbook library did not load: %s", dlerror());
#endif
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &targetPath)
{
    if (const WorkbookLibrary *lib = library())
        d = lib->newWorkbook(targetPath);
}

XlsxWorkbook::~XlsxWorkbook() = default;

int XlsxWorkbook::addSheet(const QString &name)
{
    return d ? d->addSheet(name) : -1;
}

int XlsxWorkbook::addStyle(const CellStyle &style)
{
    return d ? d->addStyle(style) : -1;
}

void XlsxWorkbook::setColumnWidth(int sheet, int column, double characters)
{
    if (d)
        d->setColumnWidth(sheet, column, characters);
}

void XlsxWorkbook::setRowHeight(int sheet, int row, double points)
{
    if (d)
        d->setRowHeight(sheet, row, points);
}

void XlsxWorkbook::writeText(int sheet, int row, int column, const QString &text, int style)
{
    if (d)
        d->writeText(sheet, row, column, text, style);
}

void XlsxWorkbook::writeBlank(int sheet, int row, int column, int style)
{
    if (d)
        d->writeBlank(sheet, row, column, style);
}

void XlsxWorkbook::merge(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text, int style)
{
    if (d)
        d->merge(sheet, firstRow, firstColumn, lastRow, lastColumn, text, style);
}

bool XlsxWorkbook::close()
{
    return d && d->close();
}

std::optional<QList<SheetContent>> ReadWorkbook(const QString &path)
{
    const WorkbookLibrary *lib = library();
    return lib ? lib->read(path) : std::nullopt;
}

TemplateFill FillTemplate(const QString &templatePath, const QString &targetPath, const QString &firstSheetName,
                          const QMap<QString, QString> &cells)
{
    const WorkbookLibrary *lib = library();
    return lib ? lib->fillTemplate(templatePath, targetPath, firstSheetName, cells) : TemplateFill::WriteFailed;
}

} // namespace dt::sheet
