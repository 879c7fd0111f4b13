// The main window's lists show every column caption whole at the column's default width, and the files'
// dates and times whole: each node of a project of every category is opened in the real window, with a
// record and its file list where the node has records, and every shown header and date is measured in
// the window's own font. The header strips' buttons keep their whole captions too, on a window as narrow
// as a small laptop screen, and their greyed captions stay readable while a modal window keeps the main
// window disabled. The hint under the folder tree breaks no word, whatever the width of the folder pane.
#include "MainWindowProject.h"

#include "shell/RibbonOverflowLayout.h"
#include "common/basScreen.h"
#include "support/DeliveryProject.h"
#include "support/WidgetChecks.h"

#include <QDialog>
#include <QDirIterator>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <cmath>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// Contrast ratio of two colours as the web's accessibility guidelines measure it.
double Contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far the drawn caption of a button stands out from what is behind it, as the window shows it:
// the strongest contrast of a pixel right of the picture against the colour most of the button has.
double CaptionContrast(QWidget *window, QToolButton *button)
{
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    const QImage shot = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double strongest = 1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = button->iconSize().width() + 4; x < shot.width(); ++x)
            strongest = std::max(strongest, Contrast(shot.pixel(x, y), background));
    return strongest;
}

class ListCaptions : public MainWindowProject
{
protected:
    // "node: caption (width < needed)" for every cut caption of the lists of every node.
    QStringList cutCaptionsOfEveryNode()
    {
        QStringList keys;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            keys << ItemKey(*it);
        QStringList cut;
        for (const QString &key : keys) {
            clickNode(key);
            for (const QString &caption : test::CutCaptions(docList->header()) + cutDates(docList))
                cut << key + QStringLiteral(": ") + caption;
            if (docList->topLevelItemCount() == 0)
                continue;
            clickRow(0);
            for (const QString &caption : test::CutCaptions(fileList->header()) + cutDates(fileList))
                cut << key + QStringLiteral(" files: ") + caption;
        }
        return cut;
    }

    // "date (width < needed)" when a list shows the files' dates in a column narrower than they need.
    static QStringList cutDates(const QTreeWidget *list)
    {
        const int date = ListColumnIndex(list, QStringLiteral("Date"));
        // What the rows' texts ask, as the view measures them for a column fitted to its contents.
        const int needed = date < 0 ? 0 : static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(date);
        if (date < 0 || list->isColumnHidden(date) || list->columnWidth(date) >= needed)
            return {};
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(date);
        return {QStringLiteral("%1 (%2 < %3)").arg(texts.join(u' ')).arg(list->columnWidth(date)).arg(needed)};
    }

    // Every file of the project folder last changed at a time of two-digit month, day and hour, as the
    // widest dates are written.
    void dateEveryFileLate()
    {
        for (QDirIterator it(project, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            if (file.fileName().contains(QStringLiteral("index.dt")) || !file.open(QIODevice::ReadWrite))
                continue;
            file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(20, 58)), QFileDevice::FileModificationTime);
        }
    }

    // The window of a project of the index standard `rule`: the hint of every node of its tree breaks
    // no word at any width of the folder pane within forty pixels of the one it starts with, the width
    // the user sets with the splitter.
    void expectHintsBreakNoWord(int rule)
    {
        SetUpWindow(rule, true);
        QStringList keys;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            keys << ItemKey(*it);
        const double start = window->paneSizes().folderPaneWidth;
        QStringList broken;
        int hints = 0;
        for (const QString &key : keys) {
            clickNode(key);
            hints += !window->lblInfoDetail()->text().isEmpty();
            for (int pixels = -40; pixels <= 40; ++pixels) {
                window->paneSizes().folderPaneWidth = start + PixelsToTwipsX(pixels);
                window->LayoutPanes();
                for (const QString &how : test::BrokenWords(window->lblInfoDetail()))
                    broken << key + QStringLiteral(": ") + how;
            }
            window->paneSizes().folderPaneWidth = start;
            window->LayoutPanes();
        }
        broken.removeDuplicates();
        EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
        EXPECT_GT(hints, 5);
    }

    // "caption (cut|lost)" for each shown button of a shown header strip that stands in the strip
    // narrower than its caption needs, or outside it without waiting in the strip's overflow menu.
    static QStringList cutRibbons(QFrame *strip)
    {
        QStringList cut;
        if (!strip->isVisible())
            return cut;
        const auto *row = dynamic_cast<RibbonOverflowLayout *>(strip->layout());
        const QList<QToolButton *> waiting = row ? row->overflowed() : QList<QToolButton *>();
        for (QToolButton *button : strip->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if ((row && button == row->overflowButton()) || button->isHidden())
                continue;
            const QString name = button->text().isEmpty() ? button->toolTip() : button->text();
            if (!strip->rect().contains(button->geometry())) {
                if (!waiting.contains(button))
                    cut << name + QStringLiteral(" (lost)");
            } else if (button->width() < button->sizeHint().width()) {
                cut << name + QStringLiteral(" (cut)");
            }
        }
        return cut;
    }
};

TEST_F(ListCaptions, TheCivilListsShowTheirWholeCaptions)
{
    setIndexRule(7);
    ASSERT_EQ(test::AddEveryCategory(test::NewScratchFolder(QStringLiteral("src"))), QString());
    dateEveryFileLate();
    SetUpWindow(7, true);
    const QStringList cut = cutCaptionsOfEveryNode();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(ListCaptions, TheBuildingListsShowTheirWholeCaptions)
{
    SetUpWindow(14, true);
    const QStringList cut = cutCaptionsOfEveryNode();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(ListCaptions, TheCivilHintsBreakNoWordAtAnyWidthOfTheFolderPane)
{
    expectHintsBreakNoWord(7);
}

TEST_F(ListCaptions, TheBuildingHintsBreakNoWordAtAnyWidthOfTheFolderPane)
{
    expectHintsBreakNoWord(14);
}

// 800 pixels wide: what the strips cannot show whole is offered by their overflow buttons.
TEST_F(ListCaptions, OnANarrowWindowTheHeaderButtonsAreWholeOrInTheOverflowMenu)
{
    SetUpWindow(14, true);
    window->resize(800, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), 800);
    QStringList cut;
    int overflowing = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString key = ItemKey(*it);
        clickNode(key);
        if (docList->topLevelItemCount() > 0)
            clickRow(0);
        for (QFrame *strip : {window->fraDocView(), window->fraFileView()}) {
            for (const QString &button : cutRibbons(strip))
                cut << key + QStringLiteral(": ") + button;
            auto *row = dynamic_cast<RibbonOverflowLayout *>(strip->layout());
            overflowing += strip->isVisible() && row && !row->overflowed().isEmpty();
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    // The document list's strip does not hold all its buttons at this width.
    EXPECT_GT(overflowing, 0);
}

// The layer list's header button stands in the strip only where its command applies: under the
// building works' completion drawings.
TEST_F(ListCaptions, TheLayerListButtonShowsUnderTheBuildingCompletionDrawingsOnly)
{
    SetUpWindow(14, true);
    QToolButton *layers = window->rbnFile(12);
    ASSERT_NE(layers, nullptr);
    int shown = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString key = ItemKey(*it);
        const QString parent = (*it)->parent() ? ItemKey((*it)->parent()) : QString();
        clickNode(key);
        const bool drawf = key == u"b_drawf" || parent == u"b_drawf";
        EXPECT_EQ(layers->isVisibleTo(window->fraDocView()), drawf) << key.toStdString();
        EXPECT_EQ(layers->isEnabled(), drawf) << key.toStdString();
        shown += drawf;
    }
    EXPECT_GT(shown, 0);
}

// While a modal window of a command keeps the main window disabled (here the project list), the
// header strips' buttons show greyed captions that can still be read, not their pictures alone.
TEST_F(ListCaptions, TheHeaderButtonsKeepReadableCaptionsWhileAModalWindowDisablesTheWindow)
{
    SetUpWindow(2, true);
    clickNode(QStringLiteral("plan"));
    QStringList faint;
    int measured = 0;
    bool modalSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!modal || modalSeen)
            return;
        modalSeen = true;
        EXPECT_FALSE(window->isEnabled());
        for (int i = 0; i < 12; ++i) {
            QToolButton *button = window->rbnFile(i);
            QWidget *strip = button ? button->parentWidget() : nullptr;
            // Captioned buttons standing in their strip (the rest wait in the overflow menu).
            if (!button || button->text().isEmpty() || !button->isVisible()
                || !strip->rect().contains(button->geometry()))
                continue;
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
            ++measured;
            const double contrast = CaptionContrast(window.get(), button);
            if (contrast < 3.0)
                faint << QStringLiteral("%1 (%2:1)").arg(button->text()).arg(contrast, 0, 'f', 2);
        }
        modal->reject();
    });
    poll.start(10);
    run("FILE_OPEN");
    poll.stop();
    ASSERT_TRUE(modalSeen);
    EXPECT_GE(measured, 5);
    EXPECT_TRUE(faint.isEmpty()) << faint.join(u'\n').toStdString();
}

} // namespace
