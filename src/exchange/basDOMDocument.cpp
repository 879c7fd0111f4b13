// The element helpers and the printer of the delivery XML, and the write of a printed file.
#include "exchange/basDOMDocument.h"

#include "common/basFileIO.h"
#include "exchange/mdlXmlText.h"
#include "platform/codepage/CodePage932.h"

#include <QFile>

namespace dt {

// Builds text elements, turns query rows into elements and prints a tree as code page 932 bytes
// that then go to disk. SaveDomToFile calls WriteXmlFile, which feeds the header lines and then
// the document to one DomPrinter and opens the target only after the printer reports that no
// character was lost. Inside the printer the output passes through put or putAscii into one
// buffer, while the depth, the text-line flag and the stack of open elements decide the layout and
// the element named in a failure. The two path functions are inverses of each other.
xml::Node *CreateTextElement(xml::Document *doc, const QString &name, const QString &text, const QString &comment,
                             bool withComment)
{
    if (!doc)
        return nullptr;
    xml::Node *element = doc->createElement(name);
    if (!element)
        return nullptr;
    element->appendChild(doc->createTextNode(text));
    if (withComment)
        element->appendChild(doc->createComment(comment));
    return element;
}

// Table, column, condition and order enter the statement as they stand; values belong in
// conditionValues, one for each "?" of the condition.
std::int32_t AppendElementsFromTable(xml::Document *doc, const QString &elementName, const dao::DatabasePtr &db,
                                     xml::Node *parent, const QString &table, const QString &column,
                                     const QString &condition, const QString &order, bool emptyElement,
                                     const QVariantList &conditionValues)
{
    if (!doc || !db || !parent || elementName.isEmpty() || table.isEmpty())
        return 0;
    QString sql = QStringLiteral("SELECT ") + (column.isEmpty() ? QStringLiteral("*") : column) + QStringLiteral(" FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;

    std::int32_t count = 0;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, conditionValues);
        for (; !rs->Eof(); rs->MoveNext()) {
            // Only the first field of a row is read, so with an empty column name ("*") the
            // table's first column supplies the text.
            const QString text = ConvertedValue(rs->Value(0));
            if (text.isEmpty())
                continue;
            if (parent->appendChild(CreateTextElement(doc, elementName, text)))
                ++count;
        }
    } catch (const RuntimeError &) {
        return count;
    }
    // Also reached when rows were found but every one of them converted to an empty text.
    if (count == 0 && emptyElement && parent->appendChild(CreateTextElement(doc, elementName, QString())))
        ++count;
    return count;
}

void DomPrinter::put(QStringView text)
{
    // The result is the index of the first character that could not be mapped, negative when all
    // were. Later losses are still written but not noted, because the message names one character.
    const qsizetype lost = codepage::AppendCP932(out_, text);
    if (lost < 0 || !unmappable_.isEmpty())
        return;
    // A character outside the basic plane takes two UTF-16 units; both are kept so that the
    // message shows it whole.
    const bool pair = text[lost].isHighSurrogate() && lost + 1 < text.size() && text[lost + 1].isLowSurrogate();
    unmappable_ = text.mid(lost, pair ? 2 : 1).toString();
    // No element is open while header lines are printed, so the name stays empty then.
    unmappableElement_ = open_.empty() ? QString() : open_.back()->nodeName();
}

void DomPrinter::putIndent(int width)
{
    if (width > 0)
        out_.append(width, ' ');
}

void DomPrinter::WriteLine(const QString &text)
{
    put(text);
    endLine();
}

void DomPrinter::WriteDomNode(const xml::Node *node)
{
    if (!node)
        return;
    ++depth_;
    // The document node takes depth 1 and the root element depth 2, so both give 0; a child of the
    // root at depth 3 is indented by one space. The lower bound covers a print that starts at an
    // element, where depth 1 would give -1.
    const int indent = std::max(0, depth_ - 2);
    switch (node->nodeType()) {
    case xml::NodeType::Element: {
        const QString name = node->nodeName();
        // Pushed before the name and attributes are printed, so that a lost character in those is
        // also reported under this element.
        open_.push_back(node);
        putIndent(indent);
        putAscii("<");
        put(name);
        for (const xml::Node *a : node->attributes())
            WriteDomNode(a);
        const xml::Node *first = node->firstChild();
        // An element holding an empty text node still has a child and prints as an opening and a
        // closing tag, not in the short form.
        if (!first) {
            putAscii("/>");
            endLine();
        } else {
            putAscii(">");
            const bool textFirst = first->nodeType() == xml::NodeType::Text;
            const bool single = !first->nextSibling();
            if (textFirst) {
                // A lone text stays between its tags on one line. With a sibling, such as the
                // comment from CreateTextElement, the text and the closing tag each get a line of
                // their own.
                textLine_ = !single;
                if (textLine_)
                    endLine();
            } else {
                endLine();
            }
            for (const xml::Node *c : node->childNodes())
                WriteDomNode(c);
            textLine_ = false;
            if (!textFirst || !single)
                putIndent(indent);
            putAscii("</");
            put(name);
            putAscii(">");
            endLine();
        }
        open_.pop_back();
        break;
    }
    case xml::NodeType::Attribute:
        putAscii(" ");
        put(node->nodeName());
        putAscii("=\"");
        put(node->nodeValue());
        putAscii("\"");
        break;
    case xml::NodeType::Text:
        if (textLine_) {
            putIndent(indent);
            put(node->nodeValue());
            endLine();
        } else {
            put(node->nodeValue());
        }
        break;
    case xml::NodeType::ProcessingInstruction:
        putIndent(indent);
        putAscii("<?");
        put(node->nodeName());
        for (const xml::Node *a : node->attributes())
            WriteDomNode(a);
        putAscii(" ?>");
        endLine();
        break;
    case xml::NodeType::Comment:
        putIndent(indent);
        putAscii("<!--");
        put(node->nodeValue());
        putAscii("-->");
        endLine();
        break;
    case xml::NodeType::Document:
        for (const xml::Node *c : node->childNodes())
            WriteDomNode(c);
        break;
    case xml::NodeType::DocumentType:
        putIndent(indent);
        putAscii("<!DOCTYPE ");
        put(node->nodeName());
        // Here an attribute is a keyword followed by a quoted value, without an equals sign:
        // SYSTEM with the value a.dtd prints as SYSTEM "a.dtd".
        for (const xml::Node *a : node->attributes()) {
            putAscii(" ");
            put(a->nodeName());
            putAscii(" \"");
            put(a->nodeValue());
            putAscii("\"");
        }
        putAscii(">");
        endLine();
        break;
    default:
        break;
    }
    --depth_;
}

QByteArray DomPrinter::Bytes(bool *lossy) const
{
    if (lossy)
        *lossy = !unmappable_.isEmpty();
    return out_;
}

bool WriteXmlFile(const QString &path, const QStringList &headerLines, const xml::Document *doc,
                  const QString &fileLabel, QString *failure, std::int64_t *length)
{
    auto fail = [failure](const QString &message) {
        if (failure)
            *failure = message;
        return false;
    };
    if (!doc)
        return fail(QString());
    DomPrinter printer;
    for (const QString &line : headerLines)
        printer.WriteLine(line);
    printer.WriteDomNode(doc);
    bool lossy = false;
    const QByteArray bytes = printer.Bytes(&lossy);
    // Tested before the file is opened, since opening truncates: a text that cannot be written
    // leaves an existing file as it was.
    if (lossy) {
        const QString where = printer.UnmappableElement().isEmpty()
                                  ? QString()
                                  : QStringLiteral("「") + printer.UnmappableElement() + QStringLiteral("」の内容に ");
        return fail(where + QStringLiteral("Shift_JIS で書けない文字「") + printer.UnmappableCharacter() +
                    QStringLiteral("」があるため、") + fileLabel +
                    QStringLiteral(" を作成できませんでした。この文字を使わない内容に直してから、もう一度作成して下さい。"));
    }

    const QString native = NativePath(path);
    QFile file(native);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    // QFile buffers writes, so a full disk may show only at the flush. The error state is read
    // after close for the same reason.
    written = file.flush() && written;
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(native);
        return fail(QStringLiteral("ファイル '") + DisplayPath(path) +
                    QStringLiteral("' を書き込めませんでした。保存先の空き容量と書き込みの権限を確認して下さい。"));
    }
    if (length)
        *length = bytes.size();
    return true;
}

QString SourcePathComment(const QString &path)
{
    // A path that itself begins with "?" is encoded too, or reading it back would take that
    // character for the mark.
    if (!path.contains(QStringLiteral("--")) && !path.endsWith(u'-') && !path.startsWith(u'?'))
        return path;
    QString encoded = path;
    // "%" goes first; otherwise the "%" of each new "%2D" would be encoded again. So "a--b%"
    // becomes "?a%2D%2Db%25".
    encoded.replace(u'%', QStringLiteral("%25")).replace(u'-', QStringLiteral("%2D"));
    return u'?' + encoded;
}

QString PathFromSourceComment(const QString &comment)
{
    if (!comment.startsWith(u'?'))
        return comment;
    QString path = comment.mid(1);
    // The reverse order of the encoding: "%252D" holds no "%2D" and so ends as the literal "%2D",
    // whereas decoding "%25" first would turn it into "-".
    path.replace(QStringLiteral("%2D"), QStringLiteral("-")).replace(QStringLiteral("%25"), QStringLiteral("%"));
    return path;
}

bool SaveDomToFile(const xml::Document *doc, const QString &path, QString *failure)
{
    return WriteXmlFile(path, {}, doc, GetFileNamePart(path), failure);
}

} // namespace dt
