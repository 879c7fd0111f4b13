// The disc prompt ("ディスクの交換") the import drivers show when a medium or a file is missing, and
// the prompts of the copy (a failed copy, the stop question, an index file that does not fit)
// answered with windows for the drivers' prompt interface.
#pragma once

#include "xmlxc/import/IImportOwner.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dt {

class frmReplaceDiskEx : public QDialog
{
    Q_OBJECT

public:
    explicit frmReplaceDiskEx(QWidget *parent = nullptr);

    bool Cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    bool Ignore() const { return ignore_; }
    void setIgnore(bool ignore) { ignore_ = ignore; }
    QString Path() const;
    void setPath(const QString &path);
    QString Message() const;
    void setMessage(const QString &message);

    QPushButton *resumeButton() const { return resume_; }
    QPushButton *ignoreButton() const { return ignoreButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }

protected:
    void reject() override;

private:
    QLabel *message_ = nullptr;
    QLineEdit *path_ = nullptr;
    QPushButton *resume_ = nullptr, *ignoreButton_ = nullptr, *cancelButton_ = nullptr;
    bool cancel_ = false, ignore_ = false;
};

// The drivers' prompts answered by windows over the wizard.
class WindowImportPrompts : public IImportPrompts
{
public:
    explicit WindowImportPrompts(QWidget *owner) : owner_(owner) {}
    CopyFailureAnswer CopyFailed(const QString &message) override;
    bool ConfirmStop(const QString &title, const QString &message) override;
    DiskPromptAnswer AskForMedium(const QString &message, const QString &path) override;
    bool AcceptMismatchedIndex(const QString &message) override;

private:
    QWidget *owner_;
};

} // namespace dt
