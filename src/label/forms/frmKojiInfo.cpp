// The label's project-information dialog: its tabs, the address grid, the pickers and OK.
#include "label/forms/frmKojiInfo.h"

#include "common/DateTyping.h"
#include "common/PointerGuard.h"
#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/basShell.h"
#include "common/mdlCodeMasterPaths.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "label/forms/DesignerMessages.h"
#include "label/model/DesignerState.h"
#include "label/model/mdlLabelDataDB.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt::label {

namespace {

// The text boxes and the field each holds.
struct TextField
{
    // Both the widget's object name and its key in texts_.
    const char *Name;
    QString KojiInfoValues::*Field;
};
// Drives loading and storing alike, so one entry here covers both directions. Each name must have
// gone through addText before LoadProjectInfoForm runs: an unknown name makes texts_.value()
// return null, and the loops use the result without a check. The ten reserve texts are handled
// apart because they live in an indexed member.
constexpr TextField kTextFields[] = {
    {"txtKojiNo", &KojiInfoValues::KojiNo},
    {"txtKojiRosen", &KojiInfoValues::KojiRosen},
    {"txtKojiName", &KojiInfoValues::KojiName},
    {"txtKojiPlace", &KojiInfoValues::KojiPlace},
    {"txtOrderCode", &KojiInfoValues::OrderCode},
    {"txtOrderL", &KojiInfoValues::OrderL},
    {"txtOrderM", &KojiInfoValues::OrderM},
    {"txtOrderS", &KojiInfoValues::OrderS},
    {"txtOrderLbl", &KojiInfoValues::OrderLbl},
    {"txtOrderChargeName", &KojiInfoValues::OrderChargeName},
    {"txtOrderChargeEmail", &KojiInfoValues::OrderChargeEmail},
    {"txtOrderNote", &KojiInfoValues::OrderNote},
    {"txtCompCode", &KojiInfoValues::CompCode},
    {"txtCompName", &KojiInfoValues::CompName},
    {"txtCompNote", &KojiInfoValues::CompNote},
    {"txtPage", &KojiInfoValues::Page},
    {"txtVirusSoft", &KojiInfoValues::VirusSoft},
    {"txtVirusDef", &KojiInfoValues::VirusDef},
    {"txtFormat", &KojiInfoValues::Format},
};

// The same pairing for the date pickers, with Name as the key in dates_.
struct DateField
{
    const char *Name;
    QDate KojiInfoValues::*Field;
};
// Each name here has to match one given to addDate in the constructor, for the same reason as with
// the text boxes.
constexpr DateField kDateFields[] = {{"dtpKojiBegin", &KojiInfoValues::KojiBegin},
                                     {"dtpKojiEnd", &KojiInfoValues::KojiEnd},
                                     {"dtpCreateDate", &KojiInfoValues::CreateDate},
                                     {"dtpCheckDate", &KojiInfoValues::CheckDate}};

// Picks the wording for the kind of work. The design text is used when the label is for design
// work and such a text was given; a null design falls back to the construction text. With
// designWork true, "工事名称(&K):" and "業務名称(&K):" yield the second.
QString Caption(bool designWork, const char *construction, const char *design)
{
    return QString::fromUtf8(designWork && design ? design : construction);
}

} // namespace

// Builds the four tabs and fills them at the end. The kind of work is read from the state once,
// here, so the captions stay as they are for the dialog's life even if the state changes later.
frmKojiInfo::frmKojiInfo(DesignerState &state, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      designWork_(state.IsDesignWork())
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmKojiInfo"));
    setWindowTitle(KojiInfoCaption(designWork_));
    setModal(true);
    const bool d = designWork_;

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabMain"));

    // 1: the project.
    auto *p1 = new QWidget(tabs_);
    auto *g1 = new QGridLayout(p1);
    cboKojiNendo_ = new QComboBox(p1);
    cboKojiNendo_->setObjectName(QStringLiteral("cboKojiNendo"));
    cboKojiNendo_->setEditable(true);
    cboKojiNendo_->addItems(KojiNendoYears(QDate::currentDate().year()));
    // The pattern also matches an empty text, so the year may be left blank; anything but digits
    // is refused. Years outside the offered list can be typed, as the combo is editable.
    cboKojiNendo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cboKojiNendo_));
    auto *nendoLabel = new QLabel(QStringLiteral("発注年度(&Y):"), p1);
    nendoLabel->setBuddy(cboKojiNendo_);
    g1->addWidget(nendoLabel, 0, 0);
    g1->addWidget(cboKojiNendo_, 0, 1);
    addText(p1, g1, 1, "txtKojiNo", Caption(d, "工事番号(&N):", "TECRIS番号(&N):"));
    addText(p1, g1, 2, "txtKojiRosen", QStringLiteral("路線水系名等(&L):"));
    addText(p1, g1, 3, "txtKojiName", Caption(d, "工事名称(&K):", "業務名称(&K):"));
    // Just the caption depends on the kind of work. The text goes to KojiPlace either way, so
    // design work keeps its 設計書コード in that field.
    addText(p1, g1, 4, "txtKojiPlace", Caption(d, "工事箇所(&P):", "設計書コード(&C):"));
    grid_ = new QTableWidget(0, 2, p1);
    grid_->setObjectName(QStringLiteral("vfaKojiAddress"));
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setColumnWidth(0, TwipsToPixelsX(700));
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A single click merely selects a cell; a double click, the edit key or typing opens the
    // editor.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter take the Delete key and set the input mode when the grid gains focus.
    grid_->installEventFilter(this);
    // Column 1 holds the address and wants kana input; column 0 holds the code and wants the input
    // method off. A column of -1, when no cell is current, also turns it off.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { SetImeMode(grid_, column == 1 ? ImeHiragana : ImeOff); });
    auto *addressLabel = new QLabel(QStringLiteral("施工場所(&J):\n(住所コード/住所)"), p1);
    addressLabel->setBuddy(grid_);
    auto *addressButtons = new QVBoxLayout;
    // The object names are looked up again by findChild a few lines below to connect the slots. A
    // name changed in one place alone makes findChild return null and leaves that button
    // unconnected.
    const std::pair<const char *, const char *> buttons[] = {
        {"cmdAddAddress", "追加(&A)..."}, {"cmdEditAddress", "編集(&S)..."}, {"cmdDelAddress", "削除(&L)..."}};
    for (const auto &[name, caption] : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(caption), p1);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press this one when it has the focus instead of OK.
        button->setAutoDefault(false);
        addressButtons->addWidget(button);
    }
    addressButtons->addStretch();
    connect(p1->findChild<QPushButton *>(QStringLiteral("cmdAddAddress")), &QPushButton::clicked, this,
            &frmKojiInfo::cmdAddAddress_Click);
    connect(p1->findChild<QPushButton *>(QStringLiteral("cmdEditAddress")), &QPushButton::clicked, this,
            &frmKojiInfo::cmdEditAddress_Click);
    connect(p1->findChild<QPushButton *>(QStringLiteral("cmdDelAddress")), &QPushButton::clicked, this,
            &frmKojiInfo::cmdDelAddress_Click);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(grid_, 1);
    addressRow->addLayout(addressButtons);
    g1->addWidget(addressLabel, 5, 0, Qt::AlignTop);
    g1->addLayout(addressRow, 5, 1);
    addDate(p1, g1, 6, "dtpKojiBegin", Caption(d, "工期開始日(&B):", "履行期間-着手(&B):"));
    addDate(p1, g1, 7, "dtpKojiEnd", Caption(d, "工期終了日(&E):", "履行期間-完了(&E):"));
    tabs_->addTab(p1, Caption(d, "工事件名等", "業務件名等"));

    // 2: orderer and contractor.
    auto *p2 = new QWidget(tabs_);
    auto *g2 = new QGridLayout(p2);
    g2->addWidget(new QLabel(QStringLiteral("発注者 "), p2), 0, 0);
    QLineEdit *orderCode = addText(p2, g2, 1, "txtOrderCode", QStringLiteral("コード(&O):"), 8);
    auto *cmdOrder = new QPushButton(QStringLiteral("選択(&T)..."), p2);
    cmdOrder->setObjectName(QStringLiteral("cmdOrder"));
    cmdOrder->setAutoDefault(false);
    connect(cmdOrder, &QPushButton::clicked, this, &frmKojiInfo::cmdOrder_Click);
    // addText has already put the box in cell (1, 1). It is taken out so that it can share that
    // cell with the 選択 button through codeRow. removeWidget only detaches it from the layout: its
    // parent, its label's buddy link and its entry in texts_ remain.
    g2->removeWidget(orderCode);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(orderCode);
    codeRow->addWidget(cmdOrder);
    codeRow->addStretch();
    g2->addLayout(codeRow, 1, 1);
    addText(p2, g2, 2, "txtOrderL", QStringLiteral("大分類(&L):"));
    addText(p2, g2, 3, "txtOrderM", QStringLiteral("中分類(&M):"));
    addText(p2, g2, 4, "txtOrderS", QStringLiteral("小分類(&S):"));
    addText(p2, g2, 5, "txtOrderLbl", QStringLiteral("発注者名(&N):"));
    addText(p2, g2, 6, "txtOrderChargeName", QStringLiteral("担当者名(&A):"));
    addText(p2, g2, 7, "txtOrderChargeEmail", QStringLiteral("&E-mail :"));
    // addText returns the box and not its label, so the label is fetched from the cell where
    // addText placed it. The row here has to stay equal to the one passed for txtOrderChargeEmail;
    // an empty cell would give a null item.
    emailLabel_ = qobject_cast<QLabel *>(g2->itemAtPosition(7, 0)->widget());
    emailLabel_->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the mouse release is caught in eventFilter.
    emailLabel_->installEventFilter(this);
    addText(p2, g2, 8, "txtOrderNote", QStringLiteral("発注者備考(&H):"));
    g2->addWidget(new QLabel(Caption(d, "請負者 ", "受注者"), p2), 9, 0);
    addText(p2, g2, 10, "txtCompCode", QStringLiteral("コード(&C):"));
    addText(p2, g2, 11, "txtCompName", Caption(d, "請負者名(&G):", "受注者名(&G):"));
    addText(p2, g2, 12, "txtCompNote", Caption(d, "請負者備考(&U):", "受注者備考(&U):"));
    g2->setRowStretch(13, 1);
    tabs_->addTab(p2, Caption(d, "発注者/請負者", "発注者/受注者"));

    // 3: the disc check.
    auto *p3 = new QWidget(tabs_);
    auto *g3 = new QGridLayout(p3);
    addDate(p3, g3, 0, "dtpCreateDate", QStringLiteral("作成年月日(&C):"));
    addText(p3, g3, 1, "txtPage", QStringLiteral("総ページ数(&P):"), 5);
    addText(p3, g3, 2, "txtVirusSoft", QStringLiteral("ウイルス対策ソフト名(&N):"));
    addText(p3, g3, 3, "txtVirusDef", QStringLiteral("ウイルス定義(&T):"));
    addDate(p3, g3, 4, "dtpCheckDate", QStringLiteral("チェック年月日(&H):"));
    addText(p3, g3, 5, "txtFormat", QStringLiteral("フォーマット形式(&F):"));
    g3->setRowStretch(6, 1);
    tabs_->addTab(p3, QStringLiteral("ディスクチェック"));

    // 4: the reserve texts.
    auto *p4 = new QWidget(tabs_);
    auto *g4 = new QGridLayout(p4);
    for (int i = 0; i < 10; ++i) {
        // The names count from 0 and the captions from 1: txtKojiReserve0 is shown as 予備 1. The
        // tenth has the ampersand before its zero, which makes Alt+0 its shortcut and keeps it
        // apart from the Alt+1 of the first.
        const QString caption = i < 9 ? QStringLiteral("予備 &%1:").arg(i + 1) : QStringLiteral("予備 1&0:");
        // The temporary byte array lives until the call returns, which is long enough because
        // addText makes its own QString from the name.
        addText(p4, g4, i, QStringLiteral("txtKojiReserve%1").arg(i).toLatin1().constData(), caption);
    }
    g4->setRowStretch(10, 1);
    tabs_->addTab(p4, QStringLiteral("その他"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    // The work starts 10 ms after the click, when the button has finished handling it, because
    // cmdOK_Click sends key events and runs the event loop itself. Passing the dialog as the
    // timer's context drops the call if the dialog is destroyed in between.
    connect(ok, &QPushButton::clicked, this, [this] { QTimer::singleShot(10, this, &frmKojiInfo::cmdOK_Click); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(bottom);

    resize(TwipsToPixelsX(7800), TwipsToPixelsY(6240));
    CenterFormInWorkArea(this, 2, 2.8);
    // Has to come last: it looks up the boxes and pickers by name, so all of them must already be
    // registered.
    LoadProjectInfoForm();
}

frmKojiInfo::~frmKojiInfo()
{
    // The pickers are children of this dialog and would be deleted by the base class anyway. Doing
    // it here makes them go while the dialog's own members still exist.
    releasePickers();
}

void frmKojiInfo::releasePickers()
{
    // The pickers close their masters as they go.
    delete orderPicker_;
    // Cleared so that a later click builds a new picker instead of using a deleted one, and so
    // that a second call does no harm, deleting null being a no-op.
    orderPicker_ = nullptr;
    delete addressPicker_;
    addressPicker_ = nullptr;
}

// Adds one row, the caption in column 0 and the box in column 1, and registers the box in texts_
// under its object name. Loading, storing and textBox() find it through that entry, so names have
// to be unique: a repeated one would replace the earlier box in the table.
QLineEdit *frmKojiInfo::addText(QWidget *page, QGridLayout *grid, int row, const char *name, const QString &caption,
                                int maxLength)
{
    auto *box = new QLineEdit(page);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    // For the select-all on focus in eventFilter.
    box->installEventFilter(this);
    auto *label = new QLabel(caption, page);
    // The buddy link makes the caption's Alt shortcut move the focus to the box.
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    texts_.insert(box->objectName(), box);
    return box;
}

// The counterpart of addText for dates: registers the picker in dates_ under its object name,
// where loading and storing look for it.
QDateEdit *frmKojiInfo::addDate(QWidget *page, QGridLayout *grid, int row, const char *name, const QString &caption)
{
    auto *picker = new QDateEdit(page);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    picker->installEventFilter(this);
    AttachDateTyping(picker);
    auto *label = new QLabel(caption, page);
    label->setBuddy(picker);
    grid->addWidget(label, row, 0);
    // Left alignment keeps the picker at its natural width instead of stretching it over the
    // column as the text boxes are.
    grid->addWidget(picker, row, 1, Qt::AlignLeft);
    dates_.insert(picker->objectName(), picker);
    return picker;
}

void frmKojiInfo::LoadProjectInfoForm()
{
    // Reads the label's own data, with today's date passed along for the model to use. Calling
    // this again overwrites whatever is in the controls.
    const KojiInfoValues v = LoadProjectInfo(state_.LabelData, QDate::currentDate());
    // Sets the edit text rather than an index, so a year missing from the list is still shown.
    cboKojiNendo_->setEditText(v.KojiNendo);
    for (const TextField &f : kTextFields)
        texts_.value(QString::fromLatin1(f.Name))->setText(v.*f.Field);
    // QDateEdit ignores an invalid date, in which case the picker keeps the date it had.
    for (const DateField &f : kDateFields)
        dates_.value(QString::fromLatin1(f.Name))->setDate(v.*f.Field);
    for (int i = 0; i < 10; ++i)
        texts_.value(QStringLiteral("txtKojiReserve%1").arg(i))->setText(v.KojiReserve[size_t(i)]);
    // No row is named, so the current cell is left alone.
    showAddresses(v.Addresses);
}

// The reverse of LoadProjectInfoForm, over the same tables. It starts from a fresh KojiInfoValues,
// so a field that is in neither table nor read separately here would be stored with its default,
// not with its former value. A new field therefore needs a control and an entry.
KojiInfoValues frmKojiInfo::controlValues() const
{
    KojiInfoValues v;
    v.KojiNendo = cboKojiNendo_->currentText();
    for (const TextField &f : kTextFields)
        v.*f.Field = texts_.value(QString::fromLatin1(f.Name))->text();
    for (const DateField &f : kDateFields)
        v.*f.Field = dates_.value(QString::fromLatin1(f.Name))->date();
    for (int i = 0; i < 10; ++i)
        v.KojiReserve[size_t(i)] = texts_.value(QStringLiteral("txtKojiReserve%1").arg(i))->text();
    v.Addresses = gridRows();
    return v;
}

bool frmKojiInfo::StoreProjectInfoForm()
{
    StoreProjectInfo(controlValues(), state_.LabelData);
    // Set on each store, without comparing old and new values, so pressing OK with nothing edited
    // also counts as a change.
    state_.LayoutChanged = true;
    return true;
}

void frmKojiInfo::cmdOK_Click()
{
    // An editor still open in the grid or a box commits its value first, as leaving it by Tab does.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
        // The focus widget gets a Tab pressed and released as if typed, which makes a cell editor
        // hand its text to the grid. The isAncestorOf test above keeps these keys from going to
        // another window.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
    }
    // Lets whatever the Tab has queued run before the controls are read; a value still on its way
    // to the grid would be absent from gridRows().
    QCoreApplication::processEvents();
    if (!StoreProjectInfoForm()) {
        DesignerWarning(KojiInfoStoreFailedMessage(designWork_), this, windowTitle());
        return;
    }
    accept();
}

// ---- The address grid --------------------------------------------------------------------------------

void frmKojiInfo::showAddresses(const QList<AddressRow> &rows, int current)
{
    // Shrinking the count discards the surplus rows with their items, and an empty list empties
    // the grid. In the remaining cells setItem takes ownership of the new item and deletes the one
    // it replaces.
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        grid_->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    if (current >= 0)
        grid_->setCurrentCell(current, 0);
}

// While the dialog is open the grid itself is the store of the addresses. Adding and deleting read
// the rows out here, change the list and show it again, so edits typed straight into cells are
// kept.
QList<AddressRow> frmKojiInfo::gridRows() const
{
    QList<AddressRow> rows;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        // A cell that never got an item returns null and is read as an empty string.
        auto text = [&](int c) { return grid_->item(r, c) ? grid_->item(r, c)->text() : QString(); };
        rows << AddressRow{text(0), text(1)};
    }
    return rows;
}

void frmKojiInfo::cmdAddAddress_Click()
{
    // The picker is made on first use and kept for later clicks. The workspace is created on first
    // need too, but stored in the state, so both pickers share one and it outlasts this dialog's
    // pickers.
    if (!addressPicker_)
        addressPicker_ = new frmSelectAddress(state_.DataWorkspace ? state_.DataWorkspace : (state_.DataWorkspace = CreateLabelDataWorkspace()), this);
    // The master is opened on each click, also when the picker already exists. If that fails the
    // grid stays untouched.
    if (!addressPicker_->OpenDatabaseFor(this, GetAddressMasterPath()))
        return;
    addressPicker_->setSuccession(false);
    // Since the picker is reused, the last choice is cleared so that it does not show up as the
    // starting point of a new address.
    addressPicker_->setSelectCode(QString());
    addressPicker_->setSelectName(QString());
    addressPicker_->exec();
    if (!addressPicker_->Selected())
        return;
    QList<AddressRow> rows = gridRows();
    // AddAddressRow works on the copied list and returns the row to make current. A negative
    // result leaves the grid as it was.
    const int row = AddAddressRow(rows, addressPicker_->SelectCode(), addressPicker_->SelectName());
    if (row >= 0)
        showAddresses(rows, row);
}

void frmKojiInfo::cmdEditAddress_Click()
{
    // With no current cell this is -1 and there is nothing to edit; the check also protects the
    // indexing of rows below.
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    if (!addressPicker_)
        addressPicker_ = new frmSelectAddress(state_.DataWorkspace ? state_.DataWorkspace : (state_.DataWorkspace = CreateLabelDataWorkspace()), this);
    if (!addressPicker_->OpenDatabaseFor(this, GetAddressMasterPath()))
        return;
    const QList<AddressRow> rows = gridRows();
    addressPicker_->setSuccession(false);
    // The picker opens on the row's present code and address, where adding starts from blanks.
    addressPicker_->setSelectCode(rows[row].first);
    addressPicker_->setSelectName(rows[row].second);
    addressPicker_->exec();
    if (!addressPicker_->Selected())
        return;
    // Just the two cells are replaced, so the other rows and the current position are undisturbed.
    grid_->setItem(row, 0, new QTableWidgetItem(addressPicker_->SelectCode()));
    grid_->setItem(row, 1, new QTableWidgetItem(addressPicker_->SelectName()));
}

void frmKojiInfo::cmdDelAddress_Click()
{
    QList<AddressRow> rows = gridRows();
    // Reached from the button and from the Delete key. With no row current, -1 is passed and the
    // false result brings up the message.
    if (!DeleteAddressRow(rows, grid_->currentRow())) {
        DesignerWarning(kSelectRowToDeleteMessage, this, windowTitle());
        return;
    }
    // The cursor stays at the same index, or moves to the new last row. Deleting row 2 of three
    // leaves two rows, and min(2, 1) gives 1. Deleting the sole row gives min(0, -1) = -1, and
    // showAddresses then sets no current cell. The index is read before the grid is refilled.
    showAddresses(rows, std::min(grid_->currentRow(), int(rows.size()) - 1));
}

void frmKojiInfo::cmdOrder_Click()
{
    if (!orderPicker_)
        orderPicker_ = new frmSelectOrder(state_.DataWorkspace ? state_.DataWorkspace : (state_.DataWorkspace = CreateLabelDataWorkspace()), this);
    if (!orderPicker_->OpenDatabaseFor(this, GetOrderMasterPath()))
        return;
    // The picker is primed with what the boxes hold now, so a code typed by hand is taken as the
    // starting point as well.
    orderPicker_->setSelectOrder3(texts_.value(QStringLiteral("txtOrderS"))->text());
    orderPicker_->setSelectCodeKKC(texts_.value(QStringLiteral("txtOrderCode"))->text());
    orderPicker_->exec();
    if (!orderPicker_->Selected())
        return;
    // A choice overwrites the code, the three classes and the orderer's name together, so they
    // always belong to one entry. The charge person, e-mail and note boxes are left alone.
    texts_.value(QStringLiteral("txtOrderCode"))->setText(orderPicker_->SelectCodeKKC());
    texts_.value(QStringLiteral("txtOrderL"))->setText(orderPicker_->SelectOrder1());
    texts_.value(QStringLiteral("txtOrderM"))->setText(orderPicker_->SelectOrder2());
    texts_.value(QStringLiteral("txtOrderS"))->setText(orderPicker_->SelectOrder3());
    texts_.value(QStringLiteral("txtOrderLbl"))->setText(orderPicker_->SelectOrderName());
}

bool frmKojiInfo::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the E-mail caption opens a mail to the address as typed, stored or not. With an
    // empty box nothing opens, but the release is still consumed.
    if (watched == emailLabel_ && event->type() == QEvent::MouseButtonRelease) {
        const QString address = texts_.value(QStringLiteral("txtOrderChargeEmail"))->text();
        if (!address.isEmpty())
            OpenMailTo(address, this);
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Plain Delete removes the current row. Combinations with Shift, Ctrl or Alt go on to the
        // grid. While a cell is being edited the key goes to the editor, so it deletes text there
        // and not the row.
        if (key->key() == Qt::Key_Delete && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            cmdDelAddress_Click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // The selection waits until the event loop is reached again. When the focus comes from a
        // mouse click, the press is handled after this event and would place the cursor and undo a
        // selection made now.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        else if (auto *date = qobject_cast<QDateEdit *>(watched))
            SetImeMode(date, ImeOff);
        else if (watched == grid_)
            SetImeMode(grid_, grid_->currentColumn() == 1 ? ImeHiragana : ImeOff);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
