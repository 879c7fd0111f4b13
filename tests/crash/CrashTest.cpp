// Kill-and-reopen runs: programs add, replace, delete and renumber the records and files of every
// category in a project of their own until they are killed at a random moment; the project is
// opened again as the program opens it, and every record a program was told was saved must be
// there, every file a record names must be there with its own bytes, every meeting's link must
// lead to the drawing it was made for, no photo renumbering may be applied twice, and no file may be left in a folder that no record names.
// A short run by default; DT_CRASH_KILLS sets the number of kills for a long run by hand, and
// DT_CRASH_CATEGORIES (comma-separated) keeps the work to some categories.
#include "CrashShelves.h"
#include "CrashWork.h"
#include "categories/FileJournal.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace dt;
using namespace dt::crash;

namespace DT_FILE_LOCAL {

TEST(Crash, Child)
{
    const QString project = qEnvironmentVariable("DT_CRASH_PROJECT");
    if (project.isEmpty())
        GTEST_SKIP() << "runs only as a program the crash runs kill";
    Work(project, qEnvironmentVariable("DT_CRASH_LOG"), qEnvironmentVariable("DT_CRASH_WHO"), qEnvironmentVariable("DT_CRASH_CATEGORIES"));
}

struct Findings
{
    int done = 0, lost = 0, missingFile = 0, foreignBytes = 0, leftOver = 0, unopenable = 0, appliedTwice = 0;
    QStringList notes;
};

// What the logs of every program so far say.
struct Told
{
    int done = 0;
    int refused = 0;                         // changes refused because their record had changed
    int busy = 0;                            // changes refused because another program held the project
    int steps = 0;                           // steps begun
    QMap<QString, QList<QStringList>> added; // shelf -> token and owner of every add reported done
    QSet<QString> gone;                      // names and tokens a delete asked about
    QSet<QString> links;                     // meeting "|" drawing of every link about to be saved
};

Told readLogs(const QStringList &logs)
{
    Told told;
    for (const QString &path : logs) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : in.readAll().split('\n')) {
            const QStringList parts = QString::fromUtf8(line).split(u' ');
            if (parts.size() < 3)
                continue;
            const QChar kind = parts.at(0).at(0);
            told.done += kind.isUpper() ? 1 : 0;
            if (kind == u'A')
                told.added[parts.at(1)] << parts.mid(2);
            else if (kind == u'd')
                told.gone << Folded(parts.at(2));
            else if (kind == u'x')
                ++told.refused;
            else if (kind == u'b')
                ++told.busy;
            else if (kind == u'o')
                ++told.steps;
            else if (kind == u'l')
                told.links << Folded(parts.value(2)) + u'|' + Folded(parts.value(3));
        }
    }
    return told;
}

QList<QStringList> select(const QString &sql)
{
    QList<QStringList> out;
    for (auto rs = GetProjectDB()->OpenRecordset(sql, {}); !rs->Eof(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row << rs->Value(i).toString();
        out << row;
    }
    return out;
}

void finding(int &count, Findings &f, const QString &note)
{
    ++count;
    f.notes << note;
}

// One shelf against what the programs were told: its records, its files and their bytes.
void checkShelf(const Shelf &s, const Told &told, QMap<QString, QSet<QString>> &named, Findings &f)
{
    QSet<QString> names, tokens;
    const QString nameField = s.nameField.isEmpty() ? s.idField : s.nameField;
    const QString fileField = s.fileField.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("t.[%1]").arg(s.fileField);
    const QString owner = s.parentTable.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("p.[%1]").arg(s.parentName);
    QString sql = QStringLiteral("SELECT t.[%1], %2, %3 FROM [%4] t").arg(nameField, fileField, owner, s.table);
    if (!s.parentTable.isEmpty())
        sql += QStringLiteral(" LEFT JOIN [%1] p ON p.[%2]=t.[%3]").arg(s.parentTable, s.parentId, s.parentLink);
    for (const QStringList &row : select(sql)) {
        const QString name = row.value(0), file = row.value(1);
        names << Folded(name);
        if (file.isEmpty())
            continue;
        named[s.folder] << file.toLower();
        const QString path = s.folder + u'/' + file;
        if (!QFileInfo(path).isFile()) {
            finding(f.missingFile, f, s.key + QStringLiteral(": missing ") + file);
            continue;
        }
        const FileHead head = ReadHead(path);
        const QString token = Folded(head.token);
        bool own = false;
        if (!s.nameField.isEmpty())
            own = head.token == u"@?" || token == Folded(QStringLiteral("@") + name) || token == Folded(name);
        else if (!s.parentTable.isEmpty())
            own = !row.value(2).isEmpty() && Folded(head.owner) == Folded(row.value(2));
        else
            own = !token.isEmpty();
        if (tokens.contains(token) && token != u"@?")
            own = false;
        tokens << token;
        if (!own)
            finding(f.foreignBytes, f, s.key + QStringLiteral(": ") + file + QStringLiteral(" holds ") + head.token + u'|' + head.owner +
                                           QStringLiteral(" for ") + name + u'|' + row.value(2));
    }
    for (const QStringList &add : told.added.value(s.key)) {
        const QString token = Folded(add.value(0));
        const bool there = s.nameField.isEmpty() ? tokens.contains(token) : names.contains(token);
        if (!there && !told.gone.contains(token) && !told.gone.contains(Folded(add.value(1))))
            finding(f.lost, f, s.key + QStringLiteral(": lost ") + add.join(u' '));
    }
}

// Opens the project as the program does and checks it against the logs of every program so far.
void check(const QString &project, const QStringList &logs, Findings &f)
{
    if (!OpenProjectDB(project)) {
        finding(f.unopenable, f, QStringLiteral("unopenable"));
        return;
    }
    SettleFileJournals();
    const Told told = readLogs(logs);
    f.done = told.done;
    const std::vector<Shelf> shelves = ProjectShelves();
    QMap<QString, QSet<QString>> named; // folder -> names of the files its records name, in lower case
    for (const Shelf &s : shelves)
        checkShelf(s, told, named, f);
    // Nothing in a folder that no record names; a drawing file's images stay with it.
    for (const Shelf &s : shelves) {
        if (s.folder.isEmpty() || !named.contains(s.folder))
            named.insert(s.folder, {});
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        QSet<QString> bases;
        for (const QString &n : it.value())
            bases << QFileInfo(n).completeBaseName();
        const bool companions = std::any_of(shelves.begin(), shelves.end(), [&](const Shelf &s) { return s.folder == it.key() && s.companions; });
        for (const QString &name : QDir(it.key()).entryList(QDir::Files | QDir::Hidden)) {
            const bool image = companions && name.endsWith(QStringLiteral(".TIF"), Qt::CaseInsensitive) &&
                               bases.contains(QFileInfo(name.toLower()).completeBaseName());
            if (!it.value().contains(name.toLower()) && !image)
                finding(f.leftOver, f, QStringLiteral("left over ") + it.key().section(u'/', -2) + u'/' + name);
        }
    }
    // Every link leads to a drawing and to the drawing it was made for.
    for (const QStringList &link : select(QStringLiteral("SELECT m.[meetname], d.[ZumenName] FROM [tMEET_REFERRER_DRAW] l "
                                                         "LEFT JOIN [tMEET] m ON m.[DrawLinkID]=l.[LinkID] "
                                                         "LEFT JOIN [tDRAWING_F] d ON d.[ZumenID]=l.[ZumenID] WHERE l.[ZumenType]=2"))) {
        if (link.value(0).isEmpty() || link.value(1).isEmpty())
            finding(f.missingFile, f, QStringLiteral("link without its meeting or drawing: ") + link.join(u'|'));
        else if (!told.links.contains(Folded(link.value(0)) + u'|' + Folded(link.value(1))))
            finding(f.foreignBytes, f, QStringLiteral("link to another drawing: ") + link.join(u'|'));
    }
    // A photo renumbering list is applied once: no two photo links carry one number.
    for (const QStringList &twice : select(QStringLiteral("SELECT [SerialNo] FROM [tMEET_REFERRER_PHOTO] GROUP BY [SerialNo] HAVING COUNT(*) > 1")))
        finding(f.appliedTwice, f, QStringLiteral("photo renumbering applied twice: ") + twice.value(0));
    // The journals of stopped changes are settled at the opening.
    const QString work = NativePath(GetProjectFolder()) + u'/' + QLatin1String(kProjectWorkFolder);
    for (const QString &name : QDir(work).entryList(QDir::Files | QDir::Hidden))
        if (name != u"lock")
            finding(f.leftOver, f, QStringLiteral("left over journal ") + name);
    CloseProjectDB();
}

// `programs` at work together, each killed up to `latestKillMs` after it began; `categories` keeps
// their work to some categories (all when empty).
void run(int programs, int defaultKills = 6, int latestKillMs = 1500, const QString &categories = QString())
{
    const int kills = qEnvironmentVariableIsSet("DT_CRASH_KILLS") ? qEnvironmentVariableIntValue("DT_CRASH_KILLS") : defaultKills;
    StartEngine();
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
            if (!categories.isEmpty())
                env.insert(QStringLiteral("DT_CRASH_CATEGORIES"), categories);
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            test::StartChildTest(*child, QStringLiteral("Crash.Child"), env);
            children.push_back(std::move(child));
        }
        for (auto &child : children) {
            QByteArray out;
            while (!out.contains("ready") && !out.contains("unopenable") && child->waitForReadyRead(60000))
                out += child->readAllStandardOutput();
            ASSERT_TRUE(out.contains("ready")) << out.constData();
        }
        // Killed at a random moment of their work, each program at its own.
        for (auto &child : children) {
            QThread::msleep(random.bounded(std::min(50, latestKillMs), latestKillMs));
            child->kill();
            ++killed;
        }
        for (auto &child : children)
            child->waitForFinished();
        check(project, logs, f);
    }
    StopEngine();
    const Told told = readLogs(logs);
    for (auto it = told.added.cbegin(); it != told.added.cend(); ++it)
        std::printf("%s: %d added\n", qPrintable(it.key()), int(it.value().size()));
    std::printf("%d kills of %d program(s), %d changes reported done, %d refused as changed by another program: %d lost, %d naming a "
                "missing file, %d with another file's bytes, %d left over, %d unopenable, %d photo renumberings applied twice\n",
                kills, programs, f.done, told.refused, f.lost, f.missingFile, f.foreignBytes, f.leftOver, f.unopenable, f.appliedTwice);
    std::printf("%d steps, %d refused as busy (%.2f %%)\n", told.steps, told.busy, told.steps ? 100.0 * told.busy / told.steps : 0.0);
    EXPECT_EQ(f.lost + f.missingFile + f.foreignBytes + f.leftOver + f.unopenable + f.appliedTwice, 0) << f.notes.join(u'\n').toStdString();
    // Programs on one project wait for each other's changes: under 1 % of the steps is refused.
    EXPECT_LT(told.busy * 100, std::max(told.steps, 1)) << told.busy << " of " << told.steps << " steps refused as busy";
}

TEST(Crash, OneProgramKilledLosesNothing) { run(1); }
TEST(Crash, TwoProgramsOnOneProjectKilledLoseNothing) { run(2); }
// The changes that copy files into the folders, killed 40 times early in their work: no temporary
// copy stays behind the next opening.
TEST(Crash, FileCopiesKilledAtAnyMomentLeaveNoTemporaryCopyBehind) { run(1, 40, 150, QStringLiteral("drawings,build")); }

} // namespace
