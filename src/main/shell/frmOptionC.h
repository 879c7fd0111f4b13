// The options dialog: five pages of per-user settings and the two switches of the open project. Its
// rules are frmOptionCModel's; the dialog shows the model's values, keeps the dependent boxes enabled
// as the model says and stores through the model at OK. Its button for an immediate backup is
// answered by the main window through StartBackup while the dialog stays open.
#pragma once

#include "shell/frmOptionCModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace dt {

class frmOptionC : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptionC(bool dataOpen, QWidget *parent = nullptr);

    // The key of the selected page; setting a key that names no page changes nothing.
    QString SelectedTabKey() const;
    void setSelectedTabKey(const QString &key);
    bool Edit() const { return edit_; }
    bool DataOpen() const { return model_.DataOpen(); }
    frmOptionCModel &model() { return model_; }

    // Controls, for tests of the wiring.
    QCheckBox *check(const char *name) const;
    QLineEdit *text(const char *name) const;
    QSpinBox *upDown(const char *name) const;
    QPushButton *button(const char *name) const;
    QTabWidget *tabs() const { return atbMain_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

signals:
    void StartBackup();

private:
    void buildPages();
    void fillControls();
    void readControls();
    void applyDependentStates();
    void pageSelected();
    QLineEdit *numberBox(const char *name, const char *upDownName, const NumberRange &range, int maxLength,
                         QWidget *page);
    void browseFolder(QLineEdit *box);
    void browseCommand();

    frmOptionCModel model_;
    QTabWidget *atbMain_ = nullptr;
    QPushButton *cmdReset_ = nullptr;
    bool edit_ = false;
    bool filling_ = false;
};

} // namespace dt
