// The icon circles inside a square of its own, so that its moves never shift the texts; the circle's
// radius is given in twips and turned into pixels on the screen's own factors.
#include "services/frmDownloadStatus.h"

#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace dt {

namespace {

// Radius of the icon's circle. The constructor sizes the icon's square from it and placeIcon moves
// the icon by it, so both must use the same value.
constexpr double kCircleTwips = 100.0;
constexpr int kIconPixels = 32;

} // namespace

frmDownloadStatus::frmDownloadStatus(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDownloadStatus"));
    setWindowTitle(QStringLiteral("ファイルのダウンロード"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *iconArea = new QWidget(this);
    const int rx = TwipsToPixelsX(kCircleTwips);
    const int ry = TwipsToPixelsY(kCircleTwips);
    // Room for the icon plus one radius on every side and a pixel of margin. With radii of 7
    // pixels the square is 32 + 14 + 2 = 48 wide, its centre is 24, and the icon's left edge runs
    // from 1 to 15.
    iconArea->setFixedSize(kIconPixels + 2 * rx + 2, kIconPixels + 2 * ry + 2);
    restCentre_ = QPoint(iconArea->width() / 2, iconArea->height() / 2);
    imgIcon = new QLabel(iconArea);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(kIconPixels, kIconPixels));
    imgIcon->setFixedSize(kIconPixels, kIconPixels);
    imgIcon->move(restCentre_ - QPoint(kIconPixels / 2, kIconPixels / 2));

    lblStatus1 = new QLabel(this);
    lblStatus1->setObjectName(QStringLiteral("lblStatus1"));
    // Plain text keeps a label from reading markup into what it is given.
    lblStatus1->setTextFormat(Qt::PlainText);
    lblStatus1->setMinimumWidth(360);
    lblStatus2 = new QLabel(this);
    lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
    lblStatus2->setTextFormat(Qt::PlainText);
    pbrMain = new QProgressBar(this);
    pbrMain->setObjectName(QStringLiteral("pbrMain"));
    // Matches the model's progress, which is clamped to 0 to 100.
    pbrMain->setRange(0, 100);
    pbrMain->setValue(0);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    tmrAnimation = new QTimer(this);
    tmrAnimation->setObjectName(QStringLiteral("tmrAnimation"));
    tmrAnimation->setInterval(100);

    auto *grid = new QGridLayout(this);
    grid->addWidget(iconArea, 0, 0, 2, 1);
    grid->addWidget(lblStatus1, 0, 1);
    grid->addWidget(lblStatus2, 1, 1);
    grid->addWidget(pbrMain, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Ties the window to the layout's size hint, so it follows the texts and the user cannot
    // resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCancel, &QPushButton::clicked, this, &frmDownloadStatus::onCancel);
    connect(tmrAnimation, &QTimer::timeout, this, &frmDownloadStatus::AnimateIcon);
    connect(&model_, &frmDownloadStatusModel::changed, this, &frmDownloadStatus::onChanged);
    // The timer runs only between the two emissions of this signal, so the icon rests while the
    // connection is still being made.
    connect(&model_, &frmDownloadStatusModel::receivingChanged, this, [this](bool receiving) {
        if (receiving) {
            tmrAnimation->start();
        } else {
            tmrAnimation->stop();
        }
    });
    connect(&model_, &frmDownloadStatusModel::ended, this, &frmDownloadStatus::onEnded);
    // The final size must be known before the window is centred by it.
    adjustSize();
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmDownloadStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later showing must not queue another start; the model's Start refuses a second call as
    // well.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The request goes out once the window is up and painted.
    QTimer::singleShot(0, this, [this] { model_.Start(); });
}

void frmDownloadStatus::onChanged()
{
    lblStatus1->setText(model_.status1());
    lblStatus2->setText(model_.status2());
    pbrMain->setValue(model_.progress());
}

void frmDownloadStatus::AnimateIcon()
{
    // Angles run from 0 to 330 in twelve steps; at 100 ms a step one round takes about 1.2
    // seconds.
    angle_ += 30;
    if (angle_ >= 360)
        angle_ = 0;
    placeIcon(angle_);
}

void frmDownloadStatus::placeIcon(double angleDegrees)
{
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    // Always reckoned from the rest centre, not from the last position, so rounding to pixels does
    // not add up. Screen y grows downwards, so a growing angle moves the icon clockwise.
    const QPoint centre = restCentre_ + QPoint(TwipsToPixelsX(kCircleTwips * std::cos(radians)),
                                               TwipsToPixelsY(kCircleTwips * std::sin(radians)));
    imgIcon->move(centre - QPoint(imgIcon->width() / 2, imgIcon->height() / 2));
}

void frmDownloadStatus::onCancel()
{
    // The message box runs its own event loop, so a second request to close can arrive while the
    // question is open; asking_ drops it. Once the model has an end there is nothing left to
    // cancel.
    if (asking_ || model_.end() != frmDownloadStatusModel::End::None)
        return;
    asking_ = true;
    cmdCancel->setEnabled(false);
    // Whatever arrives meanwhile is still written; the end waits for the answer.
    model_.hold();
    if (ui::MsgBox(QStringLiteral("ダウンロードを中断します。よろしいですか?"), windowTitle(), ui::Icon::Warning,
                   ui::Buttons::OkCancel, 1, this) == ui::Answer::Ok)
        model_.Cancel();
    // The button and the flag are restored before release, because release may finish the download
    // at once and run onEnded from inside this call.
    cmdCancel->setEnabled(true);
    asking_ = false;
    model_.release();
}

// Runs once, when the model's end is settled. Accepted, discarded and cancelled downloads close
// without a message; the caller tells them apart through the model.
void frmDownloadStatus::onEnded()
{
    tmrAnimation->stop();
    switch (model_.end()) {
    case frmDownloadStatusModel::End::ConnectionFailed:
        ui::MsgBox(QStringLiteral("システムは最新のアップデートファイルの確認が行えませんでした。インターネットに接続されていないか"
                                  "アップデートサーバがダウンしている可能性があります。"),
                   windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        break;
    case frmDownloadStatusModel::End::Fault:
        // The model sets End::Fault only with a fault recorded, so the optional holds a value
        // here.
        ReportRuntimeError(*model_.fault());
        break;
    default:
        break;
    }
    // Hiding a QDialog also ends its exec loop. reject would not do here: it is overridden to ask,
    // and onCancel returns at once when the end is set.
    hide();
}

// QDialog calls this for the Escape key, which therefore asks like the button instead of closing
// the window.
void frmDownloadStatus::reject() { onCancel(); }

void frmDownloadStatus::closeEvent(QCloseEvent *event)
{
    // The close box asks as the cancel button does; the window stays until the download has ended.
    event->ignore();
    onCancel();
}

} // namespace dt
