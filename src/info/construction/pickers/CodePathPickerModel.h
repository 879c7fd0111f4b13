// The pickers whose result is a path through the master's levels: the chosen entries' codes joined
// into one code and their names into one name, each cut from the shown "code: name" texts. The work
// fields (業務分野コード, TECRIS and the agriculture ministry's) and the target water systems and
// routes (対象水系路線) are such pickers; they differ in their master's levels, the width of each
// level's code and their message.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

class CodePathPickerModel : public CodePickerModel
{
    Q_OBJECT

public:
    // `widths`: the characters each level's code takes in the joined code, which is also how its code
    // is written in the queries of the levels below.
    CodePathPickerModel(dao::WorkspacePtr workspace, const MasterLevel *levels, std::vector<int> widths, QString missingMessage,
                        QObject *parent = nullptr);

    QString ChosenCode() const { return code_; }
    // Stores the code and chooses, level by level, the first entry whose code is the number of the
    // level's part of it (0 for an empty or non-numeric part); a level without one keeps no choice.
    void setChosenCode(const QString &code);
    QString ChosenName() const { return name_; }
    void setChosenName(const QString &name) { name_ = name; }

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    void ClearResults() override;
    QString MissingMessage(int) const override { return missing_; }

private:
    const MasterLevel *levels_;
    std::vector<int> widths_;
    QString missing_;
    QString code_, name_;
};

// 業務分野コードの選択 (Tecris.dat, four levels: 2, 1, 3 and 1 characters).
class frmSelectBunyaModel : public CodePathPickerModel
{
    Q_OBJECT

public:
    explicit frmSelectBunyaModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);
    QString SelectCode() const { return ChosenCode(); }
    void setSelectCode(const QString &code) { setChosenCode(code); }
    QString SelectBunya() const { return ChosenName(); }
    void setSelectBunya(const QString &name) { setChosenName(name); }
};

// 業務分野コードの選択 - 農林水産省農村振興局 (NNCode.dat, three levels: 2, 2 and 3 characters).
class frmSelectNNBunyaModel : public CodePathPickerModel
{
    Q_OBJECT

public:
    explicit frmSelectNNBunyaModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);
    QString SelectCode() const { return ChosenCode(); }
    void setSelectCode(const QString &code) { setChosenCode(code); }
    QString SelectBunya() const { return ChosenName(); }
    void setSelectBunya(const QString &name) { setChosenName(name); }
};

// 対象水系路線の選択 (Tecris.dat, or NNCode.dat under the ministry's standards; 1, 1 and 3 characters).
class frmSelectRosenModel : public CodePathPickerModel
{
    Q_OBJECT

public:
    explicit frmSelectRosenModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);
    QString SelectRosenCode() const { return ChosenCode(); }
    void setSelectRosenCode(const QString &code) { setChosenCode(code); }
    QString SelectRosen() const { return ChosenName(); }
    void setSelectRosen(const QString &name) { setChosenName(name); }
};

} // namespace dt
