// The conversion client against a recording converter: the type that reaches it with automatic
// conversion on, off and forced, and what happens when no converter can be made.
#include "common/mdlStringConv.h"

#include "platform/ui/MessageSeam.h"
#include "support/StubStringConverter.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace DT_FILE_LOCAL {

// Feeds the conversion client a fake converter and looks at what the client passes on. Each
// conversion appends a Call to a static list and returns the text in brackets, so a test sees the
// arguments that arrived and that the answer came from the converter. The client keeps its maker,
// its automatic-conversion test and its message target for the whole process, so SetUp installs
// them before opening the converter and TearDown clears them after closing it.
struct Call
{
    QString text;
    dt::ConvertTypeOption type;
    int maxBytes;
    dt::ConvertStringFlags flags;
};

class RecordingConverter : public dt::test::StubStringConverter
{
public:
    // Static because the maker gives each converter away to the client, and the tests hold no
    // pointer to it.
    static inline QList<Call> calls;

    int ConvertString(QString &NewText, const QString &SrcText, dt::ConvertTypeOption ConvertType, int MaxLength,
                      dt::ConvertStringFlags Flags) override
    {
        calls.append({SrcText, ConvertType, MaxLength, Flags});
        NewText = QStringLiteral("[") + SrcText + QStringLiteral("]");
        note_ = QStringLiteral("note of ") + SrcText;
        return 1;
    }
    // Differs from the 0 that is reported without a converter, so a test can tell which of the two
    // answered.
    int LastResult() const override { return -1; }
};

class StringConvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingConverter::calls.clear();
        // The user is told of a missing converter once; without this reset an earlier test could
        // have used that message up.
        dt::detail::ResetConverterNotice();
        dt::SetStringConverterMaker([] { return std::make_unique<RecordingConverter>(); });
        // Reads the member at the time of the call, so a test can change autoConvert halfway. It
        // holds a pointer to the fixture and therefore has to be removed in TearDown.
        dt::SetAutoConvertTest([this] { return autoConvert; });
        dt::SetConverterFeedback(&dt::ui::Seam()); // as a library's window layer names it
        dt::OpenStringConverter();
    }
    void TearDown() override
    {
        dt::CloseStringConverter();
        dt::SetStringConverterMaker({});
        dt::SetAutoConvertTest({});
        dt::SetConverterFeedback(nullptr);
    }
    bool autoConvert = true;
};

using dt::ConvertStringFlags;
using dt::ConvertTypeOption;

TEST_F(StringConvTest, TypeFallsBackToOriginalWhenAutomaticConversionIsOffUnlessForced)
{
    autoConvert = false;
    EXPECT_EQ(dt::ConvertText("abc", ConvertTypeOption::WideCharAlphabetNumber, 254, ConvertStringFlags::rsKeepCRLF),
              "[abc]");
    // The last argument forces the requested type through although automatic conversion is still
    // off.
    dt::ConvertText("abc", ConvertTypeOption::WideCharAlphabetNumber, 254, ConvertStringFlags::rsKeepCRLF, true);
    autoConvert = true;
    dt::ConvertText("abc", ConvertTypeOption::WideCharAlphabetNumber, 254, ConvertStringFlags::rsNormal);
    // Supplies its own type, limit and flags: calls[3] carries the original type even with
    // automatic conversion on.
    dt::ConvertTextPlain("x");

    const auto &calls = RecordingConverter::calls;
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].type, ConvertTypeOption::OriginalString);
    EXPECT_EQ(calls[0].maxBytes, 254);
    EXPECT_EQ(calls[0].flags, ConvertStringFlags::rsKeepCRLF);
    EXPECT_EQ(calls[1].type, ConvertTypeOption::WideCharAlphabetNumber);
    EXPECT_EQ(calls[2].type, ConvertTypeOption::WideCharAlphabetNumber);
    EXPECT_EQ(calls[3].type, ConvertTypeOption::OriginalString);
    EXPECT_EQ(calls[3].maxBytes, 0);
    EXPECT_EQ(calls[3].flags, ConvertStringFlags::rsSystemToXml);

    // The notes are those of the last conversion only, not gathered over the four calls.
    EXPECT_EQ(dt::GetConversionMessages(), "note of x");
    EXPECT_EQ(dt::GetConversionResult(), -1);
}

TEST_F(StringConvTest, WithoutAConverterTheUserIsToldOnceAndTextsAreStillCut)
{
    dt::SetStringConverterMaker([] { return std::unique_ptr<QObject>(new QObject); }); // not a converter
    // SetUp has already opened a recording converter, so the client must be opened again for the
    // new maker to take effect.
    dt::OpenStringConverter();
    dt::ui::ScriptedAnswerer answers;

    // The limit is in bytes, and these characters count two each: two of them fill 4 of the 5
    // bytes, and the third would need a sixth, so it is dropped whole and not split.
    EXPECT_EQ(dt::ConvertText(QStringLiteral("あいうえお"), ConvertTypeOption::WideCharAlphabetNumber, 5,
                              ConvertStringFlags::rsNormal),
              QStringLiteral("あい"));
    // A limit of 0 means no cut.
    EXPECT_EQ(dt::ConvertText(QStringLiteral("abc"), ConvertTypeOption::OriginalString, 0, ConvertStringFlags::rsNormal),
              "abc");
    // Two conversions went without a converter, but only one message was shown.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, dt::ui::Icon::Warning);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("再インストール")));
    EXPECT_EQ(dt::GetConversionMessages(), "");
    EXPECT_EQ(dt::GetConversionResult(), 0);
}

TEST_F(StringConvTest, FirstConversionAfterAFailedStartTriesOnceMore)
{
    int made = 0;
    dt::SetStringConverterMaker([&made]() -> std::unique_ptr<QObject> {
        // Null on the first call only. Opening uses that up, and the first conversion asks the
        // maker again and gets a working converter.
        return ++made == 1 ? nullptr : std::make_unique<RecordingConverter>();
    });
    dt::OpenStringConverter(); // fails
    EXPECT_EQ(dt::ConvertText("a", ConvertTypeOption::OriginalString, 0, ConvertStringFlags::rsNormal), "[a]");
    // Exactly two: one attempt by the opening and one by the conversion.
    EXPECT_EQ(made, 2);
}

TEST(StringConvPending, FlagIsKeptUntilCleared)
{
    EXPECT_FALSE(dt::IsConversionPending());
    dt::SetConversionPending(true);
    EXPECT_TRUE(dt::IsConversionPending());
    // The flag lasts beyond a test, so it is left cleared as it was found.
    dt::SetConversionPending(false);
    EXPECT_FALSE(dt::IsConversionPending());
}

TEST(TrimZeros, TrailingAndLeadingZeros)
{
    EXPECT_EQ(dt::TrimTrailingZeros("1.500"), "1.5");
    // Zeros come off the end with no regard to a decimal point, so 100 becomes 1.
    EXPECT_EQ(dt::TrimTrailingZeros("100"), "1");
    EXPECT_EQ(dt::TrimLeadingZeros("007"), "7");
    EXPECT_EQ(dt::TrimLeadingZeros("0.5"), "0.5");
    // One zero stays where no other digit would be left before the point or the end: 000 gives 0,
    // and 00.5 gives 0.5.
    EXPECT_EQ(dt::TrimLeadingZeros("000"), "0");
    EXPECT_EQ(dt::TrimLeadingZeros("00.5"), "0.5");
}

} // namespace

