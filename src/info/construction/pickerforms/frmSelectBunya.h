// The pickers' windows whose result is a path of codes: the work fields of the design-work forms
// (業務分野コードの選択, TECRIS and the agriculture ministry's) and the target water system or route
// of the civil and design-work forms (対象水系路線の選択).
#pragma once

#include "info/construction/pickerforms/CodePickerForm.h"
#include "platform/dao/Dao.h"

namespace dt {

class CodePathPickerModel;

class CodePathPickerForm : public CodePickerForm
{
    Q_OBJECT

protected:
    CodePathPickerForm(CodePathPickerModel *model, const Layout &layout, QWidget *owner);
    QString chosenCode() const;
    // Chooses the code's path under the hourglass.
    void setChosenCode(const QString &code);
    QString chosenName() const;
    void setChosenName(const QString &name);

private:
    CodePathPickerModel *model_;
};

// The work-field pickers of both ministries: the chosen code and its field's name.
class BunyaPickerForm : public CodePathPickerForm
{
    Q_OBJECT

public:
    QString SelectCode() const { return chosenCode(); }
    void setSelectCode(const QString &code) { setChosenCode(code); }
    QString SelectBunya() const { return chosenName(); }
    void setSelectBunya(const QString &name) { setChosenName(name); }

protected:
    using CodePathPickerForm::CodePathPickerForm;
};

class frmSelectBunya : public BunyaPickerForm
{
    Q_OBJECT

public:
    explicit frmSelectBunya(dao::WorkspacePtr workspace, QWidget *owner = nullptr);
};

class frmSelectNNBunya : public BunyaPickerForm
{
    Q_OBJECT

public:
    explicit frmSelectNNBunya(dao::WorkspacePtr workspace, QWidget *owner = nullptr);
};

class frmSelectRosen : public CodePathPickerForm
{
    Q_OBJECT

public:
    explicit frmSelectRosen(dao::WorkspacePtr workspace, QWidget *owner = nullptr);
    QString SelectRosenCode() const { return chosenCode(); }
    void setSelectRosenCode(const QString &code) { setChosenCode(code); }
    QString SelectRosen() const { return chosenName(); }
    void setSelectRosen(const QString &name) { setChosenName(name); }
};

} // namespace dt
