// The permitted drawing file types: the list window frmSetFileTypes "許可する図面ファイルの種類一覧"
// over SetFileTypesModel, and its item window frmSetFileType, which lives only inside it, for one
// extension and whether it is permitted.
#pragma once

#include "xmlcc/settings/SetFileTypesModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace dt::xmlcc::viewer {

class frmSetFileType : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetFileType(QWidget *owner = nullptr);

    QString Ext() const;
    void setExt(const QString &ext);
    bool Permission() const;
    void setPermission(bool permitted);

    // OK: converts the extension, refuses an empty one, asks the receiver and hides unless it cancels.
    void ok();

    QComboBox *cboExt = nullptr;
    QLineEdit *txtFileType = nullptr;
    QRadioButton *optPermit[2] = {nullptr, nullptr};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    // The receiver sets *Cancel to keep the window open.
    void OKClick(bool *Cancel);

private:
    void textChanged();
    // The typed text as a file name may hold it, upper case; the notice waits for the timer.
    void convert();
    void showConversionNotice();

    bool noticePending_ = false;
};

class frmSetFileTypes : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetFileTypes(QWidget *owner = nullptr);

    QString PermitFileTypes() const { return model_.PermitFileTypes(); }
    void setPermitFileTypes(const QString &types);
    bool Edit() const { return edit_; }
    const SetFileTypesModel &Model() const { return model_; }

    void add();
    void edit();
    void remove();
    void move(int step);
    void reset();

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdDelete = nullptr, *cmdUp = nullptr, *cmdDown = nullptr,
                *cmdReset = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

    // Shows the item window modally (exec unless a test replaces it).
    std::function<void(frmSetFileType &)> runItem;

protected:
    // Insert adds, F2 edits, Delete deletes, Shift, Ctrl or Alt with Up or Down moves the row.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);
    void showModel();
    void showItem(const QString &ext, bool permitted);
    void itemOk(bool *cancel);

    SetFileTypesModel model_;
    frmSetFileType *item_ = nullptr;
    int editedRow_ = 0;
    bool guard_ = false;
    bool edit_ = false;
};

} // namespace dt::xmlcc::viewer
