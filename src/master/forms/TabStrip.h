// A strip of tabs over a panel that may lay its captions out in more than one row, as the
// building-works candidate window needs for its eleven tabs. One tab is always the current one;
// hidden tabs take no place.
#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QToolButton;

namespace dt::master {

class TabStrip : public QWidget
{
    Q_OBJECT

public:
    TabStrip(const QStringList &captions, int rows, QWidget *parent = nullptr);

    int count() const { return int(tabs_.size()); }
    // The current tab (0-based), -1 while none is.
    int currentIndex() const;
    // Makes the tab current, as a click on it does (currentChanged follows when it changes).
    void setCurrentIndex(int index);
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    QString tabText(int index) const;
    QToolButton *tabButton(int index) const { return tabs_.value(index); }

signals:
    void currentChanged(int index);

private:
    void layOut();

    QList<QToolButton *> tabs_;
    QButtonGroup *group_ = nullptr;
    QGridLayout *grid_ = nullptr;
    int rows_ = 1;
};

} // namespace dt::master
