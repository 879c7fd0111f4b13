// Text-box helpers of the dialogs: length limits, select-all on entry, and the key filters of
// numeric fields. A key code here is the UTF-16 code of the typed character (8 for backspace);
// a filter sets it to 0 to drop the key (with a beep) or to the character to be typed instead.
#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace dt {

// Limits a line edit (or an editable combo box) to n characters (not above 0: no limit); false for
// any other widget.
bool LimitTextLength(QWidget *box, int n);
// Selects the whole text of a line edit, text edit or editable combo box.
void SelectAllText(QWidget *box);
// The text of a line edit, plain text edit or combo box (its edit text); empty for any other widget.
QString BoxText(const QWidget *box);
// Sets that text; any other widget is left alone.
void SetBoxText(QWidget *box, const QString &text);

// The half-width form of a full-width ASCII character, an ideographic space or a minus sign;
// any other character unchanged.
char16_t NarrowKeyChar(char16_t ch);

// Digits and backspace only.
void FilterDigitKey(QWidget *control, int &keyCode);
// Digits, backspace, and a minus sign while the text holds none outside the selection.
void FilterSignedIntegerKey(QLineEdit *box, int &keyCode);
// As FilterSignedIntegerKey, and one decimal point under the same rule as the minus sign.
void FilterDecimalKey(QLineEdit *box, int &keyCode);
// Digits, backspace and one decimal point; the blank, other control characters and double-byte
// characters pass unchanged.
void FilterUnsignedDecimalKey(QLineEdit *box, int &keyCode);

// Runs one of the filters above on every character typed into the line edit (also the edit part
// of a combo box or a spin box), including text committed by the input method. Navigation and
// shortcut keys (Enter, Tab, Ctrl+C ...) are not typed characters and pass untouched. The filter
// lives as long as the line edit.
using KeyFilter = std::function<void(QLineEdit *box, int &keyCode)>;
void AttachKeyFilter(QLineEdit *box, const KeyFilter &filter);

} // namespace dt
