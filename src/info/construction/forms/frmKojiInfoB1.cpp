// The building-works window's pages: the first without year and route, the second with the contract
// price, and the facility page over KojiFacilityList.
#include "info/construction/forms/frmKojiInfoB1.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "info/construction/inputs/frmInputCoordinate2.h"
#include "info/construction/record/KojiRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dt {

namespace {

using Field = KojiFacilityList::Field;

} // namespace

// The page titles fix the page indexes: page(3) must stay the facility page, because
// keptByEditModes tests that index. Each page is built before its fields are registered, since
// registerField and watchNoticeButtons take the control pointers by value and would otherwise get
// them unset. Loaded comes last, when the pages and their fields are in place.
frmKojiInfoB1::frmKojiInfoB1(QWidget *owner)
    : KojiInfoFormBase(KojiForm::B1,
                       {QStringLiteral("工事情報1"), QStringLiteral("工事情報2"), QStringLiteral("発注者/請負者"),
                        QStringLiteral("施設情報"), QStringLiteral("その他")},
                       owner)
{
    setObjectName(QStringLiteral("frmKojiInfoB1"));
    buildPage1(page(0));
    buildPage2(page(1));
    OrdererRequired required;
    required.orderNames = false;
    required.ordererName = true;
    required.compCode = true;
    buildOrdererPage(page(2), required);
    // The check box is switched off and hidden for this window before applyOrderCodeBox runs. Both
    // order code boxes are registered under the same number, 11.
    chkUseKKOrderCode->setEnabled(false);
    chkUseKKOrderCode->setVisible(false);
    applyOrderCodeBox();
    registerField(txtOrderCodeKKC, 11, 11, true);
    registerField(txtOrderCodeNN, 11, 11, true);
    registerField(txtOrderL, 12, 12, true);
    registerField(txtOrderM, 13, 13, true);
    registerField(txtOrderS, 14, 14, true);
    registerField(txtOrderName, 15, 15, true);
    registerField(txtOrderChargeName, 19, -1, true, false);
    registerField(txtOrderChargeEmail, 20, -1, true, false);
    registerField(cboCompCode, 16, 16);
    registerField(cboCompName, 17, 17);
    buildPage4(page(3));
    buildReservePage(page(4));
    registerField(txtKojiReserve, 30, 0);
    watchNoticeButtons({cmdAddShisetsu, cmdDelShisetsu, cmdAddBuilding, cmdDelBuilding});
    Loaded(7680, 5835);
}

frmKojiInfoB1::~frmKojiInfoB1() = default;

void frmKojiInfoB1::buildPage1(QWidget *page)
{
    auto *g = new QGridLayout(page);
    // The fields and the grid have to exist before the layout lines below, which hand their
    // pointers to the labels and the grid layout. Rows 0 to 3 take the four fields, so the grid
    // starts at row 4.
    createNameFields(page);
    createKosyuGrid(page, 2250);
    g->addWidget(label(QStringLiteral("工事番号(&N):"), txtKojiNo, page, true), 0, 0);
    g->addWidget(txtKojiNo, 0, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事名称(&K):"), txtKojiName, page, true), 1, 0);
    g->addWidget(txtKojiName, 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事分野(&E):"), cboKojiBunya, page, true), 2, 0);
    g->addWidget(cboKojiBunya, 2, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事業種(&G):"), cboKojiGyosyu, page, true), 3, 0);
    g->addWidget(cboKojiGyosyu, 3, 1, 1, 3);
    layKosyuGrid(g, 4, page);
    g->setColumnStretch(2, 1);
    registerField(txtKojiNo, 1, 1, true);
    registerField(txtKojiName, 2, 2, true);
    registerField(cboKojiBunya, 3, 3);
    registerField(cboKojiGyosyu, 4, 4);
    registerField(vfaKojiKosyu, 5, 0);
}

void frmKojiInfoB1::buildPage2(QWidget *page)
{
    auto *g = new QGridLayout(page);
    txtContractPrice = lineEdit("txtContractPrice", 127, page);
    txtContractPrice->setAlignment(Qt::AlignRight);
    createPeriodFields(page);
    g->addWidget(label(QStringLiteral("契約金額(&Y):"), txtContractPrice, page, true), 0, 0);
    g->addWidget(txtContractPrice, 0, 1);
    layPeriodFields(g, 1, page);
    g->setColumnStretch(2, 1);
    // The price is registered with field number 0 because its leaving does not go through
    // ConvertField: leaveFormField has a branch of its own for it that applies the money format.
    registerField(txtContractPrice, 6, 0, true, false);
    registerField(dtpKojiBegin, 7, 0);
    registerField(dtpKojiEnd, 8, 0);
    registerField(txtKojiNaiyo, 9, 9, true);
    registerField(cboKojiPlace, 10, 0);
}

void frmKojiInfoB1::buildPage4(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    // A tab strip with its add and delete buttons, the hint in the strip's place while it has no tab.
    const auto strip = [page](QTabBar *&bar, const char *name, QPushButton *add, QPushButton *del) {
        // The bar is taken by reference so that the member itself is set here. The two buttons are
        // taken by value and must therefore be created before the call.
        bar = new QTabBar(page);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setExpanding(false);
        auto *h = new QHBoxLayout;
        auto *behind = new QWidget(page);
        auto *stack = new QStackedLayout(behind);
        stack->addWidget(new QLabel(QStringLiteral("(追加ボタンをクリックしてください)"), behind));
        // Index 0 of the stack is the hint and index 1 the bar, and setTabCount switches by these
        // numbers. Adding the bar also makes the holder widget its parent, which is how
        // setTabCount finds the stack again from the bar alone.
        stack->addWidget(bar);
        h->addWidget(behind, 1);
        h->addWidget(add);
        h->addWidget(del);
        return h;
    };
    cmdAddShisetsu = button(QStringLiteral("追加(&A)"), "cmdAddShisetsu", page);
    cmdDelShisetsu = button(QStringLiteral("削除(&D)"), "cmdDelShisetsu", page);
    cmdAddBuilding = button(QStringLiteral("追加(&V)"), "cmdAddBuilding", page);
    cmdDelBuilding = button(QStringLiteral("削除(&X)"), "cmdDelBuilding", page);
    txtShisetsuCode = lineEdit("txtShisetsuCode", 127, page);
    txtShisetsuName = lineEdit("txtShisetsuName", 254, page);
    txtShisetsuLat = lineEdit("txtShisetsuLat", 11, page);
    txtShisetsuLon = lineEdit("txtShisetsuLon", 11, page);
    rbnShisetsuLat = button(QStringLiteral("度分秒..."), "rbnShisetsuLat", page);
    rbnShisetsuLon = button(QStringLiteral("度分秒..."), "rbnShisetsuLon", page);

    v->addLayout(strip(tabShisetsuInfo, "tabShisetsuInfo", cmdAddShisetsu, cmdDelShisetsu));
    auto *f = new QGridLayout;
    f->addWidget(label(QStringLiteral("施設識別コード(&S):"), txtShisetsuCode, page, true), 0, 0);
    f->addWidget(txtShisetsuCode, 0, 1, 1, 4);
    f->addWidget(label(QStringLiteral("施設名称(&H):"), txtShisetsuName, page, true), 1, 0);
    f->addWidget(txtShisetsuName, 1, 1, 1, 4);
    f->addWidget(new QLabel(QStringLiteral("施設基準点"), page), 2, 0);
    QLabel *shisetsuLat = label(QStringLiteral("緯度(&N):"), txtShisetsuLat, page, true);
    QLabel *shisetsuLon = label(QStringLiteral("経度(&E):"), txtShisetsuLon, page, true);
    f->addWidget(shisetsuLat, 2, 1);
    f->addWidget(txtShisetsuLat, 2, 2);
    f->addWidget(rbnShisetsuLat, 2, 3);
    f->addWidget(shisetsuLon, 3, 1);
    f->addWidget(txtShisetsuLon, 3, 2);
    f->addWidget(rbnShisetsuLon, 3, 3);
    f->setColumnStretch(4, 1);
    v->addLayout(f);

    auto *fraBuilding = new QGroupBox(QStringLiteral("建築物情報"), page);
    fraBuilding->setObjectName(QStringLiteral("fraBuilding"));
    txtBuildingCode = lineEdit("txtBuildingCode", 127, fraBuilding);
    txtBuildingName = lineEdit("txtBuildingName", 254, fraBuilding);
    txtBuildingAddr = lineEdit("txtBuildingAddr", 254, fraBuilding);
    txtBuildingLat = lineEdit("txtBuildingLat", 11, fraBuilding);
    txtBuildingLon = lineEdit("txtBuildingLon", 11, fraBuilding);
    rbnBuildingLat = button(QStringLiteral("度分秒..."), "rbnBuildingLat", fraBuilding);
    rbnBuildingLon = button(QStringLiteral("度分秒..."), "rbnBuildingLon", fraBuilding);
    auto *b = new QVBoxLayout(fraBuilding);
    // The strip and its buttons were created on the page. Adding their layout here moves them into
    // the group box, as Qt gives the widgets of a nested layout the parent that the outer layout
    // serves.
    b->addLayout(strip(tabBuildingInfo, "tabBuildingInfo", cmdAddBuilding, cmdDelBuilding));
    auto *bg = new QGridLayout;
    bg->addWidget(label(QStringLiteral("建築物識別コード(&B):"), txtBuildingCode, fraBuilding, true), 0, 0);
    bg->addWidget(txtBuildingCode, 0, 1, 1, 4);
    bg->addWidget(label(QStringLiteral("建築物名称(&K):"), txtBuildingName, fraBuilding, true), 1, 0);
    bg->addWidget(txtBuildingName, 1, 1, 1, 4);
    bg->addWidget(label(QStringLiteral("所在地(&R):"), txtBuildingAddr, fraBuilding, true), 2, 0);
    bg->addWidget(txtBuildingAddr, 2, 1, 1, 4);
    bg->addWidget(new QLabel(QStringLiteral("建築物基準点"), fraBuilding), 3, 0);
    QLabel *buildingLat = label(QStringLiteral("緯度(&L):"), txtBuildingLat, fraBuilding);
    QLabel *buildingLon = label(QStringLiteral("経度(&O):"), txtBuildingLon, fraBuilding);
    bg->addWidget(buildingLat, 3, 1);
    bg->addWidget(txtBuildingLat, 3, 2);
    bg->addWidget(rbnBuildingLat, 3, 3);
    bg->addWidget(buildingLon, 4, 1);
    bg->addWidget(txtBuildingLon, 4, 2);
    bg->addWidget(rbnBuildingLon, 4, 3);
    bg->setColumnStretch(4, 1);
    b->addLayout(bg);
    v->addWidget(fraBuilding, 1);

    // The numbers 21 to 29 and the notice flags appear a second time in the table of
    // leaveFormField, which converts and stores the same boxes. A change in one table has to be
    // made in the other as well.
    const struct
    {
        QLineEdit *box;
        int field;
        bool notice;
    } boxes[] = {{txtShisetsuCode, 21, false}, {txtShisetsuName, 22, true},  {txtShisetsuLat, 23, false},
                 {txtShisetsuLon, 24, false},  {txtBuildingCode, 25, false}, {txtBuildingName, 26, true},
                 {txtBuildingAddr, 27, true},  {txtBuildingLat, 28, false},  {txtBuildingLon, 29, false}};
    for (const auto &box : boxes)
        registerField(box.box, box.field, box.field, true, box.notice);
    // The reference points: decimal keys; F2, Enter, a double click, their label or their button open
    // the coordinate dialog.
    const struct
    {
        QLineEdit *box;
        QPushButton *button;
        QLabel *caption;
    } points[] = {{txtShisetsuLat, rbnShisetsuLat, shisetsuLat},
                  {txtShisetsuLon, rbnShisetsuLon, shisetsuLon},
                  {txtBuildingLat, rbnBuildingLat, buildingLat},
                  {txtBuildingLon, rbnBuildingLon, buildingLon}};
    for (const auto &point : points) {
        AttachKeyFilter(point.box, [](QLineEdit *box, int &key) { FilterDecimalKey(box, key); });
        // The table is local and gone when the button is clicked, so the lambda keeps its own copy
        // of the box pointer instead of a reference to the table row.
        QLineEdit *box = point.box;
        connect(point.button, &QPushButton::clicked, this, [this, box] { EditCoordinateByDialog(box); });
        point.caption->setCursor(Qt::PointingHandCursor);
        // This property is the link from a caption to its box: formEvent reads it back to learn
        // which point a click on the label means. It is stored as a QObject pointer because
        // formEvent asks for exactly that type.
        point.caption->setProperty("coordinateBox", QVariant::fromValue<QObject *>(box));
        point.caption->installEventFilter(this);
    }
    connect(cmdAddShisetsu, &QPushButton::clicked, this, &frmKojiInfoB1::cmdAddShisetsu_Click);
    connect(cmdDelShisetsu, &QPushButton::clicked, this, &frmKojiInfoB1::cmdDelShisetsu_Click);
    connect(cmdAddBuilding, &QPushButton::clicked, this, &frmKojiInfoB1::cmdAddBuilding_Click);
    connect(cmdDelBuilding, &QPushButton::clicked, this, &frmKojiInfoB1::cmdDelBuilding_Click);
    // A tab chosen by the user is told apart from one set by code through fillingTabs_. The order
    // matters: keepFocusedBox must store the typed text while the old facility is still current.
    // If the current facility were changed first, a name typed for facility 1 would be stored in
    // facility 2 when its tab is clicked.
    connect(tabShisetsuInfo, &QTabBar::currentChanged, this, [this](int index) {
        if (fillingTabs_)
            return;
        keepFocusedBox();
        facilities_.setCurrentFacility(index);
        ShowCurrentFacility();
    });
    // The same order as for the facility strip, but only the building boxes are filled again,
    // since the facility stays the same.
    connect(tabBuildingInfo, &QTabBar::currentChanged, this, [this](int index) {
        if (fillingTabs_)
            return;
        keepFocusedBox();
        facilities_.setCurrentBuilding(index);
        ShowCurrentBuilding();
    });
}

// ---- Facilities and buildings ---------------------------------------------------------------------------

void frmKojiInfoB1::keepFocusedBox()
{
    // The tab strips and buttons may leave the focus where it is: what was typed belongs to the
    // facility and building shown when it was typed.
    QWidget *focused = QApplication::focusWidget();
    // A focused box is treated as if it had been left: leaveFormField converts its text and stores
    // it in the current facility or building. If the focus is on some other control, nothing
    // happens.
    for (QLineEdit *box : {txtShisetsuCode, txtShisetsuName, txtShisetsuLat, txtShisetsuLon, txtBuildingCode, txtBuildingName,
                           txtBuildingAddr, txtBuildingLat, txtBuildingLon})
        if (focused == box)
            leaveFormField(box);
}

// Brings the strip to the given number of tabs. The tabs carry nothing but their number, so it
// does not matter which entry was deleted: going from 5 to 3 drops the last two, and the rest read
// 1 to 3. Adding or removing tabs can emit currentChanged, so callers must have fillingTabs_ set.
void frmKojiInfoB1::setTabCount(QTabBar *bar, int count)
{
    while (bar->count() > count)
        bar->removeTab(bar->count() - 1);
    while (bar->count() < count)
        bar->addTab(QString::number(bar->count() + 1));
    for (int i = 0; i < count; ++i)
        bar->setTabText(i, QString::number(i + 1));
    // The strip and its hint share one place: the hint shows only while there is no tab.
    if (auto *place = qobject_cast<QStackedLayout *>(bar->parentWidget()->layout()))
        place->setCurrentIndex(count > 0 ? 1 : 0);
}

// Brings the facility strip in line with the list without running the tab handler. Without the
// flag, the first tab added to an empty strip would become current and make the handler call
// setCurrentFacility(0) in the middle of the rebuild. The tab count is set before the index
// because Qt ignores an index that has no tab. The delete button needs at least two facilities.
void frmKojiInfoB1::RebuildFacilityTabs()
{
    fillingTabs_ = true;
    setTabCount(tabShisetsuInfo, facilities_.FacilityCount());
    tabShisetsuInfo->setCurrentIndex(facilities_.CurrentFacility());
    fillingTabs_ = false;
    cmdDelShisetsu->setEnabled(facilities_.FacilityCount() > 1);
}

// Shows the current facility together with its buildings: the building strip is rebuilt from the
// list, then the facility's boxes and, through ShowCurrentBuilding, the building's boxes are
// filled. The facility strip is not touched, so a change in the number of facilities needs
// RebuildFacilityTabs first.
void frmKojiInfoB1::ShowCurrentFacility()
{
    fillingTabs_ = true;
    setTabCount(tabBuildingInfo, facilities_.BuildingCount());
    tabBuildingInfo->setCurrentIndex(facilities_.CurrentBuilding());
    fillingTabs_ = false;
    cmdDelBuilding->setEnabled(facilities_.BuildingCount() > 1);
    const FacilityEntry &f = facilities_.Facility();
    txtShisetsuCode->setText(f.ShisetsuCode);
    txtShisetsuName->setText(f.ShisetsuName);
    txtShisetsuLat->setText(f.ShisetsuLat);
    txtShisetsuLon->setText(f.ShisetsuLon);
    ShowCurrentBuilding();
}

// Overwrites the five building boxes from the list. Text that is typed but not yet stored is lost
// here, so the tab and button handlers call keepFocusedBox beforehand.
void frmKojiInfoB1::ShowCurrentBuilding()
{
    const BuildingEntry &b = facilities_.Building();
    txtBuildingCode->setText(b.BuildingCode);
    txtBuildingName->setText(b.BuildingName);
    txtBuildingAddr->setText(b.BuildingAddr);
    txtBuildingLat->setText(b.BuildingLat);
    txtBuildingLon->setText(b.BuildingLon);
}

void frmKojiInfoB1::cmdAddShisetsu_Click()
{
    showPendingNotice();
    // The typed text has to be stored before AddFacility, because the boxes are refilled
    // afterwards from whichever facility is then current.
    keepFocusedBox();
    facilities_.AddFacility();
    RebuildFacilityTabs();
    ShowCurrentFacility();
    // The focus is moved only when the code box can be seen, which it cannot while another page is
    // in front.
    if (isVisible() && txtShisetsuCode->isVisible())
        txtShisetsuCode->setFocus();
}

void frmKojiInfoB1::cmdDelShisetsu_Click()
{
    showPendingNotice();
    keepFocusedBox();
    // When the list refuses the deletion, tabs and boxes stay as they are. The typed text has been
    // stored by then.
    if (!facilities_.DeleteFacility())
        return;
    RebuildFacilityTabs();
    ShowCurrentFacility();
}

void frmKojiInfoB1::cmdAddBuilding_Click()
{
    showPendingNotice();
    // ShowCurrentFacility below refills the facility boxes as well as the building boxes, so
    // unstored text in either group would be lost without this call.
    keepFocusedBox();
    facilities_.AddBuilding();
    ShowCurrentFacility();
    if (isVisible() && txtBuildingCode->isVisible())
        txtBuildingCode->setFocus();
}

void frmKojiInfoB1::cmdDelBuilding_Click()
{
    showPendingNotice();
    keepFocusedBox();
    if (!facilities_.DeleteBuilding())
        return;
    const int current = facilities_.CurrentBuilding();
    ShowCurrentFacility();
    facilities_.setCurrentBuilding(current);
    fillingTabs_ = true;
    tabBuildingInfo->setCurrentIndex(current);
    fillingTabs_ = false;
    ShowCurrentBuilding();
}

// Opens the dialog from the event loop rather than inside the key handler. Until the timer fires,
// openingPoint_ marks the box as waiting, and formEvent diverts further keys into
// typedWhileOpening_. With F2 followed quickly by 3 and 5, the dialog receives "35". A second
// request during the wait is ignored.
void frmKojiInfoB1::openCoordinateByKey(QLineEdit *box)
{
    if (openingPoint_)
        return;
    openingPoint_ = box;
    typedWhileOpening_.clear();
    QTimer::singleShot(0, this, [this] {
        // Both members are copied and reset before the dialog opens; otherwise keys for this box
        // would still be swallowed and new requests refused while it is up. If the box has been
        // hidden or disabled in the meantime, no dialog opens and the collected keys are dropped.
        QLineEdit *point = openingPoint_;
        const QString typed = typedWhileOpening_;
        openingPoint_ = nullptr;
        typedWhileOpening_.clear();
        if (point && point->isVisible() && point->isEnabled())
            EditCoordinateByDialog(point, typed);
    });
}

void frmKojiInfoB1::EditCoordinateByDialog(QLineEdit *box, const QString &typed)
{
    // The dialog is created on first use and then reused. As a child of this window it is deleted
    // along with it.
    if (!coordinateInput_)
        coordinateInput_ = new frmInputCoordinate2(this);
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    // Empty or non-numeric text starts the dialog at 0. The box itself keeps its text unless the
    // dialog reports an edit.
    coordinateInput_->setValue(ok ? value : 0.0);
    coordinateInput_->setTypedAhead(typed);
    // A visible box gets the dialog at its lower left corner. A hidden box offers no useful
    // position, so the dialog is centred first and then shown where that put it.
    if (box->isVisible())
        coordinateInput_->ShowModal(box->mapToGlobal(QPoint(0, box->height())));
    else {
        CenterFormInWorkArea(coordinateInput_, 2, 2.8);
        coordinateInput_->ShowModal(coordinateInput_->pos());
    }
    activateWindow();
    if (coordinateInput_->Edit()) {
        // setText alone does not reach facilities_. The focus set next makes this the box that
        // keepFocusedBox stores when a tab or button is clicked.
        box->setText(KojiFacilityList::ReferencePointText(coordinateInput_->Value()));
        box->setFocus();
    }
}

// Handles events of the four coordinate boxes and of their captions. In both cases point ends up
// as the box concerned, and comparing watched with point later tells the two apart. A label
// without the property gives null, so its events pass through unhandled.
bool frmKojiInfoB1::formEvent(QObject *watched, QEvent *event)
{
    QLineEdit *point = nullptr;
    for (QLineEdit *box : {txtShisetsuLat, txtShisetsuLon, txtBuildingLat, txtBuildingLon})
        if (watched == box)
            point = box;
    if (!point)
        if (auto *caption = qobject_cast<QLabel *>(watched))
            point = qobject_cast<QLineEdit *>(caption->property("coordinateBox").value<QObject *>());
    if (!point)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // While the dialog is about to open, each key press in the waiting box is swallowed.
        // Printable characters are collected for the dialog; others, such as Backspace, are
        // discarded.
        if (watched == point && openingPoint_ == point) {
            // Typed on after the opening key: the dialog's, not the box's.
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                typedWhileOpening_ += key->text();
            return true;
        }
        // The keypad flag is masked out because Enter on the number pad carries it. With Shift or
        // Ctrl held, the key goes on to the box as usual.
        if (watched == point && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openCoordinateByKey(point);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == point) {
            EditCoordinateByDialog(point);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release opens the dialog only on the caption. In the box itself it belongs to an
        // ordinary click that places the cursor.
        if (watched != point) {
            EditCoordinateByDialog(point);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Called when a field is left, and directly by keepFocusedBox. The result says whether the field
// is one of those handled here. The price is only reformatted in its box, and collectFormRecord
// reads it from there; the nine facility and building boxes are converted and stored at once.
bool frmKojiInfoB1::leaveFormField(QWidget *field)
{
    if (field == txtContractPrice) {
        // A number however typed is shown in the money format; any other text stays for the save to
        // refuse with its message.
        if (const std::optional<QString> stored = UnformatContractPrice(txtContractPrice->text()))
            txtContractPrice->setText(FormatContractPrice(*stored));
        return true;
    }
    const struct
    {
        QLineEdit *box;
        bool facility;
        Field field;
        int number;
        bool notice;
    } boxes[] = {{txtShisetsuCode, true, Field::Code, 21, false},        {txtShisetsuName, true, Field::Name, 22, true},
                 {txtShisetsuLat, true, Field::Latitude, 23, false},     {txtShisetsuLon, true, Field::Longitude, 24, false},
                 {txtBuildingCode, false, Field::Code, 25, false},       {txtBuildingName, false, Field::Name, 26, true},
                 {txtBuildingAddr, false, Field::Address, 27, true},     {txtBuildingLat, false, Field::Latitude, 28, false},
                 {txtBuildingLon, false, Field::Longitude, 29, false}};
    for (const auto &b : boxes) {
        if (b.box != field)
            continue;
        const QString converted = model_.ConvertField(b.number, b.box->text());
        // The text is set only when the conversion changed it, since setText moves the cursor to
        // the end and clears the undo history.
        if (converted != b.box->text())
            b.box->setText(converted);
        // The value goes to whichever facility or building is current at this moment, so the
        // current index must not be moved before a box is left.
        if (b.facility)
            facilities_.StoreFacilityField(b.field, converted);
        else
            facilities_.StoreBuildingField(b.field, converted);
        // Only the two names and the address lead to the notice; codes and coordinates are
        // converted without one.
        if (b.notice)
            convertedWithNotes();
        return true;
    }
    return false;
}

// ---- Record ---------------------------------------------------------------------------------------------

void frmKojiInfoB1::showFormRecord()
{
    // From here on the page works on facilities_, and edits return to the record in
    // collectFormRecord. The list must be set before the tabs and boxes, which are filled from it.
    const KojiRecord &r = model_.record();
    txtContractPrice->setText(FormatContractPrice(r.ContractPrice));
    facilities_.setFacilities(r.facilities);
    RebuildFacilityTabs();
    ShowCurrentFacility();
}

void frmKojiInfoB1::collectFormRecord()
{
    KojiRecord &r = model_.record();
    // The price is taken as it stands in the box, money format included. The facilities come from
    // the list and not from the boxes, so a box still being typed in has to be left before this
    // runs.
    r.ContractPrice = txtContractPrice->text();
    r.facilities = facilities_.Facilities();
}

bool frmKojiInfoB1::keptByEditModes(QWidget *field) const
{
    // Apart from the price, this covers every control on the facility page, including those nested
    // in the building group and the tab strips, because isAncestorOf looks through all levels.
    return field == txtContractPrice || page(3)->isAncestorOf(field);
}

} // namespace dt
