// The splash and version window. Its places are given in twips of the designed 7305 × 4710 window;
// the background stands in for the designed picture and carries the product's name.
#include "shell/frmSplash.h"

#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "shell/basMSSysInfo.h"
#include "shell/mdlMain.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace dt {

namespace {

// Twips are 1440 to the inch, so at 96 dpi a pixel is 15 twips and 7305 × 4710 comes to 487 × 314
// pixels. The places set in the constructor are measured against this size.
constexpr double kClientWidth = 7305;
constexpr double kClientHeight = 4710;

// Takes a width and a height, not a right and bottom edge. Horizontal values go through the X
// conversion and vertical ones through the Y conversion.
void PlaceTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

// The parent owns the label and deletes it with the window, so callers keep a plain pointer.
// LinkPanel objects are not made here, because they must receive the mouse.
QLabel *NewLabel(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // A click on any label is a click on the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

LinkPanel::LinkPanel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    // hover_ is already false; the call is needed to put the link colour into the palette, which a
    // new label does not have.
    setHover(false);
}

// Changes one role in a copy of the palette and sets the copy back, so the label's other colours
// stay as they were.
void LinkPanel::setHover(bool hover)
{
    hover_ = hover;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, hover ? frmSplash::LinkHoverColour() : frmSplash::LinkColour());
    setPalette(p);
}

void LinkPanel::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QLabel::enterEvent(event);
}

void LinkPanel::leaveEvent(QEvent *event)
{
    setHover(false);
    QLabel::leaveEvent(event);
}

// The click counts on release, and only with the left button still over the panel. Qt sends the
// release to the widget that was pressed, so dragging off before letting go arrives here and is
// dropped by the rect test.
void LinkPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}

QString frmSplash::MakerUrl() { return QStringLiteral("https://www.pelvorn.co.jp/"); }

QString frmSplash::SupportMailAddress() { return QStringLiteral("support@pelvorn.co.jp"); }

// The colour references &H6633CC and &HCC0000 are blue-green-red.
QColor frmSplash::LinkHoverColour() { return QColor(0xCC, 0x33, 0x66); }

// Read as blue-green-red, &HCC0000 has CC for blue and 00 for green and red, which QColor takes in
// the opposite order.
QColor frmSplash::LinkColour() { return QColor(0x00, 0x00, 0xCC); }

// With an owner the window is a dialog of it; without one it is a splash screen window. The parts
// are made first, then placed and connected, and the mode is set last because that step shows,
// hides and measures what the earlier ones made.
frmSplash::frmSplash(QWidget *owner)
    : QDialog(owner, (owner ? Qt::Dialog : Qt::SplashScreen) | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(GetAppTitle());

    lblVersion = NewLabel(this,
                          QStringLiteral("Version %1.%2.%3 ")
                              .arg(kProgramVersionMajor)
                              .arg(kProgramVersionMinor)
                              .arg(kProgramVersionRevision),
                          "lblVersion");
    lblSystemType = NewLabel(this, QStringLiteral("[ Korvel ]"), "lblSystemType");
    lblSystemType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblSystemType->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblSystemType->setFont(bold);
    lblSystemTypeNote = NewLabel(this, QStringLiteral("製品エディション"), "lblSystemTypeNote");
    lblSystemTypeNote->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblSystemType->setToolTip(QStringLiteral("この製品のエディション (製品の種類) です。"));
    lblCorporation = NewLabel(this, QStringLiteral("Pelvorn Corporation"), "lblCorporation");
    lblURL = NewLabel(this, QStringLiteral("URL:"), "lblURL");
    lblEMail = NewLabel(this, QStringLiteral("E-Mail:"), "lblEMail");
    lblURLDammy = NewLabel(this, MakerUrl(), "lblURLDammy");
    lblEMailDammy = NewLabel(this, SupportMailAddress(), "lblEMailDammy");
    // These plain labels are underlined to look like the link panels they stand in for at
    // start-up, but they pass the mouse on to the window.
    for (QLabel *dummy : {lblURLDammy, lblEMailDammy}) {
        QFont f = dummy->font();
        f.setUnderline(true);
        dummy->setFont(f);
    }
    pnlURL = new LinkPanel(this);
    pnlURL->setObjectName(QStringLiteral("pnlURL"));
    pnlURL->setText(MakerUrl());
    pnlEMail = new LinkPanel(this);
    pnlEMail->setObjectName(QStringLiteral("pnlEMail"));
    pnlEMail->setText(SupportMailAddress());
    lblDisclaimer = NewLabel(this,
                             QStringLiteral("この製品は著作権法および国際条約により保護されています。"
                                            "本製品の全部または一部を無断で複製、配布することを禁じます。"),
                             "lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scmdOK = new QPushButton(QStringLiteral("OK"), this);
    scmdOK->setObjectName(QStringLiteral("scmdOK"));
    // The default button answers the Enter key, so the version window can be closed from the
    // keyboard.
    scmdOK->setDefault(true);
    scmdSysInfo = new QPushButton(QStringLiteral("システム情報(&S)..."), this);
    scmdSysInfo->setObjectName(QStringLiteral("scmdSysInfo"));

    // Both right-aligned captions end at 3600 + 3405 = 7005 twips, which leaves 300 to the
    // window's right edge.
    PlaceTwips(lblSystemType, 3600, 240, 3405, 360);
    PlaceTwips(lblSystemTypeNote, 3600, 600, 3405, 270);
    PlaceTwips(lblVersion, 360, 1560, 4200, 300);
    PlaceTwips(lblCorporation, 360, 2160, 4200, 300);
    PlaceTwips(lblURL, 360, 2640, 900, 270);
    PlaceTwips(lblEMail, 360, 2955, 900, 270);
    // The plain label and the link panel share one rectangle, so the address does not move when
    // the mode changes. setVersionInfoMode keeps just one of each pair visible.
    for (QLabel *l : {static_cast<QLabel *>(lblURLDammy), static_cast<QLabel *>(pnlURL)})
        PlaceTwips(l, 1260, 2640, 4200, 270);
    for (QLabel *l : {static_cast<QLabel *>(lblEMailDammy), static_cast<QLabel *>(pnlEMail)})
        PlaceTwips(l, 1260, 2955, 4200, 270);
    PlaceTwips(scmdOK, 5640, 3480, 1500, 375);
    PlaceTwips(scmdSysInfo, 5640, 3960, 1500, 375);

    connect(scmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(scmdSysInfo, &QPushButton::clicked, this, &frmSplash::StartSystemInfo);
    connect(pnlURL, &LinkPanel::Click, this, &frmSplash::openUrl);
    connect(pnlEMail, &LinkPanel::Click, this, &frmSplash::openMail);

    // Load: the designed client size, centred on the work area, on top, in start-up mode.
    setWindowState(Qt::WindowNoState);
    resize(TwipsToPixelsX(kClientWidth), TwipsToPixelsY(kClientHeight));
    FitClientArea(this, kClientWidth, kClientHeight);
    CenterFormInWorkArea(this, 2, 2.8);
    raise();
    // Must follow the resize, since placeDisclaimer works from the current width. It also hides
    // the buttons and link panels, which would otherwise appear with the window.
    setVersionInfoMode(false);
}

// Sets the flag before calling placeDisclaimer, which reads it to choose the width. It can be
// called again at any time to switch the same window over, and it does not show or hide the window
// itself.
void frmSplash::setVersionInfoMode(bool on)
{
    versionInfoMode_ = on;
    for (QWidget *w : {static_cast<QWidget *>(scmdOK), static_cast<QWidget *>(scmdSysInfo),
                       static_cast<QWidget *>(pnlURL), static_cast<QWidget *>(pnlEMail)})
        w->setVisible(on);
    lblURLDammy->setVisible(!on);
    lblEMailDammy->setVisible(!on);
    placeDisclaimer();
}

void frmSplash::placeDisclaimer()
{
    // Narrower in version mode, so that the notice does not run under the buttons.
    const double clientWidth = PixelsToTwipsX(width());
    // With 7305 twips, 0.73 gives a width of about 5333, so the text ends near 5453, left of the
    // buttons at 5640. With the buttons hidden, 0.96 gives about 7013 and an end near 7133, still
    // inside the window.
    const double share = versionInfoMode_ ? 0.73 : 0.96;
    PlaceTwips(lblDisclaimer, 120, 3480, clientWidth * share, 1080);
}

bool frmSplash::event(QEvent *event)
{
    // The first activation, paint or focus at start-up draws the whole window at once, so that it
    // is complete before the long start-up steps hold the event loop.
    if (!versionInfoMode_ && !shownOnce_ &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Paint ||
         event->type() == QEvent::FocusIn)) {
        // Set before the calls below, because showing and raising can send further events through
        // this same method, which would otherwise enter the block again.
        shownOnce_ = true;
        setVisible(true);
        raise();
        for (QWidget *child : findChildren<QWidget *>())
            child->update();
    }
    return QDialog::event(event);
}

// Hides the window without closing or deleting it, so its owner can still use it. In version mode
// a click on the background does nothing here, and the window is left through OK.
void frmSplash::mousePressEvent(QMouseEvent *event)
{
    if (!versionInfoMode_)
        hide();
    QDialog::mousePressEvent(event);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    gradient.setColorAt(1, QColor(0xC9, 0xD6, 0xE8));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(0x1F, 0x3A, 0x5F));
    QFont title = font();
    title.setBold(true);
    title.setPointSize(22);
    painter.setFont(title);
    // The product name is painted, not a label, so it lies beneath the child widgets. Its box
    // spans 600 to 1400 twips from the top and ends above the version line at 1560.
    painter.drawText(QRect(TwipsToPixelsX(360), TwipsToPixelsY(600), TwipsToPixelsX(6600), TwipsToPixelsY(800)),
                     Qt::AlignLeft | Qt::AlignVCenter, GetFormalTitle());
    painter.setPen(QColor(0x7F, 0x95, 0xB3));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so without the
    // -1 the right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// An empty path and a failed start both leave started false and end in the same message. The
// program is started in its own folder and runs on independently of this one.
void frmSplash::StartSystemInfo()
{
    const QString command = GetSysInfoPath();
    bool started = false;
    if (!command.isEmpty()) {
        const QString program = NativePath(command);
        started = shell::desktop().startDetached(program, {}, GetParentPath(program)) != 0;
    }
    if (!started)
        ui::MsgBox(QStringLiteral("システム情報を使用できません。"), QStringLiteral("システム情報"), ui::Icon::None,
                   ui::Buttons::Ok, 0, this);
}

void frmSplash::openUrl()
{
    // The panel's text is itself the address that is opened, so changing the caption changes the
    // target.
    if (versionInfoMode_)
        OpenUrl(pnlURL->text(), this, true);
}

void frmSplash::openMail()
{
    if (versionInfoMode_)
        OpenMailTo(pnlEMail->text(), this, true);
}

} // namespace dt
