// What the master-list tests share: an install folder of their own named by Common\Path, an empty
// user data folder, the program's engine started with the master steps, and small list databases
// made and read through the database layer.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace dt::test {

// Gives each test its own registry and install folders, an emptied user data folder, and helpers
// that make, fill and read small list databases. SetUp leaves the engine stopped, so a test can
// put its master files in place before it calls StartEngine. MakeListDatabase has to create a file
// before AddRows and Rows can work on it, and the three rely on the same column names. TearDown
// shuts the engine down and then resets the process-wide state that SetUp and StartEngine changed.
struct ListRow
{
    QString name;
    int viewno;
};

class MasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before WriteAppSetting, so that the Path value is written to the scratch registry
        // and not to the one in use before.
        registry::SetFolder(NewScratchFolder(QStringLiteral("master-reg")));
        appFolder = NewScratchFolder(QStringLiteral("master-app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), appFolder);
        // The caches are dropped after Path is written and before GetUserDataFolder is asked; a
        // value kept from an earlier test could otherwise name that test's folders.
        detail::ResetAppIdentityCaches();
        const QString userFolder = GetUserDataFolder();
        // A failed ASSERT returns from SetUp here, so the recursive delete below cannot reach a
        // folder outside the test home.
        ASSERT_TRUE(userFolder.startsWith(Home())) << "the user data folder must lie in the test home";
        QDir(userFolder).removeRecursively();
    }

    void TearDown() override
    {
        // The engine goes down first, while the hooks and the scratch registry it was started with
        // are still in place.
        ShutdownDatabase();
        SetDatabaseHooks({});
        CloseSoftInfoDB();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // Starts the engine as the program does, which opens the master read-only.
    void StartEngine()
    {
        DatabaseHooks hooks;
        InstallMasterDatabaseHooks(hooks);
        SetDatabaseHooks(hooks);
        // The hooks must be set by now, because the master is opened during this call.
        InitDatabaseEngine(ui::Seam());
    }

    // The shipped and the user's master share one relative path under two roots. This one depends
    // on appFolder, which is empty until SetUp has run.
    QString ShippedMaster() const { return appFolder + QStringLiteral("/Data/KojiInfo.dat"); }
    QString UserMaster() const { return GetUserDataFolder() + QStringLiteral("/Data/KojiInfo.dat"); }

public:
    static dao::DatabasePtr Open(const QString &path, bool readOnly = false)
    {
        // One workspace serves every call and lives until the program ends, so callers close only
        // the database they were given.
        static dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QStringLiteral("test"), QStringLiteral("admin"), QString());
        return ws->OpenDatabase(path, false, readOnly);
    }

    // A database file with the given list tables (name-pair tables get name1 and name2).
    static void MakeListDatabase(const QString &path, const QStringList &tables, const QStringList &pairTables = {})
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A file left by an earlier call is removed, so the tables are always made in a new
        // database; a missing file does no harm.
        QFile::remove(path);
        dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QStringLiteral("make"), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = ws->CreateDatabase(path);
        ws->BeginTrans(); // one write to the disk instead of one per table
        // Builds one table in a fixed column order: id, the text fields, then viewno. A plain list
        // gets id, name, other, viewno, which is the order a SELECT * hands to Rows.
        auto make = [&](const QString &table, const QStringList &textFields) {
            dao::TableDefPtr td = db->CreateTableDef(table);
            dao::FieldPtr id = td->CreateField(QStringLiteral("id"), dao::DataType::Long);
            id->setAttributes(dao::dbFixedField | dao::dbAutoIncrField);
            td->AppendField(id);
            for (const QString &f : textFields) {
                dao::FieldPtr field = td->CreateField(f, dao::DataType::Text, 255);
                field->setAllowZeroLength(true);
                td->AppendField(field);
            }
            td->AppendField(td->CreateField(QStringLiteral("viewno"), dao::DataType::Long));
            dao::IndexPtr pk = td->CreateIndex(QStringLiteral("PrimaryKey"));
            pk->setFields(QStringLiteral("+id"));
            pk->setPrimary(true);
            td->AppendIndex(pk);
            db->AppendTableDef(td);
        };
        for (const QString &t : tables)
            make(t, {QStringLiteral("name"), QStringLiteral("other")});
        for (const QString &t : pairTables)
            make(t, {QStringLiteral("name1"), QStringLiteral("name2"), QStringLiteral("other")});
        ws->CommitTrans();
        db->Close();
    }

    // Rows go in one by one in the order given, without id or other. Cells are bound as values,
    // while the table name becomes part of the SQL text.
    static void AddRows(const QString &path, const QString &table, const QList<QStringList> &rows)
    {
        dao::DatabasePtr db = Open(path);
        for (const QStringList &row : rows) {
            QStringList marks;
            for (int i = 0; i < row.size(); ++i)
                marks << QStringLiteral("?");
            QVariantList values;
            for (const QString &v : row)
                values << v;
            // The cell count picks the layout: {"A", "1"} fills name and viewno, and {"A", "B",
            // "1"} fills name1, name2 and viewno. Any other count would not match the column list.
            const QString columns = row.size() == 2 ? QStringLiteral("name, viewno") : QStringLiteral("name1, name2, viewno");
            db->Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, columns, marks.join(u',')), values);
        }
        db->Close();
    }

    // Every row of a query, cells joined by "|".
    static QStringList Rows(const QString &path, const QString &sql)
    {
        dao::DatabasePtr db = Open(path, true);
        dao::RecordsetPtr rs = db->OpenRecordset(sql);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << rs->Value(i).toString();
            // An empty cell keeps its place, so the cells "A", "" and "3" give "A||3". A query
            // without rows gives an empty list.
            out << cells.join(u'|');
        }
        rs->Close();
        db->Close();
        return out;
    }

protected:
    QString appFolder;
    ui::ScriptedAnswerer answers;
};

} // namespace dt::test
