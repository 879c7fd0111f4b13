// The controls the information windows build their pages from, made alike in the construction and the
// design-work windows: named for the window's field tables and tests, buttons that never take Enter
// for themselves, drop-down boxes that take typed text without adding it, and grids without headers;
// and how both kinds of window fill their grids and their candidate lists' combo boxes.
#pragma once

#include "common/basStandardCtrl.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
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
// A section's caption followed by a sunken line across the page.
QHBoxLayout *InfoSection(const QString &caption, QWidget *parent);

// The line edit a field types into (a combo box's edit part); a field that takes no more than
// `limit` bytes from the keyboard. (Its text: BoxText and SetBoxText.)
QLineEdit *InfoFieldEdit(QWidget *field);
void LimitInfoFieldBytes(QWidget *field, int limit);
// Backspace in the empty box of a row of boxes: the focus goes back to the field before it, whose
// last character goes, the cursor at its end.
void BackspaceIntoField(QWidget *previous);

// A grid cell's text, set (the cell made if missing; `editable` false locks it) and read.
void SetInfoCell(QTableWidget *grid, int row, int column, const QString &text, bool editable = true);
QString InfoCellText(const QTableWidget *grid, int row, int column);
// A grid of two columns filled with the rows' texts while `filling` tells the cell handler that the
// edits are not the user's; row `current`, if any, becomes the current one and is scrolled into sight.
void ShowInfoPairGrid(QTableWidget *grid, const QList<QPair<QString, QString>> &rows, bool &filling, int current);
template <class Row>
void ShowInfoPairGrid(QTableWidget *grid, const QList<Row> &rows, QString Row::*first, QString Row::*second, bool &filling, int current)
{
    QList<QPair<QString, QString>> texts;
    for (const Row &row : rows)
        texts.append({row.*first, row.*second});
    ShowInfoPairGrid(grid, texts, filling, current);
}

// The candidate lists' combo boxes, found in `window` by each list's control name (a list whose box the
// window lacks is passed over). Filling: each box offers `names(list)`, nothing chosen, a typed text
// kept. After a save: `keep(list, typed, offered)` with each box's text and the names it offered.
QComboBox *CandidateCombo(QWidget *window, const char *control);
void FillCandidateCombo(QComboBox *combo, const QStringList &names);
QString CandidateComboText(const QComboBox *combo);
QStringList CandidateComboItems(const QComboBox *combo);
template <class List, class Names>
void FillCandidateCombos(QWidget *window, const QList<List> &lists, Names names)
{
    for (const List &list : lists)
        if (QComboBox *combo = CandidateCombo(window, list.control))
            FillCandidateCombo(combo, names(list));
}
template <class List, class Keep>
void KeepTypedCandidates(QWidget *window, const QList<List> &lists, Keep keep)
{
    for (const List &list : lists)
        if (QComboBox *combo = CandidateCombo(window, list.control))
            keep(list, CandidateComboText(combo), CandidateComboItems(combo));
}

} // namespace dt
