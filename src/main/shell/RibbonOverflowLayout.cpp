// Lays a header strip's ribbon buttons out left to right at their own size, and moves those that no
// longer fit into the menu of the strip's overflow button. A menu entry clicks its button, so the
// command runs by the same path as a click on the strip.
#include "shell/RibbonOverflowLayout.h"

#include "shell/ToolIcons.h"
#include "shell/ToolTable.h"

#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace dt {

RibbonOverflowLayout::RibbonOverflowLayout(QWidget *strip)
    : QLayout(strip), overflow_(new QToolButton(strip)), menu_(new QMenu(overflow_))
{
    overflow_->setObjectName(QStringLiteral("rbnOverflow"));
    overflow_->setAutoRaise(true);
    overflow_->setFocusPolicy(Qt::NoFocus);
    overflow_->setIcon(ToolIcon(QStringLiteral("OVERFLOW")));
    overflow_->setToolTip(QStringLiteral("その他のボタン"));
    overflow_->setPopupMode(QToolButton::InstantPopup);
    overflow_->setMenu(menu_);
    overflow_->hide();
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { fillMenu(); });
}

RibbonOverflowLayout::~RibbonOverflowLayout()
{
    qDeleteAll(items_);
}

void RibbonOverflowLayout::addButton(QToolButton *button)
{
    addWidget(button);
}

QList<QToolButton *> RibbonOverflowLayout::overflowed() const
{
    QList<QToolButton *> buttons;
    for (const QPointer<QToolButton> &button : overflowed_)
        if (button)
            buttons << button;
    return buttons;
}

void RibbonOverflowLayout::addItem(QLayoutItem *item)
{
    items_ << item;
}

QLayoutItem *RibbonOverflowLayout::itemAt(int index) const
{
    return items_.value(index);
}

QLayoutItem *RibbonOverflowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int RibbonOverflowLayout::count() const
{
    return int(items_.size());
}

QSize RibbonOverflowLayout::sizeHint() const
{
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + spacing() * std::max(shown - 1, 0) + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize RibbonOverflowLayout::minimumSize() const
{
    // However narrow the strip, the overflow button keeps every command within reach.
    const QMargins m = contentsMargins();
    return overflow_->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

Qt::Orientations RibbonOverflowLayout::expandingDirections() const
{
    return {};
}

void RibbonOverflowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int gap = spacing();
    QList<QLayoutItem *> shown;
    int needed = 0;
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        needed += (shown.isEmpty() ? 0 : gap) + item->sizeHint().width();
        shown << item;
    }
    const bool overflowing = needed > area.width();
    const QSize more = overflow_->sizeHint();
    const int right = overflowing ? area.right() + 1 - more.width() - gap : area.right() + 1;
    const auto placed = [&area](int x, QSize size) {
        size.setHeight(std::min(size.height(), area.height()));
        return QRect(QPoint(x, area.top() + (area.height() - size.height()) / 2), size);
    };

    overflowed_.clear();
    int x = area.left();
    for (QLayoutItem *item : shown) {
        const QSize hint = item->sizeHint();
        // The row keeps its order: once one button is out, the rest follow it into the menu.
        if (overflowed_.isEmpty() && x + hint.width() <= right) {
            item->setGeometry(placed(x, hint));
            x += hint.width() + gap;
        } else {
            // Off the strip rather than hidden: whether a button is shown stays its owner's choice.
            item->setGeometry(placed(rect.right() + 1 + gap, hint));
            overflowed_ << qobject_cast<QToolButton *>(item->widget());
        }
    }
    if (overflowing)
        overflow_->setGeometry(placed(area.right() + 1 - more.width(), more));
    if (overflow_->isHidden() == overflowing)
        overflow_->setVisible(overflowing);
}

void RibbonOverflowLayout::fillMenu()
{
    menu_->clear();
    for (QToolButton *button : overflowed()) {
        if (button->isHidden())
            continue;
        // Buttons that show only a picture are named by their tooltip, as the pointer would show it.
        const QString caption =
            button->text().isEmpty() ? CaptionWithoutAccessKey(button->toolTip()) : button->text();
        QAction *entry = menu_->addAction(button->icon(), caption);
        entry->setEnabled(button->isEnabled());
        QObject::connect(entry, &QAction::triggered, button, [button] { button->click(); });
    }
}

} // namespace dt
