// The civil 03 window's own pages and fields: the first two pages' extras, the place page with its
// boundary boxes, the route page with the construction form's numbers and route picker, the RuleType's
// variants, the cursor position with a route.
#include "info/construction/forms/frmKojiInfoC3.h"

#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/forms/InfoPickers.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/record/KojiFieldItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dt {

// The pages are built in the order of the captions, and the later steps depend on it: buildPage3
// sets boundary_ and cmdResetKyokai, buildPage4 sets routePage, and the button list at the end
// reads from both. The orderer and reserve fields come from shared builders and get this form's
// own numbers here.
frmKojiInfoC3::frmKojiInfoC3(QWidget *owner)
    : KojiInfoFormBase(KojiForm::C3,
                       {QStringLiteral("工事件名等1"), QStringLiteral("工事件名等2"), QStringLiteral("場所情報/施設情報"),
                        QStringLiteral("水系-路線情報"), QStringLiteral("発注者/請負者"), QStringLiteral("その他")},
                       owner)
{
    setObjectName(QStringLiteral("frmKojiInfoC3"));
    buildPage1(page(0));
    buildAddressPeriodPage(page(1), QStringLiteral("住所情報(&J):"), 29);
    buildPage3(page(2));
    buildPage4(page(3));
    buildOrdererPage(page(4), {});
    // Two boxes for one value, hence the same pair of numbers twice.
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
    buildReservePage(page(5));
    registerField(txtKojiReserve, 44, 0);
    // Dereferenced here, so buildPage4 must have run before.
    const RoutePage &r = *routePage;
    watchNoticeButtons({r.cmdAddRosen, r.cmdDelRosen, r.cmdAddKasenCode, r.cmdDelKasenCode, r.cmdAddLRCode, r.cmdDelLRCode,
                        r.cmdAddSokuten, r.cmdDelSokuten, r.cmdAddKyorihyo, r.cmdDelKyorihyo, cmdResetKyokai});
    // Stays last: showFormRecord and the other overrides go through boundary_ and routePage, which
    // exist only once the pages are built.
    Loaded(7680, 5835);
}

frmKojiInfoC3::~frmKojiInfoC3() = default;

// ---- Pages ------------------------------------------------------------------------------------------

void frmKojiInfoC3::buildPage1(QWidget *page)
{
    auto *g = new QGridLayout(page);
    createYearBox(page);
    createNameFields(page);
    // Kept as a member because setRuleType changes its caption.
    lblKojiNo = label(QStringLiteral("工事番号(&N):"), txtKojiNo, page, true);
    cmdAnkenNo = button(QStringLiteral("案件番号の入力(&L)..."), "cmdAnkenNo", page);
    cboCorinsVer = comboBox("cboCorinsVer", page);
    createKosyuGrid(page, 2650);

    g->addWidget(label(QStringLiteral("発注年度(&Y):"), cboKojiNendo, page, true), 0, 0);
    g->addWidget(cboKojiNendo, 0, 1);
    g->addWidget(lblKojiNo, 1, 0);
    // The number and its button share one cell range, so the box can take a fixed width from
    // setRuleType and the button can vanish without moving the other rows.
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
    layKosyuGrid(g, 6, page);
    g->setColumnStretch(2, 1);

    registerField(cboKojiNendo, 1, 17);
    registerField(txtKojiNo, 2, 18, true);
    registerField(txtKojiName, 3, 19, true);
    registerField(cboCorinsVer, 4, 20);
    registerField(cboKojiBunya, 6, 21);
    registerField(cboKojiGyosyu, 7, 22);
    registerField(vfaKojiKosyu, 8, 0);
    digitsBytes(cboKojiNendo, 4, true);
    digitsBytes(cboCorinsVer, 12, true);
    txtKojiNo->installEventFilter(this); // double-click: the case number dialog
    connect(cmdAnkenNo, &QPushButton::clicked, this, &frmKojiInfoC3::cmdAnkenNo_Click);
    // Tab follows the page from top to bottom; the fields were made in another order.
    const QList<QWidget *> order{cboKojiNendo, txtKojiNo, cmdAnkenNo, txtKojiName, cboCorinsVer, cboKojiBunya, cboKojiGyosyu, vfaKojiKosyu};
    // Each call links one pair, so the chain must be walked from the front: the first call puts
    // txtKojiNo after cboKojiNendo, the second cmdAnkenNo after txtKojiNo, and so on to the grid.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmKojiInfoC3::buildPage3(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->addLayout(InfoSection(QStringLiteral("場所情報 "), page));

    auto *g = new QGridLayout;
    cboLand = comboBox("cboLand", page);
    g->addWidget(label(QStringLiteral("測地系(&L):"), cboLand, page, true), 0, 0);
    g->addWidget(cboLand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("「00」 : 日本測地系 、 「01」 : 世界測地系(日本測地系2000)"), page), 0, 2, 1, 7);

    g->setColumnStretch(2, 1);
    v->addLayout(g);

    boundary_ = new BoundaryBoxes(kBoundaryBoxesC3, page);
    // This form converts with a free function that needs no model, so the lambda captures nothing,
    // unlike the one of the civil 02 window.
    boundary_->setConverter([](const QString &text, int item) { return ConvertKojiFieldC3(text, item); });
    // The members from here on point to the same controls that boundary_ made; they are not
    // further boxes.
    boundaryBoxes = boundary_->Boxes();
    cmdRectService = boundary_->cmdRectService;
    cmdRectPaste = boundary_->cmdRectPaste;
    cmdResetKyokai = boundary_->cmdResetKyokai;
    lblCaution = boundary_->lblCaution;
    v->addWidget(boundary_);
    fields_->Follow(boundary_);

    v->addLayout(InfoSection(QStringLiteral("施設情報 "), page));
    auto *facility = new QHBoxLayout;
    cboShisetsuName = comboBox("cboShisetsuName", page);
    facility->addWidget(label(QStringLiteral("施設名称(&I):"), cboShisetsuName, page));
    facility->addWidget(cboShisetsuName, 1);
    v->addLayout(facility);
    v->addStretch();

    registerField(cboLand, 13, 30);
    digitsBytes(cboLand, 2, true);
    registerField(cboShisetsuName, 26, 63);
    // The geodetic system comes before the boundary boxes and the facility name after them. Both
    // combo boxes must exist before this call.
    boundary_->setNeighbours(cboLand, cboShisetsuName);
}

void frmKojiInfoC3::buildPage4(QWidget *page)
{
    // The shared route page takes its numbers from the form. The help numbers 27 to 33 lie between
    // the facility name's 26 and the order code's 34, so a number added to this form must keep
    // clear of them.
    RoutePageNumbers n;
    n.helpTabs = 27, n.helpName = 28, n.helpDivision = 29;
    n.helpRiver = 30, n.helpLR = 31, n.helpStations = 32, n.helpMarkers = 33;
    n.fieldName = 32, n.fieldDivision = 33, n.fieldRiver = 34, n.fieldLR = 35;
    n.fieldStations = 37, n.fieldMarkers = 42;
    n.divisionPoint = true;
    n.divisionImeOff = false;
    auto *v = new QVBoxLayout(page);
    // The page is handed the model's routes and this form. AddReadInRoute counts on that link: it
    // adds a route through the page and then finds it as the model's current one.
    routePage = new RoutePage(model_.Routes(), n, *this, page);
    v->addWidget(routePage);
}

// ---- The form's own fields ----------------------------------------------------------------------------

bool frmKojiInfoC3::leaveFormField(QWidget *field) { return routePage->FieldLeft(field); }

// A grid that is left takes the same way as a single field: the route page decides what to do with
// it.
void frmKojiInfoC3::formGridLeft(QTableWidget *grid) { routePage->FieldLeft(grid); }

// The boundary boxes are not registered one by one in this class, so leaving one of them is passed
// to boundary_.
bool frmKojiInfoC3::leaveFocusedFormControl(QWidget *focused) { return boundary_->LeaveBox(focused); }

bool frmKojiInfoC3::formEvent(QObject *watched, QEvent *event)
{
    // The double click stands for the button and follows its state: where setRuleType has disabled
    // the button, the line edit keeps its normal double click.
    if (event->type() == QEvent::MouseButtonDblClick && watched == txtKojiNo && cmdAnkenNo->isEnabled()) {
        cmdAnkenNo_Click();
        return true;
    }
    return false;
}

// The question before saving and the refusal to save both come from the boundary boxes; this form
// adds no check of its own.
QString frmKojiInfoC3::SaveQuestion() const { return boundary_->RangeQuestion(); }

QString frmKojiInfoC3::formSaveRefusal() const { return boundary_->SaveRefusal(); }

// ---- RuleType and focus -------------------------------------------------------------------------------

void frmKojiInfoC3::setRuleType(std::int32_t ruleType)
{
    // Must come first: IsAgricultural, NumberLabel and NumberBoxWidthTwips below answer for the
    // RuleType just set.
    model_.setRuleType(ruleType);
    const bool agricultural = model_.IsAgricultural();
    // An empty palette removes any colour set on the label, which then takes its parent's colours
    // again.
    lblCompCode->setPalette(QPalette());
    chkUseKKOrderCode->setEnabled(agricultural);
    chkUseKKOrderCode->setVisible(agricultural);
    // Called after the check box has its new state.
    applyOrderCodeBox();
    lblKojiNo->setText(model_.NumberLabel());
    // The model gives the width in twips, 1440 to the inch: at 96 dots per inch 1500 twips make
    // 100 pixels.
    txtKojiNo->setFixedWidth(TwipsToPixelsX(model_.NumberBoxWidthTwips()));
    // Hiding alone would not do: formEvent tests isEnabled before a double click in the number box
    // opens the dialog.
    cmdAnkenNo->setEnabled(agricultural);
    cmdAnkenNo->setVisible(agricultural);
}

void frmKojiInfoC3::SetFocusPos(std::int32_t position, int route)
{
    const KojiFocusTarget target = FindKojiFocus(KojiForm::C3, position);
    // A position without a target, or one on a page this window doesn't have, leaves page and
    // focus as they are.
    if (!target.isValid() || target.tab > tabMain->count())
        return;
    // Target pages count from 1 and tab indexes from 0: target page 4 is index 3, the route page.
    tabMain->setCurrentIndex(target.tab - 1);
    // Routes count from 1 as well. With three routes, 3 selects the last tab, while 0 or 4 keeps
    // the route now shown.
    if (target.tab == 4 && route >= 1 && route <= routePage->tabRosenInfo->count())
        routePage->tabRosenInfo->setCurrentIndex(route - 1);
    // Looked up by object name, so the names given when the controls are made must match those in
    // the focus table.
    QWidget *control = findChild<QWidget *>(target.control);
    // The substitute is used only when the first control is disabled and a substitute is named.
    if (control && !control->isEnabled() && !target.altControl.isEmpty())
        control = findChild<QWidget *>(target.altControl);
    setFocusTarget(control);
}

// ---- Lists and record ---------------------------------------------------------------------------------

void frmKojiInfoC3::FillFixedLists()
{
    fillYearList();
    // Cleared before filling, so a second call doesn't double the entries.
    cboCorinsVer->clear();
    cboCorinsVer->addItems({QStringLiteral("6.0"), QStringLiteral("5.0")});
    cboLand->clear();
    cboLand->addItems({QStringLiteral("00"), QStringLiteral("01")});
    // A combo box selects its first entry when an empty list is filled. Without the reset, 6.0 and
    // 00 would look like the user's choice.
    for (QComboBox *c : {cboCorinsVer, cboLand})
        c->setCurrentIndex(-1);
}

void frmKojiInfoC3::showFormRecord()
{
    const KojiRecord &r = model_.record();
    SetBoxText(cboCorinsVer, r.CorinsVersion);
    SetBoxText(cboLand, r.Land);
    SetBoxText(cboShisetsuName, r.ShisetsuName);
    // The loop index becomes the BoundaryBoxSide, so the order west, east, north, south is fixed,
    // here and in collectFormRecord.
    const QString sides[] = {r.PlaceDW, r.PlaceDE, r.PlaceDN, r.PlaceDS};
    for (int s = 0; s < 4; ++s)
        boundary_->setStoredText(BoundaryBoxSide(s), sides[s]);
    // The routes are not among the record fields read above; the route page shows them itself.
    routePage->ShowRouteTabs();
}

void frmKojiInfoC3::collectFormRecord()
{
    KojiRecord &r = model_.record();
    r.CorinsVersion = BoxText(cboCorinsVer);
    r.Land = BoxText(cboLand);
    r.ShisetsuName = BoxText(cboShisetsuName);
    QString *sides[] = {&r.PlaceDW, &r.PlaceDE, &r.PlaceDN, &r.PlaceDS};
    // No stored text for a side becomes an empty string in the record.
    for (int s = 0; s < 4; ++s)
        *sides[s] = boundary_->StoredText(BoundaryBoxSide(s)).value_or(QString());
    // Counterpart of ShowRouteTabs: without it, what stands in the route page's fields could be
    // missing from the collected data.
    routePage->StoreRouteDetail();
}

// ---- Boundary boxes and the case number ---------------------------------------------------------------

BoundaryTexts frmKojiInfoC3::BoundaryBoxTexts() const { return boundary_->Texts(); }

void frmKojiInfoC3::ShowBoundaryCaution() { boundary_->ShowCaution(); }

void frmKojiInfoC3::cmdResetKyokai_Click() { boundary_->ResetNoRegion(); }

void frmKojiInfoC3::cmdAnkenNo_Click()
{
    // A waiting notice comes up before the dialog opens.
    showPendingNotice();
    // When the dialog gives no number, the box keeps its text.
    if (const std::optional<QString> number = AskInfoCaseNumber(this, txtKojiNo->text()))
        txtKojiNo->setText(*number);
}

// ---- The route page's construction parts ---------------------------------------------------------------

void frmKojiInfoC3::pickRoute()
{
    // The RuleType decides which code file the routes are chosen from.
    const QString master = model_.IsAgricultural() ? GetNNCodePath() : GetTecrisCodePath();
    // The picker starts from the code and name now on the page. No choice leaves both unchanged.
    if (const std::optional<InfoRoute> picked = ChooseInfoRoute(rosenPicker_, this, master, {routePage->txtRosenCode->text(), routePage->RouteNameText()}))
        routePage->setPickedRoute(picked->code, picked->name);
}

void frmKojiInfoC3::AddReadInRoute(const QString &name)
{
    // Goes through the handler of the add button, so a route read in is added just as one added by
    // hand.
    routePage->cmdAddRosen_Click();
    // There may be no current route; the name is then not written.
    if (RouteEntry *route = model_.Current()) {
        route->Rosen = name;
        // Record and box both take the name, so they agree when StoreRouteDetail runs later.
        routePage->cboRosen->setEditText(name);
    }
}

QList<QPushButton *> frmKojiInfoC3::formEditButtons() const
{
    const RoutePage &r = *routePage;
    return {r.cmdAddRosen,  r.cmdDelRosen,  r.cmdEditRosen,  cmdResetKyokai, r.cmdAddKasenCode, r.cmdDelKasenCode,
            r.cmdAddLRCode, r.cmdDelLRCode, r.cmdAddSokuten, r.cmdDelSokuten, r.cmdAddKyorihyo,  r.cmdDelKyorihyo};
}

bool frmKojiInfoC3::showsLockedColours(QWidget *field) const
{
    const RoutePage &r = *routePage;
    const QList<const QWidget *> route = {r.cboRosen, r.cboDivision, r.vfaKasenCode, r.vfaLRCode, r.vfaPlaceSokuten, r.vfaPlaceKyorihyo};
    // Fields outside the route page always qualify. The six route fields do so only while at least
    // one route tab exists.
    return !route.contains(field) || r.tabRosenInfo->count() > 0;
}

} // namespace dt
