// The frame every item and record dialog builds on: its fields with their descriptions (shown in the
// frame "記入内容" as a field gets the focus), the text conversion of a field the focus leaves, the
// conversion notice once the focus has moved on, the OK state, the first field focused on each
// showing, OK, Cancel and Help, and the close box that acts as Cancel. A dialog says which fields it
// has, what must not be empty and what OK adds to the candidate lists; `Edit` tells its caller.
#pragma once

#include "strlib/api/StringCtrl.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace dt {

class frmFieldDialog : public QDialog
{
    Q_OBJECT

public:
    // descriptionFrame: the caption of the frame holding the descriptions (empty: no frame).
    frmFieldDialog(const QString &caption, long helpId, QWidget *parent = nullptr,
                   const QString &descriptionFrame = QStringLiteral("記入内容"));

    // True once OK accepted the values; False from each showing, and after Cancel.
    bool Edit() const { return edit_; }

    QLabel *lblDescription() const { return lblDescription_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    QPushButton *cmdHelp() const { return cmdHelp_; }
    QTimer *tmrConvStringMessage() const { return tmrConvStringMessage_; }

    // The buttons' own actions.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // What the focus leaving a field does (its conversion and the notice timer).
    void LeaveField(QWidget *field);
    // What the focus entering a field does (its description, the whole text selected).
    void EnterField(QWidget *field);

signals:
    // Raised by OK once the dialog's own checks passed; a handler sets *cancel to keep it open.
    void OKClick(bool *cancel);

protected:
    struct FieldRule
    {
        QStringList description;                          // lines joined with CR LF
        ConvertTypeOption type = ConvertTypeOption::OriginalString;
        int bytes = 0;
        bool convert = false;                             // converted when the focus leaves
        bool force = false;                               // even with automatic conversion off
        bool notice = false;                              // notes shown once the focus moved on
        bool selectAll = true;
    };

    // Where the fields go, above the description frame.
    QGridLayout *fieldGrid() const { return fields_; }
    void bindField(QWidget *field, const FieldRule &rule);
    // The first bound field (the focus of each showing unless firstField says otherwise).
    virtual QWidget *firstField() const;

    // OK's checks in order: the first that fails warns and puts the focus where it says.
    virtual bool checkValues() { return true; }
    // After OKClick accepted: names added to the candidate lists and the like.
    virtual void accepted() {}
    // After Cancel, Escape or the close box.
    virtual void cancelled() {}
    // After a handler refused: the focus goes here.
    virtual QWidget *refusedFocus() const { return firstField(); }
    // The OK button's state; recomputed by updateOKButton on every change of the fields.
    virtual bool okAllowed() const { return true; }
    void updateOKButton();
    void warn(const QString &text);

    // The conversion of one field as the rule says; the text when the field has no rule.
    QString convertField(QWidget *field, const QString &text);
    // What a field's text becomes when the focus leaves it (its rule's conversion unless a dialog
    // has a rule of its own for the field).
    virtual QString leaveConversion(QWidget *field, const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

    QVBoxLayout *outer_ = nullptr;

private:
    void showPendingNotice();
    void putButtonsLast();

    long helpId_ = 0;
    bool edit_ = false;
    bool firstActivated_ = false;
    QGridLayout *fields_ = nullptr;
    QGroupBox *fraDescription_ = nullptr;
    QLabel *lblDescription_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QPushButton *cmdHelp_ = nullptr;
    QTimer *tmrConvStringMessage_ = nullptr;
    QList<QWidget *> order_;
    QHash<QWidget *, FieldRule> rules_;
};

// An editable drop-down of candidate names.
QComboBox *NewCandidateCombo(QWidget *parent, const char *name, int maxLength);
// A line edit.
QLineEdit *NewTextBox(QWidget *parent, const char *name, int maxLength);

} // namespace dt
