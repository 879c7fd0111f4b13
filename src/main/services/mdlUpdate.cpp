// Downloaded code is never run: the offer opens the update's web address (http or https only) with
// the desktop, and the user installs from there. The feed is read without resolving anything
// outside it; the server is asked with a time limit so the window does not hang on a dead network.
#include "services/mdlUpdate.h"

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlValueRules.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "platform/xml/XmlDom.h"
#include "services/frmUpdateInfo.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

#ifndef DT_UPDATE_FEED_URL
#define DT_UPDATE_FEED_URL ""
#endif

namespace dt {

namespace {

const QDateTime &ZeroDate()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

QUrl &FeedUrlOverride()
{
    static QUrl url;
    return url;
}

// "yyyy?mm?dd?hh?nn?ss": the separators are not looked at.
QDateTime ReadPubDate(const QString &text)
{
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
    const QDateTime read(QDate(year, month, day), QTime(hour, minute, second));
    return read.isValid() ? read : ZeroDate();
}

// The server feed's bytes; empty when fewer than two arrived or the server could not be reached.
QByteArray FetchServerFeed()
{
    const QUrl url = UpdateFeedUrl();
    if (!url.isValid() || url.isEmpty())
        return {};
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(20000);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->error() != QNetworkReply::NoError)
        return {};
    const QByteArray bytes = reply->readAll();
    return bytes.size() >= 2 ? bytes : QByteArray();
}

void Notice(const QString &text, ui::Icon icon, QWidget *owner)
{
    ui::MsgBox(text, QStringLiteral("アップデートの通知"), icon, ui::Buttons::Ok, 0, owner);
}

} // namespace

UpdateFeedItem ReadUpdateFeedBytes(const QByteArray &bytes)
{
    UpdateFeedItem item;
    item.pubDate = ZeroDate();
    xml::Document document;
    if (bytes.isEmpty() || !document.loadBytes(bytes))
        return item;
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
        const xml::Node *entry = channel ? firstChild(channel, "item") : nullptr;
        if (!entry)
            continue;
        for (const xml::Node *field : entry->childNodes()) {
            if (field->nodeType() != xml::NodeType::Element)
                continue;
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
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ReadUpdateFeedBytes({});
    return ReadUpdateFeedBytes(file.readAll());
}

bool IsValidUpdateItem(const UpdateFeedItem &item)
{
    return item.title.contains(QStringLiteral("DT3Korvelアップデートファイル")) && !item.link.isEmpty() &&
           !item.copyright.isEmpty() && item.pubDate > ZeroDate() && item.fileSize > 0;
}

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
    if (run)
        run(&notice);
    else
        notice.exec();
    return !notice.CancelFlag();
}

void CheckForUpdates(QWidget *owner, const ModalDialogRunner &run)
{
    UpdateFeedItem installed, server;
    QByteArray fetched;
    {
        PointerHourglass hourglass;
        installed = ReadUpdateFeed(GetLocalFeedPath());
        Ignoring([&] { fetched = FetchServerFeed(); });
        server = ReadUpdateFeedBytes(fetched);
    }
    if (CompareUpdateItems(installed, server) == 2) {
        const QUrl link(server.link);
        const bool web = link.isValid() && (link.scheme() == u"http" || link.scheme() == u"https");
        if (!ShowUpdateNotice(owner, run))
            return;
        if (!web || shell::desktop().open(link) <= 32)
            Notice(QStringLiteral("ダウンロード ページを開けませんでした。Web ブラウザで次のアドレスを開いてください。\n") +
                       server.link,
                   ui::Icon::Warning, owner);
        return;
    }
    if (!fetched.isEmpty())
        Notice(QStringLiteral("現在、利用可能なアップデートファイルはありませんでした。"), ui::Icon::Information, owner);
    else
        Notice(QStringLiteral("インターネットに接続できませんでした。"), ui::Icon::Warning, owner);
}

} // namespace dt
