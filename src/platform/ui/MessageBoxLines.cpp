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

// The width Qt never makes a message box on `screen` wider than, wrapping anywhere beyond it.
int widestMessageBox(const QScreen *screen)
{
    const int screenWidth = screen->availableGeometry().width();
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// The pixels `label` is to be widened by in its window for the last lines' sake; 0 when none.
int wideningKeepingLastLines(const QLabel *label)
{
    if (!label->wordWrap() || Qt::mightBeRichText(label->text()))
        return 0;
    const int width = label->contentsRect().width();
    const int room = std::max(0, widestMessageBox(label->screen()) - label->window()->width());
    return WidthKeepingLastLines(label->text(), label->font(), width, width + room) - width;
}

// Widens the dialog's message as it is shown: the dialog has its size and its layout has placed the
// label by then, and the dialog is placed over its owner only after its children are shown.
class LastLineKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = static_cast<QLabel *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous())
            if (const int more = wideningKeepingLastLines(label); more > 0) {
                label->setMinimumWidth(label->width() + more);
                label->window()->adjustSize();
            }
        return false;
    }
};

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

void KeepLastLinesWhenShown(QLabel *label) { label->installEventFilter(new LastLineKeeper(label)); }

void LineKeepingMessageBox::showEvent(QShowEvent *event)
{
    // Qt's width for the text, and the box placed over its owner.
    QMessageBox::showEvent(event);
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (event->spontaneous() || !label)
        return;
    layout()->activate();
    const int more = wideningKeepingLastLines(label);
    if (more <= 0)
        return;
    label->setMinimumWidth(label->width() + more);
    // Qt sizes the box anew around the wider label, and it is placed over its owner again.
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(this, &request);
    QDialog::showEvent(event);
}

} // namespace dt::ui

