// The detail grid: a table of cells that each hold a text and a cell data value, a data value per
// row, fixed (non-editable, marker-coloured) leading columns, a tag text and the drop-down setting
// of the current cell ("a|b|c" a list, "..." a cell button, "" plain typing). The category modules
// lay records out on it; DetailGridController runs the editing cycle through its signals.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>
#include <QVector>

class QLineEdit;
class QTimer;

namespace dt {

class DetailGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        QVariant data;
        QColor back;   // invalid: the grid's own
        QColor fore;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void resize(int rows, int cols);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    const Cell *cell(int row, int col) const;
    Cell *cell(int row, int col);
    void cellChanged(int row, int col);
    QVariant rowData(int row) const { return row >= 0 && row < rowData_.size() ? rowData_[row] : QVariant(); }
    void setRowData(int row, const QVariant &v)
    {
        if (row >= 0 && row < rowData_.size())
            rowData_[row] = v;
    }

private:
    int rows_ = 0;
    int cols_ = 0;
    int fixedCols_ = 0;
    QVector<QVector<Cell>> cells_;
    QVector<QVariant> rowData_;
};

class DetailGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DetailGrid(QWidget *parent = nullptr);

    DetailGridModel *gridModel() const { return model_; }

    // Layout.
    // A new layout ends an edit in progress first, its value handed on (CommitEdit): the model's
    // reset would otherwise drop the editor with what it holds.
    int Rows() const { return model_->rowCount(); }
    void setRows(int rows);
    int Cols() const { return model_->columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return 0; } // the grid never has fixed rows
    int FixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int n) { model_->setFixedCols(n); }
    // Row height in twips (the category layouts use 270).
    void setRowHeightTwips(int row, double twips);

    // Cells.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QVariant CellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &data);
    QVariant RowData(int row) const { return model_->rowData(row); }
    void setRowData(int row, const QVariant &data) { model_->setRowData(row, data); }
    void setCellColors(int row, int col, const QColor &back, const QColor &fore);
    QColor CellBackColor(int row, int col) const;

    // Current cell (-1 when none).
    int Row() const;
    int Col() const;
    void setCurrentCell(int row, int col);
    // The current cell's text (the editor's while it is open).
    QString Text() const;

    QString Tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }
    QString ComboList() const { return comboList_; }
    void setComboList(const QString &list) { comboList_ = list; }

    // Opens the editor of the current cell (double click, typing); false when refused.
    bool EditCell();
    // Moves the current cell one row down after the event in progress has returned, as the Down
    // key would.
    void StepDownLater();
    // The open editor's text; empty when no editor is open.
    QString EditText() const;
    // The line edit where an editor takes typed text (a drop-down's edit part, the "..." editor's box).
    static QLineEdit *editorInput(QWidget *editor);
    // Ends the open edit as leaving the cell does, its text handed to AfterEdit: before a command runs
    // and before the window or the project closes, so that no typed value is lost. False when no
    // editor was open.
    bool CommitEdit();
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    void BeforeEdit(int row, int col, bool *cancel);
    void StartEdit(int row, int col);
    // The editor closed with text; the handler decides what the cell keeps.
    void AfterEdit(int row, int col, const QString &text, bool navigationKeyHeld);
    void CellButtonClick(int row, int col);
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void RowColChange();
    // Keys the grid does not handle itself (clipboard, delete); set handled to keep the grid out.
    void KeyDown(QKeyEvent *event, bool *handled);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class DetailGridDelegate;
    // Moves the current cell by `rows` (up when below 0) after the event in progress has returned.
    void stepLater(int rows);
    DetailGridModel *model_;
    QString tag_;
    QString comboList_;
    QString editorComboList_; // the drop-down setting the open editor was made with
    QPointer<QWidget> openEditor_; // the editor made last, while it lives
    // A click on the current cell opens its editor once a double click can no longer follow, unless
    // an edit has begun or another cell has become current meanwhile.
    QPersistentModelIndex pressedCurrent_; // the current cell, while a press on it lasts
    QPersistentModelIndex clickedCell_;
    QTimer *clickEdit_;
};

// In-place editors: a line edit, an editable drop-down for "|"-joined candidates, or a line edit
// with a "..." button for the special editors.
class DetailGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DetailGridDelegate(DetailGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

    static QString editorText(const QWidget *editor);

private:
    // The editor an event filtered on `object` belongs to: the "..." editor's frame for its line edit.
    static QWidget *editorOf(QObject *object);

    DetailGrid *grid_;
    mutable bool navigationKey_ = false;
};

} // namespace dt
