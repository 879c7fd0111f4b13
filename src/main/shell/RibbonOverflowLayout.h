// The header strips above the main window's lists keep their ribbon buttons at their full captions.
// When a strip is too narrow for all of them (a small laptop screen), the buttons that do not fit leave
// the row for a button at its right end whose menu offers them with the same captions and states.
// A disabled button's caption stays readable on the strip (greyed, not gone), whatever the theme's
// disabled text colour is, also while a modal window keeps the whole main window disabled.
#pragma once

#include <QLayout>
#include <QList>
#include <QPointer>

class QMenu;
class QToolButton;

namespace dt {

class RibbonOverflowLayout : public QLayout
{
public:
    explicit RibbonOverflowLayout(QWidget *strip);
    ~RibbonOverflowLayout() override;

    // Buttons in row order; their showing and hiding stays with their owners.
    void addButton(QToolButton *button);

    // The button at the right end, shown only while some buttons do not fit.
    QToolButton *overflowButton() const { return overflow_; }
    // The shown buttons that did not fit at the last layout, in row order.
    QList<QToolButton *> overflowed() const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillMenu();
    void keepCaptionReadable(QToolButton *button) const;

    QList<QLayoutItem *> items_;
    QToolButton *overflow_;
    QMenu *menu_;
    QList<QPointer<QToolButton>> overflowed_;
};

} // namespace dt
