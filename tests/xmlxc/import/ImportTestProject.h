// What the import tests share: the built install folder, a new empty project made from the template
// as the import makes it (not opened as the program's project), a delivery folder written in place,
// and a look at the rows the readers wrote.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace dt::test {

class ImportProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        DatabaseHooks hooks;
        hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws) { return UpgradeProjectDB(db, ws); };
        SetDatabaseHooks(hooks);
        InitDatabaseEngine();
        project = NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(project));
        ASSERT_TRUE(OpenProjectDB(project));
        CloseProjectDB();
        database = project + QStringLiteral("/index.dt");
        medium = NewScratchFolder(QStringLiteral("medium"));
    }

    void TearDown() override
    {
        db.reset();
        ShutdownDatabase();
        SetDatabaseHooks({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // A management file of the delivery, written in Shift_JIS from the text given.
    QString deliver(const QString &relative, const QString &text)
    {
        return WriteFile(medium + u'/' + relative, codepage::ToCP932(text));
    }
    QString deliverBytes(const QString &relative, const QByteArray &bytes) { return WriteFile(medium + u'/' + relative, bytes); }

    // Rows of the query, each row's values joined by "|".
    QStringList rows(const QString &sql)
    {
        if (!db)
            db = dao::DBEngine::DefaultWorkspace()->OpenDatabase(database);
        QStringList out;
        if (sql.startsWith(QStringLiteral("DELETE"))) {
            db->Execute(sql);
            return out;
        }
        for (auto rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << DBText(rs->Value(i));
            out << values.join(u'|');
        }
        return out;
    }

    static QString golden(const QString &name) { return QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + name; }

    QString project, database, medium;
    dao::DatabasePtr db;
};

inline QString Xml03(const QString &root, const QString &body, const QString &version = QStringLiteral("03"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<%1 DTD_version=\"%2\">\r\n%3</%1>\r\n")
        .arg(root, version, body);
}

} // namespace dt::test
