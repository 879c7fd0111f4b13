// The grid writes nothing into a cell when an editor closes: it reports the editor's text and lets
// the controller decide (save, keep the converted text, or put the old text back), because only the
// category's saver knows whether the value is accepted.
#include "views/DetailGrid.h"

#include "common/basScreen.h"
#include "platform/ui/WholeToolTip.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace dt {

// ---- Model --------------------------------------------------------------------------------------

int DetailGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }
int DetailGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cols_; }

QVariant DetailGridModel::data(const QModelIndex &index, int role) const
{
    const Cell *c = cell(index.row(), index.column());
    if (!c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->text;
    case Qt::ToolTipRole:
        // A value typed or read from a delivery shows as written, also where it looks like markup, as
        // wide as it needs up to the grid's screen rather than in Qt's narrow column.
        return c->text.size() > 20 ? QVariant(ui::WholeToolTip(c->text, qobject_cast<const QWidget *>(QObject::parent())))
                                   : QVariant();
    case Qt::BackgroundRole:
        return c->back.isValid() ? QVariant(c->back) : QVariant();
    case Qt::ForegroundRole:
        return c->fore.isValid() ? QVariant(c->fore) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags DetailGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() < fixedCols_)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void DetailGridModel::resize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    beginResetModel();
    cells_.resize(rows);
    for (auto &r : cells_)
        r.resize(cols);
    rowData_.resize(rows);
    rows_ = rows;
    cols_ = cols;
    fixedCols_ = qMin(fixedCols_, cols_);
    endResetModel();
}

void DetailGridModel::setFixedCols(int n)
{
    fixedCols_ = qBound(0, n, cols_);
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

const DetailGridModel::Cell *DetailGridModel::cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return nullptr;
    return &cells_[row][col];
}

DetailGridModel::Cell *DetailGridModel::cell(int row, int col)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return nullptr;
    return &cells_[row][col];
}

void DetailGridModel::cellChanged(int row, int col)
{
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

// ---- View ---------------------------------------------------------------------------------------

DetailGrid::DetailGrid(QWidget *parent)
    : QTableView(parent), model_(new DetailGridModel(this)), clickEdit_(new QTimer(this))
{
    setModel(model_);
    setItemDelegate(new DetailGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell opens its editor too, from the grid's own timer (see
    // mouseReleaseEvent) rather than the view's: while the view waits out a double click it turns the
    // keys typed meanwhile to its keyboard search, and what the user typed would be lost.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    clickEdit_->setSingleShot(true);
    connect(clickEdit_, &QTimer::timeout, this, [this] {
        if (!isEditing() && clickedCell_.isValid() && currentIndex() == clickedCell_ && hasFocus())
            EditCell();
    });
    setWordWrap(true);
    // Tab and Shift+Tab leave the grid for the window's next or previous control, as from any other
    // control; the arrow keys move among the cells.
    setTabKeyNavigation(false);
}

void DetailGrid::setRows(int rows)
{
    CommitEdit();
    model_->resize(rows, Cols());
}

void DetailGrid::setCols(int cols)
{
    CommitEdit();
    model_->resize(Rows(), cols);
}

void DetailGrid::setRowHeightTwips(int row, double twips)
{
    if (row >= 0 && row < Rows())
        setRowHeight(row, TwipsToPixelsY(twips));
}

QString DetailGrid::TextMatrix(int row, int col) const
{
    const auto *c = model_->cell(row, col);
    return c ? c->text : QString();
}

void DetailGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (auto *c = model_->cell(row, col)) {
        c->text = text;
        model_->cellChanged(row, col);
    }
}

QVariant DetailGrid::CellData(int row, int col) const
{
    const auto *c = model_->cell(row, col);
    return c ? c->data : QVariant();
}

void DetailGrid::setCellData(int row, int col, const QVariant &data)
{
    if (auto *c = model_->cell(row, col))
        c->data = data;
}

void DetailGrid::setCellColors(int row, int col, const QColor &back, const QColor &fore)
{
    // A cell's change makes the view measure its columns again over every row: a cell that keeps its
    // colours is left alone.
    if (auto *c = model_->cell(row, col); c && (c->back != back || c->fore != fore)) {
        c->back = back;
        c->fore = fore;
        model_->cellChanged(row, col);
    }
}

QColor DetailGrid::CellBackColor(int row, int col) const
{
    const auto *c = model_->cell(row, col);
    return c ? c->back : QColor();
}

int DetailGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int DetailGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void DetailGrid::setCurrentCell(int row, int col)
{
    const QModelIndex i = model_->index(row, col);
    if (i.isValid())
        setCurrentIndex(i);
}

QString DetailGrid::Text() const
{
    return isEditing() ? EditText() : TextMatrix(Row(), Col());
}

QLineEdit *DetailGrid::editorInput(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit();
    return editor ? editor->findChild<QLineEdit *>(QStringLiteral("detailGridEditor")) : nullptr;
}

QString DetailGrid::EditText() const
{
    if (!isEditing())
        return QString();
    // The open editor is the one not yet hidden; a closed one may wait for its deletion.
    for (QWidget *w : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && (w->objectName().startsWith(u"detailGrid") || w->findChild<QLineEdit *>()))
            return DetailGridDelegate::editorText(w);
    return QString();
}

bool DetailGrid::EditCell()
{
    const QModelIndex i = currentIndex();
    return i.isValid() && edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

bool DetailGrid::CommitEdit()
{
    QWidget *editor = openEditor_;
    if (!isEditing() || !editor || editor->isHidden())
        return false;
    commitData(editor);
    if (openEditor_ == editor && isEditing())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DetailGrid::StepDownLater() { stepLater(1); }

void DetailGrid::stepLater(int rows)
{
    QTimer::singleShot(0, this, [this, rows] {
        if (Row() >= 0 && Row() + rows >= 0 && Row() + rows < Rows())
            setCurrentCell(Row() + rows, Col());
    });
}

bool DetailGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool opens = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (opens && state() != QAbstractItemView::EditingState && index.isValid() &&
        (model_->flags(index) & Qt::ItemIsEditable)) {
        bool cancel = false;
        emit BeforeEdit(index.row(), index.column(), &cancel);
        if (cancel)
            return false;
        editorComboList_ = comboList_;
    }
    const bool handled = QTableView::edit(index, trigger, event);
    if (isEditing())
        clickEdit_->stop();
    return handled;
}

void DetailGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    emit BeforeRowColChange(previous.isValid() ? previous.row() : -1, previous.isValid() ? previous.column() : -1,
                            current.row(), current.column());
    clickEdit_->stop();
    QTableView::currentChanged(current, previous);
    emit RowColChange();
}

void DetailGrid::mousePressEvent(QMouseEvent *event)
{
    clickEdit_->stop();
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool onCurrent = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex() && !isEditing() &&
                           selectionModel()->isSelected(at);
    pressedCurrent_ = onCurrent ? QPersistentModelIndex(at) : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
}

void DetailGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPersistentModelIndex pressed = pressedCurrent_;
    pressedCurrent_ = QPersistentModelIndex();
    QTableView::mouseReleaseEvent(event);
    // A click, not the end of a drag: released over the cell it was pressed on, still the current one.
    // The editor opens when no double click has come by then (that opens it at once), and earlier
    // from a key typed meanwhile, which then goes into it.
    if (event->button() == Qt::LeftButton && pressed.isValid() && indexAt(event->position().toPoint()) == pressed &&
        currentIndex() == pressed && !isEditing()) {
        clickedCell_ = pressed;
        clickEdit_->start(QApplication::doubleClickInterval());
    }
}

void DetailGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The release that ends a double click is no click of its own.
    clickEdit_->stop();
    pressedCurrent_ = QPersistentModelIndex();
    QTableView::mouseDoubleClickEvent(event);
}

void DetailGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Text from the input method on a cell not yet being edited starts its edit as a typed key does
    // and goes to the new editor, whose selected value it replaces. (The view's own handling opens
    // the editor without the text, or leaves the value unselected in a drop-down's edit part.)
    if (!isEditing() && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
        QLineEdit *input = EditCell() ? editorInput(openEditor_) : nullptr;
        if (input) {
            QCoreApplication::sendEvent(input, event);
            return;
        }
        event->ignore();
        return;
    }
    QTableView::inputMethodEvent(event);
}

void DetailGrid::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    emit KeyDown(event, &handled);
    if (handled) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---- Editors ------------------------------------------------------------------------------------

DetailGridDelegate::DetailGridDelegate(DetailGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget *DetailGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    navigationKey_ = false;
    const QString list = grid_->editorComboList_;
    if (list == u"...") {
        auto *frame = new QWidget(parent);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *line = new QLineEdit(frame);
        line->setObjectName(QStringLiteral("detailGridEditor"));
        line->setFrame(false);
        auto *button = new QToolButton(frame);
        button->setObjectName(QStringLiteral("detailGridButton"));
        button->setText(QStringLiteral("..."));
        layout->addWidget(line, 1);
        layout->addWidget(button);
        frame->setFocusProxy(line);
        const int row = index.row(), col = index.column();
        DetailGrid *grid = grid_;
        auto *self = const_cast<DetailGridDelegate *>(this);
        connect(button, &QToolButton::clicked, grid, [self, grid, frame, line, row, col] {
            // The special editor works on the stored text; the typing in progress is dropped. The
            // line edit's focus leaving with the closed frame is no edit to hand on.
            line->removeEventFilter(self);
            emit self->closeEditor(frame, QAbstractItemDelegate::RevertModelCache);
            emit grid->CellButtonClick(row, col);
        });
        line->installEventFilter(self);
        grid_->openEditor_ = frame;
        return frame;
    }
    if (!list.isEmpty()) {
        // A leading "|" lets the user type besides choosing; without it only the list's texts count.
        auto *combo = new QComboBox(parent);
        const bool typing = list.startsWith(u'|');
        combo->setEditable(typing);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // An entry of a code and its name ("01<Tab>世界測地系 (新測地系)") stands for its code.
        for (const QString &entry : (typing ? list.mid(1) : list).split(u'|')) {
            const qsizetype tab = entry.indexOf(u'\t');
            combo->addItem(entry, tab < 0 ? QVariant() : QVariant(entry.left(tab)));
        }
        combo->setObjectName(QStringLiteral("detailGridCombo"));
        grid_->openEditor_ = combo;
        return combo;
    }
    auto *line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("detailGridEditor"));
    line->setFrame(false);
    grid_->openEditor_ = line;
    return line;
}

QString DetailGridDelegate::editorText(const QWidget *editor)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(editor)) {
        const int chosen = combo->currentIndex();
        if (chosen >= 0 && combo->currentText() == combo->itemText(chosen) && combo->itemData(chosen).isValid())
            return combo->itemData(chosen).toString();
        return combo->currentText();
    }
    if (editor)
        if (const auto *line = editor->findChild<QLineEdit *>(QStringLiteral("detailGridEditor")))
            return line->text();
    return QString();
}

void DetailGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A stored code shows as the entry it stands for.
        const int coded = text.isEmpty() ? -1 : combo->findData(text);
        if (coded >= 0)
            combo->setCurrentIndex(coded);
        else
            combo->setCurrentText(text);
    }
    else if (auto *inner = editor->findChild<QLineEdit *>(QStringLiteral("detailGridEditor")))
        inner->setText(text);
    // The whole value is selected, so that what the user types next takes its place: the view does
    // this for a plain line edit only, not for the drop-down's edit part.
    if (QLineEdit *input = DetailGrid::editorInput(editor))
        input->selectAll();
    emit grid_->StartEdit(index.row(), index.column());
}

void DetailGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    emit grid_->AfterEdit(index.row(), index.column(), editorText(editor), navigationKey_);
}

QWidget *DetailGridDelegate::editorOf(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (qobject_cast<QLineEdit *>(object) && widget->parentWidget() && object->objectName() == u"detailGridEditor" &&
        widget->parentWidget()->focusProxy() == widget)
        return widget->parentWidget();
    return widget;
}

bool DetailGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The focus leaves for a pop-up: the drop-down's own list (or a menu) opening over the cell. The
    // edit goes on there; ending it now would drop the entry the user is about to pick.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        navigationKey_ = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
                         key == Qt::Key_Home || key == Qt::Key_End;
        // Tab ends the edit as Enter does: the value is stored and the next row's value is the one the
        // user fills in next, with the focus on it, so that the keys typed next start its edit. Shift+Tab
        // goes back to the row before in the same way. (From a cell not being edited, Tab leaves the grid.)
        QWidget *editor = editorOf(object);
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            editor && editor == grid_->openEditor_ && grid_->isEditing()) {
            const bool forward = key == Qt::Key_Tab && !(press->modifiers() & Qt::ShiftModifier);
            navigationKey_ = !forward; // the step down after the edit is for Tab only
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (!forward)
                grid_->stepLater(-1);
            return true;
        }
    }
    // The "..." editor's line edit sits inside a frame, which the view gave to this filter. The focus
    // leaving the line edit and the key it keeps for itself (Escape) are the frame's, and are
    // handed on while the frame is the view's open editor: once the view has closed it, its own taking
    // back of the focus is no edit to end. Enter the line edit leaves to its parent, so the frame
    // gets that by itself; handed on as well, it would commit the value a second time.
    if (QWidget *frame = editorOf(object); frame != object) {
        if (frame != grid_->openEditor_ || !grid_->isEditing())
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return false;
        }
        return QStyledItemDelegate::eventFilter(frame, event);
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace dt
