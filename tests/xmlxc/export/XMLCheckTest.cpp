// The data check bridge: the check-mode export into a private work folder that the check component
// sees and that is gone afterwards, the codes and arguments handed on, the messages collected and
// shown once, the cancel through the busy window's events, and a missing check component.
#include "xmlxc/export/XMLCheck.h"

#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/ExportDriverTestSupport.h"
#include "xmlxc/export/ExportTestProject.h"

#include <QDir>
#include <QFileInfo>

using namespace dt;

namespace {

// A check component as the bridge reaches it: by member names and events.
class FakeDataCheck : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int StandardTypeIndexC MEMBER indexC)
    Q_PROPERTY(int StandardTypePhoto MEMBER photo)
    Q_PROPERTY(bool Canceled MEMBER canceled)

public:
    Q_INVOKABLE void Start(const QString &folder, const QString &, const QString &, int flags1, int)
    {
        started = true;
        this->folder = folder;
        this->flags1 = flags1;
        listing = test::TreeListing(folder);
        for (const QString &line : logLines)
            emit OutputLog(line);
    }
    Q_INVOKABLE void HideCheckList() { ++hides; }

    int indexC = 0, photo = 0, flags1 = 0, hides = 0;
    bool canceled = false, started = false;
    QString folder;
    QStringList listing, logLines;

signals:
    void OutputLog(const QString &line);
};

class XMLCheckTest : public test::ExportProject
{
protected:
    void SetUp() override
    {
        test::ExportProject::SetUp();
        StandardTypes codes{};
        codes[standard::IndexC] = 6;
        WriteStandardTypes(GetProjectDB(), codes);
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画', 1)"));
        exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, '本文.pdf', 1)"));
        orgFile(QStringLiteral("PLAN"), QStringLiteral("本文.pdf"), "body", QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        check.setDrive(&drive);
        check.setCheckFactory([this]() -> std::unique_ptr<QObject> {
            if (!makeCheck)
                return nullptr;
            auto fake = std::make_unique<FakeDataCheck>();
            fake->logLines = logLines;
            component = fake.get();
            return fake;
        });
        QObject::connect(&check, &XMLCheck::Finish, [this] { ++finished; });
    }

    test::TestDrive drive;
    XMLCheck check;
    FakeDataCheck *component = nullptr;
    bool makeCheck = true;
    QStringList logLines;
    int finished = 0;
};

} // namespace

TEST_F(XMLCheckTest, TheCheckSeesTheExportInAPrivateFolderThatIsGoneAfterwards)
{
    ui::ScriptedAnswerer answers;
    check.setStandardTypeIndexC(6);
    check.setStandardTypePhoto(5);
    check.Start(GetProjectDBPath(), QString(), QString(), 0x7f, 0);

    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->started);
    EXPECT_EQ(component->indexC, 6);
    EXPECT_EQ(component->photo, 5);
    EXPECT_EQ(component->flags1, 0x7f);
    EXPECT_TRUE(QFileInfo(component->folder).fileName().startsWith(QStringLiteral("DataCheck-")));
    EXPECT_NE(QFileInfo(component->folder).fileName(), QStringLiteral("DataCheck"));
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
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(check.ErrorLogsCount(), 0);
    EXPECT_FALSE(check.DataChecked());
}

TEST_F(XMLCheckTest, TheBusyWindowsCancelAsksAndOnlyYesStopsTheRun)
{
    int events = 0;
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

    events = 0;
    answers.answer(ui::Answer::Yes);
    component->started = false;
    check.Start(GetProjectDBPath());
    EXPECT_FALSE(component->started);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("ユーザーにより中断されました。"));
    EXPECT_EQ(answers.messages[answers.messages.size() - 2].title, QStringLiteral("提出データチェック"));
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("DataCheck*")}, QDir::Dirs), QStringList());
}

TEST_F(XMLCheckTest, ABuildingProjectIsToldThatItsExportIsNotAvailable)
{
    check.setStandardTypeIndexC(14);
    ui::ScriptedAnswerer answers;
    check.Start(GetProjectDBPath());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("XML 作成オブジェクトの作成に失敗しました。"));
    EXPECT_FALSE(component->started);
}

TEST(RemoveWorkFolderTest, ReadOnlyEntriesAndDeepFoldersGoToo)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("work"));
    const QString file = test::WriteFile(folder + QStringLiteral("/a/b/c/ro.txt"), "x");
    QFile::setPermissions(file, QFile::ReadOwner);
    QFile::setPermissions(folder + QStringLiteral("/a/b"), QFile::ReadOwner | QFile::ExeOwner);
    RemoveWorkFolder(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

#include "XMLCheckTest.moc"
