// The drawing-kind picker ("図面種類の選択"): the standards of Drawing.dat, the groups of the chosen
// standard and the drawing kinds of the chosen group, with their notes; OK gives the chosen kind's
// two-letter code.
#pragma once

#include "database/DrawingCatalog.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace dt {

class frmSelectDrawing : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectDrawing(QWidget *parent = nullptr);

    // The project's drawing standard of the folder: chooses the standard shown first.
    std::int32_t StdType() const { return stdType_; }
    void setStdType(std::int32_t code);
    bool Selected() const { return selected_; }
    QString SelectName() const { return selectName_; }

    QComboBox *cboStandard() const { return cboStandard_; }
    QListWidget *lstGroup() const { return lstGroup_; }
    QListWidget *lstName() const { return lstName_; }
    QLabel *lblNote() const { return lblNote_; }
    QPushButton *cmdOK() const { return cmdOK_; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void loadStandards();
    void standardChosen(int index);
    void groupChosen(int row);
    void nameChosen(int row);

    DrawingCatalog catalog_;
    std::int32_t stdType_ = 0;
    bool selected_ = false;
    QString selectName_;
    QString groupNote_;
    QComboBox *cboStandard_ = nullptr;
    QListWidget *lstGroup_ = nullptr;
    QListWidget *lstName_ = nullptr;
    QLabel *lblNote_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

} // namespace dt
