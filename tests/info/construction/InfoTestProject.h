// What the information library's tests share: the built install folder as the install folder of a
// temporary settings folder, and project databases made from the shipped template with the applied
// standards a test gives, read back by a connection of the test's own.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace dt::test {

class InfoTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
    }
    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // A project folder with an index.dt made from the template, its applied standards (and option
    // record) stored as the main program stores them; the path of index.dt.
    static QString MakeProject(const StandardTypes &standards, const OptionRecord &options = {}, const QString &name = QStringLiteral("index.dt"))
    {
        const QString path = NewScratchFolder(QStringLiteral("proj")) + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR) + QStringLiteral("/index.tpl"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        withDatabase(path, [&](const dao::DatabasePtr &db) {
            WriteStandardTypes(db, standards);
            WriteOptionRecord(db, options);
        });
        return path;
    }

    // A project as the main program hands it over: made, then upgraded as opening it upgrades it.
    static QString MakeOpenedProject(const StandardTypes &standards)
    {
        const QString path = MakeProject(standards);
        withDatabase(path, [](const dao::DatabasePtr &db) {
            ui::LogFeedback quiet;
            EXPECT_TRUE(UpgradeProjectDB(db, db->GetWorkspace(), quiet));
        });
        return path;
    }

    template <typename F>
    static void withDatabase(const QString &path, F work)
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, dao::IsReadOnlyFile(path));
        work(db);
        db->Close();
        ws->Close();
    }

    // Every row of every table as text: what a test compares to see that nothing was written (the
    // file's own bytes change whenever a connection opens it for writing).
    static QStringList contents(const QString &path)
    {
        QStringList rows;
        withDatabase(path, [&](const dao::DatabasePtr &db) {
            for (const dao::TableDefPtr &table : db->TableDefs()) {
                dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table->Name()));
                for (; !rs->Eof(); rs->MoveNext()) {
                    QStringList cells{table->Name()};
                    for (int i = 0; i < rs->FieldCount(); ++i)
                        cells << rs->Value(i).toString() + QString::fromLatin1(rs->Value(i).toByteArray().toHex());
                    rows << cells.join(u'|');
                }
            }
        });
        rows.sort();
        return rows;
    }

    // The stored record of a DataType as eight words (empty when the row is missing).
    static QList<std::int32_t> storedRecord(const QString &path, int dataType)
    {
        QList<std::int32_t> words;
        withDatabase(path, [&](const dao::DatabasePtr &db) {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT DataSource FROM tSYSOPTION WHERE DataType = ?"), {dataType});
            if (rs->Eof())
                return;
            const QByteArray bytes = rs->Value(0).toByteArray();
            for (int i = 0; i + 4 <= bytes.size(); i += 4)
                words << qFromLittleEndian<std::int32_t>(bytes.constData() + i);
        });
        return words;
    }
};

inline StandardTypes Standards(std::int32_t indexC, std::int32_t indexD = 0, std::int32_t photo = 0)
{
    StandardTypes s{};
    s[standard::IndexC] = indexC;
    s[standard::IndexD] = indexD;
    s[standard::Photo] = photo;
    return s;
}

} // namespace dt::test
