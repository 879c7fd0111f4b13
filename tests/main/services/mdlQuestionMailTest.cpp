// The support question mail: its subject and body line by line, the system's name by the version
// tables, and the mail link it opens.
#include <gtest/gtest.h>

#include "platform/shell/Desktop.h"
#include "common/basShell.h"
#include "services/OSVersionEx.h"
#include "services/mdlQuestionMail.h"
#include "support/QtPrinters.h"

#include <QUrlQuery>
#include <cstring>

using namespace dt;

TEST(QuestionMail, TheBodyDescribesTheSystemAndEndsWithTheClosingLineWithoutALineEnd)
{
    // The platform id keeps its default here, which leads to the full printer list. The copies
    // made further down change it to reach the other two forms of the body.
    SupportMailFacts facts;
    facts.product = QStringLiteral("Tiverlo Dovetrace 3.0");
    facts.revision = 12;
    facts.system = QStringLiteral("Debian GNU/Linux 12 (bookworm) ");
    // The last number holds the driver version, major in the high byte and minor in the low one,
    // printed as two decimal digits: 0x030A gives 3 and 10, so "3.10". Without a number the
    // parentheses are left out. A second text that differs from the name is written before it, and
    // one that equals it is not repeated. The true flag puts ◎ at the end of the line.
    facts.printers = {{QStringLiteral("office"), QStringLiteral("複合機 3F"), false, 0x0400},
                      {QStringLiteral("plotter"), QStringLiteral("plotter"), true, 0x030A},
                      {QStringLiteral("pdf"), QString(), false}};
    EXPECT_EQ(SupportMailSubject(facts), QStringLiteral("お問い合わせ 【Tiverlo Dovetrace 3.0】"));
    // The system text ends in a space, which has to survive in front of the line end. Nothing in
    // the body is trimmed.
    EXPECT_EQ(SupportMailBody(facts),
              QStringLiteral("［お問い合わせ内容］\r\n※こちらにご記入ください\r\n\r\n\r\n\r\n［システム情報］\r\n"
                             "　ソフトウェア： Tiverlo Dovetrace 3.0 (.12)\r\n"
                             "　OSの種類：　　 Debian GNU/Linux 12 (bookworm) \r\n"
                             "　プリンタ名：\r\n"
                             "    複合機 3F, office (4.00)\r\n"
                             "    plotter (3.10) ◎\r\n"
                             "    pdf\r\n"
                             "\r\n※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。"));

    // Without printers the printer line still ends.
    SupportMailFacts none = facts;
    none.printers.clear();
    EXPECT_TRUE(SupportMailBody(none).contains(QStringLiteral("　プリンタ名：\r\n\r\n※お客様")));

    // The Windows 95 family names the current printer alone, on the printer line.
    SupportMailFacts older = facts;
    // The plotter is picked by its flag and not by its place, as it is second in the list. Its
    // version and the ◎ mark are left out in this form.
    older.platformId = 1;
    EXPECT_TRUE(SupportMailBody(older).endsWith(
        QStringLiteral("　プリンタ名：plotter\r\n\r\n※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。")));

    // Without a version object: no subject, and the closing line alone after one empty line; the
    // link then has no subject part.
    SupportMailFacts unknown = facts;
    unknown.platformId = 0;
    EXPECT_TRUE(SupportMailSubject(unknown).isEmpty());
    EXPECT_EQ(SupportMailBody(unknown), QStringLiteral("\r\n※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。"));
    EXPECT_FALSE(ComposeMailLink(QStringLiteral("support@example.jp"), SupportMailSubject(unknown), SupportMailBody(unknown))
                     .contains(QStringLiteral("subject")));
}

TEST(QuestionMail, TheWindowsVersionIsNamedByTheVersionTable)
{
    // Builds a version record from the fields the naming looks at; arguments left out stand for an
    // empty service pack and zeros.
    const auto record = [](quint32 platform, quint32 major, quint32 minor, const char *servicePack = "",
                           quint8 productType = 0, quint16 suites = 0, quint32 productInfo = 0) {
        OSVersionRecord r;
        r.size = 156;
        r.platformId = platform;
        r.major = major;
        r.minor = minor;
        // strncpy writes no terminator when the source fills the limit, so the limit stops one
        // byte short of the field.
        std::strncpy(r.csdVersion.data(), servicePack, r.csdVersion.size() - 1);
        r.productType = productType;
        r.suiteMask = suites;
        r.productInfoType = productInfo;
        return r;
    };
    const struct
    {
        // Rows that differ in one value show what decides. " c " is matched without its spaces and
        // in either case. For 5.1 the suite bits come before the metrics: metric 87 gives Embedded
        // with 0x40 set and Media Center without it. Product types 1 and 3 select the workstation
        // and server names.
        OSVersionRecord record;
        int metric; // the one desktop metric that answers non-zero (0: none)
        const char *name;
    } cases[] = {
        {record(1, 4, 0, " c "), 0, "Windows 95 OSR2"},
        {record(1, 4, 0, "B"), 0, "Windows 95"},
        {record(1, 4, 10, " A"), 0, "Windows 98 Second Edition"},
        {record(1, 4, 10, "b"), 0, "Windows 98 Second Edition"},
        {record(1, 4, 10, "C"), 0, "Windows 98"},
        {record(1, 4, 90), 0, "Windows Millennium Edition"},
        {record(2, 4, 0), 0, "Windows NT 4.0"},
        {record(2, 5, 0, "", 1), 0, "Windows 2000 Professional"},
        {record(2, 5, 0, "", 3), 0, "Windows 2000 Server"},
        {record(2, 5, 0, "", 2), 0, "Windows 2000"},
        {record(2, 5, 1, "", 1, 0x200), 0, "Windows XP Home Edition"},
        {record(2, 5, 1, "", 1, 0x40), 87, "Windows XP Embedded"},
        {record(2, 5, 1, "", 1), 87, "Windows XP Media Center Edition"},
        {record(2, 5, 1, "", 1), 86, "Windows XP Tablet Edition"},
        {record(2, 5, 1, "", 1), 88, "Windows XP Starter Edition"},
        {record(2, 5, 1, "Service Pack 3", 1), 0, "Windows XP Professional"},
        {record(2, 5, 1, "", 2), 0, "Windows XP"},
        {record(2, 5, 2, "", 3), 89, "Windows Server 2003 R2"},
        {record(2, 5, 2, "", 3), 0, "Windows Server 2003"},
        {record(2, 5, 2, "", 1), 0, "Windows XP Professional x64 Edition"},
        {record(2, 5, 2, "", 2), 0, ""}, // a domain controller without R2
        {record(2, 6, 0, "", 1, 0, 6), 0, "Windows Vista Business"},
        {record(2, 6, 0, "", 3, 0, 0xABCDABCD), 0, "(Unlicensed)"},
        {record(2, 6, 1, "", 1, 0, 6), 0, ""}, // 7 and later
        {record(2, 10, 0, "", 1, 0, 48), 0, ""},
        {record(0, 0, 0), 0, ""},
    };
    for (const auto &c : cases) {
        const int answering = c.metric;
        // The metric lookup is passed in, so the names don't depend on the machine the test runs
        // on. It answers 1 for the row's own index and 0 for the others.
        const OSVersionEx version(c.record, [answering](int index) { return index == answering ? 1 : 0; });
        EXPECT_EQ(version.OSName(), QString::fromUtf8(c.name))
            << c.record.platformId << " " << c.record.major << "." << c.record.minor << " " << c.record.csdVersion.data();
    }

    // The service-pack text ends at its first zero byte; the field is readable byte by byte.
    const OSVersionEx xp(record(2, 5, 1, "Service Pack 3", 1), {});
    // The lookup given to this object is empty, so OSName has to cope without one; the name comes
    // out as if no metric had answered.
    EXPECT_EQ(xp.OSName() + QLatin1Char(' ') + xp.CSDVersion(), QStringLiteral("Windows XP Professional Service Pack 3"));
    EXPECT_EQ(xp.CSDVersionBinary(0), 'S');
    // "Service Pack 3" has 14 characters at indexes 0 to 13, so index 14 is the zero byte that
    // ends it. Index 128 lies beyond the text and reads as 0 too.
    EXPECT_EQ(xp.CSDVersionBinary(14), 0);
    EXPECT_EQ(xp.CSDVersionBinary(128), 0);
}

TEST(QuestionMail, TheProductTypesOfVersion6AreNamedByTheirTable)
{
    const struct
    {
        // 0 has a name of its own, while a value outside the table gives an empty text: 26 is the
        // first after the unbroken run, and 0xABCDABCD is named although it lies far above it.
        quint32 value;
        const char *name;
    } cases[] = {
        {0, "Windows Vista (Unknown Product)"},
        {1, "Windows Vista Ultimate"},
        {2, "Windows Vista Home Basic"},
        {3, "Windows Vista Home Premium"},
        {4, "Windows Vista Enterprise"},
        {5, "Windows Vista Home Basic N"},
        {6, "Windows Vista Business"},
        {7, "Windows Server \"Longhorn\" (Full installation)"},
        {8, "Windows Server \"Longhorn\", Datacenter Edition (Full installation)"},
        {9, "Small Business Server"},
        {10, "Windows Server \"Longhorn\", Enterprise Edition (Full installation)"},
        {11, "Windows Vista Starter Edition"},
        {12, "Windows Server \"Longhorn\", Datacenter Edition (Server Core installation)"},
        {13, "Windows Server \"Longhorn\" (Server Core installation)"},
        {14, "Windows Server \"Longhorn\", Enterprise Edition (Server Core installation)"},
        {15, "Windows Server \"Longhorn\", Enterprise Edition for Itanium-based Systems"},
        {16, "Windows Vista Business N"},
        {17, "Web Server Edition"},
        {18, "Cluster Server Edition"},
        {19, "Home Server Edition"},
        {20, "Storage Server Express Edition"},
        {21, "Storage Server Standard Edition"},
        {22, "Storage Server Workgroup Edition"},
        {23, "Storage Server Enterprise Edition"},
        {24, "Server for Small Business Edition"},
        {25, "Small Business Server Premium Edition"},
        {0xABCDABCD, "(Unlicensed)"},
        {26, ""},
        {0xFFFFFFFF, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetProductInfoName(6, c.value), QString::fromUtf8(c.name)) << c.value;
    // Only asked of versions above 5.
    EXPECT_TRUE(GetProductInfoName(5, 1).isEmpty());
}

TEST(QuestionMail, TheMailIsOpenedAsALinkWithItsSubjectAndBody)
{
    // Has to exist before the mail is sent, since it records the link that would otherwise go to
    // the desktop.
    shell::RecordingDesktop desktop;
    SendQuestionMail(nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl link = desktop.opened[0];
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(link);
    // Collected a second time from the same machine, so the expected texts follow its real system
    // and printers instead of fixed ones.
    const SupportMailFacts facts = CollectSupportMailFacts();
    // FullyDecoded turns all percent escapes back, line ends included; the default decoding may
    // leave some encoded and the texts would differ.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), SupportMailSubject(facts));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), SupportMailBody(facts));
    // Trimmed because a description of nothing but spaces would count as text.
    EXPECT_FALSE(GetOSDescription().trimmed().isEmpty());
}
