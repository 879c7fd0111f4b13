// The case-number dialog (案件番号) of the agriculture ministry's standards: bureau, fiscal year,
// office and serial number, composed into the 13-character number the civil 03 form keeps as its
// construction number (and the design-work form as its work code). OK and Cancel only hide it.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace dt {

class frmSelectAnkenNoModel;

class frmSelectAnkenNo : public QDialog
{
    Q_OBJECT

public:
    // The current year is taken from the clock unless given.
    explicit frmSelectAnkenNo(QWidget *owner = nullptr, int currentYear = 0);

    frmSelectAnkenNoModel &model() const { return *model_; }

    bool Edit() const;
    QString KyokuNo() const;
    void setKyokuNo(const QString &code);
    QString Year() const;
    void setYear(const QString &year);
    QString JigyoshoNo() const;
    void setJigyoshoNo(const QString &code);
    QString SeiriNo() const;
    void setSeiriNo(const QString &serial);
    QString AnkenNo() const;
    void setAnkenNo(const QString &number);

    QComboBox *cboKyoku = nullptr;
    QComboBox *cboYear = nullptr;
    QComboBox *cboJigyosho = nullptr;
    QLineEdit *txtSeiriNo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBureaus();
    void showOffices();
    void showParts();

    frmSelectAnkenNoModel *model_;
};

} // namespace dt
