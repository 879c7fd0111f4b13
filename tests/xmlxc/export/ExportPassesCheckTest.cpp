// A project of every category, exported for the check as the program does it and checked by the
// check library: what our own export writes passes our own check; only values the project's user
// never entered are asked for.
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

TEST_F(ExportPassesCheckTest, TheExportOfAProjectOfEveryCategoryGivesNoFindingBeyondTheValuesItsUserNeverEntered)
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
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiName, KojiBegin, KojiEnd, OrderName1, OrderCode, CompName) "
                        "VALUES (1, '2025', 'K-1', '排水機場改修工事', '20250401', '20260331', '農林水産省', '12345', '株式会社テスト建設')"));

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
    // What the check still asks of this project is what its user never entered: the construction
    // information's codes and place, a drawing's maker, scale, work type and base point, a meeting's
    // maker, addressee and dates, and the unused third sub-folder a new project has. Whatever the
    // export itself writes (names, files, forms, structure) gives no finding.
    const QStringList valuesNotEntered = {
        QStringLiteral("11/15/23: 工種を記入して下さい。"),
        QStringLiteral("11/16/24: 工法型式を記入して下さい。"),
        QStringLiteral("11/18/25: 住所コードを記入して下さい。"),
        QStringLiteral("11/19/26: 住所を記入して下さい。"),
        QStringLiteral("11/20/20: 工事実績システムバージョン番号を記入して下さい。"),
        QStringLiteral("11/5/21: 工事分野を記入して下さい。"),
        QStringLiteral("11/6/22: 工事業種を記入して下さい。"),
        QStringLiteral("11/13/29: 工事内容を記入して下さい。"),
        QStringLiteral("12/16/50: 西側境界座標経度を記入して下さい。"),
        QStringLiteral("12/17/54: 東側境界座標経度を記入して下さい。"),
        QStringLiteral("12/18/58: 北側境界座標緯度を記入して下さい。"),
        QStringLiteral("12/19/62: 南側境界座標緯度を記入して下さい。"),
        QStringLiteral("12/13/30: 測地系を記入して下さい。"),
        QStringLiteral("14/2/65: 発注者-中分類を記入して下さい。"),
        QStringLiteral("14/3/66: 発注者-小分類を記入して下さい。"),
        QStringLiteral("20/41/1: 測地系を記入して下さい。"),
        QStringLiteral("20/3/1: 作成者名を記入して下さい。"),
        QStringLiteral("20/5/1: 縮尺を記入して下さい。"),
        QStringLiteral("20/37/1: 対象工種-数値を記入して下さい。"),
        QStringLiteral("20/8/1: 「位置図」「平面図」「一般図」の場合、緯度経度、又は平面直角座標のどちらか片方は必須記入となります。"),
        QStringLiteral("23/6/1: 作成者を記入して下さい。"),
        QStringLiteral("23/7/1: 提出先を記入して下さい。"),
        QStringLiteral("23/8/1: 発行日付を記入して下さい。"),
        QStringLiteral("23/9/1: 受理日付を記入して下さい。"),
        QStringLiteral("30/41/1: 測地系を記入して下さい。"),
        QStringLiteral("30/3/1: 作成者名を記入して下さい。"),
        QStringLiteral("30/5/1: 縮尺を記入して下さい。"),
        QStringLiteral("30/37/1: 対象工種-数値を記入して下さい。"),
        QStringLiteral("30/8/1: 「位置図」「平面図」「一般図」の場合、緯度経度、又は平面直角座標のどちらか片方は必須記入となります。"),
        QStringLiteral("38/0/3: その他資料情報が一つも記入されていません。その他資料情報を記入するか、未使用のサブフォルダは削除して下さい")};
    EXPECT_EQ(findings, valuesNotEntered) << findings.join(u'\n').toStdString();
    // Every document the project has was checked and kept its records.
    for (auto document : {xmlcc::CheckDocument::IndexC, xmlcc::CheckDocument::DrawingS, xmlcc::CheckDocument::Meet,
                          xmlcc::CheckDocument::Plan, xmlcc::CheckDocument::DrawingF, xmlcc::CheckDocument::Facility})
        EXPECT_NE(component->CivilUnit()->DocumentChecker(document), nullptr) << int(document);
}
