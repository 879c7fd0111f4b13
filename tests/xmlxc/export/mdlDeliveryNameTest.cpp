// Delivery names over serials, sequences and extensions, and where the naming range ends.
#include "xmlxc/export/mdlDeliveryName.h"
#include "xmlxc/export/mdlXMLExport.h"

#include <gtest/gtest.h>

using namespace dt;

TEST(DeliveryNameTest, SerialsSequencesAndExtensionsMakeTheName)
{
    struct Case
    {
        const char16_t *stored;
        std::int64_t serial, sequence;
        const char16_t *prefix;
        const char16_t *name; // nullptr: no name can be made
    };
    const Case cases[] = {
        {u"施工計画.pdf", 5, 1, u"PLA", u"PLA05_01.PDF"},
        {u"盤図.xls", 12, 1, u"FCL", u"FCL12_01.XLS"},
        {u"a.pdf", 0, 1, u"PLA", u"PLA00_01.PDF"},
        {u"a.pdf", 7, 99, u"PLA", u"PLA07_99.PDF"},
        {u"a.pdf", 100, 1, u"PLA", u"PLAA0_01.PDF"},
        {u"a.pdf", 109, 1, u"PLA", u"PLAA9_01.PDF"},
        {u"a.pdf", 110, 1, u"PLA", u"PLAB0_01.PDF"},
        {u"a.pdf", 359, 1, u"PLA", u"PLAZ9_01.PDF"},
        {u"a.pdf", 360, 1, u"PLA", nullptr},
        {u"a.pdf", 5, 100, u"PLA", u"PLA05_A0.PDF"},
        {u"a.pdf", 5, 360, u"PLA", nullptr},
        {u"a.pdf", -1, 1, u"PLA", nullptr},
        {u"REPORT", 1, 1, u"PLA", u"PLA01_01.REPORT"},
        {u"plan.final.pdf", 1, 1, u"PLA", u"PLA01_01.PDF"},
        {u"図面.Jww", 1, 2, u"FCL", u"FCL01_02.JWW"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> name =
            MakeDeliveryFileName(QString::fromUtf16(c.stored), c.serial, c.sequence, QString::fromUtf16(c.prefix), 2, 2);
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << c.serial << "/" << c.sequence;
        else
            EXPECT_EQ(name.value_or(QStringLiteral("(none)")), QString::fromUtf16(c.name)) << c.serial << "/" << c.sequence;
    }
    EXPECT_EQ(MakeNumberCode(1000, 3).value_or(QString()), QStringLiteral("A00"));
    EXPECT_EQ(MakeNumberCode(3599, 3).value_or(QString()), QStringLiteral("Z99"));
    EXPECT_FALSE(MakeNumberCode(3600, 3).has_value());
}

TEST(DeliveryNameTest, TheSoftwareTextsAndTheDivisionOfAnEmptyTarget)
{
    EXPECT_EQ(GetAppVersionText(), QStringLiteral("Version 3.0"));
    EXPECT_FALSE(ResolveDivideMode(true, QString()));
}
