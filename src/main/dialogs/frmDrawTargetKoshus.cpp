// The two lists share one place; the option buttons decide which is in front. The standard list is
// read-only, so its buttons are all off while it is in front.
#include "dialogs/frmDrawTargetKoshus.h"

#include "common/basFileIO.h"
#include "common/basIMEMode.h"
#include "common/basMSComctlLib.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "database/mdlMasterDB.h"
#include "dialogs/CandidateLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace dt {

namespace {

// Candidate list for summaries: 35 for folder type 0, 39 for the others. Offering and saving
// summaries both go through it, so they use the same list.
std::int32_t summaryList(std::int32_t folderType) { return folderType == 0 ? 35 : 39; }

// Shown both as a hint of the summary field and below the list of added types.
const QString kAddedHint = QStringLiteral("※追加対象工種の数値は本ソフトが自動的に並び順で上書きします。");

} // namespace

frmDrawTargetKoshu::frmDrawTargetKoshu(QWidget *parent) : frmFieldDialog(QStringLiteral("追加対象工種のプロパティ"), 105, parent)
{
    setObjectName(QStringLiteral("frmDrawTargetKoshu"));
    txtNumber_ = NewTextBox(this, "txtNumber", 3);
    // The number is only displayed: the program assigns it from the order of the list, as the hint
    // says.
    txtNumber_->setReadOnly(true);
    cboSummary_ = NewCandidateCombo(this, "cboSummary", 254);
    SetImeMode(cboSummary_, ImeOn);
    // The filter gets the key by reference and replaces it with what FilterFileNameKey returns, so
    // the summary is typed under the key rules for file names.
    AttachKeyFilter(cboSummary_->lineEdit(), [](QLineEdit *, int &key) { key = FilterFileNameKey(key, false); });
    auto *numberLabel = new QLabel(QStringLiteral("追加対象工種-数値(&N):"), this);
    numberLabel->setBuddy(txtNumber_);
    auto *summaryLabel = new QLabel(QStringLiteral("追加対象工種-概要(&S):"), this);
    summaryLabel->setBuddy(cboSummary_);
    fieldGrid()->addWidget(numberLabel, 0, 0);
    fieldGrid()->addWidget(txtNumber_, 1, 0);
    fieldGrid()->addWidget(summaryLabel, 2, 0);
    fieldGrid()->addWidget(cboSummary_, 3, 0);
    bindField(txtNumber_, {{QStringLiteral("半角数字, 3 文字"),
                            QStringLiteral("基準(案)で定義していない工種を追加する場合は 100～999 を記入します。"),
                            QStringLiteral("※本ソフトが自動的に並び順で上書きします。")}});
    bindField(cboSummary_, {{QStringLiteral("全角文字＋半角英数字, 127 文字以内"), QStringLiteral("追加対象工種の概要を具体的に記入します。"), kAddedHint},
                            ConvertTypeOption::WideCharAlphabetNumber, 254, true, false, true, true});
    connect(cboSummary_, &QComboBox::editTextChanged, this, &frmDrawTargetKoshu::updateOKButton);
    connect(cboSummary_, &QComboBox::activated, this, &frmDrawTargetKoshu::updateOKButton);
    // The list is filled directly because setFolderType(0) would return at once, the stored folder
    // type being 0 already.
    FillCombo(cboSummary_, CandidateNames(summaryList(folderType_)));
    updateOKButton();
}

void frmDrawTargetKoshu::setFolderType(std::int32_t folderType)
{
    // An unchanged folder type leaves the list as it is, unlike frmDrawLayer, which refills on
    // every call.
    if (folderType == folderType_)
        return;
    folderType_ = folderType;
    FillCombo(cboSummary_, CandidateNames(summaryList(folderType_)));
}

// The number box comes first in the layout but is read-only, so the summary is named as the first
// field.
QWidget *frmDrawTargetKoshu::firstField() const { return cboSummary_; }
QString frmDrawTargetKoshu::KoshuNumber() const { return txtNumber_->text().trimmed(); }
void frmDrawTargetKoshu::setKoshuNumber(const QString &number) { txtNumber_->setText(number); }
// Trimmed here, so okAllowed, checkValues and accepted all treat a summary of spaces as empty.
QString frmDrawTargetKoshu::KoshuSummary() const { return cboSummary_->currentText().trimmed(); }
void frmDrawTargetKoshu::setKoshuSummary(const QString &summary) { cboSummary_->setEditText(summary); }
bool frmDrawTargetKoshu::okAllowed() const { return !KoshuSummary().isEmpty(); }

bool frmDrawTargetKoshu::checkValues()
{
    if (!KoshuSummary().isEmpty())
        return true;
    warn(QStringLiteral("概要を入力して下さい。"));
    cboSummary_->setFocus();
    return false;
}

// Remembers the summary as a candidate under the folder type the dialog was prepared with.
void frmDrawTargetKoshu::accepted() { AddCandidateName(summaryList(folderType_), KoshuSummary()); }

// ---- The list ------------------------------------------------------------------------------------

frmDrawTargetKoshus::frmDrawTargetKoshus(QWidget *parent) : frmSubList(parent)
{
    setObjectName(QStringLiteral("frmDrawTargetKoshus"));
    optList0_ = new QRadioButton(QStringLiteral("基準(案)の対象工種(&F)"), this);
    optList0_->setObjectName(QStringLiteral("optList0"));
    optList1_ = new QRadioButton(QStringLiteral("追加対象工種(&P)"), this);
    optList1_->setObjectName(QStringLiteral("optList1"));
    auto *options = new QHBoxLayout;
    options->addWidget(optList0_);
    options->addWidget(optList1_);
    options->addStretch();
    listColumn_->insertLayout(0, options);
    lvwDefault_ = new QTreeWidget(this);
    lvwDefault_->setObjectName(QStringLiteral("lvwDefault"));
    lvwDefault_->setRootIsDecorated(false);
    lvwDefault_->setAllColumnsShowFocus(true);
    lvwDefault_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The same minimum size as the list it trades places with keeps the layout steady when they
    // are switched.
    lvwDefault_->setMinimumSize(lvwList()->minimumSize());
    MakeListViewHeaderFlat(lvwDefault_);
    // Placed directly before the base class's list in the same column. As showFront makes just one
    // of them visible, both appear in the same spot.
    listColumn_->insertWidget(listColumn_->indexOf(lvwList()), lvwDefault_);
    lblList()->hide();
    // A switch makes both buttons emit toggled, one with off and one with on; reacting to on alone
    // handles it once. While quiet_ is set, the change comes from showFront itself and must not
    // call it again.
    connect(optList0_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !quiet_) {
            koshu_.setFront(0);
            showFront();
        }
    });
    connect(optList1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !quiet_) {
            koshu_.setFront(1);
            showFront();
        }
    });
    // Hands the row index to the model, or -1 when no row is current. Changes made while quiet_ is
    // set are ignored, because there the model drives the list and not the other way round.
    connect(lvwDefault_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (quiet_)
            return;
        koshu_.selectStandard(current ? lvwDefault_->indexOfTopLevelItem(current) : -1);
        updateButtons();
    });
    // A double click works as OK, but only while the model allows OK.
    connect(lvwDefault_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdOK()->isEnabled())
            cmdOK_Click();
    });
    // The base class's list works on the added types held by koshu_; the standard types are shown
    // by this class in lvwDefault_.
    setModel(&koshu_.added());
    showLists();
}

void frmDrawTargetKoshus::showLists()
{
    // Clearing the list can report that no row is current. Without quiet_ this would reach
    // selectStandard(-1) and lose the selection that showFront restores below.
    quiet_ = true;
    lvwDefault_->clear();
    lvwDefault_->setColumnCount(2);
    lvwDefault_->setHeaderLabels({QStringLiteral("数値"), QStringLiteral("概要")});
    // The number column takes one sixth of the inner width and the summary five sixths: 6000 twips
    // give 1000 and 5000. Rounding down keeps the sum within the width.
    const double inner = GetListViewInnerWidth(lvwDefault_);
    lvwDefault_->setColumnWidth(0, TwipsToPixelsX(std::floor(inner / 6)));
    lvwDefault_->setColumnWidth(1, TwipsToPixelsX(std::floor(inner * 5 / 6)));
    // Each item adds itself to the tree through its parent argument. The rows must keep the order
    // of koshu_.standard(), because the row index is what the model is given as the selection.
    for (const auto &[number, name] : koshu_.standard())
        new QTreeWidgetItem(lvwDefault_, {number, name});
    quiet_ = false;
    showSpec();
    showFront();
}

// Brings the option buttons, both lists and the hint into line with the model. Callers change
// koshu_ first and then call this; the widgets hold no state of their own that counts.
void frmDrawTargetKoshus::showFront()
{
    quiet_ = true;
    const bool added = koshu_.front() == 1;
    optList0_->setChecked(!added);
    optList1_->setChecked(added);
    // In maintenance mode both option buttons are off, so the user cannot change which list is in
    // front.
    optList0_->setEnabled(!koshu_.maintenance());
    optList1_->setEnabled(!koshu_.maintenance());
    lvwList()->setVisible(added);
    lvwList()->setEnabled(added);
    lvwDefault_->setVisible(!added);
    lvwDefault_->setEnabled(!added);
    lblInfo()->setText(added ? kAddedHint : QStringLiteral("※工種が [基準(案)の対象工種] にない場合は [追加対象工種] にて追加して下さい。"));
    // topLevelItem gives null for an index outside the list, so a model without a standard
    // selection (-1) ends in the branch that clears the current row.
    if (QTreeWidgetItem *item = lvwDefault_->topLevelItem(koshu_.standardSelected())) {
        lvwDefault_->setCurrentItem(item);
        item->setSelected(true);
        lvwDefault_->scrollToItem(item);
    } else {
        lvwDefault_->clearSelection();
        lvwDefault_->setCurrentItem(nullptr);
    }
    quiet_ = false;
    // Runs after quiet_ is released, as the last step, when the widgets already match the model.
    refresh();
}

// All button states come from the model, which knows the list in front, the selection and the
// mode. Change the rules there, not here.
void frmDrawTargetKoshus::updateButtons()
{
    const TargetKoshuModel::Buttons b = koshu_.buttons();
    cmdAdd()->setEnabled(b.add);
    cmdEdit()->setEnabled(b.edit);
    cmdDelete()->setEnabled(b.remove);
    cmdUp()->setEnabled(b.up);
    cmdDown()->setEnabled(b.down);
    cmdOK()->setEnabled(b.ok);
}

void frmDrawTargetKoshus::setFolderType(std::int32_t folderType)
{
    // The folder type decides the standard list too, so the lists are rebuilt and not merely
    // switched.
    koshu_.setFolderType(folderType);
    showLists();
}

void frmDrawTargetKoshus::setEditMode(std::int32_t mode)
{
    // Every value other than 0 means maintenance, and EditMode() then gives back 1: setting 2
    // reads as 1.
    koshu_.setMaintenance(mode != 0);
    showFront();
}

QString frmDrawTargetKoshus::KoshuNumber() const
{
    // The chosen number is given only when Edit() is true outside maintenance mode; in all other
    // cases the caller gets the number held by the model.
    return Edit() && !koshu_.maintenance() ? koshu_.chosenNumber() : koshu_.number();
}

void frmDrawTargetKoshus::setKoshuNumber(const QString &number)
{
    // Setting the number the model already holds does nothing, so the list in front and the
    // selected row stay as they are. Spaces around the new number are ignored in this comparison.
    if (number.trimmed() == koshu_.number())
        return;
    koshu_.setNumber(number);
    showFront();
}

bool frmDrawTargetKoshus::save() { return koshu_.Accept(); }

frmFieldDialog *frmDrawTargetKoshus::createItemDialog() { return new frmDrawTargetKoshu(this); }

void frmDrawTargetKoshus::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *type = static_cast<frmDrawTargetKoshu *>(item);
    // The folder type goes first, since a change of it refills the summary list, and the texts
    // follow. Without a row both fields are emptied for a new type.
    type->setFolderType(koshu_.folderType());
    type->setKoshuNumber(row ? row->column(0) : QString());
    type->setKoshuSummary(row ? row->column(1) : QString());
}

QStringList frmDrawTargetKoshus::itemColumns(frmFieldDialog *item, const SubListRow *row)
{
    // The number is taken from the row, not from the dialog, where it cannot be edited. A new type
    // starts with an empty number.
    return {row ? row->column(0) : QString(), static_cast<frmDrawTargetKoshu *>(item)->KoshuSummary()};
}

} // namespace dt
