// The reference points of one drawing by latitude and longitude: the list frmDrawCoordinateBLs and
// the item dialog frmDrawCoordinateBL with degrees, minutes and seconds of each, the focus moving on
// by itself as the boxes fill.
#pragma once

#include "dialogs/DrawingValueRules.h"
#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <array>
#include <cstdint>

class QLineEdit;

namespace dt {

class frmDrawCoordinateBL : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmDrawCoordinateBL(QWidget *parent = nullptr);

    // The stored form (DDDMMSS, "-" for south and west) built from and split into the boxes.
    QString CoordinateB() const;
    void setCoordinateB(const QString &value);
    QString CoordinateL() const;
    void setCoordinateL(const QString &value);

    // txtBDegrees, txtBMinutes, txtBSeconds, txtLDegrees, txtLMinutes, txtLSeconds.
    QLineEdit *box(DmsBox which) const { return boxes_[std::size_t(which)]; }

protected:
    bool checkValues() override;
    bool okAllowed() const override;

private:
    void boxChanged(DmsBox which);

    std::array<QLineEdit *, 6> boxes_{};
};

class frmDrawCoordinateBLs : public frmDrawingSubList
{
    Q_OBJECT

public:
    explicit frmDrawCoordinateBLs(QWidget *parent = nullptr);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;
};

} // namespace dt
