// The move bar over the designer window's canvas controller; its distance rules are the model's.
#include "label/forms/frmMoveBar.h"

#include "label/forms/frmDesign.h"
#include "label/model/MoveControl.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace dt::label {

// Turns a click on one of four arrow buttons into a shift of the canvas selection. The click reads
// the typed distance through ReadMoveBarDistance, puts the returned text back in the box, and
// passes the millimetres with the button's index to MoveBarDisplacement, whose vector goes to the
// designer's canvas. The event filter screens characters while they are typed, so typing and
// clicking meet only in the text of txt_.
frmMoveBar::frmMoveBar(frmDesign &designer) : QWidget(&designer, Qt::Tool), designer_(designer)
{
    setObjectName(QStringLiteral("frmMoveBar"));
    setWindowTitle(QStringLiteral("移動ツールバー"));
    // Closing the bar destroys it, so it must be created with new, and a plain pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    txt_ = new QLineEdit(QStringLiteral("10.00"), this);
    txt_->setObjectName(QStringLiteral("txt"));
    txt_->setAlignment(Qt::AlignRight);
    txt_->setMaxLength(5);
    txt_->setFixedWidth(60);
    txt_->installEventFilter(this);
    auto *caption = new QLabel(QStringLiteral("移動距離(&M)"), this);
    caption->setBuddy(txt_);
    // The position in this array is the direction code that imgMove_Click hands to
    // MoveBarDisplacement, so tips, buttons and grid cells must keep the same order.
    const Qt::ArrowType arrows[] = {Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow};
    const QString tips[] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("imgMove%1").arg(i));
        button->setArrowType(arrows[i]);
        button->setToolTip(tips[i]);
        connect(button, &QToolButton::clicked, this, [this, i] { imgMove_Click(i); });
        imgMove_[std::size_t(i)] = button;
    }
    auto *layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0, 1, 2);
    layout->addWidget(txt_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 3);
    layout->addWidget(imgMove_[0], 1, 1);
    layout->addWidget(imgMove_[2], 2, 0);
    layout->addWidget(imgMove_[3], 2, 2);
    layout->addWidget(imgMove_[1], 3, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmMoveBar::imgMove_Click(int i)
{
    const MoveBarDistance distance = ReadMoveBarDistance(txt_->text());
    txt_->setText(distance.Shown);
    txt_->selectAll();
    const dwPoint d = MoveBarDisplacement(i, distance.Millimetres);
    designer_.canvas().MoveSelectionBy(float(d.X), float(d.y));
}

bool frmMoveBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_ && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent *>(event)->text();
        // Keys without text and control characters below 0x20, such as Backspace, pass, so the box
        // can still be edited and left; a refused character is swallowed here.
        if (t.size() == 1 && t[0].unicode() >= 0x20 && !MoveBarAccepts(t[0]))
            return true;
    } else if (watched == txt_ && event->type() == QEvent::FocusIn) {
        txt_->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dt::label
