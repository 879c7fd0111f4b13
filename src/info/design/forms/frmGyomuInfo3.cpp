// The version-3 pages and what only they have: the registration system's version, the geodetic
// system, the no-area command, the case number of the agricultural standards, the route page and
// the add, edit and delete commands of the field-code and keyword lists.
#include "info/design/forms/frmGyomuInfo3.h"

#include "common/basIMEMode.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/forms/InfoPickers.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "platform/ui/MessageSeam.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dt {

// Building starts in this constructor so that the virtual methods called by buildAndLoad reach
// this class. Captions and page positions belong together; here the places are page 1 and the
// routes page 2.
frmGyomuInfo3::frmGyomuInfo3(QWidget *owner) : frmGyomuInfoBase(GyomuVersion::V3, owner)
{
    setObjectName(QStringLiteral("frmGyomuInfo3"));
    buildAndLoad({QStringLiteral("業務件名等"), QStringLiteral("場所情報/施設情報"), QStringLiteral("水系-路線情報"),
                  QStringLiteral("発注者/受注者"), QStringLiteral("業務情報"), QStringLiteral("その他")});
}

frmGyomuInfo3::~frmGyomuInfo3() = default;

// Makes this version's pages in tab order and calls the base for the shared blocks. The numbers
// given to registerField follow this version's own help and field numbering, so they can't be
// copied from the version 2 window.
void frmGyomuInfo3::buildPages(const QList<QWidget *> &pages)
{
    // 業務件名等
    {
        QWidget *page = pages[0];
        auto *v = new QVBoxLayout(page);
        auto *g = new QGridLayout;
        cboTecrisVer = comboBox("cboTecrisVer", page);
        cboTecrisVer->addItem(QStringLiteral("4.0"));
        // The first item added would otherwise become current, and an unset version would look as
        // if "4.0" had been chosen.
        cboTecrisVer->setCurrentIndex(-1);
        cboTecrisVer->setMinimumWidth(cboTecrisVer->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 30);
        g->addWidget(label(QStringLiteral("業務実績システムバージョン番号(&V):"), cboTecrisVer, page, true), 0, 0);
        g->addWidget(cboTecrisVer, 0, 1, Qt::AlignLeft);
        cmdAnkenNo = button(QStringLiteral("案件番号の入力(&L)..."), "cmdAnkenNo", page);
        // The name block begins below the version box and fills rows 1 to 3, so the period follows
        // in rows 4 and 5.
        buildNameRows(g, 1, page, QStringLiteral("業務実績システム登録番号(&G):"), 11, cmdAnkenNo);
        buildPeriodRows(g, 4, page);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        v->addLayout(buildAddressBlock(page, QStringLiteral("削除(&L)"), true), 1);
        // Field number 0 means no conversion; versionFieldLeft accepts this box as typed.
        registerField(cboTecrisVer, 1, 0);
        // The filter goes on the inner line edit, which a combo box has only while it is editable.
        // Typing is held to 12 bytes, not characters.
        AttachKeyFilter(cboTecrisVer->lineEdit(), [](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), 12, key); });
        SetImeMode(cboTecrisVer, ImeOff);
        // Needed for the double click in eventFilter that asks for the case number.
        txtGyomuCode->installEventFilter(this);
        connect(cmdAnkenNo, &QPushButton::clicked, this, &frmGyomuInfo3::cmdAnkenNo_Click);
    }
    // 場所情報/施設情報
    {
        QWidget *page = pages[1];
        auto *v = new QVBoxLayout(page);
        v->addLayout(section(QStringLiteral("場所情報 "), page));
        auto *land = new QHBoxLayout;
        cboLand = comboBox("cboLand", page);
        cboLand->addItems({QStringLiteral("00"), QStringLiteral("01")});
        // As with the version box, nothing is chosen until the record is shown, so an empty value
        // isn't displayed as "00".
        cboLand->setCurrentIndex(-1);
        cboLand->setMinimumWidth(cboLand->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
        land->addWidget(label(QStringLiteral("測地系(&L):"), cboLand, page, true));
        land->addWidget(cboLand);
        land->addWidget(new QLabel(QStringLiteral("「00」 : 日本測地系 、 「01」 : 世界測地系(日本測地系2000)"), page));
        land->addStretch();
        v->addLayout(land);
        v->addLayout(buildBoundaryBlock(page, kBoundaryBoxesGyomu3));
        // The button belongs to the boundary block, so it can be taken over only after
        // buildBoundaryBlock has made boundary_. It is kept here so that versionEditButtons can
        // list it.
        cmdResetKyokai = boundary_->cmdResetKyokai;
        v->addLayout(section(QStringLiteral("施設情報 "), page));
        v->addLayout(buildFacilityRow(page));
        v->addStretch();
        registerField(cboLand, 8, 18);
        // A key refused by the digit filter comes back as 0, and the byte limit is then skipped. A
        // digit that passes is still held to two bytes in all.
        AttachKeyFilter(cboLand->lineEdit(), [](QLineEdit *box, int &key) {
            FilterDigitKey(box, key);
            if (key)
                LimitKeyByBytes(box->text(), 2, key);
        });
        SetImeMode(cboLand, ImeOff);
    }
    // 水系-路線情報
    {
        RoutePageNumbers n;
        // The numbers the route page uses in this window. Its field numbers come back through
        // convertRouteField into model_.Convert, so they must belong to version 3 of the model.
        n.withCode = true;
        n.helpTabs = 22, n.helpCode = 23, n.helpName = 24, n.helpDivision = 25;
        n.helpRiver = 26, n.helpLR = 27, n.helpStations = 28, n.helpMarkers = 29;
        n.fieldCode = 20, n.fieldName = 21, n.fieldDivision = 22, n.fieldRiver = 23, n.fieldLR = 24;
        n.fieldStations = 26, n.fieldMarkers = 31;
        auto *v = new QVBoxLayout(pages[2]);
        // The page works on the model's routes and calls this window back through RoutePageHost.
        // The member is still null while the page's constructor runs, so a host call made from in
        // there can't use routePage.
        routePage = new RoutePage(model_.Routes(), n, *this, pages[2]);
        v->addWidget(routePage);
    }
    // 発注者/受注者
    buildOrdererPage(pages[3], QStringLiteral("選択(&S)..."), QStringLiteral("コード(&D):"));
    // 業務情報
    {
        QWidget *page = pages[4];
        cmdAddBunyaCode = button(QStringLiteral("追加(&A)..."), "cmdAddBunyaCode", page);
        cmdEditBunyaCode = button(QStringLiteral("編集(&E)..."), "cmdEditBunyaCode", page);
        cmdDelBunyaCode = button(QStringLiteral("削除(&D)"), "cmdDelBunyaCode", page);
        cmdAddKeyword = button(QStringLiteral("追加(&B)..."), "cmdAddKeyword", page);
        cmdEditKeyword = button(QStringLiteral("編集(&H)..."), "cmdEditKeyword", page);
        cmdDelKeyword = button(QStringLiteral("削除(&S)"), "cmdDelKeyword", page);
        buildWorkPage(page, {cmdAddBunyaCode, cmdEditBunyaCode, cmdDelBunyaCode}, {cmdAddKeyword, cmdEditKeyword, cmdDelKeyword});
        using CG = GyomuInfoModel::CodeGrid;
        // True appends a picked code as a new row, false replaces the current row. The delete
        // buttons go through one handler that is told which list is meant.
        connect(cmdAddBunyaCode, &QPushButton::clicked, this, [this] { editCode(CG::Bunya, true); });
        connect(cmdEditBunyaCode, &QPushButton::clicked, this, [this] { editCode(CG::Bunya, false); });
        connect(cmdDelBunyaCode, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CG::Bunya); });
        connect(cmdAddKeyword, &QPushButton::clicked, this, [this] { editCode(CG::Keyword, true); });
        connect(cmdEditKeyword, &QPushButton::clicked, this, [this] { editCode(CG::Keyword, false); });
        connect(cmdDelKeyword, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CG::Keyword); });
    }
    // その他
    buildReservePage(pages[5]);
    // The button starts hidden and disabled until applyRuleType knows the standard. Disabling
    // matters as well as hiding, because the double click on the code box tests isEnabled.
    cmdAnkenNo->setVisible(false);
    cmdAnkenNo->setEnabled(false);
}

// Route fields are registered like the window's own fields, so leaving one arrives at fieldLeft
// and from there through versionFieldLeft at the route page.
void frmGyomuInfo3::registerRouteField(QWidget *field, int help, int fieldNumber) { registerField(field, help, fieldNumber); }

QString frmGyomuInfo3::convertRouteField(const QString &text, int fieldNumber) { return model_.Convert(text, fieldNumber); }

// The boxes are set by text and not by list position, so a stored value that isn't among the items
// still shows.
void frmGyomuInfo3::showVersionRecord()
{
    cboTecrisVer->setEditText(model_.record().TecrisVersion);
    cboLand->setEditText(model_.record().Land);
    routePage->ShowRouteTabs();
}

void frmGyomuInfo3::collectVersionRecord()
{
    model_.record().TecrisVersion = cboTecrisVer->currentText();
    model_.record().Land = cboLand->currentText();
    // The route page was given the model's routes when it was built, so no route is copied here;
    // the page is only told to store the detail it has on show before the record is saved.
    routePage->StoreRouteDetail();
}

bool frmGyomuInfo3::versionFieldLeft(QWidget *field)
{
    if (field == cboTecrisVer)
        return true; // kept as typed, without a notice
    // The route page answers whether the field is one of its own. With false, as for a field it
    // doesn't know, the base converts it by its registered number.
    return routePage->FieldLeft(field);
}

// The geodetic box stands directly above the boundary block in this version and is its neighbour
// in front. It exists by the time the base asks, after buildPages.
QWidget *frmGyomuInfo3::beforeBoundaryBoxes() const { return cboLand; }

// Called last in setRuleType, when the model already has the new rule type; the caption, the box
// width and the case-number button all follow from it.
void frmGyomuInfo3::applyRuleType()
{
    const bool agricultural = model_.IsAgricultural();
    lblGyomuCode->setText(model_.NumberLabel());
    txtGyomuCode->setFixedWidth(TwipsToPixelsX(model_.NumberBoxWidthTwips()));
    cmdAnkenNo->setVisible(agricultural);
    cmdAnkenNo->setEnabled(agricultural);
    // The case-number button beside the code box may need a wider window than the loaded one.
    tabMain->setMinimumWidth(std::max(tabMain->minimumWidth(), tabMain->minimumSizeHint().width()));
    // The window only grows here. At 600 by 500 with a least size of 640 by 480 it becomes 640 by
    // 500, so a height the user has set isn't lost.
    resize(size().expandedTo(minimumSizeHint()));
}

// The edit buttons that only this version has, the route page's among them. It reads through
// routePage, so it can't be called before buildPages has made that page.
QList<QPushButton *> frmGyomuInfo3::versionEditButtons() const
{
    const RoutePage &r = *routePage;
    return {cmdResetKyokai,    r.cmdAddRosen,     r.cmdDelRosen,   r.cmdEditRosen,    r.cmdAddKasenCode, r.cmdDelKasenCode,
            r.cmdAddLRCode,    r.cmdDelLRCode,    r.cmdAddSokuten, r.cmdDelSokuten,   r.cmdAddKyorihyo,  r.cmdDelKyorihyo,
            cmdAddBunyaCode,   cmdEditBunyaCode,  cmdDelBunyaCode, cmdAddKeyword,     cmdEditKeyword,    cmdDelKeyword};
}

bool frmGyomuInfo3::showsLockedColours(QWidget *field) const
{
    // The route lists take the locked colours only while there is a route to show.
    const RoutePage &r = *routePage;
    const QList<const QWidget *> lists = {r.vfaKasenCode, r.vfaLRCode, r.vfaPlaceSokuten, r.vfaPlaceKyorihyo};
    // Without route tabs the four lists answer false; any other field answers true whatever the
    // tabs.
    return !lists.contains(field) || r.tabRosenInfo->count() > 0;
}

bool frmGyomuInfo3::eventFilter(QObject *watched, QEvent *event)
{
    // A double click in the code box does the same as the case-number button, but only while that
    // button is enabled, that is under the agricultural standards. The event is consumed, so the
    // box doesn't also select a word.
    if (watched == txtGyomuCode && event->type() == QEvent::MouseButtonDblClick && cmdAnkenNo->isEnabled()) {
        cmdAnkenNo_Click();
        return true;
    }
    return frmGyomuInfoBase::eventFilter(watched, event);
}

void frmGyomuInfo3::pickRoute()
{
    // Called by the route page. The picker starts from the code and name on show, and when nothing
    // is chosen the route stays unchanged.
    if (const std::optional<InfoRoute> picked = ChooseInfoRoute(rosenPicker_, this, GetTecrisCodePath(), {routePage->txtRosenCode->text(), routePage->RouteNameText()}))
        routePage->setPickedRoute(picked->code, picked->name);
}

void frmGyomuInfo3::AddReadInRoute(const QString &code, const QString &name)
{
    // The new route has to be added first, because setPickedRoute takes no route number and fills
    // the one on show.
    routePage->cmdAddRosen_Click();
    routePage->setPickedRoute(code, name);
}

void frmGyomuInfo3::cmdAnkenNo_Click()
{
    showPendingNotice();
    // The question starts from the present text of the code box. An empty result means it was
    // cancelled, and the text is kept.
    if (const std::optional<QString> number = AskInfoCaseNumber(this, txtGyomuCode->text()))
        txtGyomuCode->setText(*number);
}

// The work lies with the boundary block, which owns the boxes the command changes.
void frmGyomuInfo3::cmdResetKyokai_Click() { boundary_->ResetNoRegion(); }

void frmGyomuInfo3::cmdDelCode_Click(GyomuInfoModel::CodeGrid which)
{
    showPendingNotice();
    const int row = codeGrid(which)->currentRow();
    // Stops here when the current row, -1 if there is none, isn't a row of the chosen list.
    if (!InfoRowChosen(this, model_.IsCodeRow(which, row), InfoRowCommand::Delete))
        return;
    model_.DeleteCode(which, row);
    // The list is shown again without a row to make current, as the deleted one is gone.
    showCodeGrid(which);
}

} // namespace dt
