// The list is the meeting module's own list of the applied standard, drawn by the views' list
// renderer; the chosen number is read from its column keyed "serialno".
#include "photo/frmMeetSerialNo.h"

#include "categories/mdlRuleMeet.h"
#include "common/basComboBox.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "database/mdlDTDB.h"
#include "photo/MeetLinkRules.h"
#include "photo/PhotoDialogSupport.h"
#include "views/CategoryContentView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt::photo {

// Lets the user pick one meeting record from a list that is filled by type. The constructor loads
// the types into the combo box and lists the first one; ChooseType refills the list and decides
// whether OK is enabled, which Ok tests again. Ok and reject both only hide the dialog, so the
// caller reads Edit and SelSerialNo from the object afterwards. The record being edited has to be
// given through setSerialNo beforehand, because Ok compares the choice with it.
frmMeetSerialNo::frmMeetSerialNo(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("打合せ簿の選択"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("打合せ簿種類(&S):"), this);
    cboMeetTypeName_ = new QComboBox(this);
    cboMeetTypeName_->setEditable(false);
    label->setBuddy(cboMeetTypeName_);
    head->addWidget(label);
    head->addWidget(cboMeetTypeName_, 1);
    layout->addLayout(head);
    lvwList_ = new QTreeWidget(this);
    lvwList_->setRootIsDecorated(false);
    lvwList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList_->setMinimumSize(600, 300);
    MakeListViewHeaderFlat(lvwList_);
    layout->addWidget(lvwList_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOk_->setDefault(true);
    cancel->setAutoDefault(false);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    for (const MeetTypeChoice &choice : MeetTypeChoices(IsAgricultureIndexRule()))
        cboMeetTypeName_->addItem(choice.text, choice.type);
    cboMeetTypeName_->setMaxVisibleItems(9);
    connect(cboMeetTypeName_, &QComboBox::currentIndexChanged, this, &frmMeetSerialNo::ChooseType);
    connect(cmdOk_, &QPushButton::clicked, this, &frmMeetSerialNo::Ok);
    connect(cancel, &QPushButton::clicked, this, &frmMeetSerialNo::reject);
    connect(lvwList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdOk_->isEnabled())
            Ok();
    });
    cboMeetTypeName_->setCurrentIndex(0);
    // The first item added has already become current before the signal was connected, so setting
    // index 0 again emits nothing. This direct call does the first fill.
    ChooseType(0);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmMeetSerialNo::ChooseType(int index)
{
    // The combo box reports -1 when it has no current item; the list then stays as it is.
    if (index < 0)
        return;
    Ignoring([&] {
        const std::int32_t type = cboMeetTypeName_->itemData(index).toInt();
        ShowListContent(lvwList_, FillMeetList(type), CategoryItem{});
    });
    // Judged from the rows the list really holds after the fill. An empty list disables OK, which
    // also stops the double click.
    cmdOk_->setEnabled(lvwList_->topLevelItemCount() > 0);
}

void frmMeetSerialNo::Ok()
{
    QTreeWidgetItem *item = lvwList_->currentItem();
    // In Qt a row can be current without being selected, so both are tested.
    if (!cmdOk_->isEnabled() || !item || !item->isSelected())
        return;
    const QString chosen = ListRowText(item, lvwList_, QStringLiteral("serialno")).trimmed();
    // A refused choice leaves the dialog open and selSerialNo_ untouched, so another row can be
    // picked.
    if (IsOwnSerialNo(chosen, serialNo_)) {
        WarnInDialog(this, kSelfMeetMessage);
        return;
    }
    selSerialNo_ = chosen;
    edit_ = true;
    hide();
}

void frmMeetSerialNo::reject()
{
    edit_ = false;
    hide();
}

} // namespace dt::photo
