// What the tests of both design-work windows stand on besides the information windows' own footing: a
// design-work project with its design.dt and masters, the boundary boxes by side and part, a key pressed
// at the focus, a field focused on its page, and the stored record read back.
#pragma once

#include "info/InfoWindowTest.h"

#include "info/design/forms/frmGyomuInfoBase.h"
#include "support/RegistrationFiles.h"

#include <QFileInfo>
#include <QLineEdit>

namespace dt::test {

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

// Shows the page that holds `field`, so that it can take the focus.
inline void showPageOf(frmGyomuInfoBase &w, QWidget *field)
{
    for (int i = 0; i < w.tabMain->count(); ++i)
        if (w.tabMain->widget(i)->isAncestorOf(field))
            w.tabMain->setCurrentIndex(i);
}

// The field given the focus as a click gives it, its page shown first.
inline void focus(frmGyomuInfoBase &w, QWidget *field)
{
    showPageOf(w, field);
    QApplication::setActiveWindow(&w);
    field->setFocus();
    settle();
}

template <class Window>
class GyomuWindowTest : public InfoWindowTest<Window>
{
protected:
    // The project's design-work standard (`rule()`); the version-2 window is never told it.
    void makeProject() override
    {
        this->path = InfoTestBase::MakeOpenedProject(Standards(0, this->rule()));
        ASSERT_TRUE(CreateDesignWorkFile(QFileInfo(this->path).absolutePath()));
        design = QFileInfo(this->path).absolutePath() + QStringLiteral("/design.dt");
    }
    void openMasters() override
    {
        OpenDesignMasterDB(true);
        OpenTecrisCodeDB(true);
    }

    QString gyomuText(const char *column)
    {
        QString value;
        InfoTestBase::withDatabase(design, [&](const dao::DatabasePtr &db) {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [%1] FROM tGYOMU").arg(QString::fromLatin1(column)));
            if (!rs->Eof())
                value = rs->Value(0).toString();
        });
        return value;
    }

    QString design;
};

} // namespace dt::test
