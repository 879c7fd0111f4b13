// The choice of a related meeting record (打合せ簿の選択) for the upper or lower serial number of
// a meeting: the meeting records of the project by type, the edited record itself refused. Writes
// nothing; the grid stores the number and the back link.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace dt::photo {

class frmMeetSerialNo : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeetSerialNo(QWidget *parent = nullptr);
    // Cancel and the close box: hidden, nothing kept.
    void reject() override;

    bool Edit() const { return edit_; }
    QString SerialNo() const { return serialNo_; }
    void setSerialNo(const QString &serialNo) { serialNo_ = serialNo; }
    QString SelSerialNo() const { return selSerialNo_; }
    void setSelSerialNo(const QString &value) { selSerialNo_ = value; }

    QComboBox *typeBox() const { return cboMeetTypeName_; }
    QTreeWidget *list() const { return lvwList_; }
    QPushButton *okButton() const { return cmdOk_; }
    // Lists the meeting records of the type at that index of the combo box.
    void ChooseType(int index);
    void Ok();

protected:

private:
    bool edit_ = false;
    QString serialNo_;
    QString selSerialNo_;
    QComboBox *cboMeetTypeName_ = nullptr;
    QTreeWidget *lvwList_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
};

} // namespace dt::photo
