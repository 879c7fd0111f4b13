// The version-2 pages and what only they have: the route list with its picker, the eight station and
// distance-marker boxes, and the one choice button of the field-code and keyword lists.
#include "info/design/forms/frmGyomuInfo2.h"

#include "common/basIMEMode.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlAppCommon.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dt {

namespace {

// The station and distance-marker boxes in the order typing moves through them, with their record
// field, their width in digits, their field number and their help number.
struct PlaceBox
{
    // The object name set on the box; GyomuReadIn and SetFocusPos reach controls through such
    // names, so a rename here has to be matched where the names are used.
    const char *name;
    // A pointer to the record's string member, so that one loop can copy all eight boxes out of
    // the record and another can copy them back.
    QString GyomuRecord::*member;
    // The digit count serves three times: as the box's length limit, as the base of its width, and
    // as the length PadPlacePart is given when the box is left. The field number is what
    // model_.Convert takes, the help number what registerField takes.
    int digits, field, help;
};
// The order is part of the layout. Index = row * 4 + half * 2 + part, with row 0 for 測点 and 1 for
// 距離標, half 0 for the start and 1 for the end, part 1 for the box after the plus sign. Index 5 is
// thus row 1, half 0, part 1: txtPlaceMSm, three digits, field 28. Typing on and Backspace walk
// the same order.
const PlaceBox kPlaceBoxes[8] = {
    {"txtPlacePSn", &GyomuRecord::PlacePSn, 4, 23, 8},  {"txtPlacePSm", &GyomuRecord::PlacePSm, 3, 24, 9},
    {"txtPlacePEn", &GyomuRecord::PlacePEn, 4, 25, 10}, {"txtPlacePEm", &GyomuRecord::PlacePEm, 3, 26, 11},
    {"txtPlaceMSn", &GyomuRecord::PlaceMSn, 3, 27, 12}, {"txtPlaceMSm", &GyomuRecord::PlaceMSm, 3, 28, 13},
    {"txtPlaceMEn", &GyomuRecord::PlaceMEn, 3, 29, 14}, {"txtPlaceMEm", &GyomuRecord::PlaceMEm, 3, 30, 15},
};
// These numbers hold for version 2 only. The two field numbers choose the conversion of the list's
// columns, code and name, both for typed cells and for picked routes.
constexpr int kRouteCodeField = 19, kRouteNameField = 20, kRouteHelp = 5;

} // namespace

// The building is started here and not in the base constructor, because buildAndLoad calls
// buildPages and other virtual methods, and during the base constructor those would not yet reach
// this class.
frmGyomuInfo2::frmGyomuInfo2(QWidget *owner) : frmGyomuInfoBase(GyomuVersion::V2, owner)
{
    setObjectName(QStringLiteral("frmGyomuInfo2"));
    // Each caption makes one page, and buildPages addresses the pages by position from 0 to 5, so
    // captions and page blocks must change together.
    buildAndLoad({QStringLiteral("業務件名等1"), QStringLiteral("業務件名等2"), QStringLiteral("場所情報/施設情報"),
                  QStringLiteral("発注者/受注者"), QStringLiteral("業務情報"), QStringLiteral("その他")});
}

frmGyomuInfo2::~frmGyomuInfo2() = default;

// Runs inside buildAndLoad after the empty tabs exist and before the record is loaded. The base's
// showRecord then writes to the shared widgets without testing them for null, so the shared build
// methods must all have been called by the end of this one.
void frmGyomuInfo2::buildPages(const QList<QWidget *> &pages)
{
    // 業務件名等1
    {
        QWidget *page = pages[0];
        auto *v = new QVBoxLayout(page);
        auto *g = new QGridLayout;
        // The name block fills three grid rows from the row given, here 0 to 2. The null pointer
        // means that no button stands beside the code box.
        buildNameRows(g, 0, page, QStringLiteral("T&ECRIS登録番号:"), 10, nullptr);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        v->addLayout(buildAddressBlock(page, QStringLiteral("削除(&L)..."), false), 1);
    }
    // 業務件名等2
    {
        QWidget *page = pages[1];
        auto *v = new QVBoxLayout(page);
        vfaGyomuRosen = grid("vfaGyomuRosen", 2, page);
        // The width is given in twips, 1440 to the inch, so 700 is a little under half an inch for
        // the code column.
        vfaGyomuRosen->setColumnWidth(0, TwipsToPixelsX(700));
        cmdAddRosen = button(QStringLiteral("追加(&A)..."), "cmdAddRosen", page);
        cmdEditRosen = button(QStringLiteral("編集(&S)..."), "cmdEditRosen", page);
        cmdDelRosen = button(QStringLiteral("削除(&L)..."), "cmdDelRosen", page);
        v->addLayout(gridWithButtons(label(QStringLiteral("業務対象水系路線等コード/水系路線名(&W):"), vfaGyomuRosen, page),
                                     vfaGyomuRosen, {cmdAddRosen, cmdEditRosen, cmdDelRosen}),
                     1);
        auto *g = new QGridLayout;
        buildPeriodRows(g, 0, page);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        // The list has no field number of its own (0), because its two columns convert by
        // different numbers; versionCellEdited picks the number for the edited cell.
        registerField(vfaGyomuRosen, kRouteHelp, 0);
        vfaGyomuRosen->installEventFilter(this);
        // cellChanged also comes when the program itself writes a cell, which is why
        // versionCellEdited looks at fillingGrid_ first.
        connect(vfaGyomuRosen, &QTableWidget::cellChanged, this, [this](int r, int c) { versionCellEdited(vfaGyomuRosen, r, c); });
        // Moving between the columns switches the input mode while the list keeps the focus;
        // entering the list from outside is handled in eventFilter.
        connect(vfaGyomuRosen, &QTableWidget::currentCellChanged, this,
                [this](int, int column) { SetImeMode(vfaGyomuRosen, column == 0 ? ImeOff : ImeOn); });
        connect(cmdAddRosen, &QPushButton::clicked, this, &frmGyomuInfo2::cmdAddRosen_Click);
        connect(cmdEditRosen, &QPushButton::clicked, this, &frmGyomuInfo2::cmdEditRosen_Click);
        connect(cmdDelRosen, &QPushButton::clicked, this, &frmGyomuInfo2::cmdDelRosen_Click);
    }
    // 場所情報/施設情報
    {
        QWidget *page = pages[2];
        auto *v = new QVBoxLayout(page);
        v->addLayout(section(QStringLiteral("場所情報 "), page));
        auto *g = new QGridLayout;
        // The boxes are made in one run in table order because Qt's default tab order follows the
        // order of creation. Registering them waits for the second loop below.
        for (int i = 0; i < 8; ++i) {
            const PlaceBox &b = kPlaceBoxes[i];
            QLineEdit *box = lineEdit(b.name, b.digits, page);
            // Room for two digits more than the box takes, plus 12 pixels: a four-digit box is at
            // most six zeros and 12 pixels wide.
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * (b.digits + 2) + 12);
            placeBoxes[std::size_t(i)] = box;
        }
        const struct
        {
            const char16_t *row, *start, *end;
        } rows[] = {{u"測点", u"起点(&B):", u"終点(&D):"}, {u"距離標", u"起点(&A):", u"終点(&M):"}};
        for (int r = 0; r < 2; ++r) {
            g->addWidget(new QLabel(QString::fromUtf16(rows[r].row), page), r, 0);
            for (int half = 0; half < 2; ++half) {
                // For the end of the second row (r = 1, half = 1) the indexes are 6 and 7,
                // txtPlaceMEn and txtPlaceMEm. Their caption, box, plus sign and box go to grid
                // columns 5 to 8.
                QLineEdit *number = placeBoxes[std::size_t(r * 4 + half * 2)];
                QLineEdit *metres = placeBoxes[std::size_t(r * 4 + half * 2 + 1)];
                g->addWidget(label(QString::fromUtf16(half ? rows[r].end : rows[r].start), number, page), r, 1 + half * 4);
                g->addWidget(number, r, 2 + half * 4);
                g->addWidget(new QLabel(QStringLiteral("＋"), page), r, 3 + half * 4);
                g->addWidget(metres, r, 4 + half * 4);
            }
        }
        // Column 9 is the first one without a widget, so it takes the spare width and the boxes
        // stay together at the left.
        g->setColumnStretch(9, 1);
        v->addLayout(g);
        // This call also sets cmdRectService, where typing goes on after the last of the eight
        // boxes.
        v->addLayout(buildBoundaryBlock(page, kBoundaryBoxesGyomu2));
        auto *line = new QFrame(page);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        v->addWidget(line);
        v->addLayout(section(QStringLiteral("施設情報 "), page));
        v->addLayout(buildFacilityRow(page));
        v->addStretch();
        for (int i = 0; i < 8; ++i) {
            QLineEdit *box = placeBoxes[std::size_t(i)];
            registerField(box, kPlaceBoxes[i].help, kPlaceBoxes[i].field, true);
            SetImeMode(box, ImeOff);
            AttachKeyFilter(box, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
            // textEdited comes from the user's typing and not from setText, so loading the record
            // or converting a box on leaving it doesn't move the focus. The index is captured by
            // value because the loop variable is gone when the signal arrives.
            connect(box, &QLineEdit::textEdited, this, [this, i] { placeBoxChanged(i); });
        }
    }
    // 発注者/受注者
    buildOrdererPage(pages[3], QStringLiteral("選択(&T)..."), QStringLiteral("コード(&C):"));
    // 業務情報
    {
        QWidget *page = pages[4];
        cmdBunyaCode = button(QStringLiteral("選択(&S)..."), "cmdBunyaCode", page);
        cmdKeyword = button(QStringLiteral("選択(&E)..."), "cmdKeyword", page);
        buildWorkPage(page, {cmdBunyaCode}, {cmdKeyword});
        using CG = GyomuInfoModel::CodeGrid;
        // With false, editCode replaces the current row and refuses when no valid row is current.
        // Neither button of this version appends a row.
        connect(cmdBunyaCode, &QPushButton::clicked, this, [this] { editCode(CG::Bunya, false); });
        connect(cmdKeyword, &QPushButton::clicked, this, [this] { editCode(CG::Keyword, false); });
    }
    // その他
    buildReservePage(pages[5]);
}

// Called at the end of the base's showRecord. The texts go into the boxes as stored, without
// padding or conversion.
void frmGyomuInfo2::showVersionRecord()
{
    // The member pointer is taken from the table first and then applied to the record, since .*
    // binds more loosely than the index and the dot.
    for (int i = 0; i < 8; ++i)
        placeBoxes[std::size_t(i)]->setText(model_.record().*kPlaceBoxes[i].member);
    showRouteGrid();
}

// Only the boxes are collected. The routes need no step here, because adding, editing and deleting
// them writes to the model at once.
void frmGyomuInfo2::collectVersionRecord()
{
    for (int i = 0; i < 8; ++i)
        model_.record().*kPlaceBoxes[i].member = placeBoxes[std::size_t(i)]->text();
}

// True tells the base's fieldLeft that the field is dealt with: it then clears the help line and
// skips its own conversion. A field that isn't one of the eight boxes gives false and takes the
// common way.
bool frmGyomuInfo2::versionFieldLeft(QWidget *field)
{
    const auto found = std::find(placeBoxes.begin(), placeBoxes.end(), field);
    if (found == placeBoxes.end())
        return false;
    const int index = int(found - placeBoxes.begin());
    QLineEdit *box = *found;
    // An empty box stays empty and isn't filled up to zeros, so "no value" remains distinct from a
    // typed zero.
    if (!box->text().isEmpty()) {
        // Padding comes before the conversion, so that Convert sees the text at the length
        // PadPlacePart gives it and not the shorter typed one.
        const QString padded = PadPlacePart(box->text(), kPlaceBoxes[index].digits);
        const QString converted = model_.Convert(padded, kPlaceBoxes[index].field);
        if (converted != box->text())
            box->setText(converted);
        convertedWithNotes();
    }
    return true;
}

// Moves the focus on once a box is typed full. A hidden window or a box without the focus is left
// alone, so the focus isn't pulled away from another control.
void frmGyomuInfo2::placeBoxChanged(int index)
{
    QLineEdit *box = placeBoxes[std::size_t(index)];
    if (!isVisible() || QApplication::focusWidget() != box)
        return;
    // Only a full box moves on.
    const bool full = box->cursorPosition() >= box->maxLength() && box->text().size() - box->selectedText().size() >= box->maxLength();
    // In a four-digit box "1234" moves on with the cursor at 4, but not with the cursor at 2,
    // where the user is correcting a digit. Selected characters are subtracted, so a box with a
    // selection doesn't count as full.
    if (!full)
        return;
    // The eighth box (index 7) hands over to the boundary block's service button. The cast gives
    // both branches of the choice one pointer type.
    QWidget *next = index + 1 < 8 ? static_cast<QWidget *>(placeBoxes[std::size_t(index + 1)]) : cmdRectService;
    // With the tab reason a line edit selects its whole text, so the next digit typed replaces
    // what the box held.
    next->setFocus(Qt::TabFocusReason);
}

bool frmGyomuInfo2::eventFilter(QObject *watched, QEvent *event)
{
    // The route list takes codes in its first column and names in its second.
    if (watched == vfaGyomuRosen && event->type() == QEvent::FocusIn)
        SetImeMode(vfaGyomuRosen, vfaGyomuRosen->currentColumn() == 1 ? ImeHiragana : ImeOff);
    // Backspace in an empty box goes on into the box before it, the reverse of the automatic step
    // forward. The first box has nothing before it, so there the key takes its usual course. The
    // key cast is valid because the event type is tested first.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        const auto found = std::find(placeBoxes.begin(), placeBoxes.end(), watched);
        if (found != placeBoxes.end() && found != placeBoxes.begin() && (*found)->text().isEmpty()) {
            BackspaceIntoField(*(found - 1));
            // The key is consumed here, so neither the base filter nor the emptied box acts on it
            // as well.
            return true;
        }
    }
    // Everything not consumed must reach the base filter, which passes events to the field watcher
    // and handles the keys of the shared lists.
    return frmGyomuInfoBase::eventFilter(watched, event);
}

// Asked for once the pages are built, so the last distance-marker box exists by then. It becomes
// the neighbour in front of the boundary boxes.
QWidget *frmGyomuInfo2::beforeBoundaryBoxes() const { return placeBoxes[7]; }

// ---- Route list ---------------------------------------------------------------------------------------------

void frmGyomuInfo2::showRouteGrid(int current)
{
    // The filling flag goes along because writing cells raises cellChanged, which must not be
    // taken for typing.
    ShowInfoPairGrid(vfaGyomuRosen, model_.RouteRows(), &RosenInfo::RosenCode, &RosenInfo::Rosen, fillingGrid_, current);
}

void frmGyomuInfo2::versionCellEdited(QTableWidget *grid, int row, int column)
{
    // The signal also arrives while the list is being filled; those texts come from the model and
    // must not be converted and stored again.
    if (grid != vfaGyomuRosen || fillingGrid_)
        return;
    const QString text = InfoCellText(grid, row, column);
    const QString converted = model_.Convert(text, column == 0 ? kRouteCodeField : kRouteNameField);
    if (converted != text) {
        // Writing the converted text raises cellChanged once more. The flag makes that nested call
        // return at once instead of converting the text a second time.
        fillingGrid_ = true;
        SetInfoCell(grid, row, column, converted);
        fillingGrid_ = false;
    }
    convertedWithNotes();
    // The model is updated even when the conversion changed nothing, since the typed text itself
    // is new to it.
    model_.setRouteCell(row, column, converted);
}

bool frmGyomuInfo2::versionGridKey(QTableWidget *grid, QKeyEvent *key)
{
    // Delete here removes the whole route row, unlike in the address list, where it empties the
    // selected cells. With Shift held the key is left to the list.
    if (grid != vfaGyomuRosen || key->key() != Qt::Key_Delete || key->modifiers() & Qt::ShiftModifier)
        return false;
    cmdDelRosen_Click();
    return true;
}

bool frmGyomuInfo2::pickRoute(const QString &code, const QString &name, QString &pickedCode, QString &pickedName)
{
    const std::optional<InfoRoute> picked = ChooseInfoRoute(rosenPicker_, this, GetTecrisCodePath(), {code, name});
    // When nothing was chosen the two output strings are left untouched, so callers must test the
    // result before using them.
    if (!picked)
        return false;
    // Picked texts pass the same conversion as typed ones. It has to happen here because
    // AddRouteRow and setRouteCell are given the texts as they are.
    pickedCode = model_.Convert(picked->code, kRouteCodeField);
    pickedName = model_.Convert(picked->name, kRouteNameField);
    convertedWithNotes();
    return true;
}

void frmGyomuInfo2::AddRouteRow(const QString &code, const QString &name)
{
    const int row = model_.AddRouteRow(code, name);
    // A negative row means the model added nothing; the list on screen then stays as it is.
    if (row >= 0)
        showRouteGrid(row);
}

void frmGyomuInfo2::cmdAddRosen_Click()
{
    // A waiting conversion notice is shown before the picker opens, so that the two don't overlap.
    showPendingNotice();
    QString code, name;
    if (pickRoute(QString(), QString(), code, name))
        AddRouteRow(code, name);
}

void frmGyomuInfo2::cmdEditRosen_Click()
{
    showPendingNotice();
    const int row = vfaGyomuRosen->currentRow();
    // currentRow is -1 when no cell is current. The check has to come before RouteRows is indexed
    // with it below.
    if (!InfoRowChosen(this, model_.IsRouteRow(row), InfoRowCommand::Edit))
        return;
    QString code, name;
    if (!pickRoute(model_.RouteRows()[row].RosenCode, model_.RouteRows()[row].Rosen, code, name))
        return;
    // Both cells go to the model first and the list is redrawn once, with the edited row current
    // again.
    model_.setRouteCell(row, 0, code);
    model_.setRouteCell(row, 1, name);
    showRouteGrid(row);
}

// Reached from the button and from the Delete key in the list, so both ways share the row check.
void frmGyomuInfo2::cmdDelRosen_Click()
{
    showPendingNotice();
    const int row = vfaGyomuRosen->currentRow();
    if (!InfoRowChosen(this, model_.IsRouteRow(row), InfoRowCommand::Delete))
        return;
    model_.DeleteRouteRow(row);
    showRouteGrid();
}

} // namespace dt
