// The window of the original held a timer only; here a QObject holds the QTimer, as nothing of it
// is ever shown.
#include "common/frmTimer.h"

#include <QTimer>

namespace dt {

frmTimer::frmTimer(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(3000);
    connect(timer_, &QTimer::timeout, timer_, &QTimer::stop);
}

bool frmTimer::TimerEnabled() const { return timer_->isActive(); }

void frmTimer::setTimerEnabled(bool enabled)
{
    if (enabled && !timer_->isActive())
        timer_->start();
    else if (!enabled)
        timer_->stop();
}

int frmTimer::TimerInterval() const { return timer_->interval(); }

void frmTimer::setTimerInterval(int milliseconds) { timer_->setInterval(milliseconds); }

} // namespace dt
