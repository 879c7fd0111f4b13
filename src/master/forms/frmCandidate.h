// The candidate-list window "マスター編集" of the civil (frmCandidateC), design-work (frmCandidateD)
// and building-works (frmCandidateB) candidate lists: one window over a descriptor table. Each tab
// has a chooser of its lists and a list view; five buttons add, rename, delete and move entries of
// the list shown; OK saves the changed lists, Cancel and the close box leave everything as it was.
// Every rule is CandidateEditorModel's; this form wires the widgets to it.
#pragma once

#include "master/model/CandidateEditorModel.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::master {

class TabStrip;
class frmLineText1;
class frmLineText2;

class frmCandidate : public QDialog
{
    Q_OBJECT

public:
    // Loads the window: both input dialogs, the choosers, and the first list of every tab shown,
    // tab 1's first list last, so that it is the current list.
    frmCandidate(const VariantDescriptor &variant, CandidateEditorModel::DatabaseOf databases, QWidget *owner = nullptr);
    ~frmCandidate() override;

    // The selected tab, 1-based (-1 when none); setting selects it as a click does.
    int CurrentTab() const;
    void setCurrentTab(int tab);
    // Chooses the list (1-based) of the selected tab, its view refilled; other values are ignored.
    void setCurrentCombo(int item);
    // True when any list has been changed.
    bool Modify() const { return model_->Modify(); }

    const CandidateEditorModel &model() const { return *model_; }
    TabStrip *tabMain() const { return tabMain_; }
    QComboBox *cboClass(int tab) const { return choosers_.value(tab); }
    QTreeWidget *lvwList(int tab) const { return lists_.value(tab); }
    QLabel *lblClass() const { return lblClass_; }
    QLabel *lblList() const { return lblList_; }
    QPushButton *cmdAdd() const { return cmdAdd_; }
    QPushButton *cmdEdit() const { return cmdEdit_; }
    QPushButton *cmdDel() const { return cmdDel_; }
    QPushButton *cmdUp() const { return cmdUp_; }
    QPushButton *cmdDown() const { return cmdDown_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    frmLineText1 *lineText1() const { return lineText1_; }
    frmLineText2 *lineText2() const { return lineText2_; }

public slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    // Saves the changed lists and hides the window; a list that could not be saved is told, and the
    // window stays open with it.
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showList(int tab, int item, bool refill);
    void refillView(int tab);
    void setColumns(int tab);
    void updateButtons();
    void selectRow(QTreeWidget *view, int row);
    int selectedRow() const;
    void applyEdit(const ListEdit &edit);
    void prepareDialog(bool editMode);
    void onLineText1Enter(QString &text, int &cancel);
    void onLineText2Enter(QString &text, QString &kana, int &cancel);
    ui::Answer ask(const ui::MessageRequest &request);

    std::unique_ptr<CandidateEditorModel> model_;
    TabStrip *tabMain_ = nullptr;
    QStackedWidget *chooserStack_ = nullptr;
    QStackedWidget *listStack_ = nullptr;
    QList<QComboBox *> choosers_;
    QList<QTreeWidget *> lists_;
    QLabel *lblClass_ = nullptr;
    QLabel *lblList_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdDel_ = nullptr;
    QPushButton *cmdUp_ = nullptr;
    QPushButton *cmdDown_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    frmLineText1 *lineText1_ = nullptr;
    frmLineText2 *lineText2_ = nullptr;
    bool loading_ = true;
    bool placed_ = false;
};

} // namespace dt::master
