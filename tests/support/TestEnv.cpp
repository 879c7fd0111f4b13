// Temporary home and scratch folders for the test programs.
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>

namespace dt::test {

// Paths are built from HOME as it stands at each call, and a child test is this same executable
// started again with a filter.
QString Home() { return qEnvironmentVariable("HOME"); }

QString NewScratchFolder(const QString &hint)
{
    static std::atomic<int> counter{0};
    // One count serves all hints: "a" then "b" give scratch/a-1 and scratch/b-2.
    const QString path = QDir(Home()).filePath(QStringLiteral("scratch/%1-%2").arg(hint).arg(++counter));
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void StartChildTest(QProcess &child, const QString &test, QProcessEnvironment env)
{
    // Left in place, these could make GoogleTest assign the filtered test to another shard, and
    // the child would pass having run nothing.
    for (const char *sharding : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(sharding));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
}

} // namespace dt::test
