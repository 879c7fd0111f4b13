// The wizards' button row under their pages.
#include "xmlxc/wizard/WizardButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dt {

// Makes the three buttons as children of the window, which deletes them with itself, and gives the
// pages all the spare height. The caller connects the returned pointers.
WizardButtons LayOutWizard(QWidget *window, QStackedWidget *pages)
{
    WizardButtons b;
    b.back = new QPushButton(QStringLiteral("< 戻る(&B)"), window);
    b.next = new QPushButton(QStringLiteral("次へ(&N) >"), window);
    b.cancel = new QPushButton(QStringLiteral("キャンセル"), window);
    auto *buttons = new QHBoxLayout;
    // The stretch stands before the buttons, so it takes the spare width.
    buttons->addStretch();
    buttons->addWidget(b.back);
    buttons->addWidget(b.next);
    buttons->addWidget(b.cancel);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    return b;
}

} // namespace dt
