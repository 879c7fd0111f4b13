// A window's access keys pressed as the user presses them, Alt and the letter: offscreen through Qt's
// test keys, which pass Qt's shortcut map as the window system's keys do. For the window tests that
// check a label's key leads to the control it names.
#pragma once

#include "support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>

namespace dt::test {

// The access keys of the shown, enabled captions of `window` (labels with a control, buttons, group
// boxes, tabs): only those answer a key.
inline QList<QKeySequence> AccessKeysOf(const QWidget *window)
{
    QList<QKeySequence> keys;
    const auto add = [&keys](const QString &text) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            keys << key;
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy())
            add(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(button->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            add(group->title());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i))
                    add(tabs->tabText(i));
    }
    return keys;
}

// The labels of `window` whose access key does not lead to the control they name. Each shown, enabled
// label with a key that no other caption of the window shares gets Alt and its letter, the focus taken
// away first, and is named with the widget the focus went to. `target` says where a label's key leads
// (its buddy unless given); `tried` counts the labels pressed. The window is activated first. A button
// the key pressed is clicked before the next key, so that the caller sees what each key did.
inline QStringList LabelKeysAstray(QWidget *window, int *tried = nullptr,
                                   const std::function<QWidget *(const QLabel *)> &target = {})
{
    if (tried)
        *tried = 0;
    if (!ShowActive(window))
        return {QStringLiteral("the window did not become active")};
    const QList<QKeySequence> keys = AccessKeysOf(window);
    QStringList astray;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        if (!label->buddy() || !label->isVisible() || !label->isEnabled() || key.isEmpty() || keys.count(key) != 1)
            continue;
        QWidget *control = target ? target(label) : label->buddy();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QTest::keyClick(window, key[0].key(), Qt::AltModifier);
        if (tried)
            ++*tried;
        // Qt presses a label's button on its key and clicks it a moment later (animateClick), when
        // the button comes up: a click that is still to come counts as made.
        const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
        const auto held = [&buttons] {
            return std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *b) { return b->isDown(); });
        };
        if (held() && !WaitFor([&] { return !held(); }))
            astray << QStringLiteral("%1 -> a button held down").arg(label->text());
        if (!control || !control->hasFocus()) {
            const QWidget *focus = QApplication::focusWidget();
            astray << QStringLiteral("%1 -> %2").arg(
                label->text(), focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') +
                                           focus->objectName()
                                     : QStringLiteral("nothing"));
        }
    }
    return astray;
}

} // namespace dt::test
