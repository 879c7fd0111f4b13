// What the tests of the construction and design-work information windows stand on: a project opened as
// the information component opens it (with the masters its window needs), the window shown offscreen,
// keys typed into the control with the focus, a field left, OK pressed until its deferred save has run,
// and the address picker answered.
#pragma once

#include "info/construction/InfoTestProject.h"

#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "support/ModalAnswers.h"
#include "support/Waits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

namespace dt::test {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// `field` given the keyboard focus in its active window; whether it has it. When it does not come,
// the test has failed with what has the focus instead.
inline bool focusOn(QWidget *field)
{
    if (!field) {
        ADD_FAILURE() << "no control to give the keyboard focus to";
        return false;
    }
    if (!FocusActive(field)) {
        ADD_FAILURE() << nameOf(field) << " did not take the keyboard focus (it is at " << nameOf(QApplication::focusWidget()) << ")";
        return false;
    }
    return true;
}

// One key press sent to `into`, which takes the focus first (a character, or a key with no text).
inline void key(QWidget *into, const QString &text, Qt::Key k = Qt::Key_unknown)
{
    if (!focusOn(into))
        return;
    settle(); // what the control does on taking the focus (a deferred select-all) comes first
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(into, &press);
    settle();
}

inline void clickRow(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found[0]);
}

// Each character as a key press to the control with the focus in the window of `in`, wherever the
// characters before it moved the focus (a full box moves it on), as the user types on.
inline void typeOn(QWidget *in, const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = WaitForFocusWidget(in->window());
        ASSERT_NE(focused, nullptr) << "no control has the keyboard focus to type \"" << QString(c).toStdString() << "\" into";
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &press);
        settle();
    }
}

// Each character as a key press to the control with the focus, which `into` takes first.
inline void type(QWidget *into, const QString &text)
{
    if (!focusOn(into))
        return;
    settle(); // what the control does on taking the focus (a deferred select-all) comes first
    typeOn(into, text);
}

// The address picker that `add` opens answered as the user answers it: the prefecture and the city
// ("13: 東京都", "104: 新宿区") chosen, added and the picker closed.
inline void pickAddress(QPushButton *add, const QString &prefecture, const QString &city)
{
    ModalAnswers modal;
    modal.then([&](QWidget *picker) {
        auto *p = qobject_cast<frmSelectAddress *>(picker);
        ASSERT_NE(p, nullptr);
        clickRow(p->lstData(0), prefecture);
        clickRow(p->lstData(1), city);
        p->cmdAdd()->click();
        p->cmdClose()->click();
    });
    add->click();
    EXPECT_TRUE(modal.done());
}

template <class Window>
class InfoWindowTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        OpenStringConverter();
        makeProject();
        if (HasFatalFailure())
            return;
        openProject();
    }
    void TearDown() override
    {
        form.reset();
        CloseInfoDatabases();
        CloseStringConverter();
        InfoTestBase::TearDown();
    }

    // The project of the window's standard, made into `path`, and the masters its window reads.
    virtual void makeProject() = 0;
    virtual void openMasters() = 0;
    virtual std::int32_t rule() const = 0;
    // Whether the window is told the standard before it is shown.
    virtual bool tellsRuleType() const { return true; }

    void openProject()
    {
        CreateInfoWorkspace();
        ASSERT_TRUE(OpenInfoProject(path));
        openMasters();
    }

    // The window made, loaded and shown as the component shows it.
    Window &open()
    {
        form = std::make_unique<Window>();
        if (tellsRuleType())
            form->setRuleType(rule());
        if (!ShowActive(form.get()))
            ADD_FAILURE() << "the window did not become the active window";
        settle();
        return *form;
    }

    // The window opened again after the project was closed and opened once more (a save read back).
    Window &reopen()
    {
        CloseInfoDatabases();
        openProject();
        return open();
    }

    // The field left as the user leaves it: the focus goes to another control.
    void leave(QWidget *field)
    {
        if (!focusOn(field))
            return;
        settle();
        focusOn(form->cmdCancel);
        settle();
    }

    // OK pressed; the deferred save runs in the tick of the window's save timer. Whether the window
    // was hidden by a successful save.
    bool pressOk()
    {
        form->cmdOK->click();
        auto *timer = form->template findChild<QTimer *>(QStringLiteral("Timer"));
        while (timer && timer->isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        return !form->isVisible();
    }

    QString path;
    std::unique_ptr<Window> form;
};

// A construction information window over a construction project with the construction and CORINS masters.
template <class Window>
class KojiWindowTest : public InfoWindowTest<Window>
{
protected:
    void makeProject() override { this->path = InfoTestBase::MakeOpenedProject(Standards(this->rule())); }
    void openMasters() override
    {
        OpenKojiMasterDB(true);
        OpenCorinsCodeDB(true);
    }
};

} // namespace dt::test
