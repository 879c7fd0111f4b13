// Large projects for the benchmarks, filled through the database layer in one transaction.
#include "support/BenchProject.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"

#include <QDir>
#include <QFile>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace dt::test {

bool MakeDrawingProject(const QString &folder, int drawings, bool files)
{
    QDir().mkpath(folder);
    if (!CreateProjectDB(folder) || !OpenProjectDB(folder))
        return false;
    // The files are written after the project is open, since the drawing folder is asked of the
    // open project, and before the transaction, so that it holds database work alone.
    if (files) {
        const QString drawingFolder = NativePath(GetDrawingSFolder());
        QDir().mkpath(drawingFolder);
        for (int id = 1; id <= drawings; ++id) {
            QFile file(drawingFolder + QStringLiteral("/plan%1.p21").arg(id));
            if (!file.open(QIODevice::WriteOnly) || file.write("ISO-10303-21;") < 0)
                return false;
        }
    }
    // Stays false unless the commit itself reports success, so an exception anywhere in the
    // filling gives false.
    bool made = false;
    try {
        BeginProjectTrans();
        auto db = GetProjectDB();
        for (int id = 1; id <= drawings; ++id) {
            // Id 18 is named for district 1 (18 % 17) and keeps 18 as its number. The output name
            // has three digits and so comes round every 1000 drawings: ids 1 and 1001 both get
            // D0PL001Z.P21.
            db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenNo, ZumenFileName, OutputFileName, "
                                       "SoftwareName, vno, flags1) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                        {id, QStringLiteral("第%1工区 平面図 %2").arg(id % 17).arg(id), QString::number(id),
                         files ? QStringLiteral("plan%1.p21").arg(id) : QString(),
                         QStringLiteral("D0PL%1Z.P21").arg(id % 1000, 3, 10, QChar(u'0')), QStringLiteral("作図ソフト 2024"), id});
            db->Execute(QStringLiteral("INSERT INTO tDRAWING_S_COORDINATEBL (CoordinateBLID, LinkID, Latitude, Longitude, vno, flags1) "
                                       "VALUES (?, ?, '0353000', '1394500', 1, 0)"),
                        {id, id});
            // Ten drawings to a meeting record, each meeting's links under its own key.
            const int meeting = (id - 1) / 10 + 1;
            // The first drawing of each ten makes the meeting before any link refers to it: id 11
            // makes meeting 2, and ids 11 to 20 link to it. The meeting's number serves as its
            // drawing link key too.
            if ((id - 1) % 10 == 0)
                db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, meettypename, meetname, vno, DrawLinkID, PhotoLinkID, flags1) "
                                           "VALUES (?, '協議', ?, ?, ?, ?, 0)"),
                            {meeting, QStringLiteral("協議 %1").arg(meeting), meeting, meeting, meeting});
            // The order within a meeting runs from 1 to 10; id 20 is link 10 of meeting 2.
            db->Execute(QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID, vno, flags1) "
                                       "VALUES (?, ?, 1, ?, ?, 0)"),
                        {id, meeting, id, (id - 1) % 10 + 1});
        }
        made = CommitProjectTrans();
    } catch (const RuntimeError &e) {
        fprintf(stderr, "the benchmark project could not be filled: %s\n", qPrintable(e.Description));
        // Each pass undoes one level until none is open; a rollback that fails ends the loop
        // instead of repeating for ever.
        while (GetTransDepth() > 0 && RollbackProjectTrans()) {
        }
    }
    CloseProjectDB();
    return made;
}

std::vector<int> ProjectSizes(int &argc, char **argv)
{
    // The environment is read first and the command line replaces it. Where the flag is given more
    // than once, the last one counts.
    QByteArray asked = qgetenv("DT_BENCH_SIZES");
    const char *const flag = "--sizes=";
    // The program's name in argv[0] stays, and the other arguments close up over those taken out,
    // in their order.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            asked = QByteArray(argv[i] + std::strlen(flag));
        else
            argv[kept++] = argv[i];
    }
    // Changes the caller's count, so what reads the arguments next sees only those kept.
    argc = kept;
    if (asked.trimmed() == "all")
        return {1000, 5000, 20000};
    std::vector<int> sizes;
    // Parts that are no positive number are passed over: "1000, x, -5, 5000" gives 1000 and 5000,
    // in the order asked.
    for (const QByteArray &part : asked.split(',')) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (ok && size > 0)
            sizes.push_back(size);
    }
    // Covers an unset variable as well as a list with nothing usable in it, so that the result is
    // never empty.
    if (sizes.empty())
        sizes.push_back(1000);
    return sizes;
}

ResidentMemory ReadResidentMemory()
{
    ResidentMemory memory;
#if defined(Q_OS_LINUX)
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Takes the first word after the label and turns kilobytes into megabytes: "VmRSS: 51200
        // kB" gives 50.
        const auto kilobytes = [&](const char *name) {
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toDouble() / 1024.0;
        };
        if (line.startsWith("VmRSS:"))
            memory.now = kilobytes("VmRSS:");
        else if (line.startsWith("VmHWM:"))
            memory.peak = kilobytes("VmHWM:");
    }
#endif
    return memory;
}

bool ResetPeakMemory()
{
#if defined(Q_OS_LINUX)
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 makes the kernel set the peak (VmHWM) back to the present resident size.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
#else
    return false;
#endif
}

long MinorPageFaults()
{
#if defined(Q_OS_LINUX)
    rusage usage{};
    // Counts the faults of all threads of the process, not of the calling one alone.
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_minflt;
#endif
    return -1;
}

void ReturnFreedMemory()
{
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace dt::test
