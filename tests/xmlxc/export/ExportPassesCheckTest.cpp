// A project of every category, filled in as its user fills it before delivery, exported for the
// check as the program does it and checked by the check library: what our own export writes passes
// our own check without a single finding.
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlxc/export/DeliveryProject.h"
#include "xmlxc/export/ExportDriverTestSupport.h"
#include "xmlxc/export/ExportTestProject.h"
#include "xmlxc/export/XMLCheck.h"

using namespace dt;

namespace {

class ExportPassesCheckTest : public test::ExportProject
{
protected:
    // As the program opens a project: with the master lists the category modules look up.
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        DatabaseHooks hooks;
        InstallMasterDatabaseHooks(hooks);
        hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws) { return UpgradeProjectDB(db, ws); };
        SetDatabaseHooks(hooks);
        InitDatabaseEngine();
        project = test::NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(project));
        ASSERT_TRUE(OpenProjectDB(project));
        out = test::NewScratchFolder(QStringLiteral("out"));
    }

    void TearDown() override
    {
        test::ExportProject::TearDown();
        CloseSoftInfoDB();
    }
};

} // namespace

TEST_F(ExportPassesCheckTest, TheExportOfAFilledInProjectOfEveryCategoryGivesNoFinding)
{
    // The agricultural works guideline with its drawings, as the main program applies them.
    constexpr std::int32_t indexRule = 7, drawingRule = 5, photoRule = 6;
    StandardTypes types = GetStandardTypes();
    types[standard::IndexC] = indexRule;
    types[standard::DrawingS] = drawingRule;
    types[standard::DrawingF] = drawingRule;
    types[standard::Photo] = photoRule;
    SetStandardTypes(types);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingSVersion"), drawingRule);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), drawingRule);
    ASSERT_EQ(test::AddEveryCategory(test::NewScratchFolder(QStringLiteral("src"))), QString());
    ASSERT_EQ(test::AddPhotos(3, 6), QString());
    ASSERT_EQ(test::FillWhatTheUserEnters(test::NewScratchFolder(QStringLiteral("src3"))), QString());

    test::TestDrive drive;
    XMLCheck check;
    check.setDrive(&drive);
    xmlcc::DataCheckComponent *component = nullptr;
    check.setCheckFactory([&component]() -> std::unique_ptr<QObject> {
        auto made = std::make_unique<xmlcc::DataCheckComponent>();
        component = made.get();
        return made;
    });
    check.setStandardTypeIndexC(indexRule);
    check.setStandardTypeDrawingS(drawingRule);
    check.setStandardTypeDrawingF(drawingRule);
    check.setStandardTypePhoto(photoRule);
    ui::ScriptedAnswerer answers;
    check.Start(GetProjectDBPath(), QString(), QString(), 0xff, 0);

    ASSERT_NE(component, nullptr);
    ASSERT_NE(component->CivilUnit(), nullptr);
    EXPECT_EQ(component->CivilUnit()->LastOutcome(), xmlcc::CheckUnitC::Outcome::Completed);
    QStringList findings;
    for (const CErrorLog &finding : *component->CivilUnit()->ErrorLogs())
        findings << QStringLiteral("%1/%2/%3: %4")
                        .arg(finding.ErrTagID())
                        .arg(finding.ErrSubTagID())
                        .arg(finding.ErrInfoID())
                        .arg(finding.DisplayText());
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
    // Every document the project has was checked and kept its records.
    for (auto document : {xmlcc::CheckDocument::IndexC, xmlcc::CheckDocument::DrawingS, xmlcc::CheckDocument::Meet,
                          xmlcc::CheckDocument::Plan, xmlcc::CheckDocument::DrawingF, xmlcc::CheckDocument::Facility})
        EXPECT_NE(component->CivilUnit()->DocumentChecker(document), nullptr) << int(document);
}
