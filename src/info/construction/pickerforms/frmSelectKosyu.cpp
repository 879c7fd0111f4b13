// The window passes its members on to the model and its event on to the caller.
#include "info/construction/pickerforms/frmSelectKosyu.h"

#include "info/construction/pickers/frmSelectKosyuModel.h"

#include <QPushButton>

namespace dt {

// Connects the work-type picker's window to its model. The public constructor creates the model
// and hands it to the private one, so the base form and `model_` share one object. Members then
// read and write that model directly, and its reported choices are raised again as the window's
// own signal.
frmSelectKosyu::frmSelectKosyu(dao::WorkspacePtr workspace, QWidget *owner)
    : frmSelectKosyu(new frmSelectKosyuModel(std::move(workspace)), owner)
{
}

frmSelectKosyu::frmSelectKosyu(frmSelectKosyuModel *model, QWidget *owner)
    : CodePickerForm(model, {QStringLiteral("工種、工法・型式の選択"), {}, {}, 230}, owner), model_(model)
{
    setObjectName(QStringLiteral("frmSelectKosyu"));
    // Designed for adding rows.
    cmdAdd()->setText(QStringLiteral("追加(&A)"));
    cmdClose()->setText(QStringLiteral("閉じる(&C)"));
    // `Selected` names both a getter and a signal, so the argument types must pick the overload.
    connect(model_, qOverload<const QString &, const QString &>(&CodePickerModel::Selected), this,
            qOverload<const QString &, const QString &>(&frmSelectKosyu::Selected));
}

bool frmSelectKosyu::Succession() const { return model_->Succession(); }

void frmSelectKosyu::setSuccession(bool succession)
{
    // The model's flag decides whether `Choose()` reports or finishes; the captions merely follow
    // it.
    model_->setSuccession(succession);
    setSuccessionCaptions(succession);
}

QString frmSelectKosyu::SelectKosyu1() const { return model_->SelectKosyu1(); }
void frmSelectKosyu::setSelectKosyu1(const QString &name) { model_->setSelectKosyu1(name); }
QString frmSelectKosyu::SelectKosyu2() const { return model_->SelectKosyu2(); }
void frmSelectKosyu::setSelectKosyu2(const QString &name) { model_->setSelectKosyu2(name); }

} // namespace dt
