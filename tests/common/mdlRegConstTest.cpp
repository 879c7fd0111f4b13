// Application settings: defaults only for missing values, numbers stored as text, and the leading
// number of whatever is stored.
#include "common/mdlRegConst.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace dt;
using dt::registry::Value;

namespace DT_FILE_LOCAL {

// Checks how application settings are stored and read back, in a scratch registry folder that each
// test gets afresh. Values go in through WriteAppSetting, or straight into the registry where the
// stored type matters. The same value is then read by several readers, which shows where they
// agree and where a missing, empty or oversized value makes them differ.
class mdlRegConstTest : public ::testing::Test
{
protected:
    void SetUp() override { registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("regconst"))); }
    void TearDown() override { registry::SetFolder(QString()); }
};

TEST_F(mdlRegConstTest, MissingGivesTheDefaultButEmptyStaysEmpty)
{
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1), QVariant(1));
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1), 1);
    // With no default given, a missing value reads as 0.
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvert")), 0);

    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), QString());
    // Letter case does not matter in a value's name: autoconvert finds what was written as
    // AutoConvert.
    const QVariant read = ReadAppSetting(QStringLiteral("Options"), QStringLiteral("autoconvert"), 1);
    EXPECT_EQ(read.typeId(), QMetaType::QString);
    EXPECT_TRUE(read.toString().isEmpty());
    // The value exists and is empty, so its leading number is 0 and the default of 1 stays unused.
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1), 0);
}

TEST_F(mdlRegConstTest, WritesNumbersAsTheirText)
{
    // The result matches the length of the stored text: 1 is stored as one character and 20 as
    // two.
    EXPECT_EQ(WriteAppSetting(QStringLiteral("Window"), QStringLiteral("Left"), 1), 1);
    EXPECT_EQ(WriteAppSetting(QStringLiteral("Window"), QStringLiteral("Top"), 20), 2);
    // Read below the settings functions, to see the stored type itself: text and not a number.
    EXPECT_EQ(*registry::ReadValue(HKEY_CURRENT_USER, AppSettingsKey(QStringLiteral("Window")), QStringLiteral("Left")),
              Value::Text(QStringLiteral("1")));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Window"), QStringLiteral("Top")), QVariant(QStringLiteral("20")));
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Window"), QStringLiteral("Top")), 20);
    EXPECT_EQ(AppSettingsKey(QStringLiteral("Common")), QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\Common"));
}

TEST_F(mdlRegConstTest, NumericReadersTakeTheLeadingNumber)
{
    struct Case { const char *stored; std::int32_t asLong; double asDouble; };
    // Each read passes 5 as the default, so the 0 for abc and for the empty text comes from the
    // stored value. Reading a long rounds halves to even, 2.5 to 2 and 3.5 to 4. The oversized
    // number makes only the long reader fall back to 5; the double and single readers still return
    // it.
    const Case cases[] = {
        {"20", 20, 20},       {"12abc", 12, 12},   {"abc", 0, 0},      {"", 0, 0},
        {"2.5", 2, 2.5},      {"3.5", 4, 3.5},     {"-7.25mm", -7, -7.25},
        {"99999999999", 5, 99999999999.0}, // too large for 32 bits: the default
    };
    for (const auto &c : cases) {
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("V"), QString::fromLatin1(c.stored));
        EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("V"), 5), c.asLong) << c.stored;
        EXPECT_DOUBLE_EQ(ReadAppSettingDouble(QStringLiteral("Options"), QStringLiteral("V"), 5), c.asDouble) << c.stored;
        EXPECT_FLOAT_EQ(ReadAppSettingSingle(QStringLiteral("Options"), QStringLiteral("V"), 5), float(c.asDouble)) << c.stored;
    }
}

TEST_F(mdlRegConstTest, AnIntegerStoredByAnotherProgramReadsAsThatNumber)
{
    // WriteAppSetting would store text, so the number is written directly. As an unsigned 32-bit
    // value -3 is kept as 4294967293, and all readers have to turn it back into a signed number.
    registry::WriteValue(HKEY_CURRENT_USER, AppSettingsKey(QStringLiteral("xmlchk")), QStringLiteral("PLDataCheck"),
                         Value::DWord(std::uint32_t(-3)));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), 1), QVariant(std::int32_t(-3)));
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), 1), -3);
    EXPECT_DOUBLE_EQ(ReadAppSettingDouble(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), 1), -3.0);
}

} // namespace
