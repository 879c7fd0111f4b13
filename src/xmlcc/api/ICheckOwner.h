// The owner interface of the check drivers: they report progress and status through it and ask it,
// after every document, whether the user wants to stop. DataCheck implements it.
#pragma once

#include <QString>

namespace dt {

class ICheckOwner
{
public:
    virtual ~ICheckOwner() = default;
    // Percent done, 0 to 100.
    virtual void UpdateProgress(float Percentage) = 0;
    // Two lines of status text, passed on as they come.
    virtual void UpdateStatus(const QString &Status1, const QString &Status2) = 0;
    // True when the run should stop.
    virtual bool QuestionCancel() = 0;
    virtual bool Canceled() const = 0;
    virtual void setCanceled(bool canceled) = 0;
};

} // namespace dt
