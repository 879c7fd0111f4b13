// The designer's dialogs through the real designer window over a project: the layout selection it
// shows when it starts, the new, delete and import of layouts, the property window's edits, the
// background picture dialog and the label's project information (which never writes the project).
#include "label/forms/DesignerDialogs.h"
#include "label/forms/DesignerFixture.h"
#include "label/forms/frmKojiInfo.h"
#include "label/forms/frmLayoutDialogs.h"
#include "label/forms/frmPictureProperty.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/forms/frmProperty.h"
#include "label/model/DesignerState.h"
#include "label/model/LayoutManagement.h"

#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// Drives the designer's dialogs through the real window, started over a project made for each
// test, with a sheet already open. A modal dialog holds up the command that opens it, so its
// handler is queued with ModalAnswers before the command runs; handlers are used in the order they
// were queued. Message boxes and file dialogs take their answers from a ScriptedAnswerer, which
// also records what was asked. After the command returns, the tests compare the designer's state,
// the window title and, for the project information, the database.
class DesignerDialogWindows : public label::test::DesignerWindow
{
protected:
    // The base SetUp comes first because it points the settings and the application path at the
    // test's own, before the project is made and the designer starts.
    void SetUp() override
    {
        DesignerWindow::SetUp();
        project = label::test::MakeProject(6, 0, 0);
        start(project.folder);
        ASSERT_TRUE(window->SheetShown());
    }

    // The state belongs to the component, so the reference is valid only until TearDown destroys
    // the design.
    DesignerState &state() { return design->state(); }

    // A click on a disabled button does nothing in Qt and would leave the dialog open without a
    // word, so both conditions are asserted by name first. ASSERT leaves only this function; the
    // calling handler goes on.
    static void Click(QWidget *dialog, const char *button)
    {
        auto *b = dialog->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }

    // Held by the fixture so that folder and database outlive the designer, which TearDown
    // destroys before the members go.
    label::test::Project project;
};

// Two dialogs follow each other: cmdNew in the selection leads to the create dialog, which the
// second handler fills in.
TEST_F(DesignerDialogWindows, TheSelectionsNewLayoutTakesTheTemplatesSheetOfItsKindAndShowsIt)
{
    const int before = state().LayoutSheets.Count();
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmSelectLayout"));
        auto *list = w->findChild<QTreeWidget *>(QStringLiteral("lvFile"));
        EXPECT_EQ(list->topLevelItemCount(), before);
        // The first layout is already current when the selection opens; the fixture's start relies
        // on this when it only clicks cmdEdit.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        Click(w, "cmdNew");
    });
    modal.then([&](QWidget *w) {
        auto *create = qobject_cast<frmCreateLayout *>(w);
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->txtLayout()->text(), state().LayoutSheets.CreateName());
        // The blanks around the name must be trimmed: the sheet is looked up below as "MO用", and
        // the title shows it that way.
        create->txtLayout()->setText(QStringLiteral(" MO用 "));
        create->cboSheet()->setCurrentIndex(kSheetMoSeal);
        create->txtComment()->setText(QStringLiteral("予備ディスク"));
        Click(w, "cmdOK");
    });
    window->mnuSelectLayout_Click();
    EXPECT_TRUE(modal.done());
    // Lists the dialogs that appeared without a handler queued for them, so an extra dialog fails
    // the test by name.
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u',').toStdString();
    ASSERT_EQ(state().LayoutSheets.Count(), before + 1);
    const auto sheet = state().LayoutSheets.Item(QStringLiteral("MO用"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shType(), kSheetMoSeal);
    EXPECT_EQ(sheet->Comment(), QStringLiteral("予備ディスク"));
    EXPECT_EQ(sheet->PosName(), kStandardPrintPositionName);
    EXPECT_TRUE(state().LayoutChanged);
    // The title carries the new name, so the new layout is also the one now shown.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　MO用]"));
}

TEST_F(DesignerDialogWindows, DeletingInTheSelectionAsksAndTheLastDeletionDisablesItsButtons)
{
    ui::ScriptedAnswerer answers;
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        auto *list = qobject_cast<LayoutListDialog *>(w);
        ASSERT_NE(list, nullptr);
        // Taken before anything is deleted, because the text of the first question is compared
        // with it at the end.
        const QString first = list->SelectedName();
        // The answer has to be queued before the deletion, which asks its question inside the
        // call.
        answers.answer(ui::Answer::Cancel);
        list->cmdDel_Click();
        EXPECT_TRUE(state().LayoutSheets.Contains(first));
        // One Ok is queued for the one question of each pass. The loop ends because every
        // confirmed deletion takes a row off the list.
        while (list->lvFile()->topLevelItemCount() > 0) {
            answers.answer(ui::Answer::Ok);
            list->cmdDel_Click();
        }
        // These three act on a selected layout and must go off once the list is empty; cmdNew
        // needs no selection and stays on.
        for (const char *b : {"cmdEdit", "cmdDel", "cmdPrev"})
            EXPECT_FALSE(list->button(QString::fromLatin1(b))->isEnabled()) << b;
        EXPECT_TRUE(list->button(QStringLiteral("cmdNew"))->isEnabled());
        ASSERT_FALSE(answers.messages.isEmpty());
        // The first message is the question that was cancelled, and it names the layout selected
        // at that time.
        EXPECT_EQ(answers.messages[0].text, first + QStringLiteral("を削除します。よろしいですか？"));
        Click(w, "cmdCancel");
    });
    window->mnuSelectLayout_Click();
    EXPECT_TRUE(modal.done());
    // Cancelling the selection does not bring deleted layouts back.
    EXPECT_EQ(state().LayoutSheets.Count(), 0);
    EXPECT_TRUE(state().LayoutChanged);
    state().LayoutChanged = false;
}

TEST_F(DesignerDialogWindows, APreviewChosenInTheSelectionReturnsToTheSelectionWhenItCloses)
{
    ui::ScriptedAnswerer answers;
    dt::test::ModalAnswers modal;
    // Closing the sheet shows the selection; its preview is chosen.
    modal.then([](QWidget *w) { Click(w, "cmdPrev"); });
    window->CloseShownSheet();
    ASSERT_FALSE(window->SheetShown());
    EXPECT_EQ(window->commandState(), StatePreview);
    ASSERT_NE(window->preview(), nullptr);
    // The designer hides itself while the preview is open and has to come back when the preview
    // closes, as checked at the end.
    EXPECT_FALSE(window->isVisible());

    bool reopened = false;
    // The selection may come up only after close() has returned, so the test runs a loop of its
    // own until the handler has been called.
    QEventLoop waiting;
    modal.then([&](QWidget *w) {
        reopened = w->objectName() == QStringLiteral("frmSelectLayout");
        Click(w, "cmdCancel");
        // Queued, not called directly, since quitting a loop that is not running yet has no effect
        // and exec() would then wait for the time limit.
        QTimer::singleShot(0, &waiting, &QEventLoop::quit);
    });
    window->preview()->close();
    QTimer::singleShot(10000, &waiting, &QEventLoop::quit); // only a stuck designer takes this long
    waiting.exec();
    // Tells the two ways out of the loop apart: after the time limit this is still false.
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->commandState(), StateLayoutOpen);
}

TEST_F(DesignerDialogWindows, AnImportedSheetKeepsItsFileContentUnderTheNewName)
{
    ui::ScriptedAnswerer answers;
    // The file is the project's own style file, so the imported sheet can be compared with the
    // sheet already loaded from it.
    const QString source = project.folder + QStringLiteral("/style/Klblstl.tvd");
    answers.choose({source});
    const auto original = state().LayoutSheets.Item(1);
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmReferSelectLayout"));
        Click(w, "cmdSelect");
    });
    // One handler covers both attempts, because the dialog stays open after the taken name is
    // refused; the second OK closes it.
    modal.then([&](QWidget *w) {
        qobject_cast<frmCreateLayout *>(w)->txtLayout()->setText(original->Name()); // taken
        Click(w, "cmdOK");
        qobject_cast<frmCreateLayout *>(w)->txtLayout()->setText(QStringLiteral("写し"));
        qobject_cast<frmCreateLayout *>(w)->cboSheet()->setCurrentIndex(kSheetCaseSeal);
        Click(w, "cmdOK");
    });
    ImportLayoutCommand(*window);
    EXPECT_TRUE(modal.done());
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].title, QStringLiteral("スタイルを開く"));
    // Exactly one message means that the second name passed without complaint.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, original->Name() + kLayoutNameExistsSuffix);
    const auto copy = state().LayoutSheets.Item(QStringLiteral("写し"));
    ASSERT_NE(copy, nullptr);
    // The import must add an object of its own. It takes name and kind from the dialog, while size
    // and number of data boxes come from the file.
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->shType(), kSheetCaseSeal);
    EXPECT_EQ(copy->SIZE(), original->SIZE());
    EXPECT_EQ(copy->DPages().Item(1)->Datas().Count(), original->DPages().Item(1)->Datas().Count());
    EXPECT_EQ(state().CurrentSheetName, QStringLiteral("写し"));
    state().LayoutChanged = false;
}

TEST_F(DesignerDialogWindows, ThePropertyWindowEditsTheSelectionAndRenamesTheSheet)
{
    ui::ScriptedAnswerer answers;
    const auto page = DesignerCurrentPage(*window);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Datas().Count(), 2);
    // SelectElement picks the first box and the flag below adds the second, so the property window
    // works on two elements and one edit has to reach both. Items count from 1.
    window->canvas().SelectElement(page->Datas().Item(1));
    page->Datas().Item(2)->setSelected(true);
    frmProperty *property = ShowPropertyWindow(*window);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("データボックスのプロパティ"));
    EXPECT_TRUE(state().PropertyWindowShown);

    const int size = property->RowOf(QStringLiteral("ID0113"));
    // A negative row means that the property is not listed for this selection.
    ASSERT_GE(size, 0);
    property->faProperty()->setCurrentCell(size, 2);
    property->ClickValue(size); // the first click only makes the cell current
    EXPECT_EQ(property->Editor(), nullptr);
    property->ClickValue(size);
    ASSERT_NE(property->Editor(), nullptr);
    property->TypeIntoEditor(QStringLiteral("500"));
    EXPECT_TRUE(property->CommitEdit());
    // The typed 500 is accepted but stored as 400 in both boxes: a size above the limit is
    // lowered, not refused.
    EXPECT_FLOAT_EQ(page->Datas().Item(1)->Font().SIZE(), 400.0f);
    EXPECT_FLOAT_EQ(page->Datas().Item(2)->Font().SIZE(), 400.0f);
    EXPECT_TRUE(state().LayoutChanged);

    const int readOnly = property->RowOf(QStringLiteral("ID0203"));
    property->BeginEdit(readOnly);
    // A read-only row opens no editor at all and answers with a message instead.
    EXPECT_EQ(property->Editor(), nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kReadOnlyPropertyMessage);

    // A refused row keeps its editor open with what was typed.
    property->BeginEdit(property->RowOf(QStringLiteral("ID0204")));
    property->TypeIntoEditor(QStringLiteral("100"));
    EXPECT_FALSE(property->CommitEdit());
    ASSERT_NE(property->Editor(), nullptr);
    // The read-only message is still first in the list, so the new one is read from the end.
    EXPECT_EQ(answers.messages.last().text, kCannotChangeMessage);
    property->CancelEdit();

    // Uses the property window that is already open: it turns to the sheet and opens the editor of
    // the name by itself, with no BeginEdit call here.
    RenameSheetCommand(*window);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    ASSERT_NE(property->Editor(), nullptr);
    property->TypeIntoEditor(QStringLiteral("表面"));
    EXPECT_TRUE(property->CommitEdit());
    // A committed name has to reach both the window title and the sheet in the collection.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　表面]"));
    EXPECT_EQ(state().LayoutSheets.Item(1)->Name(), QStringLiteral("表面"));

    property->close();
    EXPECT_FALSE(state().PropertyWindowShown);
    state().LayoutChanged = false;
}

TEST_F(DesignerDialogWindows, TheBackgroundPictureDialogStoresZoomAndOffsetsAndRemovesThePicture)
{
    const auto page = DesignerCurrentPage(*window);
    page->setPicFilePath(QStringLiteral("style\\back.png"));
    dt::test::ModalAnswers modal;
    // Queued before the command, which returns only when the dialog has closed.
    modal.then([](QWidget *w) {
        auto *dialog = qobject_cast<frmPictureProperty *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txtZoom()->text(), QStringLiteral("100.0"));
        dialog->txtZoom()->setText(QStringLiteral("150"));
        dialog->txtMargin(0)->setText(QStringLiteral("10"));
        Click(w, "cmdOK");
    });
    ShowPicturePropertyDialog(*window);
    EXPECT_TRUE(modal.done());
    EXPECT_FLOAT_EQ(page->PicFileZoom(), 150.0f);
    // The margin is typed in millimetres and stored in twips, at 56.7 to the millimetre: 10 × 56.7
    // = 567.
    EXPECT_EQ(page->PicFileOffX(), 567);

    ui::ScriptedAnswerer answers;
    // Answers the question that cmdDeletePicture asks before it removes the picture.
    answers.answer(ui::Answer::Ok);
    modal.then([](QWidget *w) { Click(w, "cmdDeletePicture"); });
    ShowPicturePropertyDialog(*window);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("現在の図を、背景から削除します。よろしいですか？"));
    EXPECT_TRUE(page->PicFilePath().isEmpty());
    // Removing the picture also puts the zoom back, from the 150 stored above to 100.
    EXPECT_FLOAT_EQ(page->PicFileZoom(), 100.0f);
    state().LayoutChanged = false;
}

TEST_F(DesignerDialogWindows, TheProjectInformationChangesTheLabelsCopyAndNeverTheProject)
{
    // A copy of the text, taken before the dialog changes the label's data; it is compared with
    // the database at the end.
    const QString projectName = state().LabelData.Project.KojiName.Text;
    ASSERT_FALSE(projectName.isEmpty());
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        auto *dialog = qobject_cast<frmKojiInfo *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("工事情報"));
        EXPECT_EQ(dialog->textBox(QStringLiteral("txtKojiName"))->text(), projectName);
        // The project has two addresses but the grid shows at least three rows, which leaves an
        // empty one to fill.
        EXPECT_GE(dialog->vfaKojiAddress()->rowCount(), 3);
        dialog->textBox(QStringLiteral("txtKojiName"))->setText(QStringLiteral("ラベル用の工事名"));
        dialog->textBox(QStringLiteral("txtKojiReserve9"))->setText(QStringLiteral("予備の十"));
        // The orderer picker of the information library over the shipped master.
        modal.then([](QWidget *picker) {
            auto *orders = qobject_cast<frmSelectOrder *>(picker);
            ASSERT_NE(orders, nullptr);
            EXPECT_EQ(orders->windowTitle(), QStringLiteral("発注者選択"));
            EXPECT_GT(orders->lstData(0)->count(), 0);
            // The picker is left without a choice; the test only needs it to open and to list
            // entries.
            orders->reject();
        });
        dialog->cmdOrder_Click();
        EXPECT_NE(dialog->orderPicker(), nullptr);
        // An address chosen in the address picker goes into the first empty row.
        modal.then([](QWidget *picker) {
            auto *addresses = qobject_cast<frmSelectAddress *>(picker);
            ASSERT_NE(addresses, nullptr);
            const auto tokyo = addresses->lstData(0)->findItems(QStringLiteral("13: 東京都"), Qt::MatchExactly);
            ASSERT_EQ(tokyo.size(), 1);
            addresses->lstData(0)->setCurrentItem(tokyo[0]);
            // The second list is read only after the prefecture has been made current, because its
            // entries depend on that choice.
            const auto shinjuku = addresses->lstData(1)->findItems(QStringLiteral("104: 新宿区"), Qt::MatchExactly);
            ASSERT_EQ(shinjuku.size(), 1);
            addresses->lstData(1)->setCurrentItem(shinjuku[0]);
            addresses->cmdAdd()->click();
        });
        const int rows = dialog->vfaKojiAddress()->rowCount();
        dialog->cmdAddAddress_Click();
        // The address fills the empty third row, index 2, so the number of rows stays the same.
        EXPECT_EQ(dialog->vfaKojiAddress()->rowCount(), rows);
        // The code joins those of the two chosen entries: 13 and 104 give 13104.
        EXPECT_EQ(dialog->vfaKojiAddress()->item(2, 0)->text(), QStringLiteral("13104"));
        EXPECT_EQ(dialog->vfaKojiAddress()->item(2, 1)->text(), QStringLiteral("東京都新宿区"));
        EXPECT_EQ(dialog->vfaKojiAddress()->currentRow(), 2);
        // Takes out the row just added, which is the current one, so that the count further down
        // is the project's own 2 again.
        dialog->cmdDelAddress_Click();
        Click(w, "cmdOK");
    });
    ShowProjectInfoDialog(*window);
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u',').toStdString();
    EXPECT_EQ(state().LabelData.Project.KojiName.Text, QStringLiteral("ラベル用の工事名"));
    EXPECT_EQ(state().LabelData.Disc.KojiReserve[9], QStringLiteral("予備の十"));
    EXPECT_TRUE(state().LayoutChanged);
    // Read from the project's database itself: the label's name has changed, the stored one has
    // not.
    const auto rs = project.db->OpenRecordset(QStringLiteral("SELECT KojiName FROM tKOJI"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value(QStringLiteral("KojiName")).toString(), projectName);

    // The project's two addresses were shown in three rows; saving keeps the list linked to them.
    EXPECT_EQ(state().LabelData.AddressRowCount, 2);
    window->mnuStyleOverWrite_Click();
    // Saving the style clears the change flag.
    EXPECT_FALSE(state().LayoutChanged);
    EXPECT_TRUE(state().LabelData.Project.KojiAddress.Linked());
}

TEST_F(DesignerDialogWindows, Photographs)
{
    // Skips the test unless photographs are asked for.
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    ui::ScriptedAnswerer answers;
    const auto page = DesignerCurrentPage(*window);
    // The property window shows what is selected, so a label is picked before it opens.
    window->canvas().SelectElement(page->Labels().Item(1));
    window->showNormal();
    window->resize(1100, 800);
    frmProperty *property = ShowPropertyWindow(*window);
    dt::test::Photograph(property, QStringLiteral("label-frmProperty"));
    // This dialog and those below are built directly and photographed without being run, so they
    // need no queued handler.
    frmPictureProperty picture(state(), *page, window);
    dt::test::Photograph(&picture, QStringLiteral("label-frmPictureProperty"));
    frmKojiInfo info(state(), window);
    dt::test::Photograph(&info, QStringLiteral("label-frmKojiInfo"));
    info.tabMain()->setCurrentIndex(1);
    dt::test::Photograph(&info, QStringLiteral("label-frmKojiInfo-orderer"));
    frmCreateLayout create(state(), window);
    dt::test::Photograph(&create, QStringLiteral("label-frmCreateLayout"));
    LayoutListDialog select(LayoutListDialog::Select, state(), window);
    dt::test::Photograph(&select, QStringLiteral("label-frmSelectLayout"));
    // Empties the list of imported sheets before the refer dialog is built over the same state.
    state().ImportSheets.Clear();
    LayoutListDialog refer(LayoutListDialog::ReferSelect, state(), window);
    dt::test::Photograph(&refer, QStringLiteral("label-frmReferSelectLayout"));
}

} // namespace
