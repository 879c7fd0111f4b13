// The registry stand-in: hive files in the config folder, read afresh whenever the file has changed
// since it was last read (another program may write it) and saved whole on each write (a failed or
// stopped write leaves the old file as it was, and what a stopped one left beside it goes at the
// first read in the next run). A damaged file is read as far as it goes, copied aside, and reported
// to the user once per run.
#include "platform/registry/Registry.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/SaveFile.h"
#include "platform/ui/MessageSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QVariant>
#include <array>

namespace dt::registry {

namespace {

QString g_folder; // empty: the default

struct HiveCache
{
    QString file;
    fs::FileStamp stamp;
    qint64 readAt = 0; // when the file was last read (taken before the read)
    QByteArray raw;
    HiveData data;
    bool loaded = false;
    bool readable = true; // false: the file exists but cannot be read, so it must not be overwritten
};

constexpr std::size_t kHiveCount = 6;

HiveCache &CacheOf(Hive hive)
{
    static std::array<HiveCache, kHiveCount> caches;
    const auto index = static_cast<std::uint32_t>(hive) - static_cast<std::uint32_t>(Hive::ClassesRoot);
    return caches[index < kHiveCount ? index : 0];
}

bool IsKnownHive(Hive hive)
{
    const auto index = static_cast<std::uint32_t>(hive) - static_cast<std::uint32_t>(Hive::ClassesRoot);
    return index < kHiveCount;
}

// Files already reported in this run. The layer is one shared library, so the main program and
// every component report a file once between them.
QStringList &ReportedFiles()
{
    static QStringList reported;
    return reported;
}

bool TakeFirstReport(const QString &file)
{
    QStringList &reported = ReportedFiles();
    if (reported.contains(file))
        return false;
    reported.append(file);
    return true;
}

QString MessageTitle()
{
    return QCoreApplication::instance() ? QGuiApplication::applicationDisplayName() : QString();
}

void ReportUnreadable(const QString &file)
{
    if (!TakeFirstReport(file))
        return;
    ui::MsgBox(QStringLiteral("設定ファイルを読み取れません。\n%1\n\n"
                              "既定の設定で続けますが、設定の変更は保存されません。"
                              "このファイルを読み書きできるようにしてから、もう一度起動してください。")
                   .arg(QDir::toNativeSeparators(file)),
               MessageTitle(), ui::Icon::Warning);
}

void ReportDamage(const QString &file, const QByteArray &raw)
{
    if (!TakeFirstReport(file))
        return;
    // Keep the damaged file as it was: the next write saves only what could be read.
    const QString copy = file + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-HHmmss")) +
                         QStringLiteral(".damaged");
    fs::SaveFile out(copy);
    const bool copied = out.open(QIODevice::WriteOnly) && out.write(raw) == raw.size() && out.commit();

    QString text = QStringLiteral("設定ファイルの一部が壊れていて読み取れませんでした。\n%1\n\n"
                                  "読み取れた設定はそのまま使います。読み取れなかった設定は既定の値に戻るため、"
                                  "必要な設定はもう一度行ってください。")
                       .arg(QDir::toNativeSeparators(file));
    if (copied)
        text += QStringLiteral("\n壊れたファイルの写しは次の名前で残しました。\n%1").arg(QDir::toNativeSeparators(copy));
    ui::MsgBox(text, MessageTitle(), ui::Icon::Warning);
}

// The hive's content as its file holds it now.
HiveCache &Load(Hive hive)
{
    HiveCache &cache = CacheOf(hive);
    const QString file = HiveFile(hive);
    const fs::FileStamp stamp = fs::FileStamp::Of(file);
    if (cache.loaded && cache.file == file && cache.readable && cache.stamp.StillHolds(stamp, cache.readAt))
        return cache;
    if (!cache.loaded || cache.file != file)
        fs::RemoveAbandonedSaves(QFileInfo(file).absolutePath());
    const qint64 readAt = fs::FileStamp::Now();
    QByteArray raw;
    bool readable = true;
    if (stamp.present) {
        QFile f(file);
        readable = f.open(QIODevice::ReadOnly);
        if (readable)
            raw = f.readAll();
    }
    if (cache.loaded && cache.file == file && cache.readable == readable && cache.raw == raw) {
        cache.stamp = stamp;
        cache.readAt = readAt;
        return cache;
    }

    auto parsed = HiveData::fromText(raw);
    cache.file = file;
    cache.stamp = stamp;
    cache.readAt = readAt;
    cache.raw = raw;
    cache.data = std::move(parsed.data);
    cache.readable = readable;
    cache.loaded = true;
    if (!readable)
        ReportUnreadable(file);
    else if (parsed.damagedLines > 0)
        ReportDamage(file, raw);
    return cache;
}

Disposition Store(Hive hive, const QString &keyPath, const QString &valueName, const Value &value)
{
    if (!IsKnownHive(hive) || hive == Hive::PerformanceData)
        return WriteFailed;
    const QString path = NormalizeKeyPath(keyPath);
    if (!IsValidKeyPath(path))
        return WriteFailed;
    HiveCache &cache = Load(hive);
    if (!cache.readable)
        return WriteFailed;

    HiveData changed = cache.data;
    const Disposition disposition = changed.hasKey(path) ? OpenedExistingKey : CreatedNewKey;
    changed.setValue(path, valueName, value);
    const QByteArray text = changed.toText(HiveName(hive));
    // A value written as it stands (the program's folder, the window's place at every start and end)
    // leaves the file alone: it was read as it lies just now.
    if (cache.stamp.present && text == cache.raw) {
        cache.data = std::move(changed);
        return disposition;
    }

    if (!QDir().mkpath(QFileInfo(cache.file).absolutePath()))
        return WriteFailed;
    fs::SaveFile out(cache.file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return WriteFailed;
    cache.data = std::move(changed);
    cache.raw = text;
    cache.stamp = fs::FileStamp::Of(cache.file);
    cache.readAt = fs::FileStamp::Now();
    return disposition;
}

} // namespace

QString HiveName(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case Hive::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case Hive::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Hive::Users: return QStringLiteral("HKEY_USERS");
    case Hive::PerformanceData: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case Hive::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return QString();
}

QString Folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    // Fixed names, not the application's: every deliverable must find the same files.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Pelvorn Corporation/Dovetrace");
}

void SetFolder(const QString &folder) { g_folder = folder; }

QString HiveFile(Hive hive)
{
    if (!IsKnownHive(hive) || hive == Hive::PerformanceData)
        return QString();
    return Folder() + u'/' + HiveName(hive) + QStringLiteral(".ini");
}

bool IsWritableHive(Hive hive) { return hive == Hive::CurrentUser; }

bool CanWrite(Hive hive)
{
    if (!IsWritableHive(hive) || !Load(hive).readable)
        return false;
    const QFileInfo file(HiveFile(hive));
    if (file.exists())
        return file.isWritable();
    // Walk up to the nearest folder that exists: that is where the first save creates the rest.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.isDir() && folder.isWritable();
}

bool KeyExists(Hive hive, const QString &keyPath)
{
    if (!IsKnownHive(hive) || hive == Hive::PerformanceData)
        return false;
    return Load(hive).data.hasKey(NormalizeKeyPath(keyPath));
}

std::optional<Value> ReadValue(Hive hive, const QString &keyPath, const QString &valueName)
{
    if (!IsKnownHive(hive) || hive == Hive::PerformanceData)
        return std::nullopt;
    const Value *v = Load(hive).data.value(NormalizeKeyPath(keyPath), valueName);
    if (!v)
        return std::nullopt;
    return *v;
}

Disposition WriteValue(Hive hive, const QString &keyPath, const QString &valueName, const Value &value)
{
    if (!IsWritableHive(hive))
        return WriteFailed;
    return Store(hive, keyPath, valueName, value);
}

namespace detail {

Disposition SeedValue(Hive hive, const QString &keyPath, const QString &valueName, const Value &value)
{
    return Store(hive, keyPath, valueName, value);
}

void ForgetDamageReports()
{
    ReportedFiles().clear();
    for (std::uint32_t i = 0; i < kHiveCount; ++i)
        CacheOf(Hive(static_cast<std::uint32_t>(Hive::ClassesRoot) + i)).loaded = false;
}

} // namespace detail

} // namespace dt::registry
