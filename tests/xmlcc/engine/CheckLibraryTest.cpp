// The check library's own pieces: its switch for the automatic conversion and the notice of what
// the converter changed, and the record lists of other documents and original files.
#include "xmlcc/XmlccTestSupport.h"
#include "common/mdlStringConv.h"
#include "platform/ui/MessageSeam.h"
#include "support/StubStringConverter.h"
#include "xmlcc/engine/CheckRecords.h"
#include "xmlcc/engine/mdlCheckLibrary.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// Notes the conversion type it was asked for; a type other than 0 "changes" the text.
class TypeNotingConverter : public StubStringConverter
{
    Q_OBJECT
public:
    // Static because the converter is created through the maker and the tests hold no pointer to
    // it; -1 means that no conversion has been asked for yet.
    static inline int lastType = -1;
    // The text comes back as it was; only the note claims a change, and it is empty for
    // OriginalString.
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption type, int, ConvertStringFlags) override
    {
        lastType = int(type);
        NewText = SrcText;
        note_ = type == ConvertTypeOption::OriginalString ? QString() : QStringLiteral("全角文字を半角に変換しました。");
        return 1;
    }
};

class CheckLibraryTest : public XmlccTest
{
protected:
    void SetUp() override
    {
        XmlccTest::SetUp();
        // The maker has to be in place before CreateStringConverter() runs, so that the noting
        // converter is the one in use.
        SetStringConverterMaker([] { return std::unique_ptr<QObject>(new TypeNotingConverter); });
        CreateStringConverter();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the converter is closed before its maker is taken away, and the
        // base class goes last.
        CloseStringConverter();
        SetStringConverterMaker({});
        SetAutoConvertTest({});
        XmlccTest::TearDown();
    }
};

TEST_F(CheckLibraryTest, TheLibrarysOwnSwitchDecidesWhetherTextsAreConverted)
{
    // Nothing is stored yet, so this is the default: conversion is on.
    EXPECT_TRUE(IsCheckAutoConvert());
    ConvertText(QStringLiteral("Ａ"), ConvertTypeOption::NumberOnly, 0, ConvertStringFlags::rsNormal);
    EXPECT_EQ(TypeNotingConverter::lastType, 1);

    StoreText(QStringLiteral("Options"), QStringLiteral("AutoConvert"), QStringLiteral("0"));
    EXPECT_FALSE(IsCheckAutoConvert());
    ConvertText(QStringLiteral("Ａ"), ConvertTypeOption::NumberOnly, 0, ConvertStringFlags::rsNormal);
    // With the switch off the text still passes through the converter, but as type 0, which leaves
    // it alone.
    EXPECT_EQ(TypeNotingConverter::lastType, 0);
    // The last argument, true, overrules the stored switch, and the requested type 1 reaches the
    // converter again.
    ConvertText(QStringLiteral("Ａ"), ConvertTypeOption::NumberOnly, 0, ConvertStringFlags::rsNormal, true);
    EXPECT_EQ(TypeNotingConverter::lastType, 1);
}

TEST_F(CheckLibraryTest, TheConversionNoticeIsShownOnlyWhenSomethingChanged)
{
    // Collects the messages sent through the seam, so that the test can count and read them.
    ui::ScriptedAnswerer answers;
    ConvertText(QStringLiteral("a"), ConvertTypeOption::OriginalString, 0, ConvertStringFlags::rsNormal);
    ShowConversionMessage(ui::Seam());
    EXPECT_TRUE(answers.messages.isEmpty());

    ConvertText(QStringLiteral("Ａ"), ConvertTypeOption::NumberOnly, 0, ConvertStringFlags::rsNormal);
    ShowConversionMessage(ui::Seam());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("文字の自動変換"));
    // The fixed introduction is followed by the converter's own note.
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("要領・基準(案)に沿わない文字が存在したため自動変換されました。\r\n\r\n詳細:\r\n"
                             "全角文字を半角に変換しました。"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
}

TEST(CheckRecords, ListsKeepTheirRecordsUnderTheirKeys)
{
    COthrsInfos documents;
    COthrsInfo *first = documents.Add(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key, QStringLiteral("K3"));
    EXPECT_EQ(first->OthrsID, 3);
    // An ID already in the list is refused with null and the first record stays, so callers must
    // test the result of Add.
    EXPECT_EQ(documents.Add(3), nullptr);
    EXPECT_EQ(documents.Count(), 1);
    // Keys are found without regard to case.
    EXPECT_EQ(documents.Item(QStringLiteral("k3")), first);

    CSubFolderInfos folders;
    EXPECT_EQ(folders.Item(QStringLiteral("K9")), nullptr);
    CSubFolderInfo *folder = folders.Add(1);
    ASSERT_NE(folder, nullptr);
    // Each folder record carries a document list of its own. The pointer must not be used after
    // the Remove below.
    EXPECT_NE(folder->OthrsInfo.Add(1), nullptr);
    folders.Remove(QStringLiteral("K1"));
    EXPECT_EQ(folders.Count(), 0);

    COrgFileInfo2s files;
    // An empty key may repeat, so both unnamed files are kept, while the key "1" is accepted once
    // only.
    EXPECT_NE(files.Add(QString()), nullptr);
    EXPECT_NE(files.Add(QString()), nullptr);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_NE(files.Add(QStringLiteral("1")), nullptr);
    EXPECT_EQ(files.Add(QStringLiteral("1")), nullptr);
    // A number is a position counted from 1 and a string is a key: the record with key "1" is the
    // third. A position past the end gives null.
    EXPECT_EQ(files.Item(3), files.Item(QStringLiteral("1")));
    EXPECT_EQ(files.Item(4), nullptr);
}

} // namespace
} // namespace dt::test

#include "CheckLibraryTest.moc"
