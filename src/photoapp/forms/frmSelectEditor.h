// The choice of the photo application when more than one version is installed: one row per candidate
// (its display name, its full path kept with it), the first row selected, and a box to keep the
// choice without asking again. OK and Cancel hide the window; the launcher reads the result.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace dt::photoapp {

class frmSelectEditor : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectEditor(const QStringList &candidates, QWidget *parent = nullptr);

    // Closed with OK.
    bool Edit() const { return edit_; }
    // The full path of the selected row; empty when no row is selected.
    QString AppExe() const;
    // The "do not ask again" box.
    bool DefaultValue() const;

    QTreeWidget *lvwAppList() const { return lvwAppList_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QCheckBox *chkDefaultValue() const { return chkDefaultValue_; }

protected:
    void reject() override;

private:
    bool edit_ = false;
    QTreeWidget *lvwAppList_ = nullptr;
    QCheckBox *chkDefaultValue_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

} // namespace dt::photoapp
