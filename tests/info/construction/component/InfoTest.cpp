// The information component: the form of the project's applied standards shown modally over its
// owner, the message when the standards are not decided, and every database closed again when Show
// returns.
#include "info/construction/InfoTestProject.h"

#include "info/construction/component/Info.h"
#include "info/construction/component/InfoForm.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/record/KojiFieldItems.h"
#include "info/construction/forms/frmKojiInfoB1.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "info/design/forms/frmGyomuInfoBase.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Stands in for the window that calls the component. Q_OBJECT and Q_INVOKABLE enter Refresh in the
// meta-object, so code that holds only a plain QObject or QWidget pointer can call it by name; a
// plain method could not be reached that way. The counter shows the test how often that happened.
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
    // Tells a form without an owner from no form at all, since owner is null in both cases. The -1
    // in ruleType and focus is a value that no check expects, so a look that found nothing cannot
    // pass for one that did.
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

// Runs Show to its end without a user. The look is queued before Show is called, runs inside the
// event loop that the modal form keeps going, notes what it sees and presses the form's cancel
// button, and that lets Show return. The tests then compare the returned ShownForm with what they
// expect.
class InfoShow : public InfoTestBase
{
protected:
    // Show over the owner with the cursor position; what showed.
    ShownForm show(const QString &dataFile, QObject *owner, int cursor = 0)
    {
        // Declared before lookout, so it is destroyed after it. A timer that never fired dies with
        // lookout, and the reference held by the lambda cannot outlive the object it points to.
        ShownForm seen;
        // The look ends with this call: when no window showed, it must not run in a later test.
        QObject lookout;
        // A zero timer fires at the next pass through an event loop. If Show returns without
        // running one, the lambda is never called and seen keeps its defaults.
        QTimer::singleShot(0, &lookout, [&seen] {
            // A dialog is a top-level window even when it has a parent, so the form is listed here
            // beside its owner. Hidden windows are listed as well, hence the visibility check.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                // Both form branches set it and the remaining one skips the widget, so it is not
                // null where it is used below.
                QPushButton *close = nullptr;
                if (auto *form = qobject_cast<KojiInfoFormBase *>(w)) {
                    seen.formName = form->objectName();
                    seen.ruleType = form->RuleType();
                    // The cursor position is an item number: 42 is on the route page of the 03 form and
                    // on the third page of the 02 and building forms.
                    const int page = FindKojiFocus(form->model().Form(), 42).tab - 1;
                    // The tab found for a field counts from 1 and currentIndex from 0: tab 3 is
                    // page 2. On the right page 42 itself is noted, otherwise the index of the
                    // page that was open, so a failed check tells where the form stood. What is
                    // checked is the page, not the keyboard focus.
                    seen.focus = form->tabMain->currentIndex() == page ? 42 : form->tabMain->currentIndex();
                    close = form->cmdCancel;
                } else if (auto *form = qobject_cast<frmGyomuInfoBase *>(w)) {
                    seen.formName = form->objectName();
                    seen.ruleType = form->RuleType();
                    // Field 42 is a boundary box (version 3) or row (version 2) of the place page.
                    const int page = FindGyomuFocus(form->model().Version(), 42).tab - 1;
                    // Coded as for the construction forms, except that the page of a field is
                    // looked up by the version of the form's model.
                    seen.focus = form->tabMain->currentIndex() == page ? 42 : form->tabMain->currentIndex();
                    close = form->cmdCancel;
                } else {
                    continue;
                }
                seen.shown = true;
                seen.owner = w->parentWidget();
                seen.modal = w->isModal();
                // isEnabled is also false for a widget disabled through its parent. The button is
                // checked besides the form because click does nothing on a disabled button.
                seen.usable = w->isEnabled() && close->isEnabled();
                // The connections must be read while the form is up: Show has closed them all by
                // the time it returns, as the checks after it require.
                seen.kojiMaster = InfoMasterConnection(InfoMaster::Koji) != nullptr;
                seen.corinsMaster = InfoMasterConnection(InfoMaster::CorinsCode) != nullptr;
                seen.designMaster = InfoMasterConnection(InfoMaster::Design) != nullptr;
                seen.tecrisMaster = InfoMasterConnection(InfoMaster::TecrisCode) != nullptr;
                seen.projectOpen = GetInfoProjectDB() != nullptr;
                // Comes last, because it closes the form whose state was just read, and Show goes
                // on from there.
                close->click();
            }
        });
        // Still in scope during the checks below, so they prove that Show itself closes the
        // databases and does not leave it to the destructor.
        Info info;
        info.setDataFile(dataFile);
        // The result is 0 when a form was shown, when only the message was given and when nothing
        // appeared at all. Tests must therefore use seen and the recorded messages to tell these
        // outcomes apart.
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
        // The first argument of Standards is the construction code and the second the design-work
        // code: Standards(6) is a construction project, Standards(0, 5) a design-work one.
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
        // Made anew for each case, so its list holds only the messages that this case caused.
        ui::ScriptedAnswerer answers;
        QWidget owner;
        owner.show();
        const QString project = MakeOpenedProject(c.standards);
        if (!c.construction) { // the design-work record lives beside the project database
            ASSERT_TRUE(CreateDesignWorkFile(QFileInfo(project).absolutePath()));
        }
        const ShownForm seen = show(project, &owner, 42);
        // Without a form the checks below would only compare defaults. ASSERT leaves the whole
        // test, so the cases after a failing one do not run.
        ASSERT_TRUE(seen.shown) << c.form;
        EXPECT_EQ(seen.formName, c.form);
        // A form that does not set its rule type reports 0, which the table writes as -1.
        // Standards(0, 1) therefore expects 0, and Standards(0, 5) expects 5.
        EXPECT_EQ(seen.ruleType, c.ruleType == -1 ? 0 : c.ruleType) << c.form;
        EXPECT_EQ(seen.focus, 42);
        EXPECT_EQ(seen.owner, &owner);
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(seen.projectOpen);
        // The two pairs of masters exclude each other. For Standards(14) the Koji and CorinsCode
        // connections exist and the Design and TecrisCode ones are null; for Standards(0, 5) it is
        // the reverse.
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
    // Show has returned by now. Exactly 1 rules out a missing refresh as well as a repeated one.
    EXPECT_EQ(owner.refreshes, 1);

    // No owner, or an object that is no window: the form has no owner and nobody is refreshed.
    QObject notAWindow;
    // The cast gives both elements the type QObject *, without which the braces would not form a
    // list.
    for (QObject *o : {static_cast<QObject *>(nullptr), &notAWindow}) {
        const ShownForm alone = show(MakeOpenedProject(Standards(7)), o);
        // Needed before the owner check, because a null owner is also what an unfilled ShownForm
        // holds.
        EXPECT_TRUE(alone.shown);
        EXPECT_EQ(alone.owner, nullptr);
    }
}

TEST_F(InfoShow, UndecidedStandardsAreToldAndNothingIsWrittenOrOpened)
{
    // Compared as a whole, so the \r\n and the blank at the end belong to the expected text.
    const QString message = QStringLiteral("適用する要領・基準(案)が確定していません。\r\n"
                                           "[ファイル]メニューの[適用する要領・基準(案)の選択]から要領・基準(案)を選択してください。 ");
    // Undecided means neither code or both: Standards(0) has no standard at all, Standards(7, 4)
    // has a construction and a design-work code at once.
    for (const StandardTypes &standards : {Standards(0), Standards(7, 4)}) {
        const QString index = MakeProject(standards);
        const QStringList before = contents(index);
        // Keeps the later comparison from passing because both lists are empty.
        ASSERT_FALSE(before.isEmpty());
        ui::ScriptedAnswerer answers;
        QWidget owner;
        const ShownForm seen = show(index, &owner);
        EXPECT_FALSE(seen.shown);
        // Guards the index 0 used on the two lists below.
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
    // 5 is a single construction code, so the standards count as decided and no message is due.
    // CreateInfoForm has no form for it, so Show ends with nothing shown.
    const ShownForm seen = show(MakeProject(Standards(5)), nullptr);
    EXPECT_FALSE(seen.shown);
    EXPECT_TRUE(answers.messages.isEmpty());
}

// What the form showed in a mode, and whether OK saved.
struct ModeSeen
{
    bool shown = false;
    QString name, kosyu, rosen, nameTip;
    // Each flag starts at the opposite of what at least one of the mode tests expects, so a flag
    // that was never filled in makes a test fail. nameEnabled starts at true and must become
    // false; okEnabled starts at false and must be true in the portal.
    bool nameEnabled = true, kosyuEnabled = true, rosenEnabled = true, addKosyuEnabled = true, delRosenEnabled = true,
         readFileEnabled = true, okEnabled = false, rectEnabled = true, cancelEnabled = false, routeTabsEnabled = false;
    bool savedByOk = false;
};

// Uses its own look instead of show, because it reads single fields of the 03 form and drives its
// save step. A test fills a project, shows it in one mode and then compares the database contents
// or loads the record again.
class InfoModes : public InfoShow
{
protected:
// A civil 03 project with its construction record: a name, a work type, a route with a station, the
// contractor.
static QString FilledProject()
{
    // Standards(6) leads to frmKojiInfoC3, the class that ShowInMode looks for, and matches the C3
    // parts loaded and saved here.
    const QString path = MakeOpenedProject(Standards(6));
    withDatabase(path, [](const dao::DatabasePtr &db) {
        ui::LogFeedback quiet;
        // The stored record is loaded first and then changed, so the fields not set below keep
        // what the project already had.
        KojiRecord record = LoadKojiRecord(db, kKojiPartsC3, quiet);
        record.KojiName = QStringLiteral("△△川護岸工事");
        record.CompName = QStringLiteral("株式会社ドーブ建設");
        // The first text is the one the look reads back from cell (0, 0) of the grid.
        record.kosyu = {{QStringLiteral("護岸工"), QStringLiteral("ブロック積")}};
        RouteEntry route;
        route.Rosen = QStringLiteral("一級河川△△川");
        // The first of the four texts is startNumber, which the portal test expects to be 12 after
        // the save.
        route.stations = {{QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("14"), QStringLiteral("0")}};
        record.routes = {route};
        EXPECT_TRUE(SaveKojiRecordC3(db->GetWorkspace(), db, record, quiet, QStringLiteral("t")));
    });
    return path;
}

static ModeSeen ShowInMode(const QString &path, bool readOnly, bool portal)
{
    ModeSeen seen;
    QObject lookout;
    QTimer::singleShot(0, &lookout, [&seen, readOnly, portal] {
        // Lets events that are still queued run before the fields are read. Several rounds are
        // made because handling one event can post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<frmKojiInfoC3 *>(w);
            if (!form || !form->isVisible())
                continue;
            seen.shown = true;
            seen.name = form->txtKojiName->text();
            seen.nameTip = form->txtKojiName->toolTip();
            seen.nameEnabled = form->txtKojiName->isEnabled();
            // A QTableWidget returns null for a cell that was never given an item, so an empty
            // grid yields an empty text here.
            seen.kosyu = form->vfaKojiKosyu->item(0, 0) ? form->vfaKojiKosyu->item(0, 0)->text() : QString();
            seen.kosyuEnabled = form->vfaKojiKosyu->isEnabled();
            seen.rosen = form->routePage->cboRosen->currentText();
            seen.rosenEnabled = form->routePage->cboRosen->isEnabled();
            seen.addKosyuEnabled = form->cmdAddKosyu->isEnabled();
            seen.delRosenEnabled = form->routePage->cmdDelRosen->isEnabled();
            seen.readFileEnabled = form->cmdReadFileC->isEnabled();
            seen.okEnabled = form->cmdOK->isEnabled();
            seen.rectEnabled = form->cmdRectService->isEnabled();
            seen.cancelEnabled = form->cmdCancel->isEnabled();
            seen.routeTabsEnabled = form->routePage->tabRosenInfo->isEnabled();
            // Taken before the save step, which can close the form. The run without a mode gets no
            // picture, as the file name comes from the mode.
            if (!ScreenshotFolder().isEmpty() && (readOnly || portal))
                Photograph(form, readOnly ? QStringLiteral("frmKojiInfoC3-readonly") : QStringLiteral("frmKojiInfoC3-portal"));
            // OK as its timer finishes it, whether or not the button could be pressed.
            form->FinishKojiInfoSave();
            // Read straight after the save step, so it tells whether that step went through: false
            // is expected read-only, true in the portal.
            seen.savedByOk = form->Edit();
            // The save step may already have closed the form. One that is still up has to be
            // cancelled, or Show would go on waiting.
            if (form->isVisible())
                form->cmdCancel->click();
        }
    });
    Info info;
    info.setDataFile(path);
    // The modes are set by property name. For a name that is not declared, setProperty only
    // creates a dynamic property, so the spelling must match that of the component or the mode
    // stays off.
    info.setProperty("ReadOnly", readOnly);
    info.setProperty("IsPortal", portal);
    EXPECT_EQ(info.Show(nullptr), 0);
    return seen;
}
};

TEST_F(InfoModes, AReadOnlyFormShowsEveryValueLockedAndSavesNothing)
{
    const QString path = FilledProject();
    const QStringList before = contents(path);
    ui::ScriptedAnswerer answers;
    const ModeSeen seen = ShowInMode(path, true, false);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.name, QStringLiteral("△△川護岸工事"));
    // The locked name field repeats its text as a tool tip; the run without a mode expects the tip
    // to be empty.
    EXPECT_EQ(seen.nameTip, QStringLiteral("△△川護岸工事"));
    EXPECT_EQ(seen.kosyu, QStringLiteral("護岸工"));
    EXPECT_EQ(seen.rosen, QStringLiteral("一級河川△△川"));
    for (const bool enabled : {seen.nameEnabled, seen.kosyuEnabled, seen.rosenEnabled, seen.addKosyuEnabled,
                               seen.delRosenEnabled, seen.readFileEnabled, seen.okEnabled})
        EXPECT_FALSE(enabled);
    // This button stays usable read-only, while the portal mode locks it. Cancel and the route
    // tabs stay enabled too, so the user can look through the routes and leave.
    EXPECT_TRUE(seen.rectEnabled);
    EXPECT_TRUE(seen.cancelEnabled);
    EXPECT_TRUE(seen.routeTabsEnabled);
    // The look calls the save step directly, so this holds independently of the disabled OK
    // button.
    EXPECT_FALSE(seen.savedByOk);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(contents(path), before);
}

TEST_F(InfoModes, APortalFormIsLockedButSavesAndSaysOnceWhy)
{
    const QString path = FilledProject();
    ui::ScriptedAnswerer answers;
    const ModeSeen seen = ShowInMode(path, false, true);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.name, QStringLiteral("△△川護岸工事"));
    EXPECT_FALSE(seen.nameEnabled);
    EXPECT_FALSE(seen.kosyuEnabled);
    EXPECT_FALSE(seen.rectEnabled);
    EXPECT_FALSE(seen.readFileEnabled);
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(seen.savedByOk);
    // One message for the whole run, from opening through the save to the closing.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("システム連携中は工事情報を編集できません。\r\n"
                                                       "工事情報の編集は Lumenark の呼び出し元でおこなってください。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("工事情報"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
    // The record saved by OK is the one that was shown.
    withDatabase(path, [](const dao::DatabasePtr &db) {
        ui::LogFeedback quiet;
        const KojiRecord record = LoadKojiRecord(db, kKojiPartsC3, quiet);
        EXPECT_EQ(record.KojiName, QStringLiteral("△△川護岸工事"));
        // ASSERT leaves only the lambda here; it guards the index 0 below.
        ASSERT_EQ(record.routes.size(), 1);
        EXPECT_EQ(record.routes[0].Rosen, QStringLiteral("一級河川△△川"));
        EXPECT_EQ(record.routes[0].stations[0].startNumber, QStringLiteral("12"));
    });

    // Without a mode nothing is locked.
    const ModeSeen plain = ShowInMode(FilledProject(), false, false);
    EXPECT_TRUE(plain.nameEnabled);
    // okEnabled starts at false in ModeSeen, so true also proves that the form was found.
    EXPECT_TRUE(plain.okEnabled);
    EXPECT_TRUE(plain.nameTip.isEmpty());
}

TEST_F(InfoModes, TheBuildingWorksFormKeepsItsContractPriceAndFacilitiesEditableReadOnly)
{
    // Each flag starts at the opposite of its expected value. The look is written out here because
    // it reads fields of frmKojiInfoB1, which ShowInMode does not handle.
    bool shown = false, nameEnabled = true, priceEnabled = false, facilityEnabled = false, okEnabled = true;
    QObject lookout;
    QTimer::singleShot(0, &lookout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<frmKojiInfoB1 *>(w);
            if (!form || !form->isVisible())
                continue;
            shown = true;
            nameEnabled = form->txtKojiName->isEnabled();
            priceEnabled = form->txtContractPrice->isEnabled();
            facilityEnabled = form->txtShisetsuName->isEnabled();
            okEnabled = form->cmdOK->isEnabled();
            form->cmdCancel->click();
        }
    });
    ui::ScriptedAnswerer answers;
    Info info;
    info.setDataFile(MakeOpenedProject(Standards(14)));
    // Uses the setter, where ShowInMode sets the same mode through the property name.
    info.setReadOnly(true);
    EXPECT_EQ(info.Show(nullptr), 0);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(nameEnabled);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(priceEnabled);
    EXPECT_TRUE(facilityEnabled);
}

TEST(InfoForms, EachFamilyHasItsFormAndAStandardWithoutOneHasNone)
{
    // No project or fixture is needed, as the lookup depends on the family alone.
    for (GuidelineFamily family : {GuidelineFamily::Civil02, GuidelineFamily::Civil03, GuidelineFamily::Building,
                                   GuidelineFamily::Design2, GuidelineFamily::Design3})
        ASSERT_NE(FindInfoFormEntry(family), nullptr);
    EXPECT_EQ(FindInfoFormEntry(GuidelineFamily::None), nullptr);
    // A null form is a normal answer, not an error. These are the codes of the Show tests above: 5
    // alone, where nothing appears, and 7 with 4, where the message is given.
    EXPECT_EQ(CreateInfoForm(Guideline::OfIndexC(5), nullptr), nullptr);
    EXPECT_EQ(CreateInfoForm(Guideline::Of(7, 4), nullptr), nullptr);
}

} // namespace

#include "InfoTest.moc"
