// Temporary home and scratch folders for the test programs.
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace dt::test {

QString Home() { return qEnvironmentVariable("HOME"); }

QString NewScratchFolder(const QString &hint)
{
    static std::atomic<int> counter{0};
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace dt::test
