// The notice's places are the designed ones in twips; its icons are the style's message-box icons.
#include "shell/frmConfirmOKOnly.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace dt {

namespace {

void PlaceTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

// The default covers Information as well as unknown numbers, so there is a picture for whatever is
// passed.
QStyle::StandardPixmap IconPixmap(int icon)
{
    switch (icon) {
    case frmConfirmOKOnly::Critical: return QStyle::SP_MessageBoxCritical;
    case frmConfirmOKOnly::Question: return QStyle::SP_MessageBoxQuestion;
    case frmConfirmOKOnly::Exclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

frmConfirmOKOnly::frmConfirmOKOnly(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConfirmOKOnly"));
    setWindowTitle(QStringLiteral("メッセージ"));
    setModal(true);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkNeverVisibleFlag = new QCheckBox(QStringLiteral("今後このダイアログを表示しない(&P)"), this);
    chkNeverVisibleFlag->setObjectName(QStringLiteral("chkNeverVisibleFlag"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    PlaceTwips(imgIcon, 180, 180, 480, 480);
    // The box does not grow with its text: 735 twips are 49 pixels at 15 twips per pixel, and
    // wrapped lines beyond that are cut off.
    PlaceTwips(lblTitle, 900, 180, 5565, 735);
    PlaceTwips(chkNeverVisibleFlag, 180, 1080, 4500, 300);
    // Ends at 5100 + 1365 = 6465 twips, the same right edge as the title (900 + 5565), which
    // leaves 210 twips to the window's border.
    PlaceTwips(cmdOK, 5100, 1395, 1365, 375);

    // OK is the default and the cancel button: Enter and Esc both end the notice as OK does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(TwipsToPixelsX(6675), TwipsToPixelsY(1890));
    // The setters draw on imgIcon and chkNeverVisibleFlag, so they can run only after both exist.
    setMessageIcon(Information);
    setNeverVisibleFlag(0);
    CenterFormInWorkArea(this, 2, 2.8);
}

QString frmConfirmOKOnly::MessageCaption() const { return windowTitle(); }

void frmConfirmOKOnly::setMessageCaption(const QString &caption) { setWindowTitle(caption); }

QString frmConfirmOKOnly::MessageTitle() const { return lblTitle->text(); }

void frmConfirmOKOnly::setMessageTitle(const QString &text) { lblTitle->setText(text); }

void frmConfirmOKOnly::setMessageIcon(int icon)
{
    // The range test relies on Critical being the lowest and Information the highest value of
    // IconKind. Both -1 and 7 end up as 3, and MessageIcon reports that 3.
    messageIcon_ = (icon >= Critical && icon <= Information) ? icon : Information;
    // The same 480 twips as the label's width, so the picture fits it: 32 pixels at 15 twips per
    // pixel.
    const int side = TwipsToPixelsX(480);
    imgIcon->setPixmap(style()->standardIcon(IconPixmap(messageIcon_), nullptr, this).pixmap(side, side));
}

// The check box itself holds the state; there is no second copy to keep in step.
int frmConfirmOKOnly::NeverVisibleFlag() const { return chkNeverVisibleFlag->isChecked() ? 1 : 0; }

// Any value but 0 ticks the box and reads back as 1, so a 5 set here returns as 1.
void frmConfirmOKOnly::setNeverVisibleFlag(int flag) { chkNeverVisibleFlag->setChecked(flag != 0); }

void frmConfirmOKOnly::closeEvent(QCloseEvent *event)
{
    // The close box is OK: the window hides and stays, so the caller still reads the check box.
    event->ignore();
    // Hides the dialog and ends a running exec() with Accepted, the same result as the OK button
    // and, through reject(), Esc.
    accept();
}

} // namespace dt
