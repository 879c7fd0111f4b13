// Our stand-in for the XML document object the delivery files were built and read with: a small node
// tree with the members the exchange and check code uses, read from disk through libxml2 with the
// network, external entities and DTD loading switched off. Writing a delivery file never goes
// through here: the exchange library prints the tree itself, byte for byte.
#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_set>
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
// loaded again); a node made but never appended is simply not part of the tree. A delivery file is
// built of hundreds of thousands of nodes, so a node is kept small: its children and attributes are
// linked lists through the nodes themselves (no list of its own on the heap), and its name is the
// document's one copy of that name.
class Node
{
public:
    ~Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    // The children or the attributes of a node, walked in order with a range-for; it reads the tree
    // as it stands, so a caller that moves nodes about walks with firstChild/nextSibling instead.
    class List
    {
    public:
        class iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Node *;
            using difference_type = std::ptrdiff_t;
            using pointer = Node *const *;
            using reference = Node *;
            iterator() = default;
            explicit iterator(Node *node) : node_(node) {}
            Node *operator*() const { return node_; }
            iterator &operator++()
            {
                node_ = node_->next_;
                return *this;
            }
            iterator operator++(int)
            {
                iterator was = *this;
                node_ = node_->next_;
                return was;
            }
            bool operator==(const iterator &other) const = default;

        private:
            Node *node_ = nullptr;
        };
        explicit List(Node *first) : first_(first) {}
        iterator begin() const { return iterator(first_); }
        iterator end() const { return iterator(); }
        bool empty() const { return first_ == nullptr; }

    private:
        Node *first_;
    };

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

    List childNodes() const { return List(first_); }
    // The number of children and the child at a position (from 0; nullptr outside the list): both
    // walk the list, for callers that look at a few children of a small node.
    int childCount() const;
    Node *child(int index) const;
    bool hasChildNodes() const { return first_ != nullptr; }
    Node *firstChild() const { return first_; }
    Node *lastChild() const { return last_; }
    Node *parentNode() const { return parent_; }
    // Siblings in the parent's children; an attribute has none. The previous one is found by a walk
    // from the first child: the tree is read forwards, and a link back in every node costs more.
    Node *nextSibling() const { return type_ == NodeType::Attribute ? nullptr : next_; }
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
    List attributes() const { return List(firstAttribute_); }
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
    Node(NodeType type, Document *owner, const QString *name = nullptr, QString value = QString());

private:
    friend class Document;
    friend class DocumentReader;
    bool takesChildren() const;
    bool isAncestorOf(const Node *node) const;
    void collectText(QString &out) const;
    // Links a node that has no place in any list as the last child, or as the last attribute.
    void linkLastChild(Node *child);
    void linkLastAttribute(Node *attribute);

    NodeType type_;
    int line_ = 0;
    Document *owner_;
    const QString *name_; // the document's copy; nullptr for a node without a name
    QString value_;
    Node *parent_ = nullptr;
    Node *first_ = nullptr;
    Node *last_ = nullptr;
    // The next in the parent's children, or for an attribute in its element's attributes.
    Node *next_ = nullptr;
    Node *firstAttribute_ = nullptr;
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
inline constexpr long FileTooLarge = 0x7004;
inline constexpr long ValueTooLarge = 0x7005;
} // namespace parse_error

// The largest file a load takes in: a larger one is refused before a byte of it is read (no delivery
// or settings file comes near it, and a parse of a much larger one ends in a wrong message or none).
inline constexpr qint64 kMaxFileBytes = 100LL * 1024 * 1024;
// The longest value (the text of one node) the parser keeps: libxml2's own limit, told as ours.
inline constexpr qint64 kMaxValueBytes = 10000000;

class Document : public Node
{
public:
    Document();
    ~Document();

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
    // The document's one copy of a name its nodes carry.
    const QString *sharedName(const QString &name);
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

        Node *make(NodeType type, Document *owner, const QString *name, const QString &value);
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
    // The names of the nodes made: a file has a few dozen distinct ones over all its nodes. A set
    // whose members never move, so that nodes can point at them; names stay when nodes are dropped.
    std::unordered_set<QString> names_;
    NodeStore nodes_;
    ParseError parseError_;
    ByteFacts byteFacts_;
    bool preserveWhiteSpace_ = false;
};

} // namespace dt::xml
