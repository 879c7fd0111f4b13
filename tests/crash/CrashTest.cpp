// Kill-and-reopen runs: programs add, replace, delete and renumber drawings in a project of their
// own until they are killed at a random moment; the project is opened again as the program opens
// it, and every drawing a program was told was saved must be there, every drawing's file must be
// there with its own bytes, and no file may be left in the folder that no drawing names.
// A short run by default; DT_CRASH_KILLS sets the number of kills for a long run by hand.
#include "categories/FileJournal.h"
#include "categories/mdlRuleDrawing.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "database/mdlUpgradeProjectDB.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace dt;

namespace {

constexpr int kCompletion = 31; // the completion drawings

// The program's environment: the install folder, the master hooks and the engine.
void startEngine()
{
    registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    detail::ResetAppIdentityCaches();
    DatabaseHooks hooks;
    InstallMasterDatabaseHooks(hooks);
    hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws) { return UpgradeProjectDB(db, ws); };
    SetDatabaseHooks(hooks);
    InitDatabaseEngine();
}

void stopEngine()
{
    CloseProjectDB();
    ShutdownDatabase();
    SetDatabaseHooks({});
    CloseSoftInfoDB();
    registry::SetFolder(QString());
}

QString storedName(const QString &token)
{
    return ConvertText(token, ConvertTypeOption::WideCharAlphabetNumber, 64, ConvertStringFlags::rsNormal);
}

// The log of one program: a line before each change ("a", "r" with its token, "d" with the name
// of the drawing asked about) and one after an add or replace was reported done ("A", "R"); written straight through to the system, so a
// kill loses none of it.
class Log
{
public:
    explicit Log(const QString &path) : file_(path) { file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered); }
    void note(char kind, const QString &token) { file_.write(QByteArray(1, kind) + ' ' + token.toUtf8() + '\n'); }

private:
    QFile file_;
};

// Every question is answered yes, every message taken, as a user at work would. The drawing a
// question names is the one the change is for: a delete is noted as possibly done with it, and a
// replacing file is made to carry that drawing's name before it is copied.
struct YesToAll : ui::Answerer
{
    Log *log = nullptr;
    QString replacing, token;

    static QString named(const QString &text)
    {
        const QString lead = QStringLiteral("選択された図面 '");
        return text.startsWith(lead) ? text.mid(lead.size()).section(QLatin1Char('\''), 0, 0) : QString();
    }
    ui::Answer message(QWidget *, const ui::MessageRequest &request) override
    {
        if (request.title == u"削除確認" && log)
            log->note('d', named(request.text));
        if (request.title == u"置き換え確認" && !replacing.isEmpty())
            test::WriteFile(replacing, (QStringLiteral("@") + named(request.text) + QStringLiteral("|") + token).toUtf8());
        return request.buttons == ui::Buttons::YesNo || request.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                                     : ui::Answer::Ok;
    }
    ui::FileAnswer file(QWidget *, const ui::FileRequest &) override { return {}; }
};

QStringList ids(const QString &sql)
{
    QStringList out;
    for (auto rs = GetProjectDB()->OpenRecordset(sql, {}); !rs->Eof(); rs->MoveNext())
        out << rs->Value(0).toString();
    return out;
}

// One program at work until it is killed.
void work(const QString &project, const QString &logPath, const QString &who)
{
    startEngine();
    Log log(logPath);
    YesToAll yes;
    yes.log = &log;
    ui::setAnswerer(&yes);
    ASSERT_TRUE(OpenProjectDB(project));
    SettleFileJournals();
    const QString sources = test::NewScratchFolder(QStringLiteral("src"));
    QRandomGenerator random(QRandomGenerator::system()->generate());
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int n = 1;; ++n) {
        const QString token = QStringLiteral("%1n%2").arg(who).arg(n);
        // Sources of a few base names, with and without an image, so that sets meet in the folder.
        const QString folder = sources + QStringLiteral("/%1").arg(n);
        QDir().mkpath(folder);
        const QString base = QStringLiteral("X%1").arg(random.bounded(3));
        const QString source = test::WriteFile(folder + QLatin1Char('/') + base + QStringLiteral(".P21"),
                                               (token + QStringLiteral("|") + QString(random.bounded(20000), u'd')).toUtf8());
        if (random.bounded(2))
            test::WriteFile(folder + QLatin1Char('/') + base + QStringLiteral(".TIF"), (token + QStringLiteral("|img")).toUtf8());
        const QStringList present = ids(QStringLiteral("SELECT ZumenID || '|' || ZumenName FROM tDRAWING_F ORDER BY ZumenID"));
        const int op = present.isEmpty() ? 0 : random.bounded(8);
        if (op < 4) {
            log.note('a', token);
            if (NewDrawingWithFile(source, token, kCompletion).Changed())
                log.note('A', token);
        } else if (op < 6) {
            // The file of a drawing is replaced by one carrying that drawing's name (told by the
            // question; "?" for a drawing without a file, which is not asked about).
            const QStringList pick = present.at(random.bounded(int(present.size()))).split(QLatin1Char('|'));
            QFile::remove(source);
            QFile::remove(folder + QLatin1Char('/') + base + QStringLiteral(".TIF"));
            yes.replacing = test::WriteFile(folder + QLatin1Char('/') + base + QStringLiteral(".SFC"),
                                            (QStringLiteral("@?|") + token).toUtf8());
            yes.token = token;
            log.note('r', token);
            if (ReplaceDrawingFile(pick.value(0).toInt(), yes.replacing, kCompletion).Changed())
                log.note('R', token);
            yes.replacing.clear();
        } else if (op < 7) {
            // The question notes the drawing it asks about.
            const QStringList pick = present.at(random.bounded(int(present.size()))).split(QLatin1Char('|'));
            DeleteDrawing(pick.value(0).toInt(), kCompletion);
        } else {
            std::vector<std::int32_t> newIds(present.size() + 1, 0);
            std::vector<std::int32_t> order;
            for (const QString &row : present)
                order.push_back(row.split(QLatin1Char('|')).value(0).toInt());
            std::vector<std::int32_t> shuffled = order;
            for (std::size_t i = shuffled.size(); i > 1; --i)
                std::swap(shuffled[i - 1], shuffled[random.bounded(int(i))]);
            bool dense = true;
            for (std::size_t i = 0; i < order.size(); ++i)
                dense = dense && order[i] == std::int32_t(i + 1);
            if (!dense)
                continue; // another program is between a delete and its gap being closed
            for (std::size_t i = 0; i < order.size(); ++i)
                newIds[std::size_t(shuffled[i])] = std::int32_t(i + 1);
            RenumberDrawings(newIds, kCompletion);
        }
    }
}

TEST(Crash, Child)
{
    const QString project = qEnvironmentVariable("DT_CRASH_PROJECT");
    if (project.isEmpty())
        GTEST_SKIP() << "runs only as a program the crash runs kill";
    work(project, qEnvironmentVariable("DT_CRASH_LOG"), qEnvironmentVariable("DT_CRASH_WHO"));
}

struct Findings
{
    int done = 0, lost = 0, missingFile = 0, foreignBytes = 0, leftOver = 0, unopenable = 0;
    QStringList notes;
};

// Opens the project as the program does and checks it against the logs of every program so far.
void check(const QString &project, const QStringList &logs, Findings &f)
{
    if (!OpenProjectDB(project)) {
        ++f.unopenable;
        f.notes << QStringLiteral("unopenable");
        return;
    }
    SettleFileJournals();
    QSet<QString> saved, mayBeGone;
    f.done = 0;
    for (const QString &path : logs) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : in.readAll().split('\n')) {
            if (line.size() < 3)
                continue;
            const QString token = QString::fromUtf8(line.mid(2));
            f.done += QChar::fromLatin1(line[0]).isUpper() ? 1 : 0;
            if (line[0] == 'A')
                saved << storedName(token);
            else if (line[0] == 'd')
                mayBeGone << token; // the name as stored
        }
    }
    QMap<QString, QString> files; // stored name -> file
    for (auto rs = GetProjectDB()->OpenRecordset(QStringLiteral("SELECT ZumenName, ZumenFileName FROM tDRAWING_F"), {}); !rs->Eof();
         rs->MoveNext())
        files.insert(rs->Value(0).toString(), rs->Value(1).toString());
    for (const QString &name : saved)
        if (!files.contains(name) && !mayBeGone.contains(name)) {
            ++f.lost;
            f.notes << QStringLiteral("lost ") + name;
            if (qEnvironmentVariableIsSet("DT_CRASH_DEBUG"))
                for (const QString &path : logs) {
                    QFile in(path);
                    in.open(QIODevice::ReadOnly);
                    for (const QByteArray &line : in.readAll().split('\n'))
                        if (line.contains(name.toUtf8()))
                            f.notes << QStringLiteral("   ") + path.section(u'/', -1) + QStringLiteral(": ") + QString::fromUtf8(line);
                }
        }
    const QString folder = project + QStringLiteral("/DRAWINGF");
    QSet<QString> named;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const QString path = folder + QLatin1Char('/') + it.value();
        named << it.value().toLower();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ++f.missingFile;
            f.notes << QStringLiteral("missing ") + it.value();
            continue;
        }
        // A drawing's own bytes: added with its token, or replaced by one naming it.
        const QString head = QString::fromUtf8(file.read(200)).section(QLatin1Char('|'), 0, 0);
        const bool own = head == u"@?" || (head.startsWith(u'@') ? head.mid(1) == it.key() : storedName(head) == it.key());
        if (!own) {
            ++f.foreignBytes;
            f.notes << QStringLiteral("foreign bytes in ") + it.value();
        }
    }
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        const QString base = GetBaseName(name).toLower();
        bool kept = named.contains(name.toLower());
        for (const QString &n : named)
            kept = kept || (GetBaseName(n) == base && name.endsWith(QStringLiteral(".TIF"), Qt::CaseInsensitive));
        if (!kept) {
            ++f.leftOver;
            f.notes << QStringLiteral("left over ") + name;
        }
    }
    CloseProjectDB();
}

void run(int programs)
{
    const int kills = qEnvironmentVariableIsSet("DT_CRASH_KILLS") ? qEnvironmentVariableIntValue("DT_CRASH_KILLS") : 6;
    startEngine();
    const QString project = test::NewScratchFolder(QStringLiteral("crash"));
    ASSERT_TRUE(CreateProjectDB(project));
    ASSERT_TRUE(OpenProjectDB(project));
    StandardTypes types = GetStandardTypes();
    types[standard::DrawingF] = 5;
    SetStandardTypes(types);
    CloseProjectDB();
    const QString logFolder = test::NewScratchFolder(QStringLiteral("logs"));
    QStringList logs;
    Findings f;
    QRandomGenerator random(QRandomGenerator::system()->generate());
    for (int round = 0, killed = 0; killed < kills; ++round) {
        std::vector<std::unique_ptr<QProcess>> children;
        for (int p = 0; p < programs; ++p) {
            const QString log = logFolder + QStringLiteral("/log-%1-%2").arg(round).arg(p);
            logs << log;
            auto child = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DT_CRASH_PROJECT"), project);
            env.insert(QStringLiteral("DT_CRASH_LOG"), log);
            env.insert(QStringLiteral("DT_CRASH_WHO"), QStringLiteral("r%1p%2").arg(round).arg(p));
            child->setProcessEnvironment(env);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Crash.Child")});
            children.push_back(std::move(child));
        }
        for (auto &child : children) {
            QByteArray out;
            while (!out.contains("ready") && child->waitForReadyRead(60000))
                out += child->readAllStandardOutput();
            ASSERT_TRUE(out.contains("ready")) << out.constData();
        }
        // Killed at a random moment of their work, each program at its own.
        for (auto &child : children) {
            QThread::msleep(random.bounded(50, 1500));
            child->kill();
            ++killed;
        }
        for (auto &child : children)
            child->waitForFinished();
        check(project, logs, f);
    }
    stopEngine();
    std::printf("%d kills of %d program(s), %d changes reported done: %d lost, %d naming a missing file, %d with another file's bytes, %d left over, %d "
                "unopenable\n",
                kills, programs, f.done, f.lost, f.missingFile, f.foreignBytes, f.leftOver, f.unopenable);
    EXPECT_EQ(f.lost + f.missingFile + f.foreignBytes + f.leftOver + f.unopenable, 0) << f.notes.join(u'\n').toStdString();
}

TEST(Crash, OneProgramKilledLosesNothing) { run(1); }
TEST(Crash, TwoProgramsOnOneProjectKilledLoseNothing) { run(2); }

} // namespace
