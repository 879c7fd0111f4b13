// The list shows what the showing's transaction holds; an entry added is appended whatever the kana
// tab, until the list is filled again.
#include "master/forms/frmKSSMaster.h"

#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/PointerGuard.h"
#include "master/forms/frmLineText2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace dt::master {

namespace {

constexpr double kWindowWidth = 7080;
constexpr double kListWidth = 6675;

QPushButton *newButton(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumSize(TwipsToPixelsX(1230), TwipsToPixelsY(345));
    return button;
}

QWidget *comboRow(QWidget *parent, const QString &label, QComboBox *&combo, const char *name)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(label, row);
    combo = new QComboBox(row);
    combo->setObjectName(QString::fromLatin1(name));
    caption->setBuddy(combo);
    caption->setMinimumWidth(TwipsToPixelsX(900));
    layout->addWidget(caption);
    layout->addWidget(combo, 1);
    return row;
}

} // namespace

frmKSSMaster::frmKSSMaster(const dao::DatabasePtr &db, QWidget *owner) : QDialog(owner)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmKSSMaster"));
    model_ = std::make_unique<KSSMasterModel>(
        db,
        [this](const ui::MessageRequest &r) {
            QWidget *over = QApplication::activeModalWidget();
            return ui::answerer().message(over ? over : this, r);
        },
        [](const RuntimeError &e) { ReportRuntimeError(e); });

    auto *outer = new QVBoxLayout(this);
    fraKosyu_ = comboRow(this, QStringLiteral("工種(&K) :"), cboKosyu_, "cboKosyu");
    fraKosyu_->setObjectName(QStringLiteral("fraKosyu"));
    fraSyubetu_ = comboRow(this, QStringLiteral("種別(&S) :"), cboSyubetu_, "cboSyubetu");
    fraSyubetu_->setObjectName(QStringLiteral("fraSyubetu"));
    outer->addWidget(fraKosyu_);
    outer->addWidget(fraSyubetu_);

    lblList_ = new QLabel(this);
    lblList_->setObjectName(QStringLiteral("lblList"));
    outer->addWidget(lblList_);
    tabQueryChar_ = new QTabBar(this);
    tabQueryChar_->setObjectName(QStringLiteral("tabQueryChar"));
    tabQueryChar_->setExpanding(false);
    tabQueryChar_->setUsesScrollButtons(false);
    for (const KanaTab &tab : KanaTabs())
        tabQueryChar_->addTab(QString::fromUtf16(tab.caption));
    outer->addWidget(tabQueryChar_);
    lvMst_ = new QTreeWidget(this);
    lvMst_->setObjectName(QStringLiteral("lvMst"));
    lvMst_->setRootIsDecorated(false);
    lvMst_->setUniformRowHeights(true);
    lvMst_->setAllColumnsShowFocus(true);
    lvMst_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMst_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMst_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMst_->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("フリガナ")});
    lvMst_->setMinimumSize(TwipsToPixelsX(kListWidth), TwipsToPixelsY(2400));
    const int column = TwipsToPixelsX(std::round((kListWidth - 400) / 2));
    lvMst_->setColumnWidth(0, column);
    lvMst_->setColumnWidth(1, column);
    lvMst_->header()->setSectionsClickable(true);
    lvMst_->header()->setSortIndicatorShown(false);
    lvMst_->installEventFilter(this);
    lblList_->setBuddy(lvMst_);
    outer->addWidget(lvMst_, 1);

    auto *buttons = new QHBoxLayout;
    cmdAdd_ = newButton(this, QStringLiteral("追加(&A)..."), "cmdAdd");
    cmdEdit_ = newButton(this, QStringLiteral("編集(&E)..."), "cmdEdit");
    cmdDelete_ = newButton(this, QStringLiteral("削除(&D)..."), "cmdDelete");
    // Two buttons of the window that have never done anything stay hidden.
    for (const QString &hidden : {QStringLiteral("上へ(&U)"), QStringLiteral("下へ(&W)")})
        newButton(this, hidden, "cmdMove")->hide();
    cmdOK_ = newButton(this, QStringLiteral("OK"), "cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = newButton(this, QStringLiteral("キャンセル"), "cmdCancel");
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDelete_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    outer->addLayout(buttons);

    connect(cboKosyu_, &QComboBox::activated, this, [this] { fillKinds(); });
    connect(cboSyubetu_, &QComboBox::activated, this, [this] { listEntries(); });
    connect(tabQueryChar_, &QTabBar::currentChanged, this, [this] {
        if (!filling_)
            listEntries();
    });
    connect(lvMst_->header(), &QHeaderView::sectionClicked, this, &frmKSSMaster::sortByColumn);
    connect(lvMst_, &QTreeWidget::itemClicked, this, [this] { updateButtons(); });
    connect(lvMst_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit_->isEnabled())
            cmdEdit_Click();
    });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmKSSMaster::cmdAdd_Click);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmKSSMaster::cmdEdit_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmKSSMaster::cmdDelete_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmKSSMaster::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmKSSMaster::cmdCancel_Click);

    mLineText2_ = new frmLineText2(this);
    connect(mLineText2_, &frmLineText2::Enter, this, &frmKSSMaster::onEnter);
    model_->Begin();
    setMinimumWidth(TwipsToPixelsX(kWindowWidth));
    SetLevel(0);
    MakeFixedDialog(this);
    CenterFormInWorkArea(this, 2, 2.8);
}

frmKSSMaster::~frmKSSMaster()
{
    if (!ended_) {
        ended_ = true;
        model_->End(!cancelSelect_);
    }
}

void frmKSSMaster::SetLevel(int level, const QString &name1, const QString &name2, const QString &name3)
{
    model_->SetLevel(level);
    level = model_->Level();
    const FolderLevel &look = FolderLevelOf(level);
    setWindowTitle(QString::fromUtf16(look.caption));
    lblList_->setText(QString::fromUtf16(look.listLabel));
    fraKosyu_->setVisible(level >= 1);
    fraSyubetu_->setVisible(level >= 2);
    filling_ = true;
    tabQueryChar_->setCurrentIndex(kAllKanaTab);
    filling_ = false;
    if (level >= 1) {
        fillWorkTypes();
        if (chooseByName(cboKosyu_, name1))
            fillKinds();
        if (level == 2 && chooseByName(cboSyubetu_, name2))
            listEntries();
    } else {
        model_->SetParent({});
        listEntries();
    }
    const QString entry = level == 0 ? name1 : level == 1 ? name2 : name3;
    if (!entry.isEmpty()) {
        for (int i = 0; i < lvMst_->topLevelItemCount(); ++i) {
            if (lvMst_->topLevelItem(i)->text(0) == entry) {
                selectRow(i);
                break;
            }
        }
    }
    adjustSize();
}

bool frmKSSMaster::chooseByName(QComboBox *combo, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == name) {
            if (combo->currentIndex() == i)
                return false;
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void frmKSSMaster::SetFontSize(double points)
{
    QFont font = lvMst_->font();
    font.setPointSizeF(points);
    lvMst_->setFont(font);
}

void frmKSSMaster::fillWorkTypes()
{
    cboKosyu_->clear();
    for (const FolderEntry &e : model_->WorkTypes())
        cboKosyu_->addItem(e.name, e.code);
    if (cboKosyu_->count() > 0) {
        cboKosyu_->setCurrentIndex(0);
        fillKinds();
    } else {
        cboSyubetu_->clear();
        model_->SetParent({});
        lvMst_->clear();
        updateButtons();
    }
}

void frmKSSMaster::fillKinds()
{
    const int code1 = cboKosyu_->currentIndex() >= 0 ? cboKosyu_->currentData().toInt() : 0;
    model_->SetParent({code1, 0});
    if (model_->Level() < 2) {
        listEntries();
        return;
    }
    cboSyubetu_->clear();
    for (const FolderEntry &e : model_->Kinds(code1))
        cboSyubetu_->addItem(e.name, e.code);
    if (cboSyubetu_->count() > 0) {
        cboSyubetu_->setCurrentIndex(0);
        listEntries();
    } else {
        lvMst_->clear();
        updateButtons();
    }
}

void frmKSSMaster::listEntries()
{
    FolderParent parent;
    if (model_->Level() >= 1)
        parent.code1 = cboKosyu_->currentIndex() >= 0 ? cboKosyu_->currentData().toInt() : 0;
    if (model_->Level() >= 2)
        parent.code2 = cboSyubetu_->currentIndex() >= 0 ? cboSyubetu_->currentData().toInt() : 0;
    model_->SetParent(parent);
    lvMst_->clear();
    for (const FolderEntry &e : model_->ListEntries(tabQueryChar_->currentIndex()))
        addRow(e);
    if (lvMst_->topLevelItemCount() > 0)
        selectRow(0);
    updateButtons();
}

QTreeWidgetItem *frmKSSMaster::addRow(const FolderEntry &entry)
{
    return new QTreeWidgetItem(lvMst_, {entry.name, entry.kana});
}

void frmKSSMaster::selectRow(int row)
{
    if (QTreeWidgetItem *item = lvMst_->topLevelItem(row)) {
        lvMst_->setCurrentItem(item);
        item->setSelected(true);
        lvMst_->scrollToItem(item);
    }
}

void frmKSSMaster::updateButtons()
{
    const bool any = !lvMst_->selectedItems().isEmpty();
    cmdEdit_->setEnabled(any);
    cmdDelete_->setEnabled(any);
}

void frmKSSMaster::sortByColumn(int column)
{
    PointerHourglass hourglass;
    lvMst_->sortItems(column, nextOrder_);
    if (QTreeWidgetItem *current = lvMst_->currentItem())
        lvMst_->scrollToItem(current);
    nextOrder_ = nextOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

void frmKSSMaster::prepareDialog(bool editMode)
{
    const QString level = QString::fromUtf16(FolderLevelOf(model_->Level()).name);
    mLineText2_->setEditMode(editMode);
    mLineText2_->setWindowTitle(level + (editMode ? QStringLiteral("の編集") : QStringLiteral("の追加")));
    mLineText2_->setTextLabel(QStringLiteral("新しい") + level + QStringLiteral("名(&N):"));
    mLineText2_->setKanaLabel(QStringLiteral("フリガナ(&K):"));
    mLineText2_->setTextIMEMode(4);
    mLineText2_->setKanaIMEMode(5);
    QTreeWidgetItem *row = lvMst_->currentItem();
    mLineText2_->setText(editMode && row ? row->text(0) : QString());
    mLineText2_->setKana(editMode && row ? row->text(1) : QString());
}

void frmKSSMaster::cmdAdd_Click()
{
    prepareDialog(false);
    mLineText2_->exec();
}

void frmKSSMaster::cmdEdit_Click()
{
    if (!lvMst_->currentItem())
        return;
    prepareDialog(true);
    mLineText2_->exec();
}

void frmKSSMaster::onEnter(QString &text, QString &kana, int &cancel)
{
    if (!mLineText2_->EditMode()) {
        FolderEntry added;
        cancel = model_->AddEntry(text, kana, &added);
        if (cancel == 0) {
            QTreeWidgetItem *item = addRow(added);
            selectRow(lvMst_->indexOfTopLevelItem(item));
            updateButtons();
        }
        return;
    }
    QTreeWidgetItem *row = lvMst_->currentItem();
    if (!row) {
        cancel = 1;
        return;
    }
    cancel = model_->RenameEntry(row->text(0), text, kana);
    if (cancel == 0) {
        row->setText(0, text);
        row->setText(1, kana);
    }
}

void frmKSSMaster::cmdDelete_Click()
{
    QTreeWidgetItem *row = lvMst_->currentItem();
    if (!row || lvMst_->topLevelItemCount() == 0)
        return;
    const int at = lvMst_->indexOfTopLevelItem(row);
    if (!model_->DeleteEntry(row->text(0)))
        return;
    delete lvMst_->takeTopLevelItem(at);
    if (lvMst_->topLevelItemCount() > 0)
        selectRow(std::min(at, lvMst_->topLevelItemCount() - 1));
    updateButtons();
}

void frmKSSMaster::cmdOK_Click()
{
    cancelSelect_ = false;
    done(QDialog::Accepted);
}

void frmKSSMaster::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

void frmKSSMaster::reject()
{
    cmdCancel_Click();
}

// The close box counts as Cancel: the showing's changes are rolled back at once.
void frmKSSMaster::closeEvent(QCloseEvent *event)
{
    cancelSelect_ = true;
    if (!ended_) {
        ended_ = true;
        model_->End(false);
    }
    QDialog::closeEvent(event);
}

bool frmKSSMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvMst_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            && cmdDelete_->isEnabled()) {
            cmdDelete_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::master
