// The list window of every short list of a record: the rows of a SubListModel in a report list with
// Add, Edit, Delete, Up and Down at its right, a note under it, and Help, OK and Cancel. Each named
// list dialog gives it its description and its item dialog and says how a row and the item dialog's
// values map onto each other; everything else (keys, buttons, saving on OK) is done here once.
#pragma once

#include "dialogs/SubListModel.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace dt {

class frmFieldDialog;

class frmSubList : public QDialog
{
    Q_OBJECT

public:
    explicit frmSubList(QWidget *parent = nullptr);

    // True when the dialog was closed with OK and the rows were stored.
    bool Edit() const { return edit_; }

    SubListModel &model() { return *model_; }
    const SubListModel &model() const { return *model_; }
    QTreeWidget *lvwList() const { return lvwList_; }
    QLabel *lblInfo() const { return lblInfo_; }
    QLabel *lblList() const { return lblList_; }
    QPushButton *cmdAdd() const { return cmdAdd_; }
    QPushButton *cmdEdit() const { return cmdEdit_; }
    QPushButton *cmdDelete() const { return cmdDelete_; }
    QPushButton *cmdUp() const { return cmdUp_; }
    QPushButton *cmdDown() const { return cmdDown_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    QPushButton *cmdHelp() const { return cmdHelp_; }
    // The item dialog, made by the first Add or Edit (nullptr before).
    frmFieldDialog *itemDialog() const { return item_; }

    // The buttons' actions.
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    // A new description: caption, columns, texts; the rows are read again.
    void setSpec(SubListSpec spec);
    // Shows the model's description and rows (after the model was given them).
    void showSpec();
    // Rows handed in by the caller.
    void setRows(std::vector<SubListRow> rows);
    // Shows the model's rows and selection again.
    void refresh();

    // The named list's item dialog and its mapping.
    virtual frmFieldDialog *createItemDialog() = 0;
    // Sets the item dialog for a row (nullptr: Add).
    virtual void prepareItem(frmFieldDialog *item, const SubListRow *row) = 0;
    // The columns of the row the item dialog's values make (the edited row given, nullptr on Add).
    virtual QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) = 0;
    // Stores the rows at OK (false: stay open, the user has been told why).
    virtual bool save() { return model_->Save(); }
    // A list whose rows a model of the named dialog keeps (set before the first setSpec).
    void setModel(SubListModel *model) { model_ = model; }
    // The buttons' states after every change of the rows or the selection.
    virtual void updateButtons();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

    QVBoxLayout *listColumn_ = nullptr;   // the label and the list
    QVBoxLayout *rightButtons_ = nullptr; // room for a list's own buttons under Down

private:
    void onItemOK(bool *cancel);
    void showItemDialog(const SubListRow *row);
    void applyColumns();
    void closeItemDialog();
    void putButtonsLast();

    SubListModel ownModel_;
    SubListModel *model_ = &ownModel_;
    bool edit_ = false;
    QLabel *lblList_ = nullptr;
    QTreeWidget *lvwList_ = nullptr;
    QLabel *lblInfo_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdUp_ = nullptr;
    QPushButton *cmdDown_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdHelp_ = nullptr;
    frmFieldDialog *item_ = nullptr;
    bool filling_ = false;
};

// A list of one drawing's rows (its layers or its reference points): the rows follow the drawing the
// list is for and the folder that drawing lies in; `specFor` gives the list's description for both.
class frmDrawingSubList : public frmSubList
{
    Q_OBJECT

public:
    using SpecFor = SubListSpec (*)(int folderType, std::int32_t linkId);
    frmDrawingSubList(SpecFor specFor, QWidget *parent);

    std::int32_t LinkID() const { return linkId_; }
    void setLinkID(std::int32_t id);
    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType);

private:
    SpecFor specFor_;
    std::int32_t linkId_ = 0;
    std::int32_t folderType_ = 0;
};

} // namespace dt
