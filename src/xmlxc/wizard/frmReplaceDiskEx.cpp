// The disc prompt and the copy prompts as windows. A new prompt is made for each showing, so no
// answer of an earlier one is carried over.
#include "xmlxc/wizard/frmReplaceDiskEx.h"

#include "common/basShell.h"
#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/UserAnswered.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dt {

// Builds the disc dialog and turns each prompt of an import into a modal window whose result
// becomes a plain answer value. The buttons and reject() record the choice in the cancel and
// ignore flags, and AskForMedium reads those flags together with the path once exec() has
// returned. The other prompts are message boxes that keep no state here. All of them open over the
// same owner window and block the caller until the user has answered.
frmReplaceDiskEx::frmReplaceDiskEx(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ディスクの交換"));
    // Without the close button the user is led to one of the three buttons. Escape still closes
    // the dialog, and it does so through reject().
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveCDIcon).pixmap(32, 32));
    message_ = new QLabel(QStringLiteral("メディアを交換してください。"), this);
    message_->setWordWrap(true);
    // The prompt names the delivery's files as they are written.
    message_->setTextFormat(Qt::PlainText);
    ui::KeepLastLinesWhenShown(message_);
    path_ = new QLineEdit(this);
    auto *folder = new QToolButton(this);
    folder->setText(QStringLiteral("..."));
    resume_ = new QPushButton(QStringLiteral("続行(&C)"), this);
    ignoreButton_ = new QPushButton(QStringLiteral("無視(&I)"), this);
    cancelButton_ = new QPushButton(QStringLiteral("キャンセル"), this);
    resume_->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(folder);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(resume_);
    buttons->addWidget(ignoreButton_);
    buttons->addWidget(cancelButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);

    // Both flags are cleared because setCancel and setIgnore can have set them before the dialog
    // was shown.
    connect(resume_, &QPushButton::clicked, this, [this] {
        ignore_ = cancel_ = false;
        accept();
    });
    connect(ignoreButton_, &QPushButton::clicked, this, [this] {
        ignore_ = true;
        cancel_ = false;
        accept();
    });
    // Goes through the override, so this button and Escape leave the same state behind.
    connect(cancelButton_, &QPushButton::clicked, this, &frmReplaceDiskEx::reject);
    connect(folder, &QToolButton::clicked, this, [this] {
        // No browser object means the click does nothing, and the path can still be typed by hand.
        auto browser = CreateFolderBrowser();
        if (!browser)
            return;
        browser->setFlags(65);
        browser->setRootID(-1);
        browser->setPath(path_->text());
        const QString chosen = browser->Show(this);
        // An empty result keeps the path that is already in the box.
        if (!chosen.isEmpty())
            path_->setText(chosen);
    });
}

QString frmReplaceDiskEx::Path() const { return path_->text(); }
void frmReplaceDiskEx::setPath(const QString &path) { path_->setText(path); }
QString frmReplaceDiskEx::Message() const { return message_->text(); }
void frmReplaceDiskEx::setMessage(const QString &message) { message_->setText(message); }

void frmReplaceDiskEx::reject()
{
    // Set before the base call, since that call ends exec() and the caller then reads the flag.
    // ignore_ is left as it was, so a caller has to test Cancel() first.
    cancel_ = true;
    QDialog::reject();
}

CopyFailureAnswer WindowImportPrompts::CopyFailed(const QString &message)
{
    ui::LineKeepingMessageBox box(QMessageBox::Warning, QStringLiteral("提出データの読み込み"), message, QMessageBox::NoButton, owner_);
    // Three buttons share the accept role, so the answer is told by comparing the clicked button,
    // not by role or by the result of exec(). The single reject-role button is the one Qt takes
    // for Escape.
    QPushButton *all = box.addButton(QStringLiteral("すべて無視(&A)"), QMessageBox::AcceptRole);
    QPushButton *ignore = box.addButton(QStringLiteral("無視(&I)"), QMessageBox::AcceptRole);
    QPushButton *retry = box.addButton(QStringLiteral("再試行(&R)"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("中止(&S)"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.exec();
    ui::UserAnswered();
    if (box.clickedButton() == all)
        return CopyFailureAnswer::IgnoreAll;
    if (box.clickedButton() == ignore)
        return CopyFailureAnswer::Ignore;
    if (box.clickedButton() == retry)
        return CopyFailureAnswer::Retry;
    // Whatever is not one of the three compared buttons ends here, so Escape stops the copy too.
    return CopyFailureAnswer::Stop;
}

bool WindowImportPrompts::ConfirmStop(const QString &title, const QString &message)
{
    return ui::MsgBox(message, title, ui::Icon::Question, ui::Buttons::YesNo, 1, owner_) == ui::Answer::Yes;
}

DiskPromptAnswer WindowImportPrompts::AskForMedium(const QString &message, const QString &path)
{
    frmReplaceDiskEx prompt(owner_);
    prompt.setMessage(message);
    prompt.setPath(path);
    // Override cursors form a stack: the arrow covers any cursor set earlier while the user
    // answers, and the one restore below brings that cursor back. The two calls must stay paired.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    prompt.exec();
    QApplication::restoreOverrideCursor();
    // Tested before Ignore(), because reject() does not clear the ignore flag. The path goes back
    // with every answer, as it stands in the box.
    if (prompt.Cancel())
        return {DiskPromptAnswer::Cancel, prompt.Path()};
    if (prompt.Ignore())
        return {DiskPromptAnswer::Ignore, prompt.Path()};
    return {DiskPromptAnswer::Continue, prompt.Path()};
}

bool WindowImportPrompts::AcceptMismatchedIndex(const QString &message)
{
    return ui::MsgBox(message, QStringLiteral("インデックス ファイル エラー"), ui::Icon::Warning, ui::Buttons::YesNo, 1, owner_)
           == ui::Answer::Yes;
}

} // namespace dt
