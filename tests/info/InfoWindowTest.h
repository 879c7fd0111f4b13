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

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace dt::test {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// One key press sent to `into` (a character, or a key with no text).
inline void key(QWidget *into, const QString &text, Qt::Key k = Qt::Key_unknown)
{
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

// Each character as a key press to the control with the focus, which `into` takes first.
inline void type(QWidget *into, const QString &text)
{
    ASSERT_NE(into, nullptr);
    QApplication::setActiveWindow(into->window());
    into->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), into);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        settle();
    }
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
        form->show();
        QApplication::setActiveWindow(form.get());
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
        QApplication::setActiveWindow(form.get());
        field->setFocus();
        settle();
        form->cmdCancel->setFocus();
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
