// The reference points of one drawing by plane rectangular coordinates: the list
// frmDrawCoordinateXYs and the item dialog frmDrawCoordinateXY with the zone number and the X and Y
// coordinates.
#pragma once

#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <cstdint>

class QComboBox;
class QLineEdit;

namespace dt {

class frmDrawCoordinateXY : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmDrawCoordinateXY(QWidget *parent = nullptr);

    QString ZoneNo() const;
    void setZoneNo(const QString &zone);
    QString CoordinateX() const;
    void setCoordinateX(const QString &x);
    QString CoordinateY() const;
    void setCoordinateY(const QString &y);
    static QString CnvCoordinate(const QString &text);

    QComboBox *cboZoneNo() const { return cboZoneNo_; }
    QLineEdit *txtX() const { return txtX_; }
    QLineEdit *txtY() const { return txtY_; }

protected:
    bool checkValues() override;
    bool okAllowed() const override;
    QString leaveConversion(QWidget *field, const QString &text) override;

private:
    void changed(QWidget *field);

    QComboBox *cboZoneNo_ = nullptr;
    QLineEdit *txtX_ = nullptr;
    QLineEdit *txtY_ = nullptr;
};

class frmDrawCoordinateXYs : public frmDrawingSubList
{
    Q_OBJECT

public:
    explicit frmDrawCoordinateXYs(QWidget *parent = nullptr);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;
};

} // namespace dt
