// The data check's document selection: frmSelectCheckC for the civil standards and frmSelectCheckB
// for building works, the same window over the boxes of its family (frmSelectCheckModel). Its
// settings button opens the check settings through the main window; when those move the project to
// the other family, the window ends asking to be opened again as the other one (Restart).
#pragma once

#include "shell/frmSelectCheckModel.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QPushButton;

namespace dt {

class frmSelectCheck : public QDialog
{
    Q_OBJECT

public:
    // The four codes after the check settings: IndexC, DrawingS, DrawingF, Photo.
    struct Codes
    {
        int indexC = 0, drawingS = 0, drawingF = 0, photo = 0;
    };

    int StandardTypeIndexC() const { return codes_.indexC; }
    void setStandardTypeIndexC(int code);
    int StandardTypeDrawingS() const { return codes_.drawingS; }
    void setStandardTypeDrawingS(int code) { codes_.drawingS = code; }
    int StandardTypeDrawingF() const { return codes_.drawingF; }
    void setStandardTypeDrawingF(int code) { codes_.drawingF = code; }
    int StandardTypePhoto() const { return codes_.photo; }
    void setStandardTypePhoto(int code) { codes_.photo = code; }
    bool Cancel() const { return cancel_; }
    bool Restart() const { return restart_; }

    // The settings button's event: the main window edits the check settings and answers the codes.
    std::function<Codes()> SelectCheckOption;

    QCheckBox *documentBox(int index) const { return boxes_.value(index); }
    QCheckBox *chkSelectAll() const { return chkSelectAll_; }
    QCheckBox *chkEveryCheck() const { return chkEveryCheck_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    QPushButton *cmdCheckOption() const { return cmdCheckOption_; }

protected:
    explicit frmSelectCheck(bool building, QWidget *parent);
    void closeEvent(QCloseEvent *event) override;

private:
    void show(const frmSelectCheckModel &model);
    void take();
    void boxClicked();
    void allClicked();
    void ok();
    void cancel();
    void checkOption();

    frmSelectCheckModel model_;
    Codes codes_;
    bool cancel_ = true;
    bool restart_ = false;
    QList<QCheckBox *> boxes_;
    QCheckBox *chkSelectAll_ = nullptr;
    QCheckBox *chkEveryCheck_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdCheckOption_ = nullptr;
};

class frmSelectCheckC : public frmSelectCheck
{
    Q_OBJECT
public:
    explicit frmSelectCheckC(QWidget *parent = nullptr) : frmSelectCheck(false, parent) {}
};

class frmSelectCheckB : public frmSelectCheck
{
    Q_OBJECT
public:
    explicit frmSelectCheckB(QWidget *parent = nullptr) : frmSelectCheck(true, parent) {}
};

} // namespace dt
