// The hint under the folder tree in the real main window: a building document's grid rows, each
// chosen in the grid in turn, show hints that read whole at the narrow folder panes users set, the
// text scrolled to its end where it is longer than the area and the cut heading whole under the pointer.
#include "MainWindowProject.h"

#include "HintReading.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QScrollArea>
#include <QSet>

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

} // namespace
