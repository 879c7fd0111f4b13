// The property window beside the real designer window: it shows what the canvas has current and
// follows every change of it, and its edits reach the canvas, the toolbar and the layout.
#include "label/forms/CanvasFixture.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/DesignerFixture.h"
#include "label/forms/frmProperty.h"
#include "label/model/frmPropertyModel.h"
#include "common/basMoveForm.h"
#include "common/basRegCtrl2.h"
#include "label/LayoutFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/Waits.h"
#include "label/forms/frmPreviewSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QWindow>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

using label::test::DesignerWindow;

class PropertyWindow : public label::test::CanvasWindow
{
protected:
    // The window opened by its command, as the user opens it.
    frmProperty *openProperties()
    {
        trigger("IDM_MNUVIEWPRO");
        frmProperty *property = PropertyWindowOf(*window);
        EXPECT_NE(property, nullptr);
        return property;
    }
    QString value(frmProperty *property, const char *code) const
    {
        const int row = property->RowOf(QString::fromLatin1(code));
        return row < 0 ? QStringLiteral("(no row)") : property->faProperty()->item(row, 2)->text();
    }
    // The value cell edited as the user does: two clicks, the text, Enter.
    bool edit(frmProperty *property, const char *code, const QString &text)
    {
        if (!openEditor(property, code))
            return false;
        property->TypeIntoEditor(text);
        return property->CommitEdit();
    }
    // The value cell's editor opened with two clicks and left as it came with Enter.
    bool openAndLeave(frmProperty *property, const char *code)
    {
        return openEditor(property, code) && property->CommitEdit();
    }

private:
    bool openEditor(frmProperty *property, const char *code)
    {
        const int row = property->RowOf(QString::fromLatin1(code));
        EXPECT_GE(row, 0) << code;
        property->faProperty()->setCurrentCell(row, 2);
        property->ClickValue(row);
        property->ClickValue(row);
        EXPECT_NE(property->Editor(), nullptr) << code;
        return property->Editor() != nullptr;
    }
};

TEST_F(PropertyWindow, ShowsWhatTheCanvasHasCurrentAndFollowsEveryChange)
{
    auto label = addLabel(1000, 1000, 3000, 1500, QStringLiteral("表題"));
    auto box = addBox(4000, 1000, 6000, 3000);
    auto line = addLine(1134, 5000, 4536, 5000);
    open();
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(state.PropertyWindowShown);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    EXPECT_EQ(value(property, "ID0001"), QStringLiteral("S"));

    struct Step
    {
        double x, y;
        Qt::KeyboardModifiers mods;
        const char *caption;
        const char *code;
        const char *text;
    };
    const Step steps[] = {
        {2000, 1200, {}, "ラベルのプロパティ", "ID0102", "表題"},
        {4010, 2000, {}, "四角のプロパティ", "ID0103", "7.055"},
        {2000, 5000, {}, "線のプロパティ", "ID0303", "8.000"},
        {8000, 7000, {}, "シートのプロパティ", "ID0011", "17.637"}, // empty canvas: the sheet
        {2000, 1200, {}, "ラベルのプロパティ", "ID0103", "1.764"},
        {4010, 2000, Qt::ShiftModifier, "四角のプロパティ", "ID0103", "7.055"}, // added: it is current
        {4010, 2000, Qt::ShiftModifier, "ラベルのプロパティ", "ID0102", "表題"}, // removed: the first left is
    };
    for (const Step &s : steps) {
        click(s.x, s.y, s.mods);
        EXPECT_EQ(property->windowTitle(), QString::fromUtf8(s.caption)) << s.x << "," << s.y;
        EXPECT_EQ(value(property, s.code), QString::fromUtf8(s.text)) << s.code;
    }
    EXPECT_TRUE(label->Selected());
    EXPECT_FALSE(box->Selected());
    EXPECT_FALSE(line->Selected());

    // A drag moves the label by 1 cm: its row follows.
    drag(2000, 1200, 2567, 1200);
    EXPECT_EQ(label->Left(), 1567);
    EXPECT_EQ(value(property, "ID0103"), QStringLiteral("2.764"));
    // The arrow key's step too.
    key(Qt::Key_Down);
    EXPECT_EQ(value(property, "ID0104"), QString::number((label->Top()) / 567.0, 'f', 3));
    // Text typed over the label on the canvas shows in its row once the typing ends.
    trigger("IDM_MNUFMTLABEL");
    click(2600, label->Top() + 200);
    ASSERT_TRUE(window->txtLabelEdit()->isVisible());
    window->txtLabelEdit()->setPlainText(QStringLiteral("直接"));
    EXPECT_EQ(value(property, "ID0102"), QStringLiteral("表題"));
    key(window->txtLabelEdit(), Qt::Key_Return);
    EXPECT_EQ(value(property, "ID0102"), QStringLiteral("直接"));
    trigger("IDM_MNUFMTLABEL");
    // Select all makes the first element current; Delete leaves the sheet.
    window->runCommand(QStringLiteral("IDM_MNUEDITALL"));
    EXPECT_NE(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    key(Qt::Key_Delete);
    EXPECT_EQ(page->Labels().Count() + page->Squares().Count() + page->Lines().Count(), 0);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    // Undone, the elements are back and current again.
    trigger("IDM_MNUEDITUNDO");
    EXPECT_NE(property->windowTitle(), QStringLiteral("シートのプロパティ"));

    // Closed, the window no longer follows; the canvas goes on alone.
    property->close();
    EXPECT_FALSE(state.PropertyWindowShown);
    click(8000, 7000);
    EXPECT_EQ(PropertyWindowOf(*window), nullptr);
    state.LayoutChanged = false;
}

TEST_F(PropertyWindow, EditsReachTheSelectedElementsTheToolbarAndTheCanvas)
{
    auto a = addLabel(1000, 1000, 3000, 1500);
    a->Font().setSIZE(20);
    auto b = addLabel(1000, 2000, 3000, 2500);
    b->Font().setSIZE(9);
    auto box = addBox(4000, 1000, 6000, 3000);
    open();
    click(2000, 1200);
    click(2000, 2200, Qt::ShiftModifier);
    click(2000, 1200, Qt::ControlModifier); // the first label current again, both selected
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->windowTitle(), QStringLiteral("ラベルのプロパティ"));
    EXPECT_EQ(value(property, "ID0113"), QStringLiteral("20"));
    EXPECT_EQ(window->fontSizeBox()->currentText(), QStringLiteral("20"));

    // The font size reaches both selected labels and the toolbar's font tools.
    EXPECT_TRUE(edit(property, "ID0113", QStringLiteral("30")));
    EXPECT_FLOAT_EQ(a->Font().SIZE(), 30.0f);
    EXPECT_FLOAT_EQ(b->Font().SIZE(), 30.0f);
    EXPECT_EQ(window->fontSizeBox()->currentText(), QStringLiteral("30"));
    EXPECT_TRUE(edit(property, "ID0114", QStringLiteral("1 - する")));
    EXPECT_TRUE(window->command(QStringLiteral("IDM_BOLD"))->isChecked());
    EXPECT_TRUE(state.LayoutChanged);

    // A place typed in centimetres moves the selection; the position field and the frame follow.
    EXPECT_TRUE(edit(property, "ID0103", QStringLiteral("2")));
    EXPECT_EQ(a->Left(), 1134);
    EXPECT_EQ(b->Left(), 1134);
    EXPECT_EQ(window->positionField(0)->text(), QStringLiteral("2.000"));
    EXPECT_EQ(window->canvas().SelCtrlRgn().Left, 1134);
    EXPECT_EQ(value(property, "ID0103"), QStringLiteral("2.000"));
    // The unselected box is left alone.
    EXPECT_EQ(box->Left(), 4000);

    // The toolbar's font tools change the rows the window shows.
    window->command(QStringLiteral("IDM_ITALIC"))->trigger();
    EXPECT_EQ(value(property, "ID0115"), QStringLiteral("1 - する"));
    window->fontSizeBox()->setCurrentText(QStringLiteral("500"));
    emit window->fontSizeBox()->lineEdit()->returnPressed();
    EXPECT_EQ(value(property, "ID0113"), QStringLiteral("400"));

    // A press on the canvas validates an open edit for the selection it was typed for first.
    const int text = property->RowOf(QStringLiteral("ID0102"));
    property->BeginEdit(text);
    ASSERT_NE(property->Editor(), nullptr);
    property->TypeIntoEditor(QStringLiteral("新しい題"));
    click(4010, 2000);
    EXPECT_EQ(a->Text(), QStringLiteral("新しい題"));
    EXPECT_EQ(b->Text(), QStringLiteral("新しい題"));
    EXPECT_EQ(property->windowTitle(), QStringLiteral("四角のプロパティ"));
    EXPECT_EQ(property->Editor(), nullptr);
    // A value refused there keeps its editor open with what was typed, and the press selects nothing.
    property->BeginEdit(property->RowOf(QStringLiteral("ID0103")));
    ASSERT_NE(property->Editor(), nullptr);
    property->TypeIntoEditor(QStringLiteral("abc"));
    {
        ui::ScriptedAnswerer answers;
        click(2000, 1200);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("数値を入力してください。"));
    }
    EXPECT_TRUE(box->Selected());
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(property->windowTitle(), QStringLiteral("四角のプロパティ"));
    auto *typed = qobject_cast<QLineEdit *>(property->Editor());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->text(), QStringLiteral("abc"));
    EXPECT_EQ(box->Left(), 4000);
    property->CancelEdit();
    state.LayoutChanged = false;
}

TEST_F(PropertyWindow, APlaceOrSizeThatIsNoNumberIsRefusedAsNoNumber)
{
    auto label = addLabel(1000, 1000, 3000, 1500);
    auto line = addLine(1134, 5000, 4536, 5000);
    open();
    struct Case
    {
        double x, y;
        const char *code;
        const char *typed;
        const char *message;
    };
    const Case cases[] = {
        {2000, 1200, "ID0103", "abc", "数値を入力してください。"},
        {2000, 1200, "ID0106", "", "数値を入力してください。"},
        {2000, 5000, "ID0301", "x1", "数値を入力してください。"},
        {2000, 5000, "ID0304", "-", "数値を入力してください。"},
        // A number is still refused when it leaves the sheet.
        {2000, 1200, "ID0103", "0", "シートをはみ出すコントロールがあるので変更できません"},
    };
    for (const Case &c : cases) {
        click(c.x, c.y);
        frmProperty *property = openProperties();
        ASSERT_NE(property, nullptr);
        ui::ScriptedAnswerer answers;
        EXPECT_FALSE(edit(property, c.code, QString::fromUtf8(c.typed))) << c.code << " " << c.typed;
        ASSERT_EQ(answers.messages.size(), 1) << c.code;
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf8(c.message)) << c.code << " " << c.typed;
        property->CancelEdit();
    }
    EXPECT_EQ((dwRECT{label->Left(), label->Top(), label->Right(), label->Bottom()}), (dwRECT{1000, 1000, 3000, 1500}));
    EXPECT_EQ((dwRECT{line->X1(), line->Y1(), line->x2(), line->y2()}), (dwRECT{1134, 5000, 4536, 5000}));
    // A text that begins with a number is read by it, as before.
    click(2000, 1200);
    EXPECT_TRUE(edit(openProperties(), "ID0103", QStringLiteral("2cm")));
    EXPECT_EQ(label->Left(), 1134);
}

// The face Qt draws a family name with. fontconfig names the IPA faces in the locale's language
// ("IPA明朝" under ja_JP, "IPAMincho" in C), so a face is compared by what it resolves to.
QString Face(const QString &family)
{
    return QFontInfo(QFont(family)).family();
}

// The font box's entry for a face, by whichever name the list holds it; -1 when none.
int EntryOfFace(const QComboBox *box, const QString &family)
{
    for (int i = 0; i < box->count(); ++i)
        if (Face(box->itemText(i)) == Face(family))
            return i;
    return -1;
}

// Run under C and under ja_JP.UTF-8: the box and the font row name the face each element is drawn with,
// whatever name the locale gives it, and a face picked there is stored under the Windows name it
// stands for.
TEST_F(PropertyWindow, FontsShowAsTheFaceTheyAreDrawnWithUnderAnyLocaleAndAreKeptAsTheLayoutNamesThem)
{
    struct Case
    {
        const char *stored, *drawn;
        int y;
    };
    // A layout also keeps the name a face had under another locale ("IPA明朝" from a Japanese desktop).
    const Case cases[] = {{"ＭＳ 明朝", "IPAMincho", 1000},
                          {"MS UI Gothic", "IPAPGothic", 2000},
                          {"IPA明朝", "IPAMincho", 3000},
                          {"IPAGothic", "IPAGothic", 4000},
                          {"ＭＳ ゴシック", "IPAGothic", 5000}};
    std::vector<std::shared_ptr<CLabelPrintStyle>> labels;
    for (const Case &c : cases) {
        labels.push_back(addLabel(1000, c.y, 3000, c.y + 500, QString::fromUtf8(c.stored)));
        labels.back()->Font().setName(QString::fromUtf8(c.stored));
    }
    open();
    QComboBox *box = window->fontBox();
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("IPAMincho")));
    // With nothing selected the box names the face new labels get (ＭＳ 明朝), never the list's first.
    EXPECT_EQ(Face(box->currentText()), Face(QStringLiteral("IPAMincho")));
    EXPECT_NE(box->currentIndex(), 0);
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        click(2000, c.y + 200);
        ASSERT_TRUE(labels[i]->Selected()) << c.stored;
        EXPECT_EQ(Face(box->currentText()), Face(QString::fromUtf8(c.drawn))) << c.stored;
        EXPECT_NE(box->currentIndex(), 0) << c.stored;
        // The font row shows the face as the box lists it; opening its list and leaving it as it came
        // changes nothing.
        const QString shown = value(property, "ID0112");
        EXPECT_EQ(shown, box->currentText()) << c.stored;
        EXPECT_TRUE(openAndLeave(property, "ID0112")) << c.stored;
        EXPECT_EQ(labels[i]->Font().Name(), QString::fromUtf8(c.stored));
    }

    // Typing over a label on the canvas shows its face.
    trigger("IDM_MNUFMTLABEL");
    click(2000, 1200);
    click(2000, 1200);
    ASSERT_TRUE(window->txtLabelEdit()->isVisible());
    EXPECT_EQ(QFontInfo(window->txtLabelEdit()->font()).family(), Face(QStringLiteral("IPAMincho")));
    key(window->txtLabelEdit(), Qt::Key_Return);
    trigger("IDM_MNUFMTLABEL");

    // A face picked in the box, or in the font row, is stored under the Windows name it stands for.
    click(2000, 2200);
    const int gothic = EntryOfFace(box, QStringLiteral("IPAGothic"));
    ASSERT_GE(gothic, 0);
    box->setCurrentIndex(gothic);
    emit box->activated(gothic);
    EXPECT_EQ(labels[1]->Font().Name(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(value(property, "ID0112"), box->itemText(gothic));
    click(2000, 3200);
    EXPECT_TRUE(edit(property, "ID0112", box->itemText(EntryOfFace(box, QStringLiteral("IPAPMincho")))));
    EXPECT_EQ(labels[2]->Font().Name(), QStringLiteral("ＭＳ Ｐ明朝"));
    EXPECT_EQ(labels[0]->Font().Name(), QStringLiteral("ＭＳ 明朝"));
    state.LayoutChanged = false;
}

// A face the system lacks is drawn with another; the box stays where it was and the font row keeps the
// name, also when its list is opened and left.
TEST_F(PropertyWindow, AFaceNotInstalledLeavesTheBoxAndKeepsItsName)
{
    auto gothic = addLabel(1000, 1000, 3000, 1500, QStringLiteral("G"));
    gothic->Font().setName(QStringLiteral("ＭＳ ゴシック"));
    auto missing = addLabel(1000, 2000, 3000, 2500, QStringLiteral("M"));
    missing->Font().setName(QStringLiteral("Dovetrace Nonexistent Face"));
    ASSERT_FALSE(QFontDatabase::hasFamily(missing->Font().Name()));
    open();
    QComboBox *box = window->fontBox();
    click(2000, 1200);
    const int before = box->currentIndex();
    click(2000, 2200);
    EXPECT_EQ(box->currentIndex(), before);
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(value(property, "ID0112"), missing->Font().Name());
    state.LayoutChanged = false;
    EXPECT_TRUE(openAndLeave(property, "ID0112"));
    EXPECT_EQ(missing->Font().Name(), QStringLiteral("Dovetrace Nonexistent Face"));
    EXPECT_FALSE(state.LayoutChanged);
}

TEST_F(PropertyWindow, RenamingTheSheetShowsItsNameRowAndTheCanvasKeepsEditingIt)
{
    auto a = addLabel(1000, 1000, 3000, 1500);
    open();
    click(2000, 1200);
    ASSERT_TRUE(a->Selected());
    trigger("IDM_MNUEDITSHEET");
    frmProperty *property = PropertyWindowOf(*window);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    EXPECT_FALSE(a->Selected());
    ASSERT_NE(property->Editor(), nullptr);
    property->TypeIntoEditor(QStringLiteral("表面"));
    EXPECT_TRUE(property->CommitEdit());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　表面]"));
    EXPECT_EQ(state.CurrentSheetName, QStringLiteral("表面"));
    // The canvas still edits the renamed sheet.
    click(2000, 1200);
    EXPECT_TRUE(a->Selected());
    EXPECT_EQ(property->windowTitle(), QStringLiteral("ラベルのプロパティ"));
    drag(2000, 1200, 2567, 1200);
    EXPECT_EQ(a->Left(), 1567);
    state.LayoutChanged = false;
}

TEST_F(PropertyWindow, ClosingTheDesignerClosesThePropertyWindowAndKeepsItsPlacement)
{
    addLabel(1000, 1000, 3000, 1500);
    open();
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    SetFormRectTwips(property, TwipsRect{1500, 1200, 4200, 6000});
    const TwipsRect placed = FormRectTwips(property);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(state.PropertyWindowShown);
    const QString section = QStringLiteral("Label\\Property");
    EXPECT_EQ(GetRegistryValue(kLabelEditorKey, section, QStringLiteral("left"), -1).toDouble(), placed.left);
    EXPECT_EQ(GetRegistryValue(kLabelEditorKey, section, QStringLiteral("width"), -1).toDouble(), placed.width);
}

// The window's size is kept as its outer size, frame included, and given back as that: closing and
// opening it again and again leaves it as it was.
TEST_F(PropertyWindow, KeepsItsOuterSizeFromOneOpeningToTheNext)
{
    open();
    const QString section = QStringLiteral("Label\\Property");
    const auto stored = [&] {
        return QSizeF(GetRegistryValue(kLabelEditorKey, section, QStringLiteral("width"), -1).toDouble(),
                      GetRegistryValue(kLabelEditorKey, section, QStringLiteral("height"), -1).toDouble());
    };
    QSizeF first;
    for (int opening = 0; opening < 4; ++opening) {
        frmProperty *property = openProperties();
        ASSERT_NE(property, nullptr);
        ASSERT_TRUE(dt::test::WaitFor([&] { return property->windowHandle() && property->windowHandle()->isExposed(); }));
        const QSize frame = property->frameGeometry().size() - property->geometry().size();
        property->close();
        ASSERT_TRUE(dt::test::WaitFor([&] { return PropertyWindowOf(*window) == nullptr; }));
        if (opening == 0) {
            first = stored();
            // The first opening is the window's own 3700 x 6800 twips, to the pixel.
            EXPECT_NEAR(first.width(), 3700, PixelsToTwipsX(1)) << "frame " << frame.width() << "x" << frame.height();
            EXPECT_NEAR(first.height(), 6800, PixelsToTwipsY(1));
        } else
            EXPECT_EQ(stored(), first) << "opening " << opening << ": " << stored().width() << "x" << stored().height()
                                       << ", frame " << frame.width() << "x" << frame.height();
    }
}

// The property window steps aside with the designer while the preview is up and comes back above it,
// and its command brings the open window forward and gives it the keyboard.
TEST_F(PropertyWindow, ComesBackAboveTheDesignerAfterThePreviewAndItsCommandBringsItForward)
{
    ui::ScriptedAnswerer answers;
    addLabel(1000, 1000, 3000, 1500);
    open();
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(dt::test::WaitFor([&] { return property->windowHandle() && property->windowHandle()->isExposed(); }));
    // Over the middle of the designer, so that one of the two is seen there.
    property->move(window->geometry().center() - QPoint(property->width() / 2, property->height() / 2));
    // Which window is seen there is the X server's to tell; the offscreen platform keeps no stacking.
    const bool stacked = QGuiApplication::platformName() == u"xcb";
    const auto onTop = [&](QWidget *w) {
        return w->isVisible() && (!stacked || QApplication::topLevelAt(property->geometry().center()) == w);
    };
    ASSERT_TRUE(dt::test::WaitFor([&] { return onTop(property); }));

    trigger("IDM_MNUFILEPREV");
    ASSERT_NE(window->preview(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(property->isVisible());
    window->preview()->close();
    ASSERT_TRUE(dt::test::WaitFor([&] { return window->preview() == nullptr && window->isVisible(); }));
    EXPECT_TRUE(dt::test::WaitFor([&] { return onTop(property); }));
    EXPECT_EQ(PropertyWindowOf(*window), property);
    EXPECT_EQ(property->parentWidget(), window.get());
    EXPECT_EQ(property->windowType(), Qt::Tool);

    // The designer brought over it; the command brings the property window back.
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(dt::test::WaitFor([&] { return onTop(window.get()) && window->isActiveWindow(); }));
    trigger("IDM_MNUVIEWPRO");
    EXPECT_EQ(PropertyWindowOf(*window), property);
    EXPECT_TRUE(dt::test::WaitFor([&] { return onTop(property) && property->isActiveWindow(); }));
}

// The designer over a project's disc label with the property window beside it, one picture for each
// kind of element made current on the canvas, and the two windows as the user sees them together.
TEST_F(DesignerWindow, PropertyWindowPhotographs)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    ASSERT_TRUE(window->SheetShown());
    window->showNormal();
    window->setGeometry(0, 0, 1100, 760);
    const auto page = DesignerCurrentPage(*window);
    ASSERT_NE(page, nullptr);
    window->canvas().SelectElement(page->Datas().Item(1));
    window->runCommand(QStringLiteral("IDM_MNUVIEWPRO"));
    frmProperty *property = PropertyWindowOf(*window);
    ASSERT_NE(property, nullptr);
    property->setGeometry(1100 - 300, 120, 280, 560);

    auto together = [&](const QString &name) {
        dt::test::Photograph(window, name + QStringLiteral("-designer"));
        dt::test::Photograph(property, name + QStringLiteral("-property"));
        QImage both = window->grab().toImage();
        QPainter painter(&both);
        const QPixmap side = property->grab();
        const QPoint at = property->geometry().topLeft() - window->geometry().topLeft();
        painter.fillRect(QRect(at, side.size()).adjusted(-2, -2, 2, 2), Qt::darkGray);
        painter.drawPixmap(at, side);
        painter.end();
        EXPECT_TRUE(both.save(QDir(dt::test::ScreenshotFolder()).filePath(name + QStringLiteral(".png"))));
    };
    together(QStringLiteral("label-designer-property-data"));
    if (page->Labels().Count() > 0) {
        window->canvas().SelectElement(page->Labels().Item(1));
        together(QStringLiteral("label-designer-property-label"));
    }
    if (page->Lines().Count() > 0) {
        window->canvas().SelectElement(page->Lines().Item(1));
        together(QStringLiteral("label-designer-property-line"));
    }
    window->canvas().MakeSheetCurrent();
    together(QStringLiteral("label-designer-property-sheet"));
    design->state().LayoutChanged = false;
}

} // namespace
