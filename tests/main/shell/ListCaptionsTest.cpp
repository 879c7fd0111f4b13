// The main window's lists show every column caption whole at the column's default width, and the files'
// dates and times whole: each node of a project of every category is opened in the real window, with a
// record and its file list where the node has records, and every shown header and date is measured in
// the window's own font. The header strips'
// buttons keep their whole captions too, on a window as narrow as a small laptop screen.
#include "MainWindowProject.h"

#include "shell/RibbonOverflowLayout.h"
#include "support/DeliveryProject.h"

#include <QDirIterator>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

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

} // namespace
