// What the driver tests share: an owner that records the run and can cancel at a chosen question,
// a drive that the test describes, the tree of a delivery compared with a golden tree, and the
// validation of every XML file of a tree against the DTD that lies beside it.
#pragma once

#include "exchange/CFiles.h"
#include "support/DeliveryValidation.h"
#include "support/QtPrinters.h"
#include "xmlxc/api/IExportOwner.h"
#include "xmlxc/export/ExportRun.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace dt::test {

class RecordingOwner : public IExportOwner
{
public:
    void UpdateProgress(float percentage) override { progress << percentage; }
    void UpdateStatus(const QString &status1, const QString &status2) override { statuses << status1 + u'|' + status2; }
    // Answers true at the question numbered cancelAt (from 1), and whenever a cancel is pending
    // and confirmPending is set.
    bool QuestionCancel() override
    {
        ++questions;
        if (canceled_) {
            canceled_ = false;
            return confirmPending;
        }
        return cancelAt && questions == *cancelAt;
    }
    std::int32_t UserDivide() const override { return divide ? -1 : 0; }
    std::int32_t DiskSize() const override { return std::int32_t(std::min<std::int64_t>(diskSize, 2147483647)); }
    std::int32_t SectorSize() const override { return 4096; }
    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }
    std::int64_t DiskSizeFix() const override { return diskSize; }

    bool divide = false;
    std::int64_t diskSize = 0;
    std::optional<int> cancelAt;
    bool confirmPending = true;
    int questions = 0;
    QList<float> progress;
    QStringList statuses;

private:
    bool canceled_ = false;
};

// A drive as the test describes it; by default what the disk says, with a type of the test's.
class TestDrive : public ExportDrive
{
public:
    int DriveType(const QString &) const override { return type; }
    bool IsReady(const QString &folder) const override { return ready ? ready(folder) : true; }
    std::int64_t FreeBytes(const QString &folder) const override { return freeBytes ? freeBytes(folder) : 1000000000; }
    int BytesPerSector(const QString &) const override { return 512; }

    int type = 2;
    std::function<bool(const QString &)> ready;
    std::function<std::int64_t(const QString &)> freeBytes;
};

// Every file below the folder as "relative/path size", sorted.
QStringList TreeListing(const QString &folder);
// The files below the folder whose names begin with "~tm".
QStringList TemporaryLeftovers(const QString &folder);
// Compares the tree with the golden tree of that name: the listing, and the bytes of every XML and
// log file (in which `replacements` are made first: scratch paths become stable words). With
// DT_UPDATE_GOLDEN set the golden tree is written instead (and the test fails).
void ExpectGoldenTree(const QString &folder, const QString &goldenName, const QList<std::pair<QString, QString>> &replacements);

} // namespace dt::test
