// The window in which the user says which software makes the files of each extension and which
// program shows them, and how the software text is joined; and its row dialog. The rules and the
// reading and writing live in frmAppLinkListModel; the windows only show and forward.
#pragma once

#include "services/frmAppLinkListModel.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class frmAppLinkEdit : public QDialog
{
    Q_OBJECT

public:
    explicit frmAppLinkEdit(QWidget *owner = nullptr);

    SoftwareRow Row() const;
    void setRow(const SoftwareRow &row);
    // True when closed with OK.
    bool Edit() const { return edit_; }

    QLineEdit *txtFileExt = nullptr;
    QLineEdit *txtSoftwareMaker = nullptr;
    QLineEdit *txtSoftwareName = nullptr;
    QLineEdit *txtSoftwareVersion = nullptr;
    QLineEdit *txtFileName = nullptr;
    QPushButton *cmdRefer = nullptr;
    QCheckBox *chkSettingEnabled = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void extensionChanged();
    bool edit_ = false;
};

class frmAppLinkList : public QDialog
{
    Q_OBJECT

public:
    explicit frmAppLinkList(QWidget *owner = nullptr);
    ~frmAppLinkList() override;

    frmAppLinkListModel &model() { return model_; }
    // How the row dialog is shown (exec unless replaced; tests fill it instead).
    void setRowDialogRunner(std::function<void(frmAppLinkEdit *)> runner) { rowRunner_ = std::move(runner); }

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdInsert = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdAllEnable = nullptr;
    QPushButton *cmdMoveTop = nullptr;
    QPushButton *cmdMoveUp = nullptr;
    QPushButton *cmdMoveDown = nullptr;
    QPushButton *cmdMoveBottom = nullptr;
    QLineEdit *txtSeparator = nullptr;
    QCheckBox *chkReplaceSpace = nullptr;
    QLineEdit *txtReplaceSpace = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void showRows();
    void updateButtons();
    void takeSelection();
    // Runs the row dialog from a row; false when it was cancelled.
    bool askRow(SoftwareRow &row, bool keepLast);
    // Writes the rows and the settings; false, told to the user, when the rows could not be written.
    bool save();

    frmAppLinkListModel model_;
    std::unique_ptr<frmAppLinkEdit> rowDialog_;
    std::function<void(frmAppLinkEdit *)> rowRunner_;
    bool showing_ = false;
};

} // namespace dt
