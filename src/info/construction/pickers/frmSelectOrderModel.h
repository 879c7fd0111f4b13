// The orderer picker's rules (発注者選択): the four levels of the orderer master Order3.dat, the
// chosen orderer's codes and names, and the preselection of the orderer with a CORINS or TECRIS code.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"

namespace dt {

class frmSelectOrderModel : public CodePickerModel
{
    Q_OBJECT

public:
    explicit frmSelectOrderModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

    // The shown text of a level without a name.
    static constexpr char16_t kBlankName[] = u"(空白)";

    QString SelectCodeKKC() const { return codeKKC_; }
    // Stores the CORINS code and chooses its orderer in the lists; where several orderers share the
    // code, the one whose level-4 name is SelectOrder3 ("(空白)": the one without a name).
    void setSelectCodeKKC(const QString &code);
    QString SelectCodeKKD() const { return codeKKD_; }
    // Stores the TECRIS code and chooses the first orderer that carries it.
    void setSelectCodeKKD(const QString &code);
    QString SelectCodeNN() const { return codeNN_; }
    QString SelectOrderName() const { return orderName_; }
    QString SelectOrder0() const { return orders_[0]; }
    QString SelectOrder1() const { return orders_[1]; }
    QString SelectOrder2() const { return orders_[2]; }
    QString SelectOrder3() const { return orders_[3]; }
    // Only stored: it tells orderers with the same CORINS code apart.
    void setSelectOrder3(const QString &name) { orders_[3] = name; }

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    void ClearResults() override;
    QString MissingMessage(int level) const override;

private:
    void selectPath(const std::array<QString, 4> &codes);
    std::array<QString, 4> chosenCodes() const;

    QString codeKKC_, codeKKD_, codeNN_, orderName_;
    std::array<QString, 4> orders_;
};

} // namespace dt
