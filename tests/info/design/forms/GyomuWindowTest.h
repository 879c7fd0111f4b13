// What the tests of both design-work windows stand on: a design-work project opened as the information
// component opens it (its masters too), the window shown offscreen, keys typed into the control with
// the focus, a field left, OK pressed until its deferred step has run, and the stored record read back.
#pragma once

#include "info/construction/InfoTestProject.h"

#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/design/forms/frmGyomuInfoBase.h"
#include "support/RegistrationFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace dt::test {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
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

inline void pressKey(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    settle();
}

inline QLineEdit *box(frmGyomuInfoBase &w, BoundaryBoxSide side, BoundaryBoxPart part)
{
    return w.boundaryBoxes[std::size_t(BoundaryBoxIndex(side, part))];
}

template <class Window>
class GyomuWindowTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        OpenStringConverter();
        path = MakeOpenedProject(Standards(0, rule()));
        ASSERT_TRUE(CreateDesignWorkFile(QFileInfo(path).absolutePath()));
        design = QFileInfo(path).absolutePath() + QStringLiteral("/design.dt");
        openProject();
    }
    void TearDown() override
    {
        form.reset();
        CloseInfoDatabases();
        CloseStringConverter();
        InfoTestBase::TearDown();
    }
    // The project's design-work standard, and whether the window is told it (the version-2 window
    // never is).
    virtual std::int32_t rule() const = 0;
    virtual bool tellsRuleType() const { return true; }

    void openProject()
    {
        CreateInfoWorkspace();
        ASSERT_TRUE(OpenInfoProject(path));
        OpenDesignMasterDB(true);
        OpenTecrisCodeDB(true);
    }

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

    void leave(QWidget *field)
    {
        QApplication::setActiveWindow(form.get());
        field->setFocus();
        settle();
        form->cmdCancel->setFocus();
        settle();
    }

    bool pressOk()
    {
        form->cmdOK->click();
        auto *timer = form->template findChild<QTimer *>(QStringLiteral("Timer"));
        while (timer && timer->isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        return !form->isVisible();
    }

    QString gyomuText(const char *column)
    {
        QString value;
        withDatabase(design, [&](const dao::DatabasePtr &db) {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [%1] FROM tGYOMU").arg(QString::fromLatin1(column)));
            if (!rs->Eof())
                value = rs->Value(0).toString();
        });
        return value;
    }

    QString path, design;
    std::unique_ptr<Window> form;
};

} // namespace dt::test
