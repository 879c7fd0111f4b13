// The zone is not tested against the nineteen zones: a two-digit number other than 00 is kept as
// typed, as the stored data may hold one.
#include "dialogs/frmDrawCoordinateXYs.h"

#include "common/basComboBox.h"
#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "dialogs/DrawingSubLists.h"
#include "dialogs/DrawingValueRules.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dt {

// A point is a zone number and an X and a Y value, typed through key filters. Each change runs
// through changed, which updates OK and may move the focus on; leaveConversion treats the zone
// apart from the two coordinates. The getters return converted values, and the OK test, the final
// check and the list row all use these, so a row can differ from the text as typed. The list keeps
// zone, X and Y in columns 0, 1 and 2.
frmDrawCoordinateXY::frmDrawCoordinateXY(QWidget *parent)
    : frmFieldDialog(QStringLiteral("基準点情報/平面直角座標のプロパティ"), 102, parent)
{
    setObjectName(QStringLiteral("frmDrawCoordinateXY"));
    cboZoneNo_ = NewCandidateCombo(this, "cboZoneNo", 2);
    cboZoneNo_->addItems(ZoneNumbers());
    // QComboBox selects the first item when items are added to an empty box; without this line a
    // new point would start with a zone nobody chose.
    cboZoneNo_->setCurrentIndex(-1);
    // Room for all nineteen zones without scrolling.
    SetComboDropDownRows(cboZoneNo_, 19);
    txtX_ = NewTextBox(this, "txtX", 11);
    txtY_ = NewTextBox(this, "txtY", 11);
    // The casts give the braced list one element type; the combo and the text boxes share only a
    // base class.
    for (QWidget *w : {static_cast<QWidget *>(cboZoneNo_), static_cast<QWidget *>(txtX_), static_cast<QWidget *>(txtY_)})
        SetImeMode(w, ImeDisable);
    AttachKeyFilter(cboZoneNo_->lineEdit(), [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
    AttachKeyFilter(txtX_, [](QLineEdit *b, int &key) { FilterDecimalKey(b, key); });
    AttachKeyFilter(txtY_, [](QLineEdit *b, int &key) { FilterDecimalKey(b, key); });

    auto *zoneLabel = new QLabel(QStringLiteral("基準点系番号(&N):"), this);
    zoneLabel->setBuddy(cboZoneNo_);
    auto *xLabel = new QLabel(QStringLiteral("基準点 &X 座標:"), this);
    xLabel->setBuddy(txtX_);
    auto *yLabel = new QLabel(QStringLiteral("基準点 &Y 座標:"), this);
    yLabel->setBuddy(txtY_);
    QGridLayout *g = fieldGrid();
    g->addWidget(zoneLabel, 0, 0);
    g->addWidget(cboZoneNo_, 0, 1);
    g->addWidget(xLabel, 1, 0);
    g->addWidget(txtX_, 1, 1);
    g->addWidget(yLabel, 2, 0);
    g->addWidget(txtY_, 2, 1);

    // The zone is bound with no conversion and no length of its own, because leaveConversion below
    // handles it.
    bindField(cboZoneNo_, {{QStringLiteral("基準点の平面直角座標(19 系)の系番号を記入します。")},
                           ConvertTypeOption::OriginalString, 0, false, false, false, false});
    bindField(txtX_, {{QStringLiteral("基準点の平面直角座標(19 系)の X 座標を記入します。")},
                      ConvertTypeOption::SignNumberOnly, 11, true, true, false, true});
    bindField(txtY_, {{QStringLiteral("基準点の平面直角座標(19 系)の Y 座標を記入します。")},
                      ConvertTypeOption::SignNumberOnly, 11, true, true, false, true});
    // Each lambda passes its own field, so one function can tell which box changed and compare it
    // with the focus.
    connect(cboZoneNo_, &QComboBox::editTextChanged, this, [this] { changed(cboZoneNo_); });
    connect(cboZoneNo_, &QComboBox::activated, this, [this] { changed(cboZoneNo_); });
    connect(txtX_, &QLineEdit::textChanged, this, [this] { changed(txtX_); });
    connect(txtY_, &QLineEdit::textChanged, this, [this] { changed(txtY_); });
    updateOKButton();
}

QString frmDrawCoordinateXY::leaveConversion(QWidget *field, const QString &text)
{
    // Only the zone has its own rule on leaving; X and Y go on to the base class, which has their
    // bound conversion.
    if (field == cboZoneNo_)
        return ZoneOnLeave(text);
    return frmFieldDialog::leaveConversion(field, text);
}

void frmDrawCoordinateXY::changed(QWidget *field)
{
    updateOKButton();
    // The setters fire the same signals, so the focus moves only while the user is in this field.
    // The combo can be compared directly because Qt makes an editable combo the focus proxy of its
    // line edit.
    if (!isVisible() || QApplication::focusWidget() != field)
        return;
    bool movesOn = false;
    if (field == cboZoneNo_) {
        const QLineEdit *edit = cboZoneNo_->lineEdit();
        movesOn = ZoneMovesOn(edit->text(), int(edit->selectedText().size()), edit->cursorPosition());
    } else {
        // The cast is right because the only other fields connected to changed are the two text
        // boxes.
        const auto *box = static_cast<QLineEdit *>(field);
        movesOn = CoordinateMovesOn(box->text(), int(box->selectedText().size()), box->cursorPosition());
    }
    if (movesOn)
        focusNextChild();
}

// Without the dt:: this member would call itself without end.
QString frmDrawCoordinateXY::CnvCoordinate(const QString &text) { return dt::CnvCoordinate(text); }

// An empty result means there is no usable zone, even if the box holds text; okAllowed and
// checkValues then treat it as missing.
QString frmDrawCoordinateXY::ZoneNo() const { return ZoneNoValue(cboZoneNo_->currentText()); }
void frmDrawCoordinateXY::setZoneNo(const QString &zone) { cboZoneNo_->setEditText(zone); }

QString frmDrawCoordinateXY::CoordinateX() const
{
    // An empty box is answered before the conversion, so it counts as missing whatever the
    // conversion makes of an empty text. CoordinateY does the same.
    return txtX_->text().isEmpty() ? QString() : dt::CnvCoordinate(txtX_->text());
}
void frmDrawCoordinateXY::setCoordinateX(const QString &x) { txtX_->setText(x); }

QString frmDrawCoordinateXY::CoordinateY() const
{
    return txtY_->text().isEmpty() ? QString() : dt::CnvCoordinate(txtY_->text());
}
void frmDrawCoordinateXY::setCoordinateY(const QString &y) { txtY_->setText(y); }

bool frmDrawCoordinateXY::okAllowed() const
{
    return !ZoneNo().isEmpty() && !CoordinateX().isEmpty() && !CoordinateY().isEmpty();
}

bool frmDrawCoordinateXY::checkValues()
{
    // The fields are checked in the order they are shown, and the first missing one gets the
    // message and the focus.
    if (ZoneNo().isEmpty()) {
        warn(QStringLiteral("基準点系番号を入力して下さい。"));
        cboZoneNo_->setFocus();
        return false;
    }
    if (CoordinateX().isEmpty()) {
        warn(QStringLiteral("基準点 X 座標を入力して下さい。"));
        txtX_->setFocus();
        return false;
    }
    if (CoordinateY().isEmpty()) {
        warn(QStringLiteral("基準点 Y 座標を入力して下さい。"));
        txtY_->setFocus();
        return false;
    }
    return true;
}

// ---- The list ------------------------------------------------------------------------------------

frmDrawCoordinateXYs::frmDrawCoordinateXYs(QWidget *parent) : frmDrawingSubList(CoordinateXYListSpec, parent)
{
    setObjectName(QStringLiteral("frmDrawCoordinateXYs"));
}

frmFieldDialog *frmDrawCoordinateXYs::createItemDialog() { return new frmDrawCoordinateXY(this); }

void frmDrawCoordinateXYs::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *point = static_cast<frmDrawCoordinateXY *>(item);
    // With no row all three fields are set empty, so a new point starts blank.
    point->setZoneNo(row ? row->column(0) : QString());
    point->setCoordinateX(row ? row->column(1) : QString());
    point->setCoordinateY(row ? row->column(2) : QString());
}

QStringList frmDrawCoordinateXYs::itemColumns(frmFieldDialog *item, const SubListRow *)
{
    auto *point = static_cast<frmDrawCoordinateXY *>(item);
    // The order must match the columns read in prepareItem; changing only one side would swap the
    // values at the next edit.
    return {point->ZoneNo(), point->CoordinateX(), point->CoordinateY()};
}

} // namespace dt
