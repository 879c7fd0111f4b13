// Identity caches: an empty cache reads the registry, so a value that exists but is empty is read
// again on every call, as the older programs did.
#include "common/mdlAppCommon.h"

#include "common/mdlRegConst.h"
#include "common/mdlValueRules.h"

#include <QCoreApplication>
#include <QDir>

namespace dt {

namespace {

// Serves the install folder and the titles from the settings, holding each in a global string
// after the first non-empty read. The title getters share Cached, while GetAppPath does the same
// by hand because it trims the path before storing it. A setting changed later goes unnoticed
// until ResetAppIdentityCaches runs.
QString g_appPath;
QString g_appTitle;
QString g_titleNoVersion;
QString g_formalTitle;
QString g_formalTitleNoVersion;

const QString kCommon = QStringLiteral("Common");

// The result refers to the global itself; the getters return QString by value, so a later reset
// does not empty a title already handed out.
const QString &Cached(QString &cache, const QString &valueName, const QString &defaultValue)
{
    if (cache.isEmpty())
        cache = VariantToText(ReadAppSetting(kCommon, valueName, defaultValue));
    return cache;
}

} // namespace

QString GetAppPath()
{
    if (g_appPath.isEmpty()) {
        const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        QString path = VariantToText(ReadAppSetting(kCommon, QStringLiteral("Path"), programFolder));
        // "C:\App\" is stored as "C:\App", so that appending "\Data" gives a single separator. A
        // path of just "\" becomes empty and is therefore read again next time.
        if (path.endsWith(u'\\'))
            path.chop(1);
        g_appPath = path;
    }
    return g_appPath;
}

QString GetDataFolder() { return GetAppPath() + QStringLiteral("\\Data"); }

QString GetAppTitle() { return Cached(g_appTitle, QStringLiteral("Title"), QStringLiteral("Dovetrace 3.0")); }

QString GetTitleNoVersion() { return Cached(g_titleNoVersion, QStringLiteral("TitleNoVer"), QStringLiteral("Dovetrace")); }

QString GetFormalTitle()
{
    return Cached(g_formalTitle, QStringLiteral("FormalTitle"), QStringLiteral("Tiverlo Dovetrace 3.0"));
}

QString GetFormalTitleNoVersion()
{
    return Cached(g_formalTitleNoVersion, QStringLiteral("FormalTitleNoVer"), QStringLiteral("Tiverlo Dovetrace"));
}

namespace detail {

void ResetAppIdentityCaches()
{
    g_appPath.clear();
    g_appTitle.clear();
    g_titleNoVersion.clear();
    g_formalTitle.clear();
    g_formalTitleNoVersion.clear();
}

} // namespace detail

} // namespace dt
