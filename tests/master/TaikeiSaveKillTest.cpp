// The classification file's conversion killed at random moments: a program writes the file of a
// 20,000-row CSV, two contents in turn, until it is killed. The file always holds one content
// whole, and the next conversion into the folder leaves nothing beside it.
#include "MasterTestSupport.h"

#include "master/model/mdlTaikeiCsv.h"
#include "support/KillCampaign.h"
#include "support/QtPrinters.h"

using namespace dt;
using namespace dt::master;

namespace DT_FILE_LOCAL {

constexpr int kRows = 20000;
const QString kFileName = QStringLiteral("taikei.txt");

TaikeiCsv csvOf(char content)
{
    QByteArray bytes = QByteArray(";") + content + "\r\n";
    for (int i = 1; i <= kRows; ++i)
        bytes += content + QByteArray::number(i) + ",koji,koshu,shubetsu,saibetsu\r\n";
    return TaikeiCsv(bytes);
}

// 'A', 'B', or '?' with what the file holds instead.
QString contentOf(const QString &path)
{
    const QByteArray bytes = test::ReadFile(path);
    for (const char c : {'A', 'B'})
        if (bytes == TaikeiFileBytes(csvOf(c), ',', 1))
            return QString(QLatin1Char(c));
    return QStringLiteral("? %1 bytes").arg(bytes.size());
}

TEST(TaikeiSaveKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    const TaikeiCsv contents[] = {csvOf('A'), csvOf('B')};
    test::CampaignChildReady();
    for (int turn = 1;; ++turn)
        WriteTaikeiFile(folder + u'/' + kFileName, contents[turn % 2], ',', 1);
}

TEST(TaikeiSaveKill, AConversionKilledAnywhereLeavesOneFileWholeAndTheNextNothingBesideIt)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("taikei"));
    const QString path = folder + u'/' + kFileName;
    const TaikeiCsv a = csvOf('A');
    WriteTaikeiFile(path, a, ',', 1);
    int leftBehind = 0;
    test::RunKillCampaign({QStringLiteral("TaikeiSaveKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        const QString content = contentOf(path);
        EXPECT_TRUE(content == u"A" || content == u"B") << "kill " << kill.number << ": " << content.toStdString();
        leftBehind += test::EntriesBesides(folder, {kFileName}).size();
        WriteTaikeiFile(path, a, ',', 1);
        EXPECT_EQ(test::EntriesBesides(folder, {kFileName}), QStringList())
            << "kill " << kill.number << (kill.withoutUnnamedFiles ? " (without unnamed files)" : "");
    });
    std::printf("%d files of killed conversions removed by the next one\n", leftBehind);
}

} // namespace
