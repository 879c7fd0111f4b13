// Every golden file of the writers validates against the DTD of its document type line, in every
// folder of the install folder's define that carries that DTD; every DTD shipped there parses, and
// every style sheet is well formed. A file that breaks its DTD is caught.
#include "platform/codepage/CodePage932.h"
#include "support/TestEnv.h"
#include "xmlxc/export/DtdCheck.h"

#include <QDir>
#include <gtest/gtest.h>

namespace DT_FILE_LOCAL {

using namespace dt::test;

const QString kGolden = QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden");

TEST(DeliveryDtdTest, EveryGoldenFileValidatesAgainstEachShippedCopyOfItsDtd)
{
    const QStringList golden = QDir(kGolden).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(golden.isEmpty());
    for (const QString &name : golden) {
        const QByteArray xml = dt::test::ReadFile(kGolden + u'/' + name);
        const QString dtd = DtdNameOf(xml);
        ASSERT_FALSE(dtd.isEmpty()) << name.toStdString();
        const QStringList copies = ShippedFiles(u'/' + dtd);
        EXPECT_FALSE(copies.isEmpty()) << name.toStdString() << ": no " << dtd.toStdString() << " in define";
        for (const QString &copy : copies)
            EXPECT_EQ(Validate(xml, copy), QString()) << name.toStdString() << " against " << copy.toStdString();
    }
}

TEST(DeliveryDtdTest, AFileThatBreaksItsDtdIsCaught)
{
    const QByteArray xml = dt::test::ReadFile(kGolden + QStringLiteral("/INDEX_C03.XML"));
    const QString dtd = kDefine + QStringLiteral("/KKC/INDE_C03.DTD");
    ASSERT_EQ(Validate(xml, dtd), QString());
    // Without the guideline element, and with an element the DTD does not know.
    QByteArray broken = xml;
    const QByteArray guideline = dt::codepage::ToCP932(QStringLiteral("  <適用要領基準>土木200406-01</適用要領基準>\r\n"));
    ASSERT_TRUE(broken.contains(guideline));
    broken.replace(guideline, QByteArray());
    EXPECT_NE(Validate(broken, dtd), QString());
    QByteArray extra = xml;
    extra.replace("</constdata>", "<x/></constdata>");
    EXPECT_NE(Validate(extra, dtd), QString());
}

TEST(DeliveryDtdTest, EveryShippedDtdParsesAndEveryStyleSheetIsWellFormed)
{
    const QStringList dtds = ShippedFiles(QStringLiteral(".DTD"));
    // The folders the export takes DTDs from, and a DTD of each family in them.
    for (const char *expected : {"/KKC/INDE_C02.DTD", "/KKEC/INDE_C01.DTD", "/NNC/INDE_C03.DTD", "/NNEC/IND_EC03.DTD",
                                 "/KKBC/IDXC_B01.DTD", "/KKBC/DRAW_B01.DTD", "/PHOTO03.DTD", "/KKC/PHOTO04.DTD"})
        EXPECT_TRUE(dtds.contains(kDefine + QLatin1String(expected))) << expected;
    dt::xml::RegisterShiftJisEncoding();
    for (const QString &path : dtds) {
        const QByteArray bytes = dt::test::ReadFile(path);
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n")) << path.toStdString();
        xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar *>(QFile::encodeName(path).constData()));
        EXPECT_NE(dtd, nullptr) << path.toStdString();
        if (dtd)
            xmlFreeDtd(dtd);
    }
    const QStringList sheets = ShippedFiles(QStringLiteral(".XSL"));
    EXPECT_EQ(sheets.size(), 13);
    for (const QString &path : sheets) {
        dt::xml::Document doc;
        EXPECT_TRUE(doc.load(path)) << path.toStdString() << ": " << doc.parseError().reason.toStdString();
    }
}

} // namespace
