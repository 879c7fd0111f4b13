// The controls the information windows build their pages from, made alike in the construction and the
// design-work windows: named for the window's field tables and tests, buttons that never take Enter
// for themselves, drop-down boxes that take typed text without adding it, and grids without headers.
#pragma once

#include <QColor>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace dt {

// The labels of the fields a delivery must fill in, and the footer's square.
inline const QColor kInfoRequiredColour{0x80, 0x00, 0x00};

QLabel *InfoLabel(const QString &text, QWidget *buddy, QWidget *parent, bool required);
QPushButton *InfoButton(const QString &text, const char *name, QWidget *parent);
// A box of at most maxLength characters (0: no limit of its own).
QLineEdit *InfoLineEdit(const char *name, int maxLength, QWidget *parent);
QComboBox *InfoComboBox(const char *name, QWidget *parent, bool editable);
QTableWidget *InfoGrid(const char *name, int columns, QWidget *parent);

// The text of a combo box, line edit or text box, and setting it; the line edit a field types into
// (a combo box's edit part); a field that takes no more than `limit` bytes from the keyboard.
QString InfoFieldText(QWidget *field);
void SetInfoFieldText(QWidget *field, const QString &text);
QLineEdit *InfoFieldEdit(QWidget *field);
void LimitInfoFieldBytes(QWidget *field, int limit);

} // namespace dt
