// The work-type picker's window (工種、工法・型式の選択): work types on the left, their methods or
// types on the right. Continuous mode adds rows: each choice is reported through Selected(Koshu,
// Koho) and the window stays open until "閉じる(&C)"; single mode ("OK", "キャンセル") edits one row.
#pragma once

#include "info/construction/pickerforms/CodePickerForm.h"
#include "platform/dao/Dao.h"

namespace dt {

class frmSelectKosyuModel;

class frmSelectKosyu : public CodePickerForm
{
    Q_OBJECT

public:
    explicit frmSelectKosyu(dao::WorkspacePtr workspace, QWidget *owner = nullptr);

    frmSelectKosyuModel &workTypes() const { return *model_; }

    using CodePickerForm::Selected;
    bool Succession() const;
    void setSuccession(bool succession);
    QString SelectKosyu1() const;
    void setSelectKosyu1(const QString &name);
    QString SelectKosyu2() const;
    void setSelectKosyu2(const QString &name);

signals:
    // Continuous mode: one choice.
    void Selected(const QString &Koshu, const QString &Koho);

private:
    frmSelectKosyu(frmSelectKosyuModel *model, QWidget *owner);
    frmSelectKosyuModel *model_;
};

} // namespace dt
