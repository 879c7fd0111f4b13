// A small install folder and projects root for the project tests: templates with the tables the
// project operations read, a converter that cleans file names, and helpers to make projects. Also
// the user's steps that the window tests of the construction information and of a delivery share:
// a form's boxes and pickers filled, the export wizard walked into a folder, and the data check's
// result window read.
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
#include "support/ModalAnswers.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

class QPushButton;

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

// ---- A form filled and a delivery made through the real windows ------------------------------

// The settings under which a window test drives the components of the build's install folder: the
// install folder where the program finds it, and the conversion notice not shown.
void UseInstallFolder();

template <typename T>
T *FormChild(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The row of a picker's list (0 the first list) chosen as a click chooses it.
void PickRow(QWidget *picker, int list, const QString &text);
QPushButton *ButtonNamed(QWidget *window, const QString &text);
// A box typed into and left as the user leaves it, so that its text is converted and kept.
void TypeAndLeave(QWidget *form, const char *name, const QString &text);
QWidget *VisibleWindowOfClass(const char *className);

// Answers for the pickers a construction form opens while it is filled: the work type 舗装工 /
// アスファルト舗装工, with `address` the place 東京都新宿区, and the orderer the picker presets.
void AnswerWorkTypeAndOrderer(ModalAnswers &modals, bool address);

// The export wizard walked as the user walks it, page by page with 次へ, into `medium`; the data
// check before the export is declined, the missing folder made, every finding of the kinds page let
// pass, and the wizard closed with 完了 on its finish page. `start` runs the command that opens it.
struct WizardDelivery
{
    QList<int> pagesSeen;
    QStringList asked;      // the messages asked, in order
    QStringList unexpected; // modal windows nobody answered
    bool allAnswered = false;
};
WizardDelivery DeliverThroughWizard(const std::function<void()> &start, const QString &medium);

// The data check of a delivery folder, with the project's standards, shown in its result window over
// `owner`: every finding the window lists under 工事管理, one line per row ("node: cells"), and the
// summary's 工事管理 counts. `checked` is false when the check did not complete or showed no window.
struct IndexFindings
{
    bool checked = false;
    int nodesRead = 0;
    QStringList findings;
    QStringList counts;
};
IndexFindings CheckIndexOfDelivery(QWidget *owner, const QString &disk, const StandardTypes &standards);

} // namespace dt::test
