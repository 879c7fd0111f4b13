// Key filters of numeric fields: the rules by table, then the wiring on a line edit fed key
// presses and input-method text.
#include "common/basStandardCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace DT_FILE_LOCAL {

// Tries the key filters in two ways: called directly, one table row at a time, and attached to
// widgets that receive synthetic events. A row gives the box its text and selection, and the
// filter changes the typed code in place, leaving it, narrowing it or setting it to 0 to drop the
// key. The attached tests then look only at the text that ends up in the widget. The last test
// covers the length limit, which works without any filter.
struct FilterCase
{
    const char *name;
    dt::KeyFilter filter;
    QString text;
    int selStart, selLength;
    char16_t typed;
    int expected; // 0: dropped
};

// The key code is 0, so the character travels only in the event's text. sendEvent delivers at
// once, so the box can be checked right after the call.
void typeKey(QWidget *w, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(w, &press);
}

TEST(KeyFilters, AcceptNarrowOrDropByTheRulesOfEachField)
{
    const dt::KeyFilter digit = [](QLineEdit *b, int &k) { dt::FilterDigitKey(b, k); };
    // Selected text counts as already gone, since typing replaces it: "-12" refuses another minus,
    // but accepts one when all three characters are selected. The digit filter drops a full-width
    // digit, while the signed and unsigned filters turn it into its narrow form.
    const FilterCase cases[] = {
        {"digit accepts a digit", digit, "", 0, 0, u'7', '7'},
        {"digit accepts backspace", digit, "12", 0, 0, 8, 8},
        {"digit drops minus", digit, "", 0, 0, u'-', 0},
        {"digit drops point", digit, "", 0, 0, u'.', 0},
        {"digit does not narrow", digit, "", 0, 0, u'５', 0},
        {"signed narrows a full-width five", dt::FilterSignedIntegerKey, "", 0, 0, u'５', '5'},
        {"signed takes a first minus", dt::FilterSignedIntegerKey, "12", 0, 0, u'-', '-'},
        {"signed drops a second minus", dt::FilterSignedIntegerKey, "-12", 0, 0, u'-', 0},
        {"signed takes a minus over the selected one", dt::FilterSignedIntegerKey, "-12", 0, 3, u'-', '-'},
        {"signed narrows a full-width minus", dt::FilterSignedIntegerKey, "", 0, 0, u'－', '-'},
        {"signed drops a point", dt::FilterSignedIntegerKey, "", 0, 0, u'.', 0},
        {"signed drops a letter", dt::FilterSignedIntegerKey, "", 0, 0, u'a', 0},
        {"decimal takes one point", dt::FilterDecimalKey, "1", 0, 0, u'．', '.'},
        {"decimal drops a second point", dt::FilterDecimalKey, "1.5", 0, 0, u'.', 0},
        {"decimal takes a point replacing the selected one", dt::FilterDecimalKey, "1.5", 1, 1, u'.', '.'},
        {"decimal takes a minus", dt::FilterDecimalKey, "1.5", 0, 0, u'-', '-'},
        {"unsigned takes a point", dt::FilterUnsignedDecimalKey, "1", 0, 0, u'.', '.'},
        {"unsigned drops a second point", dt::FilterUnsignedDecimalKey, "1.5", 0, 0, u'.', 0},
        {"unsigned drops minus", dt::FilterUnsignedDecimalKey, "", 0, 0, u'-', 0},
        {"unsigned narrows a digit", dt::FilterUnsignedDecimalKey, "", 0, 0, u'９', '9'},
        {"unsigned drops CR", dt::FilterUnsignedDecimalKey, "", 0, 0, 13, 0},
        {"unsigned lets the blank pass", dt::FilterUnsignedDecimalKey, "", 0, 0, u' ', ' '},
        {"unsigned lets a control character pass", dt::FilterUnsignedDecimalKey, "", 0, 0, 3, 3},
        {"unsigned lets a double-byte character pass", dt::FilterUnsignedDecimalKey, "", 0, 0, u'漢', u'漢'},
        {"unsigned drops half-width katakana", dt::FilterUnsignedDecimalKey, "", 0, 0, u'ｱ', 0},
    };
    for (const FilterCase &c : cases) {
        QLineEdit box(c.text);
        box.setSelection(c.selStart, c.selLength);
        int key = c.typed;
        c.filter(&box, key);
        EXPECT_EQ(key, c.expected) << c.name;
    }
}

TEST(AttachKeyFilter, FiltersTypedKeysAndInputMethodTextButNotEnter)
{
    QLineEdit box;
    dt::AttachKeyFilter(&box, dt::FilterSignedIntegerKey);
    typeKey(&box, u'1');
    typeKey(&box, u'a');
    typeKey(&box, u'２');
    typeKey(&box, u'-');
    // The letter is dropped and the full-width two narrowed. The minus is accepted behind the
    // digits, so the filter checks whether one is present, not where it stands.
    EXPECT_EQ(box.text(), "12-");
    typeKey(&box, u'-');
    EXPECT_EQ(box.text(), "12-");

    QInputMethodEvent committed;
    // Input-method text arrives as a whole but is filtered character by character: both digits are
    // narrowed and the kana between them disappears.
    committed.setCommitString(QStringLiteral("３あ４"));
    QCoreApplication::sendEvent(&box, &committed);
    EXPECT_EQ(box.text(), "12-34");

    bool entered = false;
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { entered = true; });
    // Enter carries the text "\r", which is no part of a number. It must still reach the box, or
    // returnPressed would not be emitted.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_TRUE(entered);
}

TEST(AttachKeyFilter, FiltersWhatAnEditableComboBoxTakesForItsLineEdit)
{
    // The combo box has the focus and passes keys and input-method text to its line edit directly.
    QComboBox combo;
    // This has to come before the filter is attached, because a combo box has no line edit until
    // it is editable.
    combo.setEditable(true);
    // The digit rule depends on the key alone, so it works with a null box.
    dt::AttachKeyFilter(combo.lineEdit(), [](QLineEdit *, int &key) { dt::FilterDigitKey(nullptr, key); });
    typeKey(&combo, u'1');
    typeKey(&combo, u'a');
    typeKey(combo.lineEdit(), u'b');
    typeKey(combo.lineEdit(), u'2');
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("3x"));
    QCoreApplication::sendEvent(&combo, &committed);
    // The 1 came through the combo box, the 2 directly through the line edit and the 3 from the
    // input method; a, b and x were dropped on the same three ways.
    EXPECT_EQ(combo.currentText(), "123");
}

TEST(LimitTextLength, LimitsLineEditsAndEditableCombosOnly)
{
    QLineEdit box;
    EXPECT_TRUE(dt::LimitTextLength(&box, 5));
    box.setText(QStringLiteral("1234567"));
    // The limit also applies to text set by the program: seven characters are cut to five.
    EXPECT_EQ(box.text(), "12345");
    // A limit of -1 lifts the restriction again, so all seven characters fit.
    EXPECT_TRUE(dt::LimitTextLength(&box, -1));
    box.setText(QStringLiteral("1234567"));
    EXPECT_EQ(box.text(), "1234567");

    QComboBox fixed;
    // A combo box that is not editable has no line edit to limit, which the false result reports.
    EXPECT_FALSE(dt::LimitTextLength(&fixed, 5));
    QComboBox editable;
    editable.setEditable(true);
    EXPECT_TRUE(dt::LimitTextLength(&editable, 3));
    EXPECT_EQ(editable.lineEdit()->maxLength(), 3);
}

} // namespace
