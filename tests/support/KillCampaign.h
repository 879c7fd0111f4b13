// Kill campaigns: the test program runs itself again as a child that saves two contents in turn
// until it is killed at a random moment; after each kill the parent opens what the child left with
// the program's own reader. Every other child saves without files that have no name, as on FAT
// media and network shares (a preload that refuses them; where none is built, the file layer's
// portable path). 40 kills of each kind by default;
// DT_CAMPAIGN_KILLS sets another number for a long run by hand.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace dt::test {

// In the child: the folder the parent handed over, empty when this run is not a campaign's child
// (the child test then skips). The file layer is switched as the parent asked.
QString CampaignChildFolder();
// In the child: tells the parent that the saving begins.
void CampaignChildReady();

struct KillCampaign
{
    QString childTest;    // the child's test, as a --gtest_filter
    QString folder;       // handed to the child
    int latestKillMs = 60; // the kill comes at a random moment up to this long after "ready"
};

struct CampaignKill
{
    int number = 0;
    bool withoutUnnamedFiles = false;
};

// Runs the children one after another, each killed at its moment, and calls `afterKill` after each
// kill. Fails the test when a child ends before it is killed.
void RunKillCampaign(const KillCampaign &campaign, const std::function<void(const CampaignKill &)> &afterKill);

// Every entry in a folder (hidden ones too) that is not one of `expected`, in name order.
QStringList EntriesBesides(const QString &folder, const QStringList &expected);

} // namespace dt::test
