// Key filters see one character at a time, as a key press delivers it. On Qt the characters come
// from key events and from the input method's committed text, so AttachKeyFilter listens to both.
#include "common/basStandardCtrl.h"

#include "platform/codepage/CodePage932.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>
#include <utility>

namespace dt {

namespace {

constexpr int kBackspace = 8;

bool isDigit(int code) { return code >= '0' && code <= '9'; }

void drop(int &keyCode)
{
    keyCode = 0;
    QApplication::beep();
}

// True when the text holds the character only inside the current selection (or not at all).
bool onlyInSelection(const QLineEdit *box, QChar ch)
{
    if (!box)
        return true;
    const qsizetype total = box->text().count(ch);
    return total == 0 || total == box->selectedText().count(ch);
}

// The common part of the signed filters: digits, backspace, and the given once-only characters.
void filterNumber(QLineEdit *box, int &keyCode, bool allowPoint)
{
    const int ch = NarrowKeyChar(static_cast<char16_t>(keyCode));
    if (isDigit(ch) || ch == kBackspace) {
        keyCode = ch;
    } else if ((ch == '-' || (allowPoint && ch == '.')) && onlyInSelection(box, QChar(ch))) {
        keyCode = ch;
    } else {
        drop(keyCode);
    }
}

class KeyFilterObject : public QObject
{
public:
    KeyFilterObject(QLineEdit *box, KeyFilter filter) : QObject(box), box_(box), filter_(std::move(filter))
    {
        // The edit part of a combo box or a spin box is no focus widget of its own: the box takes the
        // keys and the input method's text and hands them to its line edit past every event filter.
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
            host_ = combo;
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            host_ = spin;
    }

    QWidget *host() const { return host_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched != box_ && (!host_ || watched != host_)) || resending_)
            return false;
        if (event->type() == QEvent::KeyPress)
            return keyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::InputMethod)
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        return false;
    }

private:
    // The filtered text, or nothing when every character passes as typed.
    std::optional<QString> filtered(const QString &typed)
    {
        QString out;
        bool changed = false;
        for (QChar c : typed) {
            int code = c.unicode();
            filter_(box_, code);
            if (code != 0)
                out.append(QChar(code));
            changed = changed || code != c.unicode();
        }
        if (!changed)
            return std::nullopt;
        return out;
    }

    bool keyPress(QKeyEvent *key)
    {
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QChar first = text.at(0);
        if (first.unicode() < 0x20 && first.unicode() != kBackspace)
            return false; // Enter, Tab, Escape: the dialog's, not the field's
        const std::optional<QString> out = filtered(text);
        if (!out)
            return false;
        if (!out->isEmpty())
            box_->insert(*out);
        return true;
    }

    bool inputMethod(QInputMethodEvent *im)
    {
        if (im->commitString().isEmpty())
            return false;
        const std::optional<QString> out = filtered(im->commitString());
        if (!out)
            return false;
        QInputMethodEvent replaced(im->preeditString(), im->attributes());
        replaced.setCommitString(*out, im->replacementStart(), im->replacementLength());
        resending_ = true;
        QCoreApplication::sendEvent(box_, &replaced);
        resending_ = false;
        return true;
    }

    QLineEdit *box_;
    QWidget *host_ = nullptr;
    KeyFilter filter_;
    bool resending_ = false;
};

} // namespace

bool LimitTextLength(QWidget *box, int n)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(box);
    if (!edit)
        if (auto *combo = qobject_cast<QComboBox *>(box))
            edit = combo->lineEdit();
    if (!edit)
        return false;
    edit->setMaxLength(n > 0 ? n : 32767); // Qt's default stands for "no limit"
    return true;
}

QString BoxText(const QWidget *box)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return {};
}

void SetBoxText(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

void SelectAllText(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
}

char16_t NarrowKeyChar(char16_t ch)
{
    if (ch >= 0xFF01 && ch <= 0xFF5E)
        return static_cast<char16_t>(ch - 0xFEE0);
    if (ch == 0x3000)
        return u' ';
    if (ch == 0x2212) // the full-width minus of code page 932 as some input methods type it
        return u'-';
    return ch;
}

void FilterDigitKey(QWidget *, int &keyCode)
{
    if (!isDigit(keyCode) && keyCode != kBackspace)
        drop(keyCode);
}

void FilterSignedIntegerKey(QLineEdit *box, int &keyCode) { filterNumber(box, keyCode, false); }

void FilterDecimalKey(QLineEdit *box, int &keyCode) { filterNumber(box, keyCode, true); }

void FilterUnsignedDecimalKey(QLineEdit *box, int &keyCode)
{
    const char16_t ch = NarrowKeyChar(static_cast<char16_t>(keyCode));
    if (ch == u'.') {
        if (onlyInSelection(box, QChar(ch)))
            keyCode = ch;
        else
            drop(keyCode);
        return;
    }
    // Blank, control characters and double-byte characters are let through as typed; of the
    // single-byte rest (and Tab, LF, CR) only digits and backspace.
    const bool doubleByte = ch >= 0x80 && codepage::ByteLengthOf(ch) == 2;
    const bool judged = (!doubleByte && ch > 32) || ch == 8 || ch == 9 || ch == 10 || ch == 13;
    if (!judged)
        return;
    if (isDigit(ch) || ch == kBackspace)
        keyCode = ch;
    else
        drop(keyCode);
}

void AttachKeyFilter(QLineEdit *box, const KeyFilter &filter)
{
    if (!box || !filter)
        return;
    auto *keys = new KeyFilterObject(box, filter);
    box->installEventFilter(keys);
    if (QWidget *host = keys->host())
        host->installEventFilter(keys);
}

} // namespace dt
