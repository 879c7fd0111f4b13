// What the category tests share: the built install folder (templates, masters, the converter), a
// new project made and opened the way the program does it (with the project upgrade), the drawing
// standards chosen per test, and small helpers for files, rows and the trash of the test home.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace dt::test {

class CategoryProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        DatabaseHooks hooks;
        InstallMasterDatabaseHooks(hooks);
        hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback) {
            return UpgradeProjectDB(db, ws, feedback);
        };
        SetDatabaseHooks(hooks);
        InitDatabaseEngine(ui::Seam());
        project = NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(project));
        ASSERT_TRUE(OpenProjectDB(project));
        setDrawingRule(5);
    }

    void TearDown() override
    {
        CloseProjectDB();
        ShutdownDatabase();
        SetDatabaseHooks({});
        CloseSoftInfoDB();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void setDrawingRule(int code)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::DrawingS] = code;
        types[standard::DrawingF] = code;
        SetStandardTypes(types);
    }

    static void setIndexRule(int code)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::IndexC] = code;
        SetStandardTypes(types);
    }

    // A file outside the project with the given bytes.
    QString source(const QString &name, const QByteArray &bytes = QByteArrayLiteral("drawing"))
    {
        if (sourceFolder.isEmpty())
            sourceFolder = NewScratchFolder(QStringLiteral("src"));
        return WriteFile(sourceFolder + QLatin1Char('/') + name, bytes);
    }

    // The names in a project sub-folder, sorted.
    QStringList filesIn(const QString &sub) const
    {
        QStringList names = QDir(project + QLatin1Char('/') + sub).entryList(QDir::Files, QDir::Name);
        return names;
    }

    // Every file name in the test home's trash.
    static QStringList trashed()
    {
        QStringList names;
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
        QDirIterator it(trash, QDir::Files);
        while (it.hasNext()) {
            it.next();
            names << it.fileName();
        }
        return names;
    }

    // One column of a table in key order, as texts.
    static QStringList column(const QString &sql, const QVariantList &params = {})
    {
        QStringList values;
        auto rs = GetProjectDB()->OpenRecordset(sql, params);
        for (; !rs->Eof(); rs->MoveNext())
            values << DBText(rs->Value(0));
        return values;
    }

    static void exec(const QString &sql, const QVariantList &params = {}) { GetProjectDB()->Execute(sql, params); }

    static QStringList rowKeys(const QTreeWidget &list)
    {
        QStringList keys;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            keys << list.topLevelItem(i)->data(0, Qt::UserRole + 1).toString();
        return keys;
    }

    QString project;
    QString sourceFolder;
};

} // namespace dt::test
