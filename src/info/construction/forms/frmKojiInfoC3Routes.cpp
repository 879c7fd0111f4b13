// The route page: one tab per route, the route's name and road division, and its four grids (river
// codes, bank or lane codes, stations, distance markers). The model holds the route list; the page
// shows the current route and writes into it whenever one of its fields or grids is left.
#include "info/construction/forms/frmKojiInfoC3.h"

#include "common/basErrTrap.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/record/KojiFieldItems.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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

// Edits the code column through a combo whose entries carry code and name, split by a tab. Only
// the part before the tab reaches the cell: picking "10\t上り線" leaves "10". Text without a tab is
// taken whole, so a typed code passes through the same path unchanged.
class LRCodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called with the bare code at each change of the editor's text, before anything is written to
    // the cell. It may stay unset; createEditor tests it before calling.
    std::function<void(const QString &)> editorChanged;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const char16_t *choice : kLRChoices)
            combo->addItem(QString::fromUtf16(choice));
        // The limit applies to the edit line alone; the list entries keep their full code and
        // name.
        combo->lineEdit()->setMaxLength(2);
        // Choosing an entry yields its whole text, name included, so the edit line is set back to
        // the code alone.
        connect(combo, &QComboBox::textActivated, combo, [combo](const QString &text) { combo->setEditText(text.section(u'\t', 0, 0)); });
        // The combo is the context object, so this connection ends with the editor. It is made
        // after the entries are added, so filling the list reports nothing.
        connect(combo, &QComboBox::editTextChanged, combo, [this](const QString &text) {
            if (editorChanged)
                editorChanged(text.section(u'\t', 0, 0));
        });
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // Adding entries makes the first one current, so the choice is dropped before the cell's
        // text is set. A code that is not in the list is then shown as it stands, and no wrong
        // entry looks chosen.
        combo->setCurrentIndex(-1);
        combo->setEditText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The section is cut again here, so the name cannot reach the cell whichever way the
        // editor was filled.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText().section(u'\t', 0, 0).trimmed());
    }
};

// Starts with no rows and both headers hidden. Column 0 is the narrow row number column; callers
// set the widths of the middle columns and the last one takes the remaining space. With the header
// hidden, the station and marker grids use their row 0 as the heading.
QTableWidget *routeGrid(const char *name, int columns, QWidget *parent)
{
    auto *g = new QTableWidget(0, columns, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setColumnWidth(0, TwipsToPixelsX(390));
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QPushButton *routeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button can be pressed by Enter, which users of this page also
    // need for the grids and boxes.
    b->setAutoDefault(false);
    return b;
}

// Places a new item in the cell; the table deletes the one that was there, so a pointer to the old
// item must not be kept across this call. Setting an item also raises cellChanged, which is why
// the code that fills a grid raises fillingGrid_ around it.
void put(QTableWidget *g, int row, int column, const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (column == 0)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

QString textAt(const QTableWidget *g, int row, int column)
{
    // After clearContents a cell has no item at all; such a cell reads as empty text.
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

} // namespace

// Builds the page from top to bottom, then registers its fields and only then connects the
// signals, so the handlers find every control in place. What the boxes and grids contain comes
// later, from showRouteTabs and ShowRouteInfo.
void frmKojiInfoC3::buildPage4(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    cmdAddRosen = routeButton(QStringLiteral("追加(&A)"), "cmdAddRosen", page);
    cmdDelRosen = routeButton(QStringLiteral("削除(&D)"), "cmdDelRosen", page);
    tabRosenInfo = new QTabBar(page);
    tabRosenInfo->setObjectName(QStringLiteral("tabRosenInfo"));
    tabRosenInfo->setFocusPolicy(Qt::StrongFocus);
    tabRosenInfo->setExpanding(false);
    lblSuikeiInfo = new QLabel(QStringLiteral("(追加ボタンをクリックしてください)"), page);
    lblSuikeiInfo->setObjectName(QStringLiteral("lblSuikeiInfo"));
    auto *top = new QHBoxLayout;
    top->addWidget(cmdAddRosen);
    top->addWidget(cmdDelRosen);
    top->addWidget(tabRosenInfo, 1);
    top->addWidget(lblSuikeiInfo, 1);
    v->addLayout(top);

    auto *g = new QGridLayout;
    cboKojiRosen = new QComboBox(page);
    cboKojiRosen->setObjectName(QStringLiteral("cboKojiRosen"));
    cboKojiRosen->setEditable(true);
    cboKojiRosen->setInsertPolicy(QComboBox::NoInsert);
    cmdEditRosen = routeButton(QStringLiteral("選択..."), "cmdEditRosen", page);
    txtKojiRosenCode = new QLineEdit(page);
    txtKojiRosenCode->setObjectName(QStringLiteral("txtKojiRosenCode"));
    // A hidden box that remembers the code of the last picked route. cmdEditRosen_Click hands it
    // to the picker and writes the new code back; "-" is the value before the first pick.
    txtKojiRosenCode->hide();
    txtKojiRosenCode->setText(QStringLiteral("-"));
    cboDivision = new QComboBox(page);
    cboDivision->setObjectName(QStringLiteral("cboDivision"));
    cboDivision->setEditable(true);
    cboDivision->setInsertPolicy(QComboBox::NoInsert);
    auto *nameLabel = new QLabel(QStringLiteral("対象水系路線名(&W):"), page);
    nameLabel->setBuddy(cboKojiRosen);
    auto *divisionLabel = new QLabel(QStringLiteral("現道-旧道区分(&S):"), page);
    divisionLabel->setBuddy(cboDivision);
    g->addWidget(nameLabel, 0, 0);
    g->addWidget(cboKojiRosen, 0, 1);
    g->addWidget(cmdEditRosen, 0, 2);
    g->addWidget(divisionLabel, 1, 0);
    g->addWidget(cboDivision, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    v->addLayout(g);

    vfaKasenCode = routeGrid("vfaKasenCode", 2, page);
    // River codes are typed straight into the cell, so a key press opens the editor here. The bank
    // and lane grid below opens by double click only, because routeGridKey decides which keys open
    // its combo.
    vfaKasenCode->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    vfaLRCode = routeGrid("vfaLRCode", 3, page);
    vfaLRCode->setColumnWidth(1, TwipsToPixelsX(540));
    vfaLRCode->setEditTriggers(QAbstractItemView::DoubleClicked);
    auto *lrDelegate = new LRCodeDelegate(vfaLRCode);
    // Keeps the name beside the code in step while the user is still typing, from the editor's
    // text and not from the cell, which holds the old code until the editor closes.
    lrDelegate->editorChanged = [this](const QString &code) {
        const int row = vfaLRCode->currentRow();
        if (row >= 0)
            put(vfaLRCode, row, 2, LRCodeName(FormatLRCode(code)), false);
    };
    // The view does not take ownership of a delegate; this one lives as long as the grid because
    // the grid is its parent.
    vfaLRCode->setItemDelegateForColumn(1, lrDelegate);
    vfaPlaceSokuten = routeGrid("vfaPlaceSokuten", 3, page);
    vfaPlaceKyorihyo = routeGrid("vfaPlaceKyorihyo", 3, page);
    for (QTableWidget *r : {vfaPlaceSokuten, vfaPlaceKyorihyo}) {
        // Stations and markers are never typed into the cell: double click or a key opens the
        // station input, and StationEntered writes the result.
        r->setEditTriggers(QAbstractItemView::NoEditTriggers);
        r->setColumnWidth(1, TwipsToPixelsX(1220));
        r->setColumnWidth(2, TwipsToPixelsX(1220));
    }
    cmdAddKasenCode = routeButton(QStringLiteral("行追加"), "cmdAddKasenCode", page);
    cmdDelKasenCode = routeButton(QStringLiteral("行削除"), "cmdDelKasenCode", page);
    cmdAddLRCode = routeButton(QStringLiteral("行追加"), "cmdAddLRCode", page);
    cmdDelLRCode = routeButton(QStringLiteral("行削除"), "cmdDelLRCode", page);
    cmdAddSokuten = routeButton(QStringLiteral("行追加"), "cmdAddSokuten", page);
    cmdDelSokuten = routeButton(QStringLiteral("行削除"), "cmdDelSokuten", page);
    cmdAddKyorihyo = routeButton(QStringLiteral("行追加"), "cmdAddKyorihyo", page);
    cmdDelKyorihyo = routeButton(QStringLiteral("行削除"), "cmdDelKyorihyo", page);
    const auto caption = [page](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };
    auto *grids = new QGridLayout;
    grids->addLayout(gridBlock(caption(QStringLiteral("対象河川コード(&K):"), vfaKasenCode), vfaKasenCode, cmdAddKasenCode, cmdDelKasenCode), 0, 0);
    grids->addLayout(gridBlock(caption(QStringLiteral("左右岸上下線コード(&L):"), vfaLRCode), vfaLRCode, cmdAddLRCode, cmdDelLRCode), 0, 1);
    grids->addLayout(gridBlock(caption(QStringLiteral("測点情報(&P):"), vfaPlaceSokuten), vfaPlaceSokuten, cmdAddSokuten, cmdDelSokuten), 1, 0);
    grids->addLayout(gridBlock(caption(QStringLiteral("距離標情報(&M):"), vfaPlaceKyorihyo), vfaPlaceKyorihyo, cmdAddKyorihyo, cmdDelKyorihyo), 1, 1);
    v->addLayout(grids, 1);

    // The last argument is the number that selects the conversion rule: 32 for the route name, the
    // same number cmdEditRosen_Click uses for a picked name, and 33 for the division. The grids
    // pass 0 because their rule depends on the column; formGridEdited chooses it.
    registerField(tabRosenInfo, 27, 0);
    registerField(cboKojiRosen, 28, 32);
    registerField(cboDivision, 29, 33);
    registerField(vfaKasenCode, 30, 0);
    registerField(vfaLRCode, 31, 0);
    registerField(vfaPlaceSokuten, 32, 0);
    registerField(vfaPlaceKyorihyo, 33, 0);
    AttachKeyFilter(cboKojiRosen->lineEdit(), [](QLineEdit *box, int &key) { LimitKeyByBytes(box->text(), 254, key); });
    // The digit filter runs first and Enter (13) is turned into 0. A key that is already 0 skips
    // the length check, which holds the text to one byte.
    AttachKeyFilter(cboDivision->lineEdit(), [](QLineEdit *box, int &key) {
        FilterDigitPointKey(key);
        if (key == 13)
            key = 0;
        if (key)
            LimitKeyByBytes(box->text(), 1, key);
    });

    connect(cmdAddRosen, &QPushButton::clicked, this, &frmKojiInfoC3::cmdAddRosen_Click);
    connect(cmdDelRosen, &QPushButton::clicked, this, &frmKojiInfoC3::cmdDelRosen_Click);
    connect(cmdEditRosen, &QPushButton::clicked, this, &frmKojiInfoC3::cmdEditRosen_Click);
    // A click on a sub-tab does not take the focus by itself: the field being edited is left (converted
    // and kept, as on any move to another control) and what the shown route's boxes and grids hold is
    // kept in its entry before the other route is shown.
    connect(tabRosenInfo, &QTabBar::currentChanged, this, [this](int index) {
        // fillingGrid_ is up while the code itself adds, removes or selects tabs, and the index is
        // -1 once the last tab is gone. Neither is a user's change of route.
        if (fillingGrid_ || index < 0)
            return;
        QWidget *routePage = tabRosenInfo->parentWidget();
        // Moving the focus to the tab bar makes the edited field lose it now, while the model's
        // current route is still the one that field belongs to.
        if (QWidget *focused = QApplication::focusWidget(); focused && focused != tabRosenInfo && routePage->isAncestorOf(focused))
            tabRosenInfo->setFocus(Qt::MouseFocusReason);
        // The order matters: storeRouteDetail writes into the model's current route, and
        // ShowRouteInfo is what moves that on. The other way round, the old route's texts would
        // land in the newly chosen one.
        storeRouteDetail();
        ShowRouteInfo(index);
    });
    using CL = KojiInfoModel::CodeList;
    connect(cmdAddKasenCode, &QPushButton::clicked, this, [this] { cmdAddCode_Click(CL::River); });
    connect(cmdDelKasenCode, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CL::River); });
    connect(cmdAddLRCode, &QPushButton::clicked, this, [this] { cmdAddCode_Click(CL::LR); });
    connect(cmdDelLRCode, &QPushButton::clicked, this, [this] { cmdDelCode_Click(CL::LR); });
    connect(cmdAddSokuten, &QPushButton::clicked, this, [this] { cmdAddRange_Click(RangeKind::Station); });
    connect(cmdDelSokuten, &QPushButton::clicked, this, [this] { cmdDelRange_Click(RangeKind::Station); });
    connect(cmdAddKyorihyo, &QPushButton::clicked, this, [this] { cmdAddRange_Click(RangeKind::Marker); });
    connect(cmdDelKyorihyo, &QPushButton::clicked, this, [this] { cmdDelRange_Click(RangeKind::Marker); });
    // Only the two code grids report cell changes; the cells of the other two cannot be edited in
    // place.
    connect(vfaKasenCode, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaKasenCode, r, c); });
    connect(vfaLRCode, &QTableWidget::cellChanged, this, [this](int r, int c) { gridCellEdited(vfaLRCode, r, c); });
    for (QTableWidget *r : {vfaPlaceSokuten, vfaPlaceKyorihyo})
        connect(r, &QTableWidget::cellDoubleClicked, this,
                [this, r] { OpenStationInput(r == vfaPlaceSokuten ? RangeKind::Station : RangeKind::Marker); });
    for (QTableWidget *r : {vfaKasenCode, vfaLRCode, vfaPlaceSokuten, vfaPlaceKyorihyo})
        r->installEventFilter(this);
}

// ---- The route list ---------------------------------------------------------------------------------

void frmKojiInfoC3::showRouteTabs()
{
    // Rebuilds the tabs from the model's list. The flag keeps the tab handler quiet meanwhile;
    // otherwise a tab that becomes current on the way would store the page's old contents into a
    // route.
    fillingGrid_ = true;
    while (tabRosenInfo->count() > 0)
        tabRosenInfo->removeTab(tabRosenInfo->count() - 1);
    for (int i = 0; i < model_.RouteCount(); ++i)
        tabRosenInfo->addTab(QString::number(i + 1));
    fillingGrid_ = false;
    // The hint to press the add button and the tab bar share one place, so exactly one of them is
    // shown.
    const bool any = model_.RouteCount() > 0;
    tabRosenInfo->setVisible(any);
    lblSuikeiInfo->setVisible(!any);
    cmdDelRosen->setEnabled(any);
    if (any) {
        // Enables and blanks the page first, then ShowRouteInfo fills it. Between the two the
        // grids are blank, so the tab is set under the flag: the handler would begin by storing
        // those blanks.
        ResetRouteDetail(true);
        fillingGrid_ = true;
        tabRosenInfo->setCurrentIndex(0);
        fillingGrid_ = false;
        ShowRouteInfo(0);
    } else {
        ResetRouteDetail(false);
    }
}

// Writes everything the page shows into the model's current route. It must run before anything
// redraws the page or changes the current route, since texts not yet stored exist only in the
// controls.
void frmKojiInfoC3::storeRouteDetail()
{
    RouteEntry *route = model_.Current();
    // ResetRouteDetail(false) disables the name box when there is no route, so its state tells
    // whether the page shows one. Blank boxes of a disabled page are thus never stored.
    if (!route || !cboKojiRosen->isEnabled())
        return;
    route->Rosen = cboKojiRosen->currentText();
    route->RoadDivision = cboDivision->currentText();
    storeCodeGrid(KojiInfoModel::CodeList::River);
    storeCodeGrid(KojiInfoModel::CodeList::LR);
    storeRangeGrid(RangeKind::Station);
    storeRangeGrid(RangeKind::Marker);
}

// Makes the route current and redraws the page from it, without storing what was shown before;
// callers do that first if it is still needed. An index outside the list changes nothing.
void frmKojiInfoC3::ShowRouteInfo(int index)
{
    if (index < 0 || index >= model_.RouteCount())
        return;
    // Has to come before the grids are shown, because the model's Codes and Ranges are asked
    // without a route number.
    model_.setCurrentRoute(index);
    const RouteEntry &route = model_.Route(index);
    cboKojiRosen->setEditText(route.Rosen);
    cboDivision->setEditText(route.RoadDivision);
    showCodeGrid(KojiInfoModel::CodeList::River);
    showCodeGrid(KojiInfoModel::CodeList::LR);
    showRangeGrid(RangeKind::Station);
    showRangeGrid(RangeKind::Marker);
    // Last, because showing the grids has just set the delete buttons by row count, and those
    // buttons are among the ones formEditButtons lists for locking.
    relockEditModes();
}

// Brings the page to its blank state, either ready for a route or disabled. The texts of the two
// boxes are cleared only when disabling; with enable set, the ShowRouteInfo that follows replaces
// them.
void frmKojiInfoC3::ResetRouteDetail(bool enable)
{
    for (QComboBox *c : {cboKojiRosen, cboDivision}) {
        c->setEnabled(enable);
        if (!enable)
            c->setEditText(QString());
    }
    cmdEditRosen->setEnabled(enable);
    fillingGrid_ = true;
    for (QTableWidget *g : {vfaKasenCode, vfaLRCode}) {
        g->clearContents();
        g->setRowCount(1);
        put(g, 0, 0, RouteRowNumber(0), false);
        g->setEnabled(enable);
    }
    for (QTableWidget *g : {vfaPlaceSokuten, vfaPlaceKyorihyo}) {
        g->clearContents();
        // Row 0 is the heading and row 1 the single empty range, so range n always sits in row n +
        // 1.
        g->setRowCount(2);
        put(g, 0, 1, QStringLiteral("起点側"), false);
        put(g, 0, 2, QStringLiteral("終点側"), false);
        put(g, 1, 0, RouteRowNumber(0), false);
        g->setEnabled(enable);
    }
    fillingGrid_ = false;
    for (QPushButton *b : {cmdAddKasenCode, cmdAddLRCode, cmdAddSokuten, cmdAddKyorihyo})
        b->setEnabled(enable);
    // Off even when the page is enabled, as a blank grid has one entry. showCodeGrid and
    // showRangeGrid set them again from the real lists.
    for (QPushButton *b : {cmdDelKasenCode, cmdDelLRCode, cmdDelSokuten, cmdDelKyorihyo})
        b->setEnabled(false);
}

// Redraws one code grid from the current route. Of the bank and lane grid's three columns only the
// code comes from the list; the number and the name are worked out here and are read-only.
void frmKojiInfoC3::showCodeGrid(KojiInfoModel::CodeList which)
{
    const bool river = which == KojiInfoModel::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    const QStringList codes = model_.Codes(which);
    fillingGrid_ = true;
    g->clearContents();
    g->setRowCount(int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        put(g, r, 0, RouteRowNumber(r), false);
        put(g, r, 1, codes[r], true);
        if (!river)
            put(g, r, 2, LRCodeName(FormatLRCode(codes[r])), false);
    }
    fillingGrid_ = false;
    (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(CanDeleteCode(codes));
}

// Rebuilds the route's code list from column 1, one entry per row, with blank rows kept so that
// row and list positions stay equal.
void frmKojiInfoC3::storeCodeGrid(KojiInfoModel::CodeList which)
{
    if (!model_.Current())
        return;
    QTableWidget *g = which == KojiInfoModel::CodeList::River ? vfaKasenCode : vfaLRCode;
    QStringList codes;
    for (int r = 0; r < g->rowCount(); ++r)
        codes << textAt(g, r, 1).trimmed();
    // A grid without rows still gives one empty code, so the route keeps a row to type into.
    if (codes.isEmpty())
        codes << QString();
    model_.Codes(which) = codes;
}

void frmKojiInfoC3::showRangeGrid(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const QList<PlaceRangeEntry> ranges = model_.Ranges(kind);
    fillingGrid_ = true;
    g->clearContents();
    // One row more than there are ranges: three ranges make four rows, with the heading in row 0.
    g->setRowCount(int(ranges.size()) + 1);
    put(g, 0, 1, QStringLiteral("起点側"), false);
    put(g, 0, 2, QStringLiteral("終点側"), false);
    for (int r = 0; r < ranges.size(); ++r) {
        put(g, r + 1, 0, RouteRowNumber(r), false);
        put(g, r + 1, 1, RangeEndShown(ranges[r].startNumber, ranges[r].startMetres, kind), false);
        put(g, r + 1, 2, RangeEndShown(ranges[r].endNumber, ranges[r].endMetres, kind), false);
    }
    fillingGrid_ = false;
    (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(CanDeleteRange(ranges));
}

// Passes each row's two texts to the model. Row 1 is range 0; true stands for the start in column
// 1, false for the end in column 2. The loop starts at 1 to leave out the heading.
void frmKojiInfoC3::storeRangeGrid(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    for (int r = 1; r < g->rowCount(); ++r) {
        model_.StoreRangeCell(kind, r - 1, true, textAt(g, r, 1));
        model_.StoreRangeCell(kind, r - 1, false, textAt(g, r, 2));
    }
}

// Names the code that stands in the cell, as opposed to the text in an open editor. The flag marks
// the change to column 2 as the program's own.
void frmKojiInfoC3::ShowLRCodeName(int row)
{
    fillingGrid_ = true;
    put(vfaLRCode, row, 2, LRCodeName(FormatLRCode(textAt(vfaLRCode, row, 1))), false);
    fillingGrid_ = false;
}

// Stores only the grid that was left; the other grids and the boxes keep their own time of
// storing.
void frmKojiInfoC3::formGridLeft(QTableWidget *grid)
{
    if (grid == vfaKasenCode)
        storeCodeGrid(KojiInfoModel::CodeList::River);
    else if (grid == vfaLRCode)
        storeCodeGrid(KojiInfoModel::CodeList::LR);
    else if (grid == vfaPlaceSokuten)
        storeRangeGrid(RangeKind::Station);
    else if (grid == vfaPlaceKyorihyo)
        storeRangeGrid(RangeKind::Marker);
}

void frmKojiInfoC3::formGridEdited(QTableWidget *grid, int row, int column)
{
    // Only column 1 of the code grids has a conversion rule: 34 for river codes, 35 for bank and
    // lane codes. For other cells the item is 0 and no conversion takes place.
    const int item = column != 1 ? 0 : grid == vfaKasenCode ? 34 : grid == vfaLRCode ? 35 : 0;
    if (item) {
        const QString text = textAt(grid, row, column);
        const QString converted = model_.ConvertField(item, text);
        if (converted != text) {
            // Writing the converted text raises cellChanged again; the flag marks it as the
            // program's own change, not a second edit.
            fillingGrid_ = true;
            if (QTableWidgetItem *cell = grid->item(row, column))
                cell->setText(converted);
            fillingGrid_ = false;
        }
        convertedWithNotes();
    }
    // After the conversion, so that the name is looked up from the converted code.
    if (grid == vfaLRCode)
        ShowLRCodeName(row);
}

// ---- Route buttons ----------------------------------------------------------------------------------

void frmKojiInfoC3::cmdAddRosen_Click()
{
    // The page is about to be redrawn for the new route, so the shown one is stored first.
    storeRouteDetail();
    model_.AddRoute();
    // The first added tab becomes current by itself and setCurrentIndex changes it otherwise.
    // Without the flag the handler would store the previous route's texts once more, at a moment
    // when the model has already grown.
    fillingGrid_ = true;
    // Tabs are numbered by position: with one route present, the new tab is "2" at index 1.
    tabRosenInfo->addTab(QString::number(model_.RouteCount()));
    tabRosenInfo->setCurrentIndex(model_.RouteCount() - 1);
    fillingGrid_ = false;
    tabRosenInfo->show();
    lblSuikeiInfo->hide();
    cmdDelRosen->setEnabled(true);
    // Needed for the first route above all: until the name box is enabled, storeRouteDetail stores
    // nothing.
    ResetRouteDetail(true);
    ShowRouteInfo(model_.RouteCount() - 1);
}

void frmKojiInfoC3::AddReadInRoute(const QString &name)
{
    cmdAddRosen_Click();
    // The name goes into both the entry and the box. Were it in the entry alone, the next
    // storeRouteDetail would overwrite it with the box's old text.
    if (RouteEntry *route = model_.Current()) {
        route->Rosen = name;
        cboKojiRosen->setEditText(name);
    }
}

void frmKojiInfoC3::cmdDelRosen_Click()
{
    if (!model_.Current())
        return;
    const QString caption = tabRosenInfo->tabText(tabRosenInfo->currentIndex());
    const QString question = QStringLiteral("水系-路線情報 「") + caption + QStringLiteral("」 番のデータを削除します。\r\n"
                                                                                       "（その情報に含まれる対象水系路線名、現道-旧道区分、対象河川コードなどのデータも削除されます）\r\n"
                                                                                       "よろしいですか？");
    // Any answer but Yes leaves the route and the page as they are.
    if (ui::MsgBox(question, QStringLiteral("水系-路線情報の削除"), ui::Icon::Warning, ui::Buttons::YesNo, 0, this) != ui::Answer::Yes)
        return;
    storeRouteDetail();
    model_.DeleteCurrentRoute();
    fillingGrid_ = true;
    // The last tab goes, not the deleted route's: the captions are positions, so deleting route 2
    // of 3 must leave "1" and "2".
    tabRosenInfo->removeTab(tabRosenInfo->count() - 1);
    fillingGrid_ = false;
    if (model_.RouteCount() > 0) {
        // The page still shows the deleted route. If the tab handler ran here, it would store
        // those texts into a route that remains; the flag prevents that and ShowRouteInfo(0)
        // redraws instead.
        fillingGrid_ = true;
        tabRosenInfo->setCurrentIndex(0);
        fillingGrid_ = false;
        ShowRouteInfo(0);
    } else {
        cmdDelRosen->setEnabled(false);
        ResetRouteDetail(false);
    }
    const bool any = model_.RouteCount() > 0;
    tabRosenInfo->setVisible(any);
    lblSuikeiInfo->setVisible(!any);
    // With no route left the page's other route controls are disabled or hidden, so the focus goes
    // to the button that can start again.
    if (!any)
        cmdAddRosen->setFocus();
}

void frmKojiInfoC3::cmdEditRosen_Click()
{
    showPendingNotice();
    // Created at the first use and kept for later ones; the window is its parent and deletes it.
    if (!rosenPicker_)
        rosenPicker_ = new frmSelectRosen(GetInfoWorkspace(), this);
    // Agricultural projects choose from a different code master than the others. If it cannot be
    // opened for the picker, the method ends without showing it.
    const QString master = model_.IsAgricultural() ? GetNNCodePath() : GetTecrisCodePath();
    if (!rosenPicker_->OpenDatabaseFor(this, master))
        return;
    // The picker starts from the present code and name; when it closes without a selection, both
    // stay untouched.
    rosenPicker_->setSelectRosenCode(txtKojiRosenCode->text());
    rosenPicker_->setSelectRosen(cboKojiRosen->currentText());
    rosenPicker_->exec();
    if (!rosenPicker_->Selected())
        return;
    txtKojiRosenCode->setText(rosenPicker_->SelectRosenCode());
    // A picked name goes through the same conversion as a typed one, number 32.
    cboKojiRosen->setEditText(ConvertKojiFieldC3(rosenPicker_->SelectRosen(), 32));
    // Setting the text by program is not a leaving of the box, so the leave handling is called by
    // hand.
    fieldLeft(cboKojiRosen);
}

void frmKojiInfoC3::cmdAddCode_Click(KojiInfoModel::CodeList which)
{
    const bool river = which == KojiInfoModel::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    // showCodeGrid redraws from the model, so codes typed since the last store would be lost
    // without this.
    storeCodeGrid(which);
    if (model_.AddCodeRow(which))
        showCodeGrid(which);
    (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(g->rowCount() >= 2);
    // The new row is the last one; its code cell is opened at once for typing.
    const int last = g->rowCount() - 1;
    g->setFocus();
    g->setCurrentCell(last, 1);
    g->editItem(g->item(last, 1));
}

void frmKojiInfoC3::cmdDelCode_Click(KojiInfoModel::CodeList which)
{
    const bool river = which == KojiInfoModel::CodeList::River;
    QTableWidget *g = river ? vfaKasenCode : vfaLRCode;
    if (!model_.Current() || g->rowCount() == 0)
        return;
    storeCodeGrid(which);
    // With no current cell currentRow is -1, which is raised to 0: the first row is deleted.
    model_.DeleteCodeRow(which, std::max(0, g->currentRow()));
    showCodeGrid(which);
    if (model_.Codes(which).size() == 1)
        (river ? cmdDelKasenCode : cmdDelLRCode)->setEnabled(false);
}

void frmKojiInfoC3::cmdAddRange_Click(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    // Stored first, since showRangeGrid rebuilds the rows from the model.
    storeRangeGrid(kind);
    if (model_.AddRangeRow(kind))
        showRangeGrid(kind);
    (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(g->rowCount() - 1 >= 2);
    g->setFocus();
    // StationEntered writes into the grid's current cell, so the start of the new last range is
    // selected before the input opens.
    g->setCurrentCell(g->rowCount() - 1, 1);
    OpenStationInput(kind);
    storeRangeGrid(kind);
}

void frmKojiInfoC3::cmdDelRange_Click(RangeKind kind)
{
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    // A single row is the heading alone, so there is no range to delete.
    if (!model_.Current() || g->rowCount() <= 1)
        return;
    storeRangeGrid(kind);
    // Turns the grid row into a range position: row 3 is range 2. The heading row (0) and no
    // selection (-1) both come out as 0, the first range.
    model_.DeleteRangeRow(kind, std::max(0, g->currentRow() - 1));
    showRangeGrid(kind);
    if (model_.Ranges(kind).size() == 1)
        (kind == RangeKind::Station ? cmdDelSokuten : cmdDelKyorihyo)->setEnabled(false);
}

// ---- Keys of the route grids ------------------------------------------------------------------------

namespace {

// Keys a grid leaves alone: the modifiers themselves, and without a modifier Escape, Num Lock and the
// control and function keys.
bool passedKey(const QKeyEvent *key)
{
    const int k = key->key();
    if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta)
        return true;
    // Keypad keys carry a modifier of their own, which counts as none here. With any other
    // modifier held, the keys listed below are not passed.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    return k == Qt::Key_Escape || k == Qt::Key_NumLock || k == Qt::Key_Tab || k == Qt::Key_Backtab
           || (k >= Qt::Key_F1 && k <= Qt::Key_F16) || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Home
           || k == Qt::Key_End || k == Qt::Key_Insert;
}

bool isArrow(int k) { return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down; }

} // namespace

// Decides what a key does in a route grid. True means the key was dealt with or is to be
// swallowed, false leaves it to the grid. Each kind of grid has its own rules, so the order of the
// checks matters within each part.
bool frmKojiInfoC3::routeGridKey(QTableWidget *grid, QKeyEvent *key)
{
    const int k = key->key();
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    using CL = KojiInfoModel::CodeList;
    if (grid == vfaKasenCode) {
        if (k == Qt::Key_Delete && plain) {
            cmdDelCode_Click(CL::River);
            return true;
        }
        // Everything else stays with the grid, whose edit triggers open the cell on typing.
        return false;
    }
    if (grid == vfaLRCode) {
        if (k == Qt::Key_Delete && plain) {
            cmdDelCode_Click(CL::LR);
            return true;
        }
        if (isArrow(k) || passedKey(key))
            return false;
        // The grid itself opens only by double click, so the keys that open the combo are handled
        // here. A digit opens the editor but is not entered into it.
        const bool opens = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_F2
                           || (k >= Qt::Key_0 && k <= Qt::Key_9);
        if (opens) {
            const int row = std::max(0, grid->currentRow());
            grid->setCurrentCell(row, 1);
            grid->editItem(grid->item(row, 1));
        }
        // All remaining keys, letters for instance, are swallowed without effect.
        return true;
    }
    // Stations and distance markers.
    const RangeKind kind = grid == vfaPlaceSokuten ? RangeKind::Station : RangeKind::Marker;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && plain) {
        // The heading row cannot be cleared, yet the key is still swallowed there. In row 1,
        // column 1, the start of range 0 is cleared in the model and the cell's text is blanked to
        // match.
        if (row >= 1) {
            model_.ClearRangeEnd(kind, row - 1, column == 1);
            for (QTableWidgetItem *item : grid->selectedItems())
                if (item->row() >= 1 && item->column() >= 1)
                    item->setText(QString());
        }
        return true;
    }
    // These keys only open the input; the typed digit or minus sign is not passed along to it.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Minus) {
        OpenStationInput(kind);
        return true;
    }
    // From an end cell both Right and Down go to the start of the next range, following the order
    // in which StationEntered moves on. In the last row the key is left to the grid.
    if ((k == Qt::Key_Right || k == Qt::Key_Down) && column == 2 && row < grid->rowCount() - 1) {
        grid->setCurrentCell(row + 1, 1);
        grid->scrollToItem(grid->item(row + 1, 1));
        return true;
    }
    return !(isArrow(k) || passedKey(key));
}

// ---- Station input ------------------------------------------------------------------------------------

void frmKojiInfoC3::StationEntered(RangeKind kind, const QString &part1, const QString &part2, int length1, int length2)
{
    // The target is whatever cell is current when the values arrive. The heading row, the number
    // column and a missing selection (-1) are refused, so nothing is written outside the ranges.
    QTableWidget *g = kind == RangeKind::Station ? vfaPlaceSokuten : vfaPlaceKyorihyo;
    const int row = g->currentRow();
    const int column = g->currentColumn();
    if (row < 1 || column < 1)
        return;
    put(g, row, column, KojiInfoModel::StationCellText(part1, part2, length1, length2), false);
    // The item is fetched afresh because put has just replaced it. The model receives the text as
    // shown in the cell.
    model_.StoreRangeCell(kind, row - 1, column == 1, g->item(row, column)->text());
    // Two empty parts mean the end was emptied, so after storing the text that end is also cleared
    // in the model.
    if (part1.isEmpty() && part2.isEmpty())
        model_.ClearRangeEnd(kind, row - 1, column == 1);
    // The entry moves on: to the end column, or from there to the start of the next row.
    if (column == 1)
        g->setCurrentCell(row, 2);
    else if (row < g->rowCount() - 1)
        g->setCurrentCell(row + 1, 1);
}

// ---- Edit modes -------------------------------------------------------------------------------------

QList<QPushButton *> frmKojiInfoC3::formEditButtons() const
{
    return {cmdAddRosen,   cmdDelRosen,   cmdEditRosen,   cmdResetKyokai, cmdAddKasenCode, cmdDelKasenCode,
            cmdAddLRCode,  cmdDelLRCode,  cmdAddSokuten,  cmdDelSokuten,  cmdAddKyorihyo,  cmdDelKyorihyo};
}

bool frmKojiInfoC3::showsLockedColours(QWidget *field) const
{
    const QList<const QWidget *> route = {cboKojiRosen, cboDivision, vfaKasenCode, vfaLRCode, vfaPlaceSokuten, vfaPlaceKyorihyo};
    // Fields outside the route page always qualify. The tab count stands for the number of routes,
    // as adding and deleting a route change both together.
    return !route.contains(field) || tabRosenInfo->count() > 0;
}

} // namespace dt
