// The layer-name rule over the four layer tables, and the character check over the code page's
// machine-dependent rows.
#include "sxf/CCheckLayer.h"
#include "sxf/CCheckString.h"
#include "sxf/mdlLayerDef.h"

#include <gtest/gtest.h>

namespace dt::sxf {
namespace DT_FILE_LOCAL {

struct VerdictCase
{
    std::int32_t code;
    const char *name;
    std::int32_t verdict;
};

TEST(LayerRule, VerdictsUnderEachStandard)
{
    using namespace layer_verdict;
    const VerdictCase cases[] = {
        {5, "C-BGD-TXT", Permitted},   {5, "c-bgd-txt", Permitted},  {5, "C-WORK", Consult},
        {5, "X-BGD", NotPermitted},    {5, "C-BGD-XYZ", NotPermitted}, {5, "", NotPermitted},
        {5, "C-STR-STR7", Permitted},  {5, "C-STR-STRD", Permitted}, {5, "C-STR-STR0", NotPermitted},
        {5, "C-STR-STR", NotPermitted},   {5, "C-STR-STR12", NotPermitted}, {5, "c-str-strz", Permitted},
        {5, "S-", NotPermitted},       {5, "M-DCR-HCH3", Permitted},
        // The telecommunication tables hold patterns where the civil one holds plain names.
        {3, "C-EEQP-TXT1", Permitted}, {3, "C-BGD-DIM", NotPermitted}, {6, "D-MEC-OTRZ", Permitted},
        {8, "S-CBL-ACON", Permitted},  {3, "C-BGD-EXST", NotPermitted},
        // The agriculture rules add their own marks.
        {7, "D-DCR-MAK5", Permitted},  {5, "D-DCR-MAK5", NotPermitted}, {7, "C-BGD-EXS1", NotPermitted},
        // Unknown codes are judged by the civil table; the work layer needs consultation in all.
        {0, "S-BGD", Permitted},       {4, "S-BGD-EXS1", Permitted}, {9, "X-ABC", NotPermitted},
        {1, "C-WORK", Consult},        {2, "C-WORK", Consult},       {3, "C-WORK", Consult},
        {6, "C-WORK", Consult},        {7, "C-WORK", Consult},       {8, "C-WORK", Consult},
    };
    for (const VerdictCase &c : cases) {
        CCheckLayer rule;
        rule.setStandardType(c.code);
        EXPECT_EQ(rule.Check(QString::fromUtf8(c.name)), c.verdict) << "code " << c.code << " " << c.name;
    }
}

TEST(LayerRule, AddedLayersCountAsWrittenAndOnlyWhenCounted)
{
    CCheckLayer rule;
    rule.setStandardType(5);
    rule.setAddLayers({QStringLiteral("C-MYLAYER")}); // no count yet: ignored
    EXPECT_EQ(rule.Check(QStringLiteral("C-MYLAYER")), layer_verdict::NotPermitted);

    rule.setLayerCount(1);
    rule.setAddLayers({QStringLiteral("C-MYLAYER"), QStringLiteral("WORK")});
    EXPECT_EQ(rule.Check(QStringLiteral("C-MYLAYER")), layer_verdict::Permitted);
    EXPECT_EQ(rule.Check(QStringLiteral("c-mylayer")), layer_verdict::NotPermitted);
    // A table verdict comes first: the work layer still asks for consultation.
    rule.setAddLayers({QStringLiteral("C-WORK")});
    EXPECT_EQ(rule.Check(QStringLiteral("C-WORK")), layer_verdict::Consult);
}

TEST(LayerRule, TablesHoldTheirListedNamesAndOneConsultName)
{
    struct Expect
    {
        int base, names;
    };
    for (const Expect e : {Expect{kBaseCivil, 66}, Expect{kBaseTelecom, 133}, Expect{kBaseAgriculture, 54},
                           Expect{kBaseAgricultureTelecom, 133}}) {
        const LayerTable &table = LayerTableOf(e.base);
        EXPECT_EQ(table.PrefixCount, 4);
        EXPECT_EQ(table.NameCount, e.names) << e.base;
        ASSERT_EQ(table.ConsultFlags.size(), static_cast<std::size_t>(e.names));
        int consult = 0;
        for (std::size_t i = 0; i < table.ConsultFlags.size(); ++i)
            if (table.ConsultFlags[i]) {
                ++consult;
                EXPECT_EQ(table.Names[static_cast<qsizetype>(i)], QStringLiteral("-WORK"));
            }
        EXPECT_EQ(consult, 1);
    }
    LayerTable none;
    LoadLayerTable(none, 11000);
    EXPECT_EQ(none.NameCount, 0);
}

TEST(CharacterCheck, ListsEachMachineDependentCharacterOnceInOrder)
{
    struct Case
    {
        QString text, answer;
    };
    const Case cases[] = {
        {QStringLiteral("①②①"), QStringLiteral("「①」「②」")},
        {QStringLiteral("平面図 1:500 ｶﾅ Ａ"), QString()},      // ordinary and single-byte characters
        {QStringLiteral("㈱髙ⅰⅠ"), QStringLiteral("「㈱」「髙」「ⅰ」「Ⅰ」")}, // NEC row 13, IBM extensions
        {QString(QChar(0xE000)), QStringLiteral("「\uE000」")}, // the user-defined area
        {QStringLiteral("😀∀"), QString()},                      // no code in the code page, or not in the rows
    };
    for (const Case &c : cases) {
        CCheckString check;
        EXPECT_EQ(check.Check(c.text), c.answer) << c.text.toStdString();
    }
    CCheckString once;
    EXPECT_EQ(once.Check(QStringLiteral("①")), QStringLiteral("「①」"));
    EXPECT_EQ(once.Check(QStringLiteral("②①")), QStringLiteral("「②」"));
}

TEST(CharacterCheck, RangeBoundsAreIncluded)
{
    for (int code : {0x8540, 0x889E, 0xED40, 0xEEFC, 0xFA40, 0xFC4B, 0xF040, 0xF9FC})
        EXPECT_TRUE(IsMachineDependentCode(code)) << std::hex << code;
    for (int code : {0x853F, 0x889F, 0xED3F, 0xEEFD, 0xFC4C, 0xF03F, 0x82A0})
        EXPECT_FALSE(IsMachineDependentCode(code)) << std::hex << code;
}

} // namespace
} // namespace dt::sxf
