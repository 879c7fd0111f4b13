// The count is drawn after the style has painted the item, clipped to the view's client area, so a
// long node text pushes the count out of sight instead of over other nodes.
#include "common/NodeCountDelegate.h"

#include "common/basMSComctlLib.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace dt {

NodeCountDelegate::NodeCountDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int NodeCountDelegate::styleItemHeight(const QWidget *tree)
{
    // Without a tree the application's font stands in, and the height is never below 16 pixels.
    const QFontMetrics fm(tree ? tree->font() : QApplication::font());
    return qMax(fm.height(), 16);
}

QRect NodeCountDelegate::countRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy with the index's text, font and icon, which the measuring below needs; the
    // caller's option stays untouched.
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textPart = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    if (!textPart.isValid())
        return QRect();
    // Measured on the whole text, even where the style shortens it: a text part starting at 40
    // with a text 60 wide ends at 100, so the count starts at 103.
    const int textRight = textPart.left() + opt.fontMetrics.horizontalAdvance(opt.text);
    int right = opt.rect.right();
    // The limit is the viewport's edge, not the item's. With the edge at 199 and a text ending at
    // 210, the rectangle runs from 213 to 199, a width of -13, and paint draws no count.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        right = view->viewport()->rect().right();
    return QRect(QPoint(textRight + 3, textPart.top()), QPoint(right, textPart.bottom()));
}

void NodeCountDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString tag = index.data(kItemTagRole).toString();
    if (tag.isEmpty())
        return;
    const QRect r = countRect(option, index);
    if (r.width() <= 0)
        return;
    // The painter is the caller's, so pen, font and clip must be put back before it goes on.
    painter->save();
    painter->setPen(QColor(0, 0, 255));
    painter->setFont(option.font);
    painter->setClipRect(r);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tag);
    painter->restore();
}

QSize NodeCountDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is replaced; the width stays the base class's, with no room added for the
    // count.
    if (rowHeight_ > 0)
        s.setHeight(rowHeight_);
    return s;
}

} // namespace dt
