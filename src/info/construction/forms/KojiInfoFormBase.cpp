// The frame, the shared fields and pages, the field rules, load and what OK saves of the construction-
// information windows. The pickers and grids are in KojiInfoFormBasePickers.cpp. Plain Qt layouts:
// the windows have no designed geometry but their least size.
#include "info/construction/forms/KojiInfoFormBase.h"

#include "common/DateTyping.h"
#include "common/basComboBox.h"
#include "common/basErrTrap.h"
#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"
#include "info/construction/readin/KojiReadIn.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

const QString kCaption = QStringLiteral("工事情報");

} // namespace

// ---- Widgets ------------------------------------------------------------------------------------------

void KojiInfoFormBase::digitsBytes(QWidget *field, int limit, bool point)
{
    // A field with no inner line edit gets no filter. The lambda copies `limit` and `point`
    // because it runs at later key presses, long after this call has returned.
    if (QLineEdit *e = editOf(field))
        AttachKeyFilter(e, [limit, point](QLineEdit *box, int &key) {
            if (point)
                FilterDigitPointKey(key);
            else
                FilterDigitEnterKey(key);
            if (key == 13)
                key = 0; // Enter is no character of a line edit
            // A key that the digit filter or the Enter rule has set to 0 is already refused, so
            // the byte limit looks only at keys still alive.
            if (key)
                LimitKeyByBytes(box->text(), limit, key);
        });
}

// ---- Frame --------------------------------------------------------------------------------------------

KojiInfoFormBase::KojiInfoFormBase(KojiForm form, const QStringList &pageCaptions, QWidget *owner)
    : InfoDialog(kCaption, 10, owner), model_(form)
{
    // Header: the applied standard.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("適用要領 :"), this));
    txtStandardTypeName = lineEdit("txtStandardTypeName", 0, this);
    txtStandardTypeName->setReadOnly(true);
    // Read-only alone would still let the box be reached by click or Tab. Without focus, frame or
    // its own background colour it looks like a label, yet it is still a line edit.
    txtStandardTypeName->setFocusPolicy(Qt::NoFocus);
    txtStandardTypeName->setFrame(false);
    txtStandardTypeName->setBackgroundRole(QPalette::Button);
    txtStandardTypeName->setAutoFillBackground(true);
    auto *standardFrame = new QFrame(this);
    standardFrame->setFrameShape(QFrame::Box);
    auto *standardLayout = new QHBoxLayout(standardFrame);
    standardLayout->setContentsMargins(1, 1, 1, 1);
    standardLayout->addWidget(txtStandardTypeName);
    header->addWidget(standardFrame, 1);

    // The pages, and the description line under them.
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // The order of the captions fixes the page numbers: `page(0)` is the tab of the first caption,
    // and SetFocusPos counts the same tabs from 1.
    for (const QString &caption : pageCaptions) {
        auto *p = new QWidget(tabMain);
        tabMain->addTab(p, caption);
        pages_ << p;
    }
    lblContexts = fields_->CreateHelpLine(this);

    auto *footer = new QWidget(this);
    cmdReadFileC = button(QStringLiteral("&CORINS..."), "cmdReadFileC", footer);
    cmdReadFileT = button(QStringLiteral("&TECRIS..."), "cmdReadFileT", footer);
    buildFooter(footer, {cmdReadFileC, cmdReadFileT});
    connect(cmdReadFileC, &QPushButton::clicked, this, &KojiInfoFormBase::ReadCorinsFile);
    connect(cmdReadFileT, &QPushButton::clicked, this, &KojiInfoFormBase::ReadTecrisFile);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabMain, 1);
    layout->addWidget(lblContexts);
    layout->addWidget(footer);
}

KojiInfoFormBase::~KojiInfoFormBase() = default;

// An index outside the list gives a null pointer, not a failure, so a form must ask only for pages
// it gave a caption for.
QWidget *KojiInfoFormBase::page(int index) const { return pages_.value(index); }

// The reader lives only for this call and works on the window through KojiReadInForm, so what it
// finds arrives through the PutReadIn... and AddReadIn... methods below.
void KojiInfoFormBase::ReadCorinsFile()
{
    KojiReadIn(*this).ReadCorinsFile();
}

void KojiInfoFormBase::ReadTecrisFile()
{
    KojiReadIn(*this).ReadTecrisFile();
}

CheckListForm KojiInfoFormBase::ReadInTargets() const
{
    switch (model_.Form()) {
    case KojiForm::C3:
        return CheckListForm::C3;
    case KojiForm::C2:
        return CheckListForm::C2;
    case KojiForm::B1:
        // B1 leaves the switch for the return below it, so the function also has a result when the
        // form is none of the listed values.
        break;
    }
    return CheckListForm::B1;
}

// The control is found by its object name, the string given to `lineEdit`, `comboBox` and the like
// when it was made. Renaming a control there breaks its link with the read-in without any compile
// error.
void KojiInfoFormBase::PutReadInText(const QString &control, const QString &text)
{
    SetBoxText(findChild<QWidget *>(control), text);
}

void KojiInfoFormBase::PutReadInDate(const QString &control, const QDate &date)
{
    // A name that is missing, or that belongs to something other than a date edit, is passed over
    // without a message.
    if (auto *picker = findChild<QDateEdit *>(control))
        picker->setDate(date);
}

void KojiInfoFormBase::AddReadInWorkKind(const QString &kind, const QString &method)
{
    // A negative row means the model added nothing, so the grid stays as it is. Otherwise it is
    // shown again with the new row passed as the current one.
    const int row = model_.AddKosyuRow(kind, method);
    if (row >= 0)
        showKosyuGrid(row);
}

void KojiInfoFormBase::AddReadInAddress(const QString &code, const QString &name)
{
    // The building form has no address grid. The test comes before the model call, so there the
    // address is not added to the record either.
    if (vfaKojiAddress)
        showAddressGrid(model_.AddAddressRow(code, name));
}

// ---- Shared fields ------------------------------------------------------------------------------------

void KojiInfoFormBase::createYearBox(QWidget *page)
{
    cboKojiNendo = comboBox("cboKojiNendo", page);
}

// Gives seven years: in 2024 the list runs from 2021 to 2027. Clearing first keeps a second call
// from doubling it. The index is set to -1 at the end because a combo box selects its first item
// by itself when one is added to an empty list.
void KojiInfoFormBase::fillYearList()
{
    const int year = QDate::currentDate().year();
    cboKojiNendo->clear();
    for (int y = year - 3; y <= year + 3; ++y)
        cboKojiNendo->addItem(QString::number(y));
    cboKojiNendo->setCurrentIndex(-1);
}

void KojiInfoFormBase::createNameFields(QWidget *page)
{
    txtKojiNo = lineEdit("txtKojiNo", 127, page);
    txtKojiName = lineEdit("txtKojiName", 254, page);
    cboKojiBunya = comboBox("cboKojiBunya", page);
    cboKojiGyosyu = comboBox("cboKojiGyosyu", page);
    // The same numbers serve as the line edits' maximum length, which counts characters, and here
    // as byte limits. Text with multi-byte characters reaches the byte limit first.
    limitBytes(txtKojiNo, 127);
    limitBytes(txtKojiName, 254);
    limitBytes(cboKojiBunya, 32);
    limitBytes(cboKojiGyosyu, 32);
}

void KojiInfoFormBase::createKosyuGrid(QWidget *page, int column0Twips)
{
    vfaKojiKosyu = grid("vfaKojiKosyu", 2, page);
    vfaKojiKosyu->setColumnWidth(0, TwipsToPixelsX(column0Twips));
    cmdAddKosyu = button(QStringLiteral("追加(&A)..."), "cmdAddKosyu", page);
    cmdEditKosyu = button(QStringLiteral("編集(&S)..."), "cmdEditKosyu", page);
    cmdDelKosyu = button(QStringLiteral("削除(&D) "), "cmdDelKosyu", page);
    connect(cmdAddKosyu, &QPushButton::clicked, this, &KojiInfoFormBase::cmdAddKosyu_Click);
    connect(cmdEditKosyu, &QPushButton::clicked, this, &KojiInfoFormBase::cmdEditKosyu_Click);
    connect(cmdDelKosyu, &QPushButton::clicked, this, &KojiInfoFormBase::cmdDelKosyu_Click);
    // `cellChanged` is emitted when code changes an item as well as when the user does, so filling
    // the grid can reach `gridCellEdited` too.
    connect(vfaKojiKosyu, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaKojiKosyu, r, c); });
    // The building form keeps the input method as it is between the cells.
    if (model_.Form() != KojiForm::B1)
        connect(vfaKojiKosyu, &QTableWidget::currentCellChanged, this,
                [this](int, int column) { SetImeMode(vfaKojiKosyu, column == 0 ? ImeOff : ImeOn); });
}

// Only a form that calls this has the grid; elsewhere `vfaKojiAddress` stays null, which is why
// showRecord, AddReadInAddress and the event code test it before use.
void KojiInfoFormBase::createAddressGrid(QWidget *page)
{
    vfaKojiAddress = grid("vfaKojiAddress", 2, page);
    vfaKojiAddress->setColumnWidth(0, TwipsToPixelsX(700));
    cmdAddAddress = button(QStringLiteral("追加(&A)..."), "cmdAddAddress", page);
    cmdEditAddress = button(QStringLiteral("編集(&S)..."), "cmdEditAddress", page);
    cmdDelAddress = button(QStringLiteral("削除(&L) "), "cmdDelAddress", page);
    connect(cmdAddAddress, &QPushButton::clicked, this, &KojiInfoFormBase::cmdAddAddress_Click);
    connect(cmdEditAddress, &QPushButton::clicked, this, &KojiInfoFormBase::cmdEditAddress_Click);
    connect(cmdDelAddress, &QPushButton::clicked, this, &KojiInfoFormBase::cmdDelAddress_Click);
    connect(vfaKojiAddress, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaKojiAddress, r, c); });
    connect(vfaKojiAddress, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { SetImeMode(vfaKojiAddress, column == 0 ? ImeOff : ImeOn); });
}

void KojiInfoFormBase::createPeriodFields(QWidget *page)
{
    dtpKojiBegin = new QDateEdit(page);
    dtpKojiBegin->setObjectName(QStringLiteral("dtpKojiBegin"));
    dtpKojiEnd = new QDateEdit(page);
    dtpKojiEnd->setObjectName(QStringLiteral("dtpKojiEnd"));
    for (QDateEdit *d : {dtpKojiBegin, dtpKojiEnd}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        AttachDateTyping(d);
    }
    txtKojiNaiyo = new QPlainTextEdit(page);
    txtKojiNaiyo->setObjectName(QStringLiteral("txtKojiNaiyo"));
    // Tab moves on to the next field instead of being typed into the text. eventFilter eats Return
    // and Enter in the same box, so neither key puts a tab or line break into the content.
    txtKojiNaiyo->setTabChangesFocus(true);
    cboKojiPlace = comboBox("cboKojiPlace", page);
    limitBytes(cboKojiPlace, 128);
}

// The widgets must already exist, so createKosyuGrid has to run first. The row uses columns 0 to
// 4: the label, the grid across three columns, then the buttons.
void KojiInfoFormBase::layKosyuGrid(QGridLayout *g, int row, QWidget *page)
{
    g->addWidget(label(QStringLiteral("工種-工法型式(&I):"), vfaKojiKosyu, page, true), row, 0, Qt::AlignTop);
    g->addWidget(vfaKojiKosyu, row, 1, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddKosyu);
    buttons->addWidget(cmdEditKosyu);
    buttons->addWidget(cmdDelKosyu);
    buttons->addStretch();
    g->addLayout(buttons, row, 4);
    g->setRowStretch(row, 1);
}

void KojiInfoFormBase::layAddressGrid(QGridLayout *g, int row, QWidget *page, const QString &caption)
{
    auto *addressLabel = new QVBoxLayout;
    addressLabel->addWidget(label(caption, vfaKojiAddress, page, true));
    // This second label has no buddy; the shortcut of the caption above it already leads to the
    // grid.
    addressLabel->addWidget(label(QStringLiteral("(住所コード/住所)"), nullptr, page));
    addressLabel->addStretch();
    g->addLayout(addressLabel, row, 0);
    g->addWidget(vfaKojiAddress, row, 1, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddAddress);
    buttons->addWidget(cmdEditAddress);
    buttons->addWidget(cmdDelAddress);
    buttons->addStretch();
    g->addLayout(buttons, row, 4);
    // The stretch of 2 against the 1 of the content row in layPeriodFields gives the addresses two
    // parts of the spare height for each part the content gets, when both are on one page.
    g->setRowStretch(row, 2);
}

// Takes four rows, from `row` to `row + 3`. Called with 1, it puts the begin date in row 1, the
// end date in 2, the content in 3 and the place in 4, so the next free row is 5.
void KojiInfoFormBase::layPeriodFields(QGridLayout *g, int row, QWidget *page)
{
    g->addWidget(label(QStringLiteral("工期開始日(&B):"), dtpKojiBegin, page, true), row, 0);
    g->addWidget(dtpKojiBegin, row, 1);
    g->addWidget(label(QStringLiteral("工期終了日(&E):"), dtpKojiEnd, page, true), row + 1, 0);
    g->addWidget(dtpKojiEnd, row + 1, 1);
    g->addWidget(label(QStringLiteral("工事内容(&N):"), txtKojiNaiyo, page, true), row + 2, 0, Qt::AlignTop);
    g->addWidget(txtKojiNaiyo, row + 2, 1, 1, 4);
    g->addWidget(label(QStringLiteral("工事箇所(&P):"), cboKojiPlace, page), row + 3, 0);
    g->addWidget(cboKojiPlace, row + 3, 1, 1, 4);
    g->setRowStretch(row + 2, 1);
}

void KojiInfoFormBase::buildOrdererPage(QWidget *page, const OrdererRequired &required)
{
    auto *g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("発注者"), page), 0, 0, 1, 2);
    chkUseKKOrderCode = new QCheckBox(QStringLiteral("CORINS の発注者コードを使用(&F)"), page);
    chkUseKKOrderCode->setObjectName(QStringLiteral("chkUseKKOrderCode"));
    txtOrderCodeKKC = lineEdit("txtOrderCodeKKC", 8, page);
    txtOrderCodeNN = lineEdit("txtOrderCodeNN", 8, page);
    // This box is never laid out or shown to the user. It carries GyomuOrderCode between
    // showRecord and collectRecord through the table in sharedTexts, so removing it would drop
    // that code from both.
    txtOrderCodeKKD = lineEdit("txtOrderCodeKKD", 0, page);
    txtOrderCodeKKD->hide();
    txtOrderCodeKKD->setEnabled(false);
    cmdOrder = button(QStringLiteral("選択(&E)..."), "cmdOrder", page);
    txtOrderL = lineEdit("txtOrderL", 32, page);
    txtOrderM = lineEdit("txtOrderM", 64, page);
    txtOrderS = lineEdit("txtOrderS", 32, page);
    txtOrderName = lineEdit("txtOrderName", 255, page);
    txtOrderChargeName = lineEdit("txtOrderChargeName", 255, page);
    txtOrderChargeEmail = lineEdit("txtOrderChargeEmail", 255, page);
    cboCompCode = comboBox("cboCompCode", page);
    cboCompName = comboBox("cboCompName", page);
    txtCompNote = lineEdit("txtCompNote", 255, page);
    txtCompNote->hide();

    auto *code = new QHBoxLayout;
    // Both code boxes share this line because applyOrderCodeBox shows exactly one of them at a
    // time.
    code->addWidget(txtOrderCodeKKC);
    code->addWidget(txtOrderCodeNN);
    code->addWidget(cmdOrder);
    code->addWidget(chkUseKKOrderCode);
    code->addStretch();
    g->addWidget(label(QStringLiteral("コード(&O):"), txtOrderCodeKKC, page, true), 1, 0);
    g->addLayout(code, 1, 1);
    g->addWidget(label(QStringLiteral("大分類(&L):"), txtOrderL, page, required.orderNames), 2, 0);
    g->addWidget(txtOrderL, 2, 1);
    g->addWidget(label(QStringLiteral("中分類(&M):"), txtOrderM, page, required.orderNames), 3, 0);
    g->addWidget(txtOrderM, 3, 1);
    g->addWidget(label(QStringLiteral("小分類(&S):"), txtOrderS, page, required.orderNames), 4, 0);
    g->addWidget(txtOrderS, 4, 1);
    g->addWidget(label(QStringLiteral("発注者名(&N):"), txtOrderName, page, required.ordererName), 5, 0);
    g->addWidget(txtOrderName, 5, 1);
    g->addWidget(label(QStringLiteral("担当者名(&P):"), txtOrderChargeName, page), 6, 0);
    g->addWidget(txtOrderChargeName, 6, 1);
    lblOrderChargeEmail = label(QStringLiteral("E-m&ail :"), txtOrderChargeEmail, page);
    lblOrderChargeEmail->setObjectName(QStringLiteral("lblOrderChargeEmail"));
    fields_->SetMailLabel(lblOrderChargeEmail, txtOrderChargeEmail);
    g->addWidget(lblOrderChargeEmail, 7, 0);
    g->addWidget(txtOrderChargeEmail, 7, 1);
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    g->addWidget(line, 8, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("請負者"), page), 9, 0, 1, 2);
    lblCompCode = label(QStringLiteral("コード(&K):"), cboCompCode, page, required.compCode);
    g->addWidget(lblCompCode, 10, 0);
    g->addWidget(cboCompCode, 10, 1);
    g->addWidget(label(QStringLiteral("請負者名(&G):"), cboCompName, page, true), 11, 0);
    g->addWidget(cboCompName, 11, 1);
    // The empty row 12 takes the spare height, which keeps the fields together at the top of the
    // page.
    g->setRowStretch(12, 1);

    // `lineEdit()` is null for a combo box that cannot be edited, so this line relies on
    // `comboBox` making an editable one.
    AttachKeyFilter(cboCompCode->lineEdit(), [](QLineEdit *box, int &key) { FilterSignedIntegerKey(box, key); });
    // `clicked` comes from the user's click and not from `setChecked`, so ticking the box in
    // showRecord does not run applyOrderCodeBox through this connection.
    connect(chkUseKKOrderCode, &QCheckBox::clicked, this, &KojiInfoFormBase::applyOrderCodeBox);
    connect(cmdOrder, &QPushButton::clicked, this, &KojiInfoFormBase::cmdOrder_Click);
}

void KojiInfoFormBase::buildAddressPeriodPage(QWidget *page, const QString &addressCaption, int contentNumber)
{
    auto *g = new QGridLayout(page);
    createAddressGrid(page);
    createPeriodFields(page);
    layAddressGrid(g, 0, page, addressCaption);
    layPeriodFields(g, 1, page);
    g->setColumnStretch(2, 1);
    // Number 0 means no conversion, but the grid must still be registered: fieldLeft returns at
    // once for a field without a rule, and formGridLeft would then not be called.
    registerField(vfaKojiAddress, 9, 0);
    registerField(dtpKojiBegin, 10, 0);
    registerField(dtpKojiEnd, 11, 0);
    registerField(txtKojiNaiyo, 12, contentNumber, true);
    // Although its number is 0, the place is converted: fieldLeft picks this field out by its
    // pointer and uses a fixed conversion with the same limit of 128 as its key filter.
    registerField(cboKojiPlace, 5, 0);
}

// showRecord, collectRecord and fieldLeft use this box; the first two do so without a null test,
// so a form has to build this page before it calls Loaded.
void KojiInfoFormBase::buildReservePage(QWidget *page)
{
    auto *g = new QGridLayout(page);
    txtKojiReserve = new QPlainTextEdit(page);
    txtKojiReserve->setObjectName(QStringLiteral("txtKojiReserve"));
    g->addWidget(label(QStringLiteral("予備(&E):"), txtKojiReserve, page), 0, 0, Qt::AlignTop);
    g->addWidget(txtKojiReserve, 0, 1);
}

void KojiInfoFormBase::applyOrderCodeBox()
{
    const bool nn = model_.ShowsNNOrderCode(chkUseKKOrderCode->isChecked());
    txtOrderCodeNN->setEnabled(nn);
    txtOrderCodeNN->setVisible(nn);
    txtOrderCodeKKC->setEnabled(!nn);
    txtOrderCodeKKC->setVisible(!nn);
    // Comes last because the `setEnabled` calls above follow only the check box and could open a
    // field that the edit modes keep locked.
    relockEditModes();
}

// ---- Load ---------------------------------------------------------------------------------------------

void KojiInfoFormBase::Loaded(int widthTwips, int heightTwips)
{
    // The pages must be complete by now, since the fields to watch are those the form registered
    // while building them.
    fields_->Watch(this);
    watchNoticeButtons({cmdOK, cmdReadFileC, cmdOrder, cmdAddKosyu, cmdEditKosyu, cmdDelKosyu, cmdAddAddress, cmdEditAddress,
                        cmdDelAddress});
    // Size and place, the fixed and candidate lists, the record, the cautions, the header.
    Ignoring([&] {
        FitClientArea(this, widthTwips, heightTwips);
        adjustSize();
        CenterFormInWorkArea(this, 2, 4);
    });
    lblContexts->clear();
    // The lists are filled before the record is shown. Filling one clears its combo box and its
    // choice, as fillYearList does, so the other order would wipe the values just loaded. Each
    // step has its own Ignoring, so a failure in one does not hold up the next.
    Ignoring([&] { FillFixedLists(); });
    Ignoring([&] { FillCandidateLists(); });
    LoadKojiInfo();
    Ignoring([&] { ShowCautions(); });
    Ignoring([&] { txtStandardTypeName->setText(GetRuleName()); });
}

void KojiInfoFormBase::FillCandidateLists()
{
    // KeepTypedValues goes through the same KojiCandidateLists, so a typed value is kept for the
    // list it will later be offered in.
    FillCandidateCombos(this, KojiCandidateLists(), &KojiInfoModel::CandidateNames);
}

void KojiInfoFormBase::LoadKojiInfo()
{
    ui::SeamFeedback feedback(this);
    // Starts false and changes only when Load returns, so a load broken off by an error is settled
    // as incomplete. The record is shown in either case, with whatever the model then holds.
    bool complete = false;
    Ignoring([&] { complete = model_.Load(GetInfoProjectDB(), feedback); });
    showRecord();
    settleLoad(complete);
}

namespace {

// The record's texts every form shows, by the control that shows them (absent controls are skipped).
using Record = KojiRecord;

// showRecord and collectRecord both walk this table, so one new pair is both displayed and saved.
// The list is built anew at each call from the current pointers. Where a form lacks the control,
// as with `cboKojiNendo` in the building form, collectRecord leaves the record's own value alone.
QList<QPair<QString Record::*, QWidget *>> sharedTexts(const KojiInfoFormBase &f)
{
    return {
        {&Record::KojiNendo, f.cboKojiNendo},         {&Record::KojiNo, f.txtKojiNo},
        {&Record::KojiName, f.txtKojiName},           {&Record::KojiBunya, f.cboKojiBunya},
        {&Record::KojiGyoshu, f.cboKojiGyosyu},       {&Record::KojiNaiyo, f.txtKojiNaiyo},
        {&Record::KojiPlace, f.cboKojiPlace},         {&Record::OrderCode, f.txtOrderCodeKKC},
        {&Record::GyomuOrderCode, f.txtOrderCodeKKD}, {&Record::NNOrderCode, f.txtOrderCodeNN},
        {&Record::OrderName1, f.txtOrderL},           {&Record::OrderName2, f.txtOrderM},
        {&Record::OrderName3, f.txtOrderS},           {&Record::GyomuOrderName, f.txtOrderName},
        {&Record::OrderChargeName, f.txtOrderChargeName}, {&Record::OrderChargeEmail, f.txtOrderChargeEmail},
        {&Record::CompCode, f.cboCompCode},           {&Record::CompName, f.cboCompName},
    };
}

} // namespace

void KojiInfoFormBase::showRecord()
{
    const KojiRecord &r = model_.record();
    for (const auto &[member, field] : sharedTexts(*this))
        if (field)
            SetBoxText(field, r.*member);
    // Any value other than 0 ticks the box, while collectRecord writes back only 1 or 0, so a
    // stored 2 would become 1 on saving.
    chkUseKKOrderCode->setChecked(r.UseKKOrderCode != 0);
    dtpKojiBegin->setDate(model_.BeginDate());
    dtpKojiEnd->setDate(model_.EndDate());
    // With no stored lines the box is left as it is, not cleared.
    if (!r.reserveLines.isEmpty())
        txtKojiReserve->setPlainText(ReserveTextFromLines(r.reserveLines));
    showKosyuGrid();
    if (vfaKojiAddress)
        showAddressGrid();
    showFormRecord();
}

void KojiInfoFormBase::collectRecord()
{
    KojiRecord &r = model_.record();
    for (const auto &[member, field] : sharedTexts(*this))
        if (field)
            r.*member = BoxText(field);
    r.UseKKOrderCode = chkUseKKOrderCode->isChecked() ? 1 : 0;
    model_.setBeginDate(dtpKojiBegin->date());
    model_.setEndDate(dtpKojiEnd->date());
    model_.setReserveText(txtKojiReserve->toPlainText());
    // The form's own controls are collected last, so a form can still replace a value the shared
    // part has just written.
    collectFormRecord();
}

// ---- Fields -------------------------------------------------------------------------------------------

std::optional<QString> KojiInfoFormBase::fieldHelp(int description) const
{
    // No value says that the model has no descriptions at all, which the caller can tell apart
    // from a description that is empty.
    if (!model_.HasDescriptions())
        return std::nullopt;
    return model_.Description(description);
}

void KojiInfoFormBase::fieldEntered(QWidget *field)
{
    // Entering a grid sets the input method from its current column, because `currentCellChanged`
    // is not emitted when the focus returns to the cell that was already current. The building
    // form's work types have it on in both columns. The null test on `field` keeps a null field
    // from matching an address grid that does not exist.
    if (qobject_cast<QDateEdit *>(field))
        SetImeMode(field, ImeOff);
    else if (field == vfaKojiKosyu && model_.Form() == KojiForm::B1)
        SetImeMode(field, ImeOn);
    else if (field == vfaKojiKosyu || (field && field == vfaKojiAddress))
        SetImeMode(field, static_cast<QTableWidget *>(field)->currentColumn() == 0 ? ImeOff : ImeOn);
}

void KojiInfoFormBase::fieldLeft(QWidget *field)
{
    const InfoFieldEvents::Rule *rule = fields_->Find(field);
    if (!rule)
        return;
    // Cells are converted as they are edited, in gridCellEdited, so leaving a grid only calls the
    // form's hook and clears the description.
    if (auto *g = qobject_cast<QTableWidget *>(field)) {
        formGridLeft(g);
        lblContexts->clear();
        return;
    }
    if (field == txtKojiReserve) {
        const KojiInfoModel::ReserveResult result = model_.ConvertReserveText(txtKojiReserve->toPlainText());
        // An empty box is not written to, even if the conversion returned text; its notes are
        // passed on all the same.
        if (!txtKojiReserve->toPlainText().isEmpty())
            txtKojiReserve->setPlainText(result.text);
        fields_->TellReserveConversion(result.notes);
        lblContexts->clear();
        return;
    }
    // The form is asked before the general conversion, so a field it handles itself is not
    // converted a second time below.
    if (leaveFormField(field)) {
        lblContexts->clear();
        return;
    }
    const QString text = BoxText(field);
    QString converted = text;
    if (field == cboKojiPlace)
        converted = ConvertText(text, ConvertTypeOption::WideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal, false);
    else if (rule->number > 0)
        converted = model_.ConvertField(rule->number, text);
    // Numbers 0 and -1 both end here without conversion. The box is rewritten only if the text
    // changed, but `convertedWithNotes` is called for a field with `notice` set even when the text
    // came out the same.
    if (field == cboKojiPlace || rule->number > 0) {
        if (converted != text)
            SetBoxText(field, converted);
        if (rule->notice)
            convertedWithNotes();
    }
    lblContexts->clear();
}

bool KojiInfoFormBase::eventFilter(QObject *watched, QEvent *event)
{
    // An event the form eats goes no further: the field rules do not see it, and neither does the
    // control.
    if (formEvent(watched, event))
        return true;
    fields_->Handle(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((watched == txtKojiNaiyo) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
        if (watched && (watched == vfaKojiKosyu || watched == vfaKojiAddress)) {
            // Delete means different things in the two grids. In the work types it runs the delete
            // command for the row; in the addresses it only empties the selected cells and keeps
            // their rows, and each changed cell passes through gridCellEdited. With a modifier
            // held, the key is left to the grid.
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                if (watched == vfaKojiKosyu)
                    cmdDelKosyu_Click();
                else
                    for (QTableWidgetItem *item : vfaKojiAddress->selectedItems())
                        item->setText(QString());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Focus --------------------------------------------------------------------------------------------

void KojiInfoFormBase::SetFocusPos(std::int32_t &position)
{
    const KojiFocusTarget target = FindKojiFocus(model_.Form(), position);
    // An unknown position, or a tab this window does not have, leaves both the page and the
    // earlier focus target unchanged.
    if (!target.isValid() || target.tab > tabMain->count())
        return;
    // Target tabs count from 1 and the widget's from 0, so target tab 3 is index 2.
    tabMain->setCurrentIndex(target.tab - 1);
    QWidget *control = findChild<QWidget *>(target.control);
    if (control && !control->isEnabled() && !target.altControl.isEmpty())
        control = findChild<QWidget *>(target.altControl);
    // The control is only remembered here, not focused. It can be null when no control has the
    // name, which replaces any earlier target.
    focusTarget_ = control;
}

// ---- OK --------------------------------------------------------------------------------------------------

bool KojiInfoFormBase::SaveRecord(ui::Feedback &feedback)
{
    // The refusal is checked before collectRecord, so a refused save leaves the model's record as
    // it was.
    if (const QString refusal = formSaveRefusal(); !refusal.isEmpty()) {
        feedback.message(refusal, windowTitle(), ui::Icon::Warning);
        return false;
    }
    // Save works on the model's record, not on the controls, so the fields have to be collected
    // first or the last typing would be lost.
    collectRecord();
    return model_.Save(GetInfoWorkspace(), GetInfoProjectDB(), feedback, windowTitle());
}

void KojiInfoFormBase::KeepTypedValues()
{
    WithWritableInfoMaster(InfoMaster::Koji, [this] { KeepTypedCandidates(this, KojiCandidateLists(), &KojiInfoModel::AddCandidateValue); });
}

} // namespace dt
