// The databases an import makes its new project of: the project template as the upgrade leaves it is
// what the upgrade makes of the shipped template, and an import takes it only where it was made from
// the template beside it.
#include "xmlxc/import/mdlNewProjectDB.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"
#include "platform/registry/Registry.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

class NewProjectDB : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        useInstallFolder(QStringLiteral(DT_APP_DIR));
        ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    }

    void TearDown() override
    {
        ws->Close();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void useInstallFolder(const QString &folder)
    {
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), folder);
        detail::ResetAppIdentityCaches();
    }

    // The whole of a database as any caller can see it: every table, index and trigger as it was
    // made, and every row.
    static QStringList Contents(const dao::DatabasePtr &db)
    {
        QStringList out;
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")); !rs->Eof();
             rs->MoveNext())
            out << rs->Value(0).toString() + u' ' + rs->Value(1).toString() + u' ' + rs->Value(2).toString();
        for (const dao::TableDefPtr &t : db->TableDefs()) {
            for (auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(t->Name())); !rs->Eof(); rs->MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    cells << (rs->Value(i).isNull() ? QStringLiteral("<null>") : rs->Value(i).toString());
                out << t->Name() + u' ' + cells.join(u'|');
            }
        }
        return out;
    }

    dao::WorkspacePtr ws;
    fs::CopyBatch copies;
};

TEST_F(NewProjectDB, TheUpgradedTemplatesAreWhatTheUpgradesMakeOfTheTemplatesAndTheUpgradesLeaveThemSo)
{
    const struct
    {
        const char *templateName;
        bool (*upgrade)(const dao::DatabasePtr &, const dao::WorkspacePtr &, ui::Feedback &);
        const char *addedTable; // made by the upgrade, not in the template itself
    } cases[] = {
        {"index.tpl", UpgradeProjectDB, "tBUILD_DRAWF_RESERVE"},
        {"photo.tpl", UpgradePhotoDatabase, "tManageKasenCode"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateName);
        const QString name = QLatin1String(c.templateName);
        const QString folder = test::NewScratchFolder(QStringLiteral("new-db"));
        const QString byUpgrade = folder + QStringLiteral("/upgraded.dt");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/") + name, byUpgrade));
        QFile::setPermissions(byUpgrade, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const dao::DatabasePtr upgraded = ws->OpenDatabase(byUpgrade);
        ASSERT_TRUE(c.upgrade(upgraded, ws, ui::Seam()));

        const dao::DatabasePtr made = CreateFromTemplate(ws, name, folder + QStringLiteral("/new.dt"), copies);
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->TableExists(QLatin1String(c.addedTable)));
        const QStringList asMade = Contents(made);
        EXPECT_EQ(asMade, Contents(upgraded));
        ASSERT_TRUE(c.upgrade(made, ws, ui::Seam()));
        EXPECT_EQ(Contents(made), asMade);
        EXPECT_TRUE(copies.Flush());
    }
}

// The new file is the import's alone: its commits write the file itself through the rollback journal
// and leave no log beside it to be copied back at the close.
TEST_F(NewProjectDB, ANewDatabaseCommitsIntoTheFileItselfAndLeavesNoLogBesideIt)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("new-db"));
    const QString file = folder + QStringLiteral("/index.dt");
    const dao::DatabasePtr made = CreateFromTemplate(ws, QStringLiteral("index.tpl"), file, copies);
    ASSERT_TRUE(made);
    ws->BeginTrans();
    made->Execute(QStringLiteral("CREATE TABLE tImported (ID INTEGER)"));
    made->Execute(QStringLiteral("INSERT INTO tImported (ID) VALUES (1)"));
    ws->CommitTrans();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    EXPECT_EQ(test::ReadFile(file).at(18), 1); // the rollback journal, as a file at rest has it
    EXPECT_TRUE(copies.Flush());
}

// An install folder of a test's own: a template and an upgraded form told apart by a table of their own.
TEST_F(NewProjectDB, TheUpgradedFormIsTakenOnlyWhereItIsNoOlderThanTheTemplateBesideIt)
{
    const QDateTime built = QDateTime::currentDateTime().addDays(-1);
    struct Case
    {
        const char *label;
        bool templateThere, upgradedThere;
        int upgradedAgeSeconds; // its last write after the template's (negative: before)
        const char *madeFrom;   // the table the new database has; nullptr: none is made
    } cases[] = {
        {"both from one build", true, true, 0, "tUpgraded"},
        {"a template put in after the build", true, true, -60, "tTemplate"},
        {"no upgraded form", true, false, 0, "tTemplate"},
        {"no template", false, true, 0, nullptr},
    };
    for (const Case &c : cases) {
        const QString app = test::NewScratchFolder(QStringLiteral("app"));
        useInstallFolder(app);
        auto write = [&](const QString &name, const QString &table, const QDateTime &stamp) {
            const QString path = app + u'/' + name;
            {
                const dao::DatabasePtr db = ws->CreateDatabase(path);
                db->Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(table));
                db->Close();
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        };
        if (c.templateThere)
            write(QStringLiteral("index.tpl"), QStringLiteral("tTemplate"), built);
        if (c.upgradedThere)
            write(QStringLiteral("index-upgraded.tpl"), QStringLiteral("tUpgraded"), built.addSecs(c.upgradedAgeSeconds));

        const dao::DatabasePtr made = CreateFromTemplate(ws, QStringLiteral("index.tpl"), app + QStringLiteral("/index.dt"), copies);
        if (!c.madeFrom) {
            EXPECT_FALSE(made) << c.label;
            continue;
        }
        ASSERT_TRUE(made) << c.label;
        EXPECT_TRUE(made->TableExists(QLatin1String(c.madeFrom))) << c.label;
        made->Close();
    }
}

} // namespace
