// The print-position dialog: the list of named positions in a grid (name, vertical and horizontal
// offset in centimetres), rows added, inserted, deleted and moved, the standard position's name
// kept, and OK saving the list once no name is used twice.
#pragma once

#include "label/model/PrintPositionGrid.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace dt::label {

class frmPrtPos : public QDialog
{
    Q_OBJECT

public:
    // Shows the positions of the list; OK replaces the list and saves it.
    frmPrtPos(CPrintPositions &positions, QWidget *owner);

    QTableWidget *vfaPos() const { return vfaPos_; }
    QPushButton *button(const char *name) const;
    QList<PositionRow> Rows() const;

    void cmdAdd_Click();
    void cmdInsert_Click();
    void cmdDel_Click();
    void cmdUP_Click();
    void cmdDown_Click();
    // OK: refused while two rows share a name.
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillPositionGrid(const QList<PositionRow> &rows);
    void setRow(int row, const PositionRow &values);
    void UpdatePositionButtons();
    void cellEdited(int row, int column);
    void setCellQuietly(QTableWidgetItem *item, const QString &text);
    void newRow(int at);
    void swapRows(int a, int b);

    CPrintPositions &positions_;
    QTableWidget *vfaPos_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdCancel_ = nullptr, *cmdAdd_ = nullptr, *cmdInsert_ = nullptr,
                *cmdDel_ = nullptr, *cmdUP_ = nullptr, *cmdDown_ = nullptr;
    bool filling_ = false;
};

} // namespace dt::label
