// Plain Qt layouts: the pickers have no designed geometry of their own. Lists are refilled whole
// from the model, so a long list is drawn once.
#include "info/construction/pickerforms/CodePickerForm.h"

#include "common/basMoveForm.h"
#include "info/construction/pickers/CodePickerModel.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/PlainToolTip.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dt {

// Builds a modal dialog with one list per level of its model and keeps the two in step. A row the
// user picks goes to the model's Select, and the model's signals come back to showLevel and
// showCurrent, which redraw with the list's signals blocked so that a redraw is not taken for a
// click. The choose button and a double click both end in choose(), which acts on the outcome the
// model returns, while the cancel button, Esc and the close box meet in reject(). The signals are
// connected before Load(), so whatever the load emits is drawn.
CodePickerForm::CodePickerForm(CodePickerModel *model, const Layout &layout, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), model_(model)
{
    setWindowTitle(layout.caption);
    setModal(true);
    // The form becomes the model's QObject parent and deletes it with itself, so the model must
    // come from new and have no other owner.
    model_->setParent(this);

    auto *grid = new QGridLayout;
    for (int level = 0; level < model_->LevelCount(); ++level) {
        auto *list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lstData%1").arg(level + 1));
        list->setMinimumSize(layout.listWidth, 260);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        lists_ << list;
        // Labels are matched to levels by position and may be fewer than the lists, or none; the
        // buddy lets a label's Alt key move the focus to its list.
        if (level < layout.listLabels.size()) {
            auto *label = new QLabel(layout.listLabels[level], this);
            label->setBuddy(list);
            labels_ << label;
            grid->addWidget(label, 0, level);
        }
        grid->addWidget(list, 1, level);
        // Row -1 means that no row is current and is not a choice. A row the model already holds
        // is skipped too, so Select runs once per real change.
        connect(list, &QListWidget::currentRowChanged, this, [this, level](int row) {
            if (row >= 0 && row != model_->CurrentIndex(level))
                model_->Select(level, row);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, level] {
            if (model_->ChoosesOnDoubleClick(level))
                choose();
        });
    }

    cmdAdd_ = new QPushButton(QStringLiteral("選択(&E)"), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd_->setDefault(true);
    cmdClose_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdAdd_, &QPushButton::clicked, this, &CodePickerForm::choose);
    connect(cmdClose_, &QPushButton::clicked, this, &CodePickerForm::reject);

    auto *bottom = new QHBoxLayout;
    if (!layout.instruction.isEmpty()) {
        auto *instruction = new QLabel(layout.instruction, this);
        instruction->setObjectName(QStringLiteral("lblInstruction"));
        instruction->setWordWrap(true);
        // Stretch 1 gives the spare width to the instruction; without an instruction the empty
        // stretch takes it and keeps the buttons on the right.
        bottom->addWidget(instruction, 1);
    } else {
        bottom->addStretch(1);
    }
    bottom->addWidget(cmdAdd_);
    bottom->addWidget(cmdClose_);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(bottom);

    connect(model_, &CodePickerModel::LevelFilled, this, &CodePickerForm::showLevel);
    connect(model_, &CodePickerModel::CurrentChanged, this, &CodePickerForm::showCurrent);
    connect(model_, &CodePickerModel::ChooseEnabledChanged, cmdAdd_, &QPushButton::setEnabled);

    // The dialog's load.
    model_->Load();
    // The signal reports changes from here on, so the starting state is read once; otherwise the
    // button would keep Qt's default, enabled.
    cmdAdd_->setEnabled(model_->ChooseEnabled());
    adjustSize();
    CenterFormInWorkArea(this, 2, 2.8);
}

// The button's state is read again whether the opening succeeded or failed, so that it matches the
// model in both cases.
bool CodePickerForm::OpenDatabase(const QString &fileName)
{
    const bool opened = model_->OpenDatabase(fileName);
    cmdAdd_->setEnabled(model_->ChooseEnabled());
    return opened;
}

bool CodePickerForm::OpenDatabaseFor(QWidget *callerForm, const QString &fileName)
{
    if (OpenDatabase(fileName))
        return true;
    // Without a calling form the warning takes the picker's own caption and has no parent window.
    ui::MsgBox(QString::fromUtf16(kMasterOpenFailed), callerForm ? callerForm->windowTitle() : windowTitle(), ui::Icon::Warning,
               ui::Buttons::Ok, 0, callerForm);
    return false;
}

bool CodePickerForm::Selected() const { return model_->Selected(); }
void CodePickerForm::setSelected(bool selected) { model_->setSelected(selected); }

// Changes the two captions and nothing else; whether a choice closes the window depends on the
// outcome the model returns to choose().
void CodePickerForm::setSuccessionCaptions(bool succession)
{
    cmdAdd_->setText(succession ? QStringLiteral("追加(&A)") : QStringLiteral("OK"));
    cmdClose_->setText(succession ? QStringLiteral("閉じる(&C)") : QStringLiteral("キャンセル"));
}

void CodePickerForm::choose()
{
    // A double click arrives here without passing the button, so the button's state has to be
    // checked for it.
    if (!cmdAdd_->isEnabled())
        return;
    const CodePickerModel::Outcome outcome = model_->Choose();
    // Chosen is the one outcome that closes the window. After Refused the model's message is shown
    // and the lists stay up for another try; the last two leave the window open without a word.
    switch (outcome.kind) {
    case CodePickerModel::Outcome::Refused:
        ui::MsgBox(outcome.message, windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        break;
    case CodePickerModel::Outcome::Chosen:
        accept();
        break;
    case CodePickerModel::Outcome::Reported:
    case CodePickerModel::Outcome::Nothing:
        break;
    }
}

void CodePickerForm::reject()
{
    // The model is told first, so code that runs on the dialog's rejected signal already finds the
    // cancelled state.
    model_->Cancel();
    QDialog::reject();
}

void CodePickerForm::closeEvent(QCloseEvent *event)
{
    // The close box cancels and only hides: the caller keeps the picker, and its master, for later.
    event->ignore();
    reject();
}

void CodePickerForm::showLevel(int level)
{
    QListWidget *list = lists_[level];
    // Clearing and refilling can move the current row, which would otherwise reach the model as a
    // selection by the user.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const CodePickerModel::Entry &entry : model_->Entries(level))
        list->addItem(entry.text);
    // The old tip belonged to a row that is gone; showCurrent sets the new one.
    list->setToolTip(QString());
    const bool enabled = model_->LevelEnabled(level);
    list->setEnabled(enabled);
    // A list the keyword tree does not reach shows greyed as a button face.
    QPalette palette = list->palette();
    // Both colours come from the default palette, not from the list's own, which may still hold
    // the grey of an earlier call.
    palette.setColor(QPalette::Base, enabled ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
    list->setPalette(palette);
}

void CodePickerForm::showCurrent(int level)
{
    QListWidget *list = lists_[level];
    const QSignalBlocker blocker(list);
    // An index of -1 leaves the list with no current row.
    list->setCurrentRow(model_->CurrentIndex(level));
    list->setToolTip(ui::PlainToolTip(model_->CurrentText(level)));
}

} // namespace dt
