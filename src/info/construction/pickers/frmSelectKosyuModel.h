// The work-type picker's rules (工種、工法・型式の選択): work types of Corins.dat and the methods or
// types of the chosen one, the chosen pair, its preselection by name, and continuous mode, in which
// each choice is reported and the dialog stays open so that several rows can be added.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"

namespace dt {

class frmSelectKosyuModel : public CodePickerModel
{
    Q_OBJECT

public:
    explicit frmSelectKosyuModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

    QString SelectKosyu1() const { return kosyu1_; }
    // Stores the work type and, when it is not empty, chooses the first work type of that name
    // (exactly as written), which fills its methods.
    void setSelectKosyu1(const QString &name);
    QString SelectKosyu2() const { return kosyu2_; }
    // The same for the method or type among the methods listed.
    void setSelectKosyu2(const QString &name);

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    void ClearResults() override;
    QString MissingMessage(int level) const override;
    std::pair<QString, QString> ReportedChoice() const override { return {kosyu1_, kosyu2_}; }

private:
    QString kosyu1_, kosyu2_;
};

} // namespace dt
