// The work-type folder window (工種の編集 / 種別の編集 / 細別の編集): the entries of one level under
// the work type and kind chosen above it, filtered by the kana tab of their reading, with adding,
// renaming and deleting. Everything changed while it is shown is kept only when it closes with OK.
// The rules are KSSMasterModel's.
#pragma once

#include "master/model/KSSMasterModel.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace dt::master {

class frmLineText2;

class frmKSSMaster : public QDialog
{
    Q_OBJECT

public:
    // Loads the window on the work-type folder database and begins the showing's transaction.
    explicit frmKSSMaster(const dao::DatabasePtr &db, QWidget *owner = nullptr);
    // Ends the showing: its changes are kept after OK, rolled back otherwise.
    ~frmKSSMaster() override;

    // Sets the level and its look, selects "全て", fills the choosers and the list, and selects the
    // named work type, kind and entry (exactly; an empty or unknown name selects nothing more).
    void SetLevel(int level, const QString &name1 = QString(), const QString &name2 = QString(),
                  const QString &name3 = QString());
    void setLevel(int level) { SetLevel(level); }
    // False exactly when the window was closed with OK.
    bool CancelSelect() const { return cancelSelect_; }
    void SetFontSize(double points);

    QComboBox *cboKosyu() const { return cboKosyu_; }
    QComboBox *cboSyubetu() const { return cboSyubetu_; }
    QWidget *fraKosyu() const { return fraKosyu_; }
    QWidget *fraSyubetu() const { return fraSyubetu_; }
    QTabBar *tabQueryChar() const { return tabQueryChar_; }
    QLabel *lblList() const { return lblList_; }
    QTreeWidget *lvMst() const { return lvMst_; }
    QPushButton *cmdAdd() const { return cmdAdd_; }
    QPushButton *cmdEdit() const { return cmdEdit_; }
    QPushButton *cmdDelete() const { return cmdDelete_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    frmLineText2 *lineText() const { return mLineText2_; }
    const KSSMasterModel &model() const { return *model_; }

public slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillWorkTypes();
    void fillKinds();
    void listEntries();
    void selectRow(int row);
    QTreeWidgetItem *addRow(const FolderEntry &entry);
    void updateButtons();
    void sortByColumn(int column);
    void prepareDialog(bool editMode);
    void onEnter(QString &text, QString &kana, int &cancel);
    static bool chooseByName(QComboBox *combo, const QString &name);

    std::unique_ptr<KSSMasterModel> model_;
    QWidget *fraKosyu_ = nullptr;
    QWidget *fraSyubetu_ = nullptr;
    QComboBox *cboKosyu_ = nullptr;
    QComboBox *cboSyubetu_ = nullptr;
    QTabBar *tabQueryChar_ = nullptr;
    QLabel *lblList_ = nullptr;
    QTreeWidget *lvMst_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    frmLineText2 *mLineText2_ = nullptr;
    bool cancelSelect_ = true;
    bool ended_ = false;
    bool filling_ = false;
    Qt::SortOrder nextOrder_ = Qt::DescendingOrder;
};

} // namespace dt::master
