// Qt sizes its box for the text (at least half the screen's width up to 500 pixels, wrapping what is
// longer); the box is then widened only as far as the last lines need, measured as the label lays
// its plain text out: each paragraph a block wrapped at word boundaries, in the label's font.
#include "platform/ui/MessageBoxLines.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace dt::ui {

namespace {

// Whether `paragraph` at `width` is one line or keeps enough characters on its last one.
bool keepsLastLine(const QString &paragraph, const QFont &font, int width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    if (layout.lineCount() < 2)
        return true;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return paragraph.mid(last.textStart(), last.textLength()).trimmed().size() >= kLeastLastLine;
}

} // namespace

int WidthKeepingLastLines(const QString &text, const QFont &font, int width, int limit)
{
    QStringList paragraphs = text.split(u'\n');
    for (QString &paragraph : paragraphs)
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
    const auto keeps = [&](int w) {
        for (const QString &paragraph : paragraphs)
            if (!keepsLastLine(paragraph, font, w))
                return false;
        return true;
    };
    for (int w = width; w <= limit; ++w)
        if (keeps(w))
            return w;
    return width;
}

void LineKeepingMessageBox::showEvent(QShowEvent *event)
{
    // Qt's width for the text, and the box placed over its owner.
    QMessageBox::showEvent(event);
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (event->spontaneous() || !label || !label->wordWrap() || Qt::mightBeRichText(label->text()))
        return;
    layout()->activate();
    const int width = label->contentsRect().width();
    // Qt never makes the box wider than this, wrapping anywhere beyond it.
    const int screenWidth = screen()->availableGeometry().width();
    const int widest = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int wanted = WidthKeepingLastLines(label->text(), label->font(), width, width + std::max(0, widest - this->width()));
    if (wanted == width)
        return;
    label->setMinimumWidth(label->width() + wanted - width);
    // Qt sizes the box anew around the wider label, and it is placed over its owner again.
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(this, &request);
    QDialog::showEvent(event);
}

} // namespace dt::ui

