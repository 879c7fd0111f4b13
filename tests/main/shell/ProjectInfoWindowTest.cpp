// The construction-information command through the real main window and the real information library
// of the install folder: the window lets go of its project while the library's window is up over it,
// takes the project back afterwards with nothing lost, and the library's records are as it writes them.
#include "MainWindowProject.h"

#include "categories/mdlRuleCommon.h"
#include "shell/RecordJump.h"

#include "info/design/record/mdlGyomuDB.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// What showed while the command ran, seen from inside the library's modal window.
struct InfoWindowSeen
{
    bool shown = false;
    QString formName, text;
    int ruleType = -1;
    QWidget *owner = nullptr;
    bool usable = false;
    bool mainProjectClosed = false;
    QString focusedField;
    int page = -1;
};

// Closes the library's window as soon as it shows (the command runs it from the window's command
// timer, so the test waits for the window's show event), noting what it showed.
class InfoWindowCloser : public QObject
{
public:
    explicit InfoWindowCloser(InfoWindowSeen &seen) : seen_(seen) { qApp->installEventFilter(this); }
    ~InfoWindowCloser() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !w)
            return false;
        static const QStringList forms{QStringLiteral("frmKojiInfoC3"), QStringLiteral("frmGyomuInfo2"), QStringLiteral("frmGyomuInfo3")};
        if (!forms.contains(w->objectName()))
            return false;
        seen_.shown = true;
        seen_.formName = w->objectName();
        seen_.ruleType = w->property("RuleType").toInt();
        seen_.owner = w->parentWidget();
        if (auto *standard = w->findChild<QLineEdit *>(QStringLiteral("txtStandardTypeName")))
            seen_.text = standard->text();
        auto *close = w->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
        seen_.usable = w->isEnabled() && close->isEnabled();
        seen_.mainProjectClosed = GetProjectDB() == nullptr;
        // The window puts the cursor on its field once it is up and active (on an X server a moment
        // after it shows); then the user closes it.
        const auto focusedInside = [w] {
            QWidget *focused = QApplication::focusWidget();
            return focused && w->isAncestorOf(focused) ? focused : nullptr;
        };
        test::WhenReady(close, [focusedInside] { return focusedInside() != nullptr; }, [this, w, close, focusedInside] {
            if (QWidget *focused = focusedInside())
                seen_.focusedField = focused->objectName();
            if (auto *pages = w->findChild<QTabWidget *>(QStringLiteral("tabMain")))
                seen_.page = pages->currentIndex();
            close->click();
        });
        return false;
    }

private:
    InfoWindowSeen &seen_;
};

class ProjectInfoWindow : public MainWindowProject
{
protected:
    static QList<std::int32_t> storedWords(int dataType)
    {
        QList<std::int32_t> words;
        dao::RecordsetPtr rs = OpenTableByCode(4, QStringLiteral("DataSource"), QStringLiteral("DataType = ?"), QString(), {dataType});
        if (rs && !rs->Eof()) {
            const QByteArray bytes = rs->Value(0).toByteArray();
            for (int i = 0; i + 4 <= bytes.size(); i += 4)
                words << qFromLittleEndian<std::int32_t>(bytes.constData() + i);
        }
        return words;
    }

    InfoWindowSeen seen;
    InfoWindowCloser closer{seen};
};

TEST_F(ProjectInfoWindow, TheCommandShowsTheLibrarysWindowOverTheMainWindowAndTakesTheProjectBack)
{
    SetUpWindow(6, true);
    StandardTypes types = GetStandardTypes();
    types[standard::Photo] = 5;
    SetStandardTypes(types);
    GetProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName) VALUES (?)"), {QStringLiteral("国道1号改良工事")});
    const QString folder = GetProjectFolder();
    EXPECT_EQ(window->atbMain()->action(QStringLiteral("SHOW_KOJIINFO"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));

    ui::ScriptedAnswerer answers;
    run("SHOW_KOJIINFO");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.formName, "frmKojiInfoC3");
    EXPECT_EQ(seen.ruleType, 6);
    EXPECT_EQ(seen.page, 0);
    EXPECT_EQ(seen.owner, window.get());
    EXPECT_TRUE(seen.usable);
    EXPECT_TRUE(seen.mainProjectClosed);
    EXPECT_EQ(seen.text, QStringLiteral("工事完成図書の電子納品要領(案) 平成16年6月 国土交通省"));
    EXPECT_TRUE(answers.messages.isEmpty());

    // The project is open again, as it was, and the window is usable.
    EXPECT_TRUE(window->projectOpen());
    ASSERT_NE(GetProjectDB(), nullptr);
    EXPECT_EQ(GetProjectFolder(), folder);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(GetKojiName(), "国道1号改良工事");
    EXPECT_EQ(GetStandardTypes()[standard::IndexC], 6);
    // The applied standards and their copies for older versions.
    EXPECT_EQ(storedWords(9).mid(0, 3), (QList<std::int32_t>{6, 0, 5}));
    EXPECT_EQ(storedWords(4).mid(0, 3), (QList<std::int32_t>{6, 0, 5}));
    EXPECT_EQ(storedWords(2).mid(0, 3), (QList<std::int32_t>{6, 0, 5}));
}

TEST_F(ProjectInfoWindow, AJumpToAnIndexFindingOpensTheWindowAtTheFindingsItem)
{
    SetUpWindow(10, true);
    ui::ScriptedAnswerer answers;
    window->JumpToRecord(QStringLiteral("index"), QStringLiteral("23"), QString(), false);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.formName, "frmKojiInfoC3");
    EXPECT_EQ(seen.ruleType, 10);
    // Item 23 is the work type of the first page.
    EXPECT_EQ(seen.page, 0);
    EXPECT_EQ(seen.focusedField, "vfaKojiKosyu");
    EXPECT_TRUE(window->projectOpen());
}

TEST_F(ProjectInfoWindow, UndecidedStandardsAreToldOverTheWindowAndTheProjectIsLeftAsItWas)
{
    SetUpWindow(0, true);
    SetStandardTypes({});
    const QList<QList<std::int32_t>> before{storedWords(9), storedWords(4), storedWords(2)};
    ui::ScriptedAnswerer answers;
    run("SHOW_KOJIINFO");
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "管理情報の表示");
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("適用する要領・基準(案)が確定していません。")));
    EXPECT_EQ(answers.messageOwners[0], window.get());
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ((QList<QList<std::int32_t>>{storedWords(9), storedWords(4), storedWords(2)}), before);
}

TEST_F(ProjectInfoWindow, ADesignWorkProjectsWindowEditsTheRecordOfItsDesignWorkFile)
{
    SetUpWindow(0, true);
    StandardTypes types{};
    types[standard::IndexD] = 1;
    SetStandardTypes(types);
    const QString designFile = GetProjectFolder() + QStringLiteral("/design.dt");
    ASSERT_TRUE(QFile::exists(designFile));
    auto designStandards = [&] {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(designFile, false, false);
        const StandardTypes stored = ReadStandardTypes(db);
        db->Close();
        ws->Close();
        return stored;
    };
    EXPECT_EQ(designStandards(), types);

    // The library opens the design-work file: standards that only the file names choose the window.
    {
        StandardTypes other = types;
        other[standard::IndexD] = 4;
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(designFile, false, false);
        WriteStandardTypes(db, other);
        db->Close();
        ws->Close();
    }
    ui::ScriptedAnswerer answers;
    run("SHOW_KOJIINFO");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.formName, "frmGyomuInfo3");
    EXPECT_TRUE(seen.mainProjectClosed);
    EXPECT_TRUE(answers.messages.isEmpty());
    // The project taken back gives the file its standards again.
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetStandardTypes(), types);
    EXPECT_EQ(designStandards(), types);

    // The file holds the design-work record's tables: an empty record loads whole.
    auto loadRecord = [&] {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = OpenGyomuFile(ws, designFile, ui::Seam());
        EXPECT_NE(db, nullptr);
        const GyomuRecord record = LoadGyomuRecord(db, GyomuVersion::V2, ui::Seam(), QDate(2026, 4, 1));
        if (db)
            db->Close();
        ws->Close();
        return record;
    };
    GyomuRecord record = loadRecord();
    EXPECT_TRUE(record.complete);
    EXPECT_FALSE(record.hasRow);
    EXPECT_EQ(record.GyomuNo, "0");
    EXPECT_EQ(record.GyomuBegin, "20260401");

    // An older design-work project without the file gets it when the window opens it.
    window->projects()->CloseProject();
    ASSERT_TRUE(QFile::remove(designFile));
    open(project);
    ASSERT_TRUE(QFile::exists(designFile));
    record = loadRecord();
    EXPECT_TRUE(record.complete);
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace
