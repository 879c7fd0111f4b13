// The dialog the construction and the design-work information windows stand on: a modal window with
// its field events, the legend and OK and Cancel at its foot, OK's deferred save (the field being
// edited left, the window's question, the save, the typed candidates kept, Edit, hidden), Cancel,
// and the close box, which is Cancel. A window says what it saves and how it asks.
#pragma once

#include "info/construction/component/InfoForm.h"
#include "info/construction/forms/InfoFieldEvents.h"
#include "info/construction/record/KojiFieldItems.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QCloseEvent;
class QShowEvent;
class QPushButton;
class QTimer;

namespace dt {

namespace ui {
class Feedback;
}

class InfoDialog : public QDialog, public InfoForm
{
    Q_OBJECT
    Q_PROPERTY(bool Edit READ Edit)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool IsPortal READ IsPortal WRITE setIsPortal)

public:
    // True after OK saved the record; false at load and after Cancel.
    bool Edit() const { return edit_; }

    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    // InfoForm. The edit modes: each locks the record's fields and their buttons, ReadOnly also OK,
    // IsPortal the boundary-service buttons and a notice at the first activation; turning one off
    // gives back the colours only.
    QDialog *Window() override { return this; }
    bool ReadOnly() const { return modes_.ReadOnly(); }
    void setReadOnly(bool on) override { modes_.setReadOnly(on), ApplyEditModes(); }
    bool IsPortal() const { return modes_.IsPortal(); }
    void setIsPortal(bool on) override { modes_.setIsPortal(on), ApplyEditModes(); }

    // OK shows a pending conversion notice and starts the deferred save when the button is enabled;
    // Cancel (Escape, the close box) hides the window with nothing saved.
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // The window titled `caption`, its conversion notice shown `noticeDelayMs` after a conversion.
    InfoDialog(const QString &caption, int noticeDelayMs, QWidget *owner);

    // The foot of the window on `panel`: the legend of the required fields, the buttons given (the file
    // readers, made on `panel`), OK and Cancel.
    void buildFooter(QWidget *panel, const QList<QPushButton *> &buttons);

    // The deferred step of OK, run by `Timer`: nothing while the modes lock OK; else the field being
    // edited is left, the window's question asked, the record saved, the typed candidates kept, and
    // the window hides with Edit set.
    void SaveAndHide();
    // After the record is read: one read only in part is not saved over, so OK stays off and the
    // user is told.
    void settleLoad(bool complete);

    // ---- What a window adds -------------------------------------------------------------------------
    // The help line's text of a help number; none: the line stays as it is.
    virtual std::optional<QString> fieldHelp(int help) const { Q_UNUSED(help) return std::nullopt; }
    // What entering a field does beyond its help and selection; leaving it converts and keeps its text.
    virtual void fieldEntered(QWidget *field) { Q_UNUSED(field) }
    virtual void fieldLeft(QWidget *field) { Q_UNUSED(field) }
    // The focused control left before a save when it is one the window leaves itself (true: handled).
    virtual bool leaveFocusedFormControl(QWidget *focused) { Q_UNUSED(focused) return false; }
    // The question before a save (the boundary ranges); empty: none.
    virtual QString SaveQuestion() const { return QString(); }
    // The record taken from the controls and saved (false: the window stays open), then the typed
    // values added to the candidate lists.
    virtual bool SaveRecord(ui::Feedback &feedback) = 0;
    virtual void KeepTypedValues() = 0;

    // The edit modes applied to the controls; again after the window enabled a control a mode locks.
    virtual void ApplyEditModes() = 0;
    void relockEditModes()
    {
        if (!modes_.FieldsEnabled())
            ApplyEditModes();
    }
    // Starts the deferred conversion notice when the last conversion left notes.
    void convertedWithNotes() { fields_->ConvertedWithNotes(); }
    // A command button got the focus: a running notice waits for its click.
    void storePendingNotice() { fields_->StorePendingNotice(); }
    void showPendingNotice() { fields_->ShowPendingNotice(); }

    // Each activation focuses the control SetFocusPos chose, once; the first one in the portal mode
    // says why nothing can be edited.
    void showEvent(QShowEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

    InfoFieldEvents *fields_ = nullptr;
    QTimer *Timer = nullptr;
    KojiEditModes modes_;
    QPointer<QWidget> focusTarget_;

private:
    bool edit_ = false;
};

} // namespace dt
