// The window has no caption, so it draws its own sunken edge; it is a window of its own rather than
// a child of the main window, which stays disabled while the check runs.
#include "shell/frmCheckBusy.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlValueRules.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

namespace dt {

namespace {

// Left and width go through the horizontal factor, top and height through the vertical one, since
// the two may differ. At 15 twips per pixel a width of 6690 becomes 446 pixels.
void PlaceTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace

// Without a parent nothing keeps this window above its owner, so the stays-on-top hint has to.
frmCheckBusy::frmCheckBusy() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmCheckBusy"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(TwipsToPixelsX(7770), TwipsToPixelsY(1650));

    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    lblStatus1_ = new QLabel(this);
    lblStatus1_->setObjectName(QStringLiteral("lblStatus1"));
    lblStatus1_->setTextFormat(Qt::PlainText);
    lblStatus2_ = new QLabel(this);
    lblStatus2_->setObjectName(QStringLiteral("lblStatus2"));
    lblStatus2_->setTextFormat(Qt::PlainText);
    pbrMain_ = new QProgressBar(this);
    pbrMain_->setObjectName(QStringLiteral("pbrMain"));
    pbrMain_->setRange(0, 100);
    pbrMain_->setValue(0);
    pbrMain_->setTextVisible(false);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    PlaceTwips(imgIcon_, 180, 180, 480, 480);
    PlaceTwips(lblStatus1_, 840, 180, 6690, 255);
    PlaceTwips(lblStatus2_, 840, 480, 6690, 255);
    PlaceTwips(pbrMain_, 840, 840, 6690, 255);
    PlaceTwips(cmdCancel_, 6165, 1170, 1365, 330);

    connect(cmdCancel_, &QPushButton::clicked, this, &frmCheckBusy::cancelRequested);
    CenterFormInWorkArea(this, 2, 2.8);
}

frmCheckBusy::~frmCheckBusy() = default;

void frmCheckBusy::setDataCheck(QObject *check)
{
    // Dropping the former connections first keeps a check that is set twice from being answered
    // twice per event. dataCheck_ is a QPointer, so a check destroyed meanwhile reads as null
    // here.
    if (dataCheck_)
        disconnect(dataCheck_, nullptr, this, nullptr);
    dataCheck_ = check;
    if (!check)
        return;
    // The check object is reached by its events' names only; each is answered where it exists.
    const QMetaObject *meta = check->metaObject();
    // indexOfSignal compares normalised signatures: no spaces, and QString in place of const
    // QString &. A signal written differently here would count as absent and stay unconnected
    // without any message.
    if (meta->indexOfSignal("ProgressEvent(float,bool*)") >= 0)
        connect(check, SIGNAL(ProgressEvent(float, bool *)), this, SLOT(UpdateProgress(float, bool *)));
    if (meta->indexOfSignal("StatusEvent(QString,QString,bool*)") >= 0)
        connect(check, SIGNAL(StatusEvent(QString, QString, bool *)), this, SLOT(UpdateStatus(QString, QString, bool *)));
    if (meta->indexOfSignal("Finish()") >= 0)
        connect(check, SIGNAL(Finish()), this, SLOT(Finish()));
}

std::optional<int> frmCheckBusy::ProgressBarValue(double progress)
{
    // Written as a negation so that NaN is refused too; a test for progress < 0 would let it
    // through.
    if (!(progress >= 0))
        return std::nullopt;
    bool ok = false;
    // The range is tested after rounding: 99.4 gives 99 and is taken, 99.6 gives 100 and leaves
    // the bar as it is.
    const std::int32_t value = CLngRound(progress, &ok);
    if (!ok || value < 0 || value >= 100)
        return std::nullopt;
    return int(value);
}

void frmCheckBusy::answerEvent(bool *cancel)
{
    // The owner must be set before the first event, otherwise the window stays hidden and only the
    // cancel request is handled.
    if (!isVisible() && owner_) {
        CenterFormInWorkArea(this, 2, 2.8);
        show();
        // The owner is disabled during the check; this window stays usable so that it can be cancelled.
        setEnabled(true);
        raise();
    }
    // Pumping comes before the flag is tested, so a click made while the check was working is
    // delivered now and answered in this same event.
    QCoreApplication::processEvents();
    if (cancelPending_) {
        // A request answers one event and is then used up. The flag behind cancel is only ever set
        // to true here, so the check has to start it as false.
        cancelPending_ = false;
        if (cancel)
            *cancel = true;
    }
}

void frmCheckBusy::UpdateProgress(float progress, bool *cancel)
{
    answerEvent(cancel);
    if (const std::optional<int> value = ProgressBarValue(progress))
        pbrMain_->setValue(*value);
}

void frmCheckBusy::UpdateStatus(const QString &status1, const QString &status2, bool *cancel)
{
    answerEvent(cancel);
    // setText only schedules a repaint; the new texts appear when events are next pumped.
    lblStatus1_->setText(status1);
    lblStatus2_->setText(status2);
}

void frmCheckBusy::Finish()
{
    // Lets go of the check and the owner but does not hide the window. With owner_ null,
    // answerEvent no longer brings it up either.
    setDataCheck(nullptr);
    owner_ = nullptr;
}

void frmCheckBusy::cancelRequested()
{
    // Nothing is stopped here; the flag waits until the check's next progress or status event
    // picks it up in answerEvent.
    cancelPending_ = true;
    QCoreApplication::processEvents();
}

void frmCheckBusy::closeEvent(QCloseEvent *event)
{
    event->ignore();
    cancelRequested();
}

void frmCheckBusy::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 2;
    frame.midLineWidth = 0;
    // Added after initFrom, which sets the state anew from the widget and would wipe the flag.
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

} // namespace dt
