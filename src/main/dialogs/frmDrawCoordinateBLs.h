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

class frmDrawCoordinateBLs : public frmSubList
{
    Q_OBJECT

public:
    explicit frmDrawCoordinateBLs(QWidget *parent = nullptr);

    std::int32_t LinkID() const { return linkId_; }
    void setLinkID(std::int32_t id);
    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;

private:
    std::int32_t linkId_ = 0;
    std::int32_t folderType_ = 0;
};

} // namespace dt
