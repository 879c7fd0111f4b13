// Workbooks in the Office Open XML format (.xlsx), which every spreadsheet program opens without a
// format warning: written through libxlsxwriter, and read back (sheet names and cell texts) through
// libzip. The writer builds the whole workbook in memory and writes it when closed, to a file beside
// the target that replaces the target only once it is complete.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace dt::sheet {

// The last row a sheet can hold.
inline constexpr int kMaxRows = 1048576;

struct CellStyle
{
    QString font;          // empty: the workbook's default
    double size = 0;       // points; 0: the default
    bool bold = false;
    bool centre = false;   // horizontally
    bool middle = false;   // vertically
    bool box = false;      // thin lines on all four sides
    bool underline = false; // a thin line below the cell
};

class WorkbookWriter;

class XlsxWorkbook
{
public:
    explicit XlsxWorkbook(const QString &targetPath);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // A new sheet at the end; its number counted from 0, -1 when the name is refused.
    int addSheet(const QString &name);
    int addStyle(const CellStyle &style);
    // Rows and columns count from 0. Widths in characters, heights in points.
    void setColumnWidth(int sheet, int column, double characters);
    void setRowHeight(int sheet, int row, double points);
    void writeText(int sheet, int row, int column, const QString &text, int style = -1);
    void writeBlank(int sheet, int row, int column, int style);
    void merge(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text, int style = -1);

    // Writes the workbook and puts it in place of the target; false (the target as it was) when
    // anything failed on the way.
    bool close();

private:
    std::unique_ptr<WorkbookWriter> d;
};

// What a workbook holds, for checks: its sheets in order, each with its cells' texts by reference ("C23").
struct SheetContent
{
    QString name;
    QMap<QString, QString> cells;
};
std::optional<QList<SheetContent>> ReadWorkbook(const QString &path);

// Fills a template workbook into a new file: its first sheet renamed and the given cells (by
// reference) set to texts, everything else as the template has it. The target must not exist yet.
enum class TemplateFill { Filled, Unreadable, NoSheet, WriteFailed };
TemplateFill FillTemplate(const QString &templatePath, const QString &targetPath, const QString &firstSheetName,
                          const QMap<QString, QString> &cells);

} // namespace dt::sheet
