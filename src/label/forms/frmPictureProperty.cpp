// The background picture dialog.
#include "label/forms/frmPictureProperty.h"

#include "common/basMoveForm.h"
#include "label/model/DesignerState.h"
#include "label/model/frmPicturePropertyModel.h"
#include "platform/ui/MessageSeam.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace dt::label {

namespace {

// Edits the zoom and the left and top offsets of one page's background picture, or deletes the
// picture. The constructor fills three number boxes from the page, and the event filter replaces a
// box's text with its checked form when the focus leaves. OK hands the texts to
// ApplyPictureProperty, while the delete button asks first and then calls DeleteBackgroundPicture.
// Both end in accept(), so the dialog's result alone does not tell them apart; Cancel calls
// neither.
QLineEdit *NumberBox(QWidget *parent, const char *name, const QString &tip, const QString &characters)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(5);
    box->setAlignment(Qt::AlignRight);
    box->setToolTip(tip);
    // Restricts the characters only, so "9.9.9" can still be typed; the checks made when the box
    // is left deal with form and range.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(characters), box));
    // Sized for a text one character longer than the five the box accepts, plus 16 pixels for
    // frame and padding.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-99.99")) + 16);
    return box;
}

} // namespace

// State and page are kept by reference and must outlive the dialog.
frmPictureProperty::frmPictureProperty(DesignerState &state, CDesignPage &page, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state), page_(page)
{
    setObjectName(QStringLiteral("frmPictureProperty"));
    setWindowTitle(QStringLiteral("図の書式設定"));
    setModal(true);

    txtZoom_ = NumberBox(this, "txtZoom", QStringLiteral("1% ～ 200%"), QStringLiteral("[0-9.]*"));
    txtZoom_->setText(PictureZoomText(page_));
    auto *zoomRow = new QHBoxLayout;
    auto *zoomLabel = new QLabel(QStringLiteral("拡大率(&Z) :"), this);
    zoomLabel->setBuddy(txtZoom_);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(txtZoom_);
    zoomRow->addWidget(new QLabel(QStringLiteral("%"), this));
    zoomRow->addStretch();

    auto *frame = new QGroupBox(QStringLiteral("余白(ミリ)"), this);
    auto *grid = new QGridLayout(frame);
    // Only the two offset boxes accept a minus sign; the five characters allowed are just enough
    // for "-99.9".
    txtLeft_ = NumberBox(frame, "txtMargin0", QStringLiteral("-99.9mm～99.9mm"), QStringLiteral("[0-9.\\-]*"));
    txtTop_ = NumberBox(frame, "txtMargin1", QStringLiteral("-99.9mm～99.9mm"), QStringLiteral("[0-9.\\-]*"));
    txtLeft_->setText(PictureOffsetText(page_.PicFileOffX()));
    txtTop_->setText(PictureOffsetText(page_.PicFileOffY()));
    const QString captions[2] = {QStringLiteral("左(&L) :"), QStringLiteral("上(&T) :")};
    QLineEdit *boxes[2] = {txtLeft_, txtTop_};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], frame);
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
    }
    grid->setColumnStretch(3, 1);
    // One filter serves all three boxes and tells the zoom box from the offsets by its pointer.
    for (QLineEdit *box : {txtZoom_, txtLeft_, txtTop_})
        box->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCan"));
    cmdDelete_ = new QPushButton(QStringLiteral("図を削除(&D)..."), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDeletePicture"));
    // Keeps Enter from triggering the deletion; OK is the default button.
    cmdDelete_->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmPictureProperty::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmPictureProperty::cmdDeletePicture_Click);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdDelete_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(zoomRow);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmPictureProperty::cmdOK_Click()
{
    // The texts go over as they stand. Enter in a box presses OK without moving the focus, so the
    // filter may not yet have rewritten the last one.
    ApplyPictureProperty(state_, page_, txtZoom_->text(), txtLeft_->text(), txtTop_->text());
    accept();
}

void frmPictureProperty::cmdDeletePicture_Click()
{
    const ui::Answer answer =
        ui::MsgBox(kDeletePictureQuestion, windowTitle(), ui::Icon::Warning, ui::Buttons::OkCancel, 0, this);
    // Only Ok deletes; closing the question in another way returns to the dialog with its boxes
    // untouched.
    if (answer != ui::Answer::Ok)
        return;
    // Takes effect at once and closes the dialog without ApplyPictureProperty, so values typed in
    // the boxes are dropped.
    DeleteBackgroundPicture(state_, page_);
    accept();
}

bool frmPictureProperty::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // The selection waits for the end of the current event, since the click that gave the focus
    // would otherwise clear it. On FocusOut the zoom box and the offset boxes each go through
    // their own check.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    else if (box && event->type() == QEvent::FocusOut)
        box->setText(box == txtZoom_ ? CheckedPictureZoomText(box->text()) : CheckedPictureOffsetText(box->text()));
    // The event is passed on in each case, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
