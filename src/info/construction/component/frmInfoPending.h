// The window shown in place of an information form that this version does not have yet: it names
// the form the project's standards call for and the applied standard, and closes without writing
// anything. It takes the RuleType and focus position a form would take, so the component treats it
// as the form it stands for.
#pragma once

#include "info/construction/component/InfoForm.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace dt {

class frmInfoPending : public QDialog, public InfoForm
{
    Q_OBJECT
    Q_PROPERTY(QString FormName READ FormName)
    Q_PROPERTY(int RuleType READ RuleType)
    Q_PROPERTY(int FocusPosition READ FocusPosition)

public:
    frmInfoPending(QWidget *owner, const InfoFormEntry &entry);

    QDialog *Window() override { return this; }
    void setRuleType(std::int32_t ruleType) override { ruleType_ = ruleType; }
    void SetFocusPos(std::int32_t &position) override { focusPosition_ = position; }

    // The form this window stands for ("frmKojiInfoC3"), and what the component handed it.
    QString FormName() const { return formName_; }
    std::int32_t RuleType() const { return ruleType_; }
    std::int32_t FocusPosition() const { return focusPosition_; }

    QLabel *lblMessage = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    QString formName_;
    std::int32_t ruleType_ = 0;
    std::int32_t focusPosition_ = 0;
};

} // namespace dt
