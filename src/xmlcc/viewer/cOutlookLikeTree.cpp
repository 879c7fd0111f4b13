// The count is painted after the style has painted the item, clipped to the view, so a long label
// pushes it out of sight rather than over other nodes.
#include "xmlcc/viewer/cOutlookLikeTree.h"

#include "common/basMSComctlLib.h"
#include "common/mdlValueRules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace dt::xmlcc::viewer {

// Returns the count as the tag spells it; the parsed numbers only decide whether it shows. The tag
// "0#12" gives an empty string because its category is 0.
QString cOutlookLikeTree::CountText(const QString &tag)
{
    if (tag.isEmpty())
        return QString();
    // A tag without '#' splits into one part, and value() then gives an empty string instead of
    // reading past the list.
    const QStringList parts = tag.split(u'#');
    if (ValLong(parts.value(0)) == 0 || ValLong(parts.value(1)) <= 0)
        return QString();
    return u'(' + parts.value(1) + u')';
}

void cOutlookLikeTree::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString count = CountText(index.data(kItemTagRole).toString());
    if (count.isEmpty())
        return;
    QStyleOptionViewItem opt = option;
    // The label's text is measured below, and it is initStyleOption that fills it in from the
    // index.
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textPart = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    int right = opt.rect.right();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        right = view->viewport()->rect().right();
    // With the text at x 40 and 60 wide, the count starts at 103. If the view ends at 102 the
    // width is 0 and nothing is drawn.
    const QRect r(QPoint(textPart.left() + opt.fontMetrics.horizontalAdvance(opt.text) + 3, textPart.top()),
                  QPoint(right, textPart.bottom()));
    if (r.width() <= 0)
        return;
    painter->save();
    painter->setPen(QColor(0, 0, 255));
    painter->setClipRect(r);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, count);
    painter->restore();
}

QSize cOutlookLikeTree::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(s.height() + 4);
    return s;
}

} // namespace dt::xmlcc::viewer
