// The input method of a field: on for Japanese entry, off for codes and numbers. Qt lets a widget
// switch the input method on or off and hint at Latin entry, but cannot pick a conversion mode
// (hiragana, katakana, full or half width); those modes open the input method and leave the choice
// of characters to it.
#pragma once

class QWidget;

namespace dt {

enum ImeMode {
    ImeOn = 1,
    ImeOff = 2,
    ImeDisable = 3,
    ImeHiragana = 4,
    ImeKatakana = 5,
    ImeKatakanaHalf = 6,
    ImeAlphaFull = 7,
    ImeAlpha = 8,
};

// Sets the widget's input method for the mode (1 … 8); any other mode, or no widget, changes
// nothing and gives 0; else 1.
int SetImeMode(QWidget *window, int mode);
// 1 when the widget takes input-method entry, 2 when it does not (nor for no widget).
int GetImeOpenMode(const QWidget *window);

} // namespace dt
