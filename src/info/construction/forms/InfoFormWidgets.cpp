/*
 * Builds labels, buttons, boxes and grids with common settings, and moves text in and out of them.
 * Object names given at creation matter later: the candidate list functions find their combo boxes
 * by those names, so a changed name silently takes a box out of filling and keeping. Functions
 * that work on a field's text first reduce it to its line edit, which lets plain boxes and
 * editable combo boxes be treated alike. Grid filling goes through one cell setter and raises a
 * caller's flag meanwhile, which the caller's change handler has to check.
 */
#include "info/construction/forms/InfoFormWidgets.h"

#include "common/basComboBox.h"
#include "common/basStandardCtrl.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace dt {

QLabel *InfoLabel(const QString &text, QWidget *buddy, QWidget *parent, bool required)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    if (required) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kInfoRequiredColour);
        l->setPalette(p);
    }
    return l;
}

QPushButton *InfoButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, so the focused one would
    // become the button that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *InfoLineEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Zero must skip the call, because a maximum length of 0 would accept no text at all.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox *InfoComboBox(const char *name, QWidget *parent, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Typing is not completed from the list: "2" completed to the list's first year, or "0" to "00",
    // would leave a field's byte limit no room for the rest of what the user types ("2029", "01").
    if (editable)
        c->setCompleter(nullptr);
    return c;
}

QTableWidget *InfoGrid(const char *name, int columns, QWidget *parent)
{
    auto *g = new QTableWidget(0, columns, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Row height follows the font: a font height of 14 gives rows of 20 pixels.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The layout is returned without a parent, so the caller must add it to one. The label and line
// already belong to `parent`.
QHBoxLayout *InfoSection(const QString &caption, QWidget *parent)
{
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(caption, parent));
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    h->addWidget(line, 1);
    return h;
}

// Null comes back for a combo box that is not editable and for any other kind of widget, so
// callers test the result.
QLineEdit *InfoFieldEdit(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

void LimitInfoFieldBytes(QWidget *field, int limit)
{
    // The filter gets the key by reference, which lets the limit change it before the box takes
    // it. The limit is copied into the filter and stays fixed from then on.
    if (QLineEdit *e = InfoFieldEdit(field))
        AttachKeyFilter(e, [limit](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), limit, key); });
}

void BackspaceIntoField(QWidget *previous)
{
    // The order matters. Focusing the field can queue a select-all, as InfoFieldEvents::Enter
    // does; processEvents lets that run now, and only then can deselect and the cursor move have
    // the last word. Without it the next key would replace the whole text. From "12" the text
    // becomes "1" with the cursor at 1; an empty text stays empty.
    previous->setFocus(Qt::BacktabFocusReason);
    if (QLineEdit *edit = InfoFieldEdit(previous)) {
        QString text = edit->text();
        text.chop(1);
        edit->setText(text);
        QCoreApplication::processEvents();
        edit->deselect();
        edit->setCursorPosition(int(edit->text().size()));
    }
}

// The item belongs to the grid once set. Locking goes one way: passing `editable` as true does not
// make a locked cell editable again.
void SetInfoCell(QTableWidget *grid, int row, int column, const QString &text, bool editable)
{
    auto *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

QString InfoCellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    // A cell that was never filled has no item and reads as empty.
    return item ? item->text() : QString();
}

void ShowInfoPairGrid(QTableWidget *grid, const QList<QPair<QString, QString>> &rows, bool &filling, int current)
{
    filling = true;
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        SetInfoCell(grid, r, 0, rows[r].first);
        SetInfoCell(grid, r, 1, rows[r].second);
    }
    // The flag drops before the current cell is set, so a handler for the row change sees it as a
    // normal selection. `current` must be below the number of rows; a negative value leaves the
    // current cell alone.
    filling = false;
    if (current >= 0) {
        grid->setCurrentCell(current, 0);
        grid->scrollToItem(grid->item(current, 0));
    }
}

QComboBox *CandidateCombo(QWidget *window, const char *control)
{
    return window->findChild<QComboBox *>(QString::fromLatin1(control));
}

void FillCandidateCombo(QComboBox *combo, const QStringList &names)
{
    // The text is saved first because clearing an editable combo box empties its edit part. Adding
    // items to an empty box selects the first one, hence the index -1, which blanks the text
    // again, so the saved text must go back last. With "C" typed and the names "A" and "B", the
    // box shows "A", then nothing, then "C".
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    if (!text.isEmpty())
        combo->setEditText(text);
    SetComboDropDownRows(combo, 16);
}

QString CandidateComboText(const QComboBox *combo)
{
    return combo->currentText();
}

QStringList CandidateComboItems(const QComboBox *combo)
{
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    return offered;
}

} // namespace dt
