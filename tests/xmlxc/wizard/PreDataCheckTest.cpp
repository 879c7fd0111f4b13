// The wizard's checks before an export: which problems are put to the user and in what order, what
// each answer does, that a name leaving its folder is not taken for a file there, and that a
// database or table that cannot be read keeps the wizard on its page, a table with its reason told;
// once through the wizard.
#include "xmlxc/wizard/PreDataCheck.h"
#include "xmlxc/wizard/ExportWizardModel.h"

#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QDir>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each test starts on the project folder and database that ExportProject sets up and fills in its
// own rows and files. The two helpers run a check with scripted answers: the messages come back in
// the order asked, the verdict through passed. Tests that need the list of missing files call
// CheckCivilData themselves.
class PreDataCheckTest : public test::ExportProject
{
protected:
    // A file of the project, relative to its folder.
    void file(const QString &relative) { test::WriteFile(project + u'/' + relative, "x"); }

    // The civil check with the answers given in turn (1 once they run out); the messages asked.
    QStringList civil(const CivilCheckKinds &kinds, QList<int> answers, bool *passed)
    {
        QStringList asked;
        *passed = CheckCivilData(NativePath(project), kinds, [&](int type, const QString &message) {
            // A failure here is recorded but does not stop the check, so the messages after it are
            // still collected and compared.
            EXPECT_EQ(type, 2);
            asked << message;
            // Answer codes of the civil check: 1 passes over this one problem, 0 ignores
            // everything from here on, 2 stays on the page and fails the check. An exhausted
            // script therefore lets the check run to its end.
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });
        return asked;
    }

    // The building check numbers its answers differently from the civil one: 0 stops and fails, 1
    // goes on to the next problem, 2 ignores all the rest. An answer list copied from a civil test
    // would turn "ignore all" into "stop".
    QStringList building(const std::array<bool, 12> &boxes, QList<int> answers, bool *passed, QList<int> *icons = nullptr)
    {
        QStringList asked;
        *passed = CheckBuildingData(NativePath(project), boxes, [&](const QString &message, int icon) {
            asked << message;
            // Icons are appended and never cleared, so a caller that reuses the same list for a
            // second run would find both runs in it.
            if (icons)
                *icons << icon;
            return answers.isEmpty() ? 1 : answers.takeFirst();
        });
        return asked;
    }
};

// Takes a pointer to member, so a table row can name its single kind inline, as in
// only(&CivilCheckKinds::plan); the other members keep their defaults.
CivilCheckKinds only(bool CivilCheckKinds::*kind)
{
    CivilCheckKinds kinds;
    kinds.*kind = true;
    return kinds;
}

// The files the user goes on without: each one ignored, and after "ignore all" each one the check
// would have asked about; a name leaving its folder names none, and staying on the page hands back none.
TEST_F(PreDataCheckTest, TheFilesFoundMissingAreHandedBackWhenTheUserGoesOn)
{
    // Only here.p21 gets a file below, so of the two drawings just gone.p21 is missing. Both have
    // distinct delivery names, which keeps questions about those names out of the count.
    exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenFileName, OutputFileName) VALUES "
                        "(1, 'gone.p21', 'D0PL001Z.P21'), (2, 'here.p21', 'D0PL002Z.P21')"));
    exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '1', '計画', 1)"));
    // Seen from PLAN\ORG, the second name climbs two levels and points at index.dt in the project
    // folder itself. It has to raise a question like lost.pdf does, yet must not appear among the
    // files handed back.
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, 'lost.pdf', 1), (2, 1, '..\\..\\index.dt', 2)"));
    file(QStringLiteral("DRAWINGS/here.p21"));
    CivilCheckKinds kinds;
    kinds.drawingS = kinds.plan = true;
    const QString folder = NativePath(project);
    // Two paths for three questions: the drawing first, then the plan's lost.pdf, in the order the
    // check meets them. The name with the climbing path is asked about but left out.
    const QStringList gone{folder + QStringLiteral("\\DRAWINGS\\gone.p21"), folder + QStringLiteral("\\PLAN\\ORG\\lost.pdf")};
    // With 1, 1, 1 each problem is passed over singly; with 0 the first answer covers them all.
    // Both must give the same list, so the search for missing files has to go on after the
    // questions have stopped.
    for (const QList<int> &answers : {QList<int>{1, 1, 1}, QList<int>{0}}) {
        QList<int> left = answers;
        int asked = 0;
        // Seeded with a stale entry, to show that the check replaces the caller's list instead of
        // adding to it.
        QStringList missing{QStringLiteral("from before")};
        EXPECT_TRUE(CheckCivilData(folder, kinds, [&](int, const QString &) {
            ++asked;
            return left.isEmpty() ? 1 : left.takeFirst();
        }, &missing));
        // As many questions as scripted answers: three in the first round, one in the second.
        // Without this, the fallback answer 1 would hide an extra question.
        EXPECT_EQ(asked, answers.size());
        EXPECT_EQ(missing, gone);
    }
    QStringList missing;
    // By the time the user answers 2, gone.p21 has already been found missing, but a check that
    // fails must not hand over a partial list.
    EXPECT_FALSE(CheckCivilData(folder, kinds, [](int, const QString &) { return 2; }, &missing));
    EXPECT_EQ(missing, QStringList());
}

TEST_F(PreDataCheckTest, CivilProblemsAreAskedRowByRowAsTheRecordsHoldThem)
{
    struct Case
    {
        const char *name;
        QStringList rows;  // statements that fill the project
        QStringList files; // files made in the project
        CivilCheckKinds kinds;
        // Left empty, each question is answered with 1, so the asked list then shows every problem
        // the case holds.
        QList<int> answers;
        QStringList asked;
        bool passes;
    };
    // These prefixes end at VALUES, so a case appends just its row tuples.
    const QString drawing = QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenFileName, OutputFileName) VALUES ");
    const QString planOrg = QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES ");
    const QString plan = QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '1', '計画', 1)");
    // Messages are compared whole and in order, so a case must create each file it does not want
    // asked about. In the first, D0PL001Z.P21 and d0pl001z.p21 differ only in case and all three
    // drawings have their files, which leaves one message, quoting the spelling of row 1.
    const Case cases[] = {
        {"a delivery name twice (in either case) is told once, at the first of the two",
         {drawing + QStringLiteral("(1, 'a.p21', 'D0PL001Z.P21'), (2, 'b.p21', 'd0pl001z.p21'), (3, 'c.p21', 'D0PL003Z.P21')")},
         {QStringLiteral("DRAWINGS/a.p21"), QStringLiteral("DRAWINGS/b.p21"), QStringLiteral("DRAWINGS/c.p21")},
         only(&CivilCheckKinds::drawingS), {},
         {QStringLiteral("発注図に出力ファイル名が重複しているデータがあります。\r\n\r\n図面名: (図面名なし)\r\n図面ファイル名: D0PL001Z.P21")},
         true},
        {"a drawing without its file name is told for that alone; an unnamed delivery and a missing file for the next, "
         "each with the drawing's name",
         {QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, OutputFileName) VALUES "
                         "(1, '平面図', NULL, 'D0PL001Z.P21'), (2, '縦断図', 'gone.p21', '')")},
         {}, only(&CivilCheckKinds::drawingS), {},
         {QStringLiteral("発注図にファイル名の登録されてないデータがあります。\r\n\r\n図面名: 平面図"),
          QStringLiteral("発注図に出力ファイル名の登録されてないデータがあります。\r\n\r\n図面名: 縦断図\r\nファイル: gone.p21"
                         "\r\n\r\n図面ファイル名のない図面は提出データに含まれません。"),
          QStringLiteral("発注図に登録されているファイルが見つかりません。\r\n\r\n図面名: 縦断図\r\nファイル: gone.p21")},
         true},
        {"completion drawings are checked in their own folder", {QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, ZumenFileName, OutputFileName) VALUES (1, 'a.p21', 'D0PL001Z.P21')")},
         {QStringLiteral("DRAWINGS/a.p21")}, only(&CivilCheckKinds::drawingF), {},
         {QStringLiteral("完成図に登録されているファイルが見つかりません。\r\n\r\n図面名: (図面名なし)\r\nファイル: a.p21")}, true},
        {"no kind chosen passes at once", {}, {}, CivilCheckKinds{}, {}, {}, true},
        {"stay ends the check with failure",
         {plan, planOrg + QStringLiteral("(1, 1, 'gone.pdf', 1), (2, 1, NULL, 2)")}, {}, only(&CivilCheckKinds::plan), {2},
         {QStringLiteral("施工計画書に登録されているファイルが見つかりません。")}, false},
        {"a name leaving its folder is not the project file it would reach",
         {plan, planOrg + QStringLiteral("(1, 1, '..\\..\\index.dt', 1)")}, {}, only(&CivilCheckKinds::plan), {},
         {QStringLiteral("施工計画書に登録されているファイルが見つかりません。")}, true},
        {"a drawing's file name leaving its folder is quoted in the form of this system",
         {drawing + QStringLiteral("(1, '..\\DRAWINGS\\a.p21', 'D0PL001Z.P21')")}, {QStringLiteral("DRAWINGS/a.p21")},
         only(&CivilCheckKinds::drawingS), {},
         {QStringLiteral("発注図に登録されているファイルが見つかりません。\r\n\r\n図面名: (図面名なし)\r\nファイル: ../DRAWINGS/a.p21")}, true},
        {"ignore all in the meetings skips every later kind",
         {}, {}, [] {
             // Five kinds are ticked and the project has no meetings, so the first question is
             // about those. Answer 0 there must silence the plans, completion drawings, photos and
             // other documents, which are just as empty.
             CivilCheckKinds k;
             k.meet = k.plan = k.drawingF = k.photo = k.othrs = true;
             return k;
         }(),
         {0}, {QStringLiteral("打合せ簿に標題が１個も含まれていません。")}, true},
        {"other documents need their names; the special provisions and facility documents their kind's name",
         {QStringLiteral("INSERT INTO tOTHRS (OthrsID, othrsname) VALUES (1, ''), (2, 'B')"),
          QStringLiteral("INSERT INTO tDRAWING_S_SPECFILES (ID, FileName, vno) VALUES (1, NULL, 1)")},
         {}, [] {
             // The questions come in the check's own order, not the order set here: special
             // provisions, other documents, facility documents. The two kind names reappear inside
             // the messages, and only the row with the empty name is told, not 'B'.
             CivilCheckKinds k;
             k.othrs = k.spec = k.facility = k.hasFacilityKind = true;
             k.specKindName = QStringLiteral("特記仕様書");
             k.facilityKindName = QStringLiteral("設備図書");
             return k;
         }(),
         {},
         {QStringLiteral("発注図-特記仕様書オリジナルファイルにファイル名の登録されてないデータがあります。"),
          QStringLiteral("その他資料に資料名が設定されてないデータがあります。"),
          QStringLiteral("設備図書に標題が１個も含まれていません。")},
         true},
        {"a project without photos is told", {}, {}, only(&CivilCheckKinds::photo), {},
         {QStringLiteral("写真が 1 枚も含まれていません。")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so each table that some case fills must be listed here; a
        // new case using another table has to add it, or its rows leak into the cases after it.
        for (const char *table : {"tDRAWING_S", "tDRAWING_F", "tPLAN", "tPLAN_ORGFILES", "tOTHRS", "tDRAWING_S_SPECFILES"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Files of earlier cases would make a missing one look present. Cases create files only
        // under DRAWINGS, so clearing that folder is enough.
        QDir(project + QStringLiteral("/DRAWINGS")).removeRecursively();
        for (const QString &sql : c.rows)
            exec(sql);
        for (const QString &f : c.files)
            file(f);
        bool passed = false;
        EXPECT_EQ(civil(c.kinds, c.answers, &passed), c.asked);
        EXPECT_EQ(passed, c.passes);
    }
}

// A table that cannot be read ends the check with the reason told, whether it comes before the user
// answered "ignore all" or after it: the files of that table and of every table after it were never
// looked for, so the user cannot have chosen to go on without them. A project that does not open
// keeps the wizard on its page without a word.
TEST_F(PreDataCheckTest, ACivilTableThatCannotBeReadEndsTheCheckWithItsReason)
{
    // The meeting has a title but its original file is absent, which gives exactly one question
    // before the check reaches the plans.
    exec(QStringLiteral("INSERT INTO tMEET (MeetID, meetname) VALUES (1, '打合せ')"));
    exec(QStringLiteral("INSERT INTO tMEET_ORGFILES (ID, MeetID, FileName, vno) VALUES (1, 1, 'gone.pdf', 1)"));
    // tPLAN itself stays readable and empty, so the question about missing titles can still be
    // asked before the read of the originals fails.
    exec(QStringLiteral("DROP TABLE tPLAN_ORGFILES"));
    CivilCheckKinds kinds;
    kinds.meet = kinds.plan = true;
    const QString meetMissing = QStringLiteral("打合せ簿に登録されているファイルが見つかりません。");
    const QString planNoTitle = QStringLiteral("施工計画書に標題が１個も含まれていません。");
    struct Case
    {
        const char *name;
        QList<int> answers;
        QStringList asked;
    } cases[] = {
        {"each problem ignored", {1, 1}, {meetMissing, planNoTitle}},
        {"everything ignored at the first problem", {0}, {meetMissing}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new answerer for each case, so the count of one message below covers that case alone.
        // It receives the warning, which does not go through the callback that fills asked.
        ui::ScriptedAnswerer messages;
        QList<int> answers = c.answers;
        QStringList asked;
        QStringList missing{QStringLiteral("from before")};
        EXPECT_FALSE(CheckCivilData(NativePath(project), kinds, [&](int, const QString &message) {
            asked << message;
            return answers.isEmpty() ? 1 : answers.takeFirst();
        }, &missing));
        EXPECT_EQ(asked, c.asked);
        // gone.pdf was found missing and ignored, yet nothing is handed back, not even the seeded
        // entry.
        EXPECT_EQ(missing, QStringList());
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("tPLAN_ORGFILES"))) << messages.messages[0].text.toStdString();
        EXPECT_EQ(messages.messages[0].icon, ui::Icon::Warning);
    }

    ui::ScriptedAnswerer messages;
    EXPECT_FALSE(CheckCivilData(NativePath(project + QStringLiteral("/nowhere")), only(&CivilCheckKinds::plan),
                                [](int, const QString &) { return 1; }));
    EXPECT_EQ(messages.messages.size(), 0);
}

TEST_F(PreDataCheckTest, BuildingKindsAreAskedWithTheirTitlesAndTheAnswersSteerTheLoop)
{
    // Plans (box 1): one without a file, one with its file and a missing original; completion
    // drawings (box 8): none. Schedules (box 2): a file that is there.
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN (DataID, DataName, DataFileName, vno) VALUES (1, '', NULL, 1), (2, '計画書', 'p.pdf', 2)"));
    // Original 1 has an empty name and raises no question. Original 3 belongs to plan 1, so
    // other.xlsx is asked about before org.xlsx of plan 2: originals follow their plan, not their
    // own ID.
    exec(QStringLiteral("INSERT INTO tBUILD_PLAN_ORGFILES (ID, DataID, FileName, vno) VALUES (1, 2, '', 1), (2, 2, 'org.xlsx', 2), "
                        "(3, 1, 'other.xlsx', 1)"));
    exec(QStringLiteral("INSERT INTO tBUILD_SCHEDULE (DataID, DataName, DataFileName, vno) VALUES (1, '工程', 's.pdf', 1)"));
    file(QStringLiteral("B_PLAN/p.pdf"));
    file(QStringLiteral("B_SCHEDULE/s.pdf"));
    std::array<bool, 12> boxes{};
    // Boxes 0 and 11 are ticked too but add no question to the expected list.
    boxes[0] = boxes[1] = boxes[2] = boxes[8] = boxes[11] = true;

    bool passed = false;
    QList<int> icons;
    EXPECT_EQ(building(boxes, {}, &passed, &icons),
              (QStringList{QStringLiteral("施工計画書の '(資料名称なし)' に資料ファイルが登録されていません。\r\n"
                                          "ウィザードを中断し、資料ファイルを登録してください。"),
                           QStringLiteral("施工計画書の '(資料名称なし)' に登録されている資料オリジナルファイル 'other.xlsx' が見つかりません。\r\n"
                                          "ウィザードを中断し、資料オリジナルファイルを登録してください。"),
                           QStringLiteral("施工計画書の '計画書' に登録されている資料オリジナルファイル 'org.xlsx' が見つかりません。\r\n"
                                          "ウィザードを中断し、資料オリジナルファイルを登録してください。"),
                           QStringLiteral("'完成図' に標題がありません。\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。")}));
    // Icon 3 goes with the three problems about files, icon 4 with the note that a kind has no
    // titles.
    EXPECT_EQ(icons, (QList<int>{3, 3, 3, 4}));
    EXPECT_TRUE(passed);

    // Stop at the first problem: nothing further is asked and the wizard stays.
    EXPECT_EQ(building(boxes, {0}, &passed).size(), 1);
    EXPECT_FALSE(passed);
    // Ignore all at the first problem: nothing further is asked and the wizard goes on.
    EXPECT_EQ(building(boxes, {2}, &passed).size(), 1);
    EXPECT_TRUE(passed);
}

TEST_F(PreDataCheckTest, BuildingDrawingsAreAskedInTheirOwnWordsAndAMissingPhotoDatabaseFails)
{
    // The first row has DataID 2 and vno 1, the second DataID 1 and vno 2. The expected messages
    // begin with the drawing of DataID 1, so the order follows DataID, not vno or the order of
    // insertion.
    exec(QStringLiteral("INSERT INTO tBUILD_DRAWF (DataID, DataName, DataFileName, MediaType, vno) VALUES "
                        "(2, '立面図', 'gone.p21', '1', 1), (1, '', 'a.p21', '1', 2), (3, '平面図', 'b.p21', NULL, 3), "
                        "(4, '詳細図', 'c.p21', '0', 4)"));
    exec(QStringLiteral("INSERT INTO tBUILD_DRAWF_ORGFILES (ID, DataID, FileName, vno) VALUES (1, 1, 'a.dwg', 1)"));
    file(QStringLiteral("B_DRAWF/a.p21"));
    // b.p21 exists, so the unset MediaType is the only thing wrong with drawing 3.
    file(QStringLiteral("B_DRAWF/b.p21"));
    file(QStringLiteral("B_DRAWF/c.p21"));
    std::array<bool, 12> boxes{};
    boxes[8] = true;
    bool passed = false;
    EXPECT_EQ(building(boxes, {}, &passed),
              (QStringList{QStringLiteral("完成図の '(図面名称なし)' に登録されている図面オリジナルファイル 'a.dwg' が見つかりません。\r\n"
                                          "ウィザードを中断し、図面オリジナルファイルを登録してください。"),
                           QStringLiteral("完成図の '立面図' に登録されている図面ファイルが見つかりません。\r\n"
                                          "ウィザードを中断し、図面ファイルを登録してください。"),
                           // Unset is told; paper ("0") is the user's choice.
                           QStringLiteral("完成図の '平面図' は電子成果物の有無が設定されていないため、図面ファイルは提出データに含まれません。\r\n"
                                          "ウィザードを中断し、電子成果物の有無を設定してください。")}));
    EXPECT_TRUE(passed);

    // Closed before the removal, since an open connection can keep the file from being deleted on
    // Windows, or go on reading the deleted file on Unix.
    CloseProjectDB();
    ASSERT_TRUE(QFile::remove(project + QStringLiteral("/photo.dt")));
    // The drawing problems above are still in the database and box 8 is still ticked, yet none is
    // asked: the check fails before it reaches them. passed was true until now, so the false below
    // was set by this call.
    EXPECT_TRUE(building(boxes, {}, &passed).isEmpty());
    EXPECT_FALSE(passed);
}

TEST_F(PreDataCheckTest, TheWizardStaysOnTheKindsPageUntilTheProblemsAreIgnored)
{
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (1, '改良工事')"));
    StandardTypes codes{};
    codes[standard::IndexC] = 6;
    codes[standard::Photo] = 5;
    codes[standard::DrawingS] = codes[standard::DrawingF] = 6;
    WriteStandardTypes(GetProjectDB(), codes);
    ui::ScriptedAnswerer messages;
    ExportWizardModel model;
    model.CurrentEditDTFile = GetProjectDBPath();
    ASSERT_TRUE(model.Initialize());
    // Clearing everything first leaves the plans as the only kind ticked, and with no plan in the
    // project exactly one question is expected.
    model.includeAll(false);
    model.setKind(ExportWizardModel::Plan, true);
    QStringList asked;
    // Captured by reference, so the test can change the user's answer between two presses of Next
    // without installing a new callback.
    int answer = 2;
    model.confirmDialog = [&](int, const QString &message) {
        asked << message;
        return answer;
    };
    EXPECT_EQ(model.next(), ExportWizardModel::Page::SelData);
    EXPECT_EQ(model.next(), ExportWizardModel::Page::IncludeC);
    EXPECT_EQ(model.next(), ExportWizardModel::Page::IncludeC);
    // One message after three calls of next(): the first two moves asked nothing, and the check
    // ran only on the attempt to leave the kinds page.
    EXPECT_EQ(asked, QStringList{QStringLiteral("施工計画書に標題が１個も含まれていません。")});
    // The same problem is still there; only the answer changes, from staying to ignoring, and that
    // lets the wizard move on.
    answer = 1;
    EXPECT_EQ(model.next(), ExportWizardModel::Page::SaveTo);
}

} // namespace
