// The test's own cupsd: files written into a temporary folder, the daemon started in the foreground
// on a domain socket there, this thread's libcups pointed at it until the scheduler ends. A build
// without CUPS has no scheduler to start.
#include "support/PrivateScheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <algorithm>

#if defined(DT_HAVE_CUPS)
#include <cups/cups.h>
#endif

namespace dt::test {

#if defined(DT_HAVE_CUPS)

namespace {

// Limit of the path of a domain socket, less its terminating zero.
constexpr int kSocketPathLimit = 100;

// Opening with WriteOnly alone empties a file already there. The file is closed when it goes out
// of scope.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

PrivateScheduler::PrivateScheduler() = default;

PrivateScheduler::~PrivateScheduler()
{
    // Without this, later print calls of the thread would still go to a socket that is gone.
    if (pointedAt_)
        cupsSetServer(nullptr);
    // Nothing of its state is kept: it is stopped at once, where its own shutdown may wait a second
    // for its next round.
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.kill();
        // The process has to be over before the members go: the folder it writes into is removed
        // with folder_.
        cupsd_.waitForFinished(10000);
    }
}

// The order matters: the files are written before the daemon reads them, and libcups is pointed at
// the socket before the wait asks over it. After Failed the folder and the process output are kept
// for Log().
PrivateScheduler::Started PrivateScheduler::Start(const QList<Queue> &queues)
{
    // With folders given, only these are searched, not PATH, which often lacks the sbin folders.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"),
                                                                                  QStringLiteral("/usr/local/sbin")});
    // An empty list ends here too, since queues.first() below needs an entry.
    if (cupsd.isEmpty() || queues.isEmpty())
        return Started::NotInstalled;
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/cupsd-XXXXXX"));
    // The 5 is the length of "/sock": a folder path of 95 characters still fits, one of 96 makes
    // 101 and moves the folder to /tmp.
    if (folder_->path().size() + 5 > kSocketPathLimit)
        folder_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/cupsd-XXXXXX"));
    if (!folder_->isValid())
        return Started::Failed;
    const QString root = folder_->path();
    const QByteArray r = QFile::encodeName(root);
    const QString socket = root + QStringLiteral("/sock");
    // mkpath makes the parents as well, so "spool/tmp" also yields the spool folder named as
    // RequestRoot below.
    for (const char *sub : {"ppd", "spool/tmp", "cache", "state", "log"})
        QDir(root).mkpath(QString::fromLatin1(sub));

    QByteArray printers;
    for (qsizetype i = 0; i < queues.size(); ++i) {
        const QByteArray name = queues[i].Name.toUtf8();
        if (!Write(root + QStringLiteral("/ppd/") + queues[i].Name + QStringLiteral(".ppd"), queues[i].Ppd))
            return Started::Failed;
        // Stopped with Accepting Yes takes jobs in without printing them, so Jobs() finds them.
        // The name goes unchanged into the section, the URI and the file name of the description.
        // The file device is allowed by FileDevice Yes in cups-files.conf.
        printers += (i == 0 ? "<DefaultPrinter " : "<Printer ") + name + ">\n"
                    "Info " + name + "\n"
                    "DeviceURI file://" + r + "/" + name + ".out\n"
                    "State Stopped\n"
                    "StateMessage held for the test\n"
                    "Accepting Yes\n"
                    "Shared No\n"
                    + (i == 0 ? "</DefaultPrinter>\n" : "</Printer>\n");
    }
    // The policy sets no limit on reading jobs and keeps none of their values private, so Jobs()
    // can ask for every attribute without logging in.
    const bool written =
        Write(root + QStringLiteral("/printers.conf"), printers)
        && Write(root + QStringLiteral("/cupsd.conf"),
                 "LogLevel warn\n"
                 "Listen " + r + "/sock\n"
                 "Browsing No\n"
                 "WebInterface No\n"
                 "DefaultAuthType None\n"
                 "<Policy default>\n"
                 "JobPrivateAccess all\nJobPrivateValues none\n"
                 "SubscriptionPrivateAccess all\nSubscriptionPrivateValues none\n"
                 "<Limit All>\nOrder deny,allow\n</Limit>\n"
                 "</Policy>\n")
        && Write(root + QStringLiteral("/cups-files.conf"),
                 "ServerRoot " + r + "\n"
                 "StateDir " + r + "/state\n"
                 "CacheDir " + r + "/cache\n"
                 "RequestRoot " + r + "/spool\n"
                 "TempDir " + r + "/spool/tmp\n"
                 "AccessLog " + r + "/log/access_log\n"
                 "ErrorLog " + r + "/log/error_log\n"
                 "PageLog " + r + "/log/page_log\n"
                 "Printcap " + r + "/printcap\n"
                 "FileDevice Yes\n");
    if (!written)
        return Started::Failed;

    // Error output joins standard output, so the single readAll() in Log() gets both.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the daemon stays the process started here; if it went to the background, state() and
    // kill() would no longer speak of it.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                         QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(10000))
        return Started::Failed;
    cupsSetServer(QFile::encodeName(socket).constData());
    pointedAt_ = true;
    // Up once it names the default queue over its socket (or gone, when it could not start).
    const QByteArray first = queues.first().Name.toUtf8();
    // The wait ends early for two reasons, an answer or the daemon's end; this flag tells them
    // apart.
    bool answers = false;
    (void)QTest::qWaitFor(
        [&] {
            if (cupsd_.state() == QProcess::NotRunning)
                return true;
            if (!QFileInfo::exists(socket))
                return false;
            if (cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, first.constData(), nullptr)) {
                answers = true;
                cupsFreeDests(1, dest);
            }
            return answers;
        },
        10000);
    return answers ? Started::Running : Started::Failed;
}

QList<QMap<QString, QString>> PrivateScheduler::Jobs() const
{
    QList<QMap<QString, QString>> jobs;
    cups_job_t *list = nullptr;
    // No queue name and 0 for "my jobs" ask for the jobs of all queues and users, finished ones
    // included. A count of 0 or less skips the loop and gives an empty list.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(list[i].id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        // cupsDoRequest frees the request, so only the response is deleted below. Without a
        // response the loop finds no attribute and the job is added as an empty map.
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QMap<QString, QString> job;
        for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            // Attributes without a name only separate groups.
            if (!ippGetName(a))
                continue;
            // A longer value is cut to fit, with its terminating zero.
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            job.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
        jobs << job;
    }
    cupsFreeJobs(count, list);
    // Compared as numbers, for as text "10" would come before "9". A job without an id counts as 0
    // and comes first.
    std::sort(jobs.begin(), jobs.end(), [](const auto &a, const auto &b) {
        return a.value(QStringLiteral("job-id")).toInt() < b.value(QStringLiteral("job-id")).toInt();
    });
    return jobs;
}

// readAll() takes the output away, so a second call returns only what came since, while the log
// file is read whole each time. Before Start there is no folder and the file is passed over.
QString PrivateScheduler::Log()
{
    QString log = QString::fromLocal8Bit(cupsd_.readAll());
    if (folder_) {
        QFile errors(folder_->path() + QStringLiteral("/log/error_log"));
        if (errors.open(QIODevice::ReadOnly))
            log += QString::fromLocal8Bit(errors.readAll());
    }
    return log;
}

#else

PrivateScheduler::PrivateScheduler() = default;
PrivateScheduler::~PrivateScheduler() = default;

// The same answer as on a machine without cupsd, so a test needs one check for both.
PrivateScheduler::Started PrivateScheduler::Start(const QList<Queue> &)
{
    return Started::NotInstalled;
}

QList<QMap<QString, QString>> PrivateScheduler::Jobs() const
{
    return {};
}

QString PrivateScheduler::Log()
{
    return {};
}

#endif

} // namespace dt::test
