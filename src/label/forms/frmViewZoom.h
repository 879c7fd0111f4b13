// The ズーム dialog: the designer's zoom picked from a list or typed, 75 to 500 percent.
#pragma once

#include <QDialog>

class QComboBox;

namespace dt::label {

class frmDesign;

class frmViewZoom : public QDialog
{
    Q_OBJECT

public:
    explicit frmViewZoom(frmDesign &designer);
    QComboBox *cboZoom() const { return cboZoom_; }
    // OK: an empty text goes back to the remembered one, a zoom out of range is refused with a
    // warning; else the designer zooms and the dialog closes.
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmDesign &designer_;
    QComboBox *cboZoom_ = nullptr;
    QString remembered_;
};

} // namespace dt::label
