// The row every wizard of this library ends in: back, next and cancel at the right, under the
// wizard's pages.
#pragma once

class QPushButton;
class QStackedWidget;
class QWidget;

namespace dt {

struct WizardButtons
{
    QPushButton *back = nullptr;
    QPushButton *next = nullptr;
    QPushButton *cancel = nullptr;
};

// Lays the window out as its pages over the button row and returns the buttons, unwired.
WizardButtons LayOutWizard(QWidget *window, QStackedWidget *pages);

} // namespace dt
