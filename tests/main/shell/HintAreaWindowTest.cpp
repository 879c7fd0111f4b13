// The hint under the folder tree in the real main window: a building document's grid rows, each
// chosen in the grid in turn, show hints that read whole at the narrow folder panes users set, the
// text scrolled to its end where it is longer than the area and the cut heading whole under the pointer.
#include "MainWindowProject.h"

#include "HintReading.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QHash>
#include <QImage>
#include <QScrollArea>
#include <QSet>
#include <cstdlib>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class HintAreaWindow : public MainWindowProject
{
protected:
    void TearDown() override
    {
        if (window)
            window->CloseProject();
        MainWindowProject::TearDown();
    }

    ui::ScriptedAnswerer answers;
};

TEST_F(HintAreaWindow, EachBuildingDocumentHintReadsWholeInANarrowFolderPane)
{
    SetUpWindow(14, true);
    clickNode(QStringLiteral("b_plan"));
    answers.choose({source(QStringLiteral("総合施工計画書.pdf"), "pdf")});
    run("DATA_FILEADD");
    ASSERT_GE(grid->Rows(), 9);

    for (int width : {250, 341, 470}) {
        window->paneSizes().folderPaneWidth = PixelsToTwipsX(width);
        window->LayoutPanes();
        ASSERT_EQ(window->fraFolderView()->width(), width);
        focus(grid);
        QSet<QString> headings;
        QStringList unread;
        for (int row = 0; row < grid->Rows(); ++row) {
            grid->setCurrentCell(row, 2);
            QCoreApplication::processEvents();
            const QString heading = window->lblInfoTitle()->text();
            if (!heading.startsWith(QStringLiteral("資料情報: ")) && !heading.startsWith(QStringLiteral("その他: ")))
                continue;
            headings.insert(heading);
            const QString fault = test::UnreadHint(*window->hintArea());
            if (!fault.isEmpty())
                unread << fault;
            if (width == 250 && heading == QStringLiteral("資料情報: 資料ファイル作成ソフトウェア名")) {
                EXPECT_TRUE(window->hintArea()->heading()->isCut());
                EXPECT_EQ(window->lblInfoTitle()->toolTip(), heading + u'\n' + window->lblInfoDetail()->text());
                if (!test::ScreenshotFolder().isEmpty())
                    test::Photograph(window.get(), QStringLiteral("main-hint-area-250"));
            }
        }
        EXPECT_EQ(headings.size(), 9) << width;
        EXPECT_TRUE(unread.isEmpty()) << unread.join(u'\n').toStdString();
    }
}

// The hint reads dark on the pane's button face at every node, also where the selection shows no view
// and the window takes the workspace colour around the pane (the project root, 写真管理): the ground
// and the text as the window draws them.
TEST_F(HintAreaWindow, TheHintReadsDarkOnTheButtonFaceWhereverTheSelectionIs)
{
    SetUpWindow(14, true);
    const QColor face = window->palette().color(QPalette::Button);
    for (const char *key : {"root", "photo", "b_plan"}) {
        clickNode(QString::fromLatin1(key));
        const QImage drawn = window->grab().toImage();
        for (QWidget *label : {static_cast<QWidget *>(window->lblInfoTitle()), window->hintArea()->scroller()->viewport()}) {
            ASSERT_FALSE(window->lblInfoTitle()->text().isEmpty()) << key;
            const QRect area(label->mapTo(window.get(), QPoint(0, 0)), label->size());
            // The ground is the colour most of the area shows; the text, the one that stands out most.
            QHash<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ++counts[drawn.pixel(x, y)];
            QRgb ground = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(ground))
                    ground = it.key();
            int text = qGray(ground);
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (std::abs(qGray(it.key()) - qGray(ground)) > std::abs(text - qGray(ground)))
                    text = qGray(it.key());
            EXPECT_EQ(QColor(ground), face) << key << " " << label->objectName().toStdString() << ": the ground is "
                                            << QColor(ground).name().toStdString();
            EXPECT_LT(text, qGray(ground) - 128) << key << " " << label->objectName().toStdString() << ": text of grey "
                                                 << text << " on " << qGray(ground);
        }
    }
}

} // namespace
