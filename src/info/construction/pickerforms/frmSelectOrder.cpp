// The windows only pass their members on to the models.
#include "info/construction/pickerforms/frmSelectOrder.h"

#include "info/construction/pickers/frmSelectNNOrderModel.h"
#include "info/construction/pickers/frmSelectOrderModel.h"

namespace dt {

namespace {

// Builds the two orderer pickers' windows, one with four labelled lists and one with two. Each
// public constructor creates its model and delegates to a private one, which gives the same
// pointer to the base form together with a fixed layout. The window keeps no codes or names of its
// own: its accessors go straight to the model, so callers see the model's current state.
CodePickerForm::Layout orderLayout()
{
    return {QStringLiteral("発注者選択"),
            {QStringLiteral("大分類(&D):"), QStringLiteral("中分類(&L):"), QStringLiteral("小分類(&M):"), QStringLiteral("細分類(&S):")},
            QStringLiteral("大分類、中分類、小分類、細分類を順に選択してください"),
            170};
}

// Two labels for two lists, against the four of the other picker.
CodePickerForm::Layout nnOrderLayout()
{
    return {QStringLiteral("発注者選択 - 農林水産省農村振興局"),
            {QStringLiteral("局名(&D):"), QStringLiteral("事業名(&L):")},
            QStringLiteral("局名、事業名を順に選択してください"),
            260};
}

} // namespace

frmSelectOrder::frmSelectOrder(dao::WorkspacePtr workspace, QWidget *owner)
    : frmSelectOrder(new frmSelectOrderModel(std::move(workspace)), owner)
{
}

// Takes the model as a typed pointer because the accessors need members that the base picker model
// does not have.
frmSelectOrder::frmSelectOrder(frmSelectOrderModel *model, QWidget *owner)
    : CodePickerForm(model, orderLayout(), owner), model_(model)
{
    setObjectName(QStringLiteral("frmSelectOrder"));
}

QString frmSelectOrder::SelectCodeKKC() const { return model_->SelectCodeKKC(); }
// Setting a code here goes through the model, so any preselection follows the model's rules and
// not the window's.
void frmSelectOrder::setSelectCodeKKC(const QString &code) { model_->setSelectCodeKKC(code); }
QString frmSelectOrder::SelectCodeKKD() const { return model_->SelectCodeKKD(); }
void frmSelectOrder::setSelectCodeKKD(const QString &code) { model_->setSelectCodeKKD(code); }
QString frmSelectOrder::SelectCodeNN() const { return model_->SelectCodeNN(); }
QString frmSelectOrder::SelectOrderName() const { return model_->SelectOrderName(); }
QString frmSelectOrder::SelectOrder0() const { return model_->SelectOrder0(); }
QString frmSelectOrder::SelectOrder1() const { return model_->SelectOrder1(); }
QString frmSelectOrder::SelectOrder2() const { return model_->SelectOrder2(); }
QString frmSelectOrder::SelectOrder3() const { return model_->SelectOrder3(); }
void frmSelectOrder::setSelectOrder3(const QString &name) { model_->setSelectOrder3(name); }

frmSelectNNOrder::frmSelectNNOrder(dao::WorkspacePtr workspace, QWidget *owner)
    : frmSelectNNOrder(new frmSelectNNOrderModel(std::move(workspace)), owner)
{
}

// The base is initialised before `model_`, and both receive the pointer made by the public
// constructor.
frmSelectNNOrder::frmSelectNNOrder(frmSelectNNOrderModel *model, QWidget *owner)
    : CodePickerForm(model, nnOrderLayout(), owner), model_(model)
{
    setObjectName(QStringLiteral("frmSelectNNOrder"));
}

QString frmSelectNNOrder::SelectCodeKKC() const { return model_->SelectCodeKKC(); }
QString frmSelectNNOrder::SelectCodeKKD() const { return model_->SelectCodeKKD(); }
QString frmSelectNNOrder::SelectCodeNN() const { return model_->SelectCodeNN(); }
// The one code this picker accepts from outside; its KKC and KKD codes can only be read, the
// reverse of the other picker.
void frmSelectNNOrder::setSelectCodeNN(const QString &code) { model_->setSelectCodeNN(code); }
QString frmSelectNNOrder::SelectOrderName() const { return model_->SelectOrderName(); }
QString frmSelectNNOrder::SelectOrder0() const { return model_->SelectOrder0(); }
QString frmSelectNNOrder::SelectOrder1() const { return model_->SelectOrder1(); }
QString frmSelectNNOrder::SelectOrder2() const { return model_->SelectOrder2(); }
QString frmSelectNNOrder::SelectOrder3() const { return model_->SelectOrder3(); }

} // namespace dt
