// The hint's text is laid out by its label at the scroller's width, narrowed where a short last line
// would remain (the line keeping of the message seam), and the label is made as high as that takes:
// the scroller then offers the rest below. The scroll bar is decided here, not by the scroller, so that
// the text is measured at the width it will be shown at.
#include "shell/HintArea.h"

#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/PlainToolTip.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace dt {

HintHeading::HintHeading(QWidget *parent) : QLabel(parent) {}

bool HintHeading::isCut() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void HintHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, option.palette, isEnabled(), shown,
                          foregroundRole());
}

HintArea::HintArea(HintHeading *heading, QLabel *detail, QWidget *pane)
    : QObject(pane), heading_(heading), detail_(detail), scroller_(new QScrollArea(pane))
{
    scroller_->setObjectName(QStringLiteral("scrInfoDetail"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setWidgetResizable(false);
    // The pane's colour shows through, as under the label alone.
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->setGeometry(detail->geometry());
    scroller_->setWidget(detail);
    detail->setAutoFillBackground(false);
    scroller_->viewport()->installEventFilter(this);
    heading_->installEventFilter(this);
}

bool HintArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && !fitting_ && (watched == heading_ || watched == scroller_->viewport()))
        Fit();
    return QObject::eventFilter(watched, event);
}

int HintArea::scrollBarExtent() const
{
    // As the scroller lays its bar out beside the viewport.
    const QStyle *style = scroller_->style();
    int extent = scroller_->verticalScrollBar()->sizeHint().width();
    if (style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, scroller_))
        extent += style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, scroller_);
    return extent;
}

int HintArea::neededHeight(int width)
{
    detail_->resize(width, detail_->height());
    ui::KeepLastLinesNow(detail_);
    return detail_->heightForWidth(width);
}

void HintArea::Fit()
{
    fitting_ = true;
    const QRect room = scroller_->contentsRect();
    const int full = std::max(room.width(), 0);
    int width = full;
    int height = neededHeight(full);
    textCut_ = height > room.height();
    if (textCut_) {
        width = std::max(full - scrollBarExtent(), 0);
        height = neededHeight(width);
    }
    scroller_->setVerticalScrollBarPolicy(textCut_ ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A shown scroller has laid its bar out by now: its viewport is the width to wrap at.
    if (scroller_->isVisible() && scroller_->viewport()->width() != width) {
        width = scroller_->viewport()->width();
        height = neededHeight(width);
    }
    detail_->resize(width, std::max(height, room.height()));

    const QString whole = heading_->text() + u'\n' + detail_->text();
    heading_->setToolTip(heading_->isCut() ? ui::PlainToolTip(whole) : QString());
    detail_->setToolTip(textCut_ ? ui::PlainToolTip(whole) : QString());
    if (whole != fitted_) {
        fitted_ = whole;
        scroller_->verticalScrollBar()->setValue(0);
    }
    fitting_ = false;
}

} // namespace dt
