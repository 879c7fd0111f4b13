// File journals: one text file per change in the project's "~dtwork" folder, a line per file
// written before the file is touched, paths relative to the project folder (another machine may
// reach the folder under another path). Every program at work on the files holds a shared lock on
// the folder's lock file while a journal of it is open; the settling of other programs' journals
// takes that lock alone, so it never touches the files of a change still running.
#include "categories/FileJournal.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "database/mdlDTDB.h"
#include "platform/dao/CaseBlindKeys.h"
#include "platform/dao/Dao.h"
#include "platform/fs/FileLock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QUrl>
#include <optional>
#include <vector>

namespace dt {

namespace {

using namespace std::chrono_literals;

constexpr char kJournalSuffix[] = ".jnl";

// The kinds of lines: a temporary copy, a copy placed under its own name, a file taken from a
// record, and a name noted as a copy's that turned out to be another program's.
enum Kind : char
{
    Temporary = 'T',
    Placed = 'P',
    Leaving = 'L',
    NotOurs = 'X',
};

struct Entry
{
    char kind = 0;
    QString path; // relative to the project folder, with "/"
    FileKeeper keeper;
};

QString projectFolder() { return NativePath(GetProjectFolder()); }
QString workFolder() { return projectFolder() + QLatin1Char('/') + QLatin1String(kProjectWorkFolder); }

// The lock this program holds on a project's work folder while any journal of it is open.
struct WorkLock
{
    QString folder;
    std::unique_ptr<fs::FileLock> lock;
    int users = 0;
};
WorkLock &workLock()
{
    static WorkLock w;
    return w;
}

bool holdWork(const QString &folder)
{
    WorkLock &w = workLock();
    if (w.users > 0 && w.folder == folder) {
        ++w.users;
        return true;
    }
    if (w.users > 0)
        return false; // a journal of another project is still held
    // Another program settling the folder holds it alone for a moment only.
    w.lock = fs::FileLock::Take(folder + QLatin1Char('/') + QLatin1String(kProjectWorkLock), fs::FileLock::Mode::Shared, 10s);
    if (!w.lock)
        return false;
    w.folder = folder;
    w.users = 1;
    return true;
}

void releaseWork()
{
    WorkLock &w = workLock();
    if (w.users > 0 && --w.users == 0)
        w.lock.reset();
}

QString encoded(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
QString decoded(const QString &text) { return QUrl::fromPercentEncoding(text.toLatin1()); }

QString lineOf(const Entry &e)
{
    return QString(QLatin1Char(e.kind)) + QLatin1Char('\t') + encoded(e.path) + QLatin1Char('\t') + encoded(e.keeper.table) +
           QLatin1Char('\t') + encoded(e.keeper.field) + QLatin1Char('\t') + encoded(e.keeper.name) + QLatin1Char('\t') +
           (e.keeper.byBase ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n');
}

std::vector<Entry> readJournal(const QString &file)
{
    std::vector<Entry> entries;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &raw : in.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(raw).split(QLatin1Char('\t'));
        if (f.size() != 6 || f[0].size() != 1)
            continue; // a line cut short by the stop
        entries.push_back({f[0][0].toLatin1(), decoded(f[1]), {decoded(f[2]), decoded(f[3]), decoded(f[4]), f[5] == u"1"}});
    }
    return entries;
}

// In doubt (the records cannot be read) a file is kept: one left over is better than one lost.
bool keptOrUnsure(const FileKeeper &keeper)
{
    try {
        return IsFileKept(keeper);
    } catch (const RuntimeError &) {
        return true;
    }
}

// The one rule, with the change's outcome when it is known and the records asked when not.
void settle(const std::vector<Entry> &entries, const QString &project, std::optional<bool> committed)
{
    // A name found to be another program's after it was noted is that program's from then on; a
    // later note of the same name (taken again once its owner let it go) is this change's again.
    QHash<QString, std::size_t> notOursFrom;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == NotOurs)
            notOursFrom.insert(entries[i].path, i);
    const auto ours = [&](std::size_t i) {
        const auto it = notOursFrom.constFind(entries[i].path);
        return it == notOursFrom.cend() || *it < i;
    };
    QString trash;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        if (e.path.isEmpty() || !IsNameInsideFolder(e.path, true))
            continue; // never a path that leaves the project
        const QString native = project + QLatin1Char('/') + e.path;
        switch (e.kind) {
        case Temporary:
            if (ours(i))
                QFile::remove(native);
            break;
        case Placed:
            if (ours(i) && QFileInfo::exists(native) && !(committed ? *committed : keptOrUnsure(e.keeper)))
                QFile::remove(native);
            break;
        case Leaving:
            // A change rolled back took nothing from its records. What stands under the name may
            // by now be another program's copy on its way to a record of its own (the record was
            // deleted meanwhile and the name freed), which no committed record names yet.
            if (committed && !*committed)
                break;
            if (QFileInfo(native).isFile() && !keptOrUnsure(e.keeper))
                trash += native + QChar(0);
            break;
        default:
            break;
        }
    }
    if (!trash.isEmpty())
        ShellDeleteFiles(DatabaseFeedback(), trash, fof::Silent | fof::NoConfirmation | fof::AllowUndo);
}

QString likePattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == u'[' || c == u'*' || c == u'?' || c == u'#')
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

struct FileJournal::Entries
{
    QString project;
    QString file;
    QString token;
    int temporaries = 0;
    std::vector<Entry> list;
};

namespace {

// Journals whose change ended inside an outer level: settled once no level is open, asking the
// records, as the outer level may still have been rolled back.
std::vector<std::unique_ptr<FileJournal::Entries>> &heldJournals()
{
    static std::vector<std::unique_ptr<FileJournal::Entries>> held;
    return held;
}

void finish(const FileJournal::Entries &e, std::optional<bool> committed)
{
    settle(e.list, e.project, committed);
    QFile::remove(e.file);
    releaseWork();
}

} // namespace

bool IsFileKept(const FileKeeper &keeper, const QString &exceptField, std::int32_t exceptId)
{
    auto db = GetProjectDB();
    if (!db)
        throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
    // A name, or a base name alone or followed by a point and an extension, compared as the
    // engine's LIKE compares: the rows are found through the field's index, by the stretches that
    // hold every name beginning with it, and each is then held to that comparison.
    const QString base = GetBaseName(keeper.name);
    const QString wanted = keeper.byBase ? base : keeper.name;
    const QString pattern = likePattern(wanted);
    const auto keeps = [&](const QString &stored) {
        if (!keeper.byBase)
            return dao::JetLike(stored, pattern);
        return (dao::JetLike(stored, pattern) || dao::JetLike(stored, pattern + QStringLiteral(".*")))
               && GetBaseName(stored).compare(base, Qt::CaseInsensitive) == 0;
    };
    for (const dao::TextKeyRange &range : dao::CaseBlindPrefixRanges(wanted)) {
        QString sql = QStringLiteral("SELECT [%2] FROM [%1] WHERE [%2] >= ? COLLATE NOCASE").arg(keeper.table, keeper.field);
        QVariantList values{range.from};
        if (!range.below.isEmpty()) {
            sql += QStringLiteral(" AND [%1] < ? COLLATE NOCASE").arg(keeper.field);
            values << range.below;
        }
        if (!exceptField.isEmpty()) {
            sql += QStringLiteral(" AND [%1]<>?").arg(exceptField);
            values << exceptId;
        }
        for (auto rs = db->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext())
            if (keeps(DBText(rs->Value(0))))
                return true;
    }
    return false;
}

FileJournal::FileJournal() : entries_(std::make_unique<Entries>())
{
    SettleHeldFileJournals();
    const auto cannot = [] {
        return RuntimeError(err::FileRefused, QStringLiteral("Dovetrace"),
                            QStringLiteral("工事データのフォルダーに作業用のファイルを書き込めません。"
                                           "フォルダーに書き込めるか確認してから、もう一度操作してください。"));
    };
    if (!GetProjectDB() || GetProjectFolder().isEmpty())
        throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
    entries_->project = projectFolder();
    const QString work = workFolder();
    if (!QFileInfo(work).isDir() && !QDir().mkpath(work))
        throw cannot();
    if (!holdWork(work))
        throw cannot();
    for (int tries = 0; tries < 8 && entries_->file.isEmpty(); ++tries) {
        entries_->token = QString::number(QRandomGenerator::system()->generate64(), 36);
        QFile f(work + QLatin1Char('/') + entries_->token + QLatin1String(kJournalSuffix));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            entries_->file = f.fileName();
    }
    if (entries_->file.isEmpty()) {
        releaseWork();
        throw cannot();
    }
}

FileJournal::~FileJournal()
{
    if (!entries_ || entries_->file.isEmpty())
        return;
    // A change committed inside an outer level is kept only if that level is.
    if (committed_ && GetTransDepth() > 0) {
        heldJournals().push_back(std::move(entries_));
        return;
    }
    finish(*entries_, committed_);
}

void FileJournal::write(const QString &lines)
{
    QFile f(entries_->file);
    // Written out before the files it names are touched; the system keeps it through a stop of
    // this program.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(lines.toUtf8()) < 0 || !f.flush())
        throw RuntimeError(err::FileRefused, QStringLiteral("Dovetrace"),
                           QStringLiteral("工事データのフォルダーに作業用のファイルを書き込めません。"
                                          "フォルダーに書き込めるか確認してから、もう一度操作してください。"));
}

QString FileJournal::TemporaryName(const QString &nativeFolder, const QStringList &companionExts)
{
    const QString project = entries_->project + QLatin1Char('/');
    if (!nativeFolder.startsWith(project))
        return QString();
    const QString relative = nativeFolder.mid(project.size()) + QLatin1Char('/');
    for (int tries = 0; tries < 8; ++tries) {
        const QString base = QStringLiteral("~tm") + entries_->token + QLatin1Char('-') + QString::number(++entries_->temporaries);
        std::vector<Entry> noted{{Temporary, relative + base + QStringLiteral(".TMP"), {}}};
        for (const QString &ext : companionExts)
            noted.push_back({Temporary, relative + base + ext, {}});
        QString lines;
        for (const Entry &e : noted)
            lines += lineOf(e);
        write(lines);
        entries_->list.insert(entries_->list.end(), noted.begin(), noted.end());
        QFile made(nativeFolder + QLatin1Char('/') + base + QStringLiteral(".TMP"));
        if (made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return made.fileName();
        if (!made.exists())
            return QString(); // the folder takes no file
        // Held by another program after all: its names are not this change's to remove.
        QString notOurs;
        for (Entry &e : noted) {
            e.kind = NotOurs;
            notOurs += lineOf(e);
        }
        write(notOurs);
        entries_->list.insert(entries_->list.end(), noted.begin(), noted.end());
    }
    return QString();
}

void FileJournal::note(char kind, const QStringList &nativePaths, const FileKeeper &keeper)
{
    const QString project = entries_->project + QLatin1Char('/');
    QString lines;
    std::vector<Entry> noted;
    for (const QString &path : nativePaths) {
        if (!path.startsWith(project))
            continue;
        noted.push_back({kind, path.mid(project.size()), keeper});
        lines += lineOf(noted.back());
    }
    write(lines);
    entries_->list.insert(entries_->list.end(), noted.begin(), noted.end());
}

void FileJournal::Placing(const QStringList &nativePaths, const FileKeeper &keeper) { note(Placed, nativePaths, keeper); }

void FileJournal::TakenByAnother(const QStringList &nativePaths) { note(NotOurs, nativePaths, {}); }

void FileJournal::Leaving(const QStringList &nativePaths, const FileKeeper &keeper) { note(Kind::Leaving, nativePaths, keeper); }

void SettleHeldFileJournals()
{
    auto &held = heldJournals();
    if (held.empty() || GetTransDepth() > 0)
        return;
    for (const auto &entries : std::exchange(held, {}))
        finish(*entries, std::nullopt);
}

void SettleFileJournals()
{
    if (!GetProjectDB() || IsProjectReadOnly())
        return;
    const QString work = workFolder();
    const auto journals = [&] {
        return QDir(work).entryList({QStringLiteral("*") + QLatin1String(kJournalSuffix)}, QDir::Files);
    };
    if (!QFileInfo(work).isDir() || journals().isEmpty())
        return;
    // Taken alone, the lock proves that no program is at work on the files: every journal left is
    // a stopped change's.
    const auto alone = fs::FileLock::Take(work + QLatin1Char('/') + QLatin1String(kProjectWorkLock), fs::FileLock::Mode::Exclusive, 200ms);
    if (!alone)
        return;
    const QString project = projectFolder();
    for (const QString &name : journals()) {
        const QString file = work + QLatin1Char('/') + name;
        settle(readJournal(file), project, std::nullopt);
        QFile::remove(file);
    }
}

} // namespace dt
