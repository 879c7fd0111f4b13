// The new-project dialog: the project's name, the folder it gets and where that folder is made.
// Creating makes the folder with both databases and the project record; the caller then opens it.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTimer;

namespace dt {

class frmCreateNewC : public QDialog
{
    Q_OBJECT

public:
    explicit frmCreateNewC(QWidget *parent = nullptr);

    // True only after the folder, both databases and the project record were made.
    bool Create() const { return create_; }
    // Creation place + "\" + folder name of the created project; empty before.
    QString FolderPath() const { return folderPath_; }

    // The creation place (no trailing backslash); the projects root when the dialog opens.
    QString CreationPlace() const { return saveTo_; }
    void setCreationPlace(const QString &folder);

    QLineEdit *txtName() const { return txtName_; }
    QLineEdit *txtFolder() const { return txtFolder_; }
    QLineEdit *txtSaveTo() const { return txtSaveTo_; }

    void cmdCreate_Click();
    void cmdSaveTo_Click();
    // The creation step that cmdCreate schedules (public so that the wiring can be driven).
    void tmrCreate_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void txtName_Change();
    void txtFolder_Change();
    void refreshSaveTo();
    void warn(const QString &text);

    bool create_ = false;
    QString folderPath_;
    QString name_;
    QString folderName_;
    QString saveTo_;
    QLineEdit *txtName_ = nullptr;
    QLineEdit *txtFolder_ = nullptr;
    QLineEdit *txtSaveTo_ = nullptr;
    QPushButton *cmdCreate_ = nullptr;
    QTimer *tmrCreate_ = nullptr;
};

} // namespace dt
