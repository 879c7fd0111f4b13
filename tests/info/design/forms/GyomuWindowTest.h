// What the tests of both design-work windows stand on besides the information windows' own footing: a
// design-work project with its design.dt and masters, the boundary boxes by side and part, a key pressed
// at the focus, a field focused on its page, a picker answered, the stored record read back, boundary values
// put through OK, and the shared fields checked after a save and a reopening.
#pragma once

#include "info/InfoWindowTest.h"
#include "platform/ui/MessageSeam.h"

#include "info/design/forms/frmGyomuInfoBase.h"
#include "support/ModalAnswers.h"
#include "support/RegistrationFiles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace dt::test {

// A key with no text pressed at the control with the focus in `w` (a grid's open cell editor included).
inline void pressKey(QWidget &w, int key)
{
    QWidget *focused = WaitForFocusWidget(&w);
    ASSERT_NE(focused, nullptr) << "no control has the keyboard focus to press the key " << key << " at";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    settle();
}

inline QLineEdit *box(frmGyomuInfoBase &w, BoundaryBoxSide side, BoundaryBoxPart part)
{
    return w.boundaryBoxes[std::size_t(BoundaryBoxIndex(side, part))];
}

// The next modal window answered as a picker of type `Picker`: readied by `choose`, then its add button.
template <class Picker>
void answerPicker(ModalAnswers &modal, std::function<void(Picker &)> choose)
{
    modal.then([choose](QWidget *window) {
        auto *picker = qobject_cast<Picker *>(window);
        ASSERT_NE(picker, nullptr);
        choose(*picker);
        if (!::testing::Test::HasFatalFailure())
            picker->cmdAdd()->click();
    });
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
    focusOn(field);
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

    // What the fields both versions share show after a save and a reopening.
    struct SharedFields
    {
        QString number, code, name, address;
        QDate end;
        BoundaryTexts boundary;
        QString facility, orderName, compName;
        int workContent = -1;
        QString fieldCode, keyword, outline, reserve;
    };
    static void expectShared(Window &again, const SharedFields &e)
    {
        EXPECT_EQ(again.txtGyomuNo->text(), e.number);
        EXPECT_EQ(again.txtGyomuCode->text(), e.code);
        EXPECT_EQ(again.txtGyomuName->text(), e.name);
        EXPECT_EQ(again.vfaGyomuAddress->item(0, 1)->text(), e.address);
        EXPECT_EQ(again.dtpGyomuEnd->date(), e.end);
        EXPECT_EQ(again.BoundaryBoxTexts(), e.boundary);
        EXPECT_EQ(again.cboShisetsuName->currentText(), e.facility);
        EXPECT_EQ(again.txtOrderName->text(), e.orderName);
        EXPECT_EQ(again.cboCompName->currentText(), e.compName);
        EXPECT_EQ(again.cboGyomuNaiyo->currentIndex(), e.workContent);
        // The record keeps the codes and keywords without the empty rows.
        EXPECT_EQ(again.vfaBunyaCode->item(0, 0)->text(), e.fieldCode);
        EXPECT_EQ(again.vfaKeyword->item(0, 0)->text(), e.keyword);
        EXPECT_EQ(again.txtGyomuGaiyo->toPlainText(), e.outline);
        EXPECT_EQ(again.txtGyomuReserve->toPlainText(), e.reserve);
    }

    QString design;
};

} // namespace dt::test
