// Photographs of the label designer's windows on request (DT_SCREENSHOT_DIR): the designer with the
// project's disc label, the print positions, options and page set-up dialogs, the print job's
// window and the print preview.
#include "label/forms/DesignerFixture.h"
#include "label/forms/PrintDlg.h"
#include "label/forms/frmOption.h"
#include "label/forms/frmPageSet.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/forms/frmPrtPos.h"
#include "label/forms/frmPrtStatus.h"
#include "label/model/DesignerState.h"

#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"
#include "support/Waits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// Opens the designer on a freshly made project and pictures its windows one after another in a
// single test. The dialogs are built on the designer's own print positions, state and printer, so
// whatever is set on those before a window is made shows in its picture. The preview comes last,
// through the menu handler, after the page count has been raised.
class LabelPhotographs : public label::test::DesignerWindow
{
};

TEST_F(LabelPhotographs, DesignerDialogsAndPreview)
{
    // Stands before the project is made, so a run that asks for no pictures builds nothing.
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    window->showNormal();
    window->resize(1100, 800);
    dt::test::Photograph(window, QStringLiteral("label-frmDesign"));

    // Gives the position list a further row with offsets other than zero for the picture.
    window->PrintPositions().Add(nullptr, 0, QString(), QStringLiteral("事務所のプリンタ"))->Margin() = CPoint{283, -567};
    frmPrtPos positions(window->PrintPositions(), window);
    dt::test::Photograph(&positions, QStringLiteral("label-frmPrtPos"));
    frmOption options(design->state(), window);
    dt::test::Photograph(&options, QStringLiteral("label-frmOption"));
    frmPageSet pageSet(window->pdlg(), window);
    dt::test::Photograph(&pageSet, QStringLiteral("label-frmPageSet"));
    // The margin box has to be on the tab in front before it can take the focus.
    pageSet.findChild<QTabWidget *>()->setCurrentIndex(1);
    ASSERT_TRUE(dt::test::FocusActive(pageSet.txtMargin(2)));
    QCoreApplication::processEvents();
    dt::test::Photograph(&pageSet, QStringLiteral("label-frmPageSet-margins"));
    pageSet.hide();
    frmPrtStatus status(window->pdlg(), design->state(), design->state().CurrentSheetName, PrintRequest{}, window);
    // The job is not executed here, so the text it shows while printing is put in by hand.
    status.lblMsg()->setText(QStringLiteral("1ページ目を印刷中..."));
    status.setModal(false);
    dt::test::Photograph(&status, QStringLiteral("label-frmPrtStatus"));
    status.hide();

    // With three label pages the preview has more than one page to turn.
    design->state().LabelData.Disc.Page = QStringLiteral("3");
    window->mnuFilePreview_Click();
    ASSERT_NE(window->preview(), nullptr);
    dt::test::Photograph(window->preview(), QStringLiteral("label-frmPreviewSheet"));
}

} // namespace
