// The orderer pickers' windows: 発注者選択 over Order3.dat (four levels) and 発注者選択 -
// 農林水産省農村振興局 over NNOrder3.dat (bureau and project). The construction-information forms,
// the design-work forms and the label designer show them; each opens its master in the workspace of
// the library that hosts it.
#pragma once

#include "info/construction/pickerforms/CodePickerForm.h"
#include "platform/dao/Dao.h"

namespace dt {

class frmSelectOrderModel;
class frmSelectNNOrderModel;

class frmSelectOrder : public CodePickerForm
{
    Q_OBJECT

public:
    explicit frmSelectOrder(dao::WorkspacePtr workspace, QWidget *owner = nullptr);

    frmSelectOrderModel &orders() const { return *model_; }

    QString SelectCodeKKC() const;
    void setSelectCodeKKC(const QString &code);
    QString SelectCodeKKD() const;
    void setSelectCodeKKD(const QString &code);
    QString SelectCodeNN() const;
    QString SelectOrderName() const;
    QString SelectOrder0() const;
    QString SelectOrder1() const;
    QString SelectOrder2() const;
    QString SelectOrder3() const;
    void setSelectOrder3(const QString &name);

private:
    frmSelectOrder(frmSelectOrderModel *model, QWidget *owner);
    frmSelectOrderModel *model_;
};

class frmSelectNNOrder : public CodePickerForm
{
    Q_OBJECT

public:
    explicit frmSelectNNOrder(dao::WorkspacePtr workspace, QWidget *owner = nullptr);

    frmSelectNNOrderModel &orders() const { return *model_; }

    QString SelectCodeKKC() const;
    QString SelectCodeKKD() const;
    QString SelectCodeNN() const;
    void setSelectCodeNN(const QString &code);
    QString SelectOrderName() const;
    QString SelectOrder0() const;
    QString SelectOrder1() const;
    QString SelectOrder2() const;
    QString SelectOrder3() const;

private:
    frmSelectNNOrder(frmSelectNNOrderModel *model, QWidget *owner);
    frmSelectNNOrderModel *model_;
};

} // namespace dt
