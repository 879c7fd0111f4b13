// The label designer's saves killed at random moments: a layout of 2,000 elements and a list of
// 20,000 print positions, each saved with two contents in turn. Read back by the designer's own
// readers, the file always holds one content whole, and the reading leaves nothing else in the
// folder.
#include "label/model/LayoutFile.h"
#include "label/model/PrintPositions.h"

#include "support/KillCampaign.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

constexpr int kElements = 2000;
constexpr int kPositions = 20000;
const QString kLayoutName = QStringLiteral("Klblstl.tvd");
const QString kPositionsName = QStringLiteral("PrtPos.dat");

// A layout of one sheet named after its content, with 2,000 lines placed by that content.
DesignerState layoutOf(char content)
{
    DesignerState state;
    state.ShowType = 1;
    InitLabelProjectData(state.LabelData);
    state.LabelData.Disc.VirusSoft.clear(); // no setting written
    const QString name = QString(QLatin1Char(content));
    auto page = state.LayoutSheets.Add(nullptr, 0, name, name)->DPages().Item(1);
    const int offset = content == 'A' ? 0 : 7;
    for (int i = 0; i < kElements; ++i)
        page->Lines().Add()->Move(i + offset, i, i + 100, i + offset);
    return state;
}

// The content a layout file holds as the designer reads it: 'A', 'B', or '?' with what was wrong.
QString readLayout(const QString &path)
{
    if (!CheckLayoutFileHeader(path).ok())
        return QStringLiteral("? header refused");
    DesignerState state;
    const LayoutFileResult loaded = LoadLayoutFile(state, path);
    if (!loaded.ok())
        return QStringLiteral("? ") + loaded.Text;
    if (state.LayoutSheets.Count() != 1 || state.LayoutSheets.Item(1)->DPages().Item(1)->Lines().Count() != kElements)
        return QStringLiteral("? not the saved layout");
    return state.LayoutSheets.Item(1)->Name();
}

// A list of 20,000 positions named after its content.
CPrintPositions positionsOf(char content)
{
    CPrintPositions positions;
    for (int i = 0; i < kPositions; ++i) {
        auto position = positions.Place(std::make_shared<CPrintPosition>());
        position->setName(QString(QLatin1Char(content)) + QString::number(i));
        position->Margin() = CPoint{i, -i};
    }
    return positions;
}

QString readPositions(const QString &path)
{
    CPrintPositions positions;
    const PrintPositionsResult loaded = LoadPrintPositions(positions, path);
    if (!loaded.ok)
        return QStringLiteral("? ") + loaded.Text;
    if (positions.Count() != kPositions)
        return QStringLiteral("? %1 positions").arg(positions.Count());
    const QString first = positions.Item(1)->Name().left(1);
    const QString last = positions.Item(kPositions)->Name().left(1);
    return first == last ? first : QStringLiteral("? mixed");
}

// The program a campaign kills: saves the layout or the print positions, two contents in turn.
TEST(LabelSavesKill, Child)
{
    const QString folder = dt::test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    if (qEnvironmentVariable("DT_LABEL_SAVE") == u"layout") {
        const DesignerState layouts[] = {layoutOf('A'), layoutOf('B')};
        dt::test::CampaignChildReady();
        for (int turn = 1;; ++turn)
            SaveLayoutFile(layouts[turn % 2], folder + u'/' + kLayoutName);
    }
    const CPrintPositions lists[] = {positionsOf('A'), positionsOf('B')};
    dt::test::CampaignChildReady();
    for (int turn = 1;; ++turn)
        SavePrintPositions(lists[turn % 2], folder + u'/' + kPositionsName);
}

struct Writer
{
    const char *save;
    QString fileName;
    std::function<void(const QString &)> saveA;
    std::function<QString(const QString &)> read;
};

void runCampaign(const Writer &writer)
{
    qputenv("DT_LABEL_SAVE", writer.save);
    const QString folder = dt::test::NewScratchFolder(QString::fromLatin1(writer.save));
    const QString path = folder + u'/' + writer.fileName;
    writer.saveA(path);
    ASSERT_EQ(writer.read(path), QStringLiteral("A"));
    int leftBehind = 0;
    dt::test::RunKillCampaign({QStringLiteral("LabelSavesKill.Child"), folder, 60}, [&](const dt::test::CampaignKill &kill) {
        leftBehind += dt::test::EntriesBesides(folder, {writer.fileName}).size();
        const QString content = writer.read(path);
        EXPECT_TRUE(content == u"A" || content == u"B") << "kill " << kill.number << ": " << content.toStdString();
        EXPECT_EQ(dt::test::EntriesBesides(folder, {writer.fileName}), QStringList()) << "kill " << kill.number;
    });
    std::printf("%s: %d files of killed saves removed by the next reading\n", writer.save, leftBehind);
}

TEST(LabelSavesKill, ALayoutSavedWhenKilledReadsWholeAndLeavesNothingBesideIt)
{
    runCampaign({"layout", kLayoutName, [](const QString &path) { ASSERT_TRUE(SaveLayoutFile(layoutOf('A'), path).ok()); },
                 readLayout});
}

TEST(LabelSavesKill, PrintPositionsSavedWhenKilledReadWholeAndLeaveNothingBesideThem)
{
    runCampaign({"positions", kPositionsName, [](const QString &path) { ASSERT_TRUE(SavePrintPositions(positionsOf('A'), path).ok); },
                 readPositions});
}

} // namespace
