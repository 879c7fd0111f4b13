// The update check: the installed update feed (Update\dk3update.xml of the install folder) against
// the one on the maker's server, compared by publication date. A newer update is offered in the
// notice window and its installer downloaded in the download window into the temporary folder;
// once the main window has shut down, the installer is handed to the desktop to open.
#pragma once

#include "platform/net/HttpGet.h"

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

// The time limits of the transfers (tests shorten them): silence from the server, the whole feed,
// and the whole installer (-1: two minutes and the announced size at 32 KB a second, so that only a
// server slower than that is given up on).
struct UpdateTimeLimits
{
    int idleMs = 30000;
    int feedMs = 60000;
    int installerMs = -1;
};
UpdateTimeLimits &UpdateTimes();
// The feed is a small text: a few hundred kilobytes at most.
inline constexpr qint64 kUpdateFeedMaxBytes = 256 * 1024;
net::Limits FeedTransferLimits();
// The installer may not grow past the last size the download window would accept.
net::Limits InstallerTransferLimits(int fileSize);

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

// The download window over the owner for the item's installer; afterwards, unless the user
// cancelled, the downloaded installer is the one the window accepted (none when it accepted none).
void DownloadUpdateFile(QWidget *owner, const UpdateFeedItem &item, const ModalDialogRunner &run = {});

// IDM_UPDATECHECK: fetches the server feed, compares, and offers a newer update in the notice
// window, downloading it when the user agrees; otherwise tells that none is available or that the
// server could not be reached (titled "アップデートの通知"). A check that reached the server is
// recorded in LastUpdate.
void CheckForUpdates(QWidget *owner, const ModalDialogRunner &run = {});

// The full path of the installer accepted in this run; empty when none.
QString GetDownloadedUpdateFile();
// Hands that installer to the desktop's "open" (never run by the program itself); the desktop's
// result code (above 32: taken), 0 without trying when there is no such file. The user is told
// when the desktop cannot open it.
int RunDownloadedUpdate();

namespace detail {
// Forgets the installer of this run (tests).
void ResetDownloadedUpdateFile();
} // namespace detail

} // namespace dt
