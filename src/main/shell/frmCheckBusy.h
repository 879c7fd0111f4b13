// The small window that shows the data check's progress while the check component runs: two status
// lines, a bar and a cancel button. It appears at the check's first progress or status event and
// answers each event with the user's cancel request, since the check only looks at the events.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dt {

class frmCheckBusy : public QWidget
{
    Q_OBJECT

public:
    frmCheckBusy();
    ~frmCheckBusy() override;

    // The window it is shown over.
    QWidget *Owner() const { return owner_; }
    void setOwner(QWidget *owner) { owner_ = owner; }
    // The check object whose progress, status and finish events it handles.
    QObject *DataCheck() const { return dataCheck_; }
    void setDataCheck(QObject *check);

    // The bar's new value for a progress, none when the bar keeps its value: the progress rounded
    // to a whole number, taken only from 0 up to but not including 100.
    static std::optional<int> ProgressBarValue(double progress);

    QLabel *lblStatus1() const { return lblStatus1_; }
    QLabel *lblStatus2() const { return lblStatus2_; }
    QProgressBar *pbrMain() const { return pbrMain_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

public slots:
    void UpdateProgress(float progress, bool *cancel);
    void UpdateStatus(const QString &status1, const QString &status2, bool *cancel);
    void Finish();

protected:
    // The close box asks to cancel; the window stays until the check has ended.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void cancelRequested();
    // Shows the window over its owner on the first event, pumps events, and hands on a pending cancel.
    void answerEvent(bool *cancel);

    QPointer<QWidget> owner_;
    QPointer<QObject> dataCheck_;
    bool cancelPending_ = false;
    QLabel *imgIcon_ = nullptr;
    QLabel *lblStatus1_ = nullptr;
    QLabel *lblStatus2_ = nullptr;
    QProgressBar *pbrMain_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt
