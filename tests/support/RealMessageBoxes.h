// The program's own message boxes in a window test, shown as the user sees them, so that a test reads
// their lines and widths, while the file dialogs stay answered by script.
#pragma once

#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Waits.h"
#include "support/WidgetChecks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <functional>

namespace dt::test {

// Every message asked through the seam is shown in the program's message box (answered by the
// ModalAnswers of the test), every file dialog answered by `files`; installed for its lifetime.
class RealMessageBoxes : public ui::Answerer
{
public:
    explicit RealMessageBoxes(ui::Answerer &files) : files_(files), previous_(&ui::answerer()) { ui::setAnswerer(this); }
    ~RealMessageBoxes() override { ui::setAnswerer(previous_); }
    RealMessageBoxes(const RealMessageBoxes &) = delete;
    RealMessageBoxes &operator=(const RealMessageBoxes &) = delete;

    ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override { return qt_.message(owner, request); }
    ui::FileAnswer file(QWidget *owner, const ui::FileRequest &request) override { return files_.file(owner, request); }

private:
    ui::Answerer &files_;
    ui::Answerer *previous_;
    ui::QtAnswerer qt_;
};

// The label that shows the text of a shown message box; nullptr for any other window.
inline QLabel *MessageLabel(QWidget *shown)
{
    auto *box = qobject_cast<QMessageBox *>(shown);
    return box ? box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")) : nullptr;
}

// The width of the shown `box` as the user sees it. A message box is fixed at the size its text asks
// for, and the program's box is widened once while it is shown; on a loaded X server the report of its
// first size may come after the widening and resize it for a moment, so the box is read once the
// window system has given it the size it is fixed at.
inline int SettledWidth(QMessageBox *box)
{
    EXPECT_TRUE(WaitFor([box] { return box->size() == box->minimumSize(); }))
        << "the box stays " << box->width() << " px wide, not the " << box->minimumWidth() << " px it is fixed at";
    return box->width();
}

// The width the program's message box like `shown` takes for its text with every "/" after `path`
// written ":" instead: as wide as the path itself asks, whatever a later word written with "/" does.
inline int WidthWithoutLaterSlashes(const QMessageBox *shown, const QString &path)
{
    const QString text = shown->text();
    const qsizetype after = text.indexOf(path) + path.size();
    ui::LineKeepingMessageBox box(shown->icon(), shown->windowTitle(), text.left(after) + text.mid(after).replace(u'/', u':'),
                                  QMessageBox::NoButton);
    for (QAbstractButton *button : shown->buttons())
        box.addButton(shown->standardButton(button));
    box.show();
    const int width = SettledWidth(&box);
    box.hide();
    return width;
}

// What the program's box that comes up while `ask` runs does wrong with `path` in its text: lines
// that break it elsewhere than after a separator, or a width more than a twentieth over the width for
// the path alone. The boxes before it are answered with the buttons `earlier` names in turn, and the
// box with its `answer` button; a box that does not come up, or another window, is told too.
inline QStringList PathFaultsInBox(const QString &path, const std::function<void()> &ask,
                                   QMessageBox::StandardButton answer = QMessageBox::Ok,
                                   const QList<QMessageBox::StandardButton> &earlier = {})
{
    QStringList faults;
    bool shown = false;
    ModalAnswers modals;
    const auto click = [&](QWidget *window, QMessageBox::StandardButton button) -> QMessageBox * {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box || !MessageLabel(box) || !box->button(button)) {
            faults << QStringLiteral("not the message box asked for: ") + QString::fromUtf8(window->metaObject()->className());
            window->close();
            return nullptr;
        }
        return box;
    };
    for (const QMessageBox::StandardButton button : earlier)
        modals.then([&, button](QWidget *window) {
            if (QMessageBox *box = click(window, button))
                box->button(button)->click();
        });
    modals.then([&](QWidget *window) {
        QMessageBox *box = click(window, answer);
        if (!box)
            return;
        shown = true;
        const int width = SettledWidth(box);
        faults << PathBrokenInside(ShownLines(MessageLabel(box)), path);
        const int alone = WidthWithoutLaterSlashes(box, path);
        if (width > alone + alone / 20)
            faults << QStringLiteral("%1 px against %2 px for the path alone: ").arg(width).arg(alone) + box->text();
        box->button(answer)->click();
    });
    ask();
    if (!shown)
        faults << QStringLiteral("no box named ") + path;
    faults << modals.unexpected;
    return faults;
}

} // namespace dt::test
