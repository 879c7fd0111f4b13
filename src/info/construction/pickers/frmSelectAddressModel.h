// The address picker's rules (住所選択): prefectures and groups of Address.dat in the first list,
// their municipalities (or, under the jurisdiction group, the jurisdictions) in the second; the chosen
// five-character address code and name, or a jurisdiction's area codes; the preselection by code.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"

namespace dt {

class frmSelectAddressModel : public CodePickerModel
{
    Q_OBJECT

public:
    explicit frmSelectAddressModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

    // "13101": a municipality; "13000": the whole prefecture; for a jurisdiction the codes of the
    // areas it covers, joined by ",".
    QString SelectCode() const { return code_; }
    // Stores the code and chooses its prefecture (its first two characters) and, when it has four
    // characters or more, its municipality (the rest).
    void setSelectCode(const QString &code);
    QString SelectName() const { return name_; }
    void setSelectName(const QString &name) { name_ = name; }

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    void ClearResults() override;
    QString MissingMessage(int level) const override;
    std::pair<QString, QString> ReportedChoice() const override { return {code_, name_}; }

private:
    QString code_, name_;
};

} // namespace dt
