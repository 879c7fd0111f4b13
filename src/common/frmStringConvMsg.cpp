// Controls sit at their twips positions on a fixed-size window, in a 9-point font as the layout
// was measured for. Closing the window with its close box (QDialog turns it into reject) counts as
// OK, so the check box's state is read either way.
#include "common/frmStringConvMsg.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace dt {

namespace {

// Lays out a fixed-size notice whose rectangles are given in twips and converted here, then acts
// as a thin wrapper around its widgets. The notes and the tick are stored nowhere else, so a
// caller sets them before showing the dialog and reads InvisibleMessage while the object still
// exists. OK, Escape and the close box all end in cmdOK_Click.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace

frmStringConvMsg::frmStringConvMsg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      imgIcon_(new QLabel(this)), lblTitle_(new QLabel(this)), lblDetailMessage_(new QLabel(this)),
      txtDetailMessage_(new QPlainTextEdit(this)), chkInvisibleMessage_(new QCheckBox(this)),
      cmdOK_(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmStringConvMsg"));
    setWindowTitle(QStringLiteral("文字の自動変換"));
    // The font goes onto the dialog before any text is measured: the child widgets inherit it, and
    // the adjustSize calls below would otherwise fit the label and the check box to another font.
    QFont small = font();
    small.setPointSize(9);
    setFont(small);
    // The window's outer size less a dialog frame.
    setFixedSize(TwipsToPixelsX(6540 - 90), TwipsToPixelsY(2670));

    const int iconSide = TwipsToPixelsX(480);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    imgIcon_->setGeometry(twipsRect(225, 195, 480, 480));
    imgIcon_->setScaledContents(true);
    // The style may supply a pixmap smaller than requested; setScaledContents stretches it to fill
    // the label either way.
    imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSide, iconSide));

    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setGeometry(twipsRect(915, 165, 5490, 360));
    lblTitle_->setWordWrap(true);
    lblTitle_->setText(QStringLiteral("要領・基準(案)に沿わない文字が入力されたため自動変換されました。"));

    lblDetailMessage_->setObjectName(QStringLiteral("lblDetailMessage"));
    lblDetailMessage_->setText(QStringLiteral("詳細:"));
    lblDetailMessage_->move(TwipsToPixelsX(915), TwipsToPixelsY(540));
    lblDetailMessage_->adjustSize();

    txtDetailMessage_->setObjectName(QStringLiteral("txtDetailMessage"));
    txtDetailMessage_->setGeometry(twipsRect(900, 780, 5460, 1035));
    txtDetailMessage_->setReadOnly(true);
    txtDetailMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette buttonFace = txtDetailMessage_->palette();
    // A text edit paints its background with the Base role, so giving that role the Button colour
    // makes the read-only notes look like part of the window.
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    txtDetailMessage_->setPalette(buttonFace);

    chkInvisibleMessage_->setObjectName(QStringLiteral("chkInvisibleMessage"));
    chkInvisibleMessage_->setGeometry(twipsRect(915, 1890, 4215, 225));
    chkInvisibleMessage_->setText(QStringLiteral("今後、このメッセージを表示しない(&I)"));
    // This replaces the width and height set above with the size the text needs; only the position
    // 915, 1890 remains from that rectangle.
    chkInvisibleMessage_->adjustSize();

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(twipsRect(2640, 2205, 1380, 345));
    cmdOK_->setText(QStringLiteral("OK"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmStringConvMsg::cmdOK_Click);

    // Load
    txtDetailMessage_->clear();
    CenterFormInWorkArea(this, 2, 2.8);
}

QString frmStringConvMsg::DetailMessage() const { return txtDetailMessage_->toPlainText(); }

void frmStringConvMsg::setDetailMessage(const QString &text)
{
    // The notes come one per line with CR LF.
    QString lines = text;
    // Because of this, DetailMessage returns the notes separated by LF alone: "a\r\nb" goes in and
    // "a\nb" comes out.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtDetailMessage_->setPlainText(lines);
}

int frmStringConvMsg::InvisibleMessage() const { return chkInvisibleMessage_->isChecked() ? 1 : 0; }

// Any value but 0 ticks the box and reads back as 1, so setting 5 gives 1.
void frmStringConvMsg::setInvisibleMessage(int value) { chkInvisibleMessage_->setChecked(value != 0); }

void frmStringConvMsg::cmdOK_Click() { accept(); }

// QDialog::reject is deliberately not called here: exec then returns Accepted for Escape and the
// close box too, and its result cannot tell a caller how the window was ended.
void frmStringConvMsg::reject() { cmdOK_Click(); }

} // namespace dt
