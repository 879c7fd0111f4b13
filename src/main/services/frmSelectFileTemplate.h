// The chooser of a registered template: the CD-label templates or the delivery-statement templates
// in one list; the create button hands back the chosen row's full path. What it lists comes from
// mdlFileTemplate.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace dt {

class frmSelectFileTemplate : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectFileTemplate(QWidget *owner = nullptr);

    // Fills the window for a list type (1: CD labels; any other value: delivery statements). 0.
    std::int32_t LoadData(std::int32_t listType);
    // True when the window was closed with the create button.
    bool Edit() const { return edit_; }
    // The full path of the chosen template; empty after a cancel.
    QString FileTemplate() const { return fileTemplate_; }

    QLabel *lblTitle = nullptr;
    QTreeWidget *lstList = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void create();
    void cancel();

    bool edit_ = false;
    QString fileTemplate_;
};

} // namespace dt
