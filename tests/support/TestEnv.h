// Every test program runs in a temporary home: settings, data folder, trash and registry files all
// live under it, so no test reads or writes the real user's. TestEnv gives tests that home and a
// fresh scratch folder of their own.
#pragma once

#include <QProcessEnvironment>
#include <QString>

class QProcess;

namespace dt::test {

// The temporary home the test program runs in (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME under it).
QString Home();
// A new empty folder under the temporary home, unique to the call.
QString NewScratchFolder(const QString &hint = QStringLiteral("t"));
// Writes bytes to a file, creating its folder; returns the path.
QString WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

// Starts this test program again in `child` to run the one test named, with `env` (this process's
// environment, with a child's own variables added); the child runs that test whatever shard of the
// tests this process runs.
void StartChildTest(QProcess &child, const QString &test,
                    QProcessEnvironment env = QProcessEnvironment::systemEnvironment());

} // namespace dt::test
