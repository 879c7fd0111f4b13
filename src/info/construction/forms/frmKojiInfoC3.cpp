// The window's frame, its five field pages, load, OK and Cancel. The route page is in
// frmKojiInfoC3Routes.cpp. Plain Qt layouts: the window has no designed geometry but its least size.
#include "info/construction/forms/frmKojiInfoC3.h"

#include "common/PointerGuard.h"
#include "common/basComboBox.h"
#include "common/basErrTrap.h"
#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/inputs/mdlFunctions.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectAnkenNo.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

const QString kCaption = QStringLiteral("工事情報");
// The labels of the fields a delivery must fill in, and the footer's square.
const QColor kRequiredColour(0x80, 0x00, 0x00);

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, bool required = false)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    if (required) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kRequiredColour);
        l->setPalette(p);
    }
    return l;
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *lineEdit(const char *name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox *comboBox(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QTableWidget *grid(const char *name, int columns, QWidget *parent)
{
    auto *g = new QTableWidget(0, columns, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The text of a combo box or line edit, and setting it.
QString fieldText(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(field))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        return p->toPlainText();
    return QString();
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        c->setEditText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(field))
        p->setPlainText(text);
}

QLineEdit *editOf(QWidget *field)
{
    if (auto *c = qobject_cast<QComboBox *>(field))
        return c->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

// Key filters of the fields: a byte limit, digits and point, signed whole numbers.
void limitBytes(QWidget *field, int limit)
{
    if (QLineEdit *e = editOf(field))
        AttachKeyFilter(e, [limit](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), limit, key); });
}

void digitsPointBytes(QWidget *field, int limit)
{
    if (QLineEdit *e = editOf(field))
        AttachKeyFilter(e, [limit](QLineEdit *box, int &key) {
            FilterDigitPointKey(key);
            if (key == 13)
                key = 0; // Enter is no character of a line edit
            if (key)
                LimitKeyByBytes(box->text(), limit, key);
        });
}

} // namespace

frmKojiInfoC3::frmKojiInfoC3(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKojiInfoC3"));
    setWindowTitle(kCaption);
    setModal(true);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(10);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &frmKojiInfoC3::FinishKojiInfoSave);
    tmrConvStringMessage = new QTimer(this);
    tmrConvStringMessage->setInterval(10);
    tmrConvStringMessage->setSingleShot(true);
    connect(tmrConvStringMessage, &QTimer::timeout, this, [] { ShowConversionNotice(nullptr, false); });

    // Header: the applied standard.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("適用要領 :"), this));
    txtStandardTypeName = lineEdit("txtStandardTypeName", 0, this);
    txtStandardTypeName->setReadOnly(true);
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
    const QString captions[] = {QStringLiteral("工事件名等1"), QStringLiteral("工事件名等2"), QStringLiteral("場所情報/施設情報"),
                                QStringLiteral("水系-路線情報"), QStringLiteral("発注者/請負者"), QStringLiteral("その他")};
    QWidget *pages[6];
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget(tabMain);
        tabMain->addTab(pages[i], captions[i]);
    }
    buildPage1(pages[0]);
    buildPage2(pages[1]);
    buildPage3(pages[2]);
    buildPage4(pages[3]);
    buildPage5(pages[4]);
    buildPage6(pages[5]);
    lblContexts = new QLabel(this);
    lblContexts->setObjectName(QStringLiteral("lblContexts"));
    lblContexts->setWordWrap(true);
    lblContexts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblContexts->setMinimumHeight(lblContexts->fontMetrics().lineSpacing() * 3 + 8);
    lblContexts->setFrameShape(QFrame::StyledPanel);

    auto *footer = new QWidget(this);
    buildFooter(footer);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabMain, 1);
    layout->addWidget(lblContexts);
    layout->addWidget(footer);

    for (QWidget *field : fields_.keys()) {
        field->installEventFilter(this);
        if (QLineEdit *e = editOf(field); e && e != field)
            e->installEventFilter(this);
    }

    // Load: size and place, the fixed and candidate lists, the record, the caution, the header.
    Ignoring([&] {
        FitClientArea(this, 7680, 5835);
        adjustSize();
        CenterFormInWorkArea(this, 2, 4);
    });
    edit_ = false;
    lblContexts->clear();
    Ignoring([&] { FillFixedLists(); });
    Ignoring([&] { FillCandidateLists(); });
    LoadKojiInfo();
    Ignoring([&] { ShowBoundaryCaution(); });
    Ignoring([&] { txtStandardTypeName->setText(GetRuleName()); });
}

frmKojiInfoC3::~frmKojiInfoC3() = default;

// ---- Pages ------------------------------------------------------------------------------------------

void frmKojiInfoC3::buildPage1(QWidget *page)
{
    auto *g = new QGridLayout(page);
    cboKojiNendo = comboBox("cboKojiNendo", page);
    txtKojiNo = lineEdit("txtKojiNo", 127, page);
    lblKojiNo = label(QStringLiteral("工事番号(&N):"), txtKojiNo, page, true);
    cmdAnkenNo = button(QStringLiteral("案件番号の入力(&L)..."), "cmdAnkenNo", page);
    txtKojiName = lineEdit("txtKojiName", 254, page);
    cboCorinsVer = comboBox("cboCorinsVer", page);
    cboKojiBunya = comboBox("cboKojiBunya", page);
    cboKojiGyosyu = comboBox("cboKojiGyosyu", page);
    vfaKojiKosyu = grid("vfaKojiKosyu", 2, page);
    vfaKojiKosyu->setColumnWidth(0, TwipsToPixelsX(2650));
    cmdAddKosyu = button(QStringLiteral("追加(&A)..."), "cmdAddKosyu", page);
    cmdEditKosyu = button(QStringLiteral("編集(&S)..."), "cmdEditKosyu", page);
    cmdDelKosyu = button(QStringLiteral("削除(&D) "), "cmdDelKosyu", page);

    g->addWidget(label(QStringLiteral("発注年度(&Y):"), cboKojiNendo, page, true), 0, 0);
    g->addWidget(cboKojiNendo, 0, 1);
    g->addWidget(lblKojiNo, 1, 0);
    auto *number = new QHBoxLayout;
    number->addWidget(txtKojiNo, 1);
    number->addWidget(cmdAnkenNo);
    g->addLayout(number, 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事名称(&K):"), txtKojiName, page, true), 2, 0);
    g->addWidget(txtKojiName, 2, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事実績システムバージョン番号(&V):"), cboCorinsVer, page, true), 3, 0);
    g->addWidget(cboCorinsVer, 3, 1);
    g->addWidget(label(QStringLiteral("工事分野(&E):"), cboKojiBunya, page, true), 4, 0);
    g->addWidget(cboKojiBunya, 4, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事業種(&G):"), cboKojiGyosyu, page, true), 5, 0);
    g->addWidget(cboKojiGyosyu, 5, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工種-工法型式(&I):"), vfaKojiKosyu, page, true), 6, 0, Qt::AlignTop);
    g->addWidget(vfaKojiKosyu, 6, 1, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddKosyu);
    buttons->addWidget(cmdEditKosyu);
    buttons->addWidget(cmdDelKosyu);
    buttons->addStretch();
    g->addLayout(buttons, 6, 4);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);

    registerField(cboKojiNendo, 1, 17);
    registerField(txtKojiNo, 2, 18, true);
    registerField(txtKojiName, 3, 19, true);
    registerField(cboCorinsVer, 4, 20);
    registerField(cboKojiBunya, 6, 21);
    registerField(cboKojiGyosyu, 7, 22);
    registerField(vfaKojiKosyu, 8, 0);
    digitsPointBytes(cboKojiNendo, 4);
    limitBytes(txtKojiNo, 127);
    limitBytes(txtKojiName, 254);
    digitsPointBytes(cboCorinsVer, 12);
    limitBytes(cboKojiBunya, 32);
    limitBytes(cboKojiGyosyu, 32);
    txtKojiNo->installEventFilter(this); // double-click: the case number dialog

    connect(cmdAnkenNo, &QPushButton::clicked, this, &frmKojiInfoC3::cmdAnkenNo_Click);
    connect(cmdAddKosyu, &QPushButton::clicked, this, &frmKojiInfoC3::cmdAddKosyu_Click);
    connect(cmdEditKosyu, &QPushButton::clicked, this, &frmKojiInfoC3::cmdEditKosyu_Click);
    connect(cmdDelKosyu, &QPushButton::clicked, this, &frmKojiInfoC3::cmdDelKosyu_Click);
    connect(vfaKojiKosyu, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaKojiKosyu, r, c); });
    connect(vfaKojiKosyu, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { SetImeMode(vfaKojiKosyu, column == 0 ? ImeOff : ImeOn); });
}

void frmKojiInfoC3::buildPage2(QWidget *page)
{
    auto *g = new QGridLayout(page);
    vfaKojiAddress = grid("vfaKojiAddress", 2, page);
    vfaKojiAddress->setColumnWidth(0, TwipsToPixelsX(700));
    cmdAddAddress = button(QStringLiteral("追加(&A)..."), "cmdAddAddress", page);
    cmdEditAddress = button(QStringLiteral("編集(&S)..."), "cmdEditAddress", page);
    cmdDelAddress = button(QStringLiteral("削除(&L) "), "cmdDelAddress", page);
    dtpKojiBegin = new QDateEdit(page);
    dtpKojiBegin->setObjectName(QStringLiteral("dtpKojiBegin"));
    dtpKojiEnd = new QDateEdit(page);
    dtpKojiEnd->setObjectName(QStringLiteral("dtpKojiEnd"));
    for (QDateEdit *d : {dtpKojiBegin, dtpKojiEnd}) {
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setCalendarPopup(true);
    }
    txtKojiNaiyo = new QPlainTextEdit(page);
    txtKojiNaiyo->setObjectName(QStringLiteral("txtKojiNaiyo"));
    txtKojiNaiyo->setTabChangesFocus(true);
    cboKojiPlace = comboBox("cboKojiPlace", page);

    auto *addressLabel = new QVBoxLayout;
    addressLabel->addWidget(label(QStringLiteral("住所情報(&J):"), vfaKojiAddress, page, true));
    addressLabel->addWidget(label(QStringLiteral("(住所コード/住所)"), nullptr, page));
    addressLabel->addStretch();
    g->addLayout(addressLabel, 0, 0);
    g->addWidget(vfaKojiAddress, 0, 1, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddAddress);
    buttons->addWidget(cmdEditAddress);
    buttons->addWidget(cmdDelAddress);
    buttons->addStretch();
    g->addLayout(buttons, 0, 4);
    g->addWidget(label(QStringLiteral("工期開始日(&B):"), dtpKojiBegin, page, true), 1, 0);
    g->addWidget(dtpKojiBegin, 1, 1);
    g->addWidget(label(QStringLiteral("工期終了日(&E):"), dtpKojiEnd, page, true), 2, 0);
    g->addWidget(dtpKojiEnd, 2, 1);
    g->addWidget(label(QStringLiteral("工事内容(&N):"), txtKojiNaiyo, page, true), 3, 0, Qt::AlignTop);
    g->addWidget(txtKojiNaiyo, 3, 1, 1, 4);
    g->addWidget(label(QStringLiteral("工事箇所(&P):"), cboKojiPlace, page), 4, 0);
    g->addWidget(cboKojiPlace, 4, 1, 1, 4);
    g->setColumnStretch(2, 1);
    g->setRowStretch(0, 2);
    g->setRowStretch(3, 1);

    registerField(vfaKojiAddress, 9, 0);
    registerField(dtpKojiBegin, 10, 0);
    registerField(dtpKojiEnd, 11, 0);
    registerField(txtKojiNaiyo, 12, 29, true);
    registerField(cboKojiPlace, 5, 0);
    limitBytes(cboKojiPlace, 128);

    connect(cmdAddAddress, &QPushButton::clicked, this, &frmKojiInfoC3::cmdAddAddress_Click);
    connect(cmdEditAddress, &QPushButton::clicked, this, &frmKojiInfoC3::cmdEditAddress_Click);
    connect(cmdDelAddress, &QPushButton::clicked, this, &frmKojiInfoC3::cmdDelAddress_Click);
    connect(vfaKojiAddress, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaKojiAddress, r, c); });
    connect(vfaKojiAddress, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { SetImeMode(vfaKojiAddress, column == 0 ? ImeOff : ImeOn); });
}

void frmKojiInfoC3::buildPage3(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    const auto section = [page](const QString &caption) {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(caption, page));
        auto *line = new QFrame(page);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        h->addWidget(line, 1);
        return h;
    };
    v->addLayout(section(QStringLiteral("場所情報 ")));

    auto *g = new QGridLayout;
    cboLand = comboBox("cboLand", page);
    g->addWidget(label(QStringLiteral("測地系(&L):"), cboLand, page, true), 0, 0);
    g->addWidget(cboLand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("「00」 : 日本測地系 、 「01」 : 世界測地系(日本測地系2000)"), page), 0, 2, 1, 7);

    g->setColumnStretch(2, 1);
    v->addLayout(g);

    boundary_ = new BoundaryBoxes(kBoundaryBoxesC3, page);
    boundary_->setConverter([](const QString &text, int item) { return ConvertKojiFieldC3(text, item); });
    boundaryBoxes = boundary_->Boxes();
    cmdRectService = boundary_->cmdRectService;
    cmdRectPaste = boundary_->cmdRectPaste;
    cmdResetKyokai = boundary_->cmdResetKyokai;
    lblCaution = boundary_->lblCaution;
    v->addWidget(boundary_);
    connect(boundary_, &BoundaryBoxes::BoxEntered, this, [this](int description) {
        if (HasKojiFieldDescriptions(model_.RuleType()))
            lblContexts->setText(model_.Description(description));
    });
    connect(boundary_, &BoundaryBoxes::BoxLeft, lblContexts, &QLabel::clear);
    connect(boundary_, &BoundaryBoxes::Converted, this, &frmKojiInfoC3::convertedWithNotes);

    v->addLayout(section(QStringLiteral("施設情報 ")));
    auto *facility = new QHBoxLayout;
    cboShisetsuName = comboBox("cboShisetsuName", page);
    facility->addWidget(label(QStringLiteral("施設名称(&I):"), cboShisetsuName, page));
    facility->addWidget(cboShisetsuName, 1);
    v->addLayout(facility);
    v->addStretch();

    registerField(cboLand, 13, 30);
    digitsPointBytes(cboLand, 2);
    registerField(cboShisetsuName, 26, 63);
    boundary_->setNeighbours(cboLand, cboShisetsuName);
}

void frmKojiInfoC3::buildPage5(QWidget *page)
{
    auto *g = new QGridLayout(page);
    auto *orderer = new QLabel(QStringLiteral("発注者"), page);
    g->addWidget(orderer, 0, 0, 1, 2);
    chkUseKKOrderCode = new QCheckBox(QStringLiteral("CORINS の発注者コードを使用(&F)"), page);
    chkUseKKOrderCode->setObjectName(QStringLiteral("chkUseKKOrderCode"));
    txtOrderCodeKKC = lineEdit("txtOrderCodeKKC", 8, page);
    txtOrderCodeNN = lineEdit("txtOrderCodeNN", 8, page);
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
    code->addWidget(txtOrderCodeKKC);
    code->addWidget(txtOrderCodeNN);
    code->addWidget(cmdOrder);
    code->addWidget(chkUseKKOrderCode);
    code->addStretch();
    g->addWidget(label(QStringLiteral("コード(&O):"), txtOrderCodeKKC, page, true), 1, 0);
    g->addLayout(code, 1, 1);
    g->addWidget(label(QStringLiteral("大分類(&L):"), txtOrderL, page, true), 2, 0);
    g->addWidget(txtOrderL, 2, 1);
    g->addWidget(label(QStringLiteral("中分類(&M):"), txtOrderM, page, true), 3, 0);
    g->addWidget(txtOrderM, 3, 1);
    g->addWidget(label(QStringLiteral("小分類(&S):"), txtOrderS, page, true), 4, 0);
    g->addWidget(txtOrderS, 4, 1);
    g->addWidget(label(QStringLiteral("発注者名(&N):"), txtOrderName, page), 5, 0);
    g->addWidget(txtOrderName, 5, 1);
    g->addWidget(label(QStringLiteral("担当者名(&P):"), txtOrderChargeName, page), 6, 0);
    g->addWidget(txtOrderChargeName, 6, 1);
    lblOrderChargeEmail = label(QStringLiteral("E-m&ail :"), txtOrderChargeEmail, page);
    lblOrderChargeEmail->setObjectName(QStringLiteral("lblOrderChargeEmail"));
    lblOrderChargeEmail->setCursor(Qt::PointingHandCursor);
    lblOrderChargeEmail->installEventFilter(this);
    g->addWidget(lblOrderChargeEmail, 7, 0);
    g->addWidget(txtOrderChargeEmail, 7, 1);
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    g->addWidget(line, 8, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("請負者"), page), 9, 0, 1, 2);
    lblCompCode = label(QStringLiteral("コード(&K):"), cboCompCode, page);
    g->addWidget(lblCompCode, 10, 0);
    g->addWidget(cboCompCode, 10, 1);
    g->addWidget(label(QStringLiteral("請負者名(&G):"), cboCompName, page, true), 11, 0);
    g->addWidget(cboCompName, 11, 1);
    g->setRowStretch(12, 1);

    registerField(txtOrderCodeKKC, 34, 67, true);
    registerField(txtOrderCodeNN, 34, 67, true);
    registerField(txtOrderL, 35, 64, true);
    registerField(txtOrderM, 36, 65, true);
    registerField(txtOrderS, 37, 66, true);
    registerField(txtOrderName, 38, -1, true);
    registerField(txtOrderChargeName, 42, -1, true);
    registerField(txtOrderChargeEmail, 43, -1, true);
    registerField(cboCompCode, 39, 69);
    registerField(cboCompName, 40, 68);
    AttachKeyFilter(cboCompCode->lineEdit(), [](QLineEdit *box, int &key) { FilterSignedIntegerKey(box, key); });

    connect(chkUseKKOrderCode, &QCheckBox::clicked, this, &frmKojiInfoC3::applyOrderCodeBox);
    connect(cmdOrder, &QPushButton::clicked, this, &frmKojiInfoC3::cmdOrder_Click);
}

void frmKojiInfoC3::buildPage6(QWidget *page)
{
    auto *g = new QGridLayout(page);
    txtKojiReserve = new QPlainTextEdit(page);
    txtKojiReserve->setObjectName(QStringLiteral("txtKojiReserve"));
    g->addWidget(label(QStringLiteral("予備(&E):"), txtKojiReserve, page), 0, 0, Qt::AlignTop);
    g->addWidget(txtKojiReserve, 0, 1);
    registerField(txtKojiReserve, 44, 0);
}

void frmKojiInfoC3::buildFooter(QWidget *panel)
{
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    auto *square = new QFrame(panel);
    square->setFixedSize(10, 10);
    square->setAutoFillBackground(true);
    QPalette p = square->palette();
    p.setColor(QPalette::Window, kRequiredColour);
    square->setPalette(p);
    h->addWidget(square);
    h->addWidget(new QLabel(QStringLiteral("は提出時の必須記入項目です"), panel));
    h->addStretch();
    cmdReadFileC = button(QStringLiteral("&CORINS..."), "cmdReadFileC", panel);
    cmdReadFileT = button(QStringLiteral("&TECRIS..."), "cmdReadFileT", panel);
    cmdOK = button(QStringLiteral("OK"), "cmdOK", panel);
    cmdCancel = button(QStringLiteral("キャンセル"), "cmdCancel", panel);
    for (QPushButton *b : {cmdReadFileC, cmdReadFileT, cmdOK, cmdCancel})
        h->addWidget(b);
    // Reading registration files comes with a later version: the buttons say so.
    const auto notYet = [this](const QString &kind) {
        showPendingNotice();
        ui::MsgBox(QStringLiteral("この版では %1 ファイルからの読み込みはまだできません。").arg(kind), kCaption, ui::Icon::Information,
                   ui::Buttons::Ok, 0, this);
    };
    connect(cmdReadFileC, &QPushButton::clicked, this, [notYet] { notYet(QStringLiteral("CORINS")); });
    connect(cmdReadFileT, &QPushButton::clicked, this, [notYet] { notYet(QStringLiteral("TECRIS")); });
    connect(cmdOK, &QPushButton::clicked, this, &frmKojiInfoC3::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKojiInfoC3::cmdCancel_Click);
    // Buttons that take over a pending conversion notice when they get the focus.
    for (QPushButton *b : {cmdOK, cmdReadFileC, cmdOrder, cmdAddKosyu, cmdEditKosyu, cmdDelKosyu, cmdAddAddress, cmdEditAddress,
                           cmdDelAddress, cmdAddRosen, cmdDelRosen, cmdAddKasenCode, cmdDelKasenCode, cmdAddLRCode, cmdDelLRCode,
                           cmdAddSokuten, cmdDelSokuten, cmdAddKyorihyo, cmdDelKyorihyo, cmdResetKyokai})
        if (b)
            b->installEventFilter(this);
}

// ---- Fields -----------------------------------------------------------------------------------------

void frmKojiInfoC3::registerField(QWidget *field, int description, int item, bool selectAll)
{
    fields_.insert(field, FieldRule{description, item, selectAll});
}

void frmKojiInfoC3::fieldEntered(QWidget *field)
{
    const auto rule = fields_.constFind(field);
    if (rule == fields_.constEnd())
        return;
    if (HasKojiFieldDescriptions(model_.RuleType()))
        lblContexts->setText(model_.Description(rule->description));
    if (rule->selectAll)
        QTimer::singleShot(0, field, [field] { SelectAllText(field); });
    if (qobject_cast<QDateEdit *>(field) || qobject_cast<QTableWidget *>(field) == vfaKasenCode
        || qobject_cast<QTableWidget *>(field) == vfaLRCode)
        SetImeMode(field, ImeOff);
    else if (field == vfaKojiKosyu || field == vfaKojiAddress)
        SetImeMode(field, static_cast<QTableWidget *>(field)->currentColumn() == 0 ? ImeOff : ImeOn);
}

void frmKojiInfoC3::convertedWithNotes()
{
    if (!GetConversionMessages().isEmpty())
        tmrConvStringMessage->start();
}

void frmKojiInfoC3::fieldLeft(QWidget *field)
{
    const auto rule = fields_.constFind(field);
    if (rule == fields_.constEnd())
        return;
    if (auto *g = qobject_cast<QTableWidget *>(field)) {
        gridLeft(g);
        return;
    }
    if (field == txtKojiReserve) {
        const KojiInfoC3Model::ReserveResult result = KojiInfoC3Model::ConvertReserveText(txtKojiReserve->toPlainText());
        if (!txtKojiReserve->toPlainText().isEmpty())
            txtKojiReserve->setPlainText(result.text);
        if (!result.notes.isEmpty())
            ui::MsgBox(QStringLiteral("要領・基準(案)に沿わない文字が入力されたため自動変換されました。\r\n\r\n詳細:\r\n") + result.notes,
                       QStringLiteral("文字の自動変換"), ui::Icon::Information, ui::Buttons::Ok, 0, this);
        lblContexts->clear();
        return;
    }
    const QString text = fieldText(field);
    QString converted = text;
    if (field == cboKojiPlace)
        converted = ConvertText(text, ConvertTypeOption::WideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal, false);
    else if (rule->item > 0)
        converted = ConvertKojiFieldC3(text, rule->item);
    if (field == cboKojiPlace || rule->item > 0) {
        if (converted != text)
            setFieldText(field, converted);
        convertedWithNotes();
    }
    if (field == cboKojiRosen || field == cboDivision) {
        if (RouteEntry *route = model_.Current())
            (field == cboKojiRosen ? route->Rosen : route->RoadDivision) = fieldText(field);
    }
    lblContexts->clear();
}

bool frmKojiInfoC3::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // A combo box's line edit speaks for the combo box.
    QWidget *field = widget;
    if (widget && !fields_.contains(widget))
        if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()); combo && fields_.contains(combo))
            field = combo;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto *b = qobject_cast<QPushButton *>(watched)) {
            Q_UNUSED(b);
            storePendingNotice();
        } else if (fields_.contains(field)) {
            fieldEntered(field);
        }
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && fields_.contains(field)) {
            // A grid's cell editor takes the focus from its grid without leaving it, and a combo box
            // and its edit part are one field.
            const QWidget *now = QApplication::focusWidget();
            if (!(now && (now == field || field->isAncestorOf(now))))
                fieldLeft(field);
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((watched == txtKojiNaiyo) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
        if (watched == vfaKojiKosyu || watched == vfaKojiAddress) {
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                if (watched == vfaKojiKosyu)
                    cmdDelKosyu_Click();
                else
                    for (QTableWidgetItem *item : vfaKojiAddress->selectedItems())
                        item->setText(QString());
                return true;
            }
        }
        if (watched == vfaPlaceSokuten || watched == vfaPlaceKyorihyo || watched == vfaKasenCode || watched == vfaLRCode)
            return routeGridKey(static_cast<QTableWidget *>(watched), key);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == txtKojiNo && cmdAnkenNo->isEnabled()) {
            cmdAnkenNo_Click();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == lblOrderChargeEmail && !txtOrderChargeEmail->text().isEmpty())
            Ignoring([&] { OpenMailTo(txtOrderChargeEmail->text(), this); });
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Conversion notice --------------------------------------------------------------------------------

void frmKojiInfoC3::storePendingNotice()
{
    pendingNotice_ = tmrConvStringMessage->isActive();
    tmrConvStringMessage->stop();
}

void frmKojiInfoC3::showPendingNotice()
{
    if (pendingNotice_) {
        pendingNotice_ = false;
        ShowConversionNotice(nullptr, false);
    }
}

// ---- RuleType and focus -------------------------------------------------------------------------------

void frmKojiInfoC3::setRuleType(std::int32_t ruleType)
{
    model_.setRuleType(ruleType);
    const bool agricultural = model_.IsAgricultural();
    lblCompCode->setPalette(QPalette());
    chkUseKKOrderCode->setEnabled(agricultural);
    chkUseKKOrderCode->setVisible(agricultural);
    applyOrderCodeBox();
    lblKojiNo->setText(model_.NumberLabel());
    txtKojiNo->setFixedWidth(TwipsToPixelsX(model_.NumberBoxWidthTwips()));
    cmdAnkenNo->setEnabled(agricultural);
    cmdAnkenNo->setVisible(agricultural);
}

void frmKojiInfoC3::applyOrderCodeBox()
{
    const bool nn = model_.ShowsNNOrderCode(chkUseKKOrderCode->isChecked());
    txtOrderCodeNN->setEnabled(nn);
    txtOrderCodeNN->setVisible(nn);
    txtOrderCodeKKC->setEnabled(!nn);
    txtOrderCodeKKC->setVisible(!nn);
}

void frmKojiInfoC3::SetFocusPos(std::int32_t &position) { SetFocusPos(position, 0); }

void frmKojiInfoC3::SetFocusPos(std::int32_t position, int route)
{
    const KojiFocusTarget target = FindKojiFocus(KojiForm::C3, position);
    if (!target.isValid() || target.tab > tabMain->count())
        return;
    tabMain->setCurrentIndex(target.tab - 1);
    if (target.tab == 4 && route >= 1 && route <= tabRosenInfo->count())
        tabRosenInfo->setCurrentIndex(route - 1);
    QWidget *control = findChild<QWidget *>(target.control);
    if (control && !control->isEnabled() && !target.altControl.isEmpty())
        control = findChild<QWidget *>(target.altControl);
    focusTarget_ = control;
}

void frmKojiInfoC3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *target = focusTarget_) {
        focusTarget_ = nullptr;
        if (target->isEnabled())
            QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
    }
}

// ---- Lists and load -----------------------------------------------------------------------------------

void frmKojiInfoC3::FillFixedLists()
{
    const int year = QDate::currentDate().year();
    cboKojiNendo->clear();
    for (int y = year - 3; y <= year + 3; ++y)
        cboKojiNendo->addItem(QString::number(y));
    cboCorinsVer->clear();
    cboCorinsVer->addItems({QStringLiteral("6.0"), QStringLiteral("5.0")});
    cboLand->clear();
    cboLand->addItems({QStringLiteral("00"), QStringLiteral("01")});
    cboDivision->clear();
    cboDivision->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")});
    for (QComboBox *c : {cboKojiNendo, cboCorinsVer, cboLand, cboDivision})
        c->setCurrentIndex(-1);
}

void frmKojiInfoC3::FillCandidateLists()
{
    for (const KojiCandidateList &list : KojiCandidateLists()) {
        auto *combo = findChild<QComboBox *>(QString::fromLatin1(list.control));
        if (!combo)
            continue;
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(KojiInfoC3Model::CandidateNames(list));
        combo->setCurrentIndex(-1);
        if (!text.isEmpty())
            combo->setEditText(text);
        SetComboDropDownRows(combo, 16);
    }
}

void frmKojiInfoC3::LoadKojiInfo()
{
    ui::SeamFeedback feedback(this);
    bool complete = false;
    Ignoring([&] { complete = model_.Load(GetInfoProjectDB(), feedback); });
    showRecord();
    if (!complete) {
        cmdOK->setEnabled(false);
        ui::MsgBox(KojiLoadIncompleteText(), kCaption, ui::Icon::Warning, ui::Buttons::Ok, 0, this);
    }
}

void frmKojiInfoC3::showRecord()
{
    const KojiRecord &r = model_.record();
    const QList<QPair<QWidget *, QString>> texts = {
        {cboKojiNendo, r.KojiNendo},       {txtKojiNo, r.KojiNo},
        {cboCorinsVer, r.CorinsVersion},   {txtKojiName, r.KojiName},
        {cboKojiBunya, r.KojiBunya},       {cboKojiGyosyu, r.KojiGyoshu},
        {txtKojiNaiyo, r.KojiNaiyo},       {cboKojiPlace, r.KojiPlace},
        {cboLand, r.Land},                 {cboShisetsuName, r.ShisetsuName},
        {txtOrderCodeKKC, r.OrderCode},    {txtOrderCodeKKD, r.GyomuOrderCode},
        {txtOrderCodeNN, r.NNOrderCode},   {txtOrderL, r.OrderName1},
        {txtOrderM, r.OrderName2},         {txtOrderS, r.OrderName3},
        {txtOrderName, r.GyomuOrderName},  {txtOrderChargeName, r.OrderChargeName},
        {txtOrderChargeEmail, r.OrderChargeEmail}, {cboCompCode, r.CompCode},
        {cboCompName, r.CompName},
    };
    for (const auto &[field, text] : texts)
        setFieldText(field, text);
    chkUseKKOrderCode->setChecked(r.UseKKOrderCode != 0);
    dtpKojiBegin->setDate(model_.BeginDate());
    dtpKojiEnd->setDate(model_.EndDate());
    const QString sides[] = {r.PlaceDW, r.PlaceDE, r.PlaceDN, r.PlaceDS};
    for (int s = 0; s < 4; ++s)
        boundary_->setStoredText(BoundaryBoxSide(s), sides[s]);
    if (!r.reserveLines.isEmpty())
        txtKojiReserve->setPlainText(ReserveTextFromLines(r.reserveLines));
    showKosyuGrid();
    showAddressGrid();
    showRouteTabs();
}

void frmKojiInfoC3::collectRecord()
{
    KojiRecord &r = model_.record();
    const QList<QPair<QString *, QWidget *>> texts = {
        {&r.KojiNendo, cboKojiNendo},       {&r.KojiNo, txtKojiNo},
        {&r.CorinsVersion, cboCorinsVer},   {&r.KojiName, txtKojiName},
        {&r.KojiBunya, cboKojiBunya},       {&r.KojiGyoshu, cboKojiGyosyu},
        {&r.KojiNaiyo, txtKojiNaiyo},       {&r.KojiPlace, cboKojiPlace},
        {&r.Land, cboLand},                 {&r.ShisetsuName, cboShisetsuName},
        {&r.OrderCode, txtOrderCodeKKC},    {&r.GyomuOrderCode, txtOrderCodeKKD},
        {&r.NNOrderCode, txtOrderCodeNN},   {&r.OrderName1, txtOrderL},
        {&r.OrderName2, txtOrderM},         {&r.OrderName3, txtOrderS},
        {&r.GyomuOrderName, txtOrderName},  {&r.OrderChargeName, txtOrderChargeName},
        {&r.OrderChargeEmail, txtOrderChargeEmail}, {&r.CompCode, cboCompCode},
        {&r.CompName, cboCompName},
    };
    for (const auto &[member, field] : texts)
        *member = fieldText(field);
    r.UseKKOrderCode = chkUseKKOrderCode->isChecked() ? 1 : 0;
    model_.setBeginDate(dtpKojiBegin->date());
    model_.setEndDate(dtpKojiEnd->date());
    QString *sides[] = {&r.PlaceDW, &r.PlaceDE, &r.PlaceDN, &r.PlaceDS};
    for (int s = 0; s < 4; ++s)
        *sides[s] = boundary_->StoredText(BoundaryBoxSide(s));
    model_.setReserveText(txtKojiReserve->toPlainText());
    storeRouteDetail();
}

// ---- OK and Cancel --------------------------------------------------------------------------------------

void frmKojiInfoC3::cmdOK_Click()
{
    showPendingNotice();
    if (cmdOK->isEnabled())
        Timer->start();
}

void frmKojiInfoC3::FinishKojiInfoSave()
{
    Timer->stop();
    // The field that has the focus is left first, so that its text is converted and kept.
    if (QWidget *focused = QApplication::focusWidget(); focused && !boundary_->LeaveBox(focused)) {
        QWidget *field = focused;
        while (field && !fields_.contains(field))
            field = field->parentWidget();
        if (field)
            fieldLeft(field);
    }
    QCoreApplication::processEvents();
    const QString question = boundary_->RangeQuestion();
    if (!question.isEmpty()
        && ui::MsgBox(question, windowTitle(), ui::Icon::Warning, ui::Buttons::OkCancel, 0, this) != ui::Answer::Ok)
        return;
    collectRecord();
    ui::SeamFeedback feedback(this);
    if (!model_.Save(GetInfoWorkspace(), GetInfoProjectDB(), feedback, windowTitle()))
        return;
    Ignoring([] {
        CloseKojiMasterDB();
        OpenKojiMasterDB(false);
    });
    for (const KojiCandidateList &list : KojiCandidateLists()) {
        auto *combo = findChild<QComboBox *>(QString::fromLatin1(list.control));
        if (!combo || !list.appended)
            continue;
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        KojiInfoC3Model::AddCandidateValue(list, combo->currentText(), offered);
    }
    Ignoring([] {
        CloseKojiMasterDB();
        OpenKojiMasterDB(true);
    });
    edit_ = true;
    accept();
}

void frmKojiInfoC3::cmdCancel_Click()
{
    edit_ = false;
    QDialog::reject();
}

void frmKojiInfoC3::reject() { cmdCancel_Click(); }

void frmKojiInfoC3::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel.
    event->ignore();
    cmdCancel_Click();
}

// ---- Boundary boxes ---------------------------------------------------------------------------------

BoundaryTexts frmKojiInfoC3::BoundaryBoxTexts() const { return boundary_->Texts(); }

void frmKojiInfoC3::ShowBoundaryCaution() { boundary_->ShowCaution(); }

void frmKojiInfoC3::cmdResetKyokai_Click() { boundary_->ResetNoRegion(); }

} // namespace dt
