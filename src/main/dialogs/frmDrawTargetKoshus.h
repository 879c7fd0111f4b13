// The target work types of a drawing folder: frmDrawTargetKoshus shows the drawing standard's list
// and the project's added types (only the latter in maintenance mode), maintains the added types and,
// picked from the grid, gives back the chosen type; frmDrawTargetKoshu edits one added type's summary.
#pragma once

#include "dialogs/TargetKoshuRules.h"
#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dt {

class frmDrawTargetKoshu : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmDrawTargetKoshu(QWidget *parent = nullptr);

    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType);
    QString KoshuNumber() const;
    void setKoshuNumber(const QString &number);
    QString KoshuSummary() const;
    void setKoshuSummary(const QString &summary);

    QLineEdit *txtNumber() const { return txtNumber_; }
    QComboBox *cboSummary() const { return cboSummary_; }

protected:
    QWidget *firstField() const override;
    bool checkValues() override;
    void accepted() override;
    bool okAllowed() const override;

private:
    std::int32_t folderType_ = 0;
    QLineEdit *txtNumber_ = nullptr;
    QComboBox *cboSummary_ = nullptr;
};

class frmDrawTargetKoshus : public frmSubList
{
    Q_OBJECT

public:
    explicit frmDrawTargetKoshus(QWidget *parent = nullptr);

    std::int32_t FolderType() const { return koshu_.folderType(); }
    void setFolderType(std::int32_t folderType);
    std::int32_t EditMode() const { return koshu_.maintenance() ? 1 : 0; }
    void setEditMode(std::int32_t mode);
    // Let: the work type to select; get: after OK in pick mode, the chosen type's number.
    QString KoshuNumber() const;
    void setKoshuNumber(const QString &number);
    QString KoshuSummary() const { return koshu_.chosenSummary(); }

    TargetKoshuModel &koshu() { return koshu_; }
    QTreeWidget *lvwDefault() const { return lvwDefault_; }
    QRadioButton *optList(int index) const { return index == 0 ? optList0_ : optList1_; }

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;
    bool save() override;
    void updateButtons() override;

private:
    void showLists();
    void showFront();

    TargetKoshuModel koshu_;
    QTreeWidget *lvwDefault_ = nullptr;
    QRadioButton *optList0_ = nullptr;
    QRadioButton *optList1_ = nullptr;
    bool quiet_ = false;
};

} // namespace dt
