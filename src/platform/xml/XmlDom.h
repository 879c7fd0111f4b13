// Our stand-in for the XML document object the delivery files were built and read with: a small node
// tree with the members the exchange and check code uses, read from disk through libxml2 with the
// network, external entities and DTD loading switched off. Writing a delivery file never goes
// through here: the exchange library prints the tree itself, byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace dt::xml {

// Node kinds, numbered as the document object numbers them.
enum class NodeType : int {
    Invalid = 0,
    Element = 1,
    Attribute = 2,
    Text = 3,
    CDataSection = 4,
    EntityReference = 5,
    Entity = 6,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    DocumentType = 10,
    DocumentFragment = 11,
    Notation = 12,
};

class Document;

// One node. Nodes belong to the document that made them and live as long as it does (until it is
// loaded again); a node made but never appended is simply not part of the tree.
class Node
{
public:
    virtual ~Node();
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    NodeType nodeType() const { return type_; }
    // The element, attribute or document type name, the target of a processing instruction, or
    // "#text", "#cdata-section", "#comment", "#document".
    QString nodeName() const;
    // The value of an attribute, text, CDATA section, comment or processing instruction; empty for
    // every other kind.
    QString nodeValue() const { return value_; }
    void setNodeValue(const QString &value);

    // The text content: the texts and CDATA sections below the node joined in document order
    // (comments and processing instructions are no part of it). Unless the document preserves
    // white space, the result is trimmed of leading and trailing blanks, tabs and line breaks.
    QString text() const;
    // On an element or the document: its children are replaced by one text node with the text; on
    // any other node the value is set.
    void setText(const QString &text);

    const std::vector<Node *> &childNodes() const { return children_; }
    int childCount() const { return int(children_.size()); }
    // The child at the position (from 0), or nullptr outside the list.
    Node *child(int index) const;
    bool hasChildNodes() const { return !children_.empty(); }
    Node *firstChild() const { return children_.empty() ? nullptr : children_.front(); }
    Node *lastChild() const { return children_.empty() ? nullptr : children_.back(); }
    Node *parentNode() const { return parent_; }
    Node *nextSibling() const;
    Node *previousSibling() const;
    Document *ownerDocument() const { return owner_; }

    // Makes the node the last child (taking it from where it was). Returns it, or nullptr when the
    // node cannot go there: no node, one of another document, an attribute or a document, the
    // node itself or one of its ancestors, or a parent that takes no children.
    Node *appendChild(Node *child);
    // Takes the child out of the tree; returns it, or nullptr when it is not a child of this node.
    Node *removeChild(Node *child);

    // Attributes of an element, in the order they were set; a document type lists its external
    // identifier here as PUBLIC and SYSTEM, as the document object shows it.
    const std::vector<Node *> &attributes() const { return attributes_; }
    Node *getAttributeNode(const QString &name) const;
    bool hasAttribute(const QString &name) const { return getAttributeNode(name) != nullptr; }
    // The value, or an empty text when the attribute is missing.
    QString getAttribute(const QString &name) const;
    void setAttribute(const QString &name, const QString &value);
    // Attaches an attribute made by createAttribute, replacing one of the same name (returned), in
    // its place. Nothing happens to an attribute that is not one, or belongs elsewhere.
    Node *setNamedItem(Node *attribute);

    // The line the node began on in a loaded file; 0 for nodes made in memory.
    int line() const { return line_; }

protected:
    Node(NodeType type, Document *owner, QString name = QString(), QString value = QString());

private:
    friend class Document;
    friend class DocumentReader;
    bool takesChildren() const;
    bool isAncestorOf(const Node *node) const;
    void collectText(QString &out) const;

    NodeType type_;
    Document *owner_;
    QString name_;
    QString value_;
    Node *parent_ = nullptr;
    std::vector<Node *> children_;
    std::vector<Node *> attributes_;
    int line_ = 0;
};

// Why a load failed: errorCode 0 after a successful load. The reason is a Japanese sentence the user
// can be shown; line and column count from 1 (0 when the failure has no place in the file).
struct ParseError
{
    long errorCode = 0;
    QString reason;
    int line = 0;
    int linepos = 0;
    QString url;
};

// Error codes of failures that are ours rather than the parser's.
namespace parse_error {
inline constexpr long FileUnreadable = 0x7001;
inline constexpr long ExternalEntity = 0x7002;
inline constexpr long NetworkDtd = 0x7003;
} // namespace parse_error

class Document : public Node
{
public:
    Document();
    ~Document() override;

    // New nodes, not yet in the tree. createElement and createAttribute give nullptr for an empty name.
    Node *createElement(const QString &name);
    Node *createTextNode(const QString &text);
    Node *createComment(const QString &text);
    Node *createCDATASection(const QString &text);
    Node *createProcessingInstruction(const QString &target, const QString &data);
    Node *createAttribute(const QString &name);

    // The root element, and the document type node; nullptr when there is none.
    Node *documentElement() const;
    Node *doctype() const;

    // Off (the default): text nodes made only of blanks, tabs and line breaks are dropped on load
    // and text() trims its result.
    bool preserveWhiteSpace() const { return preserveWhiteSpace_; }
    void setPreserveWhiteSpace(bool preserve) { preserveWhiteSpace_ = preserve; }

    // Reads the file into the document, replacing what it held. Never validates, never resolves or
    // fetches anything outside the file: a file that declares an external entity, or whose document
    // type points at a network location, fails like one that is not well formed. False with
    // parseError() telling why; the document is then empty.
    bool load(const QString &path);
    // The same for bytes already in memory; url names them in the parse error.
    bool loadBytes(const QByteArray &bytes, const QString &url = QString());
    // Reads only the head of a file: the parse ends where the first element named stopElement
    // begins, which is left out with all that follows; the elements still open are kept as read so
    // far. For callers that want a large file's header (a photo list's basic information) without
    // building the tree of its thousands of entries. Fails as load() does on what it did read.
    bool loadHead(const QString &path, const QString &stopElement);
    // Reads a file of many entries one entry at a time, so that a list of thousands never stands
    // whole in memory: atRoot sees the root element once its start tag is read (its attributes, no
    // children), each sees every child element of the root once it has ended (its whole subtree, and
    // the share of the file read so far), after which the entry is freed again. Either answering
    // false ends the parse there, which is no failure. Afterwards the document holds the root alone.
    // Fails as load() does, also when entries before the fault were already handed over.
    struct EntryVisitor
    {
        std::function<bool(const Node *root)> atRoot;
        std::function<bool(const Node *entry, double shareRead)> each;
    };
    bool loadEntries(const QString &path, const EntryVisitor &visitor);
    // Reads no further than the root element's start tag: the root with its attributes, for callers
    // that want a file's version without parsing its body. False when the file fails before that.
    bool loadRoot(const QString &path);
    const ParseError &parseError() const { return parseError_; }

    // What the bytes of the file or bytes last loaded held besides what the parse made of them, in the
    // part the parse read (all of it unless the parse stopped early): the text of an entity
    // declaration ("<!ENTITY"), also where the parse passes over it (a comment), and bytes that the
    // declared Japanese code page could not decode, for which the parse read a substitute. Known after the one parse, so that a caller
    // that refuses such files need not read and decode the file a second time.
    struct ByteFacts
    {
        bool entityText = false;
        bool undecodable = false;
    };
    const ByteFacts &byteFacts() const { return byteFacts_; }

private:
    friend class Node;
    friend class DocumentReader;
    Node *make(NodeType type, const QString &name, const QString &value = QString());
    void clear();
    bool loadFile(const QString &path, const QString &stopElement, const EntryVisitor *visitor);

    // The nodes the document made, in the order made, kept in blocks of many: a delivery file is
    // built of hundreds of thousands of nodes, and a heap allocation and release for each cost more
    // than building and printing them. Blocks stay for the next nodes when nodes are dropped.
    class NodeStore
    {
    public:
        NodeStore() = default;
        ~NodeStore() { truncate(0); }
        NodeStore(const NodeStore &) = delete;
        NodeStore &operator=(const NodeStore &) = delete;

        Node *make(NodeType type, Document *owner, const QString &name, const QString &value);
        size_t size() const { return count_; }
        // Destroys the nodes made after the first `kept`, the last made first.
        void truncate(size_t kept);

    private:
        static constexpr size_t kPerBlock = 512;
        struct Block
        {
            alignas(Node) std::byte bytes[kPerBlock * sizeof(Node)];
        };
        Node *at(size_t i) const { return reinterpret_cast<Node *>(blocks_[i / kPerBlock]->bytes + (i % kPerBlock) * sizeof(Node)); }

        std::vector<std::unique_ptr<Block>> blocks_;
        size_t count_ = 0;
    };
    NodeStore nodes_;
    ParseError parseError_;
    ByteFacts byteFacts_;
    bool preserveWhiteSpace_ = false;
};

} // namespace dt::xml
