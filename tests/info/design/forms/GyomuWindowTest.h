// What the tests of both design-work windows stand on besides the information windows' own footing: a
// design-work project with its design.dt and masters, the boundary boxes by side and part, a key pressed
// at the focus, and the stored record read back.
#pragma once

#include "info/InfoWindowTest.h"
#include "platform/ui/MessageSeam.h"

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

    // Boundary values (west, east, north, south; degrees, minutes, seconds) put into the boxes and OK
    // pressed: the range question OK asks (answered with Cancel), and the stored west and north
    // values when it asked none.
    struct RangeCase
    {
        BoundaryTexts boxes;
        QString question;
        QString west = {}, north = {};
    };
    void expectRangesThroughSave(const QList<RangeCase> &cases)
    {
        for (const RangeCase &c : cases) {
            SCOPED_TRACE(c.boxes[0].toStdString());
            ui::ScriptedAnswerer answers;
            Window &w = this->open();
            for (int i = 0; i < kBoundaryBoxes; ++i)
                w.boundaryBoxes[std::size_t(i)]->setText(c.boxes[std::size_t(i)]);
            answers.answer(ui::Answer::Cancel);
            const bool saved = this->pressOk();
            if (c.question.isEmpty()) {
                EXPECT_TRUE(saved);
                EXPECT_TRUE(answers.messages.isEmpty());
                EXPECT_EQ(gyomuText("PlaceDW"), c.west);
                EXPECT_EQ(gyomuText("PlaceDN"), c.north);
            } else {
                EXPECT_FALSE(saved);
                ASSERT_EQ(answers.messages.size(), 1);
                EXPECT_EQ(answers.messages[0].text, c.question + QStringLiteral("\r\nこのまま保存してよろしいですか?\r\n"));
                w.cmdCancel->click();
            }
        }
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
