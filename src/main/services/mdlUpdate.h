// The update check: the installed update feed (Update\dk3update.xml of the install folder) against
// the one on the maker's server, compared by publication date. A newer update is offered by opening
// its download address in the user's browser; the program itself downloads and starts nothing.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

class QDialog;
class QWidget;

namespace dt {

struct UpdateFeedItem
{
    QString title;
    QString link;
    QDateTime pubDate; // the zero date (30 December 1899, 00:00) when absent
    QString copyright;
    int fileSize = 0;
};

// The item of a feed's bytes: the first channel's first item of each rss element; an empty item
// when they cannot be read.
UpdateFeedItem ReadUpdateFeedBytes(const QByteArray &bytes);
UpdateFeedItem ReadUpdateFeed(const QString &path);
bool IsValidUpdateItem(const UpdateFeedItem &item);
// Installed a against server b: -1 neither valid, 0 same date, 1 the installed one is newer or the
// server's invalid, 2 the server offers a newer one.
int CompareUpdateItems(const UpdateFeedItem &a, const UpdateFeedItem &b);

// The installed feed's path.
QString GetLocalFeedPath();
// The server feed's address: the build's setting unless replaced (tests give a file address).
QUrl UpdateFeedUrl();
void SetUpdateFeedUrl(const QUrl &url);

// Shows a window modally (exec unless the caller's window runs its dialogs another way).
using ModalDialogRunner = std::function<void(QDialog *)>;

// The notice window over the owner; true when the user chose OK. The chosen check interval is kept
// either way.
bool ShowUpdateNotice(QWidget *owner, const ModalDialogRunner &run = {});

// IDM_UPDATECHECK: fetches the server feed, compares, and offers a newer update in the notice
// window; otherwise tells that none is available or that the server could not be reached (titled
// "アップデートの通知").
void CheckForUpdates(QWidget *owner, const ModalDialogRunner &run = {});

} // namespace dt
