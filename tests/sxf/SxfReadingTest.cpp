// Hand-made drawings of both forms read by our readers and checked: clean, with seeded layer-name
// faults, with machine-dependent characters; and hostile files, which each end unread, quickly.
#include "sxf/CheckMain.h"
#include "sxf/ExchangeFile.h"
#include "sxf/SxfDrawingReader.h"
#include "sxf/SxfTestSupport.h"
#include "support/CostRatio.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

using sxf::CheckMain;

struct Result
{
    int answer;
    QString errLayer, consultLayer, errString;
    bool operator==(const Result &) const = default;
};

void PrintTo(const Result &r, std::ostream *os)
{
    *os << r.answer << " [" << r.errLayer.toStdString() << "] [" << r.consultLayer.toStdString() << "] ["
        << r.errString.toStdString() << "]";
}

Result CheckWith(CheckMain &checker, const QString &path)
{
    const int answer = checker.CheckFile(path);
    return {answer, checker.ErrLayer(), checker.DisscussLayer(), checker.ErrString()};
}

Result Check(const QString &path, int standard = 5)
{
    CheckMain checker;
    checker.setStandardType(standard);
    return CheckWith(checker, path);
}

class SxfReadingTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes) { return WriteFile(folder + u'/' + name, bytes); }
    QString folder = NewScratchFolder(QStringLiteral("sxf"));
};

TEST_F(SxfReadingTest, SeededLayerFaultsGiveTheirFindingsInBothForms)
{
    struct Case
    {
        const char *what;
        QStringList layers;
        int standard;
        QString errLayer, consultLayer;
    };
    const Case cases[] = {
        {"clean", {"S-BGD", "C-STR-TXT1", "D-TTL-FRAM"}, 5, {}, {}},
        {"unknown prefix", {"S-BGD", "X-BGD"}, 5, "「X-BGD」", {}},
        {"unknown rest, twice", {"C-BGD-XYZ", "S-BGD", "C-BGD-XYZ"}, 5, "「C-BGD-XYZ」「C-BGD-XYZ」", {}},
        {"work layer", {"C-WORK", "S-BGD"}, 5, {}, "「C-WORK」"},
        {"pattern out of range", {"C-STR-STR0", "C-STR-STRZ"}, 5, "「C-STR-STR0」", {}},
        {"telecom pattern", {"C-EEQP-TXT1", "C-BGD-DIM"}, 3, "「C-BGD-DIM」", {}},
        {"agriculture marks", {"D-DCR-MAK5"}, 7, {}, {}},
        {"agriculture marks under civil", {"D-DCR-MAK5"}, 5, "「D-DCR-MAK5」", {}},
        {"case ignored, name reported as written", {"c-bgd-txt", "x-abc"}, 5, "「x-abc」", {}},
        {"japanese name", {"S-背景"}, 5, "「S-背景」", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Result expected{-1, c.errLayer, c.consultLayer, QString()};
        EXPECT_EQ(Check(write(QStringLiteral("D0PL001Z.SFC"), SfcDrawing(c.layers)), c.standard), expected);
        EXPECT_EQ(Check(write(QStringLiteral("D0PL001Z.P21"), P21Drawing(c.layers)), c.standard), expected);
    }
}

TEST_F(SxfReadingTest, MachineDependentCharactersOfTextsAndNamesAreFound)
{
    // In a text, in a drawing part's text, and in the sheet's name; each listed once.
    const QString sfc = write(QStringLiteral("a.sfc"), SfcDrawing({QStringLiteral("S-BGD")}, QStringLiteral("①番②①"),
                                                                  QStringLiteral("㈱")));
    EXPECT_EQ(Check(sfc), (Result{-1, {}, {}, QStringLiteral("「㈱」「①」「②」")}));
    // The AP202 form writes them escaped.
    const QString p21 = write(QStringLiteral("a.p21"),
                              P21Drawing({QStringLiteral("S-BGD")}, QStringLiteral("\\X2\\2460756A2461\\X0\\ x\\X2\\2460\\X0\\")));
    EXPECT_EQ(Check(p21), (Result{-1, {}, {}, QStringLiteral("「①」「②」")}));
    // A clean drawing has none.
    EXPECT_EQ(Check(write(QStringLiteral("b.SFC"), SfcDrawing({QStringLiteral("S-BGD")}))), (Result{-1, {}, {}, {}}));
}

TEST_F(SxfReadingTest, FeatureCommentsAreReadAsTheStandardWritesThem)
{
    // A quote doubled inside a text, a double-byte character whose second byte is a backslash,
    // a text longer than a field (cut whole characters), a group named as hidden, and features
    // after the sheet.
    const QString longText = QString(300, QChar(u'あ')) + QStringLiteral("①");
    const QByteArray bytes = SfcFile(
        SfcLayers({QStringLiteral("S-BGD"), QStringLiteral("M-WORK")}) + SfcText(20, QStringLiteral("It''s ソ表②"))
        + SfcText(21, longText) + SfcFeature(22, QStringLiteral("sfig_org_feature('$$RASTER$$01','3')"))
        + SfcFeature(30, QStringLiteral("drawing_sheet_feature('③','3','1','841','594')"))
        + SfcText(40, QStringLiteral("④")) + SfcFeature(41, QStringLiteral("unknown_new_feature('⑤')")));
    sxf::SxfDrawing drawing;
    ASSERT_TRUE(sxf::ReadSxfDrawing(write(QStringLiteral("c.sfc"), bytes), sxf::SxfForm::Sfc, drawing));
    ASSERT_EQ(drawing.tables[0].size(), 2u);
    ASSERT_EQ(drawing.assemblies[1].size(), 1u);
    const auto &group = drawing.assemblies[1][0];
    ASSERT_EQ(group.features.size(), 2u);
    EXPECT_EQ(codepage::FromCP932(group.features[0].text), QStringLiteral("It's ソ表②"));
    EXPECT_EQ(group.features[1].text.size(), 256); // 128 characters of two bytes fit in 257
    EXPECT_EQ(group.kind, 3);
    ASSERT_EQ(drawing.assemblies[0].size(), 1u);
    EXPECT_EQ(drawing.assemblies[0][0].features.size(), 2u);

    EXPECT_EQ(Check(write(QStringLiteral("c.sfc"), bytes)), (Result{-1, {}, QStringLiteral("「M-WORK」"), QStringLiteral("「②」「③」「④」")}));
}

TEST_F(SxfReadingTest, DrawingsAsDrawingProgramsWriteThemGiveTheirFindings)
{
    // Both files hold the same layers. Machine-dependent characters sit in a drawing part's name
    // and text, in a text of a raster group, in the sheet's texts, a label and a hatch's name;
    // those in the header, a line type's name, a partial drawing's name and the raster group's
    // name are not read. The AP202 form tells a composite figure's kind by its name's prefix and
    // puts placed figures on a layer of its own, which is no layer of the drawing.
    struct Case
    {
        const char *file;
        QString errString;
    };
    const Case cases[] = {
        {"D0PL001Z.SFC", QStringLiteral("「Ⅰ」「№」「Ⅱ」「①」「㎜」「Ⅴ」")},
        {"D0PL001Z.P21", QStringLiteral("「Ⅰ」「①」「№」「㎜」「Ⅴ」")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QStringLiteral(DT_FIXTURES "/sxf/") + QLatin1String(c.file);
        EXPECT_EQ(Check(path), (Result{-1, QStringLiteral("「X-ABC」「C-STR-ZZZ」"), QStringLiteral("「C-WORK」"), c.errString}));
    }
}

TEST_F(SxfReadingTest, BackslashedNamesVersionedCommentsAndComplexLiteralsAreRead)
{
    // A name between backslashed quotes may hold a plain quote and a double-byte character ending
    // in a backslash; a feature of a later version sits in its own marked comment.
    const QByteArray sfc = SfcFile(SfcFeature(10, QStringLiteral("layer_feature(\\'X-ソ'表\\','1')"))
                                   + QStringLiteral("/*SXF3.1\r\n#20 = clothoid_feature('1','1','1','3','0','0','50','1','0','0','40')\r\nSXF3.1*/\r\n")
                                   + SfcText(30, QStringLiteral("①")));
    EXPECT_EQ(Check(write(QStringLiteral("v.sfc"), sfc)), (Result{-1, QStringLiteral("「X-ソ'表」"), {}, QStringLiteral("「①」")}));
    // In a complex instance the text literal's part holds no name: its text comes first.
    QByteArray p21 = P21Drawing({QStringLiteral("S-BGD")}, QStringLiteral("\\X2\\2460\\X0\\"));
    p21.replace("#100=TEXT_LITERAL('$$SXF_baseline left',",
                "#100=(GEOMETRIC_REPRESENTATION_ITEM()REPRESENTATION_ITEM('$$SXF_baseline left')TEXT_LITERAL(");
    p21.replace("#120);", "#120));");
    EXPECT_EQ(Check(write(QStringLiteral("c.p21"), p21)), (Result{-1, {}, {}, QStringLiteral("「①」")}));
}

TEST_F(SxfReadingTest, StandardEscapesDecodeToTheCodePage)
{
    struct Case
    {
        QByteArray raw;
        QString text;
    };
    const Case cases[] = {
        {"\\X2\\5E739762\\X0\\", QStringLiteral("平面")},
        {"a\\\\b", QStringLiteral("a\\b")},
        {"\\X\\41\\S\\0", QStringLiteral("A°")},
        {"\\X4\\00002460\\X0\\", QStringLiteral("①")},
        {"\\PA\\x", QStringLiteral("x")},
        {"\x95\x5C", QStringLiteral("表")},     // written directly in the code page
        {"\\X2\\5E7", QString()},               // a broken escape ends the text
        {"\\Q", QStringLiteral("\\Q")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codepage::FromCP932(sxf::DecodeExchangeString(c.raw)), c.text) << c.raw.toStdString();
}

// Each hostile file ends unread at a small multiple of what reading the bytes of a sound drawing and
// the file's own bytes once costs, plainly (up to 8 times seen on a loaded machine): a reader that went
// back over what it read, or walked a nesting a level at a time, would cost thousands of times that.
// The plain reading shares no code with the reader, so that no fault of the reader can make the
// yardstick dearer.
TEST_F(SxfReadingTest, HostileFilesEndUnreadAtTheCostOfOneReading)
{
    constexpr double kCostBound = 20;
    constexpr qint64 kCeilingMs = 1000;
    const QByteArray sound = SfcDrawing({QStringLiteral("X-ABC")});
    const QByteArray head = sound.left(sound.indexOf("DATA;") + 7);
    QByteArray garbage(10 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(29);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    QByteArray nested = head + "/*SXF\r\n#1 = layer_feature(" + QByteArray(2 * 1024 * 1024, '(');
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"10 MB of garbage", garbage},
        {"garbage after a sound header", head + garbage},
        {"truncated in the data", sound.left(sound.size() / 2)},
        {"truncated before the end keyword", sound.left(sound.size() - 8)},
        {"truncated inside a feature comment", sound.left(sound.indexOf("SXF*/", sound.indexOf("text_string")))},
        {"unterminated string", head + "/*SXF\r\n#1 = layer_feature('S-BGD"},
        {"unterminated comment", head + "/* nothing ends this"},
        {"deep nesting", nested},
        {"unbalanced parenthesis", head + "#1=PRESENTATION_LAYER_ASSIGNMENT('X',''));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"},
        {"no data section", sound.left(sound.indexOf("DATA;")) + "END-ISO-10303-21;\r\n"},
        {"binary nul bytes", head + QByteArray(4096, '\0')},
        {"not an exchange file", "<?xml version=\"1.0\"?><drawing/>"},
    };
    for (const char *name : {"h.sfc", "h.p21"}) {
        const QString soundPath = write(QStringLiteral("sound") + QString::fromLatin1(name).mid(1), sound);
        ASSERT_NE(Check(soundPath).answer, 0) << name;
        const qint64 soundNs = PlainReadingNs(soundPath);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const QString path = write(QString::fromLatin1(name), c.bytes);
            Result result;
            const Cost hostile = FastestCost([&] { result = Check(path); });
            EXPECT_EQ(result, (Result{0, {}, {}, {}})) << name;
            EXPECT_TRUE(CostWithin("hostile", hostile, soundNs + PlainReadingNs(path), kCostBound, kCeilingMs,
                                   std::string(name) + ": " + c.what));
        }
    }
}

TEST_F(SxfReadingTest, OddButWellFormedContentIsReadWithoutHarm)
{
    // A lead byte without its second byte in a layer name, a NUL byte inside a text, and a text of
    // 5 MB: read, reported as the code page reads them, and cut to one field.
    QByteArray layers = SfcFile(SfcLayers({QStringLiteral("X-LEAD")}));
    layers.replace(QByteArray("X-LEAD"), QByteArray("X-\x82"));
    const Result broken = Check(write(QStringLiteral("b.sfc"), layers));
    EXPECT_EQ(broken.answer, -1);
    EXPECT_TRUE(broken.errLayer.startsWith(QStringLiteral("「X-"))) << broken.errLayer.toStdString();

    QByteArray nul = SfcDrawing({QStringLiteral("S-BGD")}, QStringLiteral("①NUL②"));
    nul.replace(QByteArray("NUL"), QByteArray(1, '\0'));
    EXPECT_EQ(Check(write(QStringLiteral("n.sfc"), nul)), (Result{-1, {}, {}, QStringLiteral("「①」")}));

    const QString huge = QString(5 * 1024 * 1024, QChar(u'a')) + QStringLiteral("①");
    EXPECT_EQ(Check(write(QStringLiteral("l.sfc"), SfcDrawing({QStringLiteral("S-BGD")}, huge))),
              (Result{-1, {}, {}, {}}));
}

TEST_F(SxfReadingTest, TheExtensionChoosesTheFormAndOtherFilesAreNotRead)
{
    const QByteArray sfc = SfcDrawing({QStringLiteral("X-ABC")});
    const Result found{-1, QStringLiteral("「X-ABC」"), {}, {}};
    const Result unread{0, {}, {}, {}};
    EXPECT_EQ(Check(write(QStringLiteral("a.Sfc"), sfc)), found);
    // The feature-comment form read as AP202 has no layers; AP202 read as comments has no data.
    EXPECT_EQ(Check(write(QStringLiteral("a.P21"), sfc)), (Result{-1, {}, {}, {}}));
    EXPECT_EQ(Check(write(QStringLiteral("b.sfc"), P21Drawing({QStringLiteral("X-ABC")}))), (Result{-1, {}, {}, {}}));
    EXPECT_EQ(Check(write(QStringLiteral("a.dxf"), sfc)), unread);
    EXPECT_EQ(Check(write(QStringLiteral("sfc"), sfc)), unread);
    EXPECT_EQ(Check(folder + QStringLiteral("/missing.sfc")), unread);
    QDir(folder).mkdir(QStringLiteral("folder.sfc"));
    EXPECT_EQ(Check(folder + QStringLiteral("/folder.sfc")), unread);
    // A pipe is never opened: nothing would ever end its reading.
    const QString pipe = folder + QStringLiteral("/pipe.p21");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(Check(pipe), unread);
    // Stored paths come with backslashes.
    const QString stored = write(QStringLiteral("s.SFC"), sfc).replace(u'/', u'\\');
    EXPECT_EQ(Check(stored), found);
}

TEST_F(SxfReadingTest, AddedLayersApplyFromThe2004StandardsOn)
{
    const QString path = write(QStringLiteral("m.sfc"), SfcDrawing({QStringLiteral("C-MYLAYER"), QStringLiteral("S-BGD")}));
    for (int standard : {0, 1, 2, 3, 5, 6, 7, 8}) {
        CheckMain checker;
        checker.setStandardType(standard);
        checker.AddLayer(QStringLiteral("C-MYLAYER"));
        const bool added = standard > 3;
        EXPECT_EQ(CheckWith(checker, path), (Result{-1, added ? QString() : QStringLiteral("「C-MYLAYER」"), {}, {}}))
            << standard;
    }
}

TEST_F(SxfReadingTest, ResultsBelongToTheLastFileOnly)
{
    CheckMain checker;
    checker.setStandardType(5);
    const QString bad = write(QStringLiteral("bad.sfc"), SfcDrawing({QStringLiteral("X-ABC"), QStringLiteral("C-WORK")},
                                                                     QStringLiteral("①")));
    const QString clean = write(QStringLiteral("clean.p21"), P21Drawing({QStringLiteral("S-BGD")}));
    EXPECT_EQ(CheckWith(checker, bad), (Result{-1, QStringLiteral("「X-ABC」"), QStringLiteral("「C-WORK」"), QStringLiteral("「①」")}));
    EXPECT_EQ(CheckWith(checker, clean), (Result{-1, {}, {}, {}}));
    EXPECT_EQ(CheckWith(checker, bad).errString, QStringLiteral("「①」")); // a fresh character check per file
    EXPECT_EQ(CheckWith(checker, folder + QStringLiteral("/none.p21")), (Result{0, {}, {}, {}}));
}

} // namespace
} // namespace dt::test
