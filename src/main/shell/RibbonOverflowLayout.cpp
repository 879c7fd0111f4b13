// Lays a header strip's ribbon buttons out left to right at their own size, and moves those that no
// longer fit into the menu of the strip's overflow button. A menu entry clicks its button, so the
// command runs by the same path as a click on the strip. The buttons' disabled captions take a colour
// that reads against the strip, chosen again whenever the strip's palette changes.
#include "shell/RibbonOverflowLayout.h"

#include "shell/ToolIcons.h"
#include "shell/ToolTable.h"

#include <QEvent>
#include <QMenu>
#include <QPalette>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Greyed captions of at least this contrast still read as words; the guidelines ask as much of the
// parts of a control that the user has to see.
constexpr double kReadableContrast = 3.0;

QColor Mixed(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto mix = [share](float x, float y) { return float(x + (y - x) * share); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()));
}

// The colour of a disabled caption on a strip of this palette: the theme's own where it stands out
// from the strip enough to be read, else the caption colour greyed only that far.
QColor DisabledCaptionColor(const QPalette &strip)
{
    // The strip shows the button face behind its buttons, in the disabled colours while the window is
    // disabled and in the active ones while only the button is.
    const QColor faces[] = {strip.color(QPalette::Active, QPalette::Button),
                            strip.color(QPalette::Disabled, QPalette::Button)};
    const auto readable = [&faces](const QColor &caption) {
        return std::all_of(std::begin(faces), std::end(faces),
                           [&caption](const QColor &face) { return Contrast(caption, face) >= kReadableContrast; });
    };
    const QColor theme = strip.color(QPalette::Disabled, QPalette::ButtonText);
    if (readable(theme))
        return theme;
    // The caption colour moved toward the face, as far as it stays readable.
    const QColor caption = strip.color(QPalette::Active, QPalette::ButtonText);
    for (int step = 12; step > 0; --step) {
        const QColor greyed = Mixed(caption, faces[0], step / 20.0);
        if (readable(greyed))
            return greyed;
    }
    return caption;
}

} // namespace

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
    strip->installEventFilter(this);
}

RibbonOverflowLayout::~RibbonOverflowLayout()
{
    qDeleteAll(items_);
}

void RibbonOverflowLayout::addButton(QToolButton *button)
{
    addWidget(button);
    keepCaptionReadable(button);
}

void RibbonOverflowLayout::keepCaptionReadable(QToolButton *button) const
{
    if (!button || !parentWidget())
        return;
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, DisabledCaptionColor(parentWidget()->palette()));
    button->setPalette(palette);
}

bool RibbonOverflowLayout::eventFilter(QObject *watched, QEvent *event)
{
    // A new theme or palette of the desktop: the greyed captions follow it.
    if (watched == parentWidget() && event->type() == QEvent::PaletteChange)
        for (QLayoutItem *item : items_)
            keepCaptionReadable(qobject_cast<QToolButton *>(item->widget()));
    return QLayout::eventFilter(watched, event);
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
