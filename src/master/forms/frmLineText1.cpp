// The digits-only box drops every other typed or committed character and every clipboard key, and
// shows no context menu, so nothing but digits reaches it.
#include "master/forms/frmLineText1.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace dt::master {

frmLineText1::frmLineText1(QWidget *owner) : LineTextDialog(1, owner)
{
    setObjectName(QStringLiteral("frmLineText1"));
}

void frmLineText1::setNoAlpha(bool on)
{
    noAlpha_ = on;
    txtName()->setContextMenuPolicy(on ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    txtName()->setAcceptDrops(!on);
}

int frmLineText1::raiseEnter()
{
    int cancel = 0;
    QString text = text_;
    emit Enter(text, cancel);
    text_ = text;
    return cancel;
}

// The close box ends the dialog as its cancel button does; the choice of continuous adding is kept
// as unloading keeps it.
void frmLineText1::closeEvent(QCloseEvent *event)
{
    writeContinuousChoice();
    cmdCancel_Click();
    event->accept();
}

bool frmLineText1::eventFilter(QObject *watched, QEvent *event)
{
    if (noAlpha_ && watched == txtName()) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy))
                return true;
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && !(text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80))
                return true;
        } else if (event->type() == QEvent::InputMethod) {
            auto *im = static_cast<QInputMethodEvent *>(event);
            for (const QChar c : im->commitString())
                if (c < u'0' || c > u'9')
                    return true;
        }
    }
    return LineTextDialog::eventFilter(watched, event);
}

} // namespace dt::master
