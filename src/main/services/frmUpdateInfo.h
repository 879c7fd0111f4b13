// The notice that a newer update is published, with the interval at which the user wants the
// update checked. The interval is kept whichever button ends the window.
#pragma once

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace dt {

// The choices of the interval list: its caption and its number of days.
struct UpdateInterval
{
    const char16_t *caption;
    int days;
};
inline constexpr UpdateInterval kUpdateIntervals[] = {{u"手動", 0},  {u"毎日", 1},  {u"3日毎", 3},
                                                      {u"7日毎", 7}, {u"15日毎", 15}, {u"毎月", 30}};

// The stored interval in days: missing or unreadable 30, above 30 counted as 30. The machine's
// setting stands until the user has chosen one of their own.
int StoredUpdateInterval();
// The entry shown first: the last whose days are not more than the stored interval (the first
// when none is).
int UpdateIntervalIndex(int storedDays);
void SaveUpdateInterval(int days);
// LastUpdate: when a check last reached the update server, "yyyy/MM/dd hh:mm:ss" (24-hour clock).
void SaveLastUpdate(const QDateTime &when);

class frmUpdateInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmUpdateInfo(QWidget *owner = nullptr);

    // True when the window was left with cancel (or its close box).
    bool CancelFlag() const { return cancelFlag_; }

    QLabel *imgIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblInterval = nullptr;
    QComboBox *cboInterval = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void finish(bool cancelled);
    bool cancelFlag_ = false;
};

} // namespace dt
