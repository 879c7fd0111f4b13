// The options dialog.
#include "label/forms/frmOption.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "label/model/DesignerState.h"
#include "label/model/OptionRules.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt::label {

// Edits the three arrow-key steps held in the designer's state. Each box starts with the text
// MoveStepText makes of its entry in KeyMoveSteps, and CheckBox rewrites it when the focus leaves,
// on Enter and once more on OK. Only cmdOK_Click writes to the state, so Cancel leaves the steps
// as they were. One index ties caption, box and step together.
frmOption::frmOption(DesignerState &state, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state)
{
    PointerHourglass hourglass;
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setModal(true);
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("デザイン"));
    auto *frame = new QGroupBox(QStringLiteral("コントロール移動(&A)"), page);
    auto *grid = new QGridLayout(frame);
    const QString captions[3] = {QStringLiteral("矢印キーのみ(&V)："), QStringLiteral("矢印キー＋Shift(&H)："),
                                 QStringLiteral("矢印キー＋Ctrl(&C)：")};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtCtrlMove%1").arg(i));
        box->setMaxLength(4);
        box->setAlignment(Qt::AlignRight);
        // Limits which characters can be typed, not their form: "1..2" still gets through, and it
        // is CheckedMoveStepText that judges the whole text.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), box));
        box->setText(MoveStepText(state_.KeyMoveSteps[size_t(i)]));
        box->installEventFilter(this);
        auto *label = new QLabel(captions[i], frame);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), frame), i, 2);
        boxes_[size_t(i)] = box;
    }
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    pageLayout->addStretch();
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmOption::CheckBox(int index)
{
    QLineEdit *box = boxes_[size_t(index)];
    box->setText(CheckedMoveStepText(box->text()));
}

void frmOption::cmdOK_Click()
{
    for (int i = 0; i < 3; ++i) {
        // OK can run while a box still has the focus, so each text is checked again before it is
        // converted.
        CheckBox(i);
        // The box holds millimetres and the state holds twips: "2.5" is stored as 2.5 *
        // kTwipsPerMm, narrowed to float.
        state_.KeyMoveSteps[size_t(i)] = float(boxes_[size_t(i)]->text().toDouble() * kTwipsPerMm);
    }
    accept();
}

bool frmOption::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != boxes_[size_t(i)])
            continue;
        if (event->type() == QEvent::FocusOut) {
            CheckBox(i);
        } else if (event->type() == QEvent::FocusIn) {
            // A mouse click that gives the focus also places the cursor and would drop a selection
            // made now. The zero timer selects after that click has been handled.
            QTimer::singleShot(0, boxes_[size_t(i)], &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CheckBox(i);
                // Swallowing the key keeps it from the dialog, where Enter would press the default
                // button; here it only checks the box and the dialog stays open.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
