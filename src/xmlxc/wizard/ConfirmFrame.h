// The frame the export's and the building check's message dialogs share: the system's message
// picture at the top left beside the problem, wrapped, over a row of buttons at the right, under the
// title "ファイルの確認".
#pragma once

#include <QStyle>

class QDialog;
class QHBoxLayout;
class QLabel;

namespace dt {

struct ConfirmFrame
{
    QLabel *icon = nullptr;
    QLabel *message = nullptr;
    QHBoxLayout *buttons = nullptr; // the caller adds its buttons from left to right
};

// Lays the dialog out with the problem text at least `messageWidth` pixels wide.
ConfirmFrame LayOutConfirm(QDialog *dialog, int messageWidth);

// Shows the system's message picture in the frame's icon place.
void ShowConfirmPicture(QLabel *icon, QStyle::StandardPixmap picture);

} // namespace dt
