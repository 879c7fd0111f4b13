// The naming rules of delivery files, by table: names that pass and names that fail each rule.
#include "xmlcc/engine/mdlFileNameRules.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

TEST(FileNameRules, EachRuleMatchesTheWholeNameCaseSensitively)
{
    const struct
    {
        // The rules share one signature, so a row can hold any of them and a new name needs only a
        // new row.
        bool (*rule)(const QString &);
        const char *name;
        bool passes;
    } cases[] = {
        {IsMeetFileName, "M0001_01.PDF", true},   {IsMeetFileName, "m0001_01.pdf", false},
        {IsMeetFileName, "M0001_1.PDF", false},   {IsMeetFileName, "M0001_0A.PDF", false},
        {IsMeetFileName, "M0001_A1.PDF", true},   {IsMeetFileName, "M0001_01.", false},
        {IsMeetFileName, "M0001_01.PDF.BAK", true}, {IsMeetFileName, "", false},
        {IsDrawingFileName, "D0PL001Z.P21", true}, {IsDrawingFileName, "X0PL001Z.P21", false},
        {IsDrawingFileName, "D0P1001Z.P21", false}, {IsDrawingFileName, "SAGE0010.SFC", true},
        {IsDrawingFileName, "d0PL001Z.P21", false}, {IsDrawingFileName, "D0PL001Z", false},
        {IsPlanFileName, "PLA01_01.XLS", true},    {IsPlanFileName, "PLAZ9_Z9.DOC", true},
        {IsPlanFileName, "PLA01_01", false},       {IsPlanFileName, "PRG01_01.XLS", false},
        {IsFacilityFileName, "FCL01_01.PDF", true}, {IsFacilityFileName, "FCL1A_01.PDF", false},
        {IsPrgFileName, "PRG01_01.XLS", true},     {IsPrgFileName, "PLA01_01.XLS", false},
        {IsChkFileName, "CHK01_01.XLS", true},     {IsChkFileName, "chk01_01.xls", false},
        {IsPlanFileName, "", false},               {IsDrawingFileName, "", false},
    };
    // A failed row does not stop the loop, and the name is printed to identify it.
    for (const auto &c : cases)
        EXPECT_EQ(c.rule(QString::fromLatin1(c.name)), c.passes) << c.name;
}

} // namespace
} // namespace dt::test
