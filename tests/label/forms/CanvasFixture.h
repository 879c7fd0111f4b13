// The designer window over a small sheet made by the test, and the pointer and key input a user
// gives its canvas, in page twips at the window's zoom.
#pragma once

#include "label/forms/DesignCanvas.h"
#include "label/forms/frmDesign.h"
#include "label/model/DesignerState.h"

#include "common/basScreen.h"
#include "common/mdlUserData.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace dt::label::test {

// SetUp makes an empty sheet with one page, and a test puts its elements there before calling
// open(), which builds the window over the shared state. The pointer and key methods then send Qt
// events straight to the window's widgets; delivery is synchronous, so a test can check the
// elements or the undo file on the next line.
class CanvasWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("reg")));
        // A record left by an earlier test would otherwise be taken for one written by this test.
        QFile::remove(GetUserDataFolder() + QStringLiteral("/Undo.und"));
        LoadDesignerOptions(state);
        sheet = state.LayoutSheets.Add(nullptr, 0, QStringLiteral("S"), QStringLiteral("S"));
        sheet->SIZE() = {10000, 8000};
        page = sheet->DPages().Item(1).get();
    }

    void TearDown() override
    {
        // The window holds on to state and may still use the registry, so it goes before the
        // folder is reset.
        window.reset();
        registry::SetFolder(QString());
    }

    // Takes edges, not a size: 1000, 1000, 3000, 1500 is 2000 wide and 500 high. The pointer
    // returned is the page's own element, so later edits show through it.
    std::shared_ptr<CLabelPrintStyle> addLabel(int l, int t, int r, int b, const QString &text = QStringLiteral("L"))
    {
        auto e = page->Labels().Add();
        e->setLeft(l), e->setTop(t), e->setRight(r), e->setBottom(b), e->setText(text);
        return e;
    }
    std::shared_ptr<CSquarePrintStyle> addBox(int l, int t, int r, int b)
    {
        auto e = page->Squares().Add();
        e->setLeft(l), e->setTop(t), e->setRight(r), e->setBottom(b);
        return e;
    }
    std::shared_ptr<CLinePrintStyle> addLine(int x1, int y1, int x2, int y2)
    {
        auto e = page->Lines().Add();
        e->Move(x1, y1, x2, y2);
        return e;
    }

    // The window shown with the sheet open, the lock released (so that drags move).
    void open()
    {
        ui::ScriptedAnswerer none;
        window = std::make_unique<frmDesign>(state);
        window->show();
        QCoreApplication::processEvents();
        state.CurrentSheetName = QStringLiteral("S");
        window->OpenSheetInDesigner();
        // The command toggles the lock, so a second trigger in a test locks the controls again.
        trigger("IDM_MNUFMTROCK");
        // A failed ASSERT leaves only this method; the calling test runs on.
        ASSERT_FALSE(window->canvas().ControlsLocked());
    }

    void trigger(const char *key)
    {
        QAction *action = window->command(QString::fromLatin1(key));
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }
    bool enabled(const char *key) const { return window->command(QString::fromLatin1(key))->isEnabled(); }

    QPointF at(double x, double y) const
    {
        // The zoom is read at each call, so page positions stay valid after it changes. At 15
        // twips per pixel, x = 3000 gives 200 at zoom 1 and 400 at zoom 2.
        const double z = window->ZoomFactor();
        return {x * z / TwipsPerPixelX(), y * z / TwipsPerPixelY()};
    }
    void mouse(QEvent::Type type, double x, double y, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods)
    {
        const QPointF p = at(x, y);
        QMouseEvent e(type, p, window->picEdit()->mapToGlobal(p), button, buttons, mods);
        QCoreApplication::sendEvent(window->picEdit(), &e);
    }
    void press(double x, double y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, x, y, button, button, mods);
    }
    void moveTo(double x, double y, Qt::KeyboardModifiers mods = {})
    {
        // Qt names no button as the cause of a move; the held left button appears only in the
        // button state.
        mouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton, mods);
    }
    void release(double x, double y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, x, y, button, Qt::NoButton, mods);
    }
    // A press, a drag in a few steps and a release.
    void drag(double x1, double y1, double x2, double y2, Qt::KeyboardModifiers mods = {})
    {
        press(x1, y1, mods);
        // Going from 2000 to 2500 passes 2125, 2250 and 2375; the last step already lands on the
        // release point.
        for (int i = 1; i <= 4; ++i)
            moveTo(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4, mods);
        release(x2, y2, mods);
    }
    void click(double x, double y, Qt::KeyboardModifiers mods = {})
    {
        press(x, y, mods);
        release(x, y, mods);
    }
    // A text box inserts the event's text, not the key code, so typed characters need both.
    void key(QWidget *target, int k, Qt::KeyboardModifiers mods = {}, const QString &text = QString())
    {
        QKeyEvent down(QEvent::KeyPress, k, mods, text);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, k, mods, text);
        QCoreApplication::sendEvent(target, &up);
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) { key(window->picEdit(), k, mods); }

    QString undoFile() const { return GetUserDataFolder() + QStringLiteral("/Undo.und"); }

    DesignerState state;
    std::shared_ptr<CDesignSheet> sheet;
    // Owned by the sheet; a test that removes the page must point this at the new one.
    CDesignPage *page = nullptr;
    std::unique_ptr<frmDesign> window;
};

} // namespace dt::label::test
