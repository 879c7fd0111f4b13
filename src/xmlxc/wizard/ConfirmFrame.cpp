// The picture keeps the size of a system message box's, so both dialogs look like one.
#include "xmlxc/wizard/ConfirmFrame.h"

#include "platform/ui/MessageBoxLines.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dt {

ConfirmFrame LayOutConfirm(QDialog *dialog, int messageWidth)
{
    dialog->setWindowTitle(QStringLiteral("ファイルの確認"));
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ConfirmFrame frame;
    auto *top = new QHBoxLayout;
    frame.icon = new QLabel(dialog);
    frame.message = new QLabel(dialog);
    frame.message->setWordWrap(true);
    // The message names the delivery's files as they are written.
    frame.message->setTextFormat(Qt::PlainText);
    frame.message->setMinimumWidth(messageWidth);
    ui::KeepLastLinesWhenShown(frame.message);
    top->addWidget(frame.icon, 0, Qt::AlignTop);
    top->addWidget(frame.message, 1);
    frame.buttons = new QHBoxLayout;
    frame.buttons->addStretch();
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(top);
    layout->addLayout(frame.buttons);
    return frame;
}

void ShowConfirmPicture(QLabel *icon, QStyle::StandardPixmap picture)
{
    icon->setPixmap(icon->style()->standardIcon(picture).pixmap(32, 32));
}

} // namespace dt
