// statementgen LAYOUT.xml OUTPUT.xlsx: writes the delivery statement's template workbook from its
// layout in the spreadsheet XML format. The layout's styles (font, size, bold, centred, a line below),
// column widths, rows, cells, merged cells and texts are carried over; nothing else is read.
#include "platform/sheet/XlsxWorkbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <cstdio>

using namespace dt::sheet;

// Converts the layout in a single forward pass over its XML. Styles are gathered by ID as their
// elements close, then each cell is collected from its start tag and text and written at its end
// tag, using the running sheet, row and column numbers. Styles must therefore come before the
// cells that use them, and Default before the styles that build on it. The layout counts rows and
// columns from 1, the workbook from 0, hence the "- 1" in the calls.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: statementgen LAYOUT.xml OUTPUT.xlsx\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "statementgen: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    // The earlier workbook goes before reading starts, so a run that stops on bad XML does not
    // leave it looking like a new result.
    QFile::remove(output);
    XlsxWorkbook book(output);
    QXmlStreamReader in(&source);
    // Names are compared as they are written, prefix included: elements must stand without a
    // prefix and attributes with "ss:".
    in.setNamespaceProcessing(false);
    QMap<QString, CellStyle> styles;
    QMap<QString, int> styleIds;
    QString styleId;
    CellStyle style, base; // base: the layout's Default style, which every other starts from
    int sheet = -1, row = 0, column = 0, columnIndex = 0;
    // The cell being read: where, how wide, its style and text.
    int cellColumn = 0, mergeAcross = 0;
    QString cellStyle, cellText;
    bool inCell = false;
    // Gives the workbook's number for a layout style, adding the style on first use, so a hundred
    // cells of one style add it once. A cell without a style gets Default; an ID that was not
    // defined gives -1.
    const auto styleOf = [&](const QString &id) {
        const QString key = id.isEmpty() ? QStringLiteral("Default") : id;
        if (!styles.contains(key))
            return -1;
        if (!styleIds.contains(key))
            styleIds.insert(key, book.addStyle(styles.value(key)));
        return styleIds.value(key);
    };
    while (!in.atEnd()) {
        in.readNext();
        const QStringView name = in.qualifiedName();
        const QXmlStreamAttributes a = in.attributes();
        if (in.isStartElement()) {
            if (name == u"Style") {
                styleId = a.value(QStringLiteral("ss:ID")).toString();
                style = base;
            } else if (name == u"Font") {
                if (a.hasAttribute(QStringLiteral("ss:FontName")))
                    style.font = a.value(QStringLiteral("ss:FontName")).toString();
                if (a.hasAttribute(QStringLiteral("ss:Size")))
                    style.size = a.value(QStringLiteral("ss:Size")).toDouble();
                // A missing name or size keeps the one from Default, but bold is set afresh: a
                // Font element without ss:Bold turns an inherited bold off.
                style.bold = a.value(QStringLiteral("ss:Bold")) == u"1";
            } else if (name == u"Alignment") {
                style.centre = a.value(QStringLiteral("ss:Horizontal")) == u"Center";
                style.middle = a.value(QStringLiteral("ss:Vertical")) == u"Center";
            } else if (name == u"Border" && a.value(QStringLiteral("ss:Position")) == u"Bottom") {
                style.underline = true;
            } else if (name == u"Worksheet") {
                sheet = book.addSheet(a.value(QStringLiteral("ss:Name")).toString());
                row = column = columnIndex = 0;
            } else if (name == u"Column") {
                // An ss:Index jumps ahead and the columns after it count on: index 3 followed by a
                // column without one gives 3 and 4. Rows and cells are numbered the same way.
                columnIndex = a.hasAttribute(QStringLiteral("ss:Index")) ? a.value(QStringLiteral("ss:Index")).toInt() : columnIndex + 1;
                // Points to characters of the standard font.
                book.setColumnWidth(sheet, columnIndex - 1, a.value(QStringLiteral("ss:Width")).toDouble() / 5.25);
            } else if (name == u"Row") {
                row = a.hasAttribute(QStringLiteral("ss:Index")) ? a.value(QStringLiteral("ss:Index")).toInt() : row + 1;
                column = 0;
            } else if (name == u"Cell") {
                cellColumn = a.hasAttribute(QStringLiteral("ss:Index")) ? a.value(QStringLiteral("ss:Index")).toInt() : column + 1;
                mergeAcross = a.value(QStringLiteral("ss:MergeAcross")).toInt();
                cellStyle = a.value(QStringLiteral("ss:StyleID")).toString();
                cellText.clear();
                inCell = true;
            } else if (name == u"Data" && inCell) {
                // Reads on through the closing Data tag. Markup inside the text is an error to the
                // reader and ends the loop.
                cellText = in.readElementText();
            }
        } else if (in.isEndElement()) {
            if (name == u"Style" && !styleId.isEmpty()) {
                if (styleId == u"Default")
                    base = style;
                styles.insert(styleId, style);
            } else if (name == u"Cell" && inCell) {
                const int s = styleOf(cellStyle);
                if (mergeAcross > 0)
                    book.merge(sheet, row - 1, cellColumn - 1, row - 1, cellColumn - 1 + mergeAcross, cellText, s);
                else if (!cellText.isEmpty())
                    book.writeText(sheet, row - 1, cellColumn - 1, cellText, s);
                else
                    book.writeBlank(sheet, row - 1, cellColumn - 1, s);
                // MergeAcross counts the cells added to the first. A cell in column 2 with a value
                // of 2 covers columns 2 to 4, so column becomes 4 and the next cell without an
                // index lands in 5.
                column = cellColumn + mergeAcross;
                inCell = false;
            }
        }
    }
    // The loop also ends when the XML is broken, so only this check tells a complete layout from
    // one cut short.
    if (in.hasError()) {
        std::fprintf(stderr, "statementgen: %s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    if (!book.close()) {
        std::fprintf(stderr, "statementgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
