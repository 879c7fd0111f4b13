// A small install folder and projects root for the project tests: templates with the tables the
// project operations read, a converter that cleans file names, and helpers to make projects.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "shell/ProjectController.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QObject>
#include <memory>
#include <QWidget>
#include <gtest/gtest.h>

namespace dt::test {

// The conversions the dialogs rely on: file names lose the characters a name cannot hold, every
// text is cut to its byte limit.
std::unique_ptr<QObject> MakeFileNameConverter();

// Records which window steps the project operations asked for.
class RecordingWindow : public ProjectWindow
{
public:
    QWidget *projectOwner() override { return &widget; }
    void ReleaseCheckObject() override { steps << QStringLiteral("release check"); }
    void ResetDataCheck() override { steps << QStringLiteral("reset check"); }
    void PresentProject() override { steps << QStringLiteral("present project"); }
    void PresentNoProject() override { steps << QStringLiteral("present no project"); }
    void PresentStandards() override { steps << QStringLiteral("present standards"); }
    void ShowProjectInfo(int cursor) override { steps << QStringLiteral("project info %1").arg(cursor); }
    void StartImportWizard() override { steps << QStringLiteral("import"); }

    QWidget widget;
    QStringList steps;
};

class ProjectEnv : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        app = NewScratchFolder(QStringLiteral("app"));
        // The task menu lists a folder's neighbours when the folder holds no project, so the
        // projects root sits alone in a folder of its own, away from other tests' projects.
        root = NewScratchFolder(QStringLiteral("root")) + QStringLiteral("/projects");
        QDir().mkpath(root);
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), root);
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        detail::ResetAppIdentityCaches();
        makeIndexTemplate(app + QStringLiteral("/index.tpl"), templateKojiId);
        makeDatabase(app + QStringLiteral("/photo.tpl"), {QStringLiteral("CREATE TABLE tPicInfo (PicInfoID INTEGER)")});
        SetStringConverterMaker(MakeFileNameConverter);
        OpenStringConverter();
        InitDatabaseEngine(ui::Seam());
    }

    void TearDown() override
    {
        ShutdownDatabase();
        SetPhotoLauncher(nullptr);
        CloseStringConverter();
        SetStringConverterMaker({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void makeDatabase(const QString &path, const QStringList &statements)
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(path);
        for (const QString &s : statements)
            db->Execute(s);
        db->Close();
        ws->Close();
    }

    // A project database as the template makes it; kojiId 0 leaves tKOJI empty.
    static void makeIndexTemplate(const QString &path, int kojiId, const QString &name = QString())
    {
        QStringList sql = {
            QStringLiteral("CREATE TABLE tSYSINFO (UseAppName VARCHAR(255), Major INTEGER, Minor INTEGER)"),
            QStringLiteral("INSERT INTO tSYSINFO VALUES ('Dovetrace', 1, 0)"),
            QStringLiteral("CREATE TABLE tSYSOPTION (ID INTEGER, DataType INTEGER, DataSource LONGBLOB, Comments VARCHAR(255))"),
            QStringLiteral("CREATE TABLE tKOJI (ID INTEGER, KojiNendo VARCHAR(255), KojiNo VARCHAR(255), KojiName VARCHAR(255), "
                           "KojiBegin VARCHAR(255), KojiEnd VARCHAR(255), KojiRosen VARCHAR(255))"),
        };
        if (kojiId > 0)
            sql << QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiBegin, KojiEnd, KojiRosen) "
                                  "VALUES (%1, '%2', '20240401', '20250331', '一級河川')").arg(kojiId).arg(name);
        makeDatabase(path, sql);
    }

    // A project folder under the parent with an index.dt named as given.
    static QString makeProject(const QString &parent, const QString &folderName, const QString &name)
    {
        const QString folder = parent + QLatin1Char('/') + folderName;
        QDir().mkpath(folder);
        makeIndexTemplate(folder + QStringLiteral("/index.dt"), 1, name);
        return folder;
    }

    QString app;
    QString root;
    int templateKojiId = 4;
};

} // namespace dt::test
