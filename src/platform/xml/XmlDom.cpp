// The node tree of our document object: making nodes, moving them about, attributes and the text
// content with the document object's white-space rule. Reading files is in XmlReader.cpp.
#include "platform/xml/XmlDom.h"

#include <new>

namespace dt::xml {

namespace {

// These four characters are all that XML counts as white space. QString::trimmed() would also
// strip the ideographic space U+3000, which is content here.
bool IsXmlBlank(QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

QString TrimXmlBlanks(const QString &text)
{
    // For " ab " begin stops at 1 and end at 3, so mid(1, 2) gives "ab". In a text of blanks alone
    // begin reaches end, the second loop never runs and the result is empty.
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsXmlBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsXmlBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

Node::Node(NodeType type, Document *owner, const QString *name, QString value)
    : type_(type), owner_(owner), name_(name), value_(std::move(value))
{
}

QString Node::nodeName() const
{
    switch (type_) {
    case NodeType::Text:
        return QStringLiteral("#text");
    case NodeType::CDataSection:
        return QStringLiteral("#cdata-section");
    case NodeType::Comment:
        return QStringLiteral("#comment");
    case NodeType::Document:
        return QStringLiteral("#document");
    case NodeType::DocumentFragment:
        return QStringLiteral("#document-fragment");
    default:
        return name_ ? *name_ : QString();
    }
}

void Node::setNodeValue(const QString &value)
{
    switch (type_) {
    case NodeType::Attribute:
    case NodeType::Text:
    case NodeType::CDataSection:
    case NodeType::Comment:
    case NodeType::ProcessingInstruction:
        value_ = value;
        break;
    default:
        break;
    }
}

void Node::collectText(QString &out) const
{
    // Comments and processing instructions fall through to the next test and add nothing.
    if (type_ == NodeType::Text || type_ == NodeType::CDataSection) {
        out += value_;
        return;
    }
    if (type_ != NodeType::Element && type_ != NodeType::Document && type_ != NodeType::DocumentFragment)
        return;
    for (const Node *c = first_; c; c = c->next_)
        c->collectText(out);
}

QString Node::text() const
{
    QString out;
    switch (type_) {
    case NodeType::Element:
    case NodeType::Document:
    case NodeType::DocumentFragment:
    case NodeType::Text:
    case NodeType::CDataSection:
        collectText(out);
        break;
    default:
        out = value_;
        break;
    }
    // A CDATA section asked directly keeps its blanks, but its parent does not: a section holding
    // " a " gives " a " itself, while an element holding only that section gives "a".
    if (type_ == NodeType::CDataSection || (owner_ && owner_->preserveWhiteSpace_))
        return out;
    return TrimXmlBlanks(out);
}

void Node::setText(const QString &text)
{
    if (type_ != NodeType::Element && type_ != NodeType::Document && type_ != NodeType::DocumentFragment) {
        setNodeValue(text);
        return;
    }
    // The old children are only unlinked; the document still owns them, so pointers to them stay
    // valid until it drops its nodes.
    while (first_)
        removeChild(first_);
    // An empty text still adds a node, so hasChildNodes() is true afterwards.
    if (owner_)
        appendChild(owner_->createTextNode(text));
}

int Node::childCount() const
{
    int count = 0;
    for (const Node *c = first_; c; c = c->next_)
        ++count;
    return count;
}

Node *Node::child(int index) const
{
    if (index < 0)
        return nullptr;
    Node *c = first_;
    for (; c && index > 0; --index)
        c = c->next_;
    return c;
}

bool Node::takesChildren() const
{
    switch (type_) {
    case NodeType::Element:
    case NodeType::Document:
    case NodeType::DocumentFragment:
        return true;
    default:
        return false;
    }
}

bool Node::isAncestorOf(const Node *node) const
{
    // The walk starts at the node itself, so a node counts as its own ancestor; that is how
    // appendChild refuses to put a node inside itself.
    for (const Node *p = node; p; p = p->parent_) {
        if (p == this)
            return true;
    }
    return false;
}

Node *Node::appendChild(Node *child)
{
    // Both refusals come before anything is unlinked, so a refused child stays where it was.
    if (!child || child->owner_ != owner_ || !takesChildren())
        return nullptr;
    if (child->type_ == NodeType::Attribute || child->type_ == NodeType::Document || child->isAncestorOf(this))
        return nullptr;
    // Must precede linkLastChild, which overwrites parent_ and next_ and would leave the old
    // parent's list pointing into the new one. A child already under this node simply moves to the
    // end.
    if (child->parent_)
        child->parent_->removeChild(child);
    linkLastChild(child);
    return child;
}

void Node::linkLastChild(Node *child)
{
    child->parent_ = this;
    child->next_ = nullptr;
    (last_ ? last_->next_ : first_) = child;
    last_ = child;
}

void Node::linkLastAttribute(Node *attribute)
{
    attribute->parent_ = this;
    attribute->next_ = nullptr;
    // end points at the link to fill, either firstAttribute_ or the last attribute's next_, so an
    // empty list needs no case of its own.
    Node **end = &firstAttribute_;
    while (*end)
        end = &(*end)->next_;
    *end = attribute;
}

Node *Node::previousSibling() const
{
    // An attribute has its element as parent but is not among the children, so the walk below
    // would run past the end of the list looking for it.
    if (!parent_ || type_ == NodeType::Attribute || parent_->first_ == this)
        return nullptr;
    Node *previous = parent_->first_;
    while (previous->next_ != this)
        previous = previous->next_;
    return previous;
}

Node *Node::removeChild(Node *child)
{
    if (!child || child->parent_ != this || child->type_ == NodeType::Attribute)
        return nullptr;
    // Found while the child is still linked, since the search follows next_. Removing B from A, B
    // makes A the last child; removing an only child leaves first_ and last_ both null.
    Node *previous = child->previousSibling();
    (previous ? previous->next_ : first_) = child->next_;
    if (last_ == child)
        last_ = previous;
    child->parent_ = child->next_ = nullptr;
    return child;
}

Node *Node::getAttributeNode(const QString &name) const
{
    for (Node *a = firstAttribute_; a; a = a->next_) {
        if (*a->name_ == name)
            return a;
    }
    return nullptr;
}

QString Node::getAttribute(const QString &name) const
{
    const Node *a = getAttributeNode(name);
    return a ? a->value_ : QString();
}

void Node::setAttribute(const QString &name, const QString &value)
{
    if (type_ != NodeType::Element || !owner_)
        return;
    // An existing attribute keeps its node and its place in the order; only the value changes.
    if (Node *a = getAttributeNode(name)) {
        a->value_ = value;
        return;
    }
    if (Node *a = owner_->createAttribute(name)) {
        a->value_ = value;
        setNamedItem(a);
    }
}

Node *Node::setNamedItem(Node *attribute)
{
    // An attribute that already sits on an element is refused, not moved as appendChild moves a
    // child.
    if (type_ != NodeType::Element || !attribute || attribute->type_ != NodeType::Attribute ||
        attribute->owner_ != owner_ || attribute->parent_)
        return nullptr;
    // Names are the document's one copy each: the same name is the same pointer.
    for (Node **link = &firstAttribute_; *link; link = &(*link)->next_) {
        Node *a = *link;
        if (a->name_ == attribute->name_) {
            attribute->parent_ = this;
            // The successor is taken over before the old attribute's links are cleared; replacing
            // b in a, b, c keeps the new one between a and c.
            attribute->next_ = a->next_;
            *link = attribute;
            a->parent_ = a->next_ = nullptr;
            return a;
        }
    }
    linkLastAttribute(attribute);
    return nullptr;
}

// The document is its own owner, so the owner checks in appendChild and text() work on it as on
// any node.
Document::Document() : Node(NodeType::Document, this) {}

Document::~Document() = default;

Node *Document::NodeStore::make(NodeType type, Document *owner, const QString *name, const QString &value)
{
    // True when every block is full: at 0 nodes with no block, at 512 with one. After truncate the
    // count is lower, so the kept blocks are filled again first.
    if (count_ == blocks_.size() * kPerBlock)
        blocks_.push_back(std::unique_ptr<Block>(new Block)); // left uninitialised: each node is built in place
    Node *node = new (at(count_)) Node(type, owner, name, value);
    // Counted only once built, so truncate never destroys a node whose constructor threw.
    ++count_;
    return node;
}

void Document::NodeStore::truncate(size_t kept)
{
    // Nodes are built in place, so their destructors are called by hand; the blocks stay
    // allocated.
    while (count_ > kept)
        at(--count_)->~Node();
}

const QString *Document::sharedName(const QString &name)
{
    // insert gives the copy already there for a known name, and a set's members keep their address
    // when it grows. setNamedItem relies on this when it compares pointers.
    return &*names_.insert(name).first;
}

Node *Document::make(NodeType type, const QString &name, const QString &value)
{
    return nodes_.make(type, this, name.isEmpty() ? nullptr : sharedName(name), value);
}

void Document::clear()
{
    // Children first: they are owned by nodes_, which goes last.
    first_ = last_ = firstAttribute_ = nullptr;
    // Every node pointer handed out before this dangles afterwards. The names and the white-space
    // setting are kept.
    nodes_.truncate(0);
    parseError_ = ParseError{};
    byteFacts_ = ByteFacts{};
}

Node *Document::createElement(const QString &name)
{
    return name.isEmpty() ? nullptr : make(NodeType::Element, name);
}

Node *Document::createTextNode(const QString &text) { return make(NodeType::Text, QString(), text); }

Node *Document::createComment(const QString &text) { return make(NodeType::Comment, QString(), text); }

Node *Document::createCDATASection(const QString &text) { return make(NodeType::CDataSection, QString(), text); }

Node *Document::createProcessingInstruction(const QString &target, const QString &data)
{
    return target.isEmpty() ? nullptr : make(NodeType::ProcessingInstruction, target, data);
}

Node *Document::createAttribute(const QString &name)
{
    return name.isEmpty() ? nullptr : make(NodeType::Attribute, name);
}

Node *Document::documentElement() const
{
    for (Node *c = first_; c; c = c->next_) {
        if (c->nodeType() == NodeType::Element)
            return c;
    }
    return nullptr;
}

Node *Document::doctype() const
{
    for (Node *c = first_; c; c = c->next_) {
        if (c->nodeType() == NodeType::DocumentType)
            return c;
    }
    return nullptr;
}

} // namespace dt::xml
