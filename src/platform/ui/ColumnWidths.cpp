// The width is the one the view's items ask of the style for the sample, so that it agrees with what
// the view measures when it fits a column to its contents.
#include "platform/ui/ColumnWidths.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace dt::ui {

void WidenColumnFor(QTreeView *view, int column, const QString &sample)
{
    if (!view || column < 0 || column >= view->header()->count())
        return;
    const QFontMetrics metrics(view->font());
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    QString text = sample;
    for (QChar &c : text)
        if (c >= u'0' && c <= u'9')
            c = widest;
    // The size the view's items ask of the style: the text with the item's margins.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = metrics;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const int needed = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
    if (view->columnWidth(column) < needed)
        view->setColumnWidth(column, needed);
}

} // namespace dt::ui
