// The windows pass their members on to the models; the captions and labels are the designed ones.
#include "info/construction/pickerforms/frmSelectBunya.h"

#include "common/PointerGuard.h"
#include "info/construction/pickers/CodePathPickerModel.h"

namespace dt {

// Joins the pickers whose result is a path of codes to their models. The shared base class
// forwards the chosen code and name to the model, and each concrete window adds its own model,
// caption, labels and list width. The model is created in the constructor call and handed down to
// CodePickerForm, which owns it; model_ here is a typed second pointer to the same object.
CodePathPickerForm::CodePathPickerForm(CodePathPickerModel *model, const Layout &layout, QWidget *owner)
    : CodePickerForm(model, layout, owner), model_(model)
{
}

QString CodePathPickerForm::chosenCode() const { return model_->ChosenCode(); }

void CodePathPickerForm::setChosenCode(const QString &code)
{
    // Held by a local object, so the hourglass lasts until the method returns, over the whole
    // selection in the model.
    PointerHourglass hourglass;
    model_->setChosenCode(code);
}

QString CodePathPickerForm::chosenName() const { return model_->ChosenName(); }
void CodePathPickerForm::setChosenName(const QString &name) { model_->setChosenName(name); }

// The labels go to the lists by position: the first belongs to level 0, the leftmost list.
frmSelectBunya::frmSelectBunya(dao::WorkspacePtr workspace, QWidget *owner)
    : BunyaPickerForm(new frmSelectBunyaModel(std::move(workspace)),
                      {QStringLiteral("業務分野コードの選択"),
                       {QStringLiteral("部門(&D):"), QStringLiteral("詳細部門(&L):"), QStringLiteral("業務段階・内容(&M):"),
                        QStringLiteral("業務対象(&S):")},
                       QStringLiteral("部門、詳細部門、業務段階・内容、業務対照を順に選択してください。"),
                       220},
                      owner)
{
    setObjectName(QStringLiteral("frmSelectBunya"));
}

frmSelectNNBunya::frmSelectNNBunya(dao::WorkspacePtr workspace, QWidget *owner)
    : BunyaPickerForm(new frmSelectNNBunyaModel(std::move(workspace)),
                      {QStringLiteral("業務分野コードの選択 - 農林水産省農村振興局"),
                       {QStringLiteral("大分類(&L):"), QStringLiteral("中部類(&M):"), QStringLiteral("小分類(&S):")},
                       QStringLiteral("大分類、中分類、小分類を順に選択してください。"),
                       200},
                      owner)
{
    setObjectName(QStringLiteral("frmSelectNNBunya"));
}

// Derives straight from CodePathPickerForm, since it publishes the code and name under route names
// instead of the work-field ones.
frmSelectRosen::frmSelectRosen(dao::WorkspacePtr workspace, QWidget *owner)
    : CodePathPickerForm(new frmSelectRosenModel(std::move(workspace)),
                         {QStringLiteral("対象水系路線の選択"),
                          {QStringLiteral("区分(&D):"), QStringLiteral("種別(&L):"), QStringLiteral("水系・路線名(&M):")},
                          QStringLiteral("区分、種別、水系・路線名を順に選択してください"),
                          180},
                         owner)
{
    setObjectName(QStringLiteral("frmSelectRosen"));
}

} // namespace dt
