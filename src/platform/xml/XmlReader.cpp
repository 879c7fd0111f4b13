// Loading a document: libxml2 parses the bytes without network, DTD loading, validation or entity
// substitution; a declared external entity or a document type on a network path stops the parse at
// its line. The parsed tree is copied into our nodes (entity references stay unexpanded) and the
// parser's failure becomes a Japanese reason with its line, as the user is shown it. The file is taken
// in as the parser needs it, so a head-only read stops reading where its parse stops, and a file of
// many entries can be read entry by entry: each child of the root is copied and freed as soon as it ends.
#include "platform/fs/PathText.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlShiftJis.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cstring>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace dt::xml {

namespace {

// The parser's failures as the user reads them; %1 and %2 are the names the parser reports.
struct Reason
{
    int code;
    const char16_t *text;
};

constexpr Reason kReasons[] = {
    {XML_ERR_NO_MEMORY, u"メモリが不足しているため XML ファイルを読み込めません。"},
    {XML_ERR_DOCUMENT_EMPTY, u"XML 文書が空です。"},
    {XML_ERR_DOCUMENT_END, u"ルート要素の後に余分な内容があります。"},
    {XML_ERR_EXTRA_CONTENT, u"ルート要素の後に余分な内容があります。"},
    {XML_ERR_INVALID_HEX_CHARREF, u"文字参照が正しくありません。"},
    {XML_ERR_INVALID_DEC_CHARREF, u"文字参照が正しくありません。"},
    {XML_ERR_INVALID_CHARREF, u"文字参照が正しくありません。"},
    {XML_ERR_INVALID_CHAR, u"宣言された文字コードとして読めない文字、または XML で使えない文字があります。"},
    {XML_ERR_INVALID_ENCODING, u"宣言された文字コードとして読めない文字があります。"},
    {XML_ERR_UNSUPPORTED_ENCODING, u"宣言された文字コード '%1' には対応していません。"},
    {XML_ERR_ENCODING_NAME, u"XML 宣言の文字コード名が正しくありません。"},
    {XML_ERR_ENTITYREF_SEMICOL_MISSING, u"エンティティ参照が ';' で終わっていません。"},
    {XML_ERR_UNDECLARED_ENTITY, u"宣言されていないエンティティ '%1' が参照されています。"},
    {XML_ERR_ENTITY_LOOP, u"エンティティが自分自身を参照しているか、展開すると大きくなりすぎます。"},
    {XML_ERR_ENTITY_BOUNDARY, u"エンティティの境界が正しくありません。"},
    {XML_ERR_STRING_NOT_STARTED, u"値が引用符で始まっていません。"},
    {XML_ERR_STRING_NOT_CLOSED, u"値が引用符で閉じられていません。"},
    {XML_ERR_LT_IN_ATTRIBUTE, u"属性値に '<' は使用できません。"},
    {XML_ERR_ATTRIBUTE_NOT_STARTED, u"属性値が引用符で始まっていません。"},
    {XML_ERR_ATTRIBUTE_NOT_FINISHED, u"属性値が引用符で閉じられていません。"},
    {XML_ERR_ATTRIBUTE_WITHOUT_VALUE, u"属性 '%1' に値がありません。"},
    {XML_ERR_ATTRIBUTE_REDEFINED, u"属性 '%1' が同じ要素に 2 回指定されています。"},
    {XML_ERR_COMMENT_NOT_FINISHED, u"コメントが閉じられていません。"},
    {XML_ERR_HYPHEN_IN_COMMENT, u"コメントの中に '--' は使用できません。"},
    {XML_ERR_PI_NOT_FINISHED, u"処理命令が閉じられていません。"},
    {XML_ERR_XMLDECL_NOT_FINISHED, u"XML 宣言が正しく閉じられていません。"},
    {XML_ERR_VERSION_MISSING, u"XML 宣言に version がありません。"},
    {XML_ERR_RESERVED_XML_NAME, u"XML 宣言が文書の先頭にありません。"},
    {XML_ERR_DOCTYPE_NOT_FINISHED, u"文書型宣言 (DOCTYPE) が閉じられていません。"},
    {XML_ERR_MISPLACED_CDATA_END, u"テキストの中に ']]>' は使用できません。"},
    {XML_ERR_CDATA_NOT_FINISHED, u"CDATA セクションが閉じられていません。"},
    {XML_ERR_SPACE_REQUIRED, u"空白が必要な位置に空白がありません。"},
    {XML_ERR_NAME_REQUIRED, u"名前が必要な位置に名前がありません。"},
    {XML_ERR_NAME_TOO_LONG, u"名前が長すぎます。"},
    {XML_ERR_LT_REQUIRED, u"'<' が必要な位置に '<' がありません。"},
    {XML_ERR_GT_REQUIRED, u"タグが '>' で閉じられていません。"},
    {XML_ERR_LTSLASH_REQUIRED, u"終了タグ '</' がありません。"},
    {XML_ERR_EQUAL_REQUIRED, u"属性名の後に '=' がありません。"},
    {XML_ERR_TAG_NAME_MISMATCH, u"終了タグ '%2' が開始タグ '%1' と一致しません。"},
    {XML_ERR_TAG_NOT_FINISHED, u"要素 '%1' の終了タグがないまま文書が終わっています。"},
    {XML_ERR_NOT_WELL_BALANCED, u"開始タグと終了タグの対応が正しくありません。"},
    {XML_ERR_URI_FRAGMENT, u"参照先の指定が正しくありません。"},
};

constexpr char16_t kGenericReason[] = u"XML ファイルの書式が正しくありません。";

QString FromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

QString ReasonOf(const xmlError &error)
{
    // A value beyond the parser's limit is reported as memory that ran out: it is the value's size.
    if (error.message && std::strstr(error.message, "huge text node"))
        return QStringLiteral("値が長すぎます（1 つの値は %1 MB までです）。").arg(kMaxValueBytes / 1000000);
    QString text = QString::fromUtf16(kGenericReason);
    for (const Reason &r : kReasons) {
        if (r.code == error.code) {
            text = QString::fromUtf16(r.text);
            break;
        }
    }
    return text.replace(QStringLiteral("%1"), QString::fromUtf8(error.str1 ? error.str1 : ""))
        .replace(QStringLiteral("%2"), QString::fromUtf8(error.str2 ? error.str2 : ""));
}

// A document type or entity that points at another machine: a URL with a scheme of more than one
// letter (one letter is a drive), or a UNC path.
bool IsNetworkLocation(const QString &systemId)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString id = systemId.trimmed();
    return id.startsWith(QStringLiteral("\\\\")) || id.startsWith(QStringLiteral("//")) || scheme.match(id).hasMatch();
}

bool IsXmlBlankText(const QString &text)
{
    for (QChar ch : text) {
        if (ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n')
            return false;
    }
    return true;
}

int LineOf(const xmlNode *node)
{
    const long line = xmlGetLineNo(node);
    return line > 0 && line < INT_MAX ? int(line) : 0;
}

} // namespace

// Parses bytes into a Document. The SAX callbacks see the parser context, whose _private points here.
class DocumentReader
{
public:
    explicit DocumentReader(Document &doc, const QString &stopElement = QString(),
                            const Document::EntryVisitor *visitor = nullptr)
        : doc_(doc), stopElement_(stopElement.toUtf8()), visitor_(visitor)
    {
    }

    // Parses what `source` holds (`total` bytes), taking it in pieces as the parser asks for them: a
    // parse that stops early (a head, a root, a caller that has read enough) reads no further.
    bool read(QIODevice &source, qint64 total, const QString &url)
    {
        RegisterShiftJisEncoding();
        doc_.clear();
        doc_.parseError_.url = url;

        if (source.peek(1).isEmpty())
            return fail(XML_ERR_DOCUMENT_EMPTY, QStringLiteral("XML 文書が空です。"), 0, 0);
        source_ = &source;
        // The parser owns no handle of ours: closing is left to the caller.
        xmlParserCtxtPtr ctxt = xmlCreateIOParserCtxt(nullptr, nullptr, &DocumentReader::readPiece, nullptr, this,
                                                      XML_CHAR_ENCODING_NONE);
        if (!ctxt)
            return fail(XML_ERR_NO_MEMORY, QString::fromUtf16(kReasons[0].text), 0, 0);
        ctxt->_private = this;
        ctxt->sax->serror = &DocumentReader::onError;
        ctxt->sax->entityDecl = &DocumentReader::onEntityDecl;
        ctxt->sax->internalSubset = &DocumentReader::onInternalSubset;
        if (!stopElement_.isEmpty() || visitor_)
            ctxt->sax->startElementNs = &DocumentReader::onStartElement;
        if (visitor_)
            ctxt->sax->endElementNs = &DocumentReader::onEndElement;
        total_ = total;
        xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
        Document::ByteFacts facts;
        {
            const UndecodableWatch watch;
            xmlParseDocument(ctxt);
            facts.undecodable = watch.Seen();
        }
        facts.entityText = entityText_;
        xmlDocPtr parsed = ctxt->myDoc;
        ctxt->myDoc = nullptr;
        const bool wellFormed = parsed && (ctxt->wellFormed || stopped_) && !failed_;
        if (wellFormed && !visitor_)
            copyChildren(parsed->children, &doc_);
        if (parsed)
            xmlFreeDoc(parsed);
        xmlFreeParserCtxt(ctxt);

        doc_.byteFacts_ = facts;
        if (wellFormed)
            return true;
        if (!failed_)
            fail(XML_ERR_NOT_WELL_BALANCED, QString::fromUtf16(kGenericReason), 0, 0);
        const ParseError error = doc_.parseError_;
        doc_.clear();
        doc_.parseError_ = error;
        doc_.byteFacts_ = facts;
        return false;
    }

    bool fail(long code, const QString &reason, int line, int column)
    {
        if (failed_)
            return false;
        failed_ = true;
        doc_.parseError_.errorCode = code;
        doc_.parseError_.reason = reason;
        doc_.parseError_.line = line;
        doc_.parseError_.linepos = column;
        return false;
    }

private:
    // The parser's input: the next piece of the source, looked through for the text of an entity
    // declaration also where it spans two pieces. -1 on a read fault.
    static int readPiece(void *context, char *buffer, int length)
    {
        auto *reader = static_cast<DocumentReader *>(context);
        const qint64 n = reader->source_->read(buffer, length);
        if (n <= 0)
            return n == 0 ? 0 : -1;
        static constexpr QByteArrayView kDeclaration = "<!ENTITY";
        if (!reader->entityText_) {
            QByteArray seen = reader->tail_;
            seen.append(buffer, n);
            reader->entityText_ = seen.contains(kDeclaration);
            reader->tail_ = seen.right(kDeclaration.size() - 1);
        }
        return int(n);
    }

    static DocumentReader *self(void *ctx) { return static_cast<DocumentReader *>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

    static void onError(void *ctx, xmlErrorPtr error)
    {
        if (!error || error->level < XML_ERR_ERROR)
            return;
        const bool hugeValue = error->message && std::strstr(error->message, "huge text node");
        self(ctx)->fail(hugeValue ? parse_error::ValueTooLarge : error->code, ReasonOf(*error), error->line, error->int2);
    }

    // Stops the parse where a declaration would reach outside the file.
    static void refuse(void *ctx, long code, const QString &reason)
    {
        auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        self(ctx)->fail(code, reason, xmlSAX2GetLineNumber(ctx), xmlSAX2GetColumnNumber(ctx));
        xmlStopParser(ctxt);
    }

    static void onEntityDecl(void *ctx, const xmlChar *name, int type, const xmlChar *publicId, const xmlChar *systemId,
                             xmlChar *content)
    {
        if (type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || type == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
            type == XML_EXTERNAL_PARAMETER_ENTITY || systemId) {
            refuse(ctx, parse_error::ExternalEntity,
                   QStringLiteral("外部のファイルを参照するエンティティ '%1' が宣言されています。外部のファイルを参照する XML ファイルは読み込めません。")
                       .arg(FromXml(name)));
            return;
        }
        xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
    }

    // Ends the parse without a fault: a head-only parse where its element begins, an entry-by-entry
    // one where the caller has read enough.
    void stop(void *ctx)
    {
        stopped_ = true;
        xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
    }

    // Ends a head-only parse where the element it stops at begins; hands the root of an entry-by-entry
    // parse over once its start tag is read.
    static void onStartElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI,
                               int nbNamespaces, const xmlChar **namespaces, int nbAttributes, int nbDefaulted,
                               const xmlChar **attributes)
    {
        DocumentReader *reader = self(ctx);
        if (!prefix && !reader->stopElement_.isEmpty() && reader->stopElement_ == reinterpret_cast<const char *>(localname)) {
            reader->stop(ctx);
            return;
        }
        xmlSAX2StartElementNs(ctx, localname, prefix, URI, nbNamespaces, namespaces, nbAttributes, nbDefaulted, attributes);
        auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        if (reader->visitor_ && ctxt->nodeNr == 1 && ctxt->node) {
            const Node *root = reader->copyNode(ctxt->node, &reader->doc_, false);
            if (reader->visitor_->atRoot && !reader->visitor_->atRoot(root))
                reader->stop(ctx);
        }
    }

    // In an entry-by-entry parse, a child of the root that has just ended is handed over and then
    // freed, ours and the parser's, together with the blanks before it.
    static void onEndElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI)
    {
        xmlSAX2EndElementNs(ctx, localname, prefix, URI);
        auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        DocumentReader *reader = self(ctx);
        Node *root = reader->doc_.documentElement();
        xmlNodePtr parsedRoot = ctxt->node;
        if (ctxt->nodeNr != 1 || !parsedRoot || !root || !parsedRoot->last || parsedRoot->last->type != XML_ELEMENT_NODE)
            return;
        const size_t kept = reader->doc_.nodes_.size();
        const Node *entry = reader->copyNode(parsedRoot->last, root, true);
        const bool more = !reader->visitor_->each || reader->visitor_->each(entry, reader->shareRead(ctxt));
        root->first_ = root->last_ = nullptr;
        reader->doc_.nodes_.truncate(kept);
        while (xmlNodePtr child = parsedRoot->children) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        if (!more)
            reader->stop(ctx);
    }

    // How much of the file the parser has taken in: the bytes it has decoded, or, for a file it
    // reads as it is, its place in them.
    double shareRead(xmlParserCtxtPtr ctxt) const
    {
        const xmlParserInputPtr in = ctxt->input;
        const double read = in->buf && in->buf->encoder ? double(in->buf->rawconsumed) : double(in->consumed) + double(in->cur - in->base);
        return total_ > 0 ? std::min(1.0, read / double(total_)) : 1.0;
    }

    static void onInternalSubset(void *ctx, const xmlChar *name, const xmlChar *externalId, const xmlChar *systemId)
    {
        if (systemId && IsNetworkLocation(FromXml(systemId))) {
            refuse(ctx, parse_error::NetworkDtd,
                   QStringLiteral("文書型宣言の DTD がネットワーク上の場所 '%1' を指しています。ネットワーク上の DTD を参照する XML ファイルは読み込めません。")
                       .arg(FromXml(systemId)));
            return;
        }
        xmlSAX2InternalSubset(ctx, name, externalId, systemId);
    }

    Node *make(NodeType type, const xmlNode *from, const QString &name, const QString &value = QString())
    {
        Node *node = doc_.make(type, name, value);
        node->line_ = LineOf(from);
        return node;
    }

    static QString qualifiedName(const xmlChar *name, const xmlNs *ns)
    {
        return ns && ns->prefix ? FromXml(ns->prefix) + u':' + FromXml(name) : FromXml(name);
    }

    // An attribute's value from its parsed pieces: texts as they are, entity references left out
    // (they are never expanded).
    static QString attributeValue(const xmlAttr *attr)
    {
        QString value;
        for (const xmlNode *c = attr->children; c; c = c->next) {
            if (c->type == XML_TEXT_NODE)
                value += FromXml(c->content);
        }
        return value;
    }

    void addAttribute(Node *owner, const xmlNode *from, const QString &name, const QString &value)
    {
        owner->linkLastAttribute(make(NodeType::Attribute, from, name, value));
    }

    void copyChildren(const xmlNode *first, Node *parent)
    {
        for (const xmlNode *n = first; n; n = n->next)
            copyNode(n, parent, true);
    }

    // The parsed node as ours, the last child of parent (an element with its subtree unless told
    // otherwise); nullptr for what the document leaves out.
    Node *copyNode(const xmlNode *n, Node *parent, bool withChildren)
    {
        Node *made = nullptr;
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            made = make(NodeType::Element, n, qualifiedName(n->name, n->ns));
            for (const xmlNs *ns = n->nsDef; ns; ns = ns->next)
                addAttribute(made, n, ns->prefix ? QStringLiteral("xmlns:") + FromXml(ns->prefix) : QStringLiteral("xmlns"),
                             FromXml(ns->href));
            for (const xmlAttr *a = n->properties; a; a = a->next)
                addAttribute(made, n, qualifiedName(a->name, a->ns), attributeValue(a));
            if (withChildren)
                copyChildren(n->children, made);
            break;
        }
        case XML_TEXT_NODE: {
            const QString text = FromXml(n->content);
            if (!doc_.preserveWhiteSpace_ && IsXmlBlankText(text))
                return nullptr;
            made = make(NodeType::Text, n, QString(), text);
            break;
        }
        case XML_CDATA_SECTION_NODE:
            made = make(NodeType::CDataSection, n, QString(), FromXml(n->content));
            break;
        case XML_ENTITY_REF_NODE:
            made = make(NodeType::EntityReference, n, FromXml(n->name));
            break;
        case XML_PI_NODE:
            made = make(NodeType::ProcessingInstruction, n, FromXml(n->name), FromXml(n->content));
            break;
        case XML_COMMENT_NODE:
            made = make(NodeType::Comment, n, QString(), FromXml(n->content));
            break;
        case XML_DTD_NODE: {
            const auto *dtd = reinterpret_cast<const xmlDtd *>(n);
            made = make(NodeType::DocumentType, n, FromXml(dtd->name));
            if (dtd->ExternalID)
                addAttribute(made, n, QStringLiteral("PUBLIC"), FromXml(dtd->ExternalID));
            if (dtd->SystemID)
                addAttribute(made, n, QStringLiteral("SYSTEM"), FromXml(dtd->SystemID));
            break;
        }
        default:
            return nullptr;
        }
        parent->linkLastChild(made);
        return made;
    }

    Document &doc_;
    const QByteArray stopElement_;
    const Document::EntryVisitor *visitor_;
    QIODevice *source_ = nullptr;
    QByteArray tail_; // the end of the pieces read so far, for a declaration cut in two
    bool entityText_ = false;
    qint64 total_ = 0;
    bool failed_ = false;
    bool stopped_ = false;
};

bool Document::load(const QString &path) { return loadHead(path, QString()); }

bool Document::loadHead(const QString &path, const QString &stopElement)
{
    return loadFile(path, stopElement, nullptr);
}

bool Document::loadEntries(const QString &path, const EntryVisitor &visitor)
{
    return loadFile(path, QString(), &visitor);
}

bool Document::loadRoot(const QString &path)
{
    const EntryVisitor rootOnly{[](const Node *) { return false; }, {}};
    return loadFile(path, QString(), &rootOnly);
}

bool Document::loadFile(const QString &path, const QString &stopElement, const EntryVisitor *visitor)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        parseError_.url = path;
        parseError_.errorCode = parse_error::FileUnreadable;
        // The reason is shown to the user: the path in the system's own form, whatever the caller
        // built it with.
        parseError_.reason = QStringLiteral("ファイル '%1' を開けません。")
                                 .arg(fs::NativeSeparators(path));
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        clear();
        parseError_.url = path;
        parseError_.errorCode = parse_error::FileTooLarge;
        parseError_.reason = QStringLiteral("ファイルが大きすぎます（%1 MB を超えるファイルは読み込みません）。").arg(kMaxFileBytes / (1024 * 1024));
        return false;
    }
    DocumentReader reader(*this, stopElement, visitor);
    return reader.read(file, file.size(), path);
}

bool Document::loadBytes(const QByteArray &bytes, const QString &url)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    DocumentReader reader(*this);
    return reader.read(buffer, bytes.size(), url);
}

} // namespace dt::xml
