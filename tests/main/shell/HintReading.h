// Whether the hint under the folder tree can be read whole as the user reads it: the text's label is as
// high as its wrapped lines, and its last line comes into the area's view, at once or with the area
// scrolled to its end; the heading, where it is cut, shows the whole hint as its tooltip.
#pragma once

#include "shell/HintArea.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

namespace dt::test {

// What keeps the hint shown in `area` from being read whole ("" when nothing does). The area's
// scroll position is left at the top.
inline QString UnreadHint(HintArea &area)
{
    QStringList faults;
    QLabel *detail = area.detail();
    QScrollArea *scroller = area.scroller();
    QWidget *view = scroller->viewport();
    QWidget *pane = scroller->parentWidget();
    detail->grab(); // drawn as on the screen: its lines are kept as it draws them
    const int needed = detail->heightForWidth(detail->width());
    if (detail->height() < needed)
        faults << QStringLiteral("the text is %1 px high in a label of %2").arg(needed).arg(detail->height());
    if (detail->width() > view->width())
        faults << QStringLiteral("the text is %1 px wide in a view of %2").arg(detail->width()).arg(view->width());
    if (scroller->geometry().bottom() >= pane->height() || scroller->geometry().right() >= pane->width())
        faults << QStringLiteral("the area reaches out of the pane");
    QScrollBar *bar = scroller->verticalScrollBar();
    const bool scrolls = scroller->isVisible() && bar->isVisible() && bar->maximum() > 0;
    if (scrolls)
        bar->setValue(bar->maximum());
    const int lastLineBottom = detail->y() + needed;
    if (lastLineBottom > view->height())
        faults << QStringLiteral("its last line ends at %1 px in a view of %2 (%3)")
                      .arg(lastLineBottom)
                      .arg(view->height())
                      .arg(scrolls ? QStringLiteral("scrolled to its end") : QStringLiteral("no scroll bar"));
    bar->setValue(0);
    HintHeading *heading = area.heading();
    if (heading->isCut() && !(heading->toolTip().contains(heading->text()) && heading->toolTip().contains(detail->text())))
        faults << QStringLiteral("the cut heading tells \"%1\" on pointing").arg(heading->toolTip());
    if (faults.isEmpty())
        return QString();
    return heading->text() + QStringLiteral(" (%1 px): ").arg(pane->width()) + faults.join(QStringLiteral("; "));
}

} // namespace dt::test
