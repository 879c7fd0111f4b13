// The property window beside the designer on an X server, with real keys and clicks: a list editor
// opens its list and keeps it open until a pick, and after a message box of the window the user's
// next keys go back to the cell they were typing into, never to the canvas.
#include "label/forms/CanvasFixture.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/frmProperty.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QTableWidget>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

class PropertyWindowRealKeys : public label::test::CanvasWindow
{
protected:
    void SetUp() override
    {
        CanvasWindow::SetUp();
        QString why;
        if (!dt::test::RealInputAvailable(&why))
            GTEST_SKIP() << why.toStdString();
    }

    // The designer and the property window side by side, the property window active.
    frmProperty *openProperties()
    {
        window->showNormal();
        window->setGeometry(20, 40, 900, 700);
        trigger("IDM_MNUVIEWPRO");
        frmProperty *property = PropertyWindowOf(*window);
        EXPECT_NE(property, nullptr);
        if (!property)
            return nullptr;
        property->setGeometry(960, 40, 320, 600);
        dt::test::SettleWindowSystem();
        EXPECT_TRUE(dt::test::FocusForRealInput(property->faProperty()));
        return property;
    }
    QString value(frmProperty *property, const char *code) const
    {
        return property->faProperty()->item(property->RowOf(QString::fromLatin1(code)), 2)->text();
    }
    // Two clicks on a value cell, a few pixels apart so that they stay two clicks and make no
    // double click.
    static void clickTwice(QTableWidget *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        const int apart = QGuiApplication::styleHints()->mouseDoubleClickDistance() + 4;
        dt::test::RealClick(grid->viewport(), cell.center() - QPoint(apart / 2, 0));
        dt::test::RealClick(grid->viewport(), cell.center() + QPoint(apart - apart / 2, 0));
    }
    // The value cell's editor opened as the user opens it: two clicks on the cell.
    QWidget *openEditor(frmProperty *property, const char *code)
    {
        QTableWidget *grid = property->faProperty();
        const int row = property->RowOf(QString::fromLatin1(code));
        EXPECT_GE(row, 0) << code;
        if (row < 0)
            return nullptr;
        clickTwice(grid, row);
        QWidget *editor = nullptr;
        EXPECT_TRUE(dt::test::WaitFor([&] {
            editor = property->Editor();
            return editor && (editor->hasFocus() || (editor->focusProxy() && editor->focusProxy()->hasFocus()));
        })) << code;
        return editor;
    }
};

// How the user opens a list: F4, Alt+Down or a click on its arrow.
void OpenList(QComboBox *combo, const char *how)
{
    if (QByteArray(how) == "arrow") {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        dt::test::RealClick(combo, arrow.center());
    } else {
        dt::test::RealKeys({QString::fromLatin1(how)});
    }
}

TEST_F(PropertyWindowRealKeys, AListOpensAndStaysOpenUntilAPickWhichIsApplied)
{
    auto label = addLabel(1000, 1000, 3000, 1500);
    label->Font().setBold(false);
    label->Font().setSIZE(9);
    open();
    click(2000, 1200);
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(value(property, "ID0114"), QStringLiteral("0 - しない"));

    struct Case
    {
        const char *code;
        const char *how;
        const char *move;   // the key that moves to the entry picked with Enter
        const char *picked; // the value then
    };
    const Case cases[] = {
        {"ID0114", "F4", "Down", "1 - する"},
        {"ID0108", "alt+Down", nullptr, nullptr},
        {"ID0114", "arrow", "Up", "0 - しない"},
        {"ID0113", "F4", "Down", "10"}, // a list the user may also type into
        {"ID0113", "arrow", "Down", "11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.how);
        state.LayoutChanged = false;
        const QString before = value(property, c.code);
        QPointer<QComboBox> combo = qobject_cast<QComboBox *>(openEditor(property, c.code));
        ASSERT_NE(combo, nullptr);

        // Opened and closed again without a pick: the editor stays with the value it had, nothing changed.
        OpenList(combo, c.how);
        ASSERT_TRUE(dt::test::WaitFor([&] { return combo && combo->view()->isVisible(); }));
        EXPECT_EQ(property->Editor(), combo.data());
        dt::test::RealKeys({QStringLiteral("Escape")});
        ASSERT_TRUE(dt::test::WaitFor([&] { return !combo || !combo->view()->isVisible(); }));
        EXPECT_EQ(property->Editor(), combo.data());
        EXPECT_FALSE(state.LayoutChanged);
        EXPECT_EQ(value(property, c.code), before);
        if (!c.picked) {
            // Left with Enter, as it came: still nothing changed.
            dt::test::RealKeys({QStringLiteral("Return")});
            EXPECT_TRUE(dt::test::WaitFor([&] { return property->Editor() == nullptr; }));
            EXPECT_FALSE(state.LayoutChanged);
            continue;
        }

        // Opened again, another entry picked: it is applied and the editor closes.
        OpenList(combo, c.how);
        ASSERT_TRUE(dt::test::WaitFor([&] { return combo && combo->view()->isVisible(); }));
        dt::test::RealKeys({QString::fromLatin1(c.move), QStringLiteral("Return")});
        EXPECT_TRUE(dt::test::WaitFor([&] { return property->Editor() == nullptr; }));
        EXPECT_EQ(value(property, c.code), QString::fromUtf8(c.picked));
        EXPECT_TRUE(state.LayoutChanged);
    }
    EXPECT_FLOAT_EQ(label->Font().SIZE(), 11.0f);
    EXPECT_FALSE(label->Font().Bold());
    state.LayoutChanged = false;
}

// Each message box of the property window's edits, answered with the real mouse: the property window
// is active again with the cell's editor (or its grid) focused, so Delete stays in the window.
TEST_F(PropertyWindowRealKeys, AfterAMessageTheKeysGoBackToTheCellNotToTheCanvas)
{
    auto label = addLabel(1000, 1000, 3000, 1500);
    auto data = page->Datas().Add();
    data->setLeft(1000), data->setTop(3000), data->setRight(3000), data->setBottom(3500);
    open();
    ui::Answerer *previous = &ui::answerer();
    ui::setAnswerer(nullptr); // the boxes come up as windows of their own
    struct Restore
    {
        ui::Answerer *previous;
        ~Restore() { ui::setAnswerer(previous); }
    } restore{previous};
    click(2000, 1200);
    frmProperty *property = openProperties();
    ASSERT_NE(property, nullptr);

    struct Case
    {
        double y;          // the element made current on the canvas
        const char *code;
        const char *typed; // none: the row is read only and opens no editor
        const char *message;
    };
    const Case cases[] = {
        {1200, "ID0103", "abc", "数値を入力してください。"},
        {1200, "ID0113", "x", "型が一致しません。"},
        {3200, "ID0203", nullptr, "このプロパティは参照専用です。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        click(2000, c.y);
        ASSERT_TRUE(dt::test::FocusForRealInput(property->faProperty()));
        QStringList seen;
        dt::test::ModalAnswers modal;
        modal.then([&seen](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QAbstractButton *ok = box ? box->buttons().value(0) : nullptr;
            if (!ok)
                return;
            seen << box->text();
            // A window manager places the box once it maps it: the click waits for the box where it stays.
            if (!dt::test::ShowActive(box)) {
                ADD_FAILURE() << "the message box did not become active";
                box->reject();
                return;
            }
            dt::test::RealClick(ok, ok->rect().center());
        });
        QTableWidget *grid = property->faProperty();
        clickTwice(grid, property->RowOf(QString::fromLatin1(c.code)));
        if (c.typed) {
            ASSERT_TRUE(dt::test::WaitFor([&] { return property->Editor() != nullptr; }));
            dt::test::RealKeys({QStringLiteral("ctrl+a")});
            dt::test::RealType(QString::fromUtf8(c.typed));
            dt::test::RealKeys({QStringLiteral("Return")});
        }
        ASSERT_TRUE(dt::test::WaitFor([&] { return modal.done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(c.message)});

        QWidget *editor = property->Editor();
        EXPECT_EQ(editor != nullptr, c.typed != nullptr);
        QWidget *keys = editor ? editor : grid;
        EXPECT_TRUE(dt::test::ActiveForRealInput(keys))
            << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
            << ", focus: " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        dt::test::RealKeys({QStringLiteral("Delete")});
        EXPECT_EQ(page->Labels().Count(), 1);
        EXPECT_EQ(page->Datas().Count(), 1);
        if (editor) {
            dt::test::RealKeys({QStringLiteral("Escape")});
            EXPECT_TRUE(dt::test::WaitFor([&] { return property->Editor() == nullptr; }));
        }
    }
    EXPECT_EQ(label->Left(), 1000);
    state.LayoutChanged = false;
}

} // namespace
