// The label data against a filled-in project made from the shipped project template: the refresh
// after opening, the re-linking before saving, the orderer code's choice, and failures reported
// with the label data left as it was.
#include "label/model/LabelDataRefresh.h"
#include "label/model/mdlLabelDataDB.h"

#include "label/LayoutFixture.h"
#include "database/mdlDTDB.h"
#include "info/construction/record/mdlKojiDB.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

using dt::label::test::MakeProject;
using dt::label::test::Project;

// Builds a state that knows the project only by its folder, with label data at its defaults.
// Values can therefore reach the labels only through a refresh that reads the database. The fixed
// date keeps the defaults the same on every run.
DesignerState StateFor(const Project &project)
{
    DesignerState state;
    state.ShowType = kShowTypeConstruction;
    state.ProjectFolder = project.folder + QLatin1Char('/');
    InitLabelProjectData(state.LabelData, QDate(2021, 4, 1));
    return state;
}

TEST(LabelDataRefresh, RefreshTakesTheProjectsTexts)
{
    const Project project = MakeProject(6, 0, 0);
    DesignerState state = StateFor(project);
    // Unlinking has to come before the refresh: a linked item is overwritten with the project's
    // text, an unlinked one keeps its own. Further down this note must still read as typed here,
    // while the contractor's note has been taken from the project.
    state.LabelData.Orderer.OrderNote.setLinked(false);
    state.LabelData.Orderer.OrderNote.Text = QStringLiteral("ラベルだけの備考");
    // The date given here stands in only when the project has no row. This project has one, so its
    // own dates must appear below.
    const RefreshResult result = RefreshLabelDataFromProject(state, QDate(2021, 4, 1));
    ASSERT_TRUE(result.ok()) << result.Message.toStdString();
    const LabelProjectData &d = state.LabelData;
    EXPECT_EQ(d.Project.KojiName.Text, QStringLiteral("△△川護岸工事"));
    EXPECT_EQ(d.Project.KojiNo.Text, QStringLiteral("K-0001"));
    EXPECT_EQ(d.Orderer.OrderCode.Text, QStringLiteral("CORINS01"));
    EXPECT_EQ(d.Orderer.OrderL.Text, QStringLiteral("国土交通省"));
    EXPECT_EQ(d.Orderer.OrderLbl.Text, QStringLiteral("○○河川国道事務所長"));
    EXPECT_EQ(d.Orderer.CompName.Text, QStringLiteral("株式会社ドーブ建設"));
    EXPECT_EQ(d.Orderer.CompNote.Text, QStringLiteral("請負者備考"));
    EXPECT_EQ(d.Orderer.OrderNote.Text, QStringLiteral("ラベルだけの備考"));
    // The row count and the address lists have to agree: two names, two rows.
    EXPECT_EQ(d.AddressRowCount, 2);
    EXPECT_EQ(d.Project.KojiAddress.Names.Items, (QStringList{QStringLiteral("千代田区"), QStringLiteral("横浜市")}));
    // What the label prints from it, dates in both calendars.
    EXPECT_EQ(GetDataItemText(d, 0, 7, 1, 1, 1), QStringLiteral("令和元年5月1日"));
    // Item 7 above gives the start date in the era calendar; item 11 gives the end date in the
    // western one.
    EXPECT_EQ(GetDataItemText(d, 0, 11, 1, 1, 1), QStringLiteral("2020年3月31日"));
    // The argument after the item number is the address row, counted from 1, so row 2 of item 5 is
    // the code stored beside the second name.
    EXPECT_EQ(GetDataItemText(d, 0, 5, 2, 1, 1), QStringLiteral("14100"));
}

// The project record as the construction-information editor saves it is what the label takes: the
// texts, the dates in both calendars and the addresses in their saved order, the empty row left out.
TEST(LabelDataRefresh, TheRecordTheInformationEditorSavesIsWhatTheLabelTakes)
{
    const Project project = MakeProject(6, 0, 0);
    ui::LogFeedback feedback;
    KojiRecord record = LoadKojiRecord(project.db, kKojiPartsC3, feedback);
    // The record is changed in part and saved back, so it has to have been read completely first.
    ASSERT_TRUE(record.complete);
    record.KojiNo = QStringLiteral("K-0002");
    record.KojiName = QStringLiteral("〇〇川改修工事");
    record.KojiNendo = QStringLiteral("2018");
    // The two dates lie on either side of an era change: 20190430 must print as the last day of
    // Heisei 31 and 20190501 as the first day of Reiwa's first year, written 元年 and not 1年.
    record.KojiBegin = QStringLiteral("20190430");
    record.KojiEnd = QStringLiteral("20190501");
    record.OrderCode = QStringLiteral("CORINS02");
    record.OrderName1 = QStringLiteral("農林水産省");
    record.CompName = QStringLiteral("有限会社テスト工務店");
    // Three entries go in with the middle one empty. The label must close the gap: it counts two
    // rows, and its row 2 is the third entry, code 47201.
    record.addresses = {{QStringLiteral("01202"), QStringLiteral("函館市")}, {}, {QStringLiteral("47201"), QStringLiteral("那覇市")}};
    // The new state is given nothing but the folder, so the save must succeed before the refresh
    // or the old texts would be read.
    ASSERT_TRUE(SaveKojiRecordC3(project.workspace, project.db, record, feedback, QStringLiteral("工事管理項目")));

    DesignerState state = StateFor(project);
    const RefreshResult result = RefreshLabelDataFromProject(state, QDate(2021, 4, 1));
    ASSERT_TRUE(result.ok()) << result.Message.toStdString();
    const LabelProjectData &d = state.LabelData;
    EXPECT_EQ(d.Project.KojiNo.Text, QStringLiteral("K-0002"));
    EXPECT_EQ(d.Project.KojiName.Text, QStringLiteral("〇〇川改修工事"));
    EXPECT_EQ(d.Project.KojiNendo.Text, QStringLiteral("2018"));
    EXPECT_EQ(d.Orderer.OrderCode.Text, QStringLiteral("CORINS02"));
    EXPECT_EQ(d.Orderer.OrderL.Text, QStringLiteral("農林水産省"));
    EXPECT_EQ(d.Orderer.CompName.Text, QStringLiteral("有限会社テスト工務店"));
    EXPECT_EQ(GetDataItemText(d, 0, 7, 1, 1, 1), QStringLiteral("平成31年4月30日"));
    EXPECT_EQ(GetDataItemText(d, 0, 10, 1, 1, 1), QStringLiteral("令和元年5月1日"));
    EXPECT_EQ(GetDataItemText(d, 0, 11, 1, 1, 1), QStringLiteral("2019年5月1日"));
    EXPECT_EQ(d.AddressRowCount, 2);
    EXPECT_EQ(d.Project.KojiAddress.Names.Items, (QStringList{QStringLiteral("函館市"), QStringLiteral("那覇市")}));
    EXPECT_EQ(GetDataItemText(d, 0, 5, 2, 1, 1), QStringLiteral("47201"));
}

TEST(LabelDataRefresh, OrdererCodeFollowsTheStandardsAndTheCheckBox)
{
    // The check box matters only for some standards. With it off, construction standards 10 and 11
    // and design-work standard 10 take the MAFF code; with it on, 11 takes the CORINS code and
    // design-work 10 the TECRIS one. Standards 6 and 4 give CORINS and TECRIS even with the box
    // off.
    struct Case { std::int32_t indexC, indexD, useCorins; const char *code; };
    const Case cases[] = {
        {11, 0, 0, "MAFF0001"}, {10, 0, 0, "MAFF0001"}, {11, 0, 1, "CORINS01"},
        {6, 0, 0, "CORINS01"},  {0, 10, 0, "MAFF0001"}, {0, 10, 1, "TECRIS01"},
        {0, 4, 0, "TECRIS01"},
    };
    for (const Case &c : cases) {
        // The standards and the check box are settings of the project itself, so each case needs a
        // project of its own.
        const Project project = MakeProject(c.indexC, c.indexD, c.useCorins);
        DesignerState state = StateFor(project);
        // A design-work standard on a construction project reads the design-work names, which
        // tKOJI does not have: only the orderer code is asked of it here.
        for (ProjectItem *item : {&state.LabelData.Project.KojiNo, &state.LabelData.Project.KojiPlace,
                                  &state.LabelData.Project.KojiName, &state.LabelData.Project.KojiBegin,
                                  &state.LabelData.Project.KojiEnd})
            item->setLinked(c.indexD == 0);
        const RefreshResult result = RefreshLabelDataFromProject(state);
        ASSERT_TRUE(result.ok()) << result.Message.toStdString();
        EXPECT_EQ(state.LabelData.Orderer.OrderCode.Text, QString::fromUtf8(c.code)) << c.indexC << "/" << c.indexD;
    }
}

TEST(LabelDataRefresh, SavingRelinksWhatEqualsTheProject)
{
    const Project project = MakeProject(6, 0, 0);
    DesignerState state = StateFor(project);
    ASSERT_TRUE(RefreshLabelDataFromProject(state).ok());
    // This is a reference into the state, so the later checks through it see what the reload and
    // the second refresh did to the links and texts.
    OrdererRecord &o = state.LabelData.Orderer;
    // The item is still linked when its text is changed. The reload must find that it differs from
    // the project and unlink it, or the next refresh would overwrite the typed name.
    o.OrderLbl.Text = QStringLiteral("ラベルで打った発注者名");
    o.CompName.setLinked(false); // typed equal to the project's: linked again
    // Codes, names and the row count are shortened together, from two rows to one, because they
    // describe the same rows.
    state.LabelData.Project.KojiAddress.Codes.Items.removeLast();
    state.LabelData.Project.KojiAddress.Names.Items.removeLast();
    state.LabelData.AddressRowCount = 1;
    // The reload compares each text with the project's and sets the link by the result, leaving
    // the typed text itself in place.
    ASSERT_TRUE(ReloadLabelDataFromProject(state).ok());
    EXPECT_FALSE(o.OrderLbl.Linked());
    EXPECT_TRUE(o.CompName.Linked());
    EXPECT_TRUE(o.OrderL.Linked());
    // The address list is linked or unlinked as a whole: one row missing is enough to unlink it.
    EXPECT_FALSE(state.LabelData.Project.KojiAddress.Linked());

    // Reopened later: the typed name and the shortened address list stay as typed.
    project.db->Execute(QStringLiteral("UPDATE tKOJI SET GyomuOrderName='変わった名前', KojiName='変わった工事'"));
    // The project's row now differs in both names. The unlinked orderer name must ignore that, and
    // the project name, still linked, must follow it.
    ASSERT_TRUE(RefreshLabelDataFromProject(state).ok());
    EXPECT_EQ(o.OrderLbl.Text, QStringLiteral("ラベルで打った発注者名"));
    EXPECT_EQ(state.LabelData.AddressRowCount, 1);
    EXPECT_EQ(state.LabelData.Project.KojiName.Text, QStringLiteral("変わった工事"));
}

TEST(LabelDataRefresh, AProjectWithoutARowGivesToday)
{
    const Project project = MakeProject(6, 0, 0);
    // The table stays and only its row goes, which counts as a successful refresh and not as a
    // failure.
    project.db->Execute(QStringLiteral("DELETE FROM tKOJI"));
    DesignerState state = StateFor(project);
    // Both texts are set beforehand to tell replacing from keeping: 1999 must give way to the year
    // of the date passed, while the company name has no such substitute and stays.
    state.LabelData.Project.KojiNendo.Text = QStringLiteral("1999");
    state.LabelData.Orderer.CompName.Text = QStringLiteral("残る名前");
    // The day 2022-07-15 becomes the year 2022 and the stored form 20220715 for both start and
    // end.
    ASSERT_TRUE(RefreshLabelDataFromProject(state, QDate(2022, 7, 15)).ok());
    EXPECT_EQ(state.LabelData.Project.KojiNendo.Text, QStringLiteral("2022"));
    EXPECT_EQ(state.LabelData.Project.KojiBegin.Text, QStringLiteral("20220715"));
    EXPECT_EQ(state.LabelData.Project.KojiEnd.Text, QStringLiteral("20220715"));
    EXPECT_EQ(state.LabelData.Orderer.CompName.Text, QStringLiteral("残る名前"));
}

TEST(LabelDataRefresh, AFailedRefreshSaysWhyAndChangesNothing)
{
    // No project: nothing to tell, nothing changed.
    DesignerState alone;
    InitLabelProjectData(alone.LabelData);
    const LabelProjectData before = alone.LabelData;
    // Having no project is an outcome apart from Failed, so a caller can stay silent about it.
    EXPECT_EQ(RefreshLabelDataFromProject(alone).outcome, RefreshResult::NoProject);
    EXPECT_EQ(alone.LabelData, before);

    // A project record without the note columns (an older file): reported, and no text changed.
    const QString folder = dt::test::NewScratchFolder(QStringLiteral("old"));
    {
        // The inner block closes the database and lets go of the workspace before the refresh
        // opens the same file.
        const auto workspace = dao::DBEngine::CreateWorkspace(QStringLiteral("old"), QStringLiteral("admin"), QString());
        auto db = workspace->CreateDatabase(folder + QStringLiteral("/index.dt"));
        db->Execute(QStringLiteral("CREATE TABLE tSYSOPTION (ID INTEGER, DataType INTEGER, DataSource BLOB, Comments TEXT)"));
        db->Execute(QStringLiteral("CREATE TABLE tKOJI (KojiNendo TEXT, KojiNo TEXT, KojiRosen TEXT, KojiName TEXT, "
                                   "KojiPlace TEXT, KojiBegin TEXT, KojiEnd TEXT, OrderCode TEXT, UseKKOrderCode INTEGER, "
                                   "OrderName1 TEXT, OrderName2 TEXT, OrderName3 TEXT, GyomuOrderName TEXT, "
                                   "OrderChargeName TEXT, OrderChargeEmail TEXT, CompCode TEXT, CompName TEXT)"));
        db->Execute(QStringLiteral("CREATE TABLE tKOJI_ADDR (ID INTEGER, AddrCode TEXT, Addr TEXT, vno INTEGER)"));
        // Only two columns are filled. The others stay null, and the successful read further down
        // shows that nulls are accepted.
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName, CompName) VALUES ('古い工事', '古い会社')"));
        db->Close();
    }
    DesignerState state;
    state.ShowType = kShowTypeConstruction;
    state.ProjectFolder = folder + QLatin1Char('/');
    InitLabelProjectData(state.LabelData);
    // A full copy is taken so that the comparison after the failure covers all label data, links
    // included, and a half-finished refresh would show.
    const LabelProjectData kept = state.LabelData;
    const RefreshResult result = RefreshLabelDataFromProject(state);
    EXPECT_EQ(result.outcome, RefreshResult::Failed);
    // The message has to carry both the missing column's name and the general sentence for the
    // user.
    EXPECT_TRUE(result.Message.contains(QStringLiteral("OrderNote"))) << result.Message.toStdString();
    EXPECT_TRUE(result.Message.contains(QStringLiteral("工事情報を工事データベースから読み込めませんでした。")));
    EXPECT_EQ(state.LabelData, kept);

    // With the two notes unlinked the same record is read.
    state.LabelData.Orderer.OrderNote.setLinked(false);
    // Both notes must be unlinked, since the table lacks both columns. A column is asked for only
    // when its item is linked, so the remaining ones can then be read.
    state.LabelData.Orderer.CompNote.setLinked(false);
    ASSERT_TRUE(RefreshLabelDataFromProject(state).ok());
    EXPECT_EQ(state.LabelData.Project.KojiName.Text, QStringLiteral("古い工事"));

    // A file that is no database: reported.
    const QString broken = dt::test::NewScratchFolder(QStringLiteral("broken"));
    // The file bears the name a project database has, so the refresh does find something to open
    // and must report that it cannot be read.
    dt::test::WriteFile(broken + QStringLiteral("/index.dt"), QByteArrayLiteral("not a database at all"));
    DesignerState brokenState;
    brokenState.ShowType = kShowTypeConstruction;
    brokenState.ProjectFolder = broken;
    EXPECT_EQ(RefreshLabelDataFromProject(brokenState).outcome, RefreshResult::Failed);
}

} // namespace
