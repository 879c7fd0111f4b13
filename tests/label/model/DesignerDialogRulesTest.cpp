// The rules under the designer's dialogs, without their windows: the property window's rows,
// values and edits over a selection, the font commands, the background picture's values, the
// label project information's load and store, and the layout management's names, new sheets,
// imports and deletes.
#include "label/model/DesignerState.h"
#include "label/model/LayoutFile.h"
#include "label/model/LayoutManagement.h"
#include "label/model/PaperSize.h"
#include "label/model/SelectionFont.h"
#include "label/model/frmKojiInfoModel.h"
#include "label/model/frmPicturePropertyModel.h"
#include "label/model/frmPropertyModel.h"

#include "label/LayoutFixture.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// One A4 sheet "S" whose first page holds what a test adds; the shown element is the first added.
class PropertyRules : public ::testing::Test
{
protected:
    // Each test gets its own fixture object, so it starts with one sheet, an empty selection and
    // no shown element. While target.Shown is null, the target stands for the sheet itself.
    void SetUp() override
    {
        sheet = state.LayoutSheets.Add(nullptr, 0, QStringLiteral("S"), QStringLiteral("S"));
        state.CurrentSheetName = QStringLiteral("S");
        target.State = &state;
        target.SheetName = QStringLiteral("S");
        // Collections here count from 1, and a newly added sheet already has its first page.
        page = sheet->DPages().Item(1);
    }

    // The kind must match T: with a mismatch the cast gives null and the setSelected call
    // dereferences it. The first element added becomes the shown one even when selected is false,
    // and later ones only join the selection.
    template <typename T>
    std::shared_ptr<T> add(ElementKind kind, bool selected = true)
    {
        auto e = std::dynamic_pointer_cast<T>(page->AddElement(kind));
        e->setSelected(selected);
        if (!target.Shown)
            target.Shown = e;
        return e;
    }

    // Row codes are plain ASCII, so Latin-1 is enough for them. The typed text may hold Japanese
    // and therefore comes in as a QString.
    PropertyChange apply(const char *code, const QString &text)
    {
        return ApplyPropertyValue(target, QString::fromLatin1(code), text);
    }

    DesignerState state;
    std::shared_ptr<CDesignSheet> sheet;
    std::shared_ptr<CDesignPage> page;
    PropertyTarget target;
};

TEST_F(PropertyRules, EachKindListsItsRowsUnderItsCaption)
{
    // The caption is UTF-8 and the codes are ASCII, which is why the loop converts them with
    // different functions.
    struct Case
    {
        ElementKind kind;
        const char *caption;
        size_t rows;
        const char *first, *last;
    };
    EXPECT_EQ(PropertyCaption(0), QStringLiteral("シートのプロパティ"));
    // Nothing is shown yet, so these are the rows of the sheet and not of an element.
    const auto sheetRows = PropertyRows(target);
    ASSERT_EQ(sheetRows.size(), 7u);
    EXPECT_EQ(sheetRows[0].Code, QStringLiteral("ID0001"));
    EXPECT_EQ(sheetRows[0].Value, QStringLiteral("S"));
    // A choice is written as its list index, a dash and its name. The list counts from 0 and paper
    // numbers from 1, so paper 9 appears as entry 8.
    EXPECT_EQ(sheetRows[2].Value, QStringLiteral("8 - ") + PaperName(9)); // A4
    EXPECT_EQ(sheetRows[4].Value, QStringLiteral("29.700"));
    const Case cases[] = {{ElementKind::Label, "ラベルのプロパティ", 17, "ID0101", "ID0117"},
                          {ElementKind::Data, "データボックスのプロパティ", 20, "ID0101", "ID0117"},
                          {ElementKind::Line, "線のプロパティ", 8, "ID0101", "ID0118"},
                          {ElementKind::Square, "四角のプロパティ", 10, "ID0101", "ID0308"},
                          {ElementKind::Picture, "画像コントロールのプロパティ", 9, "ID0101", "ID0118"},
                          {ElementKind::Arc, "円弧のプロパティ", 9, "ID0101", "ID0118"}};
    for (const Case &c : cases) {
        // The new element is shown but not selected: caption and rows depend on the shown element
        // alone.
        target.Shown = page->AddElement(c.kind);
        EXPECT_EQ(PropertyCaption(target.Kind()), QString::fromUtf8(c.caption));
        const auto rows = PropertyRows(target);
        ASSERT_EQ(rows.size(), c.rows) << c.caption;
        EXPECT_EQ(rows.front().Code, QString::fromLatin1(c.first));
        EXPECT_EQ(rows.back().Code, QString::fromLatin1(c.last));
    }
    EXPECT_EQ(PropertyCaption(5), QString());
}

TEST_F(PropertyRules, ValuesShowChoicesCentimetresAndDegrees)
{
    auto label = add<CLabelPrintStyle>(ElementKind::Label);
    // Positions are twips and the rows show centimetres at 567 twips each with three decimals:
    // left 567 reads 1.000 and width 2835 reads 5.000.
    label->Move(567, 1134, 2835, 400);
    label->Font().setColor(0x123456); // no colour of the list: shown as black
    label->setAlign(4);
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0103")), QStringLiteral("1.000"));
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0105")), QStringLiteral("5.000"));
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0108")), QStringLiteral("4 - 中段中央揃え"));
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0117")), QStringLiteral("0 - 黒"));
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0101")), QStringLiteral("0 - する"));

    auto arc = std::dynamic_pointer_cast<CCirPrintStyle>(page->AddElement(ElementKind::Arc));
    target.Shown = arc;
    // An edit goes to the selected elements and not to the shown one as such. With nothing
    // selected it still reports success but changes nothing.
    EXPECT_TRUE(apply("ID0902", QStringLiteral("90")).ok()); // not selected: the arc keeps its angle
    EXPECT_FLOAT_EQ(arc->StAn(), 0.0f);
    arc->setSelected(true);
    EXPECT_TRUE(apply("ID0902", QStringLiteral("90")).ok());
    // The angle is held in radians as 1.57, not 1.5708, and the float comparison is tight enough
    // to tell them apart. Reading 1.57 back with an exact pi would give 89.954, so the 90.000
    // expected next needs a conversion that matches the one used for storing.
    EXPECT_FLOAT_EQ(arc->StAn(), 1.57f);
    EXPECT_EQ(PropertyValueText(target, QStringLiteral("ID0902")), QStringLiteral("90.000"));
    EXPECT_TRUE(state.LayoutChanged);
}

TEST_F(PropertyRules, FontSizeReachesEveryTextBoxOfTheSelectionWithinItsLimits)
{
    auto label = add<CLabelPrintStyle>(ElementKind::Label);
    auto data = add<CDataPrintStyle>(ElementKind::Data);
    auto other = add<CLabelPrintStyle>(ElementKind::Label, false);
    // Sizes are limited to 1 to 400 and kept to two decimals, so 10.555 becomes 10.56. The last
    // entry leaves 1.0 in both boxes, which the check after the faulty input relies on.
    const std::pair<const char *, float> sizes[] = {{"500", 400.0f}, {"0.5", 1.0f}, {"10.555", 10.56f}, {"0.004", 1.0f}};
    for (const auto &[typed, stored] : sizes) {
        ASSERT_TRUE(apply("ID0113", QString::fromLatin1(typed)).ok()) << typed;
        EXPECT_FLOAT_EQ(label->Font().SIZE(), stored) << typed;
        EXPECT_FLOAT_EQ(data->Font().SIZE(), stored) << typed;
    }
    // The unselected label keeps the size it was created with through all four edits.
    EXPECT_FLOAT_EQ(other->Font().SIZE(), 14.0f);
    // Text that is not a number gives a Fault with a number, unlike a Refused outcome, and must
    // leave the stored sizes alone.
    const PropertyChange bad = apply("ID0113", QStringLiteral("大きく"));
    EXPECT_EQ(bad.outcome, PropertyChange::Fault);
    EXPECT_EQ(bad.Number, 13);
    EXPECT_FLOAT_EQ(label->Font().SIZE(), 1.0f);
}

TEST_F(PropertyRules, LineStyleAndWidthFollowTheShownLine)
{
    auto shown = add<CLinePrintStyle>(ElementKind::Line);
    auto second = add<CLinePrintStyle>(ElementKind::Line);
    auto third = add<CLinePrintStyle>(ElementKind::Line);
    // A width other than 1 is set first so that the reset made by the dashed style becomes
    // visible.
    shown->setBorderWidth(5);
    // Choosing the dashed style also forces the width to 1, on every selected line and not just on
    // the shown one.
    ASSERT_TRUE(apply("ID0305", QStringLiteral("1 - 鎖線")).ok());
    for (const auto &l : {shown, second, third}) {
        EXPECT_EQ(l->BorderStyle(), kLineDash);
        EXPECT_EQ(l->BorderWidth(), 1);
    }
    // While the shown line is dashed its width cannot be changed. The refusal carries an empty
    // message, so a caller must not take an empty message for success.
    const PropertyChange silent = apply("ID0306", QStringLiteral("3"));
    EXPECT_EQ(silent.outcome, PropertyChange::Refused);
    EXPECT_TRUE(silent.Message.isEmpty());
    ASSERT_TRUE(apply("ID0305", QStringLiteral("0 - 実線")).ok());
    // On a solid line the width may run from 1 to 20. The values just outside, 0 and 21, are
    // refused with a message this time, and 20 itself is accepted below.
    for (const char *width : {"21", "0"})
        EXPECT_EQ(apply("ID0306", QString::fromLatin1(width)).Message, kBorderWidthMessage) << width;
    ASSERT_TRUE(apply("ID0306", QStringLiteral("20")).ok());
    EXPECT_EQ(third->BorderWidth(), 20);
}

TEST_F(PropertyRules, DataRowsAndGroupsOfTheSelectedDataBoxes)
{
    auto shown = add<CDataPrintStyle>(ElementKind::Data);
    auto second = add<CDataPrintStyle>(ElementKind::Data);
    // A nonzero item number is set so that its reset by the group change further down can be seen.
    second->setDtNo(3);
    // Start rows run from 1 to 99. Text that is not a number gets the same refusal message here as
    // a number out of range.
    for (const char *row : {"0", "100", "a"})
        EXPECT_EQ(apply("ID0204", QString::fromLatin1(row)).Message, kCannotChangeMessage) << row;
    ASSERT_TRUE(apply("ID0204", QStringLiteral("99")).ok());
    EXPECT_EQ(second->StartRow(), 99);

    // The number before the dash is what gets stored. Changing the group puts the item number back
    // to 0, because an item number only has meaning within its group.
    ASSERT_TRUE(apply("ID0201", QStringLiteral("1 - 発注者/請負者")).ok());
    EXPECT_EQ(shown->shNo(), 1);
    EXPECT_EQ(second->shNo(), 1);
    EXPECT_EQ(second->dtNo(), 0);
    // The item choices follow the group just stored, so the editor has to be asked for again after
    // a group change.
    EXPECT_EQ(PropertyEditorFor(target, QStringLiteral("ID0202")).Items.size(), DataItemCount(1));
    // This box is selected too but stays in group 0, while the shown box is still the first one,
    // in group 1.
    auto otherGroup = add<CDataPrintStyle>(ElementKind::Data);
    // An item change reaches only those selected boxes whose group equals the shown box's group. A
    // bare number is accepted without the dash and name.
    ASSERT_TRUE(apply("ID0202", QStringLiteral("2")).ok());
    EXPECT_EQ(second->dtNo(), 2);
    EXPECT_EQ(otherGroup->dtNo(), 0); // group 0: not the shown box's group
    EXPECT_EQ(PropertyEditorFor(target, QStringLiteral("ID0203")).kind, PropertyEditor::ReadOnly);
}

TEST_F(PropertyRules, SheetSizeChangesAreRefusedWhenThePageWouldNotFit)
{
    auto label = add<CLabelPrintStyle>(ElementKind::Label);
    // The width is 83916 / 10 = 8391 twips, or 14.8 cm, which is A5's full width. Starting at 100,
    // the label ends at 8491: past A5's edge but well inside A4's 21 cm.
    label->Move(100, 100, 148 * 567 / 10, 500); // reaches beyond A5's width
    const CSize a4 = sheet->SIZE();
    EXPECT_EQ(apply("ID0004", QStringLiteral("10 - ") + PaperName(11)).Message, kOutsideSheetMessage);
    // A refused size change must leave both the measurements and the paper number as they were.
    EXPECT_EQ(sheet->SIZE(), a4);
    EXPECT_EQ(sheet->SizeNo(), 9);

    // 10 cm is 5670 twips and the label ends at 600, so the height is accepted. Only the height
    // changes, and the paper turns into the user-defined entry.
    ASSERT_TRUE(apply("ID0010", QStringLiteral("10")).ok());
    EXPECT_EQ(sheet->SIZE().cy, 5670);
    EXPECT_EQ(sheet->SIZE().cx, a4.cx);
    // This target has no shown element, so the value is read for the sheet itself.
    EXPECT_EQ(PropertyValueText({&state, QStringLiteral("S"), 1, nullptr}, QStringLiteral("ID0004")),
              QStringLiteral("41 - ユーザー設定"));
    // Half a centimetre is about 283 twips, above the label's lower edge at 600, so the page would
    // no longer fit.
    EXPECT_EQ(apply("ID0010", QStringLiteral("0.5")).Message, kOutsideSheetMessage);
    // The user size turned sideways exchanges its sides, once the label fits the narrower sheet.
    EXPECT_EQ(apply("ID0005", QStringLiteral("1 - 横")).Message, kOutsideSheetMessage);
    // The right edge moves from 8491 to 600, which fits the 5670 twips that become the width after
    // turning.
    label->Move(100, 100, 500, 500);
    ASSERT_TRUE(apply("ID0005", QStringLiteral("1 - 横")).ok());
    EXPECT_EQ(sheet->SIZE(), (CSize{5670, a4.cx}));
    EXPECT_EQ(sheet->Orientation(), 1);
}

TEST_F(PropertyRules, RenamingKeepsTheSheetInItsPlaceAndRefusesEmptyTakenOrPathNames)
{
    // The second sheet provides a taken name. Typing "t" against "T" is refused as well, so names
    // are compared without regard to case.
    state.LayoutSheets.Add(nullptr, 0, QStringLiteral("T"), QStringLiteral("T"));
    const std::pair<const char *, QString> refused[] = {{"  ", kNoLayoutNameMessage},
                                                        {"t", QStringLiteral("t") + kLayoutNameExistsSuffix},
                                                        {"a/b", kLayoutNameNotPlainMessage},
                                                        {"..", kLayoutNameNotPlainMessage},
                                                        {"x\\y", kLayoutNameNotPlainMessage}};
    for (const auto &[name, message] : refused) {
        const PropertyChange change = apply("ID0001", QString::fromUtf8(name));
        EXPECT_EQ(change.outcome, PropertyChange::Refused) << name;
        EXPECT_EQ(change.Message, message) << name;
        EXPECT_EQ(state.LayoutSheets.Count(), 2);
        // Comparing the pointer at position 1 shows that the sheet was neither replaced nor moved.
        EXPECT_EQ(state.LayoutSheets.Item(1), sheet);
    }
    const PropertyChange renamed = apply("ID0001", QStringLiteral("ケース用"));
    ASSERT_TRUE(renamed.ok());
    // Renamed is set on the result, and the name of the current sheet follows the rename, so
    // lookups by that name keep working.
    EXPECT_TRUE(renamed.Renamed);
    EXPECT_EQ(state.LayoutSheets.Item(1), sheet);
    EXPECT_EQ(state.LayoutSheets.Item(QStringLiteral("ケース用")), sheet);
    EXPECT_FALSE(state.LayoutSheets.Contains(QStringLiteral("S")));
    EXPECT_EQ(state.CurrentSheetName, QStringLiteral("ケース用"));
    // The check for taken names has to leave out the sheet being renamed, or confirming an
    // unchanged name would be refused.
    EXPECT_TRUE(apply("ID0001", QStringLiteral("ケース用")).ok()); // its own name again
}

TEST_F(PropertyRules, ArcRadiusMustKeepTheArcOnTheSheet)
{
    auto arc = add<CCirPrintStyle>(ElementKind::Arc);
    arc->Move(1000, 1000, 500, 500);
    EXPECT_EQ(apply("ID0901", QStringLiteral("100")).Message, kOutsideSheetMessage);
    // A radius of 1 cm is 567 twips, so the box becomes 1134 wide and high. Its upper left corner
    // stays at 1000, which puts the bottom at 2134. ArcResized reports the changed box.
    const PropertyChange change = apply("ID0901", QStringLiteral("1"));
    ASSERT_TRUE(change.ok());
    EXPECT_TRUE(change.ArcResized);
    EXPECT_EQ(arc->rd(), 567);
    EXPECT_EQ(arc->Width(), 1134);
    EXPECT_EQ(arc->Bottom(), 1000 + 1134);
}

TEST(PropertyAngles, NormalizeAngle)
{
    // Results lie from 0 up to but not including 360. Values a rounding error below a full turn,
    // or just below 0, snap to 0; without that, -1e-13 would come out as practically 360.
    const std::pair<double, double> cases[] = {{-90, 270}, {360, 0}, {720.5, 0.5}, {359.9999999999999, 0}, {-1e-13, 0}, {45, 45}};
    for (const auto &[in, out] : cases)
        EXPECT_NEAR(NormalizeAngle(in), out, 1e-9) << in;
}

TEST(FontCommands, ReachOnlyTheSelectedTextBoxesOfThePage)
{
    CDesignSheet sheet;
    auto page1 = sheet.DPages().Item(1);
    auto page2 = sheet.DPages().Add();
    // This label is selected on the other page, so it would change if the commands worked on the
    // whole sheet.
    auto onPage1 = std::dynamic_pointer_cast<CLabelPrintStyle>(page1->AddElement(ElementKind::Label));
    onPage1->setSelected(true);
    auto onPage2 = std::dynamic_pointer_cast<CLabelPrintStyle>(page2->AddElement(ElementKind::Label));
    onPage2->setSelected(true);
    // A selected line has no text, and the font commands must pass over it.
    auto line = page2->AddElement(ElementKind::Line);
    line->setSelected(true);
    SetSelectionFontBold(*page2, true);
    SetSelectionFontName(*page2, QStringLiteral("IPAGothic"));
    SetSelectionFontSize(*page2, 1000);
    EXPECT_NE(onPage2->Font().Bold(), 0);
    EXPECT_EQ(onPage2->Font().Name(), QStringLiteral("IPAGothic"));
    EXPECT_FLOAT_EQ(onPage2->Font().SIZE(), 400.0f);
    // Equality with a default font covers name, size and weight in one check.
    EXPECT_EQ(onPage1->Font(), CFont());
}

TEST(PicturePropertyRules, BoxesAreLimitedAndOkStoresTwips)
{
    // Zoom is limited to 1 to 200 with one decimal. Zero and empty text both become 1.0, and 55.55
    // gives 55.5, not 55.6.
    const std::pair<const char *, const char *> zooms[] = {{"0", "1.0"}, {"", "1.0"}, {"250", "200.0"}, {"55.55", "55.5"}};
    for (const auto &[typed, shown] : zooms)
        EXPECT_EQ(CheckedPictureZoomText(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
    EXPECT_EQ(CheckedPictureOffsetText(QStringLiteral("-120")), QStringLiteral("-99.9"));
    EXPECT_EQ(CheckedPictureOffsetText(QStringLiteral("120")), QStringLiteral("99.9"));

    DesignerState state;
    CDesignPage page;
    page.setPicFilePath(QStringLiteral("style\\back.png"));
    // Offsets are typed in millimetres, unlike the centimetres of the property rows: 10 mm is 567
    // twips, and -5 mm is -283.5, stored as -284.
    ApplyPictureProperty(state, page, QStringLiteral("150"), QStringLiteral("10"), QStringLiteral("-5"));
    EXPECT_FLOAT_EQ(page.PicFileZoom(), 150.0f);
    EXPECT_EQ(page.PicFileOffX(), 567);
    EXPECT_EQ(page.PicFileOffY(), -284);
    EXPECT_TRUE(state.LayoutChanged);
    // Deleting the picture also resets zoom and offsets, so the next picture does not inherit
    // them.
    DeleteBackgroundPicture(state, page);
    EXPECT_TRUE(page.PicFilePath().isEmpty());
    EXPECT_EQ(PictureZoomText(page), QStringLiteral("100.0"));
    EXPECT_EQ(PictureOffsetText(page.PicFileOffX()), QStringLiteral("0.0"));
    EXPECT_EQ(PictureOffsetText(page.PicFileOffY()), QStringLiteral("0.0"));
}

TEST(KojiInfoRules, LoadPadsTheAddressesAndReadsOnlyWholeDates)
{
    LabelProjectData data = label::test::FilledLabelData();
    // Codes and names are parallel lists, where the same index describes one address.
    data.Project.KojiAddress.Codes.Items = {QStringLiteral("13101")};
    data.Project.KojiAddress.Names.Items = {QStringLiteral("東京都千代田区")};
    data.AddressRowCount = 1;
    data.Disc.CheckDate = QStringLiteral("2019051"); // seven characters
    // The current day is passed in, so the results do not depend on the clock.
    const QDate today(2026, 12, 15);
    const KojiInfoValues v = LoadProjectInfo(data, today);
    // One stored address is padded with empty rows to three.
    ASSERT_EQ(v.Addresses.size(), 3);
    EXPECT_EQ(v.Addresses[0], (AddressRow{QStringLiteral("13101"), QStringLiteral("東京都千代田区")}));
    EXPECT_EQ(v.KojiBegin, QDate(2019, 5, 1));
    EXPECT_EQ(v.CheckDate, today);
    // The list covers three years either side of the given one: 2026 gives 2023 to 2029.
    EXPECT_EQ(KojiNendoYears(2026), (QStringList{"2023", "2024", "2025", "2026", "2027", "2028", "2029"}));
}

TEST(KojiInfoRules, StoreKeepsTheAddressLinkWhenOnlyPaddingWasAdded)
{
    LabelProjectData data = label::test::FilledLabelData();
    data.Project.KojiAddress.Codes.Items = {QStringLiteral("13101")};
    data.Project.KojiAddress.Names.Items = {QStringLiteral("東京都千代田区")};
    data.Project.KojiAddress.setLinked(true);
    data.AddressRowCount = 1;
    data.Disc.CheckDate = QStringLiteral("x"); // no date: today is shown and stored
    KojiInfoValues v = LoadProjectInfo(data, QDate(2026, 12, 15));
    // The added spaces are trimmed when storing. The address then equals the stored one, so it
    // does not count as an edit that would break the link.
    v.Addresses[0].second = QStringLiteral(" 東京都千代田区 ");
    v.KojiName = QStringLiteral("新しい工事名");
    StoreProjectInfo(v, data);
    // The empty rows added by the load are dropped again and do not count as addresses.
    EXPECT_EQ(data.AddressRowCount, 1);
    EXPECT_EQ(data.Project.KojiAddress.Names.Items, QStringList{QStringLiteral("東京都千代田区")});
    EXPECT_TRUE(data.Project.KojiAddress.Linked());
    EXPECT_EQ(data.Project.KojiName.Text, QStringLiteral("新しい工事名"));
    EXPECT_EQ(data.Disc.CheckDate, QStringLiteral("20261215"));
}

TEST(KojiInfoRules, AddressGridAddsIntoTheFirstEmptyRowAndKeepsTwoRows)
{
    QList<AddressRow> rows{{QStringLiteral("13101"), QStringLiteral("千代田区")}, {}, {}};
    // An address already present with both code and name is not added again, and -1 reports that.
    // The next call has the same name under another code and is accepted.
    EXPECT_EQ(AddAddressRow(rows, QStringLiteral("13101"), QStringLiteral("千代田区")), -1);
    EXPECT_EQ(AddAddressRow(rows, QStringLiteral("13102"), QStringLiteral("千代田区")), 1);
    EXPECT_EQ(AddAddressRow(rows, QStringLiteral("13103"), QStringLiteral("中央区")), 2);
    // No empty row is left by now, so the address is appended as a fourth row at index 3.
    EXPECT_EQ(AddAddressRow(rows, QStringLiteral("13104"), QStringLiteral("港区")), 3);
    EXPECT_FALSE(DeleteAddressRow(rows, -1));
    while (rows.size() > 2)
        ASSERT_TRUE(DeleteAddressRow(rows, 0));
    // With two rows left, deleting still succeeds but the grid does not shrink below two.
    ASSERT_TRUE(DeleteAddressRow(rows, 0));
    EXPECT_EQ(rows.size(), 2);
}

TEST(LayoutManagementRules, NewSheetsComeFromTheTemplateOrTheDefaults)
{
    DesignerState state;
    label::test::FillFullLayout(state);
    // The full layout is saved to a scratch folder to serve as the template for the new sheets
    // below.
    const QString templatePath = dt::test::NewScratchFolder() + QStringLiteral("/Tempstl.tvd");
    ASSERT_TRUE(SaveLayoutFile(state, templatePath).ok());
    const QString third = state.LayoutSheets.Item(3)->Name();

    DesignerState open;
    open.LayoutSheets.Add(nullptr, 0, QStringLiteral("レイアウト1"), QStringLiteral("レイアウト1"));
    open.LayoutSheets.Add(nullptr, 0, QStringLiteral("レイアウト2"), QStringLiteral("レイアウト2"));
    // Two numbered names are already taken, so the next free one ends in 3.
    EXPECT_EQ(open.LayoutSheets.CreateName(), QStringLiteral("レイアウト3"));
    EXPECT_EQ(LayoutNameRefusal(open.LayoutSheets, QStringLiteral("レイアウト1")),
              QStringLiteral("レイアウト1") + kLayoutNameExistsSuffix);
    // Pages and size come from the template's third sheet for this type. Name, type and margin
    // come from the arguments, and the print position is set to the standard one.
    auto mo = AddNewLayoutSheet(open, templatePath, QStringLiteral("MO"), kSheetMoSeal, QStringLiteral("メモ"), CPoint{10, 20});
    ASSERT_NE(mo, nullptr);
    EXPECT_EQ(mo->DPages().Count(), state.LayoutSheets.Item(3)->DPages().Count());
    EXPECT_EQ(mo->SIZE(), state.LayoutSheets.Item(3)->SIZE());
    EXPECT_EQ(mo->Name(), QStringLiteral("MO"));
    EXPECT_EQ(mo->shType(), kSheetMoSeal);
    EXPECT_EQ(mo->PosName(), kStandardPrintPositionName);
    EXPECT_EQ(mo->Margin(), (CPoint{10, 20}));
    EXPECT_EQ(open.LayoutSheets.Item(3), mo);
    EXPECT_TRUE(open.LayoutChanged);
    EXPECT_NE(third, QStringLiteral("MO"));

    // Without the template the sheet starts from the defaults, not from the earlier read.
    auto plain = AddNewLayoutSheet(open, templatePath + QStringLiteral(".missing"), QStringLiteral("P"), kSheetCdSeal,
                                   QString(), CPoint{});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->SIZE(), CDesignSheet().SIZE());
    EXPECT_EQ(plain->DPages().Item(1)->Labels().Count(), 0);
    EXPECT_EQ(plain->shType(), kSheetCdSeal);

    // Loading for import only makes the file's sheets available by name and adds none to the list.
    // It has to come before AddImportedSheet, which picks one of them.
    ASSERT_TRUE(LoadSheetsForImport(open, templatePath).ok());
    auto imported = AddImportedSheet(open, state.LayoutSheets.Item(1)->Name(), QStringLiteral("I"), kSheetCaseSeal,
                                     QStringLiteral("c"));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->PrtMode(), state.LayoutSheets.Item(1)->PrtMode());
    EXPECT_EQ(imported->shType(), kSheetCaseSeal);
    const auto rows = LayoutListRows(open.LayoutSheets);
    // Two initial sheets, the two new ones and the imported one make five. These rows count from
    // 0, so rows[2] is the sheet at Item(3).
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].Icon, QStringLiteral("mo"));
    EXPECT_EQ(rows[4].Icon, QStringLiteral("case"));
    EXPECT_EQ(rows[2].Comment, QStringLiteral("メモ"));

    // The flag is cleared because the earlier additions set it; otherwise the last check would
    // pass without the delete.
    open.LayoutChanged = false;
    // The sheet is called "MO", so deleting by name ignores case too.
    DeleteLayoutSheet(open, QStringLiteral("mo"));
    EXPECT_EQ(open.LayoutSheets.Count(), 4);
    EXPECT_TRUE(open.LayoutChanged);
}

} // namespace
