// Paints a tree node's tag (its record count, "(12)") in blue right after the node's text, and
// gives the rows the folder tree's item height. Any tree that keeps counts in the node tags
// (basMSComctlLib's tag role) can use it; all other painting stays the style's.
#pragma once

#include <QStyledItemDelegate>

namespace dt {

class NodeCountDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NodeCountDelegate(QObject *parent = nullptr);

    // The row height in pixels; 0 keeps the style's.
    void setRowHeight(int pixels) { rowHeight_ = pixels; }
    int rowHeight() const { return rowHeight_; }
    // The style's own item height for a tree (before setRowHeight).
    static int styleItemHeight(const QWidget *tree);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the tag is drawn: from 3 pixels right of the text part to the right edge of the view,
    // the text part's height; empty when the node has no text part.
    QRect countRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    int rowHeight_ = 0;
};

} // namespace dt
