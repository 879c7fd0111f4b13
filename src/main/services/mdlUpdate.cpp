// Nothing downloaded is ever run by the program: the installer is saved without execute permission
// under the last segment of its link (refused when that is no plain name) and handed to the desktop's
// open. The feed is read without resolving anything outside it; both transfers have a size cap and
// time limits, so a dead or trickling server cannot hold the program.
#include "services/mdlUpdate.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"
#include "platform/ui/MessageSeam.h"
#include "platform/xml/XmlDom.h"
#include "services/frmDownloadStatus.h"
#include "services/frmUpdateInfo.h"

#include <QFile>
#include <algorithm>
#include <climits>

#ifndef DT_UPDATE_FEED_URL
// Compares the update feed kept beside the program with the one on the server, offers a newer
// installer, downloads it and later opens it. CheckForUpdates runs the sequence: both feeds become
// an UpdateFeedItem through ReadUpdateFeedBytes, CompareUpdateItems decides, then the notice and
// download windows follow. Three function-local statics hold the state of the run: the feed
// address override, the time limits and the accepted installer's path. RunDownloadedUpdate has
// something to open only after DownloadUpdateFile has stored that path.
#define DT_UPDATE_FEED_URL ""
#endif

namespace dt {

namespace {

// Stands for "no date". ReadPubDate falls back to it, and IsValidUpdateItem wants a later date, so
// an unreadable date makes the whole item invalid.
const QDateTime &ZeroDate()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

// Hands out the static itself, so SetUpdateFeedUrl can assign through it. An empty address means
// that the build's own is used.
QUrl &FeedUrlOverride()
{
    static QUrl url;
    return url;
}

// The installer accepted in this run.
QString &DownloadedFile()
{
    static QString path;
    return path;
}

// "yyyy?mm?dd?hh?nn?ss": the separators are not looked at.
QDateTime ReadPubDate(const QString &text)
{
    // Four digits of the year and five groups of separator plus two digits make 19 characters;
    // whatever follows them is ignored.
    if (text.size() < 19)
        return ZeroDate();
    bool ok[6] = {};
    const int year = text.mid(0, 4).toInt(&ok[0]);
    const int month = text.mid(5, 2).toInt(&ok[1]);
    const int day = text.mid(8, 2).toInt(&ok[2]);
    const int hour = text.mid(11, 2).toInt(&ok[3]);
    const int minute = text.mid(14, 2).toInt(&ok[4]);
    const int second = text.mid(17, 2).toInt(&ok[5]);
    for (bool b : ok)
        if (!b)
            return ZeroDate();
    // Digits alone are not enough: a month of 13 parses as a number but gives an invalid date,
    // which becomes the zero date too.
    const QDateTime read(QDate(year, month, day), QTime(hour, minute, second));
    return read.isValid() ? read : ZeroDate();
}

// The server feed's bytes; empty when fewer than two arrived or the server could not be reached.
QByteArray FetchServerFeed()
{
    const QUrl url = UpdateFeedUrl();
    // A build without a feed address ends here without any transfer, and the caller sees the same
    // empty result as for an unreachable server.
    if (!url.isValid() || url.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = net::FetchBytes(url, FeedTransferLimits());
    return bytes && bytes->size() >= 2 ? *bytes : QByteArray();
}

void Notice(const QString &text, ui::Icon icon, QWidget *owner)
{
    ui::MsgBox(text, QStringLiteral("アップデートの通知"), icon, ui::Buttons::Ok, 0, owner);
}

} // namespace

UpdateFeedItem ReadUpdateFeedBytes(const QByteArray &bytes)
{
    UpdateFeedItem item;
    // Set before the first return, so that input which is empty or no XML gives an item that
    // IsValidUpdateItem rejects.
    item.pubDate = ZeroDate();
    xml::Document document;
    if (bytes.isEmpty() || !document.loadBytes(bytes))
        return item;
    // Looks at direct children only and answers null when there is none. The parent itself must
    // not be null, hence the test of the channel below.
    const auto firstChild = [](const xml::Node *parent, const char *name) -> const xml::Node * {
        for (const xml::Node *child : parent->childNodes())
            if (child->nodeType() == xml::NodeType::Element && child->nodeName() == QLatin1StringView(name))
                return child;
        return nullptr;
    };
    for (const xml::Node *top : document.childNodes()) {
        if (top->nodeType() != xml::NodeType::Element || top->nodeName() != u"rss")
            continue;
        const xml::Node *channel = firstChild(top, "channel");
        // Only the first item of the channel is read; later ones have no effect.
        const xml::Node *entry = channel ? firstChild(channel, "item") : nullptr;
        if (!entry)
            continue;
        for (const xml::Node *field : entry->childNodes()) {
            if (field->nodeType() != xml::NodeType::Element)
                continue;
            // An element without content has no child node and counts as empty text.
            const QString value = field->firstChild() ? field->firstChild()->text() : QString();
            const QString name = field->nodeName();
            if (name == u"title")
                item.title = value;
            else if (name == u"link")
                item.link = value;
            else if (name == u"pubDate")
                item.pubDate = ReadPubDate(value);
            else if (name == u"copyright")
                item.copyright = value;
            else if (name == u"comments" && value.startsWith(QStringLiteral("FileSize:")))
                item.fileSize = ValLong(value.mid(9));
        }
    }
    return item;
}

UpdateFeedItem ReadUpdateFeed(const QString &path)
{
    QFile file(NativePath(path));
    // A local feed that is missing or cannot be opened gives the same invalid item as empty bytes,
    // so a valid server item then wins the comparison.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ReadUpdateFeedBytes({});
    return ReadUpdateFeedBytes(file.readAll());
}

bool IsValidUpdateItem(const UpdateFeedItem &item)
{
    return item.title.contains(QStringLiteral("DT3Korvelアップデートファイル")) && !item.link.isEmpty() &&
           !item.copyright.isEmpty() && item.pubDate > ZeroDate() && item.fileSize > 0;
}

// Answers 1 when a is to be preferred, 2 when b is, 0 for equal dates and -1 when neither item is
// valid. Validity goes before the date, so a valid item beats an invalid one however old it is.
int CompareUpdateItems(const UpdateFeedItem &a, const UpdateFeedItem &b)
{
    const bool va = IsValidUpdateItem(a);
    const bool vb = IsValidUpdateItem(b);
    if (va && !vb)
        return 1;
    if (!va)
        return vb ? 2 : -1;
    if (a.pubDate == b.pubDate)
        return 0;
    return a.pubDate > b.pubDate ? 1 : 2;
}

UpdateTimeLimits &UpdateTimes()
{
    static UpdateTimeLimits limits;
    return limits;
}

net::Limits FeedTransferLimits()
{
    return {kUpdateFeedMaxBytes, UpdateTimes().idleMs, UpdateTimes().feedMs};
}

net::Limits InstallerTransferLimits(int fileSize)
{
    // A negative size counts as 0. The 64-bit type matters for the product below, which would
    // leave the int range at little more than 2 MB.
    const qint64 announced = std::max(fileSize, 0);
    // A limit of 0 or more in UpdateTimes() replaces the computed one. Otherwise it is two minutes
    // plus one second per 32 KB: 3276800 bytes give 120000 + 100000 = 220000 ms.
    const int total = UpdateTimes().installerMs >= 0
                          ? UpdateTimes().installerMs
                          : int(std::min<qint64>(120000 + announced * 1000 / (32 * 1024), INT_MAX));
    // A length 10 bytes or more past the announced size is refused anyway.
    return {announced + 9, UpdateTimes().idleMs, total};
}

QString GetLocalFeedPath() { return AddTrailingBackslash(GetAppPath()) + QStringLiteral("Update\\dk3update.xml"); }

QUrl UpdateFeedUrl()
{
    if (!FeedUrlOverride().isEmpty())
        return FeedUrlOverride();
    return QUrl(QStringLiteral(DT_UPDATE_FEED_URL));
}

void SetUpdateFeedUrl(const QUrl &url) { FeedUrlOverride() = url; }

bool ShowUpdateNotice(QWidget *owner, const ModalDialogRunner &run)
{
    frmUpdateInfo notice(owner);
    // The caller may supply its own way to run the dialog; without one it is run modally here. The
    // cancel flag is read only after either has returned.
    if (run)
        run(&notice);
    else
        notice.exec();
    return !notice.CancelFlag();
}

void DownloadUpdateFile(QWidget *owner, const UpdateFeedItem &item, const ModalDialogRunner &run)
{
    frmDownloadStatus window(owner);
    // Link and size have to be set before the window runs, since it works from them.
    window.setURL(item.link);
    window.setFileSize(item.fileSize);
    if (run)
        run(&window);
    else
        window.exec();
    // A cancelled download leaves the path of an installer accepted earlier in the run untouched.
    if (!window.CancelFlag())
        DownloadedFile() = window.DownloadFile();
}

void CheckForUpdates(QWidget *owner, const ModalDialogRunner &run)
{
    UpdateFeedItem installed, server;
    QByteArray fetched;
    {
        // The inner block ends the hourglass before any dialog or notice opens.
        PointerHourglass hourglass;
        installed = ReadUpdateFeed(GetLocalFeedPath());
        Ignoring([&] { fetched = FetchServerFeed(); });
        server = ReadUpdateFeedBytes(fetched);
    }
    // Bytes from the server are enough to record the check, whether or not they held a newer item.
    // A failure to save does not stop the comparison.
    if (!fetched.isEmpty())
        Ignoring([] { SaveLastUpdate(QDateTime::currentDateTime()); });
    // Only 2 leads to the offer: a valid server item that is newer than the installed one, or an
    // installed one that is not valid. Declining the offer ends the check without a further
    // notice.
    if (CompareUpdateItems(installed, server) == 2) {
        if (ShowUpdateNotice(owner, run))
            DownloadUpdateFile(owner, server, run);
        return;
    }
    if (!fetched.isEmpty())
        Notice(QStringLiteral("現在、利用可能なアップデートファイルはありませんでした。"), ui::Icon::Information, owner);
    else
        Notice(QStringLiteral("インターネットに接続できませんでした。"), ui::Icon::Warning, owner);
}

QString GetDownloadedUpdateFile() { return DownloadedFile(); }

int RunDownloadedUpdate()
{
    const QString path = GetDownloadedUpdateFile();
    // The file is looked for again because it may have been moved or deleted since the download. 0
    // then tells that nothing was opened.
    if (path.isEmpty() || !FileExists(path))
        return 0;
    return ShellOpenFile(path, nullptr, QString(), QString(), true);
}

namespace detail {
void ResetDownloadedUpdateFile() { DownloadedFile().clear(); }
} // namespace detail

} // namespace dt
