// The boxes' widgets and their wiring; every decision is the rules' or mdlKojiFormRules'.
#include "info/construction/forms/BoundaryBoxes.h"

#include "common/basStandardCtrl.h"
#include "info/construction/forms/InfoFormWidgets.h"
#include "info/construction/inputs/mdlFunctions.h"
#include "info/construction/record/KojiRecord.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

// Lays out four rows of degree, minute and second boxes and turns typing, Backspace and focus
// changes in them into moves between boxes, rewritten text and a caution line. Typed text goes
// through textEdited, which may pass the focus on, and losing the focus reaches leave by way of
// eventFilter. Both address the shared boxes_ by one index in which a side's three parts are
// neighbours. The form supplies the converter and the neighbouring controls after construction.
const QColor kCautionColour(0xCC, 0x00, 0x00);

// The order must match BoundaryBoxIndex: sides west, east, north, south, and within a side
// degrees, minutes, seconds. Index 4, for example, is the east side's minutes, "txtPlaceDEFun".
const char *const kBoxNames[kBoundaryBoxes] = {
    "txtPlaceDWDo", "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou",
    "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo", "txtPlaceDSFun", "txtPlaceDSByou",
};

// The "&" letters become Alt shortcuts, which work because the constructor makes each caption the
// buddy of its degree box. South leaves the switch and takes the last return, so every path gives
// a caption.
const char16_t *RowCaption(BoundaryBoxSide side)
{
    switch (side) {
    case BoundaryBoxSide::West:
        return u"西側経度(&W):";
    case BoundaryBoxSide::East:
        return u"東側経度(&E):";
    case BoundaryBoxSide::North:
        return u"北側緯度(&N):";
    case BoundaryBoxSide::South:
        break;
    }
    return u"南側緯度(&S):";
}

} // namespace

BoundaryBoxes::BoundaryBoxes(const BoundaryBoxLayout &layout, QWidget *parent) : QWidget(parent), rules_(layout)
{
    setObjectName(QStringLiteral("BoundaryBoxes"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const char16_t *units[] = {u"度", u"分", u"秒"};
    // A row takes seven grid columns (caption, three boxes with their units); paired rows stand two
    // to a grid line under the buttons, single rows one to a line with the buttons to their right.
    const int firstLine = layout.pairedRows ? 1 : 0;
    for (int r = 0; r < 4; ++r) {
        const BoundaryBoxSide side = layout.rows[std::size_t(r)];
        const int line = firstLine + (layout.pairedRows ? r / 2 : r);
        const int column = layout.pairedRows && r % 2 ? 8 : 0;
        for (int p = 0; p < 3; ++p) {
            const int index = BoundaryBoxIndex(side, BoundaryBoxPart(p));
            const int length = p == 0 ? layout.degreeLength : 2;
            auto *box = new QLineEdit(this);
            box->setObjectName(QString::fromLatin1(kBoxNames[index]));
            box->setMaxLength(length);
            // Room for two digits more than the box accepts, plus 12 pixels, measured in the box's
            // own font.
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * (length + 2) + 12);
            boxes_[std::size_t(index)] = box;
            if (p == 0) {
                auto *caption = new QLabel(QString::fromUtf16(RowCaption(side)), this);
                caption->setBuddy(box);
                if (layout.requiredCaptions) {
                    QPalette palette = caption->palette();
                    palette.setColor(QPalette::WindowText, kInfoRequiredColour);
                    caption->setPalette(palette);
                }
                g->addWidget(caption, line, column);
            }
            // For p = 2 the box stands at column + 5 and its unit at column + 6, so a row that
            // starts at 0 ends at 6 and leaves column 7 free as the gap.
            g->addWidget(box, line, column + 1 + p * 2);
            g->addWidget(new QLabel(QString::fromUtf16(units[p]), this), line, column + 2 + p * 2);
        }
    }
    cmdRectService = InfoButton(QStringLiteral("境界座標入力支援サービスを開く(&R)"), "cmdRectService", this);
    cmdRectPaste = InfoButton(QStringLiteral("境界座標の貼り付け(&P)"), "cmdRectPaste", this);
    QBoxLayout *tools = layout.pairedRows ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    tools->addWidget(cmdRectService);
    tools->addWidget(cmdRectPaste);
    // Without this option cmdResetKyokai stays null, so code outside must test it before use.
    if (layout.noRegionButton) {
        cmdResetKyokai = InfoButton(QStringLiteral("対象地域なし(&O)"), "cmdResetKyokai", this);
        auto *reset = new QHBoxLayout;
        reset->addWidget(cmdResetKyokai);
        reset->addWidget(new QLabel(QStringLiteral("※｢99999999｣を入力します"), this));
        reset->addStretch();
        tools->addLayout(reset);
        connect(cmdResetKyokai, &QPushButton::clicked, this, &BoundaryBoxes::ResetNoRegion);
    }
    tools->addStretch();
    // Column 7 separates the paired rows and column 15, past the last unit, takes the spare width.
    // With single rows column 7 stretches instead and pushes the buttons to the right edge.
    if (layout.pairedRows) {
        g->addLayout(tools, 0, 0, 1, 15);
        g->setColumnMinimumWidth(7, 16);
        g->setColumnStretch(15, 1);
    } else {
        g->addLayout(tools, 0, 8, 4, 1);
        g->setColumnStretch(7, 1);
    }

    lblCaution = new QLabel(this);
    lblCaution->setObjectName(QStringLiteral("lblCaution"));
    QPalette cp = lblCaution->palette();
    cp.setColor(QPalette::WindowText, kCautionColour);
    lblCaution->setPalette(cp);
    lblCaution->hide();
    g->addWidget(lblCaution, layout.pairedRows ? 3 : 4, 0, 1, layout.pairedRows ? 16 : 9);

    for (int i = 0; i < kBoundaryBoxes; ++i) {
        QLineEdit *box = boxes_[std::size_t(i)];
        const BoundaryBoxPart part = BoundaryBoxRules::Part(i);
        // Degrees may carry a minus sign, as in the stored "-0051020", so they have a filter of
        // their own. Whichever filter ran, a carriage return (13) is then set to 0.
        AttachKeyFilter(box, [this, part](QLineEdit *b, int &key) {
            if (part == BoundaryBoxPart::Degrees)
                FilterSignedIntegerKey(b, key);
            else
                rules_.FilterMinutesSecondsKey(key);
            if (key == 13)
                key = 0;
        });
        // Installed after the key filter, so that Backspace in an empty box is seen first.
        box->installEventFilter(this);
        // Qt emits textEdited for the user's edits but not for setText, so loading or resetting
        // the boxes from code never moves the focus.
        connect(box, &QLineEdit::textEdited, this, [this, i] { textEdited(i); });
    }

    connect(cmdRectService, &QPushButton::clicked, this, [this] {
        ui::SeamFeedback feedback(window());
        OpenBoundaryService(window(), feedback);
    });
    connect(cmdRectPaste, &QPushButton::clicked, this, [this] {
        ui::SeamFeedback feedback(window());
        if (PasteBoundaryCoordinates(this, feedback))
            ShowCaution();
    });
}

void BoundaryBoxes::setNeighbours(QWidget *before, QWidget *after)
{
    before_ = before;
    after_ = after;
}

int BoundaryBoxes::BoxIndex(const QObject *box) const
{
    const auto found = std::find(boxes_.begin(), boxes_.end(), box);
    return found == boxes_.end() ? -1 : int(found - boxes_.begin());
}

BoundaryTexts BoundaryBoxes::Texts() const
{
    BoundaryTexts texts;
    for (int i = 0; i < kBoundaryBoxes; ++i)
        texts[std::size_t(i)] = boxes_[std::size_t(i)]->text();
    return texts;
}

std::optional<QString> BoundaryBoxes::StoredText(BoundaryBoxSide side) const
{
    return JoinCoordinateText(parts(side));
}

// Relies on minutes and seconds following the degrees directly in the index order: the east side
// reads boxes 3, 4 and 5.
CoordinateParts BoundaryBoxes::parts(BoundaryBoxSide side) const
{
    const int first = BoundaryBoxIndex(side, BoundaryBoxPart::Degrees);
    return {boxes_[std::size_t(first)]->text(), boxes_[std::size_t(first + 1)]->text(), boxes_[std::size_t(first + 2)]->text()};
}

// Checks the sides in this fixed order, whatever row order the layout has, and reports the first
// one that StoredText cannot join.
QString BoundaryBoxes::SaveRefusal() const
{
    for (const BoundaryBoxSide side : {BoundaryBoxSide::West, BoundaryBoxSide::East, BoundaryBoxSide::North, BoundaryBoxSide::South})
        if (!StoredText(side))
            return BoundaryRefusedText(side, parts(side));
    return QString();
}

// Neither emits a signal nor refreshes the caution line, so a caller that fills the boxes calls
// ShowCaution afterwards.
void BoundaryBoxes::setStoredText(BoundaryBoxSide side, const QString &stored)
{
    const int first = BoundaryBoxIndex(side, BoundaryBoxPart::Degrees);
    const CoordinateParts parts = SplitCoordinateText(stored);
    boxes_[std::size_t(first)]->setText(parts.degrees);
    boxes_[std::size_t(first + 1)]->setText(parts.minutes);
    boxes_[std::size_t(first + 2)]->setText(parts.seconds);
}

void BoundaryBoxes::ShowCaution()
{
    const QString text = BoundaryCautionText(Texts());
    lblCaution->setText(text);
    lblCaution->setVisible(!text.isEmpty());
}

QString BoundaryBoxes::RangeQuestion() const { return ValidateBoundaryCoordinates(Texts()); }

void BoundaryBoxes::ResetNoRegion()
{
    for (int i = 0; i < kBoundaryBoxes; ++i)
        boxes_[std::size_t(i)]->setText(BoundaryNoRegionText(BoundaryBoxRules::Part(i)));
    ShowCaution();
}

// The focus itself does not move here, so the same box passes through leave again when it really
// loses the focus.
bool BoundaryBoxes::LeaveBox(QWidget *widget)
{
    const int index = BoxIndex(widget);
    if (index < 0)
        return false;
    leave(index);
    return true;
}

// When the rules give no text, nothing is written, no signal goes out and the caution stays as it
// was. Otherwise Converted comes before BoxLeft, and only if the text really changed.
void BoundaryBoxes::leave(int index)
{
    QLineEdit *box = boxes_[std::size_t(index)];
    const std::optional<QString> left = rules_.LeaveText(index, box->text(), convert_);
    if (!left)
        return;
    if (*left != box->text()) {
        box->setText(*left);
        emit Converted();
    }
    emit BoxLeft();
    ShowCaution();
}

void BoundaryBoxes::textEdited(int index)
{
    QLineEdit *box = boxes_[std::size_t(index)];
    if (!isVisible() || QApplication::focusWidget() != box)
        return;
    // Full means the cursor is at the end and the unselected text alone fills the box. With a
    // maximum of 2, typing the second digit of "45" qualifies; correcting its first digit leaves
    // the cursor at 1 and does not.
    const bool full = box->cursorPosition() >= box->maxLength()
                      && box->text().size() - box->selectedText().size() >= box->maxLength();
    const BoundaryAdvance advance = BoundaryAdvanceAfterChange(BoundaryBoxRules::Part(index), box->text(), full, rules_.Layout().noRegionValue);
    if (!advance.advance)
        return;
    // The text is replaced before the focus moves, because the focus change runs leave on this box
    // and that must see the final text.
    if (advance.text != box->text())
        box->setText(advance.text);
    // A negative index means that this was the last box in the form's order. Without a control set
    // by setNeighbours the focus then stays here.
    const int next = rules_.NextBox(index);
    QWidget *target = next < 0 ? after_ : boxes_[std::size_t(next)];
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

// True means the key was used up by the move. In a box with text, or with nowhere to go back to,
// false lets the key do its normal work.
bool BoundaryBoxes::backspaceToPrevious(int index)
{
    QLineEdit *box = boxes_[std::size_t(index)];
    if (!isVisible() || !box->text().isEmpty())
        return false;
    const int previousIndex = rules_.PreviousBox(index);
    QWidget *previous = previousIndex < 0 ? before_ : boxes_[std::size_t(previousIndex)];
    if (!previous)
        return false;
    BackspaceIntoField(previous);
    return true;
}

bool BoundaryBoxes::eventFilter(QObject *watched, QEvent *event)
{
    const int index = BoxIndex(watched);
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            emit BoxEntered(rules_.Description(index));
            QLineEdit *box = boxes_[std::size_t(index)];
            // Selecting waits for the event loop, since a mouse click that gives the focus goes on
            // to place the cursor and would undo the selection. Passing the box as context drops
            // the call if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
            break;
        }
        case QEvent::FocusOut:
            // Opening a popup, such as the box's own context menu, takes the focus only for a
            // while, so the text is not converted yet.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                leave(index);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace && backspaceToPrevious(index))
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dt
