// Typing runs on by itself, as in the grid's angle pop-up: a box moves on once it is full or its
// number can take no further digit, and "." or "+" (also "-" after the degrees) moves on at once, so
// a coordinate is typed as one run of digits and separators.
#include "info/construction/inputs/frmInputCoordinate2.h"

#include "common/basStandardCtrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>

namespace dt {

namespace {
// QLineEdit's own default maximum length. In counts_ it also marks a box without a limit, which
// ruleCounts turns back into 0.
constexpr int kNoLimit = 32767;
}

frmInputCoordinate2::frmInputCoordinate2(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmInputCoordinate2"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    // Builds one box with its unit label behind it, in the order of the calls below. The seconds
    // are followed by a point and the decimal digits by 秒, so the two boxes read as one number.
    const auto box = [this, row](const char *name, const QString &unit, const char *unitName) {
        QLineEdit *b = addDigitBox(row, name, QStringLiteral("00000"));
        // Minimum and maximum width become equal, so the layout can neither squeeze nor stretch
        // the box.
        b->setFixedWidth(b->maximumWidth());
        auto *label = new QLabel(unit, this);
        label->setObjectName(QLatin1String(unitName));
        row->addWidget(label);
        return b;
    };
    txtDegrees_ = box("txtDegrees", QStringLiteral("度"), "lblDegrees");
    txtMinutes_ = box("txtMinutes", QStringLiteral("分"), "lblMinutes");
    txtSeconds_ = box("txtSeconds", QStringLiteral("．"), "lblpoint");
    txtSecondsDec_ = box("txtSecondsDec", QStringLiteral("秒"), "lblSeconds");
    // The separators move on; every other key passes the box's filter.
    const auto separators = [](int &key, const QString &moveOn, QLineEdit *next) {
        // On a match the key is zeroed and the focus moved, and the true result keeps the caller
        // from passing the key to the box's own filter.
        if (moveOn.contains(QChar(NarrowKeyChar(static_cast<char16_t>(key))))) {
            key = 0;
            next->setFocus();
            return true;
        }
        return false;
    };
    AttachKeyFilter(txtDegrees_, [this, separators](QLineEdit *b, int &key) {
        // The minus is left out of this list because here it is the sign of the value; it goes on
        // to the signed filter instead.
        if (!separators(key, QStringLiteral(".+"), txtMinutes_))
            FilterSignedIntegerKey(b, key);
    });
    AttachKeyFilter(txtMinutes_, [this, separators](QLineEdit *b, int &key) {
        if (!separators(key, QStringLiteral(".+-"), txtSeconds_))
            FilterDigitKey(b, key);
    });
    AttachKeyFilter(txtSeconds_, [this, separators](QLineEdit *b, int &key) {
        if (!separators(key, QStringLiteral(".+-"), txtSecondsDec_))
            FilterDigitKey(b, key);
    });
    // The last box has no following box to move to, so it has no separators and each key goes to
    // the digit filter.
    AttachKeyFilter(txtSecondsDec_, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    setOkCancel(cmdOK_, cmdCancel_, [this] { cmdOK_Click(); });
    // The two callbacks connect the boxes to the rules: the first decides whether typing moves on,
    // the second gives the text a box takes when it is left.
    chainDigitBoxes({txtDegrees_, txtMinutes_, txtSeconds_, txtSecondsDec_}, cmdOK_,
                    {[this](const QLineEdit *box) {
                         return CoordinateBoxMovesOn(boxOf(box), box->text(), int(box->selectedText().size()), box->cursorPosition(), box->maxLength());
                     },
                     [this](const QLineEdit *box) {
                         const CoordinateBox which = boxOf(box);
                         // Read at each call, so a count changed after construction applies the
                         // next time a box is left.
                         const CoordinateDigitCounts counts = ruleCounts();
                         const int count = which == CoordinateBox::Degrees  ? counts.degrees
                                           : which == CoordinateBox::Minutes ? counts.minutes
                                           : which == CoordinateBox::Seconds ? counts.seconds
                                                                             : counts.secondsDec;
                         return CoordinateBoxOnLeave(which, box->text(), count);
                     }});
    // Passes the default counts through setCount so that the maximum lengths match them: 4, 2, 2
    // and 4 characters. The boxes must exist by now, as setCount writes to them.
    for (const CoordinateBox b : {CoordinateBox::Degrees, CoordinateBox::Minutes, CoordinateBox::Seconds, CoordinateBox::SecondsDec})
        setCount(b, countOf(b));
    setTwipsSize(5460, 525);
    // Large fonts widen the window rather than clip its boxes.
    resize(size().expandedTo(sizeHint()));
}

CoordinateInputParts frmInputCoordinate2::parts() const
{
    return {txtDegrees_->text(), txtMinutes_->text(), txtSeconds_->text(), txtSecondsDec_->text()};
}

CoordinateDigitCounts frmInputCoordinate2::ruleCounts() const
{
    // Without this the rules would take 32767 as a width and fill an unlimited box with thousands
    // of zeros; 0 means no filling.
    const auto padded = [](int count) { return count == kNoLimit ? 0 : count; };
    return {padded(counts_.degrees), padded(counts_.minutes), padded(counts_.seconds), padded(counts_.secondsDec)};
}

// Computed from the current texts at each call, so it also reflects a box that has not been left
// and filled yet.
double frmInputCoordinate2::Value() const { return CoordinateValueOfParts(parts()); }

void frmInputCoordinate2::setValue(double value)
{
    // The split uses the counts in force now. Set the lengths before the value: a later change of
    // length does not fill the boxes again, and a shorter one cuts their text.
    const CoordinateInputParts p = CoordinatePartsOfValue(value, ruleCounts());
    txtDegrees_->setText(p.degrees);
    txtMinutes_->setText(p.minutes);
    txtSeconds_->setText(p.seconds);
    txtSecondsDec_->setText(p.secondsDec);
}

QString frmInputCoordinate2::Degrees() const { return txtDegrees_->text(); }
// The part setters put the text in as given, without zero-filling; QLineEdit cuts what exceeds the
// box's maximum length.
void frmInputCoordinate2::setDegrees(const QString &text) { txtDegrees_->setText(text); }
QString frmInputCoordinate2::Minutes() const { return txtMinutes_->text(); }
void frmInputCoordinate2::setMinutes(const QString &text) { txtMinutes_->setText(text); }
QString frmInputCoordinate2::Seconds() const { return txtSeconds_->text(); }
void frmInputCoordinate2::setSeconds(const QString &text) { txtSeconds_->setText(text); }
QString frmInputCoordinate2::SecondsDec() const { return txtSecondsDec_->text(); }
void frmInputCoordinate2::setSecondsDec(const QString &text) { txtSecondsDec_->setText(text); }

// The four length setters share setCount, and with it the handling of zero and negative numbers.
void frmInputCoordinate2::setDegreesLen(int n) { setCount(CoordinateBox::Degrees, n); }
void frmInputCoordinate2::setMinutesLen(int n) { setCount(CoordinateBox::Minutes, n); }
void frmInputCoordinate2::setSecondsLen(int n) { setCount(CoordinateBox::Seconds, n); }
void frmInputCoordinate2::setSecondsDecLen(int n) { setCount(CoordinateBox::SecondsDec, n); }

CoordinateBox frmInputCoordinate2::boxOf(const QLineEdit *box) const
{
    if (box == txtDegrees_)
        return CoordinateBox::Degrees;
    if (box == txtMinutes_)
        return CoordinateBox::Minutes;
    // Any box other than the first three is taken as the decimal box, so pass only this window's
    // own boxes.
    return box == txtSeconds_ ? CoordinateBox::Seconds : CoordinateBox::SecondsDec;
}

int frmInputCoordinate2::countOf(CoordinateBox box) const
{
    switch (box) {
    case CoordinateBox::Degrees:
        return counts_.degrees;
    case CoordinateBox::Minutes:
        return counts_.minutes;
    case CoordinateBox::Seconds:
        return counts_.seconds;
    case CoordinateBox::SecondsDec:
        break;
    }
    return counts_.secondsDec;
}

void frmInputCoordinate2::setCount(CoordinateBox box, int n)
{
    // A negative count changes nothing; the former count and maximum length stay.
    if (n < 0)
        return;
    // Zero is stored as the no-limit number, so the length getters report 32767 and not 0.
    const int count = n == 0 ? kNoLimit : n;
    QLineEdit *edit = txtSecondsDec_;
    switch (box) {
    case CoordinateBox::Degrees:
        counts_.degrees = count;
        edit = txtDegrees_;
        break;
    case CoordinateBox::Minutes:
        counts_.minutes = count;
        edit = txtMinutes_;
        break;
    case CoordinateBox::Seconds:
        counts_.seconds = count;
        edit = txtSeconds_;
        break;
    case CoordinateBox::SecondsDec:
        counts_.secondsDec = count;
        break;
    }
    // A degree count of 3 allows 4 characters, room for "-139". The unlimited case is tested
    // first, so nothing is added to the no-limit number.
    edit->setMaxLength(n == 0 ? kNoLimit : box == CoordinateBox::Degrees ? n + 1 : n);
}

void frmInputCoordinate2::cmdOK_Click()
{
    // Set before closing, so that whatever runs during or after the close already finds Edit()
    // true. Closing by another way leaves it false, as showEvent set it.
    edit_ = true;
    ClosePopup();
}

void frmInputCoordinate2::showEvent(QShowEvent *event)
{
    // Each showing starts without an answer.
    if (!event->spontaneous())
        edit_ = false;
    // Spontaneous show events come from the window system, such as when a minimized window is
    // restored; they belong to the same showing and must not clear the answer.
    PopupWindow::showEvent(event);
}

void frmInputCoordinate2::firstActivation()
{
    // Typing starts in the degrees, and with the old text selected the first key replaces it
    // instead of adding to it.
    txtDegrees_->setFocus();
    SelectAllText(txtDegrees_);
}

bool frmInputCoordinate2::event(QEvent *event)
{
    // The base class handles the event first, so its own work on activation is done before the
    // typed-ahead keys are scheduled.
    const bool handled = PopupWindow::event(event);
    // Once active the window's box has the focus after the events of the activation.
    if (event->type() == QEvent::WindowActivate && !typedAhead_.isEmpty() && isVisible())
        QTimer::singleShot(0, this, [this] { typeAhead(); });
    return handled;
}

void frmInputCoordinate2::typeAhead()
{
    // Each key as typed into the box that has the focus, so that its filter and the moving on to the
    // next box apply as they do to the user's own keys.
    const QString keys = typedAhead_;
    // Cleared before anything is sent, with the loop working on its copy, so an event raised by a
    // key cannot replay the same keys.
    typedAhead_.clear();
    for (const QChar c : keys) {
        // Asked anew for each key because the one before may have moved the focus. With "3540" the
        // 35 reaches the bound of the degrees, so 40 goes into the minutes. If the focus is
        // outside this window, the remaining keys are dropped.
        QWidget *box = QApplication::focusWidget();
        if (!box || box->window() != this)
            break;
        // A digit of any width gets the key code of its value, so a full-width 3 is sent as Key_3;
        // other characters use their Unicode number. The event's text stays the character as
        // typed.
        const int code = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
    }
}

} // namespace dt
