// The ズーム dialog over the designer window's zoom box.
#include "label/forms/frmViewZoom.h"

#include "label/forms/DesignerMessages.h"
#include "label/forms/frmDesign.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dt::label {

// Lets the user choose the designer's zoom from a list or by typing and applies it on OK. The box
// starts with the designer's own zoom text; the event filter keeps typed letters and signs out of
// it, and cmdOK_Click has ReadZoomEntry decide whether the text is a usable zoom. remembered_
// holds the text to return to after an empty or refused entry. The designer is changed only in
// cmdOK_Click.
frmViewZoom::frmViewZoom(frmDesign &designer) : QDialog(&designer), designer_(designer)
{
    setObjectName(QStringLiteral("frmViewZoom"));
    setWindowTitle(QStringLiteral("ズーム"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *text = new QLabel(
        QStringLiteral("表示する倍率を選択又は入力してください。（75～500% の間で入力してください）"), this);
    text->setWordWrap(true);
    cboZoom_ = new QComboBox(this);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    cboZoom_->setEditable(true);
    cboZoom_->addItems({QStringLiteral("75"), QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"),
                        QStringLiteral("500")});
    QString shown = designer_.zoomBox()->currentText();
    // The designer's box ends in a percent sign, which has its own label here: "150%" becomes
    // "150".
    shown.chop(1);
    cboZoom_->setCurrentText(shown);
    remembered_ = shown;
    cboZoom_->lineEdit()->installEventFilter(this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmViewZoom::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QGridLayout(this);
    layout->addWidget(text, 0, 0, 1, 3);
    layout->addWidget(cboZoom_, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("%"), this), 1, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 2, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);
}

void frmViewZoom::cmdOK_Click()
{
    const QString text = cboZoom_->currentText().trimmed();
    if (text.isEmpty()) {
        cboZoom_->setCurrentText(remembered_);
        return;
    }
    const ZoomEntry entry = ReadZoomEntry(text);
    if (!entry.Percent) {
        DesignerWarning(entry.Refusal, this, windowTitle());
        cboZoom_->setCurrentText(remembered_);
        return;
    }
    // The typed text itself goes into the designer's box, so "120" shows as "120%"; the number
    // read from it does the zooming.
    designer_.zoomBox()->setCurrentText(text + u'%');
    designer_.ViewZoom(*entry.Percent);
    accept();
}

bool frmViewZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboZoom_->lineEdit()) {
        // Each time the box gains the keyboard its text becomes the one to fall back on.
        if (event->type() == QEvent::FocusIn)
            remembered_ = cboZoom_->currentText();
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString t = key->text();
            // Swallows a single printable character other than a digit or a point; codes below
            // 0x20, such as Backspace, Tab and Enter, pass.
            if (t.size() == 1 && !t[0].isDigit() && t[0] != u'.' && t[0].unicode() >= 0x20)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::label
