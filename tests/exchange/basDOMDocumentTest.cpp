// The byte form every delivery file gets from the printer, the element helpers, the escaping that
// keeps a written file well formed, and a write that either lands whole or leaves nothing.
#include "exchange/basDOMDocument.h"

#include "exchange/ExchangeTestSupport.h"
#include "exchange/mdlXmlText.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"

#include <QFile>
#include <QFileInfo>

using namespace dt;

namespace DT_FILE_LOCAL {

// Builds small XML trees, prints or writes them, and compares the outcome with exact lines or
// bytes. Texts are escaped before they enter a tree, by EscapeXml, MakeXmlSafe or the value
// helpers, because the printer writes node values as they stand. The base fixture opens
// EntityConverter, which the conversion checks need, and supplies the scratch folder and the
// database for the table checks.
class DomDocumentTest : public test::ExchangeTest
{
};

// A new printer for each call, so no line or indent state carries over. The bytes are decoded from
// CP932 to let the expectations be readable text.
QString Printed(const xml::Node *node)
{
    DomPrinter printer;
    printer.WriteDomNode(node);
    return codepage::FromCP932(printer.Bytes());
}

TEST_F(DomDocumentTest, ThePrinterGivesEachKindOfElementItsLine)
{
    xml::Document doc;
    xml::Node *root = doc.appendChild(doc.createElement(QStringLiteral("plandata")));
    root->setAttribute(QStringLiteral("DTD_version"), QStringLiteral("03"));
    xml::Node *group = root->appendChild(doc.createElement(QStringLiteral("施工計画書情報")));
    group->appendChild(CreateTextElement(&doc, QStringLiteral("シリアル番号"), QStringLiteral("1")));
    // An empty text still makes a text element, printed as a start and end tag; the element below
    // has no child at all and closes itself.
    group->appendChild(CreateTextElement(&doc, QStringLiteral("空"), QString()));
    group->appendChild(doc.createElement(QStringLiteral("子なし")));
    // The last two arguments add the source path as a comment and put both value and comment on
    // lines of their own, indented one space per level: three here.
    group->appendChild(CreateTextElement(&doc, QStringLiteral("ファイル名"), QStringLiteral("PLA01_01.PDF"),
                                         QStringLiteral("C:\\p\\PLAN\\ORG\\a&b.pdf"), true));
    xml::Node *bare = root->appendChild(doc.createElement(QStringLiteral("属性だけ")));
    bare->setAttribute(QStringLiteral("a"), QStringLiteral("x"));

    EXPECT_EQ(Printed(&doc), QStringLiteral("<plandata DTD_version=\"03\">\r\n"
                                            " <施工計画書情報>\r\n"
                                            "  <シリアル番号>1</シリアル番号>\r\n"
                                            "  <空></空>\r\n"
                                            "  <子なし/>\r\n"
                                            "  <ファイル名>\r\n"
                                            "   PLA01_01.PDF\r\n"
                                            "   <!--C:\\p\\PLAN\\ORG\\a&b.pdf-->\r\n"
                                            "  </ファイル名>\r\n"
                                            " </施工計画書情報>\r\n"
                                            " <属性だけ a=\"x\"/>\r\n"
                                            "</plandata>\r\n"));

    // Text after a nested element with children is written inline: the flag that puts texts on
    // lines of their own is one for the whole print and each element's end clears it.
    xml::Document mixed;
    xml::Node *m = mixed.appendChild(mixed.createElement(QStringLiteral("m")));
    m->appendChild(mixed.createTextNode(QStringLiteral("a")));
    xml::Node *inner = m->appendChild(mixed.createElement(QStringLiteral("i")));
    inner->appendChild(mixed.createElement(QStringLiteral("j")));
    m->appendChild(mixed.createTextNode(QStringLiteral("b")));
    // The "a" has its own indented line, but "b" comes after the end of i, so it stands unindented
    // and runs straight into the closing tag of m.
    EXPECT_EQ(Printed(&mixed), QStringLiteral("<m>\r\n a\r\n <i>\r\n  <j/>\r\n </i>\r\nb</m>\r\n"));
}

TEST_F(DomDocumentTest, ALoadedDocumentPrintsItsTypeInstructionsAndComments)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadBytes("<?xml version=\"1.0\"?>\n<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\">\n<?pi data?>\n"
                              "<!--top-->\n<plandata>&amp;</plandata>\n"));
    // The XML declaration is dropped and the instruction keeps only its target. The parsed
    // ampersand comes out bare, which shows that the printer does no escaping itself.
    EXPECT_EQ(Printed(&doc), QStringLiteral("<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\">\r\n<?pi ?>\r\n<!--top-->\r\n"
                                            "<plandata>&</plandata>\r\n"));
}

TEST_F(DomDocumentTest, TextsAreMadeSafeOnceWhateverPathTheyTook)
{
    struct Case
    {
        // EscapeXml treats each ampersand as plain text, while MakeXmlSafe keeps one that already
        // begins a valid reference. &#xyz; is not one, as x must be followed by hex digits, so
        // both escape it. Control characters other than tab, CR and LF are dropped.
        const char16_t *raw, *escaped, *safe;
    };
    const Case cases[] = {
        {u"a&b<c>\"d'", u"a&amp;b&lt;c&gt;&quot;d&apos;", u"a&amp;b&lt;c&gt;&quot;d&apos;"},
        {u"&amp;&#38;&#x26;", u"&amp;amp;&amp;#38;&amp;#x26;", u"&amp;&#38;&#x26;"},
        {u"&#xyz;&", u"&amp;#xyz;&amp;", u"&amp;#xyz;&amp;"},
        {u"改\r\n行\tと\x01制御", u"改\r\n行\tと制御", u"改\r\n行\tと制御"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EscapeXml(QString::fromUtf16(c.raw)), QString::fromUtf16(c.escaped));
        EXPECT_EQ(MakeXmlSafe(QString::fromUtf16(c.raw)), QString::fromUtf16(c.safe));
    }

    // Through the string engine: its references are kept, nothing is escaped twice.
    EXPECT_EQ(ConvertedValue(QStringLiteral("A&B <1>")), QStringLiteral("A&amp;B &lt;1&gt;"));
    // EntityConverter turns the leading ampersand into &amp; and copies the remaining "amp;",
    // giving &amp;amp;. Another round of escaping would add a third "amp;".
    EXPECT_EQ(ConvertedValue(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    EXPECT_EQ(ConvertedValue(QVariant()), QString());
    EXPECT_EQ(PlainValue(QStringLiteral("R&D")), QStringLiteral("R&amp;D"));

    // Without the engine the texts are still escaped (the user is told once that it is missing).
    ui::ScriptedAnswerer answers;
    // A maker that gives null leaves no engine to open. TearDown clears the maker, so later tests
    // do not inherit it.
    SetStringConverterMaker([] { return std::unique_ptr<QObject>(); });
    OpenStringConverter();
    EXPECT_EQ(ConvertedValue(QStringLiteral("A&B <1>")), QStringLiteral("A&amp;B &lt;1&gt;"));
}

TEST_F(DomDocumentTest, ElementsFromATableTakeEveryNonEmptyValue)
{
    dao::DatabasePtr db = makeDatabase(QStringLiteral("t.db"),
                                       {QStringLiteral("CREATE TABLE tR (ID INTEGER PRIMARY KEY, RosenID INTEGER, Reserve TEXT, vno INTEGER)"),
                                        QStringLiteral("CREATE TABLE tEmpty (Reserve TEXT, vno INTEGER)")});
    // Insertion order differs from vno order, so sorting shows: for RosenID 1 the values come as
    // a&1, b, empty, Null, c, which makes three elements. Row 6 has the lowest vno too, but
    // belongs to RosenID 2.
    db->Execute(QStringLiteral("INSERT INTO tR VALUES (1, 1, 'b', 2), (2, 1, 'a&1', 1), (3, 1, '', 3), (4, 1, NULL, 4), "
                               "(5, 1, 'c', 5), (6, 2, 'z', 1)"));

    struct Case
    {
        const char *what;
        QString table, condition;
        QVariantList values;
        // Asks for one empty element when no value was written; that element is counted, so such a
        // case returns 1.
        bool empty;
        int count;
        QString printed;
    };
    // Rows that exist but hold only empty or Null values are treated like no rows. A missing table
    // differs: it returns 0 and adds nothing, even when the empty element is asked for.
    const Case cases[] = {
        {"rows in order, empty and Null values left out", QStringLiteral("tR"), QStringLiteral("[RosenID]=?"), {1}, true, 3,
         QStringLiteral("<g>\r\n <予備>a&amp;1</予備>\r\n <予備>b</予備>\r\n <予備>c</予備>\r\n</g>\r\n")},
        {"no row, with the empty element", QStringLiteral("tEmpty"), QString(), {}, true, 1,
         QStringLiteral("<g>\r\n <予備></予備>\r\n</g>\r\n")},
        {"no row, without it", QStringLiteral("tEmpty"), QString(), {}, false, 0, QStringLiteral("<g/>\r\n")},
        {"only empty values", QStringLiteral("tR"), QStringLiteral("[ID]=3 OR [ID]=4"), {}, true, 1,
         QStringLiteral("<g>\r\n <予備></予備>\r\n</g>\r\n")},
        {"a table that is not there", QStringLiteral("tMissing"), QString(), {}, true, 0, QStringLiteral("<g/>\r\n")},
    };
    for (const Case &c : cases) {
        xml::Document doc;
        xml::Node *g = doc.appendChild(doc.createElement(QStringLiteral("g")));
        EXPECT_EQ(AppendElementsFromTable(&doc, QStringLiteral("予備"), db, g, c.table, QStringLiteral("Reserve"), c.condition,
                                          QStringLiteral("[vno]"), c.empty, c.values),
                  c.count)
            << c.what;
        EXPECT_EQ(Printed(&doc), c.printed) << c.what;
    }
    xml::Document doc;
    // Without a parent nothing can be appended, so the count is 0 although the table has rows.
    EXPECT_EQ(AppendElementsFromTable(&doc, QStringLiteral("予備"), db, nullptr, QStringLiteral("tR"), QStringLiteral("Reserve"),
                                      QString(), QString(), true),
              0);
}

TEST_F(DomDocumentTest, AFileIsWrittenWholeInShiftJisOrNotAtAll)
{
    xml::Document doc;
    xml::Node *root = doc.appendChild(doc.createElement(QStringLiteral("plandata")));
    // Both ～ and ① have CP932 codes, 81 60 and 87 40, which the byte comparison below spells out.
    xml::Node *name = root->appendChild(CreateTextElement(&doc, QStringLiteral("名称"), QStringLiteral("～工事①")));

    const QString path = folder + QStringLiteral("/PLAN.XML");
    const QStringList header = {QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>"),
                                QStringLiteral("<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >")};
    QString failure;
    ASSERT_TRUE(WriteXmlFile(path, header, &doc, QStringLiteral("PLAN.XML"), &failure)) << failure.toStdString();
    EXPECT_EQ(test::ReadFile(path),
              QByteArray("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >\r\n"
                         "<plandata>\r\n <\x96\xBC\x8F\xCC>\x81\x60\x8D\x48\x8E\x96\x87\x40</\x96\xBC\x8F\xCC>\r\n</plandata>\r\n"));

    // A character Shift_JIS cannot write is refused with the element that holds it, never a "?".
    name->setText(QStringLiteral("𠮷野家"));
    // 𠮷 lies outside the basic plane and takes two QString units, so the message has to quote the
    // pair whole, not one half.
    EXPECT_FALSE(WriteXmlFile(path, header, &doc, QStringLiteral("PLAN.XML"), &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("「名称」"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("「𠮷」"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("PLAN.XML"))) << failure.toStdString();
    EXPECT_EQ(test::ReadFile(path).left(5), QByteArray("<?xml")); // the earlier file is untouched

    // A file that cannot be written reports the failure and leaves nothing behind.
    name->setText(QStringLiteral("x"));
    // The text can be encoded again, so the absent folder is the only cause of failure.
    EXPECT_FALSE(WriteXmlFile(folder + QStringLiteral("/missing/PLAN.XML"), header, &doc, QStringLiteral("PLAN.XML"), &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("書き込めませんでした"))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/missing/PLAN.XML")));

    EXPECT_FALSE(SaveDomToFile(nullptr, path));
    // No header is passed here, so the file starts directly with the root element and replaces the
    // earlier one.
    ASSERT_TRUE(SaveDomToFile(&doc, path));
    EXPECT_EQ(test::ReadFile(path), QByteArray("<plandata>\r\n <\x96\xBC\x8F\xCC>x</\x96\xBC\x8F\xCC>\r\n</plandata>\r\n"));
}

TEST_F(DomDocumentTest, ASourcePathSurvivesTheCommentThatCarriesIt)
{
    // XML allows neither two hyphens in a row inside a comment nor one at its end. The literal %2D
    // has to come back as those three characters, not as a hyphen.
    for (const QString &path : {QStringLiteral("C:\\p\\PLAN\\ORG\\計画-1.pdf"), QStringLiteral("/p/a--b%2D.pdf"),
                                QStringLiteral("/p/ends-"), QStringLiteral("?odd")}) {
        const QString comment = SourcePathComment(path);
        EXPECT_FALSE(comment.contains(QStringLiteral("--"))) << path.toStdString();
        EXPECT_FALSE(comment.endsWith(u'-')) << path.toStdString();
        EXPECT_EQ(PathFromSourceComment(comment), path);

        // And through a written and read file.
        xml::Document doc;
        doc.appendChild(CreateTextElement(&doc, QStringLiteral("f"), QStringLiteral("X.PDF"), comment, true));
        xml::Document back;
        // Printed gives no declaration, and without one the parser would take the CP932 bytes for
        // UTF-8.
        ASSERT_TRUE(back.loadBytes(codepage::ToCP932(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>") + Printed(&doc))));
        // Child 0 is the file name text, child 1 the comment.
        EXPECT_EQ(PathFromSourceComment(back.documentElement()->child(1)->nodeValue()), path);
    }
    // Single hyphens inside a path need no change, so ordinary paths stay readable.
    EXPECT_EQ(SourcePathComment(QStringLiteral("C:\\p\\a-b.pdf")), QStringLiteral("C:\\p\\a-b.pdf"));
}

} // namespace
