// The label's project-information dialog (工事情報 / 業務情報): four tabs over the label's own copy
// of the project data, with the orderer and address pickers of the information library. OK stores
// into that copy (never the project database) and marks the layout changed. The values' rules are
// frmKojiInfoModel's.
#pragma once

#include "label/model/frmKojiInfoModel.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QGridLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dt {
class frmSelectAddress;
class frmSelectOrder;
} // namespace dt

namespace dt::label {

struct DesignerState;

class frmKojiInfo : public QDialog
{
    Q_OBJECT

public:
    frmKojiInfo(DesignerState &state, QWidget *owner);
    ~frmKojiInfo() override;

    void LoadProjectInfoForm();
    bool StoreProjectInfoForm();

    // A text box or date picker by its name ("txtKojiName", "dtpKojiBegin", "txtKojiReserve3").
    QLineEdit *textBox(const QString &name) const { return texts_.value(name); }
    QDateEdit *datePicker(const QString &name) const { return dates_.value(name); }
    QComboBox *cboKojiNendo() const { return cboKojiNendo_; }
    QTableWidget *vfaKojiAddress() const { return grid_; }
    QTabWidget *tabMain() const { return tabs_; }
    frmSelectOrder *orderPicker() const { return orderPicker_; }
    frmSelectAddress *addressPicker() const { return addressPicker_; }

    void cmdAddAddress_Click();
    void cmdEditAddress_Click();
    void cmdDelAddress_Click();
    void cmdOrder_Click();
    // OK: lets an open editor commit, stores, and closes; a failed store keeps the dialog open.
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addText(QWidget *page, QGridLayout *grid, int row, const char *name, const QString &caption,
                       int maxLength = 255);
    QDateEdit *addDate(QWidget *page, QGridLayout *grid, int row, const char *name, const QString &caption);
    void showAddresses(const QList<AddressRow> &rows, int current = -1);
    QList<AddressRow> gridRows() const;
    KojiInfoValues controlValues() const;
    void releasePickers();

    DesignerState &state_;
    bool designWork_ = false;
    QTabWidget *tabs_ = nullptr;
    QComboBox *cboKojiNendo_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QLabel *emailLabel_ = nullptr;
    QHash<QString, QLineEdit *> texts_;
    QHash<QString, QDateEdit *> dates_;
    frmSelectOrder *orderPicker_ = nullptr;
    frmSelectAddress *addressPicker_ = nullptr;
};

} // namespace dt::label
