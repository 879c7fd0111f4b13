// The edit modes of both design-work windows offscreen: which controls ReadOnly and IsPortal lock,
// with their tooltips and colours, what stays as it is, a mode turned off giving back the colours
// only, the portal notice at the first activation alone, and OK of a portal window still saving;
// photographs of a read-only window.
#include "info/design/forms/GyomuWindowTest.h"

#include "info/construction/forms/InfoFormWidgets.h"
#include "info/design/forms/frmGyomuInfo2.h"
#include "info/design/forms/frmGyomuInfo3.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

enum class Mode { ReadOnly, Portal };

// One control of the table: whether each mode leaves it enabled (a field or button that a mode locks
// shows its text as its tooltip and the locked colours).
struct ModeRow
{
    const char *control;
    bool readOnly, portal;
};

const QString kPortalNotice = QStringLiteral("システム連携中は業務情報を編集できません。\r\n"
                                             "業務情報の編集は Lumenark の呼び出し元でおこなってください。");

// The fields and buttons both versions share, and those each version has alone.
const std::vector<ModeRow> kShared = {
    {"txtGyomuNo", false, false},         {"txtGyomuCode", false, false},        {"txtGyomuName", false, false},
    {"vfaGyomuAddress", false, false},    {"cmdAddAddress", false, false},       {"cmdEditAddress", false, false},
    {"cmdDelAddress", false, false},      {"dtpGyomuBegin", false, false},       {"dtpGyomuEnd", false, false},
    {"txtPlaceDWDo", false, false},       {"txtPlaceDEFun", false, false},       {"txtPlaceDSByou", false, false},
    {"cboShisetsuName", false, false},    {"txtOrderCodeKKD", false, false},     {"txtOrderCodeNN", false, false},
    {"txtOrderName", false, false},       {"txtOrderChargeName", false, true},   {"txtOrderChargeEmail", false, true},
    {"cmdOrder", false, false},           {"cboCompCode", false, false},         {"cboCompName", false, false},
    {"cboGyomuNaiyo", false, false},      {"vfaBunyaCode", false, false},        {"vfaKeyword", false, false},
    {"txtGyomuGaiyo", false, false},      {"txtGyomuReserve", false, false},     {"cmdOK", false, true},
    {"cmdReadFileC", false, false},       {"cmdReadFileT", false, false},        {"cmdRectService", true, false},
    {"cmdRectPaste", true, false},        {"cmdCancel", true, true},
};
const std::vector<ModeRow> kVersion3 = {
    {"cboTecrisVer", false, false},      {"cboLand", false, false},          {"cmdResetKyokai", false, false},
    {"txtGyomuRosenCode", false, false}, {"txtGyomuRosen", false, false},    {"cboDivision", false, false},
    {"vfaKasenCode", false, false},      {"vfaPlaceKyorihyo", false, false}, {"cmdAddRosen", false, false},
    {"cmdDelRosen", false, false},       {"cmdEditRosen", false, false},     {"cmdAddSokuten", false, false},
    {"cmdAddBunyaCode", false, false},   {"cmdDelKeyword", false, false},    {"cmdAnkenNo", true, true},
    {"chkUseKKOrderCode", true, true},
};
const std::vector<ModeRow> kVersion2 = {
    {"vfaGyomuRosen", false, false}, {"cmdAddRosen", false, false},  {"cmdEditRosen", false, false},
    {"cmdDelRosen", false, false},   {"txtPlacePSn", false, false},  {"txtPlaceMEm", false, false},
    {"cmdBunyaCode", false, false},  {"cmdKeyword", false, false},
};

bool lockedColours(QWidget *field)
{
    const QPalette p = field->palette();
    const bool face = p.color(QPalette::Base) == p.color(QPalette::Active, QPalette::Button);
    if (qobject_cast<QTableWidget *>(field))
        return face && p.color(QPalette::Text) == p.color(QPalette::Active, QPalette::Dark);
    return face;
}

// The colours the window's style gives a control of its kind.
bool windowColours(QWidget *field)
{
    const QPalette own = field->palette(), window = QApplication::palette(field);
    return own.color(QPalette::Active, QPalette::Base) == window.color(QPalette::Active, QPalette::Base) &&
           own.color(QPalette::Active, QPalette::Text) == window.color(QPalette::Active, QPalette::Text);
}

bool isInput(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
           qobject_cast<QDateEdit *>(w) || qobject_cast<QTableWidget *>(w);
}

template <class Window>
class GyomuModes : public GyomuWindowTest<Window>
{
protected:
    // The window made as the component makes it, prepared, each row's box given a text of its own,
    // the mode set, then shown.
    Window &openIn(Mode mode, const std::function<void(Window &)> &prepare = {})
    {
        this->form = std::make_unique<Window>();
        Window &w = *this->form;
        if (this->tellsRuleType())
            w.setRuleType(this->rule());
        if (prepare)
            prepare(w);
        int n = 0;
        for (const ModeRow &row : rows()) {
            auto *field = w.template findChild<QWidget *>(QString::fromLatin1(row.control));
            if (qobject_cast<QLineEdit *>(field) || qobject_cast<QPlainTextEdit *>(field) ||
                (qobject_cast<QComboBox *>(field) && static_cast<QComboBox *>(field)->isEditable()))
                SetBoxText(field, QString::number(++n));
        }
        w.dtpGyomuBegin->setDate(QDate(2024, 4, 1));
        if (mode == Mode::ReadOnly)
            w.setReadOnly(true);
        else
            w.setIsPortal(true);
        if (!ShowActive(&w))
            ADD_FAILURE() << "the window did not become the active window";
        settle();
        return w;
    }

    virtual std::vector<ModeRow> rows() const = 0;

    // Every row of the table against the window in the mode.
    void expectTable(Window &w, Mode mode)
    {
        for (const ModeRow &row : rows()) {
            SCOPED_TRACE(row.control);
            auto *control = w.template findChild<QWidget *>(QString::fromLatin1(row.control));
            ASSERT_NE(control, nullptr);
            const bool enabled = mode == Mode::ReadOnly ? row.readOnly : row.portal;
            EXPECT_EQ(control->isEnabled(), enabled);
            if (!isInput(control))
                continue;
            EXPECT_EQ(lockedColours(control), !enabled);
            if (enabled) {
                EXPECT_TRUE(windowColours(control));
            } else if (auto *date = qobject_cast<QDateEdit *>(control)) {
                EXPECT_EQ(control->toolTip(), date->date().toString(QStringLiteral("yyyy/MM/dd")));
            } else if (!qobject_cast<QTableWidget *>(control)) {
                EXPECT_FALSE(BoxText(control).isEmpty());
                EXPECT_EQ(control->toolTip(), BoxText(control));
            }
        }
        EXPECT_TRUE(w.tabMain->isEnabled());
        EXPECT_EQ(w.dtpGyomuBegin->toolTip(), "2024/04/01");
    }

    // The mode turned off: the window's colours come back, nothing is enabled again.
    void expectTurnedOff(Window &w, Mode mode)
    {
        if (mode == Mode::ReadOnly)
            w.setReadOnly(false);
        else
            w.setIsPortal(false);
        for (const ModeRow &row : rows()) {
            SCOPED_TRACE(row.control);
            auto *control = w.template findChild<QWidget *>(QString::fromLatin1(row.control));
            EXPECT_EQ(control->isEnabled(), mode == Mode::ReadOnly ? row.readOnly : row.portal);
            if (isInput(control)) {
                EXPECT_TRUE(windowColours(control));
            }
        }
    }
};

class GyomuInfo3Modes : public GyomuModes<frmGyomuInfo3>
{
protected:
    // The agricultural family, whose case-number button and orderer check box the modes leave as they are.
    std::int32_t rule() const override { return 10; }
    std::vector<ModeRow> rows() const override
    {
        std::vector<ModeRow> all = kShared;
        all.insert(all.end(), kVersion3.begin(), kVersion3.end());
        return all;
    }
    // Two routes, so that the route lists hold something and the sub-tab strip has tabs to switch.
    static void twoRoutes(frmGyomuInfo3 &w)
    {
        w.routePage->cmdAddRosen->click();
        w.routePage->cmdAddRosen->click();
    }
};

class GyomuInfo2Modes : public GyomuModes<frmGyomuInfo2>
{
protected:
    std::int32_t rule() const override { return 1; }
    bool tellsRuleType() const override { return false; }
    std::vector<ModeRow> rows() const override
    {
        std::vector<ModeRow> all = kShared;
        all.insert(all.end(), kVersion2.begin(), kVersion2.end());
        return all;
    }
};

TEST_F(GyomuInfo3Modes, EachModeLocksItsControlsWithTooltipsAndColoursAndTurnedOffGivesBackTheColoursOnly)
{
    for (const Mode mode : {Mode::ReadOnly, Mode::Portal}) {
        SCOPED_TRACE(mode == Mode::ReadOnly ? "ReadOnly" : "IsPortal");
        ui::ScriptedAnswerer answers;
        frmGyomuInfo3 &w = openIn(mode, twoRoutes);
        expectTable(w, mode);
        // The controls the window enables itself stay locked: the route shown by the sub-tab strip,
        // the orderer code box the check box chooses.
        EXPECT_TRUE(w.routePage->tabRosenInfo->isEnabled());
        w.routePage->tabRosenInfo->setCurrentIndex(0);
        settle();
        EXPECT_FALSE(w.routePage->cmdDelRosen->isEnabled());
        EXPECT_FALSE(w.routePage->txtRosen->isEnabled());
        w.chkUseKKOrderCode->click();
        EXPECT_FALSE(w.txtOrderCodeKKD->isEnabled());
        EXPECT_FALSE(w.txtOrderCodeNN->isEnabled());
        expectTurnedOff(w, mode);
        w.cmdCancel->click();
    }
}

TEST_F(GyomuInfo3Modes, TheRouteListsTakeTheLockedColoursOnlyWithARoute)
{
    frmGyomuInfo3 &w = openIn(Mode::ReadOnly);
    EXPECT_EQ(w.routePage->tabRosenInfo->count(), 0);
    EXPECT_FALSE(w.routePage->vfaKasenCode->isEnabled());
    EXPECT_TRUE(windowColours(w.routePage->vfaKasenCode));
    EXPECT_TRUE(lockedColours(w.vfaGyomuAddress));
    EXPECT_TRUE(lockedColours(w.routePage->txtRosen));
}

TEST_F(GyomuInfo2Modes, EachModeLocksItsControlsWithTooltipsAndColoursAndTurnedOffGivesBackTheColoursOnly)
{
    for (const Mode mode : {Mode::ReadOnly, Mode::Portal}) {
        SCOPED_TRACE(mode == Mode::ReadOnly ? "ReadOnly" : "IsPortal");
        ui::ScriptedAnswerer answers;
        frmGyomuInfo2 &w = openIn(mode, [](frmGyomuInfo2 &w) { w.AddRouteRow(QStringLiteral("11001"), QStringLiteral("利根川")); });
        expectTable(w, mode);
        expectTurnedOff(w, mode);
        w.cmdCancel->click();
    }
}

TEST_F(GyomuInfo3Modes, APortalWindowSaysOnceWhyAndItsOkStillSaves)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = openIn(Mode::Portal);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kPortalNotice);
    EXPECT_EQ(answers.messages[0].title, "業務情報");
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
    // A second activation says nothing.
    w.hide();
    ASSERT_TRUE(ShowActive(&w));
    settle();
    EXPECT_EQ(answers.messages.size(), 1);
    // The contact stays editable and OK saves it with the record as shown.
    for (QLineEdit *box : w.boundaryBoxes)
        box->setText(QString()); // the table's texts are no coordinates
    w.txtOrderChargeName->setText(QStringLiteral("設計 太郎"));
    const QString name = w.txtGyomuName->text();
    EXPECT_TRUE(pressOk());
    EXPECT_TRUE(w.Edit());
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(gyomuText("OrderChargeName"), "設計 太郎");
    EXPECT_EQ(gyomuText("GyomuName"), name);
}

TEST_F(GyomuInfo2Modes, AReadOnlyWindowSaysNothingAndSavesNothingAndAPortalOneSaysOnce)
{
    const QStringList before = contents(design);
    {
        ui::ScriptedAnswerer answers;
        frmGyomuInfo2 &w = openIn(Mode::ReadOnly);
        EXPECT_FALSE(pressOk());
        EXPECT_FALSE(w.Edit());
        EXPECT_TRUE(answers.messages.isEmpty());
        w.cmdCancel->click();
    }
    EXPECT_EQ(contents(design), before);
    ui::ScriptedAnswerer answers;
    openIn(Mode::Portal);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kPortalNotice);
    EXPECT_EQ(answers.messages[0].title, "業務情報");
}

TEST_F(GyomuInfo3Modes, ItsDeferredSaveRefusesAReadOnlyWindowEvenWhenItsTimerRuns)
{
    const QStringList before = contents(design);
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = openIn(Mode::ReadOnly);
    w.txtGyomuName->setText(QStringLiteral("書き換えた業務名"));
    w.CommitAndSave();
    EXPECT_FALSE(w.Edit());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.messages.isEmpty());
    w.cmdCancel->click();
    EXPECT_EQ(contents(design), before);
}

TEST_F(GyomuInfo3Modes, Screenshots)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmGyomuInfo3 &w = openIn(Mode::ReadOnly, [](frmGyomuInfo3 &w) {
        twoRoutes(w);
        w.routePage->txtRosenCode->setText(QStringLiteral("11001"));
        w.routePage->txtRosen->setText(QStringLiteral("利根川"));
    });
    w.txtGyomuName->setText(QStringLiteral("国道1号詳細設計業務"));
    for (int page : {0, 2, 3}) {
        w.tabMain->setCurrentIndex(page);
        settle();
        Photograph(&w, QStringLiteral("frmGyomuInfo3-readonly-%1").arg(page + 1));
    }
}

} // namespace
