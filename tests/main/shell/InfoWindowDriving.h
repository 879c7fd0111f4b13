// Driving an information window of the install folder's library from a main-window test: its classes
// are the plugin's own, so the test reaches its controls and pickers by name and by Qt class only.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace dt::test {

template <typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The row of a picker's list (by its place among the picker's lists) with this text made current.
inline void pickRow(QWidget *picker, int list, const QString &text)
{
    const QList<QListWidget *> lists = picker->findChildren<QListWidget *>();
    ASSERT_GT(lists.size(), list);
    const QList<QListWidgetItem *> found = lists[list]->findItems(text, Qt::MatchExactly);
    QStringList offered;
    for (int i = 0; i < lists[list]->count(); ++i)
        offered << lists[list]->item(i)->text();
    ASSERT_EQ(found.size(), 1) << text.toStdString() << " among " << offered.join(u'|').toStdString();
    lists[list]->setCurrentItem(found[0]);
}

} // namespace dt::test
