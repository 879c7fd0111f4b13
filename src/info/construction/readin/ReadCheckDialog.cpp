// Plain Qt layouts in the designed window size: the rows are laid out top to bottom in item order,
// the values clipped to the column (the full text in the tool tip).
#include "info/construction/readin/ReadCheckDialog.h"

#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"
#include "platform/ui/PlainToolTip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace dt {

namespace {

// Builds the check list window and keeps its widgets in step with the ReadCheckList it holds. The
// constructor makes one tick box and one value label per item, and the item index serves alike for
// list_, chkTitle and lblDetails. A change by the caller goes through setData or setList into
// list_ first, then showItem redraws the row from it. A tick by the user goes the other way,
// through the toggled connection into list_. OK marks the list accepted before the window closes,
// so the outcome can be read from the list alone.
QLabel *valueLabel(const QString &name, QWidget *owner)
{
    auto *label = new QLabel(owner);
    label->setObjectName(name);
    // A value comes from a file, so anything in it that looks like markup has to appear as the
    // characters it is.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // With the horizontal policy Ignored the text's own width does not count in the layout: a long
    // value is clipped at the column instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

ReadCheckDialog::ReadCheckDialog(ReadCheckList::Kind kind, double widthTwips, double heightTwips, bool systemLabels, QWidget *owner)
    : QDialog(owner), list_(kind)
{
    setWindowTitle(QStringLiteral("読み込み確認"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);

    // Without the system lines the four label pointers stay null, so only a variant built with
    // systemLabels true may use them.
    if (systemLabels) {
        auto *top = new QGridLayout;
        lblSystemNameLabel = new QLabel(QStringLiteral("システム名 :"), this);
        lblSystemNameLabel->setObjectName(QStringLiteral("lblSystemNameLabel"));
        lblSystemVersionLabel = new QLabel(QStringLiteral("バージョン :"), this);
        lblSystemVersionLabel->setObjectName(QStringLiteral("lblSystemVersionLabel"));
        lblSystemName = valueLabel(QStringLiteral("lblSystemName"), this);
        lblSystemVersion = valueLabel(QStringLiteral("lblSystemVersion"), this);
        top->addWidget(lblSystemNameLabel, 0, 0);
        top->addWidget(lblSystemName, 0, 1);
        top->addWidget(lblSystemVersionLabel, 1, 0);
        top->addWidget(lblSystemVersion, 1, 1);
        top->setColumnStretch(1, 1);
        outer->addLayout(top);
    }

    auto *rows = new QGridLayout;
    rows->setVerticalSpacing(2);
    auto *titleName = new QLabel(QStringLiteral("項 目 名"), this);
    auto *titleValue = new QLabel(QStringLiteral("内　　　　　　　　　容"), this);
    for (QLabel *title : {titleName, titleValue}) {
        title->setAlignment(Qt::AlignCenter);
        title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    rows->addWidget(titleName, 0, 0);
    rows->addWidget(titleValue, 0, 1);
    // Grid row 0 holds the two titles, so item i sits in grid row i + 1. The lists are appended in
    // the same order, which keeps chkTitle[i] and lblDetails[i] on item i.
    for (int i = 0; i < list_.Count(); ++i) {
        auto *box = new QCheckBox(list_.Caption(i), this);
        box->setObjectName(QStringLiteral("chkTitle_%1").arg(i));
        QLabel *value = valueLabel(QStringLiteral("lblDetails_%1").arg(i), this);
        chkTitle << box;
        lblDetails << value;
        rows->addWidget(box, i + 1, 0);
        rows->addWidget(value, i + 1, 1);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { list_.setChecked(i, on); });
    }
    rows->setColumnStretch(1, 1);
    outer->addLayout(rows);
    outer->addStretch(1);

    auto *bottom = new QHBoxLayout;
    auto *note = new QLabel(ReadCheckListNote(), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    bottom->addWidget(note, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    outer->addLayout(bottom);
    // The list is marked first, because accept() ends the modal loop and the caller then looks at
    // Edit.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        list_.accept();
        accept();
    });
    // Cancel and the close box both end in reject: Edit stays false.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The designed size, grown where the fonts need more; the frame fixed.
    MakeFixedDialog(this);
    // Under the default constraint the layout gives the window a minimum size only, which leaves
    // the size to setFixedSize below.
    outer->setSizeConstraint(QLayout::SetDefaultConstraint);
    const QSize designed(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
    // Width and height are compared separately: a designed 574 x 561 with a layout minimum of 500
    // x 600 gives 574 x 600.
    setFixedSize(designed.expandedTo(outer->minimumSize()));
    for (int i = 0; i < list_.Count(); ++i)
        showItem(i);
    CenterFormInWorkArea(this, 2, 2.8);
}

void ReadCheckDialog::setData(int index, const QString &value)
{
    list_.setData(index, value);
    showItem(index);
}

// A list of another kind is ignored, since the rows and captions were built for this kind and are
// not rebuilt here. An accepted list replaces the ticks and Edit as well as the values.
void ReadCheckDialog::setList(const ReadCheckList &list)
{
    if (list.kind() != list_.kind())
        return;
    list_ = list;
    for (int i = 0; i < list_.Count(); ++i)
        showItem(i);
}

void ReadCheckDialog::showItem(int index)
{
    if (index < 0 || index >= list_.Count())
        return;
    // setChecked would emit toggled and write the state back into list_. With the signal blocked,
    // redrawing only reads the list.
    const QSignalBlocker quiet(chkTitle[index]);
    chkTitle[index]->setChecked(list_.Check(index) == 1);
    chkTitle[index]->setEnabled(list_.Enabled(index));
    lblDetails[index]->setText(list_.Shown(index));
    lblDetails[index]->setToolTip(ui::PlainToolTip(list_.Shown(index)));
}

void ReadCheckDialog::PlaceOnScreen()
{
    // A window 600 high on a screen 1080 high leaves 480 free and goes to y = 160. The lower bound
    // of 0 keeps the title bar and left edge in view when the window is larger than the screen,
    // and without a known screen size the window stays where it is.
    if (const int w = GetScreenWidthPixels(), h = GetScreenHeightPixels(); w > 0 && h > 0)
        move(std::max(0, (w - width()) / 2), std::max(0, (h - height()) / 3));
}

} // namespace dt
