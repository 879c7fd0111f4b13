// The designer's layout management dialogs: frmCreateLayout names a new layout (sheet) and chooses
// its kind; frmSelectLayout lists the open layout's sheets to edit, create, delete or preview one;
// frmReferSelectLayout lists another layout file's sheets to import one. The two lists are one
// window over a descriptor. Their rules are LayoutManagement's.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace dt::label {

struct DesignerState;
class CDesignSheets;

class frmCreateLayout : public QDialog
{
    Q_OBJECT

public:
    // Proposes a free name of the open layout; OK sets the designer's CurrentSheetName.
    frmCreateLayout(DesignerState &state, QWidget *owner);

    int SheetType() const;
    QString Comment() const;
    // 1 after OK, 0 after Cancel.
    int Result() const { return result_; }

    QLineEdit *txtLayout() const { return txtLayout_; }
    QComboBox *cboSheet() const { return cboSheet_; }
    QLineEdit *txtComment() const { return txtComment_; }
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignerState &state_;
    QLineEdit *txtLayout_ = nullptr, *txtComment_ = nullptr;
    QComboBox *cboSheet_ = nullptr;
    int result_ = 0;
};

// DialogAction after the list dialogs: 0 cancel, 1 edit (or import), 2 new, 4 preview.
enum LayoutDialogAction : std::int16_t { kActionCancel = 0, kActionEdit = 1, kActionNew = 2, kActionPreview = 4 };

class LayoutListDialog : public QDialog
{
    Q_OBJECT

public:
    enum Kind { Select, ReferSelect };
    // The list of the open layout (Select) or of the sheets read for import (ReferSelect).
    LayoutListDialog(Kind kind, DesignerState &state, QWidget *owner);

    QTreeWidget *lvFile() const { return lvFile_; }
    QPushButton *button(const QString &name) const;
    // The selected row's text (the sheet's name); empty without one.
    QString SelectedName() const;
    // The selected row's 0-based place in the list; -1 without one.
    int SelectedIndex() const;
    std::int16_t DialogAction() const;

    void cmdDel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const CDesignSheets &sheets);
    void updateButtons();
    void finish(std::int16_t action);

    Kind kind_;
    DesignerState &state_;
    QTreeWidget *lvFile_ = nullptr;
    QList<QPushButton *> rowButtons_;
    bool lastUpHitRow_ = false;
};

} // namespace dt::label
