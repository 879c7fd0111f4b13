// The document object as the exchange and check code relies on it: building a tree, the text of an
// element beside its comment, white space dropped on load, "Shift_JIS" read as the Windows code
// page, hostile files refused with a reason and a line, nothing fetched and nothing expanded, and a
// long list read one entry at a time.
#include "platform/xml/XmlDom.h"

#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

using namespace dt::xml;

namespace DT_FILE_LOCAL {

QByteArray Sjis(const QString &text) { return dt::codepage::ToCP932(text); }

// The names of the nodes of a list, in order.
QStringList NamesOf(Node::List list)
{
    QStringList names;
    for (const Node *n : list)
        names << n->nodeName();
    return names;
}

TEST(XmlDomTest, ChildrenComeInCallOrderAndMoveWhenAppendedElsewhere)
{
    Document doc;
    Node *root = doc.appendChild(doc.createElement(QStringLiteral("plandata")));
    Node *a = root->appendChild(doc.createElement(QStringLiteral("a")));
    Node *b = root->appendChild(doc.createElement(QStringLiteral("b")));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0), a);
    EXPECT_EQ(a->nextSibling(), b);
    EXPECT_EQ(b->previousSibling(), a);
    EXPECT_EQ(doc.documentElement(), root);

    // Appending a node that has a parent moves it.
    b->appendChild(a);
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(a->parentNode(), b);

    // What cannot go there is refused and changes nothing.
    Document other;
    EXPECT_EQ(root->appendChild(other.createElement(QStringLiteral("x"))), nullptr);
    EXPECT_EQ(a->appendChild(root), nullptr); // an ancestor
    EXPECT_EQ(root->appendChild(doc.createAttribute(QStringLiteral("DTD_version"))), nullptr);
    EXPECT_EQ(doc.createTextNode(QStringLiteral("t"))->appendChild(doc.createElement(QStringLiteral("y"))), nullptr);
    EXPECT_EQ(doc.createElement(QString()), nullptr);
    EXPECT_EQ(root->childCount(), 1);
}

TEST(XmlDomTest, TakingChildrenOutKeepsTheSiblingsOfTheRestLinked)
{
    Document doc;
    Node *root = doc.appendChild(doc.createElement(QStringLiteral("root")));
    Node *nodes[4];
    for (int i = 0; i < 4; ++i)
        nodes[i] = root->appendChild(doc.createElement(QStringLiteral("n%1").arg(i)));
    auto [n0, n1, n2, n3] = nodes;

    EXPECT_EQ(root->removeChild(n1), n1); // from the middle
    EXPECT_EQ(n0->nextSibling(), n2);
    EXPECT_EQ(n2->previousSibling(), n0);
    EXPECT_EQ(root->removeChild(n0), n0); // the first
    EXPECT_EQ(root->firstChild(), n2);
    EXPECT_EQ(n2->previousSibling(), nullptr);
    EXPECT_EQ(root->removeChild(n3), n3); // the last
    EXPECT_EQ(root->lastChild(), n2);
    EXPECT_EQ(n2->nextSibling(), nullptr);
    EXPECT_EQ(n3->parentNode(), nullptr);
    EXPECT_EQ(n3->previousSibling(), nullptr);
    EXPECT_EQ(root->removeChild(n3), nullptr); // no longer a child

    // Taken out, a node goes anywhere again; the last child taken leaves an empty list.
    root->appendChild(n0);
    n0->appendChild(n1);
    EXPECT_EQ(NamesOf(root->childNodes()), QStringList({QStringLiteral("n2"), QStringLiteral("n0")}));
    EXPECT_EQ(root->child(1), n0);
    EXPECT_EQ(root->child(2), nullptr);
    n0->removeChild(n1);
    EXPECT_FALSE(n0->hasChildNodes());
    EXPECT_TRUE(n0->childNodes().empty());
    EXPECT_EQ(n0->lastChild(), nullptr);
    n0->appendChild(n3);
    EXPECT_EQ(n0->firstChild(), n3);

    // Attributes are no one's siblings and no one's children.
    root->setAttribute(QStringLiteral("a"), QStringLiteral("1"));
    root->setAttribute(QStringLiteral("b"), QStringLiteral("2"));
    Node *a = root->getAttributeNode(QStringLiteral("a"));
    EXPECT_EQ(a->nextSibling(), nullptr);
    EXPECT_EQ(root->removeChild(a), nullptr);
    EXPECT_EQ(NamesOf(root->attributes()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(XmlDomTest, AttributesKeepTheirOrderAndANamedItemReplacesInPlace)
{
    Document doc;
    Node *root = doc.appendChild(doc.createElement(QStringLiteral("constdata")));
    Node *version = doc.createAttribute(QStringLiteral("DTD_version"));
    version->setText(QStringLiteral("03"));
    EXPECT_EQ(root->setNamedItem(version), nullptr);
    root->setAttribute(QStringLiteral("b"), QStringLiteral("2"));
    Node *again = doc.createAttribute(QStringLiteral("DTD_version"));
    again->setNodeValue(QStringLiteral("01"));
    EXPECT_EQ(root->setNamedItem(again), version);

    EXPECT_EQ(NamesOf(root->attributes()), QStringList({QStringLiteral("DTD_version"), QStringLiteral("b")}));
    EXPECT_EQ(version->parentNode(), nullptr);
    EXPECT_EQ(root->getAttribute(QStringLiteral("DTD_version")), QStringLiteral("01"));
    EXPECT_EQ(root->getAttribute(QStringLiteral("missing")), QString());
    EXPECT_FALSE(root->hasAttribute(QStringLiteral("missing")));
}

TEST(XmlDomTest, SetTextReplacesTheChildrenOfAnElementByOneTextNode)
{
    Document doc;
    Node *e = doc.appendChild(doc.createElement(QStringLiteral("メディア番号")));
    e->appendChild(doc.createTextNode(QStringLiteral("1")));
    e->appendChild(doc.createComment(QStringLiteral("c")));
    e->setText(QStringLiteral("2"));
    ASSERT_EQ(e->childCount(), 1);
    EXPECT_EQ(e->firstChild()->nodeType(), NodeType::Text);
    EXPECT_EQ(e->text(), QStringLiteral("2"));
}

TEST(XmlDomTest, AnElementsTextLeavesItsCommentOutAndBlankLinesAreDroppedOnLoad)
{
    // The form the check export prints: the file name, then the source path as a comment.
    const QByteArray bytes = Sjis(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n"
        "<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >\r\n"
        "<?xml-stylesheet type=\"text/xsl\" href=\"PLAN_03.XSL\"?>\r\n"
        "<plandata DTD_version=\"03\">\r\n"
        " <施工計画書オリジナルファイル名>\r\n"
        "  PLA01_01.PDF\r\n"
        "  <!--C:\\proj\\PLAN\\ORG\\計画.pdf-->\r\n"
        " </施工計画書オリジナルファイル名>\r\n"
        " <空/>\r\n"
        "</plandata>\r\n"));
    Document doc;
    ASSERT_TRUE(doc.loadBytes(bytes)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.parseError().errorCode, 0);

    ASSERT_EQ(doc.childCount(), 3); // document type, the style-sheet instruction, the root
    Node *type = doc.doctype();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->nodeName(), QStringLiteral("plandata"));
    EXPECT_EQ(NamesOf(type->attributes()), QStringList({QStringLiteral("SYSTEM")}));
    EXPECT_EQ(type->getAttribute(QStringLiteral("SYSTEM")), QStringLiteral("PLAN03.DTD"));
    EXPECT_EQ(doc.child(1)->nodeType(), NodeType::ProcessingInstruction);
    EXPECT_EQ(doc.child(1)->nodeName(), QStringLiteral("xml-stylesheet"));

    Node *root = doc.documentElement();
    ASSERT_EQ(root->childCount(), 2);
    Node *name = root->firstChild();
    ASSERT_EQ(name->childCount(), 2); // the text and the comment; the blank line before the end tag is gone
    EXPECT_EQ(name->text(), QStringLiteral("PLA01_01.PDF"));
    EXPECT_EQ(name->child(1)->nodeType(), NodeType::Comment);
    EXPECT_EQ(name->child(1)->nodeValue(), QStringLiteral("C:\\proj\\PLAN\\ORG\\計画.pdf"));
    EXPECT_EQ(name->line(), 5);
    EXPECT_FALSE(root->child(1)->hasChildNodes());

    Document kept;
    kept.setPreserveWhiteSpace(true);
    ASSERT_TRUE(kept.loadBytes(bytes));
    // Kept, the blank lines are text nodes of their own, and the text is not trimmed.
    Node *keptName = kept.documentElement()->child(1);
    ASSERT_EQ(keptName->nodeName(), QStringLiteral("施工計画書オリジナルファイル名"));
    EXPECT_EQ(keptName->childCount(), 3);
    EXPECT_EQ(keptName->text(), QStringLiteral("\n  PLA01_01.PDF\n  \n "));
}

TEST(XmlDomTest, AShiftJisDeclarationReadsAsTheWindowsCodePage)
{
    // Backslash (not the yen sign), the full-width tilde of 0x8160, an NEC row character, an
    // NEC-selected IBM extension and an IBM extension: each read as Windows reads it.
    const QString value = QStringLiteral("C:\\a～①纊ⅰｱ");
    for (const char *declared : {"Shift_JIS", "shift_jis", "SJIS", "Windows-31J"}) {
        const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"") + declared + "\" ?>\r\n<r>" + Sjis(value) +
                                 "</r>\r\n";
        Document doc;
        ASSERT_TRUE(doc.loadBytes(bytes)) << declared << ": " << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.documentElement()->text(), value) << declared;
    }
}

TEST(XmlDomTest, ALoadTellsAnEntityDeclarationsTextAndBytesTheCodePageCouldNotDecode)
{
    const QByteArray sjisHead = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
    const QByteArray body = "<r>" + Sjis(QStringLiteral("写真")) + "</r>\r\n";
    struct Case
    {
        const char *label;
        QByteArray bytes;
        bool entityText, undecodable;
    } cases[] = {
        {"plain", sjisHead + body, false, false},
        {"declaration in a comment", sjisHead + "<!-- <!ENTITY a \"b\"> -->" + body, true, false},
        {"lone lead byte", sjisHead + "<!-- \x82 -->" + body, false, true},
        {"undefined character", sjisHead + "<!-- \x85\x40 -->" + body, false, true},
        // Only the declared code page counts: a UTF-8 file that names Shift_JIS in a comment is read as UTF-8.
        {"UTF-8 naming Shift_JIS", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- shift_jis -->" + QStringLiteral("<r>写真</r>").toUtf8(),
         false, false},
    };
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("xml-bytes"));
    for (const Case &c : cases) {
        Document whole;
        ASSERT_TRUE(whole.loadBytes(c.bytes)) << c.label;
        EXPECT_EQ(whole.byteFacts().entityText, c.entityText) << c.label;
        EXPECT_EQ(whole.byteFacts().undecodable, c.undecodable) << c.label;

        const QString path = folder + QStringLiteral("/entries.xml");
        dt::test::WriteFile(path, c.bytes);
        Document entries;
        ASSERT_TRUE(entries.loadEntries(path, {})) << c.label;
        EXPECT_EQ(entries.byteFacts().entityText, c.entityText) << c.label;
        EXPECT_EQ(entries.byteFacts().undecodable, c.undecodable) << c.label;
    }
}

TEST(XmlDomTest, AnEntityDeclarationsTextIsSeenAlsoWhereTheFileIsReadInTwoPiecesAcrossIt)
{
    // The parser takes a file in pieces of some kilobytes: the declaration is moved byte by byte
    // across where the first pieces end.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<r><!-- ";
    for (const auto &[from, to] : {std::pair{3900, 4100}, std::pair{7900, 8300}}) {
        for (int at = from; at < to; ++at) {
            const QByteArray bytes = head + QByteArray(at - head.size(), 'x') + "<!ENTITY a \"b\"> --></r>\r\n";
            Document doc;
            ASSERT_TRUE(doc.loadBytes(bytes)) << at;
            ASSERT_TRUE(doc.byteFacts().entityText) << "declaration at byte " << at;
        }
    }
}

TEST(XmlDomTest, AFileThatCannotBeReadGivesAReasonWithItsLine)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        long code;
        int line;
        const char16_t *reasonPart;
    };
    const Case cases[] = {
        {"tags that do not match", Sjis(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<r>\n <a>x</b>\n</r>\n")),
         76, 3, u"終了タグ 'b' が開始タグ 'a' と一致しません。"},
        {"code page bytes declared as UTF-8",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n") + Sjis(QStringLiteral("<a>工事</a>")) + "\n</r>\n", 9, 3,
         u"読めない文字"},
        {"an encoding nobody knows", QByteArray("<?xml version=\"1.0\" encoding=\"x-nowhere\"?>\n<r/>\n"), 32, 1,
         u"'x-nowhere' には対応していません"},
        {"nothing at all", QByteArray(), 4, 0, u"XML 文書が空です。"},
        {"a second root", QByteArray("<r/>\n<s/>\n"), 5, 2, u"余分な内容"},
    };
    for (const Case &c : cases) {
        Document doc;
        EXPECT_FALSE(doc.loadBytes(c.bytes, QStringLiteral("PLAN.XML"))) << c.what;
        EXPECT_EQ(doc.parseError().errorCode, c.code) << c.what;
        EXPECT_EQ(doc.parseError().line, c.line) << c.what;
        EXPECT_TRUE(doc.parseError().reason.contains(QString::fromUtf16(c.reasonPart)))
            << c.what << ": " << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.parseError().url, QStringLiteral("PLAN.XML")) << c.what;
        EXPECT_EQ(doc.documentElement(), nullptr) << c.what;
    }
}

TEST(XmlDomTest, ADeliveredFileReachesNothingOutsideItself)
{
    // A file with a marker that a fetch or an expansion would bring into the document.
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("xml"));
    const QString secret = dt::test::WriteFile(folder + QStringLiteral("/secret.txt"), "MARKER-SECRET");
    // A DTD beside the file that would add an attribute if it were loaded.
    dt::test::WriteFile(folder + QStringLiteral("/PLAN03.DTD"),
                        "<!ELEMENT plandata ANY>\n<!ATTLIST plandata injected CDATA \"MARKER-DTD\">\n");
    const QString url = QStringLiteral("file://") + secret;

    struct Case
    {
        const char *what;
        QByteArray bytes;
        long code;
        int line;
    };
    const Case cases[] = {
        {"an external entity", ("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY s SYSTEM \"" + url.toUtf8() + "\">\n]>\n<r>&s;</r>\n"),
         parse_error::ExternalEntity, 3},
        {"an external parameter entity",
         ("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n <!ENTITY % p SYSTEM \"" + url.toUtf8() + "\">\n %p;\n]>\n<r/>\n"),
         parse_error::ExternalEntity, 3},
        {"a DTD on a web server", QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\">\n<r/>\n"),
         parse_error::NetworkDtd, 2},
        {"a DTD on a network share",
         QByteArray("<?xml version=\"1.0\"?>\n\n<!DOCTYPE r PUBLIC \"-//X//DTD\" \"\\\\server\\share\\x.dtd\">\n<r/>\n"),
         parse_error::NetworkDtd, 3},
    };
    for (const Case &c : cases) {
        Document doc;
        EXPECT_FALSE(doc.loadBytes(c.bytes)) << c.what;
        EXPECT_EQ(doc.parseError().errorCode, c.code) << c.what;
        EXPECT_EQ(doc.parseError().line, c.line) << c.what;
        EXPECT_FALSE(doc.parseError().reason.isEmpty()) << c.what;
        EXPECT_FALSE(doc.parseError().reason.contains(QStringLiteral("MARKER"))) << c.what;
    }

    // The DTD a delivered file names is never loaded: no default attribute comes from it.
    const QString plan = dt::test::WriteFile(folder + QStringLiteral("/PLAN.XML"),
                                             "<?xml version=\"1.0\"?>\n<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >\n<plandata/>\n");
    Document doc;
    ASSERT_TRUE(doc.load(plan)) << doc.parseError().reason.toStdString();
    EXPECT_FALSE(doc.documentElement()->hasAttribute(QStringLiteral("injected")));

    // Internal entities stay references: nothing is expanded, however deep they nest.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"MARKER-ENTITY\">\n";
    for (char level = 'b'; level <= 'j'; ++level) {
        const char below = char(level - 1);
        laughs += QByteArray("<!ENTITY ") + level + " \"" + QByteArray("&") + below + ";" + "&" + below + ";&" + below + ";&" +
                  below + ";&" + below + ";&" + below + ";&" + below + ";&" + below + ";&" + below + ";&" + below + ";\">\n";
    }
    laughs += "]>\n<r>x&j;y</r>\n";
    Document expanded;
    if (expanded.loadBytes(laughs)) {
        EXPECT_EQ(expanded.documentElement()->text(), QStringLiteral("xy"));
        EXPECT_EQ(expanded.documentElement()->child(1)->nodeType(), NodeType::EntityReference);
    }

    Document missing;
    EXPECT_FALSE(missing.load(folder + QStringLiteral("/none.xml")));
    EXPECT_EQ(missing.parseError().errorCode, parse_error::FileUnreadable);
    // A path composed with the stored separators is told as the system writes paths.
    EXPECT_FALSE(missing.load(folder + QStringLiteral("\\DISK1\\PLAN\\PLAN.XML")));
    EXPECT_EQ(missing.parseError().reason,
              QStringLiteral("ファイル '%1' を開けません。")
                  .arg(QDir::toNativeSeparators(folder + QStringLiteral("/DISK1/PLAN/PLAN.XML"))));
}

TEST(XmlDomTest, AHeadOnlyLoadEndsWhereTheFirstEntryBegins)
{
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("xml-head"));
    const QByteArray head = Sjis(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                                "<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">\r\n<photodata>\r\n"
                                                "<基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>\r\n"));
    struct Case
    {
        const char *what;
        QByteArray rest;
    };
    // Whatever follows the first entry is never parsed, even a tail that is not well formed.
    const Case cases[] = {
        {"a whole file", Sjis(QStringLiteral("<写真情報><写真ファイル名>P0000001.JPG</写真ファイル名></写真情報>\r\n</photodata>\r\n"))},
        {"a broken tail", Sjis(QStringLiteral("<写真情報><写真ファイル名>P1</写真</photodata>\r\n"))},
    };
    for (const Case &c : cases) {
        const QString path = dt::test::WriteFile(folder + QStringLiteral("/PHOTO.XML"), head + c.rest);
        Document doc;
        ASSERT_TRUE(doc.loadHead(path, QStringLiteral("写真情報"))) << c.what << ": " << doc.parseError().reason.toStdString();
        ASSERT_NE(doc.doctype(), nullptr) << c.what;
        const Node *root = doc.documentElement();
        ASSERT_NE(root, nullptr) << c.what;
        ASSERT_EQ(root->childCount(), 1) << c.what;
        EXPECT_EQ(root->firstChild()->nodeName(), QStringLiteral("基礎情報")) << c.what;
        EXPECT_EQ(root->firstChild()->text(), QStringLiteral("PHOTO/PIC")) << c.what;
    }
    // A head that is itself broken fails as a whole load does.
    const QString broken = dt::test::WriteFile(folder + QStringLiteral("/BROKEN.XML"),
                                               Sjis(QStringLiteral("<photodata>\r\n<基礎情報></基礎>\r\n<写真情報/></photodata>")));
    Document doc;
    EXPECT_FALSE(doc.loadHead(broken, QStringLiteral("写真情報")));
    EXPECT_EQ(doc.parseError().line, 2);
    EXPECT_EQ(doc.documentElement(), nullptr);
}

#ifdef Q_OS_LINUX
// Bytes this process has read so far, by the kernel's count.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
#endif

TEST(XmlDomTest, AReadThatStopsEarlyReadsTheFileNoFurtherThanItsParse)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the count of bytes read is the Linux kernel's";
#else
    // A photo list of some megabytes: its version, its head and its first entry lie in the first kilobytes.
    QByteArray bytes = Sjis(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                           "<!DOCTYPE photodata SYSTEM \"PHOTO05.DTD\">\r\n<photodata DTD_version=\"05\">\r\n"
                                           "<基礎情報><写真フォルダ名>PHOTO/PIC</写真フォルダ名></基礎情報>\r\n"));
    const QByteArray entry = Sjis(QStringLiteral("<写真情報><写真ファイル名>P0000001.JPG</写真ファイル名><写真タイトル>%1</写真タイトル></写真情報>\r\n")
                                      .arg(QString(200, u'写')));
    while (bytes.size() < 8 * 1024 * 1024)
        bytes += entry;
    bytes += "</photodata>\r\n";
    const QString path = dt::test::WriteFile(dt::test::NewScratchFolder(QStringLiteral("xml-read")) + QStringLiteral("/PHOTO.XML"), bytes);
    ASSERT_GE(BytesReadSoFar(), 0);

    struct Case
    {
        const char *what;
        std::function<bool(Document &)> load;
        bool whole;
    } cases[] = {
        {"root", [&](Document &d) { return d.loadRoot(path); }, false},
        {"head", [&](Document &d) { return d.loadHead(path, QStringLiteral("写真情報")); }, false},
        {"first entry", [&](Document &d) { return d.loadEntries(path, {{}, [](const Node *, double) { return false; }}); }, false},
        {"whole", [&](Document &d) { return d.load(path); }, true},
    };
    for (const Case &c : cases) {
        Document doc;
        const qint64 before = BytesReadSoFar();
        ASSERT_TRUE(c.load(doc)) << c.what << ": " << doc.parseError().reason.toStdString();
        const qint64 read = BytesReadSoFar() - before;
        if (c.whole)
            EXPECT_GE(read, bytes.size()) << c.what;
        else
            EXPECT_LT(read, 256 * 1024) << c.what;
        ASSERT_NE(doc.documentElement(), nullptr) << c.what;
        EXPECT_EQ(doc.documentElement()->getAttribute(QStringLiteral("DTD_version")), QStringLiteral("05")) << c.what;
    }
#endif
}

TEST(XmlDomTest, AnEntryByEntryLoadHandsOverEachChildOfTheRootWholeAndFreesIt)
{
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("xml-entries"));
    const QString path = dt::test::WriteFile(
        folder + QStringLiteral("/PHOTO.XML"),
        Sjis(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<photodata DTD_version=\"03\">\r\n"
                            "<基礎情報><適用要領基準>土木202303-01</適用要領基準></基礎情報>\r\n"
                            "<写真情報><写真ファイル情報><写真ファイル名>P1.JPG</写真ファイル名></写真ファイル情報></写真情報>\r\n"
                            "<!-- a comment between entries -->\r\n"
                            "<写真情報><写真ファイル情報><写真ファイル名>P2.JPG</写真ファイル名></写真ファイル情報></写真情報>\r\n"
                            "</photodata>\r\n")));
    QString version;
    QStringList seen;
    std::vector<double> shares;
    Document doc;
    Document::EntryVisitor visitor;
    visitor.atRoot = [&](const Node *root) {
        version = root->getAttribute(QStringLiteral("DTD_version"));
        EXPECT_FALSE(root->hasChildNodes());
        return true;
    };
    visitor.each = [&](const Node *entry, double share) {
        // Only the entry itself stands below the root: the earlier ones are gone.
        EXPECT_EQ(entry->parentNode()->childCount(), 1);
        seen << entry->nodeName() + u'=' + entry->text();
        shares.push_back(share);
        return true;
    };
    ASSERT_TRUE(doc.loadEntries(path, visitor)) << doc.parseError().reason.toStdString();
    EXPECT_EQ(version, QStringLiteral("03"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("基礎情報=土木202303-01"), QStringLiteral("写真情報=P1.JPG"),
                                 QStringLiteral("写真情報=P2.JPG")}));
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.back(), 0.0);
    EXPECT_LE(shares.back(), 1.0);
    ASSERT_NE(doc.documentElement(), nullptr);
    EXPECT_FALSE(doc.documentElement()->hasChildNodes());

    // A visitor that has read enough ends the parse without a fault; the root alone is read the same way.
    seen.clear();
    visitor.each = [&](const Node *entry, double) {
        seen << entry->nodeName();
        return false;
    };
    EXPECT_TRUE(doc.loadEntries(path, visitor));
    EXPECT_EQ(seen, QStringList{QStringLiteral("基礎情報")});
    ASSERT_TRUE(doc.loadRoot(path));
    EXPECT_EQ(doc.documentElement()->getAttribute(QStringLiteral("DTD_version")), QStringLiteral("03"));
}

TEST(XmlDomTest, AnEntryByEntryLoadFailsAsAWholeLoadDoes)
{
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("xml-entries-bad"));
    struct Case
    {
        const char *what;
        QString text;
        int entries; // handed over before the fault
    };
    const Case cases[] = {
        {"a truncated file",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<photodata>\r\n<写真情報><a>1</a></写真情報>\r\n"
                        "<写真情報><a>2</a></写"),
         1},
        {"an external entity",
         QStringLiteral("<!DOCTYPE photodata [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\r\n<photodata><a>&x;</a></photodata>"), 0},
        {"no root", QStringLiteral("<?xml version=\"1.0\"?>\r\n"), 0},
    };
    for (const Case &c : cases) {
        const QString path = dt::test::WriteFile(folder + QStringLiteral("/BAD.XML"), Sjis(c.text));
        int entries = 0;
        Document doc;
        EXPECT_FALSE(doc.loadEntries(path, {{}, [&](const Node *, double) { return ++entries > 0; }})) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
        Document whole;
        EXPECT_FALSE(whole.load(path)) << c.what;
        EXPECT_FALSE(doc.parseError().reason.isEmpty()) << c.what;
        EXPECT_EQ(doc.parseError().reason, whole.parseError().reason) << c.what;
        EXPECT_EQ(doc.parseError().line, whole.parseError().line) << c.what;
        EXPECT_EQ(doc.documentElement(), nullptr) << c.what;
    }
}

// A file beyond the size limit is refused before it is read, by every kind of load (a sparse file
// takes no room), and a value beyond the parser's limit is told as a value too long, not as memory.
TEST(XmlDomTest, AFileOrAValueTooLargeIsToldAsSuch)
{
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("huge"));
    const QString path = folder + QStringLiteral("/PHOTO.XML");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<photodata DTD_version=\"04\">");
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024));
    }
    const std::function<bool(Document &)> loads[] = {
        [&](Document &d) { return d.load(path); },
        [&](Document &d) { return d.loadRoot(path); },
        [&](Document &d) { return d.loadHead(path, QStringLiteral("写真情報")); },
        [&](Document &d) { return d.loadEntries(path, {[](const Node *) { return true; }, [](const Node *, double) { return true; }}); },
    };
    for (const auto &load : loads) {
        Document doc;
        EXPECT_FALSE(load(doc));
        EXPECT_EQ(doc.parseError().errorCode, dt::xml::parse_error::FileTooLarge);
        EXPECT_EQ(doc.parseError().reason, QStringLiteral("ファイルが大きすぎます（100 MB を超えるファイルは読み込みません）。"));
    }

    Document doc;
    const QByteArray value(dt::xml::kMaxValueBytes + 1024, 'x');
    EXPECT_FALSE(doc.loadBytes("<?xml version=\"1.0\"?>\n<r><a>" + value + "</a></r>\n"));
    EXPECT_EQ(doc.parseError().errorCode, dt::xml::parse_error::ValueTooLarge);
    EXPECT_EQ(doc.parseError().reason, QStringLiteral("値が長すぎます（1 つの値は 10 MB までです）。"));
}

} // namespace
