// Backspace runs backwards across the boxes (from an empty second box into the first, from OK into
// the second), so a station typed as one run of digits is also corrected as one.
#include "common/frmInputSokuten.h"

#include "common/basStandardCtrl.h"
#include "common/PopupRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dt {

namespace {
// Builds a two-box entry row, filters the keys typed into it and, on OK, emits both parts in their
// final form. The mode is read each time a key, a leave or OK is handled, so setMode takes effect
// on the existing window without attaching the filters again. The length limits are held only as
// the boxes' maxLength; limitOf reads them back, so typing, leaving and OK work with the same
// number. Set the limits before the texts, because a box cuts a text that is longer than its
// limit.
constexpr int kNoLimit = 32767; // a line edit's own maximum
}

frmInputSokuten::frmInputSokuten(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmInputSokuten"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    txtPalam1_ = addDigitBox(row, "txtPalam1", QStringLiteral("00000"));
    row->addWidget(new QLabel(QStringLiteral("＋"), this));
    txtPalam2_ = addDigitBox(row, "txtPalam2", QStringLiteral("00000"));
    const auto filter = [this](QLineEdit *b, int &key) {
        const char16_t ch = NarrowKeyChar(static_cast<char16_t>(key));
        // The narrowed character serves this comparison only, so a full-width "．" or "＋" also
        // moves on. In the second box the same keys fall through to FilterSignedIntegerKey, which
        // drops them.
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
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    setOkCancel(cmdOK_, cmdCancel_, [this] { cmdOK_Click(); });
    chainDigitBoxes({txtPalam1_, txtPalam2_}, cmdOK_,
                    {[this](const QLineEdit *box) {
                         return StationBoxMovesOn(box->text(), int(box->selectedText().size()), box->cursorPosition(), limitOf(box));
                     },
                     [this](const QLineEdit *box) {
                         return mode_ == StationInputMode::Information ? SignedStationPart(box->text(), limitOf(box))
                                                                       : StationPartOnLeave(box->text(), limitOf(box));
                     },
                     true});
    setPalam1Len(4);
    setPalam2Len(3);
    setTwipsSize(4395, 525);
}

QString frmInputSokuten::Palam1() const { return txtPalam1_->text(); }
void frmInputSokuten::setPalam1(const QString &text) { txtPalam1_->setText(text); }
QString frmInputSokuten::Palam2() const { return txtPalam2_->text(); }
void frmInputSokuten::setPalam2(const QString &text) { txtPalam2_->setText(text); }

// Translates the stored maximum back to the caller's convention: setPalam1Len(0) stores 32767 and
// reads as 0. An explicit limit of 32767 reads as 0 as well.
int frmInputSokuten::Palam1Len() const { return txtPalam1_->maxLength() == kNoLimit ? 0 : txtPalam1_->maxLength(); }
int frmInputSokuten::Palam2Len() const { return txtPalam2_->maxLength() == kNoLimit ? 0 : txtPalam2_->maxLength(); }

void frmInputSokuten::setPalam1Len(int n)
{
    // Lowering the limit cuts text already in the box: "1234" becomes "123" after setPalam1Len(3),
    // and raising it again does not bring the digit back.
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

void frmInputSokuten::cmdOK_Click()
{
    // Both parts are taken and emitted before the window closes, since hiding it in Information
    // mode clears the boxes and resets the limits that part depends on.
    const QString part1 = part(txtPalam1_);
    const QString part2 = part(txtPalam2_);
    emit Click(infoNo_, part1, part2);
    ClosePopup();
}

void frmInputSokuten::hideEvent(QHideEvent *event)
{
    PopupWindow::hideEvent(event);
    // A hide event also arrives when the window system minimises the window, while isVisible still
    // returns true; the entries survive that case.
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
    // With the old text selected, the first digit typed replaces it.
    SelectAllText(txtPalam1_);
}

} // namespace dt
