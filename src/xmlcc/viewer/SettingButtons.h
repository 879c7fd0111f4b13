// The OK and キャンセル row the check's setting windows end in, the same in every one of them.
#pragma once

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace dt::xmlcc::viewer {

struct SettingButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

// Adds the row at the bottom of `layout`. OK, the default button, runs `confirmed` and closes the
// window accepted; キャンセル closes it rejected. Where `edited` is given it tells afterwards whether
// OK closed the window.
SettingButtons AddSettingButtons(QDialog *dialog, QBoxLayout *layout, std::function<void()> confirmed,
                                 bool *edited = nullptr);

} // namespace dt::xmlcc::viewer
