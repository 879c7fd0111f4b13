// The library that writes and reads workbooks, loaded by the program on first use (see
// WorkbookLibrary.h). The writer holds libxlsxwriter's workbook; the reader and the template filler
// open the zip package through libzip and go through its XML parts with Qt's stream reader and
// writer. The filler copies the template's parts as they are and rewrites only the workbook part (the
// first sheet's name) and the first sheet's part (the given cells, as inline strings keeping the
// template's cell styles).
#include "platform/sheet/WorkbookLibrary.h"

#include "platform/fs/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <xlsxwriter.h>
#include <zip.h>

namespace dt::sheet {

namespace {

// ---- Writing --------------------------------------------------------------------------------------

class XlsxWriter final : public WorkbookWriter
{
public:
    // Opens the save first because the workbook needs the name of the save's file. If no name
    // comes back or workbook_new fails, book_ stays null: addSheet and addStyle then return -1,
    // the other calls do nothing, and close() returns false.
    explicit XlsxWriter(const QString &targetPath) : save_(targetPath)
    {
        // The writer fills a save's file by its name; what an earlier one that was stopped left in
        // the folder goes first.
        fs::RemoveAbandonedSaves(QFileInfo(targetPath).absolutePath());
        const QString temp = save_.openByName();
        if (!temp.isEmpty())
            book_ = workbook_new(QFile::encodeName(temp).constData());
        if (!book_)
            failed_ = true;
    }

    ~XlsxWriter() override
    {
        // workbook_close is also what frees the workbook, so a writer dropped without close()
        // still has to go through it. After close() book_ is null, which keeps the workbook from
        // being freed twice.
        if (book_)
            workbook_close(book_); // into the save's file, which goes with the save
    }

    int addSheet(const QString &name) override
    {
        if (!book_)
            return -1;
        // libxlsxwriter returns null for a name it refuses, such as one over 31 characters or one
        // already used. The refusal sticks in failed_, so close() fails even if the caller ignores
        // the -1 and carries on.
        lxw_worksheet *s = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (!s) {
            failed_ = true;
            return -1;
        }
        // The number handed out is the position in sheets_: the first sheet gets 0, the second 1.
        // The workbook owns the sheet itself and frees it in workbook_close, so the pointer is
        // good only until then.
        sheets_.push_back(s);
        return int(sheets_.size()) - 1;
    }

    // Only the fields that are set touch the format; the rest keep the library's defaults.
    // Horizontal and vertical alignment are stored apart, so centre and middle can be combined.
    // Equal styles are not merged: each call adds a format with its own number.
    int addStyle(const CellStyle &style) override
    {
        if (!book_)
            return -1;
        lxw_format *f = workbook_add_format(book_);
        if (!style.font.isEmpty())
            format_set_font_name(f, style.font.toUtf8().constData());
        if (style.size > 0)
            format_set_font_size(f, style.size);
        if (style.bold)
            format_set_bold(f);
        if (style.centre)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (style.middle)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (style.box)
            format_set_border(f, LXW_BORDER_THIN);
        if (style.underline)
            format_set_bottom(f, LXW_BORDER_THIN);
        styles_.push_back(f);
        return int(styles_.size()) - 1;
    }

    // First and last column are the same, so exactly one column changes. A sheet number that was
    // never handed out is passed over without marking the workbook failed; an error from the
    // library does mark it.
    void setColumnWidth(int sheet, int column, double characters) override
    {
        if (lxw_worksheet *s = sheetAt(sheet))
            check(worksheet_set_column(s, lxw_col_t(column), lxw_col_t(column), characters, nullptr));
    }

    void setRowHeight(int sheet, int row, double points) override
    {
        if (lxw_worksheet *s = sheetAt(sheet))
            check(worksheet_set_row(s, lxw_row_t(row), points, nullptr));
    }

    // A row or column beyond the sheet's limits, or a text over the format's 32767 characters,
    // comes back as an error and fails the workbook at close(). An empty text becomes a blank cell
    // when it has a style and nothing at all when it has none.
    void writeText(int sheet, int row, int column, const QString &text, int style) override
    {
        if (lxw_worksheet *s = sheetAt(sheet))
            check(worksheet_write_string(s, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), styleAt(style)));
    }

    // The library drops a blank cell that has no format, so this has an effect only with a style
    // number from addStyle.
    void writeBlank(int sheet, int row, int column, int style) override
    {
        if (lxw_worksheet *s = sheetAt(sheet))
            check(worksheet_write_blank(s, lxw_row_t(row), lxw_col_t(column), styleAt(style)));
    }

    // The text goes into the top left cell and the rest of the range is filled with blanks in the
    // same style. The library refuses a range of a single cell, so merging row 4, column 1 to row
    // 4, column 1 fails the whole workbook.
    void merge(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn, const QString &text,
               int style) override
    {
        if (lxw_worksheet *s = sheetAt(sheet))
            check(worksheet_merge_range(s, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                                        lxw_col_t(lastColumn), text.toUtf8().constData(), styleAt(style)));
    }

    bool close() override
    {
        if (!book_)
            return false;
        // This is where the file is actually written, and the workbook is freed whatever the
        // result. book_ is therefore cleared at once, which also makes a second close() return
        // false.
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        // An error from any earlier call counts as much as one from the final write. The cancel
        // has to come before commit(), so that an incomplete workbook does not replace the target.
        if (e != LXW_NO_ERROR || failed_)
            save_.cancelWriting();
        return save_.commit();
    }

private:
    lxw_worksheet *sheetAt(int i) const { return i >= 0 && i < int(sheets_.size()) ? sheets_[size_t(i)] : nullptr; }
    // The default style of -1 ends up here as null, which the library takes as no format.
    lxw_format *styleAt(int i) const { return i >= 0 && i < int(styles_.size()) ? styles_[size_t(i)] : nullptr; }
    // The writing calls return nothing, so an error is only remembered here and reaches the caller
    // through close(). Once set, failed_ is not cleared again.
    void check(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            failed_ = true;
    }

    fs::SaveFile save_;
    lxw_workbook *book_ = nullptr;
    std::vector<lxw_worksheet *> sheets_;
    std::vector<lxw_format *> styles_;
    bool failed_ = false;
};

// ---- Reading the package --------------------------------------------------------------------------

struct Package
{
    zip_t *zip = nullptr;
    explicit Package(const QString &path)
    {
        int error = 0;
        zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    ~Package()
    {
        // The archive was opened read-only, so there is nothing to write back and discarding it
        // just releases the handle.
        if (zip)
            zip_discard(zip);
    }
    // A package that did not open, a missing part and a part that breaks off while being read all
    // give nullopt. A part that exists but is empty gives an empty array instead.
    std::optional<QByteArray> part(const QString &name) const
    {
        if (!zip)
            return std::nullopt;
        zip_stat_t st;
        if (zip_stat(zip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // The size the package states is only a promise: read what is there.
        zip_file_t *f = zip_fopen(zip, name.toUtf8().constData(), 0);
        if (!f)
            return std::nullopt;
        QByteArray bytes;
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, qsizetype(n));
        zip_fclose(f);
        // zip_fread returns 0 at the end of the part and a negative number on an error; the bytes
        // read up to an error are not handed out as if they were the whole part.
        if (n < 0)
            return std::nullopt;
        return bytes;
    }
};

// The sheets of the workbook part in order: name and relationship id.
struct SheetRef
{
    QString name;
    QString rid;
};

// Keeps the order of the workbook part, so the first entry is the sheet that fillTemplate fills.
// The relationship id is looked up with its prefix as written, "r:id".
QList<SheetRef> sheetsOf(const QByteArray &workbook)
{
    QList<SheetRef> refs;
    QXmlStreamReader in(workbook);
    in.setNamespaceProcessing(false);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.qualifiedName() == u"sheet")
            refs.append({in.attributes().value(QStringLiteral("name")).toString(), in.attributes().value(QStringLiteral("r:id")).toString()});
    }
    return refs;
}

// The part a relationship of the workbook part names ("xl/worksheets/sheet1.xml").
QString targetOf(const QByteArray &rels, const QString &rid)
{
    QXmlStreamReader in(rels);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.name() == u"Relationship" && in.attributes().value(QStringLiteral("Id")) == rid) {
            QString target = in.attributes().value(QStringLiteral("Target")).toString();
            // A target with a leading slash counts from the package's root, others from the folder
            // of the workbook part. Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml"
            // give "xl/worksheets/sheet1.xml", the form in which zip entries are named.
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QString();
}

// Cells refer to these strings by position, so every item adds exactly one entry, even an empty
// one. An item in several formatted runs is joined: runs "Ab" and "c" give "Abc". Phonetic
// readings (rPh) also hold t elements and are kept out of the text.
QStringList sharedStringsOf(const QByteArray &bytes)
{
    QStringList strings;
    QXmlStreamReader in(bytes);
    QString current;
    bool inItem = false, inRuby = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            if (in.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (in.name() == u"rPh") {
                inRuby = true;
            } else if (in.name() == u"t" && inItem && !inRuby) {
                current += in.readElementText();
            }
        } else if (in.isEndElement()) {
            if (in.name() == u"si") {
                strings << current;
                inItem = false;
            } else if (in.name() == u"rPh") {
                inRuby = false;
            }
        }
    }
    return strings;
}

// Maps each cell's reference to its text. Numbers stay as the file spells them, and a formula cell
// gives its stored result, since the formula element is not looked at. A cell with only a style is
// listed with an empty text.
QMap<QString, QString> cellsOf(const QByteArray &sheet, const QStringList &shared)
{
    QMap<QString, QString> cells;
    QXmlStreamReader in(sheet);
    QString ref, type, text;
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement()) {
            if (in.name() == u"c") {
                ref = in.attributes().value(QStringLiteral("r")).toString();
                type = in.attributes().value(QStringLiteral("t")).toString();
                text.clear();
            } else if (in.name() == u"v") {
                const QString v = in.readElementText();
                // For type "s" the v element holds a position in the shared strings, not the text:
                // with v of 2 the cell shows the third string. A position past the end gives an
                // empty text.
                text = type == u"s" ? shared.value(v.toInt()) : v;
            } else if (in.name() == u"t") {
                text += in.readElementText();
            }
        } else if (in.isEndElement() && in.name() == u"c") {
            if (!ref.isEmpty())
                cells.insert(ref, text);
        }
    }
    return cells;
}

// "C23" as column 3 and row 23.
bool splitRef(QStringView ref, int &column, int &row)
{
    column = 0;
    qsizetype i = 0;
    // Column letters are digits in base 26 running from 1 to 26, without a zero. For "AB7", A
    // gives 1, then B gives 1 * 26 + 2 = 28; the remaining "7" is the row.
    while (i < ref.size() && ref[i].isLetter())
        column = column * 26 + (ref[i++].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    // Both parts are required: "C" fails for want of a row, "23" for want of a column, and "$C$23"
    // because it does not begin with a letter.
    return ok && column > 0 && row > 0;
}

// Writing the text into the cell itself leaves the shared strings part untouched. The style is the
// number the template's cell carried; cells that are new to the sheet pass an empty one and get no
// s attribute. Without xml:space, spaces at either end of the text could be lost.
void writeInlineCell(QXmlStreamWriter &out, const QString &ref, const QString &style, const QString &text)
{
    out.writeStartElement(QStringLiteral("c"));
    out.writeAttribute(QStringLiteral("r"), ref);
    if (!style.isEmpty())
        out.writeAttribute(QStringLiteral("s"), style);
    out.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    out.writeStartElement(QStringLiteral("is"));
    out.writeStartElement(QStringLiteral("t"));
    out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    out.writeCharacters(text);
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
}

// One cell to set, with its reference already split into numbers, because order has to go by
// number: as text, "AA1" would sort before "B1".
struct Fill
{
    int row, column;
    QString ref, text;
    bool done = false;
};

// The sheet part with the fills' cells set. Cells and rows the sheet lacks are put in their places.
std::optional<QByteArray> fillSheet(const QByteArray &sheet, std::vector<Fill> fills)
{
    // Rows, and cells within a row, have to appear in ascending order in the sheet part. The
    // flushes below write the fills in list order, so they depend on this sort.
    std::sort(fills.begin(), fills.end(), [](const Fill &a, const Fill &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    QXmlStreamReader in(sheet);
    // With namespace processing off, xmlns declarations and prefixes pass through as plain names
    // and attributes, so the copy keeps them as the template has them.
    in.setNamespaceProcessing(false);
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    int row = 0;
    // Writes the rows (with their cells) that are due before `beforeRow`.
    const auto flushRows = [&](int beforeRow) {
        for (Fill &f : fills) {
            if (f.done || f.row >= beforeRow)
                continue;
            out.writeStartElement(QStringLiteral("row"));
            out.writeAttribute(QStringLiteral("r"), QString::number(f.row));
            // Takes all fills of the row at once and marks them done, so the outer loop skips them
            // and the row is written only once.
            for (Fill &g : fills)
                if (!g.done && g.row == f.row) {
                    writeInlineCell(out, g.ref, QString(), g.text);
                    g.done = true;
                }
            out.writeEndElement();
        }
    };
    // Writes the current row's fills that belong left of the given column. With fills B5 and D5 in
    // a row holding A5 and C5, B5 is written on reaching C5 and D5 at the end of the row.
    const auto flushCells = [&](int beforeColumn) {
        for (Fill &f : fills)
            if (!f.done && f.row == row && f.column < beforeColumn) {
                writeInlineCell(out, f.ref, QString(), f.text);
                f.done = true;
            }
    };
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError())
            return std::nullopt;
        if (in.isStartElement() && in.name() == u"row") {
            row = in.attributes().value(QStringLiteral("r")).toInt();
            // Runs before the row's own start tag is copied, so missing rows land ahead of it.
            // With fills in rows 2 and 5 and a sheet holding rows 1 and 5, row 2 is written here
            // on reaching row 5, while row 5's fills wait for flushCells.
            flushRows(row);
        } else if (in.isStartElement() && in.name() == u"c") {
            int column = 0, cellRow = 0;
            splitRef(in.attributes().value(QStringLiteral("r")), column, cellRow);
            flushCells(column);
            auto hit = std::find_if(fills.begin(), fills.end(),
                                    [&](const Fill &f) { return !f.done && f.row == row && f.column == column; });
            if (hit != fills.end()) {
                // Only the style number is taken over from the old cell; its value, formula and
                // type go. The attributes have to be read before the skip moves the reader on.
                writeInlineCell(out, hit->ref, in.attributes().value(QStringLiteral("s")).toString(), hit->text);
                hit->done = true;
                // Moves to the old cell's end tag. The continue then keeps that tag from being
                // copied, since writeInlineCell has already closed the new cell.
                in.skipCurrentElement();
                continue;
            }
        } else if (in.isEndElement() && in.name() == u"row") {
            flushCells(INT_MAX);
        } else if (in.isEndElement() && in.name() == u"sheetData") {
            // Rows below the sheet's last one go in just before sheetData closes. This also serves
            // a sheet with no rows at all.
            flushRows(INT_MAX);
        }
        out.writeCurrentToken(in);
    }
    // A fill can still be open here when the part has no sheetData element. The whole fill then
    // fails rather than leaving a cell out unnoticed.
    if (std::any_of(fills.begin(), fills.end(), [](const Fill &f) { return !f.done; }))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> renameFirstSheet(const QByteArray &workbook, const QString &name)
{
    QXmlStreamReader in(workbook);
    in.setNamespaceProcessing(false);
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    bool renamed = false;
    while (!in.atEnd()) {
        in.readNext();
        if (in.hasError())
            return std::nullopt;
        // The start tag is rebuilt by hand because one attribute changes; its end tag arrives as a
        // later token and is copied like the rest. The flag leaves all sheets after the first as
        // they are.
        if (!renamed && in.isStartElement() && in.name() == u"sheet") {
            out.writeStartElement(in.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : in.attributes())
                out.writeAttribute(a.qualifiedName().toString(), a.qualifiedName() == u"name" ? name : a.value().toString());
            renamed = true;
            continue;
        }
        out.writeCurrentToken(in);
    }
    return bytes;
}

std::optional<QList<SheetContent>> readWorkbook(const QString &path)
{
    const Package package(path);
    const std::optional<QByteArray> workbook = package.part(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> rels = package.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !rels)
        return std::nullopt;
    // The shared strings are optional: a workbook without that part is read with an empty list.
    const QStringList shared = sharedStringsOf(package.part(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    QList<SheetContent> sheets;
    for (const SheetRef &ref : sheetsOf(*workbook)) {
        const std::optional<QByteArray> part = package.part(targetOf(*rels, ref.rid));
        // A sheet whose part cannot be read stays in the list without cells, so the positions
        // still match the workbook's order.
        sheets.append({ref.name, part ? cellsOf(*part, shared) : QMap<QString, QString>()});
    }
    return sheets;
}

TemplateFill fillTemplate(const QString &templatePath, const QString &targetPath, const QString &firstSheetName,
                          const QMap<QString, QString> &cells)
{
    const Package source(templatePath);
    const std::optional<QByteArray> workbook = source.part(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> rels = source.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!source.zip || !workbook || !rels)
        return TemplateFill::Unreadable;
    const QList<SheetRef> sheets = sheetsOf(*workbook);
    if (sheets.isEmpty())
        return TemplateFill::NoSheet;
    const QString sheetPart = targetOf(*rels, sheets.first().rid);
    const std::optional<QByteArray> sheet = source.part(sheetPart);
    if (!sheet)
        return TemplateFill::NoSheet;
    std::vector<Fill> fills;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        Fill f{0, 0, it.key(), it.value()};
        // A key that does not split into column and row is left out and does not fail the fill.
        if (splitRef(it.key(), f.column, f.row))
            fills.push_back(f);
    }
    const std::optional<QByteArray> filledSheet = fillSheet(*sheet, fills);
    const std::optional<QByteArray> renamed = renameFirstSheet(*workbook, firstSheetName);
    if (!filledSheet || !renamed)
        return TemplateFill::Unreadable;

    // The new package: every part of the template, two of them replaced. It is made in memory and
    // saved whole, so that neither a failed nor a stopped fill leaves part of a workbook under any
    // name but a save's.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *target = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!target) {
        if (buffer)
            zip_source_free(buffer);
        return TemplateFill::WriteFailed;
    }
    // zip_close gives up the archive's own hold on the buffer. Without this extra one the finished
    // package would be gone before it could be read back; each way out from here on has to release
    // it with zip_source_free.
    zip_source_keep(buffer); // kept past the close, which writes the package into it
    const zip_int64_t count = zip_get_num_entries(source.zip, 0);
    bool ok = true;
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char *name = zip_get_name(source.zip, zip_uint64_t(i), 0);
        if (!name)
            continue;
        const QString part = QString::fromUtf8(name);
        zip_source_t *data = nullptr;
        if (part == u"xl/workbook.xml" || part == sheetPart) {
            const QByteArray &bytes = part == u"xl/workbook.xml" ? *renamed : *filledSheet;
            // The last argument of zip_source_buffer hands the copy to libzip, which releases it
            // with free(), so it has to come from malloc. libzip reads it only in zip_close, by
            // which time the memory must still be there.
            void *copy = malloc(size_t(bytes.size()));
            if (!copy) {
                ok = false;
                break;
            }
            memcpy(copy, bytes.constData(), size_t(bytes.size()));
            data = zip_source_buffer(target, copy, zip_uint64_t(bytes.size()), 1);
        } else {
            // Only a reference to the template's entry is added here. The data is read in
            // zip_close, so the source package has to stay open until then.
            data = zip_source_zip(target, source.zip, zip_uint64_t(i), 0, 0, -1);
        }
        // Once added, the source belongs to the target archive; only when adding fails is it still
        // ours to free.
        if (!data || zip_file_add(target, name, data, ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                zip_source_free(data);
            ok = false;
        }
    }
    // A failed zip_close leaves the archive open, so both failures need the discard. zip_close is
    // not tried at all when a part could not be added.
    if (!ok || zip_close(target) != 0) {
        zip_discard(target);
        zip_source_free(buffer);
        return TemplateFill::WriteFailed;
    }
    QByteArray package;
    zip_stat_t made;
    zip_stat_init(&made);
    if (zip_source_stat(buffer, &made) == 0 && (made.valid & ZIP_STAT_SIZE) && made.size <= zip_uint64_t(INT_MAX)
        && zip_source_open(buffer) == 0) {
        package.resize(qsizetype(made.size));
        // A short read empties the array, so that it meets the same check below as a package whose
        // size was unknown or too large.
        if (zip_source_read(buffer, package.data(), made.size) != zip_int64_t(made.size))
            package.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    fs::SaveFile out(targetPath);
    // Each step runs only if the one before it succeeded, so the commit is not reached after an
    // incomplete write.
    if (package.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(package) != package.size() || !out.commitAsNew())
        return TemplateFill::WriteFailed;
    return TemplateFill::Filled;
}

// Holds no state of its own, so one constant instance can serve every caller; what belongs to a
// single workbook lives in the XlsxWriter or the Package made for the call.
class XlsxLibrary final : public WorkbookLibrary
{
public:
    std::unique_ptr<WorkbookWriter> newWorkbook(const QString &targetPath) const override
    {
        return std::make_unique<XlsxWriter>(targetPath);
    }
    std::optional<QList<SheetContent>> read(const QString &path) const override { return readWorkbook(path); }
    TemplateFill fillTemplate(const QString &templatePath, const QString &targetPath, const QString &firstSheetName,
                              const QMap<QString, QString> &cells) const override
    {
        // The qualification is needed: a plain fillTemplate would find this method again and
        // recurse without end.
        return sheet::fillTemplate(templatePath, targetPath, firstSheetName, cells);
    }
};

} // namespace

} // namespace dt::sheet

// C linkage keeps the exported name unmangled, so it matches kWorkbookLibraryEntry, by which the
// program looks it up. The two have to change together.
extern "C" Q_DECL_EXPORT const dt::sheet::WorkbookLibrary *dt_workbook_library()
{
    // Built on the first call and owned by the library; callers get a pointer they must not
    // delete.
    static const dt::sheet::XlsxLibrary library;
    return &library;
}
