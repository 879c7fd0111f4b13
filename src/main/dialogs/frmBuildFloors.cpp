// Add proposes the floor after the last one, so a drawing's storeys are entered with OK alone.
#include "dialogs/frmBuildFloors.h"

#include "common/basComboBox.h"
#include "common/basIMEMode.h"
#include "dialogs/CandidateLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace dt {

namespace {

// One item dialog and one list serve both kinds, the floors and the work types; the kind given at
// construction selects captions, candidates, length limit, input mode and text conversion. The
// list splits its text into rows, fills the item dialog from a row or with a proposal, and takes
// the edited value back as the row's single column. Text joins the rows again on each call, so the
// rows in the list model are what counts.
bool floors(BuildListKind kind) { return kind == BuildListKind::Floors; }

} // namespace

frmBuildListItem::frmBuildListItem(BuildListKind kind, QWidget *parent)
    : frmFieldDialog(floors(kind) ? QStringLiteral("図面情報/階数のプロパティ") : QStringLiteral("図面情報/工事種別のプロパティ"), 0,
                     parent),
      kind_(kind)
{
    setObjectName(floors(kind) ? QStringLiteral("frmBuildFloor") : QStringLiteral("frmBuildKojiType"));
    // The limit of 3 or 128 characters stands here and again in bindField below; change both
    // together.
    cboValue_ = NewCandidateCombo(this, floors(kind) ? "cboFloor" : "cboKojiType", floors(kind) ? 3 : 128);
    FillCombo(cboValue_, BuildListCandidates(kind));
    SetComboDropDownRows(cboValue_, 15);
    SetImeMode(cboValue_, floors(kind) ? ImeOff : ImeOn);
    auto *label = new QLabel(floors(kind) ? QStringLiteral("階数(&F):") : QStringLiteral("工事種別(&K):"), this);
    label->setBuddy(cboValue_);
    fieldGrid()->addWidget(label, 0, 0);
    fieldGrid()->addWidget(cboValue_, 1, 0);
    const QStringList description =
        floors(kind) ? QStringList{QStringLiteral("階数 1 階の場合 「1」"), QStringLiteral("地階 1 階の場合 「B1」"),
                                   QStringLiteral("塔屋 1 階の場合 「P1」"), QStringLiteral("屋上階の場合 　 「RF」")}
                     : QStringList{QStringLiteral("工事種別を記入します。"),
                                   QStringLiteral("意匠、構造、電力、通信、空調、衛生、エレベーター、その他を記入します。")};
    bindField(cboValue_, {description,
                          floors(kind) ? ConvertTypeOption::AlphabetNumberOnly : ConvertTypeOption::WideCharAlphabetNumber,
                          floors(kind) ? 3 : 128, true, true, false, true});
    // Typing and picking from the list are both connected so that OK follows either; the direct
    // call afterwards sets its state before any signal has come.
    connect(cboValue_, &QComboBox::editTextChanged, this, &frmBuildListItem::updateOKButton);
    connect(cboValue_, &QComboBox::activated, this, &frmBuildListItem::updateOKButton);
    updateOKButton();
}

// Trimmed here, so an entry of blanks alone counts as empty in okAllowed and checkValues, and a
// row never gets outer blanks.
QString frmBuildListItem::Value() const { return cboValue_->currentText().trimmed(); }
void frmBuildListItem::setValue(const QString &value) { cboValue_->setEditText(value); }
bool frmBuildListItem::okAllowed() const { return !Value().isEmpty(); }

bool frmBuildListItem::checkValues()
{
    if (!Value().isEmpty())
        return true;
    warn(floors(kind_) ? QStringLiteral("階数を入力して下さい。") : QStringLiteral("工事種別を入力して下さい。"));
    cboValue_->setFocus();
    return false;
}

// ---- The lists -----------------------------------------------------------------------------------

frmBuildList::frmBuildList(BuildListKind kind, QWidget *parent) : frmSubList(parent), kind_(kind)
{
    setObjectName(floors(kind) ? QStringLiteral("frmBuildFloors") : QStringLiteral("frmBuildKojiTypes"));
    setSpec(BuildListSpec(kind));
}

QString frmBuildList::Text() const { return BuildListText(kind_, model().rows()); }

void frmBuildList::setText(const QString &text) { setRows(BuildListRows(kind_, text)); }

frmFieldDialog *frmBuildList::createItemDialog()
{
    if (floors(kind_))
        return new frmBuildFloor(this);
    return new frmBuildKojiType(this);
}

void frmBuildList::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    // The cast holds because createItemDialog makes only classes derived from frmBuildListItem.
    auto *value = static_cast<frmBuildListItem *>(item);
    // A row means an existing entry is edited; null means a new one.
    if (row) {
        value->setValue(row->column(0));
        return;
    }
    const auto &rows = model().rows();
    // The proposal follows the last row of the list, whichever row is selected; an empty list
    // passes an empty string to SuggestNextFloor. A new work type starts blank.
    const QString last = rows.empty() ? QString() : rows.back().column(0);
    value->setValue(floors(kind_) ? SuggestNextFloor(last) : QString());
}

QStringList frmBuildList::itemColumns(frmFieldDialog *item, const SubListRow *)
{
    return {static_cast<frmBuildListItem *>(item)->Value()};
}

} // namespace dt
