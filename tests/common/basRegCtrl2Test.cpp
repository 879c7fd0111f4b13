// The typed registry layer: conversion by stored type, the write's disposition, the product-relative
// pair, the key-access probe and the code page 932 decoding of raw registry text.
#include "common/basRegCtrl2.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace dt;
using dt::registry::Value;
using dt::registry::ValueType;

namespace DT_FILE_LOCAL {

// Checks the registry layer from both sides. Raw values planted with registry::WriteValue or
// SeedValue are read back through ReadRegistryValue and GetRegistryValue, and values written
// through WriteRegistryValue are inspected with the raw registry::ReadValue. The fixture points
// the store at a scratch folder before each of its tests and resets it afterwards, so the order of
// writes matters within a test but not between tests. The decoding test at the end needs no store
// and therefore does without the fixture.
const QString kOther = QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Lumenark\\4.0\\Print");

class basRegCtrl2Test : public ::testing::Test
{
protected:
    void SetUp() override { registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("regctrl"))); }
    void TearDown() override { registry::SetFolder(QString()); }

    // Plants a value with its exact stored type and bytes, going around WriteRegistryValue, which
    // would turn numbers into text.
    static void Store(const QString &name, const Value &v) { registry::WriteValue(HKEY_CURRENT_USER, kOther, name, v); }
};

TEST_F(basRegCtrl2Test, ReadsEachStoredTypeAsTheOlderProgramsDid)
{
    // Text behind an embedded NUL is stored but must not come back: the read ends at "abc".
    Store(QStringLiteral("sz"), Value::Text(QStringLiteral("abc") + QChar(0) + QStringLiteral("tail")));
    Store(QStringLiteral("empty"), Value::Text(QString()));
    Store(QStringLiteral("expand"), Value::Text(QStringLiteral("%TEMP%\\x"), ValueType::ExpandString));
    Store(QStringLiteral("multi"), Value::Text(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0), ValueType::MultiString));
    Store(QStringLiteral("bin"), Value::Bytes(QByteArray("\x01\x02", 2)));
    // The stored bits are read as a signed 32-bit number, so 0xFFFFFFFE comes back as -2.
    Store(QStringLiteral("dword"), Value::DWord(0xFFFFFFFEu));
    // The explicit length is needed because the first byte is zero and would otherwise end the
    // array. Read with the high byte first, 00 00 01 02 gives 0x102.
    Store(QStringLiteral("big"), Value::Bytes(QByteArray("\x00\x00\x01\x02", 4), ValueType::DWordBigEndian));
    // The low byte comes first here: the low half is 1 and the high half 2, giving 0x200000001.
    Store(QStringLiteral("qword"), Value::Bytes(QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8), ValueType::QWord));
    Store(QStringLiteral("shortdword"), Value::Bytes(QByteArray("\x01\x02", 2), ValueType::DWord));
    Store(QStringLiteral("link"), Value::Bytes(QByteArray("x"), ValueType::Link));

    auto read = [](const char *name) { return ReadRegistryValue(HKEY_CURRENT_USER, kOther, QString::fromLatin1(name)); };
    EXPECT_EQ(read("sz"), QVariant(QStringLiteral("abc")));
    // An empty text must still be a string variant; an invalid variant would mean that there is no
    // value.
    EXPECT_EQ(read("empty").typeId(), QMetaType::QString);
    EXPECT_TRUE(read("empty").toString().isEmpty());
    EXPECT_EQ(read("expand"), QVariant(QStringLiteral("%TEMP%\\x")));
    // Unlike plain text, a multi-string keeps its NULs: a, NUL, b, NUL make four characters.
    EXPECT_EQ(read("multi").toString().size(), 4);
    EXPECT_EQ(read("bin"), QVariant(QByteArray("\x01\x02", 2)));
    EXPECT_EQ(read("dword"), QVariant(std::int32_t(-2)));
    EXPECT_EQ(read("big"), QVariant(std::int32_t(0x102)));
    EXPECT_EQ(read("qword"), QVariant(qint64(0x200000001LL)));
    // A DWORD with only two bytes, an unsupported type and an absent name all give an invalid
    // variant.
    for (const char *nothing : {"shortdword", "link", "missing"})
        EXPECT_FALSE(read(nothing).isValid()) << nothing;
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kOther + QStringLiteral("\\none"), QStringLiteral("sz")).isValid());
    EXPECT_FALSE(ReadRegistryValue(HKEY_PERFORMANCE_DATA, kOther, QStringLiteral("sz")).isValid());
}

TEST_F(basRegCtrl2Test, WriteReturnsTheDispositionOfATextWrite)
{
    // This must be the first write, because 1 reports that the key was created; the later text
    // write finds the key and returns 2.
    EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, kOther, QStringLiteral("n"), 20), 1);
    // A binary write returns 0 even though its bytes are stored, as the raw read below shows, so 0
    // alone does not mean failure.
    EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, kOther, QStringLiteral("b"), QByteArray("\x00\xff", 2), kRegistryKindBinary), 0);
    EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, kOther, QStringLiteral("t"), 1.5, kRegistryKindBinary), 2);
    EXPECT_EQ(WriteRegistryValue(HKEY_LOCAL_MACHINE, kOther, QStringLiteral("n"), 20), 0);

    EXPECT_EQ(*registry::ReadValue(HKEY_CURRENT_USER, kOther, QStringLiteral("n")), Value::Text(QStringLiteral("20")));
    EXPECT_EQ(*registry::ReadValue(HKEY_CURRENT_USER, kOther, QStringLiteral("b")), Value::Bytes(QByteArray("\x00\xff", 2)));
    // A kind-3 write of something that is no byte array is stored as text.
    EXPECT_EQ(*registry::ReadValue(HKEY_CURRENT_USER, kOther, QStringLiteral("t")), Value::Text(QStringLiteral("1.5")));
}

TEST_F(basRegCtrl2Test, GetAndSetAddressRootProductAndSection)
{
    SetRegistryValue(QStringLiteral("Lumenark\\4.0"), QStringLiteral("Print"), QStringLiteral("Copies"), 3);
    // Names match regardless of case, and the number 3 comes back as the text "3".
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kOther, QStringLiteral("copies")), QVariant(QStringLiteral("3")));
    EXPECT_EQ(GetRegistryValue(QStringLiteral("Lumenark\\4.0"), QStringLiteral("Print"), QStringLiteral("Copies"), 9),
              QVariant(QStringLiteral("3")));
    // The default is handed back with its own type, here the integer 9 and not the text "9".
    EXPECT_EQ(GetRegistryValue(QStringLiteral("Lumenark\\4.0"), QStringLiteral("Print"), QStringLiteral("None"), 9), QVariant(9));

    // The older-settings conversion reads an App Paths entry with an empty section.
    const QString appPaths = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
    registry::detail::SeedValue(HKEY_LOCAL_MACHINE, appPaths + QStringLiteral("DTMAIN1.EXE"), QStringLiteral("Path"),
                                Value::Text(QStringLiteral("C:\\DT1\\")));
    EXPECT_EQ(GetRegistryValue(QStringLiteral("DTMAIN1.EXE"), QString(), QStringLiteral("Path"), QString(), HKEY_LOCAL_MACHINE, appPaths),
              QVariant(QStringLiteral("C:\\DT1\\")));
}

TEST_F(basRegCtrl2Test, KeyAccessAndPlatform)
{
    const QString appPaths = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\X.EXE");
    registry::detail::SeedValue(HKEY_LOCAL_MACHINE, appPaths, QString(), Value::Text(QStringLiteral("x")));
    WriteRegistryValue(HKEY_CURRENT_USER, kOther, QStringLiteral("n"), 1);

    EXPECT_TRUE(CanOpenRegistryKey(HKEY_CURRENT_USER, kOther, RegistrySetValue));
    EXPECT_TRUE(CanOpenRegistryKey(HKEY_LOCAL_MACHINE, appPaths, RegistryQueryValue));
    EXPECT_FALSE(CanOpenRegistryKey(HKEY_LOCAL_MACHINE, appPaths, RegistrySetValue | RegistryCreateSubKey));
    // The same machine key refuses set-value combined with create-subkey but grants set-value
    // combined with read-control, so the set-value bit alone does not decide the refusal.
    EXPECT_TRUE(CanOpenRegistryKey(HKEY_LOCAL_MACHINE, appPaths, RegistrySetValue | RegistryReadControl));
    EXPECT_FALSE(CanOpenRegistryKey(HKEY_CURRENT_USER, kOther + QStringLiteral("\\none"), RegistryQueryValue));
    // An access mask of 0 succeeds even for an absent key, so it cannot serve as a test of
    // existence.
    EXPECT_TRUE(CanOpenRegistryKey(HKEY_CURRENT_USER, kOther + QStringLiteral("\\none"), 0));
    EXPECT_EQ(GetPlatformId(), 2);
}

TEST(basRegCtrl2, RegistryBytesAreCodePage932TextCutAtTheFirstNul)
{
    // Four bytes form two double-byte characters, then come the NUL and four more bytes, nine in
    // all. The second byte, 0x48, is also an ASCII letter, so the bytes must be decoded in pairs.
    EXPECT_EQ(RegistryBytesToText(QByteArray("\x8d\x48\x8e\x96\0junk", 9)), QStringLiteral("工事"));
    EXPECT_EQ(RegistryBytesToText(QByteArray("abc")), QStringLiteral("abc"));
    EXPECT_EQ(RegistryBytesToText(QByteArray()), QString());
}

} // namespace
