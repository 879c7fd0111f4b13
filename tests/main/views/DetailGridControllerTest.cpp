// The detail grid's editing cycle driven through real editors: refused codes, the save through the
// category with its refusal and conversion, the cursor step, drop-down and "..." editors, pop-up
// results, clipboard commands and the row hint; and the editors' text rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QToolTip>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "categories/CategoryModule.h"
#include "common/basMSComctlLib.h"
#include "views/DetailGrid.h"
#include "views/DetailGridController.h"
#include "platform/ui/MessageSeam.h"
#include "views/GridDialogResults.h"
#include "views/GridEditorRules.h"
#include "views/ViewEnvironment.h"
#include "views/mdlDTFolderView.h"
#include "support/RealInput.h"
#include "support/Waits.h"
#include "support/WidgetChecks.h"

using namespace dt;

namespace DT_FILE_LOCAL {

struct SaveCall
{
    std::int32_t id;
    int row;
    QString value;
};

// A meeting category whose saver upper-cases values and refuses "NG".
class MeetSaver : public CategoryModule
{
public:
    QList<SaveCall> saves;
    QString comboList;
    GridSave SaveGridValue(std::int32_t id, int row, const QString &value, const CategoryScope &,
                           const std::optional<ConfirmedRecord> &) override
    {
        saves.append({id, row, value});
        if (value == u"NG")
            return GridSave{true, value, {}};
        return GridSave{false, value.toUpper(), {}};
    }
    QString GridChoices(std::int32_t, int, const CategoryScope &) override { return comboList; }
};

// Editor codes of the four rows laid out: serial (-1), name (1), date (0x80000001), number (2).
const QStringList kCodes = {"-1", "1", QString::number(editor::Date), "2"};

class Grid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetViewEnvironment({[] { return 6; }, {}, {}});
        meet = std::make_shared<MeetSaver>();
        RegisterCategoryModule(category::Meet, meet);
        SetUpFolderTree(&tree);
        QTreeWidgetItem *m = AddFolderNode(&tree, nullptr, "meet", "打合せ簿 <MEET>", "close");
        tree.setCurrentItem(m);
        m->setSelected(true);
        QTreeWidgetItem *row = new QTreeWidgetItem(&docList);
        SetItemKey(row, "docmeet5");
        docList.setCurrentItem(row);
        row->setSelected(true);

        grid.setCols(3);
        grid.setFixedCols(2);
        grid.setRows(4);
        for (int r = 0; r < 4; ++r) {
            grid.setTextMatrix(r, 1, QStringLiteral("項目%1").arg(r));
            grid.setCellData(r, 0, QStringLiteral("打合せ簿情報: 項目%1").arg(r) + QChar(0) + "説明");
            grid.setCellData(r, 2, kCodes[r]);
        }
        grid.setTextMatrix(0, 2, "5");
        grid.setTextMatrix(1, 2, "旧名称");
        grid.resize(400, 300);
        controller = std::make_unique<DetailGridController>(MainViews{&tree, &docList, nullptr, &grid, nullptr},
                                                            GridHooks{});
        controller->hooks().showHint = [this](const QString &h) { hints << h; };
        controller->setGridActiveOverride(1);
    }
    void TearDown() override
    {
        RegisterCategoryModule(category::Meet, nullptr);
        ResetViewEnvironment();
    }

    QLineEdit *LineEditor() const
    {
        for (QLineEdit *e : grid.viewport()->findChildren<QLineEdit *>())
            if (e->objectName() == u"detailGridEditor" && !e->isHidden())
                return e;
        return nullptr;
    }
    void Press(QWidget *w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    void Type(int row, const QString &text, int endKey = Qt::Key_Return)
    {
        grid.setCurrentCell(row, 2);
        ASSERT_TRUE(grid.EditCell());
        QLineEdit *e = LineEditor();
        ASSERT_NE(e, nullptr);
        e->setText(text);
        Press(e, endKey);
        // Enter commits through a queued call, and the step down is queued behind it.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    std::shared_ptr<MeetSaver> meet;
    QTreeWidget tree;
    QTreeWidget docList;
    DetailGrid grid;
    std::unique_ptr<DetailGridController> controller;
    QStringList hints;
};

TEST_F(Grid, ASerialNumberRowRefusesTypingPasteAndCutButCopies)
{
    grid.setCurrentCell(0, 2);
    EXPECT_FALSE(grid.EditCell());
    EXPECT_FALSE(grid.isEditing());

    QApplication::clipboard()->setText("99");
    controller->PasteGridCell();
    controller->CutGridCell();
    EXPECT_TRUE(meet->saves.isEmpty());
    EXPECT_EQ(grid.TextMatrix(0, 2), "5");
    controller->CopyGridCell();
    EXPECT_EQ(QApplication::clipboard()->text(), "5");

    grid.setCellData(3, 2, "x"); // a code that is no number is refused too
    grid.setCurrentCell(3, 2);
    EXPECT_FALSE(grid.EditCell());
}

TEST_F(Grid, AnAcceptedEditShowsTheSavedValueAndTheCursorStepsDown)
{
    Type(1, "new name");
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(meet->saves[0].id, 5);
    EXPECT_EQ(meet->saves[0].row, 1);
    EXPECT_EQ(meet->saves[0].value, "new name");
    EXPECT_EQ(grid.TextMatrix(1, 2), "NEW NAME");
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(Grid, AnEditTheSaveRefusesRestoresTheOldText)
{
    Type(1, "NG");
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), "旧名称");
}

TEST_F(Grid, AnUnchangedEditSavesNothingAndANavigationKeyDoesNotStepTwice)
{
    Type(1, "旧名称");
    EXPECT_TRUE(meet->saves.isEmpty());
    EXPECT_EQ(grid.Row(), 2);

    // Leaving with an arrow key moves once, by the grid's own handling.
    Type(1, "down", Qt::Key_Down);
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), "DOWN");
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(Grid, TheCandidatesOfTheCategoryBecomeADropDown)
{
    meet->comboList = "|指示|承諾|協議";
    grid.setCurrentCell(1, 2);
    ASSERT_TRUE(grid.EditCell());
    auto *combo = grid.viewport()->findChild<QComboBox *>("detailGridCombo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "協議");
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "旧名称");
}

// A list of codes with their names ("01<Tab>世界測地系 (新測地系)"): the entry chosen is stored as its
// code, whether chosen with real keys from the open list or set as the current entry; a code typed
// is kept as typed.
TEST_F(Grid, ACodeChosenFromAListOfCodesAndNamesIsSavedAsItsCode)
{
    meet->comboList = QStringLiteral("|00\t日本測地系 (旧測地系)|01\t世界測地系 (新測地系)");
    const auto combo = [&] { return grid.viewport()->findChild<QComboBox *>("detailGridCombo"); };

    QString whyNot;
    if (dt::test::RealInputAvailable(&whyNot)) {
        grid.setCurrentCell(1, 2);
        grid.show();
        ASSERT_TRUE(dt::test::FocusForRealInput(&grid));
        ASSERT_TRUE(grid.EditCell());
        ASSERT_NE(combo(), nullptr);
        ASSERT_TRUE(dt::test::FocusForRealInput(combo()));
        // The list opened from the keyboard, the second entry chosen, Enter.
        dt::test::RealKeys({QStringLiteral("alt+Down")});
        dt::test::RealKeys({QStringLiteral("Down"), QStringLiteral("Return")});
        if (grid.isEditing())
            dt::test::RealKeys({QStringLiteral("Return")});
        ASSERT_EQ(meet->saves.size(), 1);
        EXPECT_EQ(meet->saves[0].value, "01");
        meet->saves.clear();
        grid.hide();
    }

    grid.setCurrentCell(1, 2);
    ASSERT_TRUE(grid.EditCell());
    ASSERT_NE(combo(), nullptr);
    combo()->setCurrentIndex(0);
    Press(combo(), Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(meet->saves[0].value, "00");

    grid.setCurrentCell(1, 2);
    ASSERT_TRUE(grid.EditCell());
    combo()->setEditText(QStringLiteral("01"));
    Press(combo(), Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    ASSERT_EQ(meet->saves.size(), 2);
    EXPECT_EQ(meet->saves[1].value, "01");
}

TEST_F(Grid, TheEllipsisButtonOpensTheEditorOfTheCodeAndItsResultGoesToThatCell)
{
    meet->comboList = "...";
    int seenRow = -1, seenCol = -1;
    DetailGridController::RegisterSpecialEditor(editor::Date, [&](DetailGridController &, int row, int col) {
        seenRow = row;
        seenCol = col;
    });
    grid.setCurrentCell(2, 2);
    ASSERT_TRUE(grid.EditCell());
    auto *button = grid.viewport()->findChild<QToolButton *>("detailGridButton");
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
    EXPECT_EQ(seenRow, 2);
    EXPECT_EQ(seenCol, 2);
    EXPECT_EQ(controller->popupRow(), 2);

    controller->ApplyPopupResult("2024-04-01");
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(meet->saves[0].row, 2);
    EXPECT_EQ(grid.TextMatrix(2, 2), "2024-04-01");

    // Once the grid has fewer rows the remembered cell lies outside it: the result is dropped.
    grid.setRows(2);
    controller->ApplyPopupResult("2024-05-01");
    EXPECT_EQ(meet->saves.size(), 1);
    DetailGridController::RegisterSpecialEditor(editor::Date, nullptr);
}

TEST_F(Grid, APastedValueTheSaveRefusesLeavesTheCellAsItWas)
{
    grid.setCurrentCell(2, 2);
    grid.setTextMatrix(2, 2, "2024-01-01");
    QApplication::clipboard()->setText("NG");
    controller->PasteGridCell();
    EXPECT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(grid.TextMatrix(2, 2), "2024-01-01");
    QApplication::clipboard()->setText("2024-02-02");
    controller->PasteGridCell();
    EXPECT_EQ(grid.TextMatrix(2, 2), "2024-02-02");
}

TEST_F(Grid, TheCurrentRowShowsItsHintAndCarriesTheRowMarker)
{
    grid.setCurrentCell(1, 2);
    grid.setCurrentCell(3, 2);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(hints.last(), QStringLiteral("打合せ簿情報: 項目3") + QChar(0) + "説明");
    EXPECT_EQ(grid.Tag(), "3");
    EXPECT_EQ(grid.CellBackColor(3, 0), grid.palette().color(QPalette::Highlight));
    EXPECT_FALSE(grid.CellBackColor(1, 0).isValid());
}

// A value longer than its cell shows whole on pointing, as written: a value that looks like markup is
// not drawn as rich text. A short value needs no tip.
TEST_F(Grid, ALongValuesTipShowsItAsWritten)
{
    const struct
    {
        QString value;
        bool tip;
    } cases[] = {
        {QStringLiteral("<b>国道１号</b>…<img src=x>"), true},
        {QStringLiteral("国道１号線 <改良> 工事 & 舗装 <i>第二工区</i>"), true},
        {QStringLiteral("国道１号線改良工事第二工区の舗装と排水施設の設置"), true},
        {QStringLiteral("<b>国道１号</b>"), false},
    };
    for (const auto &c : cases) {
        grid.setTextMatrix(1, 2, c.value);
        const QVariant tip = grid.gridModel()->data(grid.gridModel()->index(1, 2), Qt::ToolTipRole);
        EXPECT_EQ(tip.isValid(), c.tip) << c.value.toStdString();
        if (c.tip) {
            EXPECT_EQ(test::ToolTipShows(tip.toString()).toStdString(), c.value.toStdString());
        }
    }
}

// A long value's tip over its cell takes the width it needs up to the screen's: on one line while the
// screen holds it, a value that looks like markup too, and one wider than the screen broken where a
// message box breaks its lines, not in Qt's narrow column.
TEST_F(Grid, ALongValuesTipTakesTheWidthItNeedsUpToTheScreens)
{
    ASSERT_TRUE(test::ShowActive(&grid));
    const QString wide = test::NameWiderThanTheScreen(grid.screen()->geometry().width());
    for (const QString &value : {QStringLiteral("国道１号線改良工事第二工区の舗装と排水施設の設置 <i>第二工区</i> & 舗装"), wide}) {
        grid.setTextMatrix(1, 2, value);
        const QRect cell = grid.visualRect(grid.gridModel()->index(1, 2));
        const QStringList faults = test::ToolTipFaults(test::ToolTipOver(grid.viewport(), cell.center()), value);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        QToolTip::hideText();
    }
}

TEST(GridEditorRules, StationAndDegreesTextsSplitAndJoin)
{
    struct Case
    {
        QString text, p1, p2;
    };
    for (const Case &c : {Case{"12 ＋ 34", "12", "34"}, Case{" 0012＋345", "0012", "345"}, Case{"15", "15", ""}, Case{"0012 + 034", "0012", "034"}, Case{"12+3", "12", "3"},
                          Case{"", "", ""}}) {
        QString a, b;
        SplitStationText(c.text, &a, &b);
        EXPECT_EQ(a, c.p1) << c.text.toStdString();
        EXPECT_EQ(b, c.p2) << c.text.toStdString();
    }
    QString d, m, s;
    SplitDegreesText("135度30分45", &d, &m, &s);
    EXPECT_EQ(QStringList({d, m, s}), QStringList({"135", "30", "45"}));
    SplitDegreesText("35度 7", &d, &m, &s);
    EXPECT_EQ(QStringList({d, m, s}), QStringList({"35", "7", ""}));

    EXPECT_EQ(JoinPopupParts({"12", "34"}, {4, 3}), "0012034");
    EXPECT_EQ(JoinPopupParts({"12", "345"}, {4, 3}), "0012345");
    EXPECT_EQ(JoinPopupParts({"", ""}, {4, 3}), "");
    EXPECT_EQ(JoinPopupParts({"35", "0", "12"}, {3, 2, 2}), "0350012");
}

TEST(GridEditorRules, PopUpOpensBelowTheCellShiftedInsideTheWindowOrAboveNearTheBottom)
{
    const QRectF cell(3000, 600, 1500, 270);
    const QPointF grid(1000, 2000);
    const QSizeF popup(3000, 2500);
    EXPECT_EQ(PopupPosition(cell, grid, popup, 12000, 12000), QPointF(4000, 2870));
    EXPECT_EQ(PopupPosition(cell, grid, popup, 6000, 12000), QPointF(3000, 2870));
    EXPECT_EQ(PopupPosition(cell, grid, popup, 2000, 12000).x(), 0.0);
    EXPECT_EQ(PopupPosition(cell, grid, popup, 12000, 4000), QPointF(4000, 100));
}

TEST(GridEditorRules, WhichCodesMayBeCutPastedOrDeleted)
{
    struct Case
    {
        std::uint32_t code;
        bool cutPaste, remove;
    };
    for (const Case &c : {Case{0, true, true}, Case{2, true, true}, Case{0xFFFFFFFFu, false, false},
                          Case{0x80000001u, true, true}, Case{0x80000005u, true, true}, Case{0x80000006u, false, true},
                          Case{0x80000008u, false, true}, Case{0x80000009u, false, false},
                          Case{0x80002001u, true, true}, Case{0x80002002u, false, false},
                          Case{0x80002005u, false, true}}) {
        EXPECT_EQ(CanCutOrPaste(std::int32_t(c.code)), c.cutPaste) << std::hex << c.code;
        EXPECT_EQ(CanDeleteGridValue(std::int32_t(c.code)), c.remove) << std::hex << c.code;
    }
}

TEST_F(Grid, ARelatedSerialNumberSetsTheBackLinkAskingBeforeItOverwritesOne)
{
    QMap<std::int32_t, QString> lower{{3, "8"}}, upper;
    MeetSerialLinks links{[&](std::int32_t s) { return upper.value(s); }, [&](std::int32_t s) { return lower.value(s); },
                          [&](std::int32_t s, const QString &v) { upper[s] = v; },
                          [&](std::int32_t s, const QString &v) { lower[s] = v; }};
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Cancel);
    // Record 5 (row 0 holds its serial number) takes 3 as its upper serial number.
    ApplyMeetSerialNoResult(*controller, 1, 2, "3", links);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "シリアル番号 [3] の打合せ簿の下位シリアル番号を上書きしてもよろしいですか?");
    EXPECT_EQ(answers.messages[0].title, "シリアル番号の選択");
    EXPECT_EQ(lower[3], "8");            // Cancel leaves the other record's link
    EXPECT_EQ(grid.TextMatrix(1, 2), "3"); // and still stores the choice
    ASSERT_EQ(meet->saves.size(), 1);
    EXPECT_EQ(meet->saves[0].row, 1);

    ApplyMeetSerialNoResult(*controller, 2, 2, "4", links); // no upper link yet: set without asking
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(upper[4], "5");
    EXPECT_TRUE(MeetSerialNoDialogOffered(10));
    EXPECT_FALSE(MeetSerialNoDialogOffered(1));
}

} // namespace
