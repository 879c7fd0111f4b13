// The data check bridge: the check-mode export into a private work folder that the check component
// sees and that is gone afterwards, the codes and arguments handed on, the messages collected and
// shown once, the cancel through the busy window's events, and a missing check component.
#include "xmlxc/export/XMLCheck.h"

#include "common/basFileIO.h"
#include "platform/fs/RunFolder.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/api/DataCheck.h"
#include "support/ExportDriverTestSupport.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QDir>
#include <QFileInfo>

using namespace dt;

namespace DT_FILE_LOCAL {

// A check component as the bridge reaches it: through its public interface and its events.
class FakeDataCheck : public QObject, public DataCheck
{
    Q_OBJECT
    Q_INTERFACES(dt::DataCheck)

public:
    // Like the other members that return zero or do nothing here, this exists because the
    // interface demands it; no test reads a result from it.
    long ShowCheckSetting(QObject *) override { return 0; }
    bool DataChecked() const override { return started; }
    void ResetDataCheck() override {}
    long ShowCheckList(QObject *) override { return 0; }
    // Counted rather than flagged, so a test can tell that a later run hid the list of the kept
    // component exactly once.
    void HideCheckList() override { ++hides; }
    void Initialize() override {}
    long ErrorLogsCount() const override { return 0; }
    // Stands in for a whole check run: it records what the bridge passed in and replays the
    // prepared lines as signals before returning. The lines therefore reach the bridge only if it
    // connected to OutputLog before calling this.
    void Start(const QString &folder, std::int32_t flags1) override
    {
        started = true;
        this->folder = folder;
        this->flags1 = flags1;
        // The listing has to be taken during the call, because the work folder no longer exists
        // when Start of the bridge returns and the test looks at the results.
        listing = test::TreeListing(folder);
        for (const QString &line : logLines)
            emit OutputLog(line);
    }
    // Follows the started flag, so a test that clears the flag also puts the fake back to NotRun.
    RunResult LastRunResult() const override { return started ? RunResult::Completed : RunResult::NotRun; }
    void setSourceFolder(const QString &folder) override { sourceFolder = folder; }
    bool Canceled() const override { return canceled; }
    void setCanceled(bool value) override { canceled = value; }
    std::int32_t StandardTypeIndexC() const override { return codes[0]; }
    void setStandardTypeIndexC(std::int32_t code) override { codes[0] = code; }
    std::int32_t StandardTypeIndexD() const override { return codes[1]; }
    void setStandardTypeIndexD(std::int32_t code) override { codes[1] = code; }
    std::int32_t StandardTypePhoto() const override { return codes[2]; }
    void setStandardTypePhoto(std::int32_t code) override { codes[2] = code; }
    std::int32_t StandardTypeDrawing() const override { return codes[3]; }
    void setStandardTypeDrawing(std::int32_t code) override { codes[3] = code; }
    std::int32_t StandardTypeDrawingS() const override { return codes[4]; }
    void setStandardTypeDrawingS(std::int32_t code) override { codes[4] = code; }
    std::int32_t StandardTypeDrawingF() const override { return codes[5]; }
    void setStandardTypeDrawingF(std::int32_t code) override { codes[5] = code; }
    std::int32_t StandardTypeSurvey() const override { return codes[6]; }
    void setStandardTypeSurvey(std::int32_t code) override { codes[6] = code; }
    std::int32_t StandardTypeBoring() const override { return codes[7]; }
    void setStandardTypeBoring(std::int32_t code) override { codes[7] = code; }

    // One slot per standard type, in the order of the accessors above: slot 0 is IndexC, slot 2 is
    // Photo and slot 7 is Boring. The tests read the slots directly by these numbers.
    std::int32_t codes[8] = {};
    int flags1 = 0, hides = 0;
    bool canceled = false, started = false;
    QString folder, sourceFolder;
    QStringList listing, logLines;

signals:
    void OutputLog(const QString &line);
};

// Gives each test a project with one plan and one original file, and a bridge whose check
// component comes from a factory the test controls through makeCheck and logLines. Both must be
// set before the first Start, since the factory reads them when the bridge asks for its component.
class XMLCheckTest : public test::ExportProject
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the statements below need its open project database.
        test::ExportProject::SetUp();
        StandardTypes codes{};
        codes[standard::IndexC] = 6;
        WriteStandardTypes(GetProjectDB(), codes);
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画', 1)"));
        exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, '本文.pdf', 1)"));
        // The plan's source file exists on disk, so a listing without any PDF shows that the
        // export left it out, not that there was nothing to copy.
        orgFile(QStringLiteral("PLAN"), QStringLiteral("本文.pdf"), "body", QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        check.setDrive(&drive);
        check.setCheckFactory([this]() -> std::unique_ptr<QObject> {
            if (!makeCheck)
                return nullptr;
            auto fake = std::make_unique<FakeDataCheck>();
            fake->logLines = logLines;
            // Ownership passes to the bridge with the return value. This raw pointer is just for
            // looking at the fake, and stays usable because the bridge keeps its component between
            // runs.
            component = fake.get();
            return fake;
        });
        QObject::connect(&check, &XMLCheck::Finish, [this] { ++finished; });
    }

    // Declared before the bridge, which holds its address: members are destroyed in reverse order,
    // so the drive outlives the bridge.
    test::TestDrive drive;
    XMLCheck check{ui::Seam()};
    FakeDataCheck *component = nullptr;
    bool makeCheck = true;
    QStringList logLines;
    int finished = 0;
};

TEST_F(XMLCheckTest, TheCheckSeesTheExportInAPrivateFolderThatIsGoneAfterwards)
{
    ui::ScriptedAnswerer answers;
    check.setStandardTypeIndexC(6);
    check.setStandardTypePhoto(5);
    check.Start(GetProjectDBPath(), QString(), QString(), 0x7f, 0);

    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->started);
    EXPECT_EQ(component->codes[0], 6);
    EXPECT_EQ(component->codes[2], 5);
    // The check opens the source paths of the export's comments inside the project only.
    EXPECT_EQ(component->sourceFolder, GetParentPath(GetProjectDBPath()));
    EXPECT_EQ(component->flags1, 0x7f);
    // The component gets a folder inside the run folder, so the name to test is that of the
    // parent. For a path such as /tmp/R/w, dir() gives /tmp/R and dirName() gives R. This works on
    // the path text, so it holds although the folder is already gone.
    EXPECT_TRUE(fs::IsRunFolderName(QFileInfo(component->folder).dir().dirName())) << component->folder.toStdString();
    // The management files only; the check reads the sources from the comments of the XML files.
    EXPECT_EQ(component->listing.filter(QStringLiteral("INDEX_C.XML")).size(), 1);
    EXPECT_EQ(component->listing.filter(QStringLiteral("PLAN/PLAN.XML")).size(), 1);
    EXPECT_TRUE(component->listing.filter(QStringLiteral(".PDF")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(component->folder));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/xmlFileList.log")));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(answers.messages.isEmpty());

    // The next run hides the list of the component it keeps.
    check.Start(GetProjectDBPath());
    // A fresh fake would have replaced the pointer and started again from zero. The count of 1
    // also shows that the first run, which had no earlier list, hid nothing.
    EXPECT_EQ(component->hides, 1);
    EXPECT_EQ(finished, 2);
}

TEST_F(XMLCheckTest, TheComponentsLinesAreShownOnceTogether)
{
    logLines = {QStringLiteral("一行目"), QStringLiteral("二行目")};
    ui::ScriptedAnswerer answers;
    check.Start(GetProjectDBPath());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("一行目\r\n二行目"));
}

TEST_F(XMLCheckTest, AMissingCheckComponentIsToldAndNothingIsExported)
{
    makeCheck = false;
    ui::ScriptedAnswerer answers;
    check.Start(GetProjectDBPath());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("データチェック オブジェクトの作成に失敗しました。"));
    // Finish is emitted on this failure too, so a listener waiting for the end of the run is not
    // left hanging.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(check.ErrorLogsCount(), 0);
    EXPECT_FALSE(check.DataChecked());
}

TEST_F(XMLCheckTest, TheBusyWindowsCancelAsksAndOnlyYesStopsTheRun)
{
    int events = 0;
    // The cancel flag is an out parameter: the direct connection runs the lambda inside the emit,
    // so the bridge can read the value as soon as the emit returns. Raising it at the first event
    // alone gives one question per run.
    QObject::connect(&check, &XMLCheck::ProgressEvent, [&](float, bool *cancel) {
        if (++events == 1)
            *cancel = true;
    });
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::No);
    check.Start(GetProjectDBPath());
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->started);
    EXPECT_FALSE(check.Canceled());
    EXPECT_TRUE(check.RunCompleted());

    // Without this reset the counter would already be past 1, and the second run would never be
    // asked to cancel.
    events = 0;
    answers.answer(ui::Answer::Yes);
    // The component is the one from the first run, whose flag is still true; clearing it makes the
    // check below speak for the second run.
    component->started = false;
    check.Start(GetProjectDBPath());
    EXPECT_FALSE(component->started);
    // A cancelled run found nothing because it checked nothing: it never counts as a clean pass.
    EXPECT_FALSE(check.RunCompleted());
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("ユーザーにより中断されました。"));
    // The question comes just before the closing notice, hence the last message but one.
    EXPECT_EQ(answers.messages[answers.messages.size() - 2].title, QStringLiteral("提出データチェック"));
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("Dovetrace3-*")}, QDir::Dirs), QStringList());
}

TEST_F(XMLCheckTest, ABuildingProjectIsExportedByTheBuildingDriverForTheCheck)
{
    StandardTypes codes{};
    codes[standard::IndexC] = 14;
    codes[standard::DrawingF] = 9;
    // Replaces the codes from SetUp, so the project's IndexC goes from 6 to 14, matching the code
    // given to the bridge on the next line.
    WriteStandardTypes(GetProjectDB(), codes);
    check.setStandardTypeIndexC(14);
    ui::ScriptedAnswerer answers;
    check.Start(GetProjectDBPath());
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->started);
    EXPECT_EQ(component->codes[0], 14);
    EXPECT_EQ(component->listing.filter(QStringLiteral("IDXC_B01.DTD")).size(), 1);
    // The plan record from SetUp is still in the database, so the missing PLAN.XML comes from the
    // choice of driver and not from a lack of data.
    EXPECT_EQ(component->listing.filter(QStringLiteral("PLAN/PLAN.XML")).size(), 0);
    EXPECT_TRUE(check.RunCompleted());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(component->folder));
}

// Without a stand-in the bridge creates the check library of the install folder by name, and the
// run it starts is the real one: the check is held and its findings are counted.
TEST_F(XMLCheckTest, TheInstalledCheckComponentRunsOverTheExport)
{
    // A bridge of its own, because the fixture's already has the factory for the fake installed.
    XMLCheck real{ui::Seam()};
    real.setDrive(&drive);
    real.setStandardTypeIndexC(6);
    ui::ScriptedAnswerer answers;
    real.Start(GetProjectDBPath(), QString(), QString(), 0, 0);
    EXPECT_TRUE(real.DataChecked());
    EXPECT_GT(real.ErrorLogsCount(), 0); // the fixture's construction information is empty
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("Dovetrace3-*")}, QDir::Dirs), QStringList());
}

TEST(RemoveWorkFolderTest, ReadOnlyEntriesAndDeepFoldersGoToo)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("work"));
    const QString file = test::WriteFile(folder + QStringLiteral("/a/b/c/ro.txt"), "x");
    QFile::setPermissions(file, QFile::ReadOwner);
    // Done last, since nothing could be created below the folder afterwards. On Unix, deleting an
    // entry needs write permission on the folder that holds it, so c cannot be removed from b
    // until that permission is given back.
    QFile::setPermissions(folder + QStringLiteral("/a/b"), QFile::ReadOwner | QFile::ExeOwner);
    RemoveWorkFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace

#include "XMLCheckTest.moc"
