// Writes that name a record by an id the user chose before a file dialog, an information dialog or
// the link dialog: while that dialog is open another program deletes an earlier record and closes up
// the ids, so the id now names the next record. The write must then leave every record alone and
// tell the user; with nobody in between it lands on the record chosen.
#include "CategoryTestProject.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryRecords.h"
#include "categories/CivilRecordCategory.h"
#include "categories/DrawingCategory.h"
#include "categories/mdlRuleBuild.h"
#include "categories/mdlRuleDrawing.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "common/CString.h"
#include "platform/dao/Dao.h"

#include <functional>
#include <ostream>

using namespace dt;

namespace DT_FILE_LOCAL {

const QStringList kNames = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
const QString kBuildKind = QStringLiteral("b_plan");

class ChosenRecord : public test::CategoryProject
{
public:
    void SetUp() override
    {
        CategoryProject::SetUp();
        const CategoryServices services{ui::Seam(), {}, {}};
        RegisterCivilDocumentModules(services);
        RegisterDrawingModules(services);
        RegisterBuildCategory(services);
    }

    void TearDown() override
    {
        CategoryProject::TearDown();
    }

    // Another program on the same project: it deletes the first record of the table and gives the
    // others the ids one lower, as its delete does.
    void otherProgramDeletesTheFirst(const QString &table, const QString &idField)
    {
        dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = other->OpenDatabase(GetProjectDB()->Name());
        db->Execute(QStringLiteral("DELETE FROM [%1] WHERE [%2]=1").arg(table, idField));
        db->Execute(QStringLiteral("UPDATE [%1] SET [%2]=[%2]-1").arg(table, idField));
        db->Close();
    }

    // Every file under the project's category folders (the databases and the work folder aside).
    QStringList categoryFiles() const
    {
        QStringList names;
        QDirIterator it(project, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(project).relativeFilePath(it.next());
            if (path.contains(QLatin1Char('/')) && !path.startsWith(QLatin1String("~dtwork")))
                names << path;
        }
        names.sort();
        return names;
    }

    QString sourceFile(const QString &name) { return source(name); }
    static void useIndexRule(int code) { setIndexRule(code); }

    static AddFilesRequest rowRequest(const char *category, CategoryScope scope, std::int32_t id, const QString &file,
                                      int gridRow = -1)
    {
        AddFilesRequest request;
        request.node = CategoryItem{QLatin1String(category), ItemKind::Folder, scope, 0, 0};
        request.row = CategoryItem{QLatin1String(category), ItemKind::Record, scope, id, 0};
        request.rowCase = true;
        request.gridRow = gridRow;
        request.files = {file};
        return request;
    }

    // What the main window does around its file dialog: note the record, let the user choose, add.
    static bool addThroughModule(const char *category, AddFilesRequest request, const std::function<void()> &dialog)
    {
        CategoryModule &module = CategoryModuleOf(QLatin1String(category));
        request.target = module.FilesTarget(request);
        dialog();
        return module.AddFiles(request).Changed();
    }

    static CString one(const QString &path)
    {
        CString files;
        files.Add(path);
        return files;
    }
};

// One write: the records it needs (甲, 乙, 丙 with ids 1..3), the table whose first record the other
// program deletes, the write on the second record with the dialog in between, the names of the
// records (or files) that hold what was written, and that name when it is the second record.
struct Case
{
    const char *what;
    void (*make)(ChosenRecord &);
    const char *table, *idField;
    bool (*write)(ChosenRecord &, const std::function<void()> &dialog);
    const char *holders; // SQL: one text per record or file holding the write
    const char *chosen;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.what; }

void threeMeetings(ChosenRecord &)
{
    for (const QString &name : kNames)
        ASSERT_TRUE(NewMeet(ui::Seam(), 1, name).Changed());
}
void threePlans(ChosenRecord &)
{
    for (const QString &name : kNames)
        ASSERT_TRUE(NewPlan(ui::Seam(), name).Changed());
}
void threeOtherDocuments(ChosenRecord &)
{
    for (const QString &name : kNames)
        ASSERT_TRUE(NewOthrs(ui::Seam(), 1, name).Changed());
}
void threeDrawings(ChosenRecord &)
{
    for (const QString &name : kNames)
        ASSERT_TRUE(NewDrawing(ui::Seam(), name, QString(), 31).Changed());
}
void threeBuildDocuments(ChosenRecord &)
{
    ChosenRecord::useIndexRule(14);
    for (const QString &name : kNames)
        ASSERT_TRUE(NewBuildData(ui::Seam(), kBuildKind, name, QString()).Changed());
}
void threeMeetingFiles(ChosenRecord &t)
{
    ASSERT_TRUE(NewMeet(ui::Seam(), 1, QStringLiteral("会議")).Changed());
    for (const QString &name : kNames)
        ASSERT_EQ(AddOrgFiles(ui::Seam(), 18, 1, ChosenRecord::one(t.sourceFile(name + QStringLiteral(".doc")))), 1);
}
void threeBuildFiles(ChosenRecord &t)
{
    ASSERT_TRUE(NewBuildData(ui::Seam(), kBuildKind, QStringLiteral("資料"), QString()).Changed());
    for (const QString &name : kNames)
        ASSERT_TRUE(AddBuildOrgFiles(ui::Seam(), 1, ChosenRecord::one(t.sourceFile(name + QStringLiteral(".doc"))), kBuildKind).Changed());
}
void meetingsAndDrawings(ChosenRecord &t)
{
    threeMeetings(t);
    for (const QString &name : kNames)
        ASSERT_TRUE(NewDrawing(ui::Seam(), QStringLiteral("図") + name, QString(), 31).Changed());
}

bool addOriginalFile(const char *category, ChosenRecord &t, const std::function<void()> &dialog)
{
    return ChosenRecord::addThroughModule(category, ChosenRecord::rowRequest(category, {}, 2, t.sourceFile(QStringLiteral("議事録.doc"))),
                                          dialog);
}
bool addMeetingFile(ChosenRecord &t, const std::function<void()> &dialog) { return addOriginalFile(category::Meet, t, dialog); }
bool addPlanFile(ChosenRecord &t, const std::function<void()> &dialog) { return addOriginalFile(category::Plan, t, dialog); }
bool addOtherDocumentFile(ChosenRecord &t, const std::function<void()> &dialog) { return addOriginalFile(category::Othrs, t, dialog); }
bool replaceDrawingFile(ChosenRecord &t, const std::function<void()> &dialog)
{
    return ChosenRecord::addThroughModule(
        category::Drawings, ChosenRecord::rowRequest(category::Drawings, CategoryScope{31, 0, {}}, 2, t.sourceFile(QStringLiteral("新.p21"))),
        dialog);
}
// The grid's file row (5) replaces the data file; no row adds original files.
template <int GridRow>
bool addBuildFile(ChosenRecord &t, const std::function<void()> &dialog)
{
    return ChosenRecord::addThroughModule(category::Build,
                                          ChosenRecord::rowRequest(category::Build, CategoryScope{0, 0, kBuildKind}, 2,
                                                                   t.sourceFile(QStringLiteral("計画書.pdf")), GridRow),
                                          dialog);
}
bool editMeetingFileInfo(ChosenRecord &, const std::function<void()> &dialog)
{
    const OrgFileInfoDialog edit = [dialog](OrgFileInfo &info) {
        dialog();
        info.softwareName = QStringLiteral("新ソフト");
        return true;
    };
    return EditOrgFileInfo(ui::Seam(), edit, 18, 2) != 0;
}
bool editBuildFileInfo(ChosenRecord &, const std::function<void()> &dialog)
{
    const OrgFileInfoDialog edit = [dialog](OrgFileInfo &info) {
        dialog();
        info.softwareName = QStringLiteral("新ソフト");
        return true;
    };
    return EditBuildOrgFileInfo(ui::Seam(), edit, kBuildKind, 2).Changed();
}
// The link dialog opened on the second meeting, showing a link to the second drawing.
bool saveDrawingLinks(ChosenRecord &, const std::function<void()> &dialog)
{
    ShownDrawLinks shown = ShownMeetForLinks(2);
    const QString key = MakeDrawLinkKey(2, 2);
    shown.drawings[key] = {QStringLiteral("図乙"), QString()};
    dialog();
    return SaveShownMeetDrawLinks(ui::Seam(), shown, ChosenRecord::one(key)) == DrawLinksSave::Saved;
}

const char kLinkHolders[] = "SELECT m.meetname || '|' || d.ZumenName FROM tMEET_REFERRER_DRAW l JOIN tMEET m ON m.DrawLinkID=l.LinkID "
                            "JOIN tDRAWING_F d ON d.ZumenID=l.ZumenID AND l.ZumenType=2";

const Case kCases[] = {
    {"original files of a meeting", threeMeetings, "tMEET", "meetid", addMeetingFile,
     "SELECT m.meetname FROM tMEET_ORGFILES f JOIN tMEET m ON m.meetid=f.meetid", "乙"},
    {"original files of a plan", threePlans, "tPLAN", "planid", addPlanFile,
     "SELECT p.planname FROM tPLAN_ORGFILES f JOIN tPLAN p ON p.planid=f.planid", "乙"},
    {"original files of another document", threeOtherDocuments, "tOTHRS", "othrsid", addOtherDocumentFile,
     "SELECT o.othrsname FROM tOTHRS_ORGFILES f JOIN tOTHRS o ON o.othrsid=f.othrsid", "乙"},
    {"the file of a drawing", threeDrawings, "tDRAWING_F", "ZumenID", replaceDrawingFile,
     "SELECT ZumenName FROM tDRAWING_F WHERE ZumenFileName<>''", "乙"},
    {"the data file of a building-works document", threeBuildDocuments, "tBUILD_PLAN", "DataID", addBuildFile<5>,
     "SELECT DataName FROM tBUILD_PLAN WHERE DataFileName<>''", "乙"},
    {"original files of a building-works document", threeBuildDocuments, "tBUILD_PLAN", "DataID", addBuildFile<-1>,
     "SELECT d.DataName FROM tBUILD_PLAN_ORGFILES f JOIN tBUILD_PLAN d ON d.DataID=f.DataID", "乙"},
    {"the information of a meeting's original file", threeMeetingFiles, "tMEET_ORGFILES", "id", editMeetingFileInfo,
     "SELECT FileName FROM tMEET_ORGFILES WHERE SoftwareName='新ソフト'", "乙.doc"},
    {"the information of a building-works original file", threeBuildFiles, "tBUILD_PLAN_ORGFILES", "ID", editBuildFileInfo,
     "SELECT FileName FROM tBUILD_PLAN_ORGFILES WHERE SoftwareName='新ソフト'", "乙.doc"},
    {"a meeting's drawing links, the meeting moved", meetingsAndDrawings, "tMEET", "meetid", saveDrawingLinks, kLinkHolders,
     "乙|図乙"},
    {"a meeting's drawing links, the drawing moved", meetingsAndDrawings, "tDRAWING_F", "ZumenID", saveDrawingLinks,
     kLinkHolders, "乙|図乙"},
};

class ChosenRecordWrite : public ChosenRecord, public ::testing::WithParamInterface<Case>
{
};

TEST_P(ChosenRecordWrite, AloneLandsOnTheChosenRecord)
{
    const Case &c = GetParam();
    c.make(*this);
    ASSERT_TRUE(column(QString::fromUtf8(c.holders)).isEmpty());
    EXPECT_TRUE(c.write(*this, [] {}));
    EXPECT_EQ(column(QString::fromUtf8(c.holders)), QStringList{QString::fromUtf8(c.chosen)});
    EXPECT_EQ(GetTransDepth(), 0);
}

TEST_P(ChosenRecordWrite, WithAnotherProgramInBetweenLeavesEveryRecordAloneAndSaysWhy)
{
    const Case &c = GetParam();
    c.make(*this);
    ui::ScriptedAnswerer answers;
    QStringList filesBefore;
    const bool written = c.write(*this, [&] {
        otherProgramDeletesTheFirst(QString::fromUtf8(c.table), QString::fromUtf8(c.idField));
        filesBefore = categoryFiles();
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(column(QString::fromUtf8(c.holders)), QStringList()) << "the write went to the record that took the id";
    EXPECT_EQ(categoryFiles(), filesBefore);
    EXPECT_EQ(GetTransDepth(), 0);
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")))
        << answers.messages.last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Writes, ChosenRecordWrite, ::testing::ValuesIn(kCases));

// A value typed into the grid or returned by a cell's dialog: the window notes the record when the
// edit or the dialog starts and saves the value with that note when it ends. The name row is found
// by the name the grid shows.
template <const char *Category, int TableCode, const char *KindKey>
bool renameInGrid(ChosenRecord &, const std::function<void()> &dialog)
{
    CategoryModule &module = CategoryModuleOf(QLatin1String(Category));
    const CategoryScope scope{TableCode, 0, QLatin1String(KindKey)};
    const int nameRow = int(module.Grid(2, scope).values.indexOf(QStringLiteral("乙")));
    EXPECT_GE(nameRow, 0);
    const std::optional<ConfirmedRecord> seen = module.GridTarget(2, scope);
    EXPECT_TRUE(seen.has_value());
    dialog();
    return !module.SaveGridValue(2, nameRow, QStringLiteral("乙改"), scope, seen).refused;
}

const char kNoKind[] = "";
const char kBuildKindKey[] = "b_plan";
const char kMeet[] = "meet", kPlan[] = "plan", kOthrs[] = "othrs", kDrawings[] = "drawings", kBuild[] = "build";

const Case kGridCases[] = {
    {"a meeting's name", threeMeetings, "tMEET", "meetid", renameInGrid<kMeet, 0, kNoKind>,
     "SELECT meetname FROM tMEET WHERE meetname='乙改'", "乙改"},
    {"a plan's name", threePlans, "tPLAN", "planid", renameInGrid<kPlan, 0, kNoKind>,
     "SELECT planname FROM tPLAN WHERE planname='乙改'", "乙改"},
    {"another document's name", threeOtherDocuments, "tOTHRS", "othrsid", renameInGrid<kOthrs, 0, kNoKind>,
     "SELECT othrsname FROM tOTHRS WHERE othrsname='乙改'", "乙改"},
    {"a drawing's name", threeDrawings, "tDRAWING_F", "ZumenID", renameInGrid<kDrawings, 31, kNoKind>,
     "SELECT ZumenName FROM tDRAWING_F WHERE ZumenName='乙改'", "乙改"},
    {"a building-works document's name", threeBuildDocuments, "tBUILD_PLAN", "DataID", renameInGrid<kBuild, 0, kBuildKindKey>,
     "SELECT DataName FROM tBUILD_PLAN WHERE DataName='乙改'", "乙改"},
};

INSTANTIATE_TEST_SUITE_P(GridSaves, ChosenRecordWrite, ::testing::ValuesIn(kGridCases));

} // namespace
