// The address picker's window (住所選択): prefectures and groups on the left, municipalities or
// jurisdictions on the right. In continuous mode ("追加(&A)", "閉じる(&C)") it stays open and reports
// every choice through Selected(code, name); in single mode ("OK", "キャンセル") it hides with one.
// The construction-information forms, the design-work forms and the label designer show it.
#pragma once

#include "info/construction/pickerforms/CodePickerForm.h"
#include "platform/dao/Dao.h"

namespace dt {

class frmSelectAddressModel;

class frmSelectAddress : public CodePickerForm
{
    Q_OBJECT

public:
    explicit frmSelectAddress(dao::WorkspacePtr workspace, QWidget *owner = nullptr);

    frmSelectAddressModel &addresses() const { return *model_; }

    using CodePickerForm::Selected;
    bool Succession() const;
    void setSuccession(bool succession);
    QString SelectCode() const;
    void setSelectCode(const QString &code);
    QString SelectName() const;
    void setSelectName(const QString &name);

signals:
    // Continuous mode: one choice.
    void Selected(const QString &Code, const QString &Name);

private:
    frmSelectAddress(frmSelectAddressModel *model, QWidget *owner);
    frmSelectAddressModel *model_;
};

} // namespace dt
