// The tabs are checkable buttons in one exclusive group, laid out over the given number of rows with
// the visible tabs shared out evenly.
#include "master/forms/TabStrip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

namespace dt::master {

// At least one row is kept, since layOut divides by rows_.
TabStrip::TabStrip(const QStringList &captions, int rows, QWidget *parent)
    : QWidget(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)), rows_(std::max(rows, 1))
{
    setObjectName(QStringLiteral("tabMain"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    group_->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto *tab = new QToolButton(this);
        tab->setText(captions[i]);
        tab->setCheckable(true);
        tab->setAutoRaise(false);
        tab->setFocusPolicy(Qt::TabFocus);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button's id is its index in tabs_, which lets the group's ids serve as tab indexes
        // in currentIndex and currentChanged.
        group_->addButton(tab, i);
        tabs_ << tab;
    }
    // A change of tab toggles two buttons, the old one off and the new one on. Only the second is
    // passed on, so listeners hear of each change once.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit currentChanged(id);
    });
    layOut();
}

int TabStrip::currentIndex() const
{
    return group_->checkedId();
}

void TabStrip::setCurrentIndex(int index)
{
    // An index out of range gives a null button and is ignored.
    if (QToolButton *tab = tabs_.value(index); tab && !tab->isChecked())
        tab->setChecked(true);
}

void TabStrip::setTabVisible(int index, bool visible)
{
    if (QToolButton *tab = tabs_.value(index)) {
        tab->setVisible(visible);
        layOut();
    }
}

bool TabStrip::isTabVisible(int index) const
{
    const QToolButton *tab = tabs_.value(index);
    // isHidden and not isVisible: before the window is shown no tab is visible, yet only those
    // hidden on purpose count as hidden.
    return tab && !tab->isHidden();
}

QString TabStrip::tabText(int index) const
{
    const QToolButton *tab = tabs_.value(index);
    return tab ? tab->text() : QString();
}

void TabStrip::layOut()
{
    for (QToolButton *tab : tabs_)
        grid_->removeWidget(tab);
    QList<QToolButton *> shown;
    for (QToolButton *tab : tabs_)
        if (!tab->isHidden())
            shown << tab;
    // Rounded up, so the tabs never need more than rows_ rows: 11 shown over 2 rows give (11 + 2 -
    // 1) / 2 = 6, that is 6 tabs above and 5 below.
    const int perRow = std::max(1, int((shown.size() + rows_ - 1) / rows_));
    for (int i = 0; i < shown.size(); ++i)
        grid_->addWidget(shown[i], i / perRow, i % perRow);
}

} // namespace dt::master
