// Out-of-range numbers are never refused here: they are pulled to the nearer limit when the value
// is built, as the stored values always have been.
#include "dialogs/frmDrawCoordinateBLs.h"

#include "common/basIMEMode.h"
#include "common/basStandardCtrl.h"
#include "dialogs/DrawingSubLists.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dt {

namespace {

// Six text boxes hold one point, a row of degrees, minutes and seconds for the latitude and one
// for the longitude. The setters split a stored value over three boxes and the getters join them
// through DmsValue; the OK button and the final check look at the joined value, not at single
// boxes. Typing goes through a key filter, then textChanged calls boxChanged, which updates OK and
// may move the focus on. The list passes a row's values in and builds the new row from the
// getters.
struct BoxDef
{
    const char *name;
    // The character limit, from which the box's width on screen is worked out too.
    int width;
    const char16_t *unit;
    const char16_t *description;
    // Null when the description has only one line.
    const char16_t *second;
};

// The index is used as the DmsBox value, as the place in boxes_ and for the grid position, so the
// order must not change alone. Degrees take 4 characters, a sign and three digits such as "-135";
// the others take 2.
constexpr BoxDef kBoxes[] = {
    {"txtBDegrees", 4, u"度", u"基準点の緯度(度)を記入します。", u"南緯の場合は頭文字に「- (マイナス)」を記入します。"},
    {"txtBMinutes", 2, u"分", u"基準点の緯度(分)を記入します。", nullptr},
    {"txtBSeconds", 2, u"秒", u"基準点の緯度(秒)を記入します。", nullptr},
    {"txtLDegrees", 4, u"度", u"基準点の経度(度)を記入します。", u"西経の場合は頭文字に「- (マイナス)」を記入します。"},
    {"txtLMinutes", 2, u"分", u"基準点の経度(分)を記入します。", nullptr},
    {"txtLSeconds", 2, u"秒", u"基準点の経度(秒)を記入します。", nullptr},
};

// Entries 0 and 3 of kBoxes are the degrees, the only boxes that accept a minus sign.
bool isDegrees(int i) { return i == 0 || i == 3; }

} // namespace

frmDrawCoordinateBL::frmDrawCoordinateBL(QWidget *parent)
    : frmFieldDialog(QStringLiteral("基準点情報/緯度経度のプロパティ"), 101, parent)
{
    setObjectName(QStringLiteral("frmDrawCoordinateBL"));
    QGridLayout *g = fieldGrid();
    auto *latitude = new QLabel(QStringLiteral("基準点緯度(&B):"), this);
    auto *longitude = new QLabel(QStringLiteral("基準点経度(&L):"), this);
    for (int i = 0; i < 6; ++i) {
        const BoxDef &d = kBoxes[i];
        QLineEdit *box = NewTextBox(this, d.name, d.width);
        // Measured in widths of "0" with three to spare: 7 for degrees, 5 for minutes and seconds.
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (d.width + 3));
        SetImeMode(box, ImeDisable);
        boxes_[std::size_t(i)] = box;
        const int row = i < 3 ? 0 : 1;
        // Column 0 is left for the row labels, and box and unit alternate after it: box 4 goes to
        // row 1, column 1 + 1 * 2 = 3, its unit to column 4.
        g->addWidget(box, row, 1 + (i % 3) * 2);
        g->addWidget(new QLabel(QString::fromUtf16(d.unit), this), row, 2 + (i % 3) * 2);
        QStringList description{QString::fromUtf16(d.description)};
        if (d.second)
            description << QString::fromUtf16(d.second);
        bindField(box, {description, isDegrees(i) ? ConvertTypeOption::SignNumberString : ConvertTypeOption::NumberString,
                        isDegrees(i) ? 4 : 2, true, true, false, true});
        if (isDegrees(i))
            AttachKeyFilter(box, [](QLineEdit *b, int &key) { FilterSignedIntegerKey(b, key); });
        else
            AttachKeyFilter(box, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
        connect(box, &QLineEdit::textChanged, this, [this, i] { boxChanged(DmsBox(i)); });
    }
    latitude->setBuddy(boxes_[0]);
    longitude->setBuddy(boxes_[3]);
    g->addWidget(latitude, 0, 0);
    g->addWidget(longitude, 1, 0);
    updateOKButton();
}

void frmDrawCoordinateBL::boxChanged(DmsBox which)
{
    updateOKButton();
    QLineEdit *b = box(which);
    // textChanged also fires when the setters fill the boxes; the focus may move only while the
    // user is typing in this very box.
    if (!isVisible() || QApplication::focusWidget() != b)
        return;
    // Text, selection length and cursor position all go into the decision. The next child follows
    // Qt's tab order, by default the order of creation, so the loop in the constructor also sets
    // the path of the focus.
    if (DmsBoxMovesOn(which, b->text(), int(b->selectedText().size()), b->cursorPosition()))
        focusNextChild();
}

QString frmDrawCoordinateBL::CoordinateB() const
{
    return DmsValue({boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text()});
}

QString frmDrawCoordinateBL::CoordinateL() const
{
    return DmsValue({boxes_[3]->text(), boxes_[4]->text(), boxes_[5]->text()});
}

void frmDrawCoordinateBL::setCoordinateB(const QString &value)
{
    // All three boxes are written each time, so nothing of the previous point stays behind.
    const DmsParts p = SplitDmsValue(value);
    boxes_[0]->setText(p.degrees);
    boxes_[1]->setText(p.minutes);
    boxes_[2]->setText(p.seconds);
}

void frmDrawCoordinateBL::setCoordinateL(const QString &value)
{
    const DmsParts p = SplitDmsValue(value);
    boxes_[3]->setText(p.degrees);
    boxes_[4]->setText(p.minutes);
    boxes_[5]->setText(p.seconds);
}

bool frmDrawCoordinateBL::okAllowed() const { return !CoordinateB().isEmpty() && !CoordinateL().isEmpty(); }

bool frmDrawCoordinateBL::checkValues()
{
    // Finds the first empty box of the three starting at "from". When none is empty but the joined
    // value still is, the degrees box is returned, so there is a box to focus in either case.
    const auto firstEmpty = [this](int from) {
        for (int i = from; i < from + 3; ++i)
            if (boxes_[std::size_t(i)]->text().isEmpty())
                return boxes_[std::size_t(i)];
        return boxes_[std::size_t(from)];
    };
    if (CoordinateB().isEmpty()) {
        warn(QStringLiteral("基準点緯度を入力して下さい。"));
        firstEmpty(0)->setFocus();
        return false;
    }
    if (CoordinateL().isEmpty()) {
        warn(QStringLiteral("基準点経度を入力して下さい。"));
        firstEmpty(3)->setFocus();
        return false;
    }
    return true;
}

// ---- The list ------------------------------------------------------------------------------------

frmDrawCoordinateBLs::frmDrawCoordinateBLs(QWidget *parent) : frmDrawingSubList(CoordinateBLListSpec, parent)
{
    setObjectName(QStringLiteral("frmDrawCoordinateBLs"));
}

frmFieldDialog *frmDrawCoordinateBLs::createItemDialog() { return new frmDrawCoordinateBL(this); }

void frmDrawCoordinateBLs::prepareItem(frmFieldDialog *item, const SubListRow *row)
{
    auto *point = static_cast<frmDrawCoordinateBL *>(item);
    // A null row is a new point: both values are set empty, which clears what the boxes held.
    point->setCoordinateB(row ? RowLatitude(*row) : QString());
    point->setCoordinateL(row ? RowLongitude(*row) : QString());
}

QStringList frmDrawCoordinateBLs::itemColumns(frmFieldDialog *item, const SubListRow *)
{
    auto *point = static_cast<frmDrawCoordinateBL *>(item);
    // The row is built by CoordinateBLRow and read back by RowLatitude and RowLongitude, so a
    // change to the column layout must be made in all three.
    return CoordinateBLRow(point->CoordinateB(), point->CoordinateL());
}

} // namespace dt
