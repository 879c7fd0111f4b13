// The civil 02 window's pages: the first with the route name, the second with the addresses under
// "施工場所", the place page with its eight station and distance-marker boxes before the boundary boxes.
#include "info/construction/forms/frmKojiInfoC2.h"

#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "info/construction/forms/BoundaryBoxes.h"
#include "info/construction/record/KojiRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

// The eight boxes in their order: name, description, item; the widths are the station's 4 and 3
// and the distance marker's kilometre width and 3.
struct PlaceBox
{
    const char *name;
    // Passed to registerField as the field's second number. The eight boxes run from 13 to 20 in
    // box order.
    int description;
    // Goes to registerField and again to model_.ConvertField when the box is left, so one wrong
    // number here upsets both the registration and the conversion.
    int item;
};
// The position in this table is the box index used throughout the class. Even indexes hold the
// number part and odd ones the metres; 0 to 3 are the station, 4 to 7 the distance marker. Index 6
// is therefore txtPlaceMEn with item 39. placeBoxWidth and the arrays in showFormRecord and
// collectFormRecord rely on the same order.
constexpr PlaceBox kPlaceBoxes[8] = {
    {"txtPlacePSn", 13, 33}, {"txtPlacePSm", 14, 34}, {"txtPlacePEn", 15, 35}, {"txtPlacePEm", 16, 36},
    {"txtPlaceMSn", 17, 37}, {"txtPlaceMSm", 18, 38}, {"txtPlaceMEn", 19, 39}, {"txtPlaceMEm", 20, 40},
};

} // namespace

// The caption list fixes the page indexes used below. The orderer and reserve pages come from
// shared builders, but their field numbers belong to this form, so they are registered here once
// each builder has made the controls.
frmKojiInfoC2::frmKojiInfoC2(QWidget *owner)
    : KojiInfoFormBase(KojiForm::C2,
                       {QStringLiteral("工事件名等1"), QStringLiteral("工事件名等2"), QStringLiteral("場所情報/施設情報"),
                        QStringLiteral("発注者/請負者"), QStringLiteral("その他")},
                       owner)
{
    setObjectName(QStringLiteral("frmKojiInfoC2"));
    buildPage1(page(0));
    buildAddressPeriodPage(page(1), QStringLiteral("施工場所(&J):"), 32);
    buildPage3(page(2));
    buildOrdererPage(page(3), {});
    // Both order code boxes carry the same pair of numbers, as they are two boxes for one value.
    registerField(txtOrderCodeKKC, 34, 61, true);
    registerField(txtOrderCodeNN, 34, 61, true);
    registerField(txtOrderL, 35, 58, true);
    registerField(txtOrderM, 36, 59, true);
    registerField(txtOrderS, 37, 60, true);
    registerField(txtOrderName, 38, -1, true);
    registerField(txtOrderChargeName, 42, -1, true);
    registerField(txtOrderChargeEmail, 43, -1, true);
    registerField(cboCompCode, 39, 63);
    registerField(cboCompName, 40, 62);
    buildReservePage(page(4));
    registerField(txtKojiReserve, 44, 0);
    // Stays last: the overrides of this class use boundary_ and placeBoxes, which are null until
    // buildPage3 has run.
    Loaded(7680, 5835);
}

frmKojiInfoC2::~frmKojiInfoC2() = default;

void frmKojiInfoC2::buildPage1(QWidget *page)
{
    auto *g = new QGridLayout(page);
    // The controls are made before the rows are laid, because each label call below takes the
    // pointer of its control.
    createYearBox(page);
    createNameFields(page);
    cboKojiRosen = comboBox("cboKojiRosen", page);
    createKosyuGrid(page, 2250);
    g->addWidget(label(QStringLiteral("発注年度(&Y):"), cboKojiNendo, page, true), 0, 0);
    g->addWidget(cboKojiNendo, 0, 1);
    g->addWidget(label(QStringLiteral("工事番号(&N):"), txtKojiNo, page, true), 1, 0);
    g->addWidget(txtKojiNo, 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("路線水系名等(&L):"), cboKojiRosen, page), 2, 0);
    g->addWidget(cboKojiRosen, 2, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事名称(&K):"), txtKojiName, page, true), 3, 0);
    g->addWidget(txtKojiName, 3, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事分野(&E):"), cboKojiBunya, page, true), 4, 0);
    g->addWidget(cboKojiBunya, 4, 1, 1, 3);
    g->addWidget(label(QStringLiteral("工事業種(&G):"), cboKojiGyosyu, page, true), 5, 0);
    g->addWidget(cboKojiGyosyu, 5, 1, 1, 3);
    layKosyuGrid(g, 6, page);
    // Fields spanning columns 1 to 3 take the spare width; the year box sits in column 1 alone and
    // stays narrow.
    g->setColumnStretch(2, 1);

    registerField(cboKojiNendo, 1, 20);
    registerField(txtKojiNo, 2, 21, true);
    registerField(cboKojiRosen, 3, 22);
    registerField(txtKojiName, 4, 23, true);
    registerField(cboKojiBunya, 6, 24);
    registerField(cboKojiGyosyu, 7, 25);
    registerField(vfaKojiKosyu, 8, 0);
    digitsBytes(cboKojiNendo, 4, false);
    limitBytes(cboKojiRosen, 128);
}

void frmKojiInfoC2::buildPage3(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->addLayout(InfoSection(QStringLiteral("場所情報 "), page));
    for (int i = 0; i < 8; ++i) {
        // The width is asked of the model while the page is built. For the two kilometre boxes it
        // depends on the RuleType, so setRuleType sets their length again.
        placeBoxes[i] = lineEdit(kPlaceBoxes[i].name, placeBoxWidth(i), page);
        // Room for six digits plus 12 pixels for the frame: with digits 8 pixels wide the limit is
        // 60 pixels.
        placeBoxes[i]->setMaximumWidth(placeBoxes[i]->fontMetrics().horizontalAdvance(u'0') * 6 + 12);
    }
    auto *g = new QGridLayout;
    const char16_t *captions[] = {u"起点(&B):", u"終点(&D):", u"起点(&A):", u"終点(&M):"};
    // Row r holds boxes 2r and 2r + 1: row 2, the start of the distance marker, shows boxes 4 and
    // 5. The heading stands only on the first row of each pair.
    for (int r = 0; r < 4; ++r) {
        if (r % 2 == 0)
            g->addWidget(new QLabel(r == 0 ? QStringLiteral("測点") : QStringLiteral("距離標"), page), r, 0);
        g->addWidget(label(QString::fromUtf16(captions[r]), placeBoxes[r * 2], page), r, 1);
        g->addWidget(placeBoxes[r * 2], r, 2);
        g->addWidget(new QLabel(QStringLiteral("＋"), page), r, 3);
        g->addWidget(placeBoxes[r * 2 + 1], r, 4);
    }
    g->setColumnStretch(5, 1);
    v->addLayout(g);

    auto *boundaryCaption = new QHBoxLayout;
    boundaryCaption->addWidget(new QLabel(QStringLiteral("境界座標"), page));
    boundaryCaption->addStretch();
    v->addLayout(boundaryCaption);
    boundary_ = new BoundaryBoxes(kBoundaryBoxesC2, page);
    // The argument order turns round here: the boxes hand over text and item, the model takes item
    // and text. The conversion needs the model, so the lambda holds this form.
    boundary_->setConverter([this](const QString &text, int item) { return model_.ConvertField(item, text); });
    boundaryBoxes = boundary_->Boxes();
    // Also the stop after the eighth place box: placeBoxEdited moves the focus to this button.
    cmdRectService = boundary_->cmdRectService;
    cmdRectPaste = boundary_->cmdRectPaste;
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

    for (int i = 0; i < 8; ++i) {
        registerField(placeBoxes[i], kPlaceBoxes[i].description, kPlaceBoxes[i].item, true);
        AttachKeyFilter(placeBoxes[i], [](QLineEdit *, int &key) {
            FilterDigitEnterKey(key);
            // Code 13, the Enter key, is set to zero on top of what the shared filter does.
            if (key == 13)
                key = 0;
        });
        // textEdited fires for the user's typing and not for setText, so showing a record or
        // writing back a converted value doesn't push the focus on.
        connect(placeBoxes[i], &QLineEdit::textEdited, this, [this, i] { placeBoxEdited(i); });
    }
    registerField(cboShisetsuName, 33, 57);
    // Names the controls on either side of the boundary boxes, so both must exist by now.
    boundary_->setNeighbours(placeBoxes[7], cboShisetsuName);
}

// ---- Station and distance-marker boxes ----------------------------------------------------------------

int frmKojiInfoC2::placeBoxIndex(const QObject *box) const
{
    const auto found = std::find(placeBoxes.begin(), placeBoxes.end(), box);
    // The -1 tells formEvent and leaveFormField that the object is not a place box, and they
    // return false for it.
    return found == placeBoxes.end() ? -1 : int(found - placeBoxes.begin());
}

int frmKojiInfoC2::placeBoxWidth(int index) const
{
    if (index == 0 || index == 2)
        return 4;
    // Asked afresh on each call, since the number of kilometre digits changes with the RuleType.
    if (index == 4 || index == 6)
        return model_.MarkerDigits();
    return 3;
}

void frmKojiInfoC2::placeBoxEdited(int index)
{
    // A box moves on only when it is full: no digit is dropped.
    QLineEdit *box = placeBoxes[index];
    // Only the box the user is typing in may pass the focus on.
    if (!isVisible() || QApplication::focusWidget() != box)
        return;
    // Full means the cursor stands at the end and the text without its selected part fills the
    // length. In a box of four, typing the fourth digit at the end moves on; correcting the second
    // of four digits doesn't.
    const bool full = box->cursorPosition() >= box->maxLength()
                      && box->text().size() - box->selectedText().size() >= box->maxLength();
    if (!full)
        return;
    QWidget *next = index < 7 ? static_cast<QWidget *>(placeBoxes[index + 1]) : cmdRectService;
    // A line edit selects its whole text when focus comes by Tab, so the next digits typed replace
    // what the box held.
    next->setFocus(Qt::TabFocusReason);
}

bool frmKojiInfoC2::backspaceToPrevious(int index)
{
    QLineEdit *box = placeBoxes[index];
    // Backspace stays with the box while it has text, and the first box has none before it.
    if (index == 0 || !isVisible() || !box->text().isEmpty())
        return false;
    BackspaceIntoField(placeBoxes[index - 1]);
    return true;
}

bool frmKojiInfoC2::formEvent(QObject *watched, QEvent *event)
{
    const int index = placeBoxIndex(watched);
    // The event type is tested before the cast, which is valid for key events only.
    if (index >= 0 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
        return backspaceToPrevious(index);
    return false;
}

bool frmKojiInfoC2::leaveFormField(QWidget *field)
{
    const int index = placeBoxIndex(field);
    if (index < 0)
        return false;
    QLineEdit *box = placeBoxes[index];
    // An empty box stays empty: it is neither padded nor converted.
    if (!box->text().isEmpty()) {
        const QString converted = model_.ConvertField(kPlaceBoxes[index].item, PadPlacePart(box->text(), placeBoxWidth(index)));
        // setText moves the cursor and clears the undo history, so it is called only when the
        // conversion changed something. The notes step below runs for each filled box, changed or
        // not.
        if (converted != box->text())
            box->setText(converted);
        convertedWithNotes();
    }
    // True for an empty place box too, because the field belongs to this form either way.
    return true;
}

bool frmKojiInfoC2::leaveFocusedFormControl(QWidget *focused) { return boundary_->LeaveBox(focused); }

QString frmKojiInfoC2::SaveQuestion() const { return boundary_->RangeQuestion(); }

QString frmKojiInfoC2::formSaveRefusal() const { return boundary_->SaveRefusal(); }

void frmKojiInfoC2::ShowCautions() { boundary_->ShowCaution(); }

BoundaryTexts frmKojiInfoC2::BoundaryBoxTexts() const { return boundary_->Texts(); }

// ---- RuleType and record ------------------------------------------------------------------------------

void frmKojiInfoC2::setRuleType(std::int32_t ruleType)
{
    // First, because MarkerDigits below answers for the RuleType held by the model.
    model_.setRuleType(ruleType);
    // The distance marker's kilometres take three digits; the contractor code is not required; the
    // CORINS orderer code always shows.
    for (QLineEdit *box : {placeBoxes[4], placeBoxes[6]}) {
        // The length is set before the padded text is written. Were the width to grow from 2 to 3,
        // the old limit would cut the third digit off again.
        box->setMaxLength(model_.MarkerDigits());
        if (!box->text().isEmpty())
            box->setText(PadPlacePart(box->text(), model_.MarkerDigits()));
    }
    lblCompCode->setPalette(QPalette());
    chkUseKKOrderCode->setEnabled(false);
    chkUseKKOrderCode->setVisible(false);
    applyOrderCodeBox();
}

void frmKojiInfoC2::showFormRecord()
{
    const KojiRecord &r = model_.record();
    SetBoxText(cboKojiRosen, r.KojiRosen);
    // Same order as kPlaceBoxes; collectFormRecord repeats it with pointers, so a change in one
    // must be made in the other.
    const QString place[8] = {r.PlacePSn, r.PlacePSm, r.PlacePEn, r.PlacePEm, r.PlaceMSn, r.PlaceMSm, r.PlaceMEn, r.PlaceMEm};
    for (int i = 0; i < 8; ++i)
        placeBoxes[i]->setText(place[i]);
    // West, east, north, south: the index is cast straight to BoundaryBoxSide, so this order has
    // to match that enumeration.
    const QString sides[] = {r.PlaceDW, r.PlaceDE, r.PlaceDN, r.PlaceDS};
    for (int s = 0; s < 4; ++s)
        boundary_->setStoredText(BoundaryBoxSide(s), sides[s]);
    SetBoxText(cboShisetsuName, r.ShisetsuName);
}

void frmKojiInfoC2::collectFormRecord()
{
    // A reference into the model: the assignments below change its record at once. The place boxes
    // are taken as they stand, without padding or conversion.
    KojiRecord &r = model_.record();
    r.KojiRosen = BoxText(cboKojiRosen);
    QString *place[8] = {&r.PlacePSn, &r.PlacePSm, &r.PlacePEn, &r.PlacePEm, &r.PlaceMSn, &r.PlaceMSm, &r.PlaceMEn, &r.PlaceMEm};
    for (int i = 0; i < 8; ++i)
        *place[i] = placeBoxes[i]->text();
    QString *sides[] = {&r.PlaceDW, &r.PlaceDE, &r.PlaceDN, &r.PlaceDS};
    // A side for which the boxes give no stored text is written as an empty string.
    for (int s = 0; s < 4; ++s)
        *sides[s] = boundary_->StoredText(BoundaryBoxSide(s)).value_or(QString());
    r.ShisetsuName = BoxText(cboShisetsuName);
}

} // namespace dt
