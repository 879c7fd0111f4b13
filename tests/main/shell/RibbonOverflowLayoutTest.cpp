// A header strip's ribbon buttons on a strip too narrow for them: those shown keep their whole
// caption, the rest wait in the overflow button's menu in row order, and a menu entry runs its
// button's click with the button's own state. Buttons their owner hides take part in neither.
#include "shell/RibbonOverflowLayout.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

using namespace dt;

namespace DT_FILE_LOCAL {

class RibbonStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strip.resize(1000, 27);
        row = new RibbonOverflowLayout(&strip);
        row->setContentsMargins(4, 1, 4, 1);
        row->setSpacing(2);
        for (const char *text : {"標題追加", "ファイル追加", "テンプレート", "レイヤリスト", "", "並び順確定"}) {
            auto *button = new QToolButton(&strip);
            button->setText(QString::fromUtf8(text));
            button->setToolButtonStyle(text[0] ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
            row->addButton(button);
            buttons << button;
        }
        buttons[3]->hide(); // shown only for building works
        buttons[4]->setToolTip(QStringLiteral("上へ移動"));
        strip.show();
        test::SettleWindowSystem();
    }

    // The strip (a window of its own) at a new width; on an X server the reports of its earlier widths
    // have all come in once this returns.
    void setWidth(int width)
    {
        strip.resize(width, 27);
        test::SettleWindowSystem();
    }

    // The width the shown buttons need side by side at their whole captions, with margins and gaps.
    int rowWidth() const { return row->sizeHint().width(); }

    // Names the shown buttons that stand in the strip cut, or out of it without being in the menu.
    QStringList misplaced() const
    {
        QStringList wrong;
        const QList<QToolButton *> waiting = row->overflowed();
        for (QToolButton *b : buttons) {
            if (b->isHidden())
                continue;
            const bool inStrip = strip.rect().contains(b->geometry());
            if (inStrip && b->width() < b->sizeHint().width())
                wrong << b->text() + QStringLiteral(" cut");
            if (inStrip == waiting.contains(b))
                wrong << b->text() + (inStrip ? QStringLiteral(" in both") : QStringLiteral(" lost"));
            if (inStrip && row->overflowButton()->isVisible()
                && b->geometry().intersects(row->overflowButton()->geometry()))
                wrong << b->text() + QStringLiteral(" under the overflow button");
        }
        return wrong;
    }

    // The overflow menu's entries as the user opens it.
    QList<QAction *> openMenu()
    {
        QMenu *menu = row->overflowButton()->menu();
        menu->popup(row->overflowButton()->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        const QList<QAction *> entries = menu->actions();
        menu->hide();
        return entries;
    }

    QFrame strip;
    RibbonOverflowLayout *row = nullptr;
    QList<QToolButton *> buttons;
};

TEST_F(RibbonStrip, AtEveryWidthTheShownButtonsAreWholeOrWaitInTheMenuInRowOrder)
{
    const int full = rowWidth();
    for (int width : {full + 200, full, full - 1, full / 2, 40, 0}) {
        setWidth(width);
        EXPECT_EQ(misplaced(), QStringList()) << width;
        const QList<QToolButton *> waiting = row->overflowed();
        EXPECT_EQ(row->overflowButton()->isVisible(), !waiting.isEmpty()) << width;
        EXPECT_EQ(waiting.isEmpty(), width >= full) << width;
        // The ones waiting are the end of the row.
        QList<QToolButton *> shown;
        for (QToolButton *b : buttons)
            if (!b->isHidden())
                shown << b;
        EXPECT_EQ(shown.mid(shown.size() - waiting.size()), waiting) << width;
        EXPECT_EQ(shown.size(), 5);
        if (!waiting.isEmpty() && width >= row->minimumSize().width()) {
            EXPECT_TRUE(strip.rect().contains(row->overflowButton()->geometry())) << width;
        }
    }
    setWidth(full + 200);
    EXPECT_FALSE(row->overflowButton()->isVisible());
}

TEST_F(RibbonStrip, AButtonItsOwnerShowsOrHidesJoinsOrLeavesTheRowAndTheMenu)
{
    const int withoutLayers = rowWidth();
    setWidth(withoutLayers);
    EXPECT_TRUE(row->overflowed().isEmpty());
    buttons[3]->show();
    QCoreApplication::processEvents();
    EXPECT_GT(rowWidth(), withoutLayers);
    EXPECT_FALSE(row->overflowed().isEmpty());
    EXPECT_EQ(misplaced(), QStringList());
    EXPECT_TRUE(buttons[3]->isVisible()); // out of the strip, the owner's state is untouched

    buttons[5]->hide();
    buttons[4]->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row->overflowed().isEmpty());
    EXPECT_FALSE(row->overflowButton()->isVisible());
    EXPECT_EQ(misplaced(), QStringList());
}

TEST_F(RibbonStrip, AMenuEntryClicksItsButtonOnceAndFollowsItsCaptionAndState)
{
    setWidth(buttons[0]->sizeHint().width() + row->overflowButton()->sizeHint().width() + 12);
    ASSERT_EQ(row->overflowed(), (QList<QToolButton *>{buttons[1], buttons[2], buttons[4], buttons[5]}));
    buttons[2]->setEnabled(false);
    QList<QAction *> entries = openMenu();
    QStringList captions;
    for (QAction *entry : entries)
        captions << entry->text();
    // The picture-only button is named by its tooltip.
    EXPECT_EQ(captions, (QStringList{"ファイル追加", "テンプレート", "上へ移動", "並び順確定"}));
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());

    int clicks = 0, disabledClicks = 0;
    QObject::connect(buttons[5], &QToolButton::clicked, [&] { ++clicks; });
    QObject::connect(buttons[2], &QToolButton::clicked, [&] { ++disabledClicks; });
    entries[3]->trigger();
    entries[1]->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(disabledClicks, 0);

    // Opened again, the menu shows the state of that moment.
    buttons[2]->setEnabled(true);
    entries = openMenu();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[1]->isEnabled());
}

} // namespace
