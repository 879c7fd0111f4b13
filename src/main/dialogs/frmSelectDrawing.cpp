// Each listed entry carries the code of its own row, so a list with a gap in its codes still
// reads the right group, kind and note.
#include "dialogs/frmSelectDrawing.h"

#include "common/basMoveForm.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/DrawFileNameRules.h"
#include "platform/ui/PlainToolTip.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt {

// Runs a cascade over the catalog: a standard fills the groups, a group fills the kinds, and a
// kind sets the note and the code that SelectName returns. Each level selects its first row, and
// that row's signal fills the next level, so one loadStandards call reaches a kind when there is
// one. OK is enabled only while a kind is current. OK, cancel, Escape and the close box just hide
// the dialog and set selected_, so the result can be read afterwards.
frmSelectDrawing::frmSelectDrawing(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectDrawing"));
    setWindowTitle(QStringLiteral("図面種類の選択"));
    auto *outer = new QVBoxLayout(this);
    cboStandard_ = new QComboBox(this);
    cboStandard_->setObjectName(QStringLiteral("cboStandard"));
    cboStandard_->setMaxVisibleItems(15);
    outer->addWidget(cboStandard_);
    auto *lists = new QHBoxLayout;
    lstGroup_ = new QListWidget(this);
    lstGroup_->setObjectName(QStringLiteral("lstGroup"));
    lstName_ = new QListWidget(this);
    lstName_->setObjectName(QStringLiteral("lstName"));
    lists->addWidget(lstGroup_);
    lists->addWidget(lstName_, 2);
    outer->addLayout(lists);
    lblNote_ = new QLabel(this);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setTextFormat(Qt::PlainText);
    lblNote_->setWordWrap(true);
    lblNote_->setMinimumHeight(lblNote_->fontMetrics().lineSpacing() * 3);
    outer->addWidget(lblNote_);
    auto *buttons = new QHBoxLayout;
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSelectDrawing::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSelectDrawing::cmdCancel_Click);
    connect(cboStandard_, &QComboBox::currentIndexChanged, this, &frmSelectDrawing::standardChosen);
    connect(lstGroup_, &QListWidget::currentRowChanged, this, &frmSelectDrawing::groupChosen);
    connect(lstName_, &QListWidget::currentRowChanged, this, &frmSelectDrawing::nameChosen);
    // A double click calls the handler directly and not through the button, so the enabled state
    // has to be tested here.
    connect(lstName_, &QListWidget::itemDoubleClicked, this, [this] {
        if (cmdOK_->isEnabled())
            cmdOK_Click();
    });
    MakeFixedDialog(this);
    // Must come after the connections: the first fill relies on currentRowChanged to get from the
    // groups to the kinds.
    loadStandards();
    CenterFormInWorkArea(this, 2, 2.8);
}

// Reloads even for an unchanged code, so a kind picked earlier gives way to the first rows again.
void frmSelectDrawing::setStdType(std::int32_t code)
{
    stdType_ = code;
    loadStandards();
}

void frmSelectDrawing::loadStandards()
{
    cmdOK_->setEnabled(false);
    selectName_.clear();
    lblNote_->clear();
    lstName_->clear();
    lstGroup_->clear();
    // Clearing, adding the first item and setting the index would each run standardChosen. With
    // the combo box silent it runs exactly once, by the call at the end, even if the index did not
    // change.
    const QSignalBlocker block(cboStandard_);
    cboStandard_->clear();
    for (const CatalogEntry &e : catalog_.Standards())
        cboStandard_->addItem(e.text, e.code);
    // An unknown standard falls back to the first entry. With no standards at all the index stays
    // -1, and standardChosen leaves both lists empty.
    int index = cboStandard_->findData(DrawingStandardCode1(stdType_));
    if (index < 0 && cboStandard_->count() > 0)
        index = 0;
    cboStandard_->setCurrentIndex(index);
    standardChosen(index);
}

void frmSelectDrawing::standardChosen(int index)
{
    cboStandard_->setToolTip(ui::PlainToolTip(cboStandard_->itemText(index)));
    lstName_->clear();
    lstGroup_->clear();
    if (index < 0)
        return;
    for (const CatalogEntry &e : catalog_.Groups(cboStandard_->itemData(index).toInt())) {
        auto *item = new QListWidgetItem(e.text, lstGroup_);
        item->setData(Qt::UserRole, e.code);
        item->setData(Qt::UserRole + 1, e.note);
    }
    if (lstGroup_->count() > 0)
        lstGroup_->setCurrentRow(0);
}

void frmSelectDrawing::groupChosen(int row)
{
    // Clearing a list that has a current row reports row -1, so nameChosen may write the old
    // group's note once more; the setText below replaces it.
    lstName_->clear();
    cmdOK_->setEnabled(false);
    selectName_.clear();
    QListWidgetItem *group = lstGroup_->item(row);
    lstGroup_->setToolTip(group ? ui::PlainToolTip(group->text()) : QString());
    groupNote_ = group ? group->data(Qt::UserRole + 1).toString() : QString();
    lblNote_->setText(groupNote_);
    if (!group)
        return;
    const std::int32_t code1 = cboStandard_->currentData().toInt();
    for (const CatalogEntry &e : catalog_.Kinds(code1, group->data(Qt::UserRole).toInt())) {
        auto *item = new QListWidgetItem(e.text, lstName_);
        item->setData(Qt::UserRole, e.code);
        item->setData(Qt::UserRole + 1, e.note);
    }
    if (lstName_->count() > 0)
        lstName_->setCurrentRow(0);
}

void frmSelectDrawing::nameChosen(int row)
{
    QListWidgetItem *name = lstName_->item(row);
    lstName_->setToolTip(name ? ui::PlainToolTip(name->text()) : QString());
    const QString note = name ? name->data(Qt::UserRole + 1).toString() : QString();
    // Group note "A" and kind note "B" show as two lines, A above B; without a group note only "B"
    // is shown.
    lblNote_->setText(groupNote_.isEmpty() ? note : groupNote_ + QLatin1Char('\n') + note);
    // The code is taken from the entry's visible text, not from the number stored under
    // Qt::UserRole.
    selectName_ = name ? CatalogKindCode(name->text()) : QString();
    cmdOK_->setEnabled(name != nullptr);
}

void frmSelectDrawing::cmdOK_Click()
{
    // Hiding also ends a running exec(), but no result code is set, so selected_ is what tells OK
    // from cancel.
    selected_ = true;
    hide();
}

void frmSelectDrawing::cmdCancel_Click()
{
    selected_ = false;
    hide();
}

void frmSelectDrawing::closeEvent(QCloseEvent *event)
{
    event->ignore();
    cmdCancel_Click();
}

// QDialog turns Escape into reject(), which therefore has to take the cancel path to reset
// selected_.
void frmSelectDrawing::reject() { cmdCancel_Click(); }

} // namespace dt
