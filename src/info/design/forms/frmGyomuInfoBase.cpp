// The frame, the common fields, load and what OK saves of the design-work windows. Plain Qt layouts:
// the windows have no designed geometry but their least size.
#include "info/design/forms/frmGyomuInfoBase.h"

#include "common/DateTyping.h"
#include "common/basComboBox.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/inputs/mdlFunctions.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKeyword.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/record/mdlKojiDB.h"
#include "info/design/readin/GyomuReadIn.h"
#include "info/design/record/mdlGyomuDB.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

const QString kCaption = QStringLiteral("業務情報");
const QColor kCautionColour(0xCC, 0x00, 0x00);

} // namespace

// Only the model and the dialog frame are made here. The pages come later from the derived
// constructor through buildAndLoad, so until then the control pointers must not be used.
frmGyomuInfoBase::frmGyomuInfoBase(GyomuVersion version, QWidget *owner)
    : InfoDialog(kCaption, 100, owner), model_(version)
{
}

// Closes the design database only if this window opened it. When sharedDb_ is set, it is the
// information library's open project and goes on being used. Ignoring keeps a failed close from
// leaving the destructor.
frmGyomuInfoBase::~frmGyomuInfoBase()
{
    if (designDb_ && !sharedDb_)
        Ignoring([&] { designDb_->Close(); });
}

// To be called once, from the derived constructor. It builds first and loads afterwards, since
// loading writes straight into the controls. The load steps are wrapped one by one in Ignoring, so
// that a failure in one doesn't keep the others from running.
void frmGyomuInfoBase::buildAndLoad(const QStringList &pageCaptions)
{
    // Header: the applied standard.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("適用要領 :"), this));
    txtStandardTypeName = lineEdit("txtStandardTypeName", 0, this);
    // The box is made to look like a caption: read-only, frameless, in the button colour and out
    // of the tab order.
    txtStandardTypeName->setReadOnly(true);
    txtStandardTypeName->setFocusPolicy(Qt::NoFocus);
    txtStandardTypeName->setFrame(false);
    txtStandardTypeName->setBackgroundRole(QPalette::Button);
    txtStandardTypeName->setAutoFillBackground(true);
    header->addWidget(txtStandardTypeName, 1);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    QList<QWidget *> pages;
    for (const QString &caption : pageCaptions) {
        auto *page = new QWidget(tabMain);
        tabMain->addTab(page, caption);
        pages << page;
    }
    // From here on the controls of the pages exist; the lines below and the load rely on them.
    buildPages(pages);
    // Every page's tab in sight: the window grows to its tab bar rather than scroll it.
    tabMain->setMinimumWidth(tabMain->tabBar()->sizeHint().width() + 4);
    // The neighbours are joined only now because both versions build the facility box after the
    // boundary block.
    if (boundary_)
        boundary_->setNeighbours(beforeBoundaryBoxes(), cboShisetsuName);
    lblContexts = fields_->CreateHelpLine(this);
    auto *footer = new QWidget(this);
    // The footer buttons have to be made before the search for push buttons below, or they would
    // be missed by it.
    cmdReadFileT = button(QStringLiteral("&TECRIS..."), "cmdReadFileT", footer);
    cmdReadFileC = button(QStringLiteral("&CORINS..."), "cmdReadFileC", footer);
    buildFooter(footer, {cmdReadFileT, cmdReadFileC});
    connect(cmdReadFileT, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdReadFileT_Click);
    connect(cmdReadFileC, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdReadFileC_Click);
    // Every command button takes over a running conversion notice when it gets the focus.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b != cmdCancel && b != cmdRectService && b != cmdRectPaste)
            b->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabMain, 1);
    layout->addWidget(lblContexts);
    layout->addWidget(footer);

    // Comes after the pages have registered their fields and the help line has been made.
    fields_->Watch(this);

    // Load: size and place, the lists, the record, the caution line, the applied standard.
    Ignoring([&] {
        // The window is fitted and adjusted before it is centred, because its position depends on
        // its final size.
        FitClientArea(this, 7680, 5835);
        adjustSize();
        CenterFormInWorkArea(this, 2, 4);
    });
    lblContexts->clear();
    // The work contents must be in the list before the record is loaded: Load is told how many
    // there are, and showRecord then selects one by position.
    Ignoring([&] {
        cboGyomuNaiyo->clear();
        cboGyomuNaiyo->addItems(model_.WorkContentItems(Guideline(GetInfoStandardTypes())));
        SetComboDropDownRows(cboGyomuNaiyo, 16);
    });
    // The candidates are filled in before the record is shown, so that the record's own texts are
    // the last to be written into the combo boxes.
    Ignoring([&] { LoadMasterCombos(); });
    // Not wrapped like its neighbours, because it guards the database part itself and must reach
    // settleLoad even after a failure.
    LoadGyomuInfo();
    // Judges the coordinates now in the boxes, so it can't come before the record is shown.
    Ignoring([&] { CheckBoundaryOrder(); });
    Ignoring([&] { txtStandardTypeName->setText(GetRuleName()); });
}

// ---- Blocks of the pages ------------------------------------------------------------------------------

QLayout *frmGyomuInfoBase::gridWithButtons(QLabel *caption, QTableWidget *grid, const QList<QPushButton *> &buttons)
{
    auto *v = new QVBoxLayout;
    v->addWidget(caption);
    auto *h = new QHBoxLayout;
    // The grid takes the spare width, and the stretch below the buttons keeps them at the top
    // beside it.
    h->addWidget(grid, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : buttons)
        side->addWidget(b);
    side->addStretch();
    h->addLayout(side);
    v->addLayout(h, 1);
    return v;
}

// Fills three grid rows from the given one: number, code and name. The caller places its next rows
// from row + 3 on.
void frmGyomuInfoBase::buildNameRows(QGridLayout *g, int row, QWidget *page, const QString &numberCaption, int numberLength,
                                     QPushButton *codeButton)
{
    const bool v3 = model_.Version() == GyomuVersion::V3;
    txtGyomuNo = lineEdit("txtGyomuNo", numberLength, page);
    txtGyomuCode = lineEdit("txtGyomuCode", 30, page);
    txtGyomuCode->setFixedWidth(TwipsToPixelsX(5460));
    txtGyomuName = lineEdit("txtGyomuName", 90, page);
    lblGyomuCode = label(QStringLiteral("設計書コード(&N):"), txtGyomuCode, page, true);
    lblGyomuCode->setObjectName(QStringLiteral("lblGyomu1"));
    g->addWidget(label(numberCaption, txtGyomuNo, page, true), row, 0);
    g->addWidget(txtGyomuNo, row, 1, Qt::AlignLeft);
    g->addWidget(lblGyomuCode, row + 1, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(txtGyomuCode);
    // The button is optional; version 2 passes none.
    if (codeButton)
        code->addWidget(codeButton);
    code->addStretch();
    g->addLayout(code, row + 1, 1);
    g->addWidget(label(QStringLiteral("業務名称(&K):"), txtGyomuName, page, true), row + 2, 0);
    g->addWidget(txtGyomuName, row + 2, 1);
    // Fourteen digits wide for the 10 or 11 characters the callers allow.
    txtGyomuNo->setFixedWidth(txtGyomuNo->fontMetrics().horizontalAdvance(u'0') * 14 + 12);
    // In each pair the first number is that of version 3 and the second that of version 2. The
    // first pair is the help number, the second the field number for the conversion, and the two
    // count independently.
    registerField(txtGyomuNo, v3 ? 2 : 1, v3 ? 11 : 14, true);
    registerField(txtGyomuCode, v3 ? 3 : 2, v3 ? 12 : 15, true);
    registerField(txtGyomuName, v3 ? 4 : 3, v3 ? 13 : 16, true);
    // This limit counts bytes, while the length given to lineEdit counts characters. In version 2
    // the name has 90 for both, so text of two-byte characters would be full at 45. Version 3
    // allows 254 bytes, and there the 90 characters can be the limit met first.
    LimitInfoFieldBytes(txtGyomuNo, numberLength);
    LimitInfoFieldBytes(txtGyomuCode, 30);
    LimitInfoFieldBytes(txtGyomuName, v3 ? 254 : 90);
    SetImeMode(txtGyomuNo, ImeDisable);
    SetImeMode(txtGyomuCode, ImeDisable);
    SetImeMode(txtGyomuName, ImeHiragana);
}

// The required flag only reaches the caption; nothing here stops the list from staying empty.
QLayout *frmGyomuInfoBase::buildAddressBlock(QWidget *page, const QString &delCaption, bool required)
{
    vfaGyomuAddress = grid("vfaGyomuAddress", 2, page);
    vfaGyomuAddress->setColumnWidth(0, TwipsToPixelsX(700));
    cmdAddAddress = button(QStringLiteral("追加(&A)..."), "cmdAddAddress", page);
    cmdEditAddress = button(QStringLiteral("編集(&S)..."), "cmdEditAddress", page);
    cmdDelAddress = button(delCaption, "cmdDelAddress", page);
    // No field number, since code and address convert by different ones; gridCellEdited chooses by
    // column.
    registerField(vfaGyomuAddress, model_.Version() == GyomuVersion::V3 ? 5 : 4, 0);
    connect(cmdAddAddress, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdAddAddress_Click);
    connect(cmdEditAddress, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdEditAddress_Click);
    connect(cmdDelAddress, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdDelAddress_Click);
    connect(vfaGyomuAddress, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaGyomuAddress, r, c); });
    // Codes are typed with the input method off and addresses with it on, so the mode follows the
    // column as the current cell moves.
    connect(vfaGyomuAddress, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { SetImeMode(vfaGyomuAddress, column == 0 ? ImeOff : ImeOn); });
    return gridWithButtons(label(QStringLiteral("住所コード/住所(&J):"), vfaGyomuAddress, page, required), vfaGyomuAddress,
                           {cmdAddAddress, cmdEditAddress, cmdDelAddress});
}

// Fills two grid rows from the given one. Version 3 puts them under the name block, version 2
// under the route list on its second page.
void frmGyomuInfoBase::buildPeriodRows(QGridLayout *g, int row, QWidget *page)
{
    const bool v3 = model_.Version() == GyomuVersion::V3;
    dtpGyomuBegin = new QDateEdit(page);
    dtpGyomuBegin->setObjectName(QStringLiteral("dtpGyomuBegin"));
    dtpGyomuEnd = new QDateEdit(page);
    dtpGyomuEnd->setObjectName(QStringLiteral("dtpGyomuEnd"));
    for (QDateEdit *d : {dtpGyomuBegin, dtpGyomuEnd}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
        AttachDateTyping(d);
    }
    g->addWidget(label(QStringLiteral("履行期間-着手(&B):"), dtpGyomuBegin, page, true), row, 0);
    g->addWidget(dtpGyomuBegin, row, 1, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("履行期間-完了(&E):"), dtpGyomuEnd, page, true), row + 1, 0);
    g->addWidget(dtpGyomuEnd, row + 1, 1, Qt::AlignLeft);
    // Dates have no conversion number; fieldLeft merely clears the help line when one of them is
    // left.
    registerField(dtpGyomuBegin, 6, 0);
    registerField(dtpGyomuEnd, 7, 0);
    Q_UNUSED(v3);
}

QLayout *frmGyomuInfoBase::buildBoundaryBlock(QWidget *page, const BoundaryBoxLayout &layout)
{
    auto *v = new QVBoxLayout;
    // The caption belongs to a whole block of boxes, so it is tied to no single control.
    v->addWidget(label(QStringLiteral("境界座標"), nullptr, page, layout.requiredCaptions));
    boundary_ = new BoundaryBoxes(layout, page);
    // The boundary block doesn't know the model; it converts its texts through this function. The
    // lambda holds this window's pointer, which is valid as long as the block is, since the block
    // is a child of its page.
    boundary_->setConverter([this](const QString &text, int field) { return model_.Convert(text, field); });
    // The block's controls are copied into the window's own members so that load, save and the
    // derived windows can use them directly. They still belong to the block and must not be
    // deleted here.
    boundaryBoxes = boundary_->Boxes();
    cmdRectService = boundary_->cmdRectService;
    cmdRectPaste = boundary_->cmdRectPaste;
    lblCaution = boundary_->lblCaution;
    for (QLineEdit *box : boundaryBoxes)
        SetImeMode(box, ImeOff);
    // Makes the field watcher follow the block as well, whose boxes aren't registered one by one
    // with registerField.
    fields_->Follow(boundary_);
    v->addWidget(boundary_);
    return v;
}

// The boundary block takes this combo box as its neighbour behind, so each version has to build
// the row even though it is a block of its own.
QLayout *frmGyomuInfoBase::buildFacilityRow(QWidget *page)
{
    auto *h = new QHBoxLayout;
    cboShisetsuName = comboBox("cboShisetsuName", page);
    h->addWidget(label(QStringLiteral("施設名称(&I):"), cboShisetsuName, page));
    h->addWidget(cboShisetsuName, 1);
    const bool v3 = model_.Version() == GyomuVersion::V3;
    registerField(cboShisetsuName, v3 ? 21 : 28, v3 ? 52 : 47, true);
    SetImeMode(cboShisetsuName, ImeOn);
    return h;
}

// The button and code captions come from the caller because the access keys differ between the
// versions.
void frmGyomuInfoBase::buildOrdererPage(QWidget *page, const QString &orderButtonCaption, const QString &compCodeCaption)
{
    const bool v3 = model_.Version() == GyomuVersion::V3;
    auto *v = new QVBoxLayout(page);
    v->addLayout(section(QStringLiteral("発注者 "), page));
    auto *g = new QGridLayout;
    // Two boxes for one organisation code share the same place in the row; applyOrderCodeBox shows
    // one and hides the other.
    txtOrderCodeKKD = lineEdit("txtOrderCodeKKD", 8, page);
    txtOrderCodeNN = lineEdit("txtOrderCodeNN", 8, page);
    for (QLineEdit *e : {txtOrderCodeKKD, txtOrderCodeNN})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u'0') * 10 + 12);
    cmdOrder = button(orderButtonCaption, "cmdOrder", page);
    chkUseKKOrderCode = new QCheckBox(QStringLiteral("TECRIS の発注機関コードを使用(&F)"), page);
    chkUseKKOrderCode->setObjectName(QStringLiteral("chkUseKKOrderCode"));
    txtOrderName = lineEdit("txtOrderName", 60, page);
    txtOrderChargeName = lineEdit("txtOrderChargeName", 255, page);
    txtOrderChargeEmail = lineEdit("txtOrderChargeEmail", 255, page);
    lblOrderChargeEmail = label(QStringLiteral("&E-mail :"), txtOrderChargeEmail, page);
    lblOrderChargeEmail->setObjectName(QStringLiteral("lblOrderChargeEmail"));
    // The watcher is told which caption belongs to the mail box, so both have to exist before this
    // call.
    fields_->SetMailLabel(lblOrderChargeEmail, txtOrderChargeEmail);
    auto *code = new QHBoxLayout;
    code->addWidget(txtOrderCodeKKD);
    code->addWidget(txtOrderCodeNN);
    code->addWidget(cmdOrder);
    code->addWidget(chkUseKKOrderCode);
    code->addStretch();
    g->addWidget(label(QStringLiteral("機関コード(&O):"), txtOrderCodeKKD, page, true), 0, 0);
    g->addLayout(code, 0, 1);
    g->addWidget(label(QStringLiteral("機関事務所名(&K):"), txtOrderName, page, true), 1, 0);
    g->addWidget(txtOrderName, 1, 1);
    g->addWidget(label(QStringLiteral("担当者名(&A):"), txtOrderChargeName, page), 2, 0);
    g->addWidget(txtOrderChargeName, 2, 1);
    g->addWidget(lblOrderChargeEmail, 3, 0);
    g->addWidget(txtOrderChargeEmail, 3, 1);
    v->addLayout(g);
    v->addLayout(section(QStringLiteral("受注者 "), page));
    auto *c = new QGridLayout;
    cboCompCode = comboBox("cboCompCode", page);
    cboCompName = comboBox("cboCompName", page);
    c->addWidget(label(compCodeCaption, cboCompCode, page, true), 0, 0);
    c->addWidget(cboCompCode, 0, 1);
    c->addWidget(label(QStringLiteral("受注者名(&G):"), cboCompName, page, true), 1, 0);
    c->addWidget(cboCompName, 1, 1);
    c->setColumnStretch(1, 1);
    v->addLayout(c);
    v->addStretch();

    // Both code boxes carry the same help and field numbers, so whichever is on show explains and
    // converts its text alike.
    registerField(txtOrderCodeKKD, v3 ? 30 : 29, v3 ? 53 : 48, true);
    registerField(txtOrderCodeNN, v3 ? 30 : 29, v3 ? 53 : 48, true);
    registerField(txtOrderName, v3 ? 31 : 30, v3 ? 54 : 49, true);
    registerField(txtOrderChargeName, v3 ? 34 : 33, v3 ? 55 : 50, true);
    registerField(txtOrderChargeEmail, v3 ? 35 : 34, v3 ? 56 : 51, true);
    registerField(cboCompCode, v3 ? 32 : 31, v3 ? 57 : 52, true);
    registerField(cboCompName, v3 ? 33 : 32, v3 ? 58 : 53, true);
    SetImeMode(txtOrderCodeKKD, ImeDisable);
    SetImeMode(cboCompCode, ImeDisable);
    SetImeMode(txtOrderCodeNN, ImeOff);
    SetImeMode(txtOrderChargeEmail, ImeOff);
    for (QWidget *w : {static_cast<QWidget *>(txtOrderName), static_cast<QWidget *>(txtOrderChargeName), static_cast<QWidget *>(cboCompName)})
        SetImeMode(w, ImeHiragana);
    // The choice exists only under the agricultural standards. It starts hidden, and setRuleType
    // brings it out.
    chkUseKKOrderCode->setVisible(false);
    chkUseKKOrderCode->setEnabled(false);
    // clicked comes from the user and not from setChecked, so code that sets the tick itself must
    // call applyOrderCodeBox too.
    connect(chkUseKKOrderCode, &QCheckBox::clicked, this, &frmGyomuInfoBase::applyOrderCodeBox);
    connect(cmdOrder, &QPushButton::clicked, this, &frmGyomuInfoBase::cmdOrder_Click);
    // Puts the two code boxes into a consistent first state before a rule type has been set. It
    // needs both boxes and the check box to exist.
    applyOrderCodeBox();
}

void frmGyomuInfoBase::buildWorkPage(QWidget *page, const QList<QPushButton *> &bunyaButtons, const QList<QPushButton *> &keywordButtons)
{
    const bool v3 = model_.Version() == GyomuVersion::V3;
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    // Unlike the other combo boxes this one is made with false: its value is a position in a fixed
    // list and not a typed text, and eventFilter swallows typed characters to match.
    cboGyomuNaiyo = comboBox("cboGyomuNaiyo", page, false);
    top->addWidget(label(QStringLiteral("主な業務の内容(&Y):"), cboGyomuNaiyo, page, true));
    top->addWidget(cboGyomuNaiyo);
    top->addStretch();
    v->addLayout(top);
    vfaBunyaCode = grid("vfaBunyaCode", 1, page);
    vfaKeyword = grid("vfaKeyword", 1, page);
    auto *lists = new QHBoxLayout;
    lists->addLayout(gridWithButtons(label(QStringLiteral("業務分野コード(&F):"), vfaBunyaCode, page, true), vfaBunyaCode, bunyaButtons));
    lists->addLayout(gridWithButtons(label(QStringLiteral("業務キーワード(&W):"), vfaKeyword, page, true), vfaKeyword, keywordButtons));
    v->addLayout(lists, 1);
    txtGyomuGaiyo = new QPlainTextEdit(page);
    txtGyomuGaiyo->setObjectName(QStringLiteral("txtGyomuGaiyo"));
    txtGyomuGaiyo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(label(QStringLiteral("業務概要(&G):"), txtGyomuGaiyo, page, true));
    v->addWidget(txtGyomuGaiyo, 1);

    // The combo box and the two lists have no number here. The lists' cells get theirs from
    // model_.CodeField in gridCellEdited, and the combo box isn't converted.
    registerField(cboGyomuNaiyo, v3 ? 36 : 35, 0);
    registerField(vfaBunyaCode, v3 ? 37 : 36, 0);
    registerField(vfaKeyword, v3 ? 38 : 37, 0);
    registerField(txtGyomuGaiyo, v3 ? 39 : 38, v3 ? 62 : 57, true);
    SetImeMode(cboGyomuNaiyo, ImeDisable);
    SetImeMode(txtGyomuGaiyo, ImeHiragana);
    cboGyomuNaiyo->installEventFilter(this);
    // The grid pointer is captured by value, so each connection keeps its own list after the loop
    // has ended.
    for (QTableWidget *g : {vfaBunyaCode, vfaKeyword})
        connect(g, &QTableWidget::cellChanged, this, [this, g](int r, int c) { gridCellEdited(g, r, c); });
}

void frmGyomuInfoBase::buildReservePage(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    txtGyomuReserve = new QPlainTextEdit(page);
    txtGyomuReserve->setObjectName(QStringLiteral("txtGyomuReserve"));
    v->addWidget(label(QStringLiteral("予備(&E):"), txtGyomuReserve, page));
    v->addWidget(txtGyomuReserve, 1);
    const bool v3 = model_.Version() == GyomuVersion::V3;
    // The number is registered, but fieldLeft sends this box through ConvertReserveText before the
    // common conversion is reached.
    registerField(txtGyomuReserve, v3 ? 40 : 39, v3 ? 63 : 58);
    SetImeMode(txtGyomuReserve, ImeHiragana);
}

// ---- Fields -------------------------------------------------------------------------------------------

std::optional<QString> frmGyomuInfoBase::fieldHelp(int help) const
{
    // No value at all, as opposed to an empty text, tells the caller that the model has no help to
    // show.
    if (!model_.HasHelp())
        return std::nullopt;
    return model_.Help(help);
}

// Sets the input mode again for controls whose mode depends on more than their creation: the
// dates, and the lists, where the address list goes by its current column. Other fields keep the
// mode given when they were built.
void frmGyomuInfoBase::fieldEntered(QWidget *field)
{
    if (qobject_cast<QDateEdit *>(field) || field == vfaBunyaCode)
        SetImeMode(field, ImeOff);
    else if (field == vfaKeyword)
        SetImeMode(field, ImeHiragana);
    else if (field == vfaGyomuAddress)
        SetImeMode(field, vfaGyomuAddress->currentColumn() == 0 ? ImeOff : ImeHiragana);
}

// Converts a field when it is left. The tests run from special to common: the version's own
// fields, then lists and dates, the reserve text, the fixed combo box, and last the single-text
// fields. Each way out clears the help line, except for a field that was never registered.
void frmGyomuInfoBase::fieldLeft(QWidget *field)
{
    const InfoFieldEvents::Rule *rule = fields_->Find(field);
    if (!rule)
        return;
    // The version comes first so that it can claim a field before the common rules touch it, such
    // as the padded place boxes or the version box that stays as typed.
    if (versionFieldLeft(field)) {
        lblContexts->clear();
        return;
    }
    // Lists were already converted cell by cell as they were edited, and a date edit holds a valid
    // date, so there is nothing left to convert.
    if (qobject_cast<QTableWidget *>(field) || qobject_cast<QDateEdit *>(field)) {
        lblContexts->clear();
        return;
    }
    if (field == txtGyomuReserve) {
        const QString text = txtGyomuReserve->toPlainText();
        if (!text.isEmpty()) {
            // The reserve text is converted as a whole, and its notes are told through their own
            // call and not through convertedWithNotes. An empty text is skipped.
            const ReserveConversion result = model_.ConvertReserveText(text);
            txtGyomuReserve->setPlainText(result.text);
            fields_->TellReserveConversion(result.notes);
        }
        lblContexts->clear();
        return;
    }
    if (field == cboGyomuNaiyo) {
        // The byte rule of the item number: a list position always passes it.
        lblContexts->clear();
        return;
    }
    QString text = BoxText(field);
    // An empty number or contractor code counts as "0". Leaving txtGyomuNo empty therefore sends
    // "0" to Convert, and the box then shows the result.
    if ((field == txtGyomuNo || field == cboCompCode) && text.isEmpty())
        text = QStringLiteral("0");
    if (rule->number > 0) {
        const QString converted = model_.Convert(text, rule->number);
        // Compared with the box and not with text, because text may be the "0" put in for an empty
        // box; the box is rewritten only when the shown value differs.
        if (converted != BoxText(field))
            SetBoxText(field, converted);
        convertedWithNotes();
    } else if (text != BoxText(field)) {
        SetBoxText(field, text);
    }
    lblContexts->clear();
}

bool frmGyomuInfoBase::eventFilter(QObject *watched, QEvent *event)
{
    // The field watcher sees each event first, even one that is swallowed further down; its result
    // isn't used here.
    fields_->Handle(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is let through so that Delete on the numeric keypad works like the
        // main key. Ctrl, Shift or Alt makes the key not plain.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        // Enter is swallowed so that typing can't put a line break into the work outline.
        if (watched == txtGyomuGaiyo && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
        if (watched == cboGyomuNaiyo && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true; // typed characters choose nothing; arrows and the mouse do
        if (key->key() == Qt::Key_Delete && plain) {
            // Delete empties the selected cells but keeps the rows. Each setText raises
            // cellChanged, so gridCellEdited carries the empty text into the model.
            if (watched == vfaGyomuAddress) {
                for (QTableWidgetItem *item : vfaGyomuAddress->selectedItems())
                    item->setText(QString());
                return true;
            }
            if (watched == vfaBunyaCode || watched == vfaKeyword) {
                auto *g = static_cast<QTableWidget *>(watched);
                // In the code lists only the current cell is emptied, and a cell without an item
                // is passed over. The key is consumed either way.
                if (QTableWidgetItem *item = g->currentItem())
                    item->setText(QString());
                return true;
            }
        }
        // The version is asked last, after the shared lists have handled a plain Delete. It still
        // sees other keys of those lists, so its method must test which grid it was given.
        if (auto *g = qobject_cast<QTableWidget *>(watched))
            if (versionGridKey(g, key))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- RuleType and focus -----------------------------------------------------------------------------------

void frmGyomuInfoBase::setRuleType(std::int32_t ruleType)
{
    // The model must have the new type first, because everything below asks it: whether the check
    // box is shown, which code box is used, and what the version changes in applyRuleType.
    model_.setRuleType(ruleType);
    const bool agricultural = model_.IsAgricultural();
    chkUseKKOrderCode->setVisible(agricultural);
    chkUseKKOrderCode->setEnabled(agricultural);
    applyOrderCodeBox();
    applyRuleType();
}

// Shows one of the two order code boxes, as the model decides from the rule type and the tick. The
// hidden box is disabled too, which SetFocusPos relies on when it looks for the other control.
void frmGyomuInfoBase::applyOrderCodeBox()
{
    const bool nn = model_.ShowsNNOrderCode(chkUseKKOrderCode->isChecked());
    txtOrderCodeNN->setEnabled(nn);
    txtOrderCodeNN->setVisible(nn);
    txtOrderCodeKKD->setEnabled(!nn);
    txtOrderCodeKKD->setVisible(!nn);
    // Comes last because enabling a box above may have undone its locked state.
    relockEditModes();
}

void frmGyomuInfoBase::SetFocusPos(std::int32_t &position)
{
    // Turns a position number into a tab and a control name by the version's table. An unknown
    // position, or a tab beyond the last, changes nothing.
    const GyomuFocusTarget target = FindGyomuFocus(model_.Version(), position);
    if (!target.isValid() || target.tab > tabMain->count())
        return;
    // The table counts tabs from 1 and the tab widget from 0, so tab 3 is index 2.
    tabMain->setCurrentIndex(target.tab - 1);
    QWidget *control = findChild<QWidget *>(target.control);
    // A disabled control can't take the focus, so the alternative named in the table is used, if
    // there is one. The enabled state must therefore be settled by setRuleType beforehand.
    if (control && !control->isEnabled() && !target.altControl.isEmpty())
        control = findChild<QWidget *>(target.altControl);
    // The control is only remembered here, not focused. It is null when no child has the name.
    focusTarget_ = control;
}

// ---- Lists and load ---------------------------------------------------------------------------------------

void frmGyomuInfoBase::LoadMasterCombos()
{
    // The lists named here are the same that KeepTypedValues stores to, so a value typed once can
    // be offered at a later opening.
    FillCandidateCombos(this, GyomuInfoModel::CandidateLists(), &GyomuInfoModel::CandidateNames);
}

// Opens the design database, loads the model and shows it. complete stays false if anything in the
// guarded part fails, and the window is filled and settled all the same.
void frmGyomuInfoBase::LoadGyomuInfo()
{
    ui::SeamFeedback feedback(this);
    bool complete = false;
    Ignoring([&] {
        // The design-work record lives in the project folder's design-work data file.
        // The information library may have opened it as the project; else it lies beside the project.
        const QString folder = GetInfoProjectFolder();
        bool opened = true;
        // Compared without regard to case, as Windows file names are. If the project itself is the
        // design file, its open database is used and marked as shared, so the destructor won't
        // close it.
        if (GetInfoProjectPath().endsWith(QStringLiteral("\\design.dt"), Qt::CaseInsensitive)) {
            designDb_ = GetInfoProjectDB();
            sharedDb_ = true;
        } else if (!folder.isEmpty()) {
            // Only a failed opening counts as an error. Without a project folder nothing is
            // opened, opened stays true, and the outcome rests on Load alone.
            designDb_ = OpenGyomuFile(GetInfoWorkspace(), NativePath(folder + QStringLiteral("\\design.dt")), feedback);
            opened = designDb_ != nullptr;
        }
        // Load stands before opened in the condition, so it runs even when the file couldn't be
        // opened and the model is set up in any case.
        complete = model_.Load(designDb_, feedback, cboGyomuNaiyo->count()) && opened;
    });
    // Outside the guarded part, so that the controls show the model's state even after a failed
    // load.
    showRecord();
    settleLoad(complete);
}

// The counterpart of collectRecord: a field added to one has to be added to the other, or its
// value is shown but not saved, or saved without having been shown.
void frmGyomuInfoBase::showRecord()
{
    const GyomuRecord &r = model_.record();
    const QList<QPair<QWidget *, QString>> texts = {
        {txtGyomuNo, r.GyomuNo},           {txtGyomuCode, r.GyomuCode},       {txtGyomuName, r.GyomuName},
        {cboShisetsuName, r.ShisetsuName}, {txtOrderCodeKKD, r.OrderCode},    {txtOrderName, r.OrderName},
        {txtOrderChargeName, r.OrderChargeName}, {txtOrderChargeEmail, r.OrderChargeEmail},
        {cboCompCode, r.CompCode},         {cboCompName, r.CompName},         {txtGyomuGaiyo, r.GyomuGaiyo},
    };
    for (const auto &[field, text] : texts)
        SetBoxText(field, text);
    dtpGyomuBegin->setDate(model_.BeginDate());
    dtpGyomuEnd->setDate(model_.EndDate());
    cboGyomuNaiyo->setCurrentIndex(model_.WorkContentIndex());
    // Twelve boxes in a row, three for each of the four sides: side 2 fills indexes 6, 7 and 8
    // with degrees, minutes and seconds.
    for (int s = 0; s < 4; ++s) {
        const CoordinateParts parts = model_.Boundary(BoundaryBoxSide(s));
        boundaryBoxes[s * 3]->setText(parts.degrees);
        boundaryBoxes[s * 3 + 1]->setText(parts.minutes);
        boundaryBoxes[s * 3 + 2]->setText(parts.seconds);
    }
    // Without stored lines the box isn't touched.
    if (!r.reserveLines.isEmpty())
        txtGyomuReserve->setPlainText(ReserveTextFromLines(r.reserveLines));
    showAddressGrid();
    showCodeGrid(GyomuInfoModel::CodeGrid::Bunya);
    showCodeGrid(GyomuInfoModel::CodeGrid::Keyword);
    // The version's own fields come last, when the shared ones are already filled.
    showVersionRecord();
}

// Brings the controls' values into the model just before saving. Addresses and codes aren't read
// from their lists, because each edit there has already gone into the model.
void frmGyomuInfoBase::collectRecord()
{
    GyomuRecord &r = model_.record();
    const QList<QPair<QString *, QWidget *>> texts = {
        {&r.GyomuNo, txtGyomuNo},           {&r.GyomuCode, txtGyomuCode},       {&r.GyomuName, txtGyomuName},
        {&r.ShisetsuName, cboShisetsuName}, {&r.OrderCode, txtOrderCodeKKD},    {&r.OrderName, txtOrderName},
        {&r.OrderChargeName, txtOrderChargeName}, {&r.OrderChargeEmail, txtOrderChargeEmail},
        {&r.CompCode, cboCompCode},         {&r.CompName, cboCompName},         {&r.GyomuGaiyo, txtGyomuGaiyo},
    };
    for (const auto &[member, field] : texts)
        *member = BoxText(field);
    model_.setBeginDate(dtpGyomuBegin->date());
    model_.setEndDate(dtpGyomuEnd->date());
    model_.setWorkContentIndex(cboGyomuNaiyo->currentIndex());
    // The same index rule as in showRecord; the texts are taken over as they stand in the boxes.
    for (int s = 0; s < 4; ++s)
        model_.setBoundary(BoundaryBoxSide(s), {boundaryBoxes[s * 3]->text(), boundaryBoxes[s * 3 + 1]->text(), boundaryBoxes[s * 3 + 2]->text()});
    model_.setReserveText(txtGyomuReserve->toPlainText());
    collectVersionRecord();
}

// ---- Grids ------------------------------------------------------------------------------------------------

void frmGyomuInfoBase::showAddressGrid(int current)
{
    // Filling raises cellChanged, so the flag goes along to keep gridCellEdited out. A current row
    // of -1 makes no row current.
    ShowInfoPairGrid(vfaGyomuAddress, model_.AddressRows(), &AddressRow::AddrCode, &AddressRow::Addr, fillingGrid_, current);
}

QTableWidget *frmGyomuInfoBase::codeGrid(GyomuInfoModel::CodeGrid which) const
{
    return which == GyomuInfoModel::CodeGrid::Bunya ? vfaBunyaCode : vfaKeyword;
}

void frmGyomuInfoBase::showCodeGrid(GyomuInfoModel::CodeGrid which, int current)
{
    QTableWidget *g = codeGrid(which);
    // Up while the cells are written, so that gridCellEdited doesn't convert and store again what
    // came from the model.
    fillingGrid_ = true;
    const QStringList &rows = model_.Codes(which);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        SetInfoCell(g, r, 0, rows[r]);
    fillingGrid_ = false;
    // The current cell is set after the flag is down, which is harmless because it raises
    // currentCellChanged and not cellChanged. A negative row leaves the current cell alone.
    if (current >= 0)
        g->setCurrentCell(current, 0);
}

// Takes over a cell the user has edited: find its conversion number, convert, write back if
// changed, report, then store in the model.
void frmGyomuInfoBase::gridCellEdited(QTableWidget *grid, int row, int column)
{
    if (fillingGrid_)
        return;
    const bool v3 = model_.Version() == GyomuVersion::V3;
    // 0 means that no number applies, and the text is then taken as typed. For the address list
    // the column decides: version 3 uses 14 for the code and 15 for the address, version 2 uses 17
    // and 18.
    int number = 0;
    if (grid == vfaGyomuAddress)
        number = column == 0 ? (v3 ? 14 : 17) : (v3 ? 15 : 18);
    else if (grid == vfaBunyaCode)
        number = model_.CodeField(GyomuInfoModel::CodeGrid::Bunya);
    else if (grid == vfaKeyword)
        number = model_.CodeField(GyomuInfoModel::CodeGrid::Keyword);
    const QString text = InfoCellText(grid, row, column);
    const QString converted = number ? model_.Convert(text, number) : text;
    if (converted != text) {
        // Without the flag the write would call this method again from within itself.
        fillingGrid_ = true;
        SetInfoCell(grid, row, column, converted);
        fillingGrid_ = false;
    }
    if (number)
        convertedWithNotes();
    if (grid == vfaGyomuAddress)
        model_.setAddressCell(row, column, converted);
    else if (grid == vfaBunyaCode)
        model_.setCode(GyomuInfoModel::CodeGrid::Bunya, row, converted);
    else if (grid == vfaKeyword)
        model_.setCode(GyomuInfoModel::CodeGrid::Keyword, row, converted);
}

// ---- Pickers ----------------------------------------------------------------------------------------------

void frmGyomuInfoBase::cmdAddAddress_Click()
{
    showPendingNotice();
    // The picker hands back addresses through the callback, and each one is added and shown at
    // once by mSelectAddr_Selected. The preset comes from the model.
    pickers_.AddAddresses(vfaGyomuAddress, model_.AddressPickerPreset(),
                          [this](const QString &code, const QString &name) { mSelectAddr_Selected(code, name); });
}

void frmGyomuInfoBase::mSelectAddr_Selected(const QString &code, const QString &name)
{
    // Adding happens first as the argument; the row it returns is then made current in the redrawn
    // list.
    showAddressGrid(model_.AddPickedAddress(code, name));
}

void frmGyomuInfoBase::cmdEditAddress_Click()
{
    showPendingNotice();
    const int row = vfaGyomuAddress->currentRow();
    // Must come before AddressRows is indexed, as the row is -1 when no cell is current.
    if (!InfoRowChosen(this, model_.IsAddressRow(row), InfoRowCommand::Edit))
        return;
    if (const std::optional<AddressRow> picked = pickers_.EditAddress(vfaGyomuAddress, model_.AddressRows()[row])) {
        const bool v3 = model_.Version() == GyomuVersion::V3;
        // Picked texts use the same numbers as typed ones in gridCellEdited, so a picked and a
        // typed address end up in the same form.
        model_.setAddressCell(row, 0, model_.Convert(picked->AddrCode, v3 ? 14 : 17));
        model_.setAddressCell(row, 1, model_.Convert(picked->Addr, v3 ? 15 : 18));
        showAddressGrid(row);
    }
}

void frmGyomuInfoBase::cmdDelAddress_Click()
{
    showPendingNotice();
    const int row = vfaGyomuAddress->currentRow();
    if (!InfoRowChosen(this, model_.IsAddressRow(row), InfoRowCommand::Delete))
        return;
    model_.DeleteAddressRow(row);
    // Redrawn without a current row, because the rows after the deleted one have moved up.
    showAddressGrid();
}

// Expects a code that is already converted. A negative row from the model means nothing was added,
// and the list isn't redrawn.
void frmGyomuInfoBase::AddFieldCode(const QString &code)
{
    const int row = model_.AddCode(GyomuInfoModel::CodeGrid::Bunya, code);
    if (row >= 0)
        showCodeGrid(GyomuInfoModel::CodeGrid::Bunya, row);
}

void frmGyomuInfoBase::AddKeyword(const QString &keyword)
{
    const int row = model_.AddCode(GyomuInfoModel::CodeGrid::Keyword, keyword);
    if (row >= 0)
        showCodeGrid(GyomuInfoModel::CodeGrid::Keyword, row);
}

namespace {

// The picker of the project's family, made at its first use.
template <class Tecris, class Agricultural, class Picker>
CodePickerForm *FamilyPicker(Picker *&picker, bool agricultural, QWidget *owner)
{
    // The kind of picker is fixed when it is first made and the flag isn't looked at again, so the
    // rule type has to be set before the first use. The new picker goes into the caller's member
    // and is handed to the owner window.
    if (!picker) {
        if (agricultural)
            picker = new Agricultural(GetInfoWorkspace(), owner);
        else
            picker = new Tecris(GetInfoWorkspace(), owner);
    }
    return picker;
}

} // namespace

// Picks a field code or keyword, either as a new row or in place of the current one. Both lists
// share this course; only the picker, its presets and the conversion number differ.
void frmGyomuInfoBase::editCode(GyomuInfoModel::CodeGrid which, bool appendNew)
{
    showPendingNotice();
    const bool bunya = which == GyomuInfoModel::CodeGrid::Bunya;
    QTableWidget *g = codeGrid(which);
    const int row = g->currentRow();
    // A new row needs no current one, so only replacing is refused. This also guards the indexing
    // of Codes further down.
    if (!appendNew && !model_.IsCodeRow(which, row)) {
        ui::MsgBox(QStringLiteral("行を選択してください。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    const bool agricultural = model_.IsAgricultural();
    CodePickerForm *picker = bunya ? FamilyPicker<frmSelectBunya, frmSelectNNBunya>(bunyaPicker_, agricultural, this)
                                   : FamilyPicker<frmSelectKeyword, frmSelectNNKeyword>(keywordPicker_, agricultural, this);
    // The picker must have its code database before it is preset and shown. If the opening fails
    // the command ends and the list is unchanged.
    if (!picker->OpenDatabaseFor(this, agricultural ? GetNNCodePath() : GetTecrisCodePath()))
        return;
    const QString preset = appendNew ? QString() : model_.Codes(which)[row];
    // The picker is kept between uses. Without this reset, closing it without a choice could be
    // taken for the choice made last time.
    picker->setSelected(false);
    // For field codes the selected name is cleared and only the code preset. Since the casts to
    // the common picker type hide these setters, they are called on the members FamilyPicker has
    // just filled.
    if (bunya)
        bunyaPicker_->setSelectBunya(QString()), bunyaPicker_->setSelectCode(preset);
    else
        keywordPicker_->setSelectKeyword(preset);
    picker->exec();
    if (!picker->Selected())
        return;
    const QString chosen =
        model_.Convert(bunya ? bunyaPicker_->SelectCode() : keywordPicker_->SelectKeyword(), model_.CodeField(which));
    // Appending goes through AddCode, where the model may decline the row; replacing writes
    // straight into the row, which was checked above.
    if (appendNew) {
        bunya ? AddFieldCode(chosen) : AddKeyword(chosen);
        return;
    }
    model_.setCode(which, row, chosen);
    showCodeGrid(which, row);
}

void frmGyomuInfoBase::cmdOrder_Click()
{
    showPendingNotice();
    // The agricultural order list is used only while the check box is off. Ticking it goes back to
    // the common codes even under the agricultural standards.
    const bool agricultural = model_.IsAgricultural() && !chkUseKKOrderCode->isChecked();
    const std::optional<InfoOrderChoice> chosen = pickers_.ChooseOrder(
        agricultural, [this](frmSelectOrder &picker) { picker.setSelectCodeKKD(txtOrderCodeKKD->text()); }, txtOrderCodeNN->text());
    if (!chosen)
        return;
    // Both boxes are filled, including the hidden one, so that a later change of the check box
    // shows the code belonging to the same organisation.
    txtOrderCodeKKD->setText(chosen->kkd);
    txtOrderCodeNN->setText(chosen->nn);
    // 54 and 49 are the numbers the name box is registered with in buildOrdererPage; the two
    // places must stay the same.
    txtOrderName->setText(model_.Convert(chosen->name, model_.Version() == GyomuVersion::V3 ? 54 : 49));
}

// ---- Read-in ----------------------------------------------------------------------------------------------

void frmGyomuInfoBase::cmdReadFileT_Click()
{
    // The reader lives only for this call and works on the window itself, through the PutReadIn
    // and AddReadIn methods below.
    GyomuReadIn readIn(*this);
    readIn.ReadTecrisFile();
}

void frmGyomuInfoBase::cmdReadFileC_Click()
{
    GyomuReadIn readIn(*this);
    readIn.ReadCorinsFile();
}

// Values read from a file pass the same conversion and notice as typed ones. The caller gives the
// field number, which has to fit the window's version.
QString frmGyomuInfoBase::ConvertReadInField(const QString &text, int field)
{
    const QString converted = model_.Convert(text, field);
    convertedWithNotes();
    return converted;
}

void frmGyomuInfoBase::PutReadInText(const QString &control, const QString &text)
{
    // Controls are found by object name. A name this version doesn't have is passed over silently,
    // so one reader can serve both windows.
    if (QWidget *field = findChild<QWidget *>(control))
        SetBoxText(field, text);
}

void frmGyomuInfoBase::PutReadInDate(const QString &control, const QDate &date)
{
    // The search asks for a date edit of that name; a control of another type isn't found and
    // nothing is set.
    if (auto *picker = findChild<QDateEdit *>(control))
        picker->setDate(date);
}

void frmGyomuInfoBase::AddReadInAddress(const QString &code, const QString &name)
{
    // The row goes straight into the record's address list and not through AddPickedAddress.
    // Nothing is converted here, so the texts must arrive in their final form.
    showAddressGrid(AddAddressRow(model_.record().addresses, code, name));
}

bool frmGyomuInfoBase::SelectReadInWorkContent(const QString &name)
{
    // The whole text has to match an item. Otherwise the present choice is kept, and false lets
    // the reader know.
    const int index = cboGyomuNaiyo->findText(name, Qt::MatchExactly);
    if (index < 0)
        return false;
    cboGyomuNaiyo->setCurrentIndex(index);
    return true;
}

// ---- OK ----------------------------------------------------------------------------------------------------

bool frmGyomuInfoBase::leaveFocusedFormControl(QWidget *focused) { return boundary_->LeaveBox(focused); }

// Works from the boxes and not from the record, which still holds the older values until
// SaveRecord collects them.
QString frmGyomuInfoBase::SaveQuestion() const { return GyomuBoundaryRanges(model_.Version(), BoundaryBoxTexts()); }

bool frmGyomuInfoBase::SaveRecord(ui::Feedback &feedback)
{
    // Collecting has to come first, because Save writes the model and knows nothing of the
    // controls.
    collectRecord();
    return model_.Save(GetInfoWorkspace(), designDb_, feedback, windowTitle());
}

void frmGyomuInfoBase::KeepTypedValues()
{
    // The master is made writable just for this call. The lists are those that LoadMasterCombos
    // fills from.
    WithWritableInfoMaster(InfoMaster::Design,
                           [this] { KeepTypedCandidates(this, GyomuInfoModel::CandidateLists(), &GyomuInfoModel::AddCandidateValue); });
}

// ---- Boundary boxes ---------------------------------------------------------------------------------------

BoundaryTexts frmGyomuInfoBase::BoundaryBoxTexts() const { return boundary_->Texts(); }

// Refreshes the caution line from the boxes as they stand. It reads nothing from the model, so it
// can be called before anything is collected.
void frmGyomuInfoBase::CheckBoundaryOrder() { boundary_->ShowCaution(); }

} // namespace dt
