// The owner an export driver reports to: the export wizard, or the data check's bridge. A driver
// shows no window of its own; progress, status lines, the cancel question and the division of the
// delivery over media all go through these members, in this order.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

class IExportOwner
{
public:
    virtual ~IExportOwner() = default;

    // Overall progress of the run, 0 to 100; the owner keeps it inside its bar.
    virtual void UpdateProgress(float Percentage) = 0;
    // The phase and the detail line; an empty text leaves that line as it is, one blank clears it.
    virtual void UpdateStatus(const QString &Status1, const QString &Status2) = 0;
    // Asked between the steps of a run: false at once while no cancel is pending; while one is,
    // the pending request is cleared, the user is asked, and true ends the run.
    virtual bool QuestionCancel() = 0;
    // Non-zero: the user asked for the delivery to be divided over several media.
    virtual std::int32_t UserDivide() const = 0;
    // Capacity of one medium in bytes (DiskSizeFix is the one the drivers use).
    virtual std::int32_t DiskSize() const = 0;
    // Allocation unit for size rounding; 0 or less means 4096.
    virtual std::int32_t SectorSize() const = 0;
    // The pending cancel request; a driver sets it when the user cancels one of its own prompts.
    virtual bool Canceled() const = 0;
    virtual void setCanceled(bool canceled) = 0;
    // Capacity of one medium in bytes, exact beyond 32 bits.
    virtual std::int64_t DiskSizeFix() const = 0;
};

// The allocation unit a driver rounds with: the owner's, or 4096 without an owner or for an
// answer of 0 or less.
inline std::int32_t EffectiveSectorSize(const IExportOwner *owner)
{
    const std::int32_t size = owner ? owner->SectorSize() : 0;
    return size > 0 ? size : 4096;
}

} // namespace dt
