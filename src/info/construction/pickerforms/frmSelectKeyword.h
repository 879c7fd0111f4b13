// The work-keyword pickers' windows (業務キーワードの選択) of the design-work forms: the TECRIS keywords
// of Tecris.dat in two lists, and the ministry's keyword tree of NNCode.dat in four labelled lists.
#pragma once

#include "info/construction/pickerforms/CodePickerForm.h"
#include "platform/dao/Dao.h"

namespace dt {

class KeywordPickerModel;

class KeywordPickerForm : public CodePickerForm
{
    Q_OBJECT

public:
    QString SelectKeyword() const;
    // Finds the keyword in the lists under the hourglass (one query per first-level entry).
    void setSelectKeyword(const QString &keyword);

protected:
    KeywordPickerForm(KeywordPickerModel *model, const Layout &layout, QWidget *owner);

private:
    KeywordPickerModel *model_;
};

class frmSelectKeyword : public KeywordPickerForm
{
    Q_OBJECT

public:
    explicit frmSelectKeyword(dao::WorkspacePtr workspace, QWidget *owner = nullptr);
};

class frmSelectNNKeyword : public KeywordPickerForm
{
    Q_OBJECT

public:
    explicit frmSelectNNKeyword(dao::WorkspacePtr workspace, QWidget *owner = nullptr);
};

} // namespace dt
