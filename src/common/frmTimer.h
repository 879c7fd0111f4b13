// The main window's database-watch timer: a hidden holder of one timer whose every tick only
// switches it off again, so that switching it on gives a single tick three seconds later.
#pragma once

#include <QObject>

class QTimer;

namespace dt {

class frmTimer : public QObject
{
    Q_OBJECT
public:
    explicit frmTimer(QObject *parent = nullptr);

    bool TimerEnabled() const;
    void setTimerEnabled(bool enabled);
    int TimerInterval() const;
    void setTimerInterval(int milliseconds);

    QTimer *Timer() const { return timer_; }

private:
    QTimer *timer_;
};

} // namespace dt
