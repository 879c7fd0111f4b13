// The background picture dialog (図の書式設定): the zoom and the offsets of the current page's
// background picture, and the removal of that picture. The values' rules are
// frmPicturePropertyModel's.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace dt::label {

struct DesignerState;
class CDesignPage;

class frmPictureProperty : public QDialog
{
    Q_OBJECT

public:
    frmPictureProperty(DesignerState &state, CDesignPage &page, QWidget *owner);

    QLineEdit *txtZoom() const { return txtZoom_; }
    QLineEdit *txtMargin(int index) const { return index == 0 ? txtLeft_ : txtTop_; }
    QPushButton *cmdDeletePicture() const { return cmdDelete_; }

    void cmdOK_Click();
    void cmdDeletePicture_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignerState &state_;
    CDesignPage &page_;
    QLineEdit *txtZoom_ = nullptr, *txtLeft_ = nullptr, *txtTop_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
};

} // namespace dt::label
