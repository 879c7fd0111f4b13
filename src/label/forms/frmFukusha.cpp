// The 複写 dialog over the designer window's canvas controller.
#include "label/forms/frmFukusha.h"

#include "label/forms/frmDesign.h"
#include "label/model/DesignerState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace dt::label {

namespace {

// An inch is 1440 twips and 25.4 mm, which gives 56.69 twips to the millimetre, rounded here. An
// offset of 10 mm becomes 567 twips.
constexpr double kTwipsPerMillimetre = 56.7;

// The sheet's outline, the copied region's place (grey square) and the copy's place (blue).
class DuplicatePreview : public QWidget
{
public:
    // Keeps references, not copies: the offsets are the dialog's own array, so a plain update()
    // after ApplyBox redraws with the new values and no setter is needed. A temporary passed here
    // would dangle.
    DuplicatePreview(frmDesign &designer, const std::array<double, 2> &offset, QWidget *parent)
        : QWidget(parent), designer_(designer), offset_(offset)
    {
        setObjectName(QStringLiteral("picBack"));
        setFixedSize(160, 160);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const CDesignSheet *sheet = designer_.canvas().Sheet();
        // Without a sheet, or with a zero extent, just the background is painted. The check also
        // keeps the scale below from becoming zero and being divided by.
        if (!sheet || sheet->SIZE().cx <= 0 || sheet->SIZE().cy <= 0)
            return;
        const double b = 0.9 * height();
        // Twips per pixel, chosen so that the sheet's longer side takes 90% of the widget's
        // height. At 160 pixels b is 144, so a sheet of 14400 by 7200 twips gives k = 100 and is
        // drawn 144 by 72, centred.
        const double k = std::max(sheet->SIZE().cx, sheet->SIZE().cy) / b;
        const QSizeF s(sheet->SIZE().cx / k, sheet->SIZE().cy / k);
        const QRectF picSheet(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        p.fillRect(picSheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(picSheet);
        // The square stands for the copied region with a fixed side of 300 twips at the sheet's
        // centre, whatever is really selected; at k = 100 it is 3 pixels wide. The blue outline is
        // the same square moved by the offsets, so a positive Y lands lower.
        const double c = 300 / k;
        const QRectF centre(picSheet.center() - QPointF(c / 2, c / 2), QSizeF(c, c));
        p.fillRect(centre, QColor(0x80, 0x80, 0x80));
        p.setPen(Qt::blue);
        p.drawRect(centre.translated(offset_[0] / k, offset_[1] / k));
    }

private:
    frmDesign &designer_;
    const std::array<double, 2> &offset_;
};

} // namespace

frmFukusha::frmFukusha(frmDesign &designer) : QDialog(&designer), designer_(designer)
{
    setObjectName(QStringLiteral("frmFukusha"));
    setWindowTitle(QStringLiteral("複写"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *frame = new QGroupBox(QStringLiteral("複写先"), this);
    auto *grid = new QGridLayout(frame);
    const QString captions[] = {QStringLiteral("X方向(&X):"), QStringLiteral("Y方向(&Y):")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], frame);
        txt_[std::size_t(i)] = new QLineEdit(QStringLiteral("0.00"), frame);
        txt_[std::size_t(i)]->setObjectName(QStringLiteral("txt%1").arg(i));
        txt_[std::size_t(i)]->setAlignment(Qt::AlignRight);
        // Five characters and the minus sign: "-90.00" fits.
        txt_[std::size_t(i)]->setMaxLength(6);
        txt_[std::size_t(i)]->setFixedWidth(70);
        txt_[std::size_t(i)]->installEventFilter(this);
        label->setBuddy(txt_[std::size_t(i)]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txt_[std::size_t(i)], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
    }
    picBack_ = new DuplicatePreview(designer_, offset_, this);
    auto *action = new QPushButton(QStringLiteral("実行(&A)"), this);
    action->setObjectName(QStringLiteral("cmdAction"));
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(action, &QPushButton::clicked, this, &frmFukusha::cmdAction_Click);
    connect(cancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        close();
    });
    auto *layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0);
    layout->addWidget(picBack_, 0, 1, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Ties the dialog's size to what the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmFukusha::ApplyBox(int i)
{
    // Text that is no number counts as 0. The box is rewritten from the stored twips, so a clamped
    // value shows: "100" becomes 90 mm, 5103 twips and "90.00". Rounding touches the text alone:
    // "1.234" stores 69.9678 twips but shows "1.23", and applying the box again stores 69.741.
    QLineEdit *box = txt_[std::size_t(i)];
    bool ok = false;
    const double mm = ClampDuplicateOffset(box->text().toDouble(&ok));
    offset_[std::size_t(i)] = (ok ? mm : 0) * kTwipsPerMillimetre;
    box->setText(QString::number(offset_[std::size_t(i)] / kTwipsPerMillimetre, 'f', 2));
    picBack_->update();
}

void frmFukusha::cmdAction_Click()
{
    // Both boxes are applied before anything is copied, since text may have been typed without
    // leaving the box. The dialog stays open, so another press makes another copy.
    cancelled_ = false;
    ApplyBox(0);
    ApplyBox(1);
    designer_.fncCopy();
    designer_.canvas().Duplicate(float(offset_[0]), float(offset_[1]));
    designer_.Form_Paint();
}

bool frmFukusha::eventFilter(QObject *watched, QEvent *event)
{
    const int i = watched == txt_[0] ? 0 : watched == txt_[1] ? 1 : -1;
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter applies the box and is swallowed; passed on, it would reach QDialog and press the
        // default button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ApplyBox(i);
            return true;
        }
        const QString text = key->text();
        // Keys without text, such as Home or the function keys, pass. Backspace, Delete and Tab
        // are named because they can carry a control character as text, which the test below would
        // refuse.
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || text.isEmpty() ||
                             key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab;
        // Checked one character at a time, so a malformed number such as "1-2" can still be typed;
        // ApplyBox then turns it into 0.
        const bool accepted = text.size() == 1 && (text[0].isDigit() || text[0] == u'-' || text[0] == u'.');
        if (!editing && !accepted)
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        txt_[std::size_t(i)]->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        // An empty box cannot be left.
        if (txt_[std::size_t(i)]->text().trimmed().isEmpty()) {
            txt_[std::size_t(i)]->setFocus();
            return true;
        }
        // Leaving a filled box applies it, so the preview follows without a press of 実行.
        ApplyBox(i);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
