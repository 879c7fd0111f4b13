// The page keeps no route of its own: the editor holds the routes, the page shows the current one
// and hands every change back to it.
#include "info/construction/forms/RoutePage.h"

#include "common/basIMEMode.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/frmInputSokuten.h"
#include "info/construction/forms/InfoFormWidgets.h"
#include "info/construction/kojiform/mdlKojiFormRules.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dt {

namespace {

// The bank and lane codes the code column offers: the code and its name, separated by a tab.
const char16_t *const kLRChoices[] = {u"01\t左岸",   u"02\t右岸",         u"03\t中洲",   u"10\t上り線",
                                      u"20\t下り線", u"30\t上下線共通", u"00\t不明",   u"99\tその他"};

// Editor of the code column: an editable drop-down whose list shows code and name, while only the
// part before the tab reaches the edit line and the model. Choosing "10\t上り線" therefore stores
// "10".
class LRCodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called with the code part at every change of the edit text, before the cell itself changes.
    // It may stay unset, in which case typing is reported to nobody.
    std::function<void(const QString &)> editorChanged;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        // Without this, Enter would add the typed text to the drop-down list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const char16_t *choice : kLRChoices)
            combo->addItem(QString::fromUtf16(choice));
        // The limit holds for the edit line only; the longer list entries are not shortened by it.
        combo->lineEdit()->setMaxLength(2);
        // After a choice from the list the edit line is set to the code alone, so "20\t下り線" leaves
        // "20".
        connect(combo, &QComboBox::textActivated, combo, [combo](const QString &text) { combo->setEditText(text.section(u'\t', 0, 0)); });
        connect(combo, &QComboBox::editTextChanged, combo, [this](const QString &text) {
            if (editorChanged)
                editorChanged(text.section(u'\t', 0, 0));
        });
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // The first entry became current when the list was filled. Dropping it also clears the
        // edit line, so this has to come before the cell's text is put in. A code that is not in
        // the list is shown unchanged.
        combo->setCurrentIndex(-1);
        combo->setEditText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // A text without a tab passes section() whole, so typed codes and chosen entries take the
        // same path.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText().section(u'\t', 0, 0).trimmed());
    }
};

// A route grid: the information forms' grid with the row numbers' column.
QTableWidget *routeGrid(const char *name, int columns, QWidget *parent)
{
    auto *g = InfoGrid(name, columns, parent);
    g->setColumnWidth(0, TwipsToPixelsX(390));
    return g;
}

// Replaces the cell with a new item, which the table then owns. This raises cellChanged, so
// callers that write column 1 of a code grid do it with filling_ set; writes to the other columns
// are turned away by cellEdited anyway.
void put(QTableWidget *g, int row, int column, const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // Column 0 holds the row numbers, which are set flush right.
    if (column == 0)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

QString textAt(const QTableWidget *g, int row, int column)
{
    // A table cell that was never given an item has a null one; it reads as empty text.
    const QTableWidgetItem *item = g->item(row, column);
    return item ? item->text() : QString();
}

// The grid's part of a page: its label, the grid and its two row buttons.
QVBoxLayout *gridBlock(QLabel *caption, QTableWidget *grid, QPushButton *add, QPushButton *remove)
{
    auto *v = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addStretch();
    top->addWidget(add);
    top->addWidget(remove);
    v->addLayout(top);
    v->addWidget(grid, 1);
    return v;
}

// Keys a grid leaves alone: the modifiers themselves, and without a modifier Escape, Num Lock and the
// control and function keys.
bool passedKey(const QKeyEvent *key)
{
    const int k = key->key();
    if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta)
        return true;
    // A modifier other than the keypad flag makes the answer false, so Ctrl+Home is not a passed
    // key while Home alone is. The keypad flag only tells where the key sits and changes nothing.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    return k == Qt::Key_Escape || k == Qt::Key_NumLock || k == Qt::Key_Tab || k == Qt::Key_Backtab
           || (k >= Qt::Key_F1 && k <= Qt::Key_F16) || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home
           || k == Qt::Key_End || k == Qt::Key_Insert;
}

bool isArrow(int k) { return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down; }

} // namespace

// Builds one of two layouts by numbers_.withCode: a code box with a name box, or one editable
// drop-down of names. Only one of txtRosen and cboRosen is created, and nameField(),
// RouteNameText() and setNameText() tell the layouts apart by whether txtRosen is set. The
// constructor shows no route; ShowRouteTabs does that.
RoutePage::RoutePage(RouteEditor &routes, const RoutePageNumbers &numbers, RoutePageHost &host, QWidget *parent)
    : QWidget(parent), routes_(routes), numbers_(numbers), host_(host)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    cmdAddRosen = InfoButton(QStringLiteral("追加(&A)"), "cmdAddRosen", this);
    cmdDelRosen = InfoButton(QStringLiteral("削除(&D)"), "cmdDelRosen", this);
    tabRosenInfo = new QTabBar(this);
    tabRosenInfo->setObjectName(QStringLiteral("tabRosenInfo"));
    tabRosenInfo->setFocusPolicy(Qt::StrongFocus);
    tabRosenInfo->setExpanding(false);
    lblSuikeiInfo = new QLabel(QStringLiteral("(追加ボタンをクリックしてください)"), this);
    lblSuikeiInfo->setObjectName(QStringLiteral("lblSuikeiInfo"));
    auto *top = new QHBoxLayout;
    top->addWidget(cmdAddRosen);
    top->addWidget(cmdDelRosen);
    top->addWidget(tabRosenInfo, 1);
    top->addWidget(lblSuikeiInfo, 1);
    v->addLayout(top);

    auto *g = new QGridLayout;
    cmdEditRosen = InfoButton(QStringLiteral("選択..."), "cmdEditRosen", this);
    cboDivision = InfoComboBox("cboDivision", this, true);
    cboDivision->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")});
    // Adding the items made the first one current; the box has to start blank.
    cboDivision->setCurrentIndex(-1);
    cboDivision->setMinimumWidth(cboDivision->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
    QLabel *nameLabel = nullptr;
    auto *name = new QHBoxLayout;
    if (numbers_.withCode) {
        txtRosenCode = InfoLineEdit("txtGyomuRosenCode", 5, this);
        txtRosenCode->setFixedWidth(txtRosenCode->fontMetrics().horizontalAdvance(u'0') * 7 + 12);
        txtRosen = InfoLineEdit("txtGyomuRosen", 0, this);
        nameLabel = new QLabel(QStringLiteral("対象水系路線コード/名称(&W):"), this);
        nameLabel->setBuddy(txtRosenCode);
        name->addWidget(txtRosenCode);
        name->addWidget(txtRosen, 1);
        SetImeMode(txtRosenCode, ImeOff);
        SetImeMode(txtRosen, ImeHiragana);
    } else {
        cboRosen = InfoComboBox("cboKojiRosen", this, true);
        // The code box exists in this layout too, hidden, so that setPickedRoute has somewhere to
        // put a code. It is neither registered with the host nor copied to or from a route entry.
        txtRosenCode = InfoLineEdit("txtKojiRosenCode", 0, this);
        txtRosenCode->hide();
        txtRosenCode->setText(QStringLiteral("-"));
        nameLabel = new QLabel(QStringLiteral("対象水系路線名(&W):"), this);
        nameLabel->setBuddy(cboRosen);
        name->addWidget(cboRosen, 1);
    }
    auto *divisionLabel = new QLabel(QStringLiteral("現道-旧道区分(&S):"), this);
    divisionLabel->setBuddy(cboDivision);
    g->addWidget(nameLabel, 0, 0);
    g->addLayout(name, 0, 1);
    g->addWidget(cmdEditRosen, 0, 2);
    g->addWidget(divisionLabel, 1, 0);
    g->addWidget(cboDivision, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    vfaKasenCode = routeGrid("vfaKasenCode", 2, this);
    // River codes can be typed straight over the cell: any key press opens the editor.
    vfaKasenCode->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    vfaLRCode = routeGrid("vfaLRCode", 3, this);
    vfaLRCode->setColumnWidth(1, TwipsToPixelsX(540));
    // Only the double click is left to the grid here; which keys open the editor is decided in
    // routeGridKey.
    vfaLRCode->setEditTriggers(QAbstractItemView::DoubleClicked);
    auto *lrDelegate = new LRCodeDelegate(vfaLRCode);
    // Lets the name column follow the code while it is being typed. The cell still holds the old
    // text at that moment, so the code comes from the editor, whereas ShowLRCodeName reads the
    // cell once the edit is finished.
    lrDelegate->editorChanged = [this](const QString &code) {
        const int row = vfaLRCode->currentRow();
        if (row >= 0)
            put(vfaLRCode, row, 2, LRCodeName(FormatLRCode(code)), false);
    };
    vfaLRCode->setItemDelegateForColumn(1, lrDelegate);
    vfaPlaceSokuten = routeGrid("vfaPlaceSokuten", 3, this);
    vfaPlaceKyorihyo = routeGrid("vfaPlaceKyorihyo", 3, this);
    for (QTableWidget *r : {vfaPlaceSokuten, vfaPlaceKyorihyo}) {
        // Station and marker cells are never edited in place; their values come through the input
        // window that OpenStationInput shows.
        r->setEditTriggers(QAbstractItemView::NoEditTriggers);
        r->setColumnWidth(1, TwipsToPixelsX(1220));
        r->setColumnWidth(2, TwipsToPixelsX(1220));
    }
    cmdAddKasenCode = InfoButton(QStringLiteral("行追加"), "cmdAddKasenCode", this);
    cmdDelKasenCode = InfoButton(QStringLiteral("行削除"), "cmdDelKasenCode", this);
    cmdAddLRCode = InfoButton(QStringLiteral("行追加"), "cmdAddLRCode", this);
    cmdDelLRCode = InfoButton(QStringLiteral("行削除"), "cmdDelLRCode", this);
    cmdAddSokuten = InfoButton(QStringLiteral("行追加"), "cmdAddSokuten", this);
    cmdDelSokuten = InfoButton(QStringLiteral("行削除"), "cmdDelSokuten", this);
    cmdAddKyorihyo = InfoButton(QStringLiteral("行追加"), "cmdAddKyorihyo", this);
    cmdDelKyorihyo = InfoButton(QStringLiteral("行削除"), "cmdDelKyorihyo", this);
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto *grids = new QGridLayout;
    grids->addLayout(gridBlock(caption(QStringLiteral("対象河川コード(&K):"), vfaKasenCode), vfaKasenCode, cmdAddKasenCode, cmdDelKasenCode), 0, 0);
    grids->addLayout(gridBlock(caption(QStringLiteral("左右岸上下線コード(&L):"), vfaLRCode), vfaLRCode, cmdAddLRCode, cmdDelLRCode), 0, 1);
    grids->addLayout(gridBlock(caption(QStringLiteral("測点情報(&P):"), vfaPlaceSokuten), vfaPlaceSokuten, cmdAddSokuten, cmdDelSokuten), 1, 0);
    grids->addLayout(gridBlock(caption(QStringLiteral("距離標情報(&M):"), vfaPlaceKyorihyo), vfaPlaceKyorihyo, cmdAddKyorihyo, cmdDelKyorihyo), 1, 1);
    v->addLayout(grids, 1);

    // The tabs and the grids are registered with 0 in place of a field number. Their contents are
    // converted elsewhere: the code grids in cellEdited, the two range grids on the way into the
    // input window.
    host_.registerRouteField(tabRosenInfo, numbers_.helpTabs, 0);
    if (numbers_.withCode)
        host_.registerRouteField(txtRosenCode, numbers_.helpCode, numbers_.fieldCode);
    host_.registerRouteField(nameField(), numbers_.helpName, numbers_.fieldName);
    host_.registerRouteField(cboDivision, numbers_.helpDivision, numbers_.fieldDivision);
    host_.registerRouteField(vfaKasenCode, numbers_.helpRiver, 0);
    host_.registerRouteField(vfaLRCode, numbers_.helpLR, 0);
    host_.registerRouteField(vfaPlaceSokuten, numbers_.helpStations, 0);
    host_.registerRouteField(vfaPlaceKyorihyo, numbers_.helpMarkers, 0);
    if (numbers_.withCode)
        AttachKeyFilter(txtRosenCode, [](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), 5, key); });
    const int nameBytes = numbers_.nameBytes;
    // A combo box passes its typing to an inner line edit, so in the layout without a code the
    // filter has to sit on that one.
    AttachKeyFilter(txtRosen ? txtRosen : cboRosen->lineEdit(),
                    [nameBytes](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), nameBytes, key); });
    // The flag is copied into the filter, as nameBytes is above, since the filter runs long after
    // the constructor has returned.
    AttachKeyFilter(cboDivision->lineEdit(), [point = numbers_.divisionPoint](QLineEdit *box, int &key) {
        if (point)
            FilterDigitPointKey(key);
        else
            FilterDigitKey(box, key);
        if (key == 13)
            key = 0; // Enter is no character of a line edit
        // A key that was set to 0 is already dropped; only one that is left is measured against
        // the limit of one byte.
        if (key)
            LimitKeyByBytes(box->text(), 1, key);
    });
    if (numbers_.divisionImeOff)
        SetImeMode(cboDivision, ImeOff);

    connect(cmdAddRosen, &QPushButton::clicked, this, &RoutePage::cmdAddRosen_Click);
    connect(cmdDelRosen, &QPushButton::clicked, this, &RoutePage::cmdDelRosen_Click);
    connect(cmdEditRosen, &QPushButton::clicked, this, [this] {
        host_.showPendingRouteNotice();
        host_.pickRoute();
    });
    // A click on a sub-tab does not take the focus by itself: the field being edited is left (converted
    // and kept, as on any move to another control) and what the shown route's boxes and grids hold is
    // kept in its entry before the other route is shown.
    connect(tabRosenInfo, &QTabBar::currentChanged, this, [this](int index) {
        // Adding, removing and selecting tabs from code raises this signal as well, and the index
        // is -1 when the last tab goes.
        if (filling_ || index < 0)
            return;
        if (QWidget *focused = QApplication::focusWidget(); focused && focused != tabRosenInfo && isAncestorOf(focused))
            tabRosenInfo->setFocus(Qt::MouseFocusReason);
        // The order matters: StoreRouteDetail writes to the editor's current route, which is still
        // the old one until ShowRouteInfo moves it. The other way round, the old boxes would be
        // written into the new route.
        StoreRouteDetail();
        ShowRouteInfo(index);
    });
    using CL = RouteEditor::CodeList;
    connect(cmdAddKasenCode, &QPushButton::clicked, this, [this] { cmdAddCode_Click(CL::River); });
    connect(cmdDelKasenCode, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CL::River); });
    connect(cmdAddLRCode, &QPushButton::clicked, this, [this] { cmdAddCode_Click(CL::LR); });
    connect(cmdDelLRCode, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CL::LR); });
    connect(cmdAddSokuten, &QPushButton::clicked, this, [this] { cmdAddRange_Click(RangeKind::Station); });
    connect(cmdDelSokuten, &QPushButton::clicked, this, [this] { cmdDelRange_Click(RangeKind::Station); });
    connect(cmdAddKyorihyo, &QPushButton::clicked, this, [this] { cmdAddRange_Click(RangeKind::Marker); });
    connect(cmdDelKyorihyo, &QPushButton::clicked, this, [this] { cmdDelRange_Click(RangeKind::Marker); });
    // Only the two code grids report changed cells. The range grids reach the editor through
    // StationEntered, storeRangeGrid and the clearing keys.
    connect(vfaKasenCode, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(vfaKasenCode, r, c); });
    connect(vfaLRCode, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(vfaLRCode, r, c); });
    for (QTableWidget *r : {vfaPlaceSokuten, vfaPlaceKyorihyo})
        connect(r, &QTableWidget::cellDoubleClicked, this,
                [this, r] { OpenStationInput(r == vfaPlaceSokuten ? RangeKind::Station : RangeKind::Marker); });
    // The page sees the grids' key presses before the grids do and can keep them back, see
    // routeGridKey.
    for (QTableWidget *r : {vfaKasenCode, vfaLRCode, vfaPlaceSokuten, vfaPlaceKyorihyo})
        r->installEventFilter(this);
}

QWidget *RoutePage::nameField() const { return txtRosen ? static_cast<QWidget *>(txtRosen) : cboRosen; }

QString RoutePage::RouteNameText() const { return txtRosen ? txtRosen->text() : cboRosen->currentText(); }

void RoutePage::setNameText(const QString &text)
{
    // In the drop-down the text is set as edit text, so a name that is not in its list can be
    // shown too.
    if (txtRosen)
        txtRosen->setText(text);
    else
        cboRosen->setEditText(text);
}

// ---- The route list -----------------------------------------------------------------------------------

void RoutePage::ShowRouteTabs()
{
    // Builds the strip anew from the editor, with tabs numbered from 1, and ends by showing the
    // first route. While tabs come and go the flag silences the tab handler, which would otherwise
    // store the boxes still on screen into one of the new routes.
    filling_ = true;
    while (tabRosenInfo->count() > 0)
        tabRosenInfo->removeTab(tabRosenInfo->count() - 1);
    for (int i = 0; i < routes_.RouteCount(); ++i)
        tabRosenInfo->addTab(QString::number(i + 1));
    filling_ = false;
    const bool any = routes_.RouteCount() > 0;
    tabRosenInfo->setVisible(any);
    // Tabs added before the window is shown do not tell the layout that the strip has grown.
    tabRosenInfo->updateGeometry();
    lblSuikeiInfo->setVisible(!any);
    cmdDelRosen->setEnabled(any);
    // Has to precede ShowRouteInfo because it resets the grids; called after it, the route's rows
    // would be lost from the screen.
    EnableRouteInputs(any);
    if (any) {
        // The first tab is already current once it has been added, so no signal can be relied on.
        // The change is kept silent and the route is shown by the direct call below.
        filling_ = true;
        tabRosenInfo->setCurrentIndex(0);
        filling_ = false;
        ShowRouteInfo(0);
    }
}

// Counterpart of ShowRouteInfo: copies the boxes and the four grids into the editor's current
// route. Whatever is about to change the current route or reload the page from the editor has to
// call it first, or typing that is not yet stored is lost.
void RoutePage::StoreRouteDetail()
{
    RouteEntry *route = routes_.Current();
    // The division box stands for all inputs here. EnableRouteInputs(false) empties them, and
    // storing them in that state would blank the entry.
    if (!route || !cboDivision->isEnabled())
        return;
    if (numbers_.withCode)
        route->RosenCode = txtRosenCode->text();
    route->Rosen = RouteNameText();
    route->RoadDivision = cboDivision->currentText();
    storeCodeGrid(RouteEditor::CodeList::River);
    storeCodeGrid(RouteEditor::CodeList::LR);
    storeRangeGrid(RangeKind::Station);
    storeRangeGrid(RangeKind::Marker);
}

// Makes the route current and loads its texts and lists. An index outside the list changes
// nothing.
void RoutePage::ShowRouteInfo(int index)
{
    if (index < 0 || index >= routes_.RouteCount())
        return;
    // Comes first because the grid fillers below take no index: they ask the editor for the lists
    // of its current route.
    routes_.setCurrentRoute(index);
    const RouteEntry &route = routes_.Route(index);
    if (numbers_.withCode)
        txtRosenCode->setText(route.RosenCode);
    setNameText(route.Rosen);
    cboDivision->setEditText(route.RoadDivision);
    showCodeGrid(RouteEditor::CodeList::River);
    showCodeGrid(RouteEditor::CodeList::LR);
    showRangeGrid(RangeKind::Station);
    showRangeGrid(RangeKind::Marker);
    // The host hears of it last, when every box and grid already shows the new route.
    host_.routeShown();
}

// Brings the inputs into their blank state, usable or not. The texts of the boxes are cleared only
// when disabling, but the grids are reset in both cases, so callers that enable go on to
// ShowRouteInfo to fill them.
void RoutePage::EnableRouteInputs(bool enable)
{
    QList<QWidget *> inputs{nameField(), cboDivision};
    if (numbers_.withCode)
        inputs << txtRosenCode;
    for (QWidget *w : inputs) {
        w->setEnabled(enable);
        w->setBackgroundRole(enable ? QPalette::Base : QPalette::Button);
        if (!enable) {
            if (auto *c = qobject_cast<QComboBox *>(w))
                c->setEditText(QString());
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(QString());
        }
    }
    cmdEditRosen->setEnabled(enable);
    filling_ = true;
    for (QTableWidget *g : {vfaKasenCode, vfaLRCode}) {
        g->clearContents();
        // A code grid without data still shows one numbered blank row.
        g->setRowCount(1);
        put(g, 0, 0, RouteRowNumber(0), false);
        g->setEnabled(enable);
    }
    for (QTableWidget *g : {vfaPlaceSokuten, vfaPlaceKyorihyo}) {
        g->clearContents();
        // Row 0 of a range grid is its heading, so the first range sits in row 1. Everywhere on
        // this page the range index is the grid row minus one.
        g->setRowCount(2);
        put(g, 0, 1, QStringLiteral("起点側"), false);
        put(g, 0, 2, QStringLiteral("終点側"), false);
        put(g, 1, 0, RouteRowNumber(0), false);
        g->setEnabled(enable);
    }
    filling_ = false;
    for (QPushButton *b : {cmdAddKasenCode, cmdAddLRCode, cmdAddSokuten, cmdAddKyorihyo})
        b->setEnabled(enable);
    // Off even when enabling: whether a row may be deleted depends on the list, and showCodeGrid
    // and showRangeGrid decide it once they have one.
    for (QPushButton *b : {cmdDelKasenCode, cmdDelLRCode, cmdDelSokuten, cmdDelKyorihyo})
        b->setEnabled(false);
}

// Fills a code grid from the current route, code 0 in row 0. Only the code column can be edited;
// the bank and lane grid has a third column with the name derived from the code.
void RoutePage::showCodeGrid(RouteEditor::CodeList which)
{
    const bool river = which == RouteEditor::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    const QStringList codes = routes_.Codes(which);
    // Every cell written below raises cellChanged; without the flag each loaded code would be
    // converted as if it had been typed.
    filling_ = true;
    g->clearContents();
    g->setRowCount(int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        put(g, r, 0, RouteRowNumber(r), false);
        put(g, r, 1, codes[r], true);
        if (!river)
            put(g, r, 2, LRCodeName(FormatLRCode(codes[r])), false);
    }
    filling_ = false;
    (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(CanDeleteCode(codes));
}

// Replaces the route's whole list with what the grid shows. Blank rows are kept as empty codes, so
// that the row index still names the same entry in the editor afterwards.
void RoutePage::storeCodeGrid(RouteEditor::CodeList which)
{
    if (!routes_.Current())
        return;
    QTableWidget *g = which == RouteEditor::CodeList::River ? vfaKasenCode : vfaLRCode;
    QStringList codes;
    for (int r = 0; r < g->rowCount(); ++r)
        codes << textAt(g, r, 1).trimmed();
    // The stored list never becomes empty: a grid without rows gives one empty code, which shows
    // again as a single blank row.
    if (codes.isEmpty())
        codes << QString();
    routes_.Codes(which) = codes;
}

void RoutePage::showRangeGrid(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const QList<PlaceRangeEntry> ranges = routes_.Ranges(kind);
    filling_ = true;
    g->clearContents();
    // One row more than there are ranges, for the heading: two ranges make three rows, with the
    // second range in row 2.
    g->setRowCount(int(ranges.size()) + 1);
    put(g, 0, 1, QStringLiteral("起点側"), false);
    put(g, 0, 2, QStringLiteral("終点側"), false);
    for (int r = 0; r < ranges.size(); ++r) {
        put(g, r + 1, 0, RouteRowNumber(r), false);
        put(g, r + 1, 1, RangeEndShown(ranges[r].startNumber, ranges[r].startMetres, kind), false);
        put(g, r + 1, 2, RangeEndShown(ranges[r].endNumber, ranges[r].endMetres, kind), false);
    }
    filling_ = false;
    (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(CanDeleteRange(ranges));
}

// Hands the shown texts back cell by cell, true marking the start column and false the end column.
// Row 0 is skipped as the heading, so a grid of three rows writes ranges 0 and 1.
void RoutePage::storeRangeGrid(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    for (int r = 1; r < g->rowCount(); ++r) {
        routes_.StoreRangeCell(kind, r - 1, true, textAt(g, r, 1));
        routes_.StoreRangeCell(kind, r - 1, false, textAt(g, r, 2));
    }
}

// Writes the name that belongs to the code now in the cell; the delegate's callback does the same
// during typing. The name is derived and is not stored in the route.
void RoutePage::ShowLRCodeName(int row)
{
    filling_ = true;
    put(vfaLRCode, row, 2, LRCodeName(FormatLRCode(textAt(vfaLRCode, row, 1))), false);
    filling_ = false;
}

// Converts a code the user has finished editing and refreshes its name. The editor does not get it
// here: storeCodeGrid hands it over when the grid is left, the route changes or a row is added or
// deleted.
void RoutePage::cellEdited(QTableWidget *grid, int row, int column)
{
    // The number and name columns are written by the page itself and need no conversion.
    if (filling_ || column != 1)
        return;
    // A field number of 0 means the column has no conversion, and the text stays as typed.
    const int number = grid == vfaKasenCode ? numbers_.fieldRiver : numbers_.fieldLR;
    const QString text = textAt(grid, row, column);
    const QString converted = number ? host_.convertRouteField(text, number) : text;
    if (converted != text) {
        // Without the flag the corrected text would come back here and be converted a second time.
        filling_ = true;
        grid->item(row, column)->setText(converted);
        filling_ = false;
    }
    // The host is told after each conversion, whether or not the text changed.
    if (number)
        host_.routeFieldConverted();
    if (grid == vfaLRCode)
        ShowLRCodeName(row);
}

// Called for a field that loses the focus: converts and stores it, and answers whether it belongs
// to this page. False means the field is not one of the page's. Grids are only stored, because
// their texts were converted when they were entered; the tab strip has nothing to store.
bool RoutePage::FieldLeft(QWidget *field)
{
    if (field == vfaKasenCode)
        storeCodeGrid(RouteEditor::CodeList::River);
    else if (field == vfaLRCode)
        storeCodeGrid(RouteEditor::CodeList::LR);
    else if (field == vfaPlaceSokuten)
        storeRangeGrid(RangeKind::Station);
    else if (field == vfaPlaceKyorihyo)
        storeRangeGrid(RangeKind::Marker);
    else if (field == tabRosenInfo)
        ;
    else if (field == nameField() || field == cboDivision || (numbers_.withCode && field == txtRosenCode)) {
        // The last case of each choice is the name, whichever widget holds it. The code box gets
        // this far only in the layout with a code, as the condition above requires.
        const int number = field == cboDivision ? numbers_.fieldDivision : field == txtRosenCode ? numbers_.fieldCode : numbers_.fieldName;
        QString text = field == cboDivision ? cboDivision->currentText() : field == txtRosenCode ? txtRosenCode->text() : RouteNameText();
        if (number) {
            const QString converted = host_.convertRouteField(text, number);
            if (converted != text) {
                // The converted text goes both to the screen and, further down, to the entry, so
                // the two agree.
                text = converted;
                if (field == cboDivision)
                    cboDivision->setEditText(text);
                else if (field == txtRosenCode)
                    txtRosenCode->setText(text);
                else
                    setNameText(text);
            }
            host_.routeFieldConverted();
        }
        // Stands outside the conversion so that a field without one is stored as well. The choice
        // yields a reference to one member of the entry, which then takes the text.
        if (RouteEntry *route = routes_.Current())
            (field == cboDivision ? route->RoadDivision : field == txtRosenCode ? route->RosenCode : route->Rosen) = text;
    } else {
        return false;
    }
    return true;
}

// Puts a picked route into the boxes and the entry. Setting a text from code moves no focus, so
// FieldLeft is called by hand to get the values stored.
void RoutePage::setPickedRoute(const QString &code, const QString &name)
{
    if (numbers_.withCode) {
        txtRosenCode->setText(numbers_.fieldCode ? host_.convertRouteField(code, numbers_.fieldCode) : code);
        FieldLeft(txtRosenCode);
    } else {
        // Without a code field the code is only put into the hidden box, and the entry's code is
        // not touched.
        txtRosenCode->setText(code);
    }
    setNameText(numbers_.fieldName ? host_.convertRouteField(name, numbers_.fieldName) : name);
    FieldLeft(nameField());
}

// ---- Route buttons ----------------------------------------------------------------------------------------

void RoutePage::cmdAddRosen_Click()
{
    // Stored before the list grows, while the current route is still the one the boxes show.
    StoreRouteDetail();
    routes_.AddRoute();
    // If the tab handler ran here, it would store the boxes a second time and show the route
    // before EnableRouteInputs resets the grids.
    filling_ = true;
    tabRosenInfo->addTab(QString::number(routes_.RouteCount()));
    tabRosenInfo->setCurrentIndex(routes_.RouteCount() - 1);
    filling_ = false;
    tabRosenInfo->show();
    lblSuikeiInfo->hide();
    cmdDelRosen->setEnabled(true);
    EnableRouteInputs(true);
    ShowRouteInfo(routes_.RouteCount() - 1);
}

void RoutePage::cmdDelRosen_Click()
{
    if (!routes_.Current())
        return;
    const QString caption = tabRosenInfo->tabText(tabRosenInfo->currentIndex());
    const QString question = QStringLiteral("水系-路線情報 「") + caption
                             + QStringLiteral("」 番のデータを削除します。\r\n"
                                              "（その情報に含まれる対象水系路線名、現道-旧道区分、対象河川コードなどのデータも削除されます）\r\n"
                                              "よろしいですか？");
    // Any answer other than Yes leaves the route and the page as they are.
    if (ui::MsgBox(question, QStringLiteral("水系-路線情報の削除"), ui::Icon::Warning, ui::Buttons::YesNo, 0, this) != ui::Answer::Yes)
        return;
    StoreRouteDetail();
    routes_.DeleteCurrentRoute();
    filling_ = true;
    // The captions are plain running numbers, so the last tab can go whichever route was deleted:
    // taking route 2 out of three leaves tabs 1 and 2, and tab 2 now stands for the former third
    // route.
    tabRosenInfo->removeTab(tabRosenInfo->count() - 1);
    filling_ = false;
    if (routes_.RouteCount() > 0) {
        filling_ = true;
        // The first route may or may not be current already, so the handler is kept silent and the
        // route is loaded directly, once in either case.
        tabRosenInfo->setCurrentIndex(0);
        filling_ = false;
        ShowRouteInfo(0);
    } else {
        cmdDelRosen->setEnabled(false);
        EnableRouteInputs(false);
    }
    const bool any = routes_.RouteCount() > 0;
    tabRosenInfo->setVisible(any);
    lblSuikeiInfo->setVisible(!any);
    // The delete button has just been disabled and the inputs with it; the add button is the one
    // control here with which to go on.
    if (!any)
        cmdAddRosen->setFocus();
}

// Appends a code row and opens its code cell for typing. The grid is stored first because
// showCodeGrid reloads it from the editor and would drop codes not yet handed over.
void RoutePage::cmdAddCode_Click(RouteEditor::CodeList which)
{
    const bool river = which == RouteEditor::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    storeCodeGrid(which);
    // If the editor adds no row the grid is not reloaded, and the cell opened below is that of the
    // existing last row.
    if (routes_.AddCodeRow(which))
        showCodeGrid(which);
    (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(g->rowCount() >= 2);
    const int last = g->rowCount() - 1;
    g->setFocus();
    g->setCurrentCell(last, 1);
    // editItem opens the editor regardless of the grid's edit triggers, so this works for the bank
    // and lane grid too.
    g->editItem(g->item(last, 1));
}

void RoutePage::cmdDelCode_Click(RouteEditor::CodeList which)
{
    const bool river = which == RouteEditor::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    if (!routes_.Current() || g->rowCount() == 0)
        return;
    // Brings the editor's list level with the grid, so that the grid's row index means the same
    // entry there and the other rows keep their latest text.
    storeCodeGrid(which);
    // Without a current row, currentRow() is -1 and the first code is taken.
    routes_.DeleteCodeRow(which, std::max(0, g->currentRow()));
    showCodeGrid(which);
    if (routes_.Codes(which).size() == 1)
        (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(false);
}

// The range counterpart of cmdAddCode_Click: stores, adds and reloads in the same order, but the
// new row is filled through the input window, not in the cell.
void RoutePage::cmdAddRange_Click(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    storeRangeGrid(kind);
    if (routes_.AddRangeRow(kind))
        showRangeGrid(kind);
    (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(g->rowCount() - 1 >= 2);
    g->setFocus();
    // The input window works on the current cell, so the start cell of the last row has to be
    // current before it opens.
    g->setCurrentCell(g->rowCount() - 1, 1);
    OpenStationInput(kind);
    storeRangeGrid(kind);
}

void RoutePage::cmdDelRange_Click(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    // A grid with one row has only its heading, and there is no range to delete.
    if (!routes_.Current() || g->rowCount() <= 1)
        return;
    storeRangeGrid(kind);
    // Grid row 3 is range 2. The heading, or no current row at all, would give a negative index
    // and is taken as the first range.
    routes_.DeleteRangeRow(kind, std::max(0, g->currentRow() - 1));
    showRangeGrid(kind);
    if (routes_.Ranges(kind).size() == 1)
        (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(false);
}

// ---- Keys of the grids ------------------------------------------------------------------------------------

bool RoutePage::eventFilter(QObject *watched, QEvent *event)
{
    // The code lists take codes: the input method goes off when they get the focus.
    if (event->type() == QEvent::FocusIn && (watched == vfaKasenCode || watched == vfaLRCode))
        SetImeMode(static_cast<QWidget *>(watched), ImeOff);
    // Returning true ends the key press here; on false the event goes on to the grid, which then
    // handles it in its own way.
    if (event->type() == QEvent::KeyPress)
        if (auto *g = qobject_cast<QTableWidget *>(watched))
            if (routeGridKey(g, static_cast<QKeyEvent *>(event)))
                return true;
    return QWidget::eventFilter(watched, event);
}

// Decides over a key pressed in a grid: true means it was dealt with or is to be ignored, false
// leaves it to the grid. The river grid claims only Delete, since its edit triggers take care of
// typing; the other three let through just the arrows and the keys of passedKey.
bool RoutePage::routeGridKey(QTableWidget *grid, QKeyEvent *key)
{
    const int k = key->key();
    // The keypad flag counts as no modifier, so Delete on the number pad works like the other one.
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    using CL = RouteEditor::CodeList;
    if (grid == vfaKasenCode) {
        if (k == Qt::Key_Delete && plain) {
            cmdDelCode_Click(CL::River);
            return true;
        }
        return false;
    }
    if (grid == vfaLRCode) {
        if (k == Qt::Key_Delete && plain) {
            cmdDelCode_Click(CL::LR);
            return true;
        }
        if (isArrow(k) || passedKey(key))
            return false;
        // These keys open the drop-down editor on the code column. The key itself is used up by
        // that, so a digit opens the editor without being typed into it.
        const bool opens = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_F2
                           || (k >= Qt::Key_0 && k <= Qt::Key_9);
        if (opens) {
            const int row = std::max(0, grid->currentRow());
            grid->setCurrentCell(row, 1);
            grid->editItem(grid->item(row, 1));
        }
        // Whatever else was pressed, a letter for instance, is swallowed and does not reach the
        // grid.
        return true;
    }
    if (grid != vfaPlaceSokuten && grid != vfaPlaceKyorihyo)
        return false;
    const RangeKind kind = grid == vfaPlaceSokuten ? RangeKind::Station : RangeKind::Marker;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && plain) {
        // The heading row cannot be cleared; the key is still used up there.
        if (row >= 1) {
            // The current cell's end of the range is cleared in the editor at once. Other selected
            // cells are emptied on screen only and reach the editor with the next storeRangeGrid.
            routes_.ClearRangeEnd(kind, row - 1, column == 1);
            for (QTableWidgetItem *item : grid->selectedItems())
                if (item->row() >= 1 && item->column() >= 1)
                    item->setText(QString());
        }
        return true;
    }
    // The keys that can begin a value, digits and the minus sign, open the input window just as
    // Enter and Space do.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Minus) {
        OpenStationInput(kind);
        return true;
    }
    // From the end column both Right and Down go on to the start of the next range, the same path
    // the entry takes in StationEntered: row 1, column 2 leads to row 2, column 1. On the last row
    // the key is left to the grid.
    if ((k == Qt::Key_Right || k == Qt::Key_Down) && column == 2 && row < grid->rowCount() - 1) {
        grid->setCurrentCell(row + 1, 1);
        grid->scrollToItem(grid->item(row + 1, 1));
        return true;
    }
    return !(isArrow(k) || passedKey(key));
}

// ---- Station input ----------------------------------------------------------------------------------------

void RoutePage::StationEntered(RangeKind kind, const QString &part1, const QString &part2, int length1, int length2)
{
    // Puts an entry of the input window into the cell that is current now, not the one the window
    // was opened for. As the current cell moves on afterwards, a further entry lands in the next
    // cell.
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const int row = g->currentRow();
    const int column = g->currentColumn();
    // The heading row and the number column hold no value to replace.
    if (row < 1 || column < 1)
        return;
    put(g, row, column, RouteEditor::StationCellText(part1, part2, length1, length2), false);
    // The text just shown is what gets stored, the same text storeRangeGrid would hand over later,
    // so both ways give the editor the same value.
    routes_.StoreRangeCell(kind, row - 1, column == 1, g->item(row, column)->text());
    // When both parts are blank the end is cleared outright, in addition to storing the cell's
    // text.
    if (part1.isEmpty() && part2.isEmpty())
        routes_.ClearRangeEnd(kind, row - 1, column == 1);
    // The entry moves on: to the end column, or from there to the start of the next row.
    if (column == 1)
        g->setCurrentCell(row, 2);
    else if (row < g->rowCount() - 1)
        g->setCurrentCell(row + 1, 1);
}

// Opens the input window for the current cell of a range grid, with the cell's value split into
// its two parts. Both grids share one window: the number set by setInfoNo, 0 for stations and 1
// for markers, comes back with the entry and tells StationEntered which grid is meant.
void RoutePage::OpenStationInput(RangeKind kind)
{
    QTableWidget *grid = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    // Without a visible grid, a value cell and a current route there is nothing an entry could be
    // written to.
    if (!grid->isVisible() || row < 1 || column < 1 || !routes_.Current())
        return;
    // Window and connection are made together and once only; connecting at each opening would
    // enter every value several times.
    if (!stationInput_) {
        stationInput_ = new frmInputSokuten(window());
        stationInput_->setMode(StationInputMode::Information);
        connect(stationInput_, &frmInputSokuten::Click, this, [this](int infoNo, const QString &part1, const QString &part2) {
            // The lengths are read when the entry arrives, because they differ between the two
            // kinds and the window is reused.
            StationEntered(infoNo == 0 ? RangeKind::Station : RangeKind::Marker, part1, part2, stationInput_->Palam1Len(),
                           stationInput_->Palam2Len());
        });
    }
    const bool station = kind == RangeKind::Station;
    const QTableWidgetItem *cell = grid->item(row, column);
    const auto [number, distance] = RouteEditor::SplitStationCell(cell ? cell->text() : QString());
    stationInput_->setInfoNo(station ? 0 : 1);
    // The lengths have to be set before the parts: the first part is cut below to the length read
    // back from the window.
    stationInput_->setPalam1Len(station ? 4 : routes_.MarkerDigits());
    stationInput_->setPalam2Len(3);
    const int first = station ? numbers_.fieldStations : numbers_.fieldMarkers;
    // Four field numbers follow one another: start number, start distance, end number, end
    // distance. If the first were 20, the end column would convert its number by 22 and its
    // distance by 23.
    const int numberField = first + (column == 1 ? 0 : 2);
    const auto convert = [this](const QString &text, int field) { return field > 0 ? host_.convertRouteField(text, field) : text; };
    // Cut after converting, since a conversion may change the length of the text.
    stationInput_->setPalam1(convert(number, numberField).left(stationInput_->Palam1Len()));
    stationInput_->setPalam2(convert(distance, numberField + 1).left(3));

    // Under the cell, or above it when the screen ends below; never past the screen's right edge.
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QPoint at = grid->viewport()->mapToGlobal(rect.bottomLeft());
    const int screenWidth = GetScreenWidthPixels();
    const int screenHeight = GetScreenHeightPixels();
    const QSize size = stationInput_->sizeHint();
    // Moves the window left until its right edge meets the screen's: at x 1100, 300 wide on a
    // screen of 1280, it goes to 980. A screen size of 0 leaves the position alone.
    if (screenWidth > 0 && at.x() + size.width() > screenWidth)
        at.setX(screenWidth - size.width());
    // With the cell from y 700 to 720 and a window 120 high, 840 passes the end of a 768 screen,
    // so the window goes to 700 - 120 = 580 and leaves the cell in view.
    if (screenHeight > 0 && at.y() + size.height() > screenHeight)
        at.setY(grid->viewport()->mapToGlobal(rect.topLeft()).y() - size.height());
    stationInput_->ShowModal(at);
}

} // namespace dt
