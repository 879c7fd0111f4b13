// The search window. It is hidden, never closed, between searches, so the history and the criteria
// stay for the rest of the run; closing it marks the criteria changed, so that the next step after
// reopening searches again from the selected folder.
#include "shell/frmSearch.h"

#include "common/basMoveForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace dt {

// Holds the search criteria and reports each step of a search through SearchNext, with 1 when the
// criteria changed since the last step and 0 when they did not. Editing the text or clicking a
// target sets flagUpdate_; a step passes it on and clears it. The combo box itself is the store of
// the history, which PromotedSearchHistory reorders at each step. The close button, the title bar
// and reject all end in cmdClose_Click, which hides the window and sets the flag again.
QStringList PromotedSearchHistory(const QStringList &history, const QString &text)
{
    QStringList result = history;
    if (!result.isEmpty() && result.first() == text)
        return result;
    // Removing before prepending keeps each text once: a, b, c searched for c becomes c, a, b. The
    // comparison is case-sensitive, so "Abc" and "abc" are separate entries.
    result.removeAll(text);
    result.prepend(text);
    return result;
}

frmSearch::frmSearch(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("検索"));
    setModal(false);

    tabs_ = new QTabWidget(this);
    auto *page = new QWidget(tabs_);
    tabs_->addTab(page, QStringLiteral("検索"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral("詳細"));

    auto *label = new QLabel(QStringLiteral("検索する文字列(&N):"), page);
    cboSearchText_ = new QComboBox(page);
    cboSearchText_->setObjectName(QStringLiteral("cboSearchText"));
    cboSearchText_->setEditable(true);
    // Stops the box from adding the typed text by itself on Enter; cmdSearchNext_Click alone
    // changes the list, which keeps the order and the uniqueness.
    cboSearchText_->setInsertPolicy(QComboBox::NoInsert);
    cboSearchText_->setMinimumContentsLength(30);
    label->setBuddy(cboSearchText_);

    auto *frame = new QGroupBox(QStringLiteral("対象"), page);
    optAll_ = new QRadioButton(QStringLiteral("すべてのフォルダ(&A)"), frame);
    optAll_->setObjectName(QStringLiteral("optSearchTarget0"));
    optCurrent_ = new QRadioButton(QStringLiteral("現在のフォルダのみ(&C)"), frame);
    optCurrent_->setObjectName(QStringLiteral("optSearchTarget1"));
    optCurrent_->setChecked(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optAll_);
    frameLayout->addWidget(optCurrent_);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(label);
    pageLayout->addWidget(cboSearchText_);
    pageLayout->addWidget(frame);
    pageLayout->addStretch(1);

    cmdSearchNext_ = new QPushButton(QStringLiteral("次を検索(&F)"), this);
    cmdSearchNext_->setObjectName(QStringLiteral("cmdSearchNext"));
    cmdSearchNext_->setDefault(true);
    // The box starts empty; textChanged enables the button with the first character.
    cmdSearchNext_->setEnabled(false);
    cmdClose_ = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSearchNext_);
    buttons->addWidget(cmdClose_);
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    connect(cboSearchText_, &QComboBox::editTextChanged, this, &frmSearch::textChanged);
    // Uses clicked, which a call of setChecked does not emit, so setSearchTarget leaves the flag
    // alone. A click on the target already chosen still counts as a change.
    connect(optAll_, &QRadioButton::clicked, this, [this] { flagUpdate_ = true; });
    connect(optCurrent_, &QRadioButton::clicked, this, [this] { flagUpdate_ = true; });
    connect(cmdSearchNext_, &QPushButton::clicked, this, &frmSearch::cmdSearchNext_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmSearch::cmdClose_Click);
    // Enter in the box: the whole text selected, the default button fires.
    if (QLineEdit *edit = cboSearchText_->lineEdit())
        connect(edit, &QLineEdit::returnPressed, edit, &QLineEdit::selectAll);

    adjustSize();
    setFixedSize(sizeHint());
    CenterFormInWorkArea(this, 2, 4);
}

QString frmSearch::SearchText() const { return cboSearchText_->currentText(); }

// A different text set here passes through editTextChanged like typing, so it marks the criteria
// changed and updates the button.
void frmSearch::setSearchText(const QString &text) { cboSearchText_->setEditText(text); }

int frmSearch::SearchTarget() const { return optAll_->isChecked() ? 0 : 1; }

void frmSearch::setSearchTarget(int target)
{
    (std::clamp(target, 0, 1) == 0 ? optAll_ : optCurrent_)->setChecked(true);
}

void frmSearch::textChanged(const QString &text)
{
    cmdSearchNext_->setEnabled(!text.isEmpty());
    flagUpdate_ = true;
}

void frmSearch::cmdSearchNext_Click()
{
    // The method is public and can be called without a click, so an empty text has to be turned
    // away here as well.
    if (!cmdSearchNext_->isEnabled())
        return;
    const QString text = SearchText();
    const QStringList history = PromotedSearchHistory(
        [this] {
            QStringList items;
            for (int i = 0; i < cboSearchText_->count(); ++i)
                items << cboSearchText_->itemText(i);
            return items;
        }(),
        text);
    // Remembered now because the flag is cleared before the signal that has to report it.
    const bool keepFlag = flagUpdate_;
    // Clearing and refilling the box would otherwise run textChanged, which would disable the
    // button for a moment and mark the criteria changed although the user changed nothing.
    cboSearchText_->blockSignals(true);
    cboSearchText_->clear();
    cboSearchText_->addItems(history);
    // clear() has emptied the edit line too, so the text copied at the start is put back.
    cboSearchText_->setEditText(text);
    cboSearchText_->blockSignals(false);
    if (QLineEdit *edit = cboSearchText_->lineEdit())
        edit->selectAll();
    // Cleared before the emit, so that a directly connected slot which calls setFlagUpdate(true)
    // is not overruled afterwards. After typing, the first press sends 1 and a second press sends
    // 0.
    flagUpdate_ = false;
    emit SearchNext(keepFlag ? 1 : 0);
}

void frmSearch::cmdClose_Click()
{
    hide();
    flagUpdate_ = true;
    emit HideForm();
}

void frmSearch::closeEvent(QCloseEvent *event)
{
    // Refusing the event and leaving out the base handler keeps QDialog from ending the dialog;
    // the close becomes an ordinary hide.
    event->ignore();
    cmdClose_Click();
}

void frmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is left for the activation that follows showing, which event() waits for.
    focusPending_ = true;
}

bool frmSearch::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // Acts once for each showing. When the user comes back from another window later, the focus
    // stays on the control that had it.
    if (event->type() == QEvent::WindowActivate && focusPending_) {
        focusPending_ = false;
        cboSearchText_->setFocus();
    }
    return handled;
}

} // namespace dt
