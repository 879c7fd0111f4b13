// Backspace runs backwards across the boxes (from an empty second box into the first, from OK into
// the second), so a station typed as one run of digits is also corrected as one.
#include "common/frmInputSokuten.h"

#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "common/PopupRules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dt {

namespace {
constexpr int kNoLimit = 32767; // a line edit's own maximum
}

frmInputSokuten::frmInputSokuten(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmInputSokuten"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    const auto box = [this, row](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        SetImeMode(b, ImeDisable);
        b->installEventFilter(this);
        row->addWidget(b);
        connect(b, &QLineEdit::textChanged, this, [this, b] { boxChanged(b); });
        return b;
    };
    txtPalam1_ = box("txtPalam1");
    row->addWidget(new QLabel(QStringLiteral("＋"), this));
    txtPalam2_ = box("txtPalam2");
    const auto filter = [this](QLineEdit *b, int &key) {
        const char16_t ch = NarrowKeyChar(static_cast<char16_t>(key));
        if (mode_ == StationInputMode::Information && b == txtPalam1_ && (ch == u'.' || ch == u'+')) {
            // The separator typed after the station number moves on instead of being refused.
            key = 0;
            txtPalam2_->setFocus();
        } else if (mode_ == StationInputMode::Information)
            FilterSignedIntegerKey(b, key);
        else
            FilterDigitKey(b, key);
    };
    AttachKeyFilter(txtPalam1_, filter);
    AttachKeyFilter(txtPalam2_, filter);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->installEventFilter(this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    setOkCancel(cmdOK_, cmdCancel_, [this] { cmdOK_Click(); });
    setPalam1Len(4);
    setPalam2Len(3);
    setTwipsSize(4395, 525);
}

QString frmInputSokuten::Palam1() const { return txtPalam1_->text(); }
void frmInputSokuten::setPalam1(const QString &text) { txtPalam1_->setText(text); }
QString frmInputSokuten::Palam2() const { return txtPalam2_->text(); }
void frmInputSokuten::setPalam2(const QString &text) { txtPalam2_->setText(text); }

int frmInputSokuten::Palam1Len() const { return txtPalam1_->maxLength() == kNoLimit ? 0 : txtPalam1_->maxLength(); }
int frmInputSokuten::Palam2Len() const { return txtPalam2_->maxLength() == kNoLimit ? 0 : txtPalam2_->maxLength(); }

void frmInputSokuten::setPalam1Len(int n)
{
    if (n >= 0)
        txtPalam1_->setMaxLength(n > 0 ? n : kNoLimit);
}

void frmInputSokuten::setPalam2Len(int n)
{
    if (n >= 0)
        txtPalam2_->setMaxLength(n > 0 ? n : kNoLimit);
}

int frmInputSokuten::limitOf(const QLineEdit *box) const
{
    return box == txtPalam1_ ? Palam1Len() : Palam2Len();
}

QString frmInputSokuten::part(const QLineEdit *box) const
{
    const int limit = limitOf(box);
    return mode_ == StationInputMode::Information ? SignedStationPart(box->text(), limit) : StationPart(box->text(), limit);
}

void frmInputSokuten::boxChanged(QLineEdit *box)
{
    if (!isVisible() || QApplication::focusWidget() != box)
        return;
    if (!StationBoxMovesOn(box->text(), int(box->selectedText().size()), box->cursorPosition(), limitOf(box)))
        return;
    if (box == txtPalam1_)
        txtPalam2_->setFocus();
    else
        cmdOK_->setFocus();
}

void frmInputSokuten::cmdOK_Click()
{
    const QString part1 = part(txtPalam1_);
    const QString part2 = part(txtPalam2_);
    emit Click(infoNo_, part1, part2);
    ClosePopup();
}

bool frmInputSokuten::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    const bool information = mode_ == StationInputMode::Information;
    const bool backspace = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace;
    if (box && event->type() == QEvent::FocusIn) {
        SelectAllText(box);
    } else if (box && event->type() == QEvent::FocusOut) {
        box->setText(information ? SignedStationPart(box->text(), limitOf(box)) : StationPartOnLeave(box->text(), limitOf(box)));
    } else if (box == txtPalam2_ && backspace && box->text().isEmpty()) {
        BackspaceInto(txtPalam1_);
        return true;
    } else if (watched == cmdOK_ && backspace) {
        BackspaceInto(txtPalam2_);
        return true;
    }
    return PopupWindow::eventFilter(watched, event);
}

void frmInputSokuten::hideEvent(QHideEvent *event)
{
    PopupWindow::hideEvent(event);
    if (mode_ == StationInputMode::Information && !isVisible()) {
        // The next use starts as a fresh window: empty boxes, the limits 4 and 3.
        txtPalam1_->clear();
        txtPalam2_->clear();
        setPalam1Len(4);
        setPalam2Len(3);
    }
}

void frmInputSokuten::firstActivation()
{
    txtPalam1_->setFocus();
    SelectAllText(txtPalam1_);
}

} // namespace dt
