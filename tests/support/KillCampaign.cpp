// The parent starts each child with the folder in its environment (and, for a child without files
// that have no name, the preload that refuses them, or where none is built the file layer's portable
// path) and waits for "ready" on its output; a child that has ended by itself when its kill comes
// proves nothing, so that fails the test.
#include "support/KillCampaign.h"

#include "platform/fs/FsInternal.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace dt::test {

namespace {

constexpr char kFolderVariable[] = "DT_CAMPAIGN_FOLDER";
constexpr char kNamedVariable[] = "DT_CAMPAIGN_WITHOUT_UNNAMED_FILES";

} // namespace

QString CampaignChildFolder()
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
#ifndef DT_NO_UNNAMED_FILES
    if (!folder.isEmpty() && qEnvironmentVariableIntValue(kNamedVariable) == 1)
        fs::detail::ForcePortable(true);
#endif
    return folder;
}

void CampaignChildReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

void RunKillCampaign(const KillCampaign &campaign, const std::function<void(const CampaignKill &)> &afterKill)
{
    const int each = qEnvironmentVariableIsSet("DT_CAMPAIGN_KILLS") ? qEnvironmentVariableIntValue("DT_CAMPAIGN_KILLS") : 40;
    QRandomGenerator random(QRandomGenerator::system()->generate());
    for (int number = 0; number < 2 * each; ++number) {
        CampaignKill kill{number, number % 2 == 1};
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderVariable), campaign.folder);
        env.insert(QString::fromLatin1(kNamedVariable), kill.withoutUnnamedFiles ? QStringLiteral("1") : QStringLiteral("0"));
#ifdef DT_NO_UNNAMED_FILES
        if (kill.withoutUnnamedFiles)
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DT_NO_UNNAMED_FILES));
#endif
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        StartChildTest(child, campaign.childTest, env);
        QByteArray out;
        while (!out.contains("ready") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << "child " << number << ": " << out.constData();
        QThread::msleep(random.bounded(campaign.latestKillMs + 1));
        ASSERT_EQ(child.state(), QProcess::Running) << "child " << number << " ended before it was killed: "
                                                    << (out + child.readAllStandardOutput()).constData();
        child.kill();
        child.waitForFinished();
        afterKill(kill);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

QStringList EntriesBesides(const QString &folder, const QStringList &expected)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : expected)
        names.removeAll(name);
    return names;
}

} // namespace dt::test
