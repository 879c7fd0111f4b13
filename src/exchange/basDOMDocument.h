// Building and printing delivery XML: the two element helpers every writer uses and the printer
// that fixes each file's bytes (Shift_JIS, CR LF, one space of indentation per level, a text element
// on one line, an empty element as "/>"). The printer escapes nothing: texts are made safe before
// they enter the tree (mdlXmlText).
#pragma once

#include "platform/dao/Dao.h"
#include "platform/xml/XmlDom.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <string>
#include <vector>

namespace dt {

// The name of an element spelled by a string literal, taken without a copy: a writer makes an
// element of the same few names for every row. Only for literals (text that lives as long as the
// program).
inline QString ElementName(const char16_t *literal)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(literal), qsizetype(std::char_traits<char16_t>::length(literal)));
}

// A new element holding one text node with the text (also an empty one) and, with the comment flag,
// a comment after it; not attached to any parent. nullptr when the element cannot be made.
xml::Node *CreateTextElement(xml::Document *doc, const QString &name, const QString &text,
                             const QString &comment = QString(), bool withComment = false);

// Appends to the parent one element per row of "SELECT column FROM table [WHERE condition]
// [ORDER BY order]" whose value, converted (ConvertedValue), is not empty; with the empty-element
// flag and no element appended, one element with an empty text. The condition's "?" marks take
// conditionValues, bound. A Null value counts as an empty text. A query that fails ends the pass
// with what was appended so far (and no empty element). Returns the count appended.
std::int32_t AppendElementsFromTable(xml::Document *doc, const QString &elementName, const dao::DatabasePtr &db,
                                     xml::Node *parent, const QString &table, const QString &column,
                                     const QString &condition, const QString &order, bool emptyElement,
                                     const QVariantList &conditionValues = {});

// The printer. It keeps its nesting depth and text-line flag between calls, as one print of one
// document needs; a complete print leaves both where they started. It writes code page 932 bytes
// as it goes, so that a file of thousands of photos is never held a second time as wide text; the
// first character the code page lacks is noted with the element it stood in, on the one print.
class DomPrinter
{
public:
    // Prints the node and its subtree.
    void WriteDomNode(const xml::Node *node);
    // A line of its own (the declaration, document type and style-sheet lines), ended by CR LF.
    void WriteLine(const QString &text);

    // What was printed, in code page 932 (a character the code page lacks is a "?", and lossy
    // tells that one was).
    QByteArray Bytes(bool *lossy = nullptr) const;
    // The first character printed that the code page lacks (empty when none), and the element it
    // stood in.
    QString UnmappableCharacter() const { return unmappable_; }
    QString UnmappableElement() const { return unmappableElement_; }

private:
    void put(QStringView text);
    template <std::size_t N>
    void putAscii(const char (&text)[N])
    {
        out_.append(text, qsizetype(N - 1));
    }
    void putIndent(int width);
    void endLine() { out_.append("\r\n", 2); }

    int depth_ = 0;
    bool textLine_ = false;
    QByteArray out_;
    // The elements open where the print stands, innermost last.
    std::vector<const xml::Node *> open_;
    QString unmappable_;
    QString unmappableElement_;
};

// Prints the header lines and the document and writes the bytes to the file (made or emptied).
// Nothing is written, and false returned with a Japanese message, when a text holds a character
// that Shift_JIS cannot write (fileLabel names the file in that message) or when the file cannot
// be written whole; a file left half written is removed. `length` gets the
// file's length.
bool WriteXmlFile(const QString &path, const QStringList &headerLines, const xml::Document *doc,
                  const QString &fileLabel, QString *failure = nullptr, std::int64_t *length = nullptr);

// The comment that carries a source path in the files the check export writes, and the path read
// back from it. A comment cannot hold "--" nor end in "-": such a path is written behind a leading
// "?" (no path begins with one) with "%" and "-" as "%25" and "%2D".
QString SourcePathComment(const QString &path);
QString PathFromSourceComment(const QString &comment);

// The document alone, without declaration or document type line. False without a document.
bool SaveDomToFile(const xml::Document *doc, const QString &path, QString *failure = nullptr);

} // namespace dt
