// The agriculture ministry's orderer picker (発注者選択 - 農林水産省農村振興局): bureau, then project,
// of NNOrder3.dat, with the codes and names the project's row carries, and the preselection by the
// ministry's orderer code.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"

namespace dt {

class frmSelectNNOrderModel : public CodePickerModel
{
    Q_OBJECT

public:
    explicit frmSelectNNOrderModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

    QString SelectCodeKKC() const { return codeKKC_; }
    QString SelectCodeKKD() const { return codeKKD_; }
    QString SelectCodeNN() const { return codeNN_; }
    // Stores the code and chooses the first project that carries it.
    void setSelectCodeNN(const QString &code);
    QString SelectOrderName() const { return orderName_; }
    QString SelectOrder0() const { return orders_[0]; }
    QString SelectOrder1() const { return orders_[1]; }
    QString SelectOrder2() const { return orders_[2]; }
    QString SelectOrder3() const { return orders_[3]; }

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    void ClearResults() override;
    QString MissingMessage(int level) const override;

private:
    QString codeKKC_, codeKKD_, codeNN_, orderName_;
    std::array<QString, 4> orders_;
};

} // namespace dt
