// The count after a result tree's node: a node's tag "category#count" is drawn as "(count)" in blue
// right of its label when the category part is not 0 and the count is above 0. Both result windows
// give their trees this delegate.
#pragma once

#include <QStyledItemDelegate>

namespace dt::xmlcc::viewer {

class cOutlookLikeTree : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // "(12)" for the tag "3#12"; empty when nothing is to be drawn.
    static QString CountText(const QString &tag);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace dt::xmlcc::viewer
