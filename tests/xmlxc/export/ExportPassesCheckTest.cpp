// A project of every category, filled in as its user fills it before delivery, exported for the
// check as the program does it and checked by the check library: what our own export writes passes
// our own check without a single finding.
#include "platform/ui/MessageSeam.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlxc/export/DeliveryTestProject.h"
#include "support/ExportDriverTestSupport.h"
#include "xmlxc/export/XMLCheck.h"

using namespace dt;

using ExportPassesCheckTest = test::DeliveryTestProject;

TEST_F(ExportPassesCheckTest, TheExportOfAFilledInProjectOfEveryCategoryGivesNoFinding)
{
    // The agricultural works guideline with its drawings, as the main program applies them.
    constexpr std::int32_t indexRule = 7, drawingRule = 5, photoRule = 6;
    useGuidelines(indexRule, drawingRule, photoRule);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingSVersion"), drawingRule);
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DrawingFVersion"), drawingRule);
    ASSERT_NO_FATAL_FAILURE(fillEveryCategory(true));

    test::TestDrive drive;
    XMLCheck check{ui::Seam()};
    check.setDrive(&drive);
    xmlcc::DataCheckComponent *component = nullptr;
    check.setCheckFactory([&component]() -> std::unique_ptr<QObject> {
        auto made = std::make_unique<xmlcc::DataCheckComponent>(ui::Seam());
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
