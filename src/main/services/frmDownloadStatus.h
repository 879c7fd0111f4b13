// The download window ("ファイルのダウンロード"): the installer of a newer update fetched while the
// window shows the connection state, the amount and a circling icon; cancel asks first. The rules
// live in frmDownloadStatusModel; the window starts it on its first showing and hides at its end.
#pragma once

#include "services/frmDownloadStatusModel.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace dt {

class frmDownloadStatus : public QDialog
{
    Q_OBJECT

public:
    explicit frmDownloadStatus(QWidget *owner = nullptr);

    // Set by the caller before the window is shown: the installer's link and announced size.
    void setURL(const QString &url) { model_.setURL(url); }
    void setFileSize(int size) { model_.setFileSize(size); }
    // Read afterwards.
    bool CancelFlag() const { return model_.CancelFlag(); }
    QString DownloadFile() const { return model_.DownloadFile(); }
    frmDownloadStatusModel &model() { return model_; }

    // One turn of tmrAnimation: the icon 30 degrees further round its circle of 100 twips.
    void AnimateIcon();
    int animationAngle() const { return angle_; }
    QPoint iconRestCentre() const { return restCentre_; }

    QLabel *imgIcon = nullptr;
    QLabel *lblStatus1 = nullptr;
    QLabel *lblStatus2 = nullptr;
    QProgressBar *pbrMain = nullptr;
    QPushButton *cmdCancel = nullptr;
    QTimer *tmrAnimation = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void onCancel();
    void onChanged();
    void onEnded();
    void placeIcon(double angleDegrees);

    frmDownloadStatusModel model_;
    bool shownOnce_ = false;
    bool asking_ = false;
    int angle_ = 0;
    QPoint restCentre_;
};

} // namespace dt
