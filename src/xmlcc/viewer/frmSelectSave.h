// The small question before a result list is saved: what is shown, or the findings of every
// category. Both result windows ask it.
#pragma once

#include <QDialog>

class QRadioButton;

namespace dt::xmlcc::viewer {

class frmSelectSave : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectSave(QWidget *owner = nullptr);

    // True when the user left with OK.
    bool Edit() const { return edit_; }
    // 0 what is shown, 1 every category.
    int SaveType() const { return saveType_; }

    QRadioButton *optNowList = nullptr;
    QRadioButton *optAllList = nullptr;

private:
    bool edit_ = false;
    int saveType_ = 0;
};

} // namespace dt::xmlcc::viewer
