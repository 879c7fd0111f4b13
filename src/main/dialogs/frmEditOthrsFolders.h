// The sub-folders of the other documents: the list frmEditOthrsFolders (with the renumbering of the
// ORGnnn names in list order), the item dialog frmEditOthrsFolder (the three digits, the Japanese
// name and whether the original files are named automatically) and frmEditOthrsFile, the own rule
// for the original files' names with a live example.
#pragma once

#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace dt {

// The own naming rule of one sub-folder; Edit() tells that it was confirmed with OK.
class frmEditOthrsFile : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmEditOthrsFile(QWidget *parent = nullptr);

    QString SubFolderName;   // kept, not shown
    QString SubFolderNameJP; // kept, not shown
    QString ExpFileNameStr1() const;
    void setExpFileNameStr1(const QString &text);
    // "_" when the separator is on, else empty.
    QString ExpFileNameStr2() const;
    void setExpFileNameStr2(const QString &text);
    std::int32_t ExpFileNameFolderNo() const;
    void setExpFileNameFolderNo(std::int32_t digits);
    std::int32_t ExpFileNameFileNo() const;
    void setExpFileNameFileNo(std::int32_t digits);

    QLineEdit *txtStr1() const { return txtStr1_; }
    QComboBox *cboFolderNo() const { return cboFolderNo_; }
    QComboBox *cboFileNo() const { return cboFileNo_; }
    QCheckBox *chkStr2() const { return chkStr2_; }
    QLabel *lblPreview() const { return lblPreview_; }
    void cmdReset_Click();

protected:
    bool checkValues() override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshPreview();

    QLineEdit *txtStr1_ = nullptr;
    QComboBox *cboFolderNo_ = nullptr;
    QComboBox *cboFileNo_ = nullptr;
    QCheckBox *chkStr2_ = nullptr;
    QLabel *lblPreview_ = nullptr;
};

class frmEditOthrsFolder : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmEditOthrsFolder(QWidget *parent = nullptr);

    // "ORG" and the digits box.
    QString SubFolderName() const;
    void setSubFolderName(const QString &name);
    QString SubFolderNameJP() const;
    // Reads the Japanese-name candidates again, then sets the text.
    void setSubFolderNameJP(const QString &name);
    // 1 automatic, 2 own rule.
    std::int32_t AutoFileName() const;
    void setAutoFileName(std::int32_t mode);
    QString ExpFileNameStr1, ExpFileNameStr2, ExpFileNameStr3;
    std::int32_t ExpFileNameFolderNo = 2;
    std::int32_t ExpFileNameFileNo = 2;
    // True once the user clicked the check box or confirmed the own rule, until Cancel.
    bool ExpFileNameSetting() const { return expFileNameSetting_; }

    QLineEdit *txtName() const { return txtName_; }
    QComboBox *cboNameJP() const { return cboNameJP_; }
    QCheckBox *chkFileNameAuto() const { return chkFileNameAuto_; }
    void cmdFileName_Click();

protected:
    QWidget *firstField() const override;
    bool checkValues() override;
    void accepted() override;
    void cancelled() override;
    QWidget *refusedFocus() const override;
    bool okAllowed() const override;
    QString leaveConversion(QWidget *field, const QString &text) override;

private:
    bool expFileNameSetting_ = false;
    QLineEdit *txtName_ = nullptr;
    QComboBox *cboNameJP_ = nullptr;
    QCheckBox *chkFileNameAuto_ = nullptr;
    QPushButton *cmdFileName_ = nullptr;
};

class frmEditOthrsFolders : public frmSubList
{
    Q_OBJECT

public:
    explicit frmEditOthrsFolders(QWidget *parent = nullptr);

    QPushButton *cmdCommitOrder() const { return cmdCommitOrder_; }
    void cmdCommitOrder_Click();

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;
    void updateButtons() override;

private:
    QPushButton *cmdCommitOrder_ = nullptr;
};

} // namespace dt
