// The element helpers and the printer of the delivery XML, and the write of a printed file.
#include "exchange/basDOMDocument.h"

#include "common/basFileIO.h"
#include "exchange/mdlXmlText.h"
#include "platform/codepage/CodePage932.h"

#include <QFile>

namespace dt {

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
            const QString text = ConvertedValue(rs->Value(0));
            if (text.isEmpty())
                continue;
            if (parent->appendChild(CreateTextElement(doc, elementName, text)))
                ++count;
        }
    } catch (const RuntimeError &) {
        return count;
    }
    if (count == 0 && emptyElement && parent->appendChild(CreateTextElement(doc, elementName, QString())))
        ++count;
    return count;
}

void DomPrinter::put(const QString &text)
{
    if (findUnmappable_ && unmappable_.isEmpty()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (codepage::Holds(text.at(i).unicode()))
                continue;
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            unmappable_ = text.mid(i, pair ? 2 : 1);
            unmappableElement_ = elements_.isEmpty() ? QString() : elements_.back();
            break;
        }
    }
    out_ += text;
}

void DomPrinter::putIndent(int width)
{
    if (width > 0)
        out_.resize(out_.size() + width, u' ');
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
    const int indent = std::max(0, depth_ - 2);
    switch (node->nodeType()) {
    case xml::NodeType::Element: {
        const QString name = node->nodeName();
        if (findUnmappable_)
            elements_.append(name);
        putIndent(indent);
        out_ += u'<';
        put(name);
        for (const xml::Node *a : node->attributes())
            WriteDomNode(a);
        const auto &children = node->childNodes();
        if (children.empty()) {
            out_ += u"/>";
            endLine();
        } else {
            out_ += u'>';
            const bool textFirst = children.front()->nodeType() == xml::NodeType::Text;
            if (textFirst) {
                textLine_ = children.size() > 1;
                if (textLine_)
                    endLine();
            } else {
                endLine();
            }
            for (const xml::Node *c : children)
                WriteDomNode(c);
            textLine_ = false;
            if (!textFirst || children.size() > 1)
                putIndent(indent);
            out_ += u"</";
            put(name);
            out_ += u'>';
            endLine();
        }
        if (findUnmappable_)
            elements_.removeLast();
        break;
    }
    case xml::NodeType::Attribute:
        out_ += u' ';
        put(node->nodeName());
        out_ += u"=\"";
        put(node->nodeValue());
        out_ += u'"';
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
        out_ += u"<?";
        put(node->nodeName());
        for (const xml::Node *a : node->attributes())
            WriteDomNode(a);
        out_ += u" ?>";
        endLine();
        break;
    case xml::NodeType::Comment:
        putIndent(indent);
        out_ += u"<!--";
        put(node->nodeValue());
        out_ += u"-->";
        endLine();
        break;
    case xml::NodeType::Document:
        for (const xml::Node *c : node->childNodes())
            WriteDomNode(c);
        break;
    case xml::NodeType::DocumentType:
        putIndent(indent);
        out_ += u"<!DOCTYPE ";
        put(node->nodeName());
        for (const xml::Node *a : node->attributes()) {
            out_ += u' ';
            put(a->nodeName());
            out_ += u" \"";
            put(a->nodeValue());
            out_ += u'"';
        }
        out_ += u'>';
        endLine();
        break;
    default:
        break;
    }
    --depth_;
}

QByteArray DomPrinter::Bytes(bool *lossy) const { return codepage::ToCP932(out_, lossy); }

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
    auto print = [&](DomPrinter &printer) {
        for (const QString &line : headerLines)
            printer.WriteLine(line);
        printer.WriteDomNode(doc);
    };
    DomPrinter printer;
    print(printer);
    bool lossy = false;
    const QByteArray bytes = printer.Bytes(&lossy);
    if (lossy) {
        DomPrinter finder(true);
        print(finder);
        const QString where = finder.UnmappableElement().isEmpty()
                                  ? QString()
                                  : QStringLiteral("「") + finder.UnmappableElement() + QStringLiteral("」の内容に ");
        return fail(where + QStringLiteral("Shift_JIS で書けない文字「") + finder.UnmappableCharacter() +
                    QStringLiteral("」があるため、") + fileLabel +
                    QStringLiteral(" を作成できませんでした。この文字を使わない内容に直してから、もう一度作成して下さい。"));
    }

    const QString native = NativePath(path);
    QFile file(native);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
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
    if (!path.contains(QStringLiteral("--")) && !path.endsWith(u'-') && !path.startsWith(u'?'))
        return path;
    QString encoded = path;
    encoded.replace(u'%', QStringLiteral("%25")).replace(u'-', QStringLiteral("%2D"));
    return u'?' + encoded;
}

QString PathFromSourceComment(const QString &comment)
{
    if (!comment.startsWith(u'?'))
        return comment;
    QString path = comment.mid(1);
    path.replace(QStringLiteral("%2D"), QStringLiteral("-")).replace(QStringLiteral("%25"), QStringLiteral("%"));
    return path;
}

bool SaveDomToFile(const xml::Document *doc, const QString &path, QString *failure)
{
    return WriteXmlFile(path, {}, doc, GetFileNamePart(path), failure);
}

} // namespace dt
