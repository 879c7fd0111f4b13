// The layout file: byte-for-byte round trips, the records' sizes, the header check and its three
// messages, saving over a file, and damaged or hostile files refused quickly and within their size.
#include "label/model/LayoutFile.h"

#include "label/LayoutFixture.h"
#include "support/CostRatio.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#endif

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

QByteArray Serialized(const DesignerState &state)
{
    QByteArray bytes;
    const LayoutFileResult made = SerializeLayout(state.LayoutSheets, state.LabelData, state.ShowType, bytes);
    EXPECT_TRUE(made.ok()) << made.Text.toStdString();
    return bytes;
}

QByteArray Le16(std::int16_t v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Header(const QByteArray &magic = QByteArrayLiteral("Tvlb"), std::int16_t major = 1, std::int16_t minor = 0)
{
    return Le16(std::int16_t(magic.size())) + magic + Le16(major) + Le16(minor);
}

// A one-sheet layout with one empty page, as bytes, and where its page's label count lies.
QByteArray OneEmptyPage(qsizetype *labelCountAt = nullptr)
{
    DesignerState state;
    state.ShowType = kShowTypeConstruction;
    InitLabelProjectData(state.LabelData, QDate(2021, 4, 1));
    state.LayoutSheets.Add(nullptr, 0, QStringLiteral("L1"), QStringLiteral("L1"));
    const QByteArray bytes = Serialized(state);
    if (labelCountAt)
        *labelCountAt = bytes.size() - 12;
    return bytes;
}

LayoutFileResult Parse(const QByteArray &bytes)
{
    LayoutContent content;
    return ParseLayout(bytes, QStringLiteral("/tmp/x.tvd"), content);
}

TEST(LayoutFile, EveryKindRoundTripsByteForByte)
{
    DesignerState state;
    label::test::FillFullLayout(state);
    const QByteArray written = Serialized(state);

    LayoutContent content;
    ASSERT_TRUE(ParseLayout(written, QStringLiteral("x.tvd"), content).ok());
    EXPECT_EQ(content.WriterShowType, kShowTypeConstruction);
    EXPECT_EQ(content.Data, state.LabelData);
    ASSERT_EQ(content.Sheets.Count(), 4);
    QByteArray again;
    ASSERT_TRUE(SerializeLayout(content.Sheets, content.Data, content.WriterShowType, again).ok());
    EXPECT_EQ(again, written);

    // A few values that only survive when every field is read in its place.
    const auto page = content.Sheets.Item(QStringLiteral("cdラベル"))->DPages().Item(1);
    ASSERT_EQ(page->Labels().Count(), 2);
    EXPECT_EQ(page->Labels().Item(1)->Text().size(), 32768);
    EXPECT_EQ(page->Labels().Item(1)->Font().Bold(), -1);
    EXPECT_EQ(page->Labels().Item(1)->Font().Italic(), 1);
    EXPECT_EQ(page->Lines().Item(1)->Pos1(), (CPoint{-100, 200}));
    EXPECT_TRUE(page->Pics().Item(1)->Pic()->IsValid());
    EXPECT_EQ(page->Pics().Item(2)->Pic(), nullptr);
    EXPECT_FLOAT_EQ(page->Cirs().Item(1)->EdAn(), -3.14f);
    EXPECT_EQ(content.Sheets.Item(QStringLiteral("ケース"))->SIZE(), (CSize{7000, 7000}));
    EXPECT_EQ(content.Sheets.Item(1)->DPages().Count(), 2);
}

TEST(LayoutFile, SavedFilesRoundTripThroughTheDisk)
{
    const QString folder = dt::test::NewScratchFolder();
    DesignerState state;
    label::test::FillFullLayout(state);
    const QString first = folder + QStringLiteral("/a.tvd"), second = folder + QStringLiteral("/b.tvd");
    ASSERT_TRUE(SaveLayoutFile(state, first).ok());

    DesignerState reader;
    reader.ShowType = kShowTypeConstruction;
    ASSERT_TRUE(CheckLayoutFileHeader(first).ok());
    ASSERT_TRUE(LoadLayoutFile(reader, first).ok());
    ASSERT_TRUE(SaveLayoutFile(reader, second).ok());
    EXPECT_EQ(dt::test::ReadFile(second), dt::test::ReadFile(first));

    // The sheets read for copying leave the open layout and its data alone.
    DesignerState importer;
    InitLabelProjectData(importer.LabelData);
    const LabelProjectData before = importer.LabelData;
    ASSERT_TRUE(LoadSheetsForImport(importer, first).ok());
    EXPECT_EQ(importer.ImportSheets.Count(), 4);
    EXPECT_EQ(importer.LayoutSheets.Count(), 0);
    EXPECT_EQ(importer.LabelData, before);
}

TEST(LayoutFile, RecordsHaveTheirSizes)
{
    qsizetype countAt = 0;
    const QByteArray empty = OneEmptyPage(&countAt);
    // Header, show type and six zero counts at the end: nothing follows the last page.
    EXPECT_EQ(empty.left(10), QByteArray::fromHex("0400" "54766c62" "0100" "0000"));
    EXPECT_EQ(empty.right(12), QByteArray(12, '\0'));

    const auto grown = [](const std::function<void(CDesignPage &)> &add) {
        DesignerState state;
        state.ShowType = 1;
        InitLabelProjectData(state.LabelData, QDate(2021, 4, 1));
        state.LayoutSheets.Add(nullptr, 0, QStringLiteral("L1"), QStringLiteral("L1"));
        add(*state.LayoutSheets.Item(1)->DPages().Item(1));
        return Serialized(state).size() - OneEmptyPage().size();
    };
    // Label: 52 bytes and its two texts; a text of three full-width characters is six bytes.
    EXPECT_EQ(grown([](CDesignPage &p) {
                  auto e = p.Labels().Add();
                  e->setText(QStringLiteral("工事名"));
                  e->Font().setName(QStringLiteral("Arial"));
              }),
              52 + 6 + 5);
    EXPECT_EQ(grown([](CDesignPage &p) {
                  auto e = p.Datas().Add();
                  e->Font().setName(QString());
              }),
              61);
    EXPECT_EQ(grown([](CDesignPage &p) { p.Lines().Add(); }), 26);
    EXPECT_EQ(grown([](CDesignPage &p) { p.Squares().Add(); }), 34);
    EXPECT_EQ(grown([](CDesignPage &p) { p.Cirs().Add(); }), 42);
    EXPECT_EQ(grown([](CDesignPage &p) {
                  p.Pics().Add()->setPic(LabelPicture::FromBlock(QByteArray(100, 'x')));
              }),
              42 + 100);
}

TEST(LayoutFile, HeaderCheckAcceptsVersionOneZeroOnly)
{
    const QString folder = dt::test::NewScratchFolder();
    const QByteArray body = OneEmptyPage().mid(10);
    struct Case
    {
        const char *name;
        QByteArray header;
        LayoutFileResult::Kind kind;
        const char *message;
    };
    const Case cases[] = {
        {"ok.tvd", Header(), LayoutFileResult::Ok, ""},
        {"upper.TVD", Header(), LayoutFileResult::Ok, ""},
        {"lower.tvd", Header("tvlb"), LayoutFileResult::Ok, ""},
        {"five.tvd", Header("Tvlbx"), LayoutFileResult::Warning, "はスタイルファイルではありません。"},
        {"other.tvd", Header("ABCD"), LayoutFileResult::Warning, "はスタイルファイルではありません。"},
        {"v11.tvd", Header("Tvlb", 1, 1), LayoutFileResult::Warning, "より新しいシステムで作成されているので読み込めません。"},
        {"v20.tvd", Header("Tvlb", 2, 0), LayoutFileResult::Warning, "より新しいシステムで作成されているので読み込めません。"},
        {"v09.tvd", Header("Tvlb", 0, 9), LayoutFileResult::Warning, "より古いシステムで作成されているので読み込めません。"},
        {"v1m.tvd", Header("Tvlb", 1, -1), LayoutFileResult::Warning, "より古いシステムで作成されているので読み込めません。"},
        {"short.tvd", Header().left(7), LayoutFileResult::Fault, "途中で終わっている"},
        {"name.tvd2", Header(), LayoutFileResult::Silent, ""},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = c.header.size() < 10 ? c.header : c.header + body;
        const QString path = dt::test::WriteFile(folder + QLatin1Char('/') + QString::fromLatin1(c.name), bytes);
        const LayoutFileResult result = CheckLayoutFileHeader(path);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_TRUE(result.Text.contains(QString::fromUtf8(c.message))) << c.name << ": " << result.Text.toStdString();
    }
    EXPECT_EQ(CheckLayoutFileHeader(folder + QStringLiteral("/missing.tvd")).kind, LayoutFileResult::Silent);
    const LayoutFileResult foreign = CheckLayoutFileHeader(folder + QStringLiteral("/other.tvd"));
    EXPECT_EQ(foreign.Text, QDir::toNativeSeparators(folder + QStringLiteral("/other.tvd")) + QStringLiteral("はスタイルファイルではありません。"));
    EXPECT_EQ(CheckLayoutFileHeader(folder + QStringLiteral("/v20.tvd")).Text,
              QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"));
}

TEST(LayoutFile, DuplicateSheetNamesKeepTheFirstSheet)
{
    DesignerState state;
    state.ShowType = 1;
    InitLabelProjectData(state.LabelData);
    state.LayoutSheets.Add(nullptr, 0, QStringLiteral("a"), QStringLiteral("同名"))->setComment(QStringLiteral("一つ目"));
    state.LayoutSheets.Add(nullptr, 0, QStringLiteral("b"), QStringLiteral("同名"))->setComment(QStringLiteral("二つ目"));
    state.LayoutSheets.Add(nullptr, 0, QStringLiteral("c"), QStringLiteral("別"));
    LayoutContent content;
    ASSERT_TRUE(ParseLayout(Serialized(state), QStringLiteral("x.tvd"), content).ok());
    ASSERT_EQ(content.Sheets.Count(), 2);
    EXPECT_EQ(content.Sheets.Item(QStringLiteral("同名"))->Comment(), QStringLiteral("一つ目"));
    EXPECT_EQ(content.Sheets.Item(2)->Name(), QStringLiteral("別"));
}

TEST(LayoutFile, AFailedSaveKeepsTheOldFileAndASaveReplacesItWhole)
{
    const QString folder = dt::test::NewScratchFolder();
    const QString path = folder + QStringLiteral("/keep.tvd");
    DesignerState big;
    label::test::FillFullLayout(big);
    ASSERT_TRUE(SaveLayoutFile(big, path).ok());
    const QByteArray old = dt::test::ReadFile(path);

    DesignerState tooLong;
    label::test::FillFullLayout(tooLong);
    tooLong.LayoutSheets.Item(1)->DPages().Item(1)->Labels().Item(1)->setText(QString(32768, QChar(u'あ')));
    const LayoutFileResult refused = SaveLayoutFile(tooLong, path);
    EXPECT_EQ(refused.kind, LayoutFileResult::Fault);
    EXPECT_TRUE(refused.Text.contains(QStringLiteral("65535"))) << refused.Text.toStdString();
    EXPECT_EQ(dt::test::ReadFile(path), old);

    EXPECT_EQ(SaveLayoutFile(big, folder + QStringLiteral("/no/such/folder/x.tvd")).kind, LayoutFileResult::Fault);

    DesignerState small;
    small.ShowType = 1;
    InitLabelProjectData(small.LabelData);
    small.LayoutSheets.Add(nullptr, 0, QStringLiteral("s"), QStringLiteral("s"));
    ASSERT_TRUE(SaveLayoutFile(small, path).ok());
    EXPECT_EQ(dt::test::ReadFile(path), Serialized(small));
}

TEST(LayoutFile, DamagedFilesAreRefusedAndTheOpenLayoutStays)
{
    qsizetype countAt = 0;
    const QByteArray good = OneEmptyPage(&countAt);
    ASSERT_TRUE(Parse(good).ok());
    const auto withCount = [&](qsizetype at, std::int16_t count) {
        QByteArray b = good;
        const QByteArray c = Le16(count);
        b.replace(at, 2, c);
        return b;
    };
    // The page's first count is the labels', then data boxes, lines, squares, pictures, arcs.
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *detail;
    };
    const auto withPicture = [&](std::int32_t size) {
        return good.left(countAt + 8) + Le16(1) + Le32(0) + Le16(0x2011) + Le16(1) + Le32(size) + Le32(0)
               + QByteArray(64, 'p');
    };
    const QByteArray pictureRunsPast = withPicture(1 << 20);
    const QByteArray negativePicture = withPicture(-5);
    const Case cases[] = {
        {"labels beyond the file", withCount(countAt, 32767), "ファイルの大きさを超えています"},
        {"65535 lines", withCount(countAt + 4, -1), "負の値"},
        {"negative arcs", withCount(countAt + 10, -32768), "負の値"},
        {"cut short", good.left(good.size() - 3), ""},
        {"cut in a text", good.left(40), "途中で終わっています"},
        {"picture past the end", pictureRunsPast, "ファイルの終わりを越えています"},
        {"negative picture", negativePicture, "負の値"},
    };
    for (const Case &c : cases) {
        const LayoutFileResult result = Parse(c.bytes);
        EXPECT_EQ(result.kind, LayoutFileResult::Fault) << c.what;
        EXPECT_TRUE(result.Text.contains(QString::fromUtf8(c.detail))) << c.what << ": " << result.Text.toStdString();
        EXPECT_TRUE(result.Text.contains(QStringLiteral("壊れているため読み込めません"))) << c.what;
    }

    // A failed open leaves the open layout as it was: nothing of the damaged file is drawn.
    const QString folder = dt::test::NewScratchFolder();
    DesignerState state;
    label::test::FillFullLayout(state);
    const QByteArray before = Serialized(state);
    const QString path = dt::test::WriteFile(folder + QStringLiteral("/bad.tvd"), withCount(countAt, 32767));
    EXPECT_EQ(LoadLayoutFile(state, path).kind, LayoutFileResult::Fault);
    EXPECT_EQ(Serialized(state), before);
}

TEST(LayoutFile, HostileFilesCostLittleTimeAndMemory)
{
    const QString folder = dt::test::NewScratchFolder();
    QList<QByteArray> files;
    // Counts and array sizes far beyond what the file holds.
    files << Header() + Le32(1) + Le32(0x7FFFFFFF);
    // Random bytes, alone and behind a good header.
    QRandomGenerator random(20240601);
    for (int i = 0; i < 40; ++i) {
        QByteArray noise(int(random.bounded(1, 200000)), '\0');
        for (char &b : noise)
            b = char(random.bounded(256));
        files << (i % 2 ? Header() + noise : noise);
    }
    // A good layout whose first text array (the address codes) claims 2^31 - 1 texts.
    QByteArray claims = OneEmptyPage();
    const qsizetype arrayAt = claims.indexOf(QByteArrayLiteral("\x01\x00\x01\x00\x00\x00"));
    ASSERT_GT(arrayAt, 0);
    claims.replace(arrayAt + 2, 4, Le32(0x7FFFFFFF));
    files << claims;

    // Each costs a small multiple of reading the bytes of a sound layout with every kind of element
    // and its own bytes once, plainly (up to 55 times seen on a loaded machine): a reading that shares
    // no code with the layout's, so that no fault of the layout's reading can make the yardstick dearer.
    constexpr double kCostBound = 140;
    constexpr qint64 kCeilingMs = 1000;
    const QString soundPath = [&] {
        DesignerState full;
        label::test::FillFullLayout(full);
        return dt::test::WriteFile(folder + QStringLiteral("/sound.tvd"), Serialized(full));
    }();
    const qint64 soundBytesNs = dt::test::PlainReadingNs(soundPath);
#ifdef Q_OS_LINUX
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
#endif
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = dt::test::WriteFile(folder + QStringLiteral("/h%1.tvd").arg(i), files[i]);
        std::unique_ptr<DesignerState> state;
        LayoutFileResult load;
        const dt::test::Cost cost = dt::test::FastestCost([&] {
            state = std::make_unique<DesignerState>();
            const LayoutFileResult header = CheckLayoutFileHeader(path);
            load = header.ok() ? LoadLayoutFile(*state, path) : header;
        });
        EXPECT_TRUE(dt::test::CostWithin("hostile", cost, soundBytesNs + dt::test::PlainReadingNs(path), kCostBound, kCeilingMs,
                                         "file " + std::to_string(i)));
        EXPECT_FALSE(load.ok()) << "file " << i;
        EXPECT_FALSE(load.Text.isEmpty()) << "file " << i;
        EXPECT_EQ(state->LayoutSheets.Count(), 0) << "file " << i;
    }
#ifdef Q_OS_LINUX
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The largest file is under 200 kB; reading them all may not grow the process by more than a
    // few megabytes (ru_maxrss counts kilobytes).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
#endif
}

// A page's list filled to its limit reads as quickly as its bytes grow: sixteen times the lines cost
// sixteen times the time and more on a loaded machine (up to 24 times seen), and are allowed sixty,
// far below the 256 times of a list that looks through itself for each line it takes.
TEST(LayoutFile, AFullListLoadsQuickly)
{
    const auto linesOnAPage = [](int count) {
        DesignerState state;
        state.ShowType = 1;
        InitLabelProjectData(state.LabelData);
        auto page = state.LayoutSheets.Add(nullptr, 0, QStringLiteral("L"), QStringLiteral("L"))->DPages().Item(1);
        for (int i = 0; i < count; ++i)
            page->Lines().Add()->Move(i, i, i + 100, i);
        return Serialized(state);
    };
    constexpr double kGrowthBound = 60;
    constexpr qint64 kCeilingMs = 2000;
    const QByteArray fullList = linesOnAPage(kMaxListCount), sixteenth = linesOnAPage(kMaxListCount / 16);
    std::unique_ptr<LayoutContent> content;
    const qint64 sixteenthNs = dt::test::FastestNs([&] {
        content = std::make_unique<LayoutContent>();
        EXPECT_TRUE(ParseLayout(sixteenth, QStringLiteral("sixteenth.tvd"), *content).ok());
    });
    const dt::test::Cost full = dt::test::FastestCost([&] {
        content = std::make_unique<LayoutContent>();
        EXPECT_TRUE(ParseLayout(fullList, QStringLiteral("full.tvd"), *content).ok());
    });
    EXPECT_TRUE(dt::test::CostWithin("growth", full, sixteenthNs, kGrowthBound, kCeilingMs));
    ASSERT_EQ(content->Sheets.Count(), 1);
    EXPECT_EQ(content->Sheets.Item(1)->DPages().Item(1)->Lines().Count(), kMaxListCount);
    EXPECT_FALSE(content->Sheets.Item(1)->DPages().Item(1)->CanAdd(ElementKind::Line));
}

// A layout of `count` sheets with names of their own and no pages, as the bytes of its file.
QByteArray ManyEmptySheets(int count)
{
    DesignerState state;
    state.ShowType = 1;
    InitLabelProjectData(state.LabelData);
    for (int i = 1; i <= count; ++i)
        state.LayoutSheets.Add(nullptr, 0, QString(), QStringLiteral("シート%1").arg(i))->DPages().Clear();
    return Serialized(state);
}

// The least costs of a few readings of the bytes, and the sheets they held.
dt::test::Cost FastestRead(const QByteArray &bytes, std::int32_t &sheets)
{
    return dt::test::FastestCost([&] {
        LayoutContent content;
        EXPECT_TRUE(ParseLayout(bytes, QStringLiteral("many.tvd"), content).ok());
        sheets = content.Sheets.Count();
    });
}

// A layout's reading grows with its sheets as their bytes do: sixteen times the sheets cost sixteen
// times the time and more on a loaded machine (up to 32 times seen), and are allowed 80, far below
// the 256 times that looking up each name in the sheets read so far would cost. Each size is taken at
// its fastest of a few readings, so that a busy machine does not decide it. The memory freed after a
// reading stays with the process, so that the larger size too is timed on memory it has touched
// before: on a virtual machine the first touch of a page can cost more than the reading itself, and
// the smaller size always fits in what the process keeps anyway.
TEST(LayoutFile, ReadingGrowsWithTheSheetsLinearly)
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
#endif
    constexpr int kFew = 2000, kMany = 16 * kFew;
    constexpr double kGrowthBound = 80;
    constexpr qint64 kCeilingMs = 20000;
    const QByteArray few = ManyEmptySheets(kFew), many = ManyEmptySheets(kMany);
    std::int32_t fewRead = 0, manyRead = 0;
    const dt::test::Cost fewCost = FastestRead(few, fewRead), manyCost = FastestRead(many, manyRead);
    EXPECT_EQ(fewRead, kFew);
    EXPECT_EQ(manyRead, kMany);
    EXPECT_TRUE(dt::test::CostWithin("growth", manyCost, fewCost.ns, kGrowthBound, kCeilingMs));
}

} // namespace
