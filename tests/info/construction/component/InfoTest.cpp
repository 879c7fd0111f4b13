// The information component: the form of the project's applied standards shown modally over its
// owner (the pending window where this version has no form yet), the message when the standards are
// not decided, and every database closed again when Show returns.
#include "info/construction/InfoTestProject.h"

#include "info/construction/component/Info.h"
#include "info/construction/component/InfoForm.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/component/frmInfoPending.h"
#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "info/design/forms/frmGyomuInfo3.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace dt;
using namespace dt::test;

namespace {

class RefreshingOwner : public QWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE void Refresh() { ++refreshes; }
    int refreshes = 0;
};

// What the user met while Show ran: the form shown (its name, RuleType, focus position, owner,
// whether it could be used) and which masters were open meanwhile.
struct ShownForm
{
    bool shown = false;
    QString formName;
    std::int32_t ruleType = -1;
    std::int32_t focus = -1;
    QWidget *owner = nullptr;
    bool modal = false;
    bool usable = false;
    bool kojiMaster = false, corinsMaster = false, designMaster = false, tecrisMaster = false;
    bool projectOpen = false;
};

class InfoShow : public InfoTestBase
{
protected:
    // Show over the owner with the cursor position; what showed.
    ShownForm show(const QString &dataFile, QObject *owner, int cursor = 0)
    {
        ShownForm seen;
        // The look ends with this call: when no window showed, it must not run in a later test.
        QObject lookout;
        QTimer::singleShot(0, &lookout, [&seen] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                QPushButton *close = nullptr;
                if (auto *form = qobject_cast<frmInfoPending *>(w)) {
                    seen.formName = form->FormName();
                    seen.ruleType = form->RuleType();
                    seen.focus = form->FocusPosition();
                    close = form->cmdClose;
                } else if (auto *form = qobject_cast<KojiInfoFormBase *>(w)) {
                    seen.formName = form->objectName();
                    seen.ruleType = form->RuleType();
                    // The cursor position is an item number: 42 is on the route page of the 03 form and
                    // on the third page of the 02 and building forms.
                    const int page = FindKojiFocus(form->model().Form(), 42).tab - 1;
                    seen.focus = form->tabMain->currentIndex() == page ? 42 : form->tabMain->currentIndex();
                    close = form->cmdCancel;
                } else if (auto *form = qobject_cast<frmGyomuInfo3 *>(w)) {
                    seen.formName = form->objectName();
                    seen.ruleType = form->RuleType();
                    // Field 42 is a boundary box of the place page.
                    seen.focus = form->tabMain->currentIndex() == 1 ? 42 : form->tabMain->currentIndex();
                    close = form->cmdCancel;
                } else {
                    continue;
                }
                seen.shown = true;
                seen.owner = w->parentWidget();
                seen.modal = w->isModal();
                seen.usable = w->isEnabled() && close->isEnabled();
                seen.kojiMaster = InfoMasterConnection(InfoMaster::Koji) != nullptr;
                seen.corinsMaster = InfoMasterConnection(InfoMaster::CorinsCode) != nullptr;
                seen.designMaster = InfoMasterConnection(InfoMaster::Design) != nullptr;
                seen.tecrisMaster = InfoMasterConnection(InfoMaster::TecrisCode) != nullptr;
                seen.projectOpen = GetInfoProjectDB() != nullptr;
                close->click();
            }
        });
        Info info;
        info.setDataFile(dataFile);
        EXPECT_EQ(info.Show(owner, cursor), 0);
        // Every database is closed again.
        EXPECT_EQ(GetInfoProjectDB(), nullptr);
        for (InfoMaster m : {InfoMaster::Koji, InfoMaster::Design, InfoMaster::CorinsCode, InfoMaster::TecrisCode})
            EXPECT_EQ(InfoMasterConnection(m), nullptr);
        return seen;
    }
};

TEST_F(InfoShow, TheFormOfTheAppliedStandardsShowsWithItsRuleTypeAndTheMastersOfItsKind)
{
    const struct
    {
        StandardTypes standards;
        const char *form;
        std::int32_t ruleType; // -1: not set
        bool construction;
    } cases[] = {
        {Standards(6), "frmKojiInfoC3", 6, true},
        {Standards(10), "frmKojiInfoC3", 10, true},
        {Standards(11), "frmKojiInfoC3", 11, true},
        {Standards(2), "frmKojiInfoC2", 2, true},
        {Standards(14), "frmKojiInfoB1", 14, true},
        {Standards(0, 1), "frmGyomuInfo2", -1, false},
        {Standards(0, 5), "frmGyomuInfo3", 5, false},
    };
    for (const auto &c : cases) {
        ui::ScriptedAnswerer answers;
        QWidget owner;
        owner.show();
        const QString project = MakeOpenedProject(c.standards);
        if (!c.construction) { // the design-work record lives beside the project database
            ASSERT_TRUE(CreateDesignWorkFile(QFileInfo(project).absolutePath()));
        }
        const ShownForm seen = show(project, &owner, 42);
        ASSERT_TRUE(seen.shown) << c.form;
        EXPECT_EQ(seen.formName, c.form);
        EXPECT_EQ(seen.ruleType, c.ruleType == -1 ? 0 : c.ruleType) << c.form;
        EXPECT_EQ(seen.focus, 42);
        EXPECT_EQ(seen.owner, &owner);
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(seen.projectOpen);
        EXPECT_EQ(seen.kojiMaster, c.construction) << c.form;
        EXPECT_EQ(seen.corinsMaster, c.construction) << c.form;
        EXPECT_EQ(seen.designMaster, !c.construction) << c.form;
        EXPECT_EQ(seen.tecrisMaster, !c.construction) << c.form;
        EXPECT_TRUE(answers.messages.isEmpty()) << c.form;
    }
}

TEST_F(InfoShow, TheFormStaysUsableOverAnOwnerThatTheCallerDisabledAndTheOwnerIsRefreshedAfterwards)
{
    RefreshingOwner owner;
    owner.show();
    owner.setEnabled(false);
    const ShownForm seen = show(MakeOpenedProject(Standards(7)), &owner);
    EXPECT_TRUE(seen.usable);
    EXPECT_EQ(owner.refreshes, 1);

    // No owner, or an object that is no window: the form has no owner and nobody is refreshed.
    QObject notAWindow;
    for (QObject *o : {static_cast<QObject *>(nullptr), &notAWindow}) {
        const ShownForm alone = show(MakeOpenedProject(Standards(7)), o);
        EXPECT_TRUE(alone.shown);
        EXPECT_EQ(alone.owner, nullptr);
    }
}

TEST_F(InfoShow, UndecidedStandardsAreToldAndNothingIsWrittenOrOpened)
{
    const QString message = QStringLiteral("適用する要領・基準(案)が確定していません。\r\n"
                                           "[ファイル]メニューの[適用する要領・基準(案)の選択]から要領・基準(案)を選択してください。 ");
    for (const StandardTypes &standards : {Standards(0), Standards(7, 4)}) {
        const QString index = MakeProject(standards);
        const QStringList before = contents(index);
        ASSERT_FALSE(before.isEmpty());
        ui::ScriptedAnswerer answers;
        QWidget owner;
        const ShownForm seen = show(index, &owner);
        EXPECT_FALSE(seen.shown);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, message);
        EXPECT_EQ(answers.messages[0].title, "管理情報の表示");
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
        EXPECT_EQ(answers.messageOwners[0], &owner);
        EXPECT_EQ(contents(index), before);
    }
    // No database at all: the same message.
    ui::ScriptedAnswerer answers;
    show(NewScratchFolder() + QStringLiteral("/index.dt"), nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "管理情報の表示");
}

TEST_F(InfoShow, AConstructionStandardWithoutAFormShowsNothing)
{
    ui::ScriptedAnswerer answers;
    const ShownForm seen = show(MakeProject(Standards(5)), nullptr);
    EXPECT_FALSE(seen.shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(InfoForms, EachFamilyHasItsFormAndAStandardWithoutOneHasNone)
{
    for (GuidelineFamily family : {GuidelineFamily::Civil02, GuidelineFamily::Civil03, GuidelineFamily::Building,
                                   GuidelineFamily::Design2, GuidelineFamily::Design3})
        ASSERT_NE(FindInfoFormEntry(family), nullptr);
    EXPECT_EQ(FindInfoFormEntry(GuidelineFamily::None), nullptr);
    EXPECT_EQ(CreateInfoForm(Guideline::OfIndexC(5), nullptr), nullptr);
    EXPECT_EQ(CreateInfoForm(Guideline::Of(7, 4), nullptr), nullptr);
}

TEST(InfoScreenshots, ThePendingWindow)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmInfoPending window(nullptr, *FindInfoFormEntry(GuidelineFamily::Civil02));
    Photograph(&window, QStringLiteral("frmInfoPending"));
}

} // namespace

#include "InfoTest.moc"
