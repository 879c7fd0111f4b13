// The hint area under the folder tree laid out by the pane driver over widgets made as the main window
// makes them: each hint of the building documents' grid rows is whole or scrolls to its end at the
// narrow folder pane widths users set, its heading cut with its whole hint under the pointer, and the
// folder splitter moves the area's top and gives it the height it takes from the tree.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "HintReading.h"
#include "categories/GridRowDefs.h"
#include "platform/ui/MessageBoxLines.h"
#include "shell/HintArea.h"
#include "shell/PaneLayoutDriver.h"
#include "shell/UHorzSplitter.h"
#include "views/SelectionRules.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// The hints of the building documents' rows: heading and text.
QList<QPair<QString, QString>> BuildingDocumentHints()
{
    QList<QPair<QString, QString>> hints;
    const GridBlock *block = FindGridBlock(BuildDataGridBlock(QStringLiteral("b_plan")));
    for (int r = 0; block && r < block->count; ++r) {
        QString title, detail;
        SplitHint(GridRowHint(*block, block->rows[r]), &title, &detail);
        hints.append({title, detail});
    }
    return hints;
}

// The left pane of the main window in a client of 800 × 540 pixels, its parts made as the window makes
// them, laid out by the driver.
class HintPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client.resize(800, 540);
        pane = new QWidget(&client);
        tree = new QWidget(pane);
        splitter = new UHorzSplitter(pane);
        picture = new QLabel(pane);
        picture->setGeometry(px(120), 0, px(480), py(480));
        heading = new HintHeading(pane);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setGeometry(px(720), 0, px(1000), py(300));
        detail = new QLabel(pane);
        detail->setGeometry(px(720), 0, px(1000), py(600));
        detail->setWordWrap(true);
        detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui::KeepLastLinesInItsWidth(detail);
        area = new HintArea(heading, detail, pane);
        w.client = &client;
        w.folderPane = pane;
        w.folderTree = tree;
        w.folderSplitter = splitter;
        w.hintPicture = picture;
        w.hintTitle = heading;
        w.hintDetail = area->scroller();
        client.show();
    }

    static int px(double twips) { return qRound(twips / PaneTwipsPerPixelX()); }
    static int py(double twips) { return qRound(twips / PaneTwipsPerPixelY()); }

    void layOut(int paneWidth)
    {
        sizes.folderPaneWidth = paneWidth * PaneTwipsPerPixelX();
        ApplyPaneLayout(w, true, 3, sizes);
    }

    void show(const QPair<QString, QString> &hint)
    {
        heading->setText(hint.first);
        detail->setText(hint.second);
        area->Fit();
    }

    // A press on the folder splitter, a move by `pixels` down and the release, as the mouse makes them.
    void dragSplitter(int pixels)
    {
        const QPointF inside(10, 2), moved(10, 2 + pixels);
        QMouseEvent press(QEvent::MouseButtonPress, inside, splitter->mapToGlobal(inside), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &press);
        QMouseEvent move(QEvent::MouseMove, moved, splitter->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, moved, splitter->mapToGlobal(moved), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &release);
    }

    QWidget client;
    QWidget *pane = nullptr;
    QWidget *tree = nullptr;
    UHorzSplitter *splitter = nullptr;
    QLabel *picture = nullptr;
    HintHeading *heading = nullptr;
    QLabel *detail = nullptr;
    HintArea *area = nullptr;
    MainPaneWidgets w;
    PaneSizes sizes;
};

TEST_F(HintPane, EveryBuildingDocumentHintIsWholeOrScrollsToItsEnd)
{
    const auto hints = BuildingDocumentHints();
    ASSERT_EQ(hints.size(), 9);
    QStringList unread;
    int scrolled = 0;
    for (int width : {250, 341, 470}) {
        layOut(width);
        for (const auto &hint : hints) {
            show(hint);
            scrolled += area->isTextCut();
            // Only a text longer than the area is high has a scroll bar.
            EXPECT_EQ(area->scroller()->verticalScrollBar()->isVisible(), area->isTextCut()) << hint.first.toStdString();
            const QString fault = test::UnreadHint(*area);
            if (!fault.isEmpty())
                unread << fault;
        }
    }
    EXPECT_TRUE(unread.isEmpty()) << unread.join(u'\n').toStdString();
    EXPECT_GT(scrolled, 0); // the area at its start height is too low for some of them

    // A short hint in a wide pane shows whole, without a scroll bar or a tooltip.
    layOut(470);
    show({QStringLiteral("資料情報: 資料名称"), QStringLiteral("資料の表題を記入します。")});
    EXPECT_FALSE(area->isTextCut());
    EXPECT_FALSE(heading->isCut());
    EXPECT_TRUE(heading->toolTip().isEmpty());
    EXPECT_TRUE(detail->toolTip().isEmpty());
}

TEST_F(HintPane, ACutHeadingAndTextShowTheWholeHintUnderThePointer)
{
    layOut(250);
    const auto hints = BuildingDocumentHints();
    const auto software = std::find_if(hints.begin(), hints.end(), [](const auto &hint) {
        return hint.first == QStringLiteral("資料情報: 資料ファイル作成ソフトウェア名");
    });
    ASSERT_NE(software, hints.end());
    show(*software);
    EXPECT_TRUE(heading->isCut());
    EXPECT_TRUE(area->isTextCut());
    const QString whole = software->first + u'\n' + software->second;
    EXPECT_EQ(heading->toolTip(), whole);
    EXPECT_EQ(detail->toolTip(), whole);
    // The heading keeps its whole text; it is only drawn cut.
    EXPECT_EQ(heading->text(), software->first);

    // The next hint starts at its top, and one that fits drops the tooltips.
    area->scroller()->verticalScrollBar()->setValue(area->scroller()->verticalScrollBar()->maximum());
    show(hints.value(0));
    EXPECT_EQ(area->scroller()->verticalScrollBar()->value(), 0);
    layOut(800);
    EXPECT_FALSE(heading->isCut());
    EXPECT_TRUE(heading->toolTip().isEmpty());
}

TEST_F(HintPane, TheFolderSplitterMovesTheHintAreasTop)
{
    layOut(250);
    const auto hints = BuildingDocumentHints();
    show(hints.value(3)); // 資料作成日, the longest
    ASSERT_TRUE(area->isTextCut());
    const int barTop = splitter->y();
    const QRect before = area->scroller()->geometry();
    const int pictureTop = picture->y();
    const int headingTop = heading->y();
    PaneSplitters splitters(w, sizes, [this] { ApplyPaneLayout(w, true, 3, sizes); });
    splitters.connectBar(splitter, SplitterBar::Folder);

    // Dragged up: the area starts higher and is as much taller; the tree ends above the bar.
    dragSplitter(-150);
    EXPECT_EQ(splitter->y(), barTop - 150);
    EXPECT_EQ(sizes.hintAreaHeight, PaneSizes{}.hintAreaHeight + 150 * PaneTwipsPerPixelY());
    EXPECT_EQ(picture->y(), pictureTop - 150);
    EXPECT_EQ(heading->y(), headingTop - 150);
    EXPECT_EQ(area->scroller()->y(), before.y() - 150);
    EXPECT_EQ(area->scroller()->height(), before.height() + 150);
    EXPECT_LE(tree->geometry().bottom(), splitter->y());
    // Tall enough now: the text shows whole without scrolling.
    EXPECT_FALSE(area->isTextCut());
    EXPECT_EQ(test::UnreadHint(*area), QString());

    // Dragged down again: the area is lower and scrolls again.
    dragSplitter(150);
    EXPECT_EQ(area->scroller()->geometry(), before);
    EXPECT_TRUE(area->isTextCut());
    EXPECT_EQ(test::UnreadHint(*area), QString());
}

} // namespace
