// The walk of a drawing check over a reader that answers from a script: the order of reading, what
// is collected from each record, and how failures of the reader end the walk.
#include "platform/codepage/CodePage932.h"
#include "sxf/Check_SXF.h"

#include <gtest/gtest.h>
#include <cstring>
#include <utility>

namespace dt::sxf {
namespace DT_FILE_LOCAL {

// Runs CheckSxf over scripted drawings instead of files and compares its findings, and the calls
// it made, with what each script should give. A test fills a Script and passes it to Check, which
// hands a ScriptReader over it to a new CheckSxf and returns the result with the findings. The
// reader serves tables, assemblies and features from the script and logs calls back into it, so
// the test can examine them after the reader is gone. Features belong to the assembly read last,
// and GetData to the feature read last, so those calls depend on their order.
struct ScriptFeature
{
    QByteArray kind, text;
};
struct ScriptAssembly
{
    QByteArray name;
    std::int32_t kind = 0;
    std::vector<ScriptFeature> features;
};

// Owned by the test and only referenced by the reader, which keeps pointers into `assemblies`; the
// lists there must not change while a check runs.
struct Script
{
    int openAnswer = 0;
    std::vector<QByteArray> layers;
    // Indexed by assembly type less one, as types count from 1.
    std::vector<ScriptAssembly> assemblies[3];
    // Each Close takes the first answer and removes it; once the list is empty, Close answers 0.
    std::vector<int> closeAnswers = {0};
    bool neverEnd = false; // the reader fails every read without setting an end flag
    // What the check asked, in order.
    QStringList calls;
};

class ScriptReader : public SxfReader
{
public:
    explicit ScriptReader(Script &script) : s_(script) {}

    int Open(const QString &) override
    {
        s_.calls << QStringLiteral("open");
        return s_.openAnswer;
    }
    int ReadTable(int table, TableRecord &record, std::int32_t &endFlag) override
    {
        // Returns before logging, so a check that keeps asking does not grow the log.
        if (s_.neverEnd)
            return 0;
        // Reads of one table in a row are logged once: three layers take four reads, the last
        // finding the end, but leave a single "table" entry.
        if (s_.calls.isEmpty() || s_.calls.back() != QStringLiteral("table %1").arg(table))
            s_.calls << QStringLiteral("table %1").arg(table);
        if (table != kLayerTable || layer_ >= s_.layers.size()) {
            endFlag = 1;
            return 0;
        }
        Fill(record.name, kNameBytes, s_.layers[layer_++]);
        return 1;
    }
    int ReadAssemblyName(int type, AssemblyRecord &record, std::int32_t &) override
    {
        // Ignores `neverEnd`, so a scripted assembly is still delivered and the check gets as far
        // as its endless feature loop.
        auto &list = s_.assemblies[type - 1];
        // The end of a type is told by -1 alone; the end flag is left untouched and the failed
        // read is not logged.
        if (next_[type - 1] >= list.size())
            return -1;
        current_ = &list[next_[type - 1]++];
        // Each assembly starts again at its own first feature.
        feature_ = 0;
        s_.calls << QStringLiteral("assembly %1").arg(type);
        Fill(record.name, kNameBytes, current_->name);
        record.kind = current_->kind;
        return 1;
    }
    int ReadNextFeature(char *kind, unsigned char *feature, int featureBytes, std::int32_t &endFlag) override
    {
        if (s_.neverEnd)
            return 0;
        if (feature_ >= current_->features.size()) {
            endFlag = 1;
            return 0;
        }
        last_ = &current_->features[feature_++];
        // Copies no terminating NUL, so the caller has to clear the buffer between reads, or a
        // shorter kind would keep the tail of a longer one.
        std::memcpy(kind, last_->kind.constData(), static_cast<std::size_t>(last_->kind.size()));
        // The text goes where the record of this kind holds it, and only if the whole field fits
        // the buffer. A kind not in the table leaves the buffer as it was.
        for (const FixedTextRecord &r : kFixedTextRecords)
            if (last_->kind == r.kind && r.textOffset + kNameBytes <= featureBytes)
                Fill(reinterpret_cast<char *>(feature) + r.textOffset, kNameBytes, last_->text);
        return 1;
    }
    void GetData(const char *kind, FeatureData &data) override
    {
        s_.calls << QStringLiteral("data %1").arg(QLatin1String(kind));
        Fill(data.text, kNameBytes, last_->text);
    }
    int Close() override
    {
        s_.calls << QStringLiteral("close");
        const int answer = s_.closeAnswers.empty() ? 0 : s_.closeAnswers.front();
        if (!s_.closeAnswers.empty())
            s_.closeAnswers.erase(s_.closeAnswers.begin());
        return answer;
    }

private:
    // Cuts the text at the field's width and adds no NUL: a text that fills the field has no
    // terminator, and a shorter one ends only where the caller's buffer is already zero.
    static void Fill(char *field, int width, const QByteArray &text)
    {
        std::memcpy(field, text.constData(), static_cast<std::size_t>(std::min<qsizetype>(text.size(), width)));
    }

    Script &s_;
    std::size_t layer_ = 0, next_[3] = {}, feature_ = 0;
    const ScriptAssembly *current_ = nullptr;
    const ScriptFeature *last_ = nullptr;
};

struct Outcome
{
    bool read;
    SxfFindings findings;
};

Outcome Check(Script &script, std::int32_t code = 5)
{
    // The check owns the reader and destroys it on return; the script stays with the test.
    CheckSxf check(std::make_unique<ScriptReader>(script));
    check.setStandardType(code);
    Outcome run{};
    run.read = check.CheckFile(QStringLiteral("/drawings/D0PL001Z.SFC"), run.findings);
    return run;
}

QByteArray Sjis(const QString &text)
{
    return codepage::ToCP932(text);
}

TEST(CheckWalk, LayersAreSortedIntoErrorAndConsultUnderEveryStandard)
{
    for (std::int32_t code : {0, 1, 2, 3, 5, 6, 7, 8, 9}) {
        Script script;
        // One layer for each result: S-BGD is reported nowhere, C-WORK is to be consulted on, and
        // X-ABC is an error, listed as often as it occurs.
        script.layers = {"S-BGD", "C-WORK", "X-ABC", "X-ABC"};
        const Outcome run = Check(script, code);
        EXPECT_TRUE(run.read);
        EXPECT_EQ(run.findings.errLayer, QStringLiteral("「X-ABC」「X-ABC」")) << code;
        EXPECT_EQ(run.findings.consultLayer, QStringLiteral("「C-WORK」")) << code;
    }
}

TEST(CheckWalk, ReadsInTheFixedOrderAndCollectsEveryTextAndName)
{
    Script script;
    script.layers = {Sjis(QStringLiteral("S-BGD"))};
    script.assemblies[kCompositeCurve - 1] = {{"", 0, {{"LINE", ""}}}};
    script.assemblies[kCompositeFigure - 1] = {
        {"$$RASTER$$01", 3, {{"TEXT", Sjis(QStringLiteral("①"))}}}, // hidden group: features still walked
        {"$$CONTOUR$$A", 3, {}},
        {"PART1", 3, {}},
        {Sjis(QStringLiteral("部品②")), 4, {}},
        {Sjis(QStringLiteral("部分図③")), 1, {}}, // partial drawings are not named in the texts
        {"$$raster$$x", 3, {}},                   // the group prefixes compare exactly
    };
    script.assemblies[kSheet - 1] = {{Sjis(QStringLiteral("シート④")), 0,
                                      {{"SFIG_LOCATE", Sjis(QStringLiteral("⑤"))},
                                       {"EXTERNALLY_DEFINED_SYMBOL", Sjis(QStringLiteral("⑥"))},
                                       {"LINEAR_DIMENSION", Sjis(QStringLiteral("⑦"))},
                                       {"ANGULAR_DIMENSION", Sjis(QStringLiteral("⑧"))},
                                       {"RADIUS_DIMENSION", Sjis(QStringLiteral("⑨"))},
                                       {"DIAMETER_DIMENSION", Sjis(QStringLiteral("⑩"))},
                                       {"LABEL", Sjis(QStringLiteral("⑪"))},
                                       {"BALLOON", Sjis(QStringLiteral("⑫"))},
                                       {"EXTERNALLY_DEFINED_HATCH", Sjis(QStringLiteral("⑬"))},
                                       {"FILL_AREA_STYLE_TILES", Sjis(QStringLiteral("⑭"))},
                                       {"FILL_AREA_STYLE_COLOUR", Sjis(QStringLiteral("⑮"))},
                                       {"CURVE_DIMENSION", Sjis(QStringLiteral("⑯"))},
                                       {"", Sjis(QStringLiteral("⑰"))}}}};
    const Outcome run = Check(script);
    ASSERT_TRUE(run.read);
    // ③ is missing as the name of a kind 1 figure, and ⑮ to ⑰ because their feature kinds carry no
    // text to check. The order is that of the walk: figures before the sheet, and the sheet's name
    // before its features.
    EXPECT_EQ(run.findings.errString, QStringLiteral("「①」「②」「④」「⑤」「⑥」「⑦」「⑧」「⑨」「⑩」「⑪」「⑫」「⑬」「⑭」"));
    // Fetches of data fall between the other calls, so they are split off and each order is
    // compared by itself.
    QStringList reads, data;
    for (const QString &call : std::as_const(script.calls))
        (call.startsWith(QStringLiteral("data")) ? data : reads) << call;
    EXPECT_EQ(reads, (QStringList{"open", "table 1", "table 2", "table 3", "table 4", "table 5", "table 6", "table 7",
                                  "assembly 3", "assembly 2", "assembly 2", "assembly 2", "assembly 2", "assembly 2",
                                  "assembly 2", "assembly 1", "close"}));
    // The variable-length data are fetched for the kinds without text too.
    EXPECT_EQ(data, (QStringList{"data LABEL", "data BALLOON", "data EXTERNALLY_DEFINED_HATCH",
                                 "data FILL_AREA_STYLE_TILES", "data FILL_AREA_STYLE_COLOUR"}));
}

TEST(CheckWalk, AFullFieldWithoutNulIsCollectedWhole)
{
    Script script;
    // ① takes two bytes in code page 932, so it ends exactly at the field's last byte; reserving
    // that byte for a NUL would cut the character in half.
    const QByteArray full = QByteArray(kNameBytes - 2, 'a') + Sjis(QStringLiteral("①"));
    ASSERT_EQ(full.size(), kNameBytes);
    script.assemblies[kSheet - 1] = {{"", 0, {{"TEXT", full}, {"LABEL", full}}}};
    const Outcome run = Check(script);
    EXPECT_TRUE(run.read);
    // Both features hold ①, one read from the feature buffer and one through GetData, yet the
    // character is listed once and without the letters before it.
    EXPECT_EQ(run.findings.errString, QStringLiteral("「①」"));
    EXPECT_EQ(FieldText(full.constData(), kNameBytes), full);
    EXPECT_EQ(FieldText("ab\0cd", 5), QByteArray("ab"));
}

TEST(CheckWalk, ACloseThatDoesNotCompleteKeepsTheLayerFindingsOnly)
{
    struct Case
    {
        std::vector<int> closes;
        int closeCalls;
    };
    // In the first case a fourth Close would be answered 0, so a count of 3 shows that the check
    // gives up by itself. In the second the retry succeeds, but the file still counts as not read.
    for (const Case &c : {Case{{kCloseIncomplete, kCloseIncomplete, kCloseIncomplete}, 3}, Case{{kCloseIncomplete, 0}, 2}}) {
        Script script;
        script.closeAnswers = c.closes;
        script.layers = {"X-ABC", "C-WORK"};
        script.assemblies[kSheet - 1] = {{"", 0, {{"TEXT", Sjis(QStringLiteral("①"))}}}};
        const Outcome run = Check(script);
        EXPECT_FALSE(run.read);
        EXPECT_EQ(script.calls.count(QStringLiteral("close")), c.closeCalls);
        EXPECT_EQ(run.findings.errLayer, QStringLiteral("「X-ABC」"));
        EXPECT_EQ(run.findings.consultLayer, QStringLiteral("「C-WORK」"));
        EXPECT_EQ(run.findings.errString, QString());
    }
}

TEST(CheckWalk, AFailedOpenReadsAndClosesNothing)
{
    Script script;
    script.openAnswer = -1;
    script.layers = {"X-ABC"};
    const Outcome run = Check(script);
    EXPECT_FALSE(run.read);
    // No "close" either: a reader that did not open must not be closed.
    EXPECT_EQ(script.calls, QStringList{QStringLiteral("open")});
    EXPECT_EQ(run.findings.errLayer, QString());
}

TEST(CheckWalk, AReaderThatNeverEndsItsLoopsIsLeftBehind)
{
    Script script;
    // Reads now fail with no end flag, so the loops over tables and features stop only if the
    // check limits them itself; without a limit this test would hang rather than fail.
    script.neverEnd = true;
    script.assemblies[kSheet - 1] = {{"", 0, {}}};
    const Outcome run = Check(script);
    EXPECT_TRUE(run.read);
    EXPECT_EQ(script.calls.back(), QStringLiteral("close"));
}

} // namespace
} // namespace dt::sxf
