// The frame asks the model for every state it shows; it keeps only whether the wizard is closing
// through its finish button, so that the close question is not asked then.
#include "xmlxc/wizard/ImportWizardFrame.h"

#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/wizard/WizardButtons.h"
#include "xmlxc/wizard/frmReplaceDiskEx.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dt {

// Ties the wizard's window to its flow: clicks and edits change the flow, then refresh() copies
// page, buttons, target and texts back into the widgets. A derived window builds the pages, uses
// addSaveToRow and addProgress for the shared parts, and calls finishLayout before the first
// refresh(). The import runs inside the click that leaves the confirmation page, so until it
// returns a cancel or close only leaves a request with the flow.
ImportWizardFrame::ImportWizardFrame(ImportWizardFlow &flow, QWidget *parent) : QDialog(parent), flow_(flow)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The window owns these prompts but calls through the plain pointer, so an object given to
    // setPrompts stays the caller's and must outlive the run.
    windowPrompts_ = std::make_unique<WindowImportPrompts>(this);
    prompts_ = windowPrompts_.get();
    pages_ = new QStackedWidget(this);
}

ImportWizardFrame::~ImportWizardFrame() = default;

QLabel *ImportWizardFrame::WrappedText(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLabel *ImportWizardFrame::BoldText(QWidget *parent, const QString &text)
{
    auto *label = WrappedText(parent, text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void ImportWizardFrame::addSaveToRow(QVBoxLayout *page, QWidget *parent)
{
    auto *saveLabel = new QLabel(QStringLiteral("保存先(&T):"), parent);
    saveTo_ = new QLineEdit(parent);
    saveLabel->setBuddy(saveTo_);
    chooseSave_ = new QPushButton(QStringLiteral("選択(&S)..."), parent);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(saveTo_, 1);
    saveRow->addWidget(chooseSave_);
    page->addWidget(saveLabel);
    page->addLayout(saveRow);

    // textEdited fires for the user's typing, not for setText, so what refresh() writes into the
    // box does not come back as an edit.
    connect(saveTo_, &QLineEdit::textEdited, this, [this](const QString &text) {
        flow_.setSaveTo(text);
        refresh();
    });
    // Typing alone does not look up the drive; Enter does, for the path now in the box.
    connect(saveTo_, &QLineEdit::returnPressed, this, [this] {
        flow_.ShowSaveFolderMedia(saveTo_->text());
        refresh();
    });
    connect(chooseSave_, &QPushButton::clicked, this, [this] {
        auto browser = CreateFolderBrowser();
        if (!browser)
            return;
        browser->setTitle(GetAppTitle() + QStringLiteral(" データの保存先を選択してください。"));
        browser->setFlags(65);
        browser->setRootID(-1);
        browser->setPath(saveTo_->text());
        const QString chosen = browser->Show(this);
        if (!chosen.isEmpty()) {
            flow_.setSaveTo(chosen);
            flow_.ShowSaveFolderMedia(chosen);
        }
        refresh();
    });
}

void ImportWizardFrame::addProgress(QVBoxLayout *page, QWidget *parent)
{
    page->addWidget(status1_ = new QLabel(parent));
    page->addWidget(status2_ = new QLabel(parent));
    // The progress names the delivery's files.
    status1_->setTextFormat(Qt::PlainText);
    status2_->setTextFormat(Qt::PlainText);
    page->addWidget(progress_ = new QProgressBar(parent));
    // Matches the flow's clamped whole percent: 104.2 arrives as 100, 12.5 as 12.
    progress_->setRange(0, 100);
    page->addStretch();
}

void ImportWizardFrame::finishLayout(int height)
{
    const WizardButtons buttons = LayOutWizard(this, pages_);
    back_ = buttons.back;
    next_ = buttons.next;
    cancel_ = buttons.cancel;
    resize(578, height);

    connect(next_, &QPushButton::clicked, this, &ImportWizardFrame::onNext);
    connect(back_, &QPushButton::clicked, this, [this] {
        flow_.back();
        refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, &ImportWizardFrame::onCancel);
    // The run reports from within its own call, so this touches just the progress widgets and
    // leaves the page alone.
    connect(&flow_, &ImportWizardFlow::progressChanged, this, [this] {
        progress_->setValue(flow_.progress());
        status1_->setText(flow_.status1());
        status2_->setText(flow_.status2());
    });
}

void ImportWizardFrame::refresh()
{
    const ImportWizardFlow::Page page = flow_.page();
    // The enum value is the stack index, so pages must be added in this order: Welcome 0, Source
    // 1, SaveTo 2, Confirm 3, Progress 4, Finish 5.
    pages_->setCurrentIndex(int(page));
    back_->setVisible(flow_.backVisible());
    next_->setVisible(flow_.nextVisible());
    next_->setEnabled(flow_.nextEnabled());
    cancel_->setText(flow_.cancelCaption());
    // setText moves the cursor to the end; without this test, typing in the middle of a path would
    // make it jump after each key.
    if (saveTo_->text() != flow_.saveTo())
        saveTo_->setText(flow_.saveTo());
    mediaKind_->setText(flow_.mediaKind);
    if (page == ImportWizardFlow::Page::Confirm)
        confirm_->setPlainText(flow_.ConfirmText());
    if (page == ImportWizardFlow::Page::Finish)
        finish_->setPlainText(flow_.finishText());
    // After a run that failed or was stopped there is nothing to open: the box is neither shown nor
    // ticked, so that 完了 asks for nothing.
    const bool offered = flow_.openThisFileOffered();
    openThisFile_->setVisible(offered);
    if (!offered)
        openThisFile_->setChecked(false);
}

void ImportWizardFrame::onNext()
{
    const ImportWizardFlow::Page before = flow_.page();
    const ImportWizardFlow::Page after = flow_.next();
    refresh();
    // next() stays on Confirm when its check fails, and then nothing may run. The refresh above
    // already shows the progress page; the one after RunImport shows the result.
    if (before == ImportWizardFlow::Page::Confirm && after == ImportWizardFlow::Page::Progress) {
        setEnabled(true);
        flow_.RunImport(*prompts_);
        refresh();
    }
}

void ImportWizardFrame::onCancel()
{
    switch (flow_.page()) {
    case ImportWizardFlow::Page::Finish:
        flow_.finish(openThisFile_->isChecked());
        closing_ = true;
        accept();
        break;
    case ImportWizardFlow::Page::Progress:
        flow_.requestCancel();
        break;
    default:
        reject();
        break;
    }
}

void ImportWizardFrame::reject()
{
    // Esc and a window close arrive here too. The run is still on the call stack, so the dialog
    // must stay open.
    if (flow_.page() == ImportWizardFlow::Page::Progress) {
        flow_.requestCancel();
        return;
    }
    // The message box is the last condition, so a finished wizard or a hidden window closes
    // without a question. An answer other than Yes keeps it open.
    if (!closing_ && flow_.closeNeedsConfirmation() && isVisible()
        && ui::MsgBox(flow_.closeQuestion(), flow_.WizardCaption(), ui::Icon::Information, ui::Buttons::YesNo, 1, this)
               != ui::Answer::Yes)
        return;
    QDialog::reject();
}

} // namespace dt
