// The names in a folder from one listing, kept while it is sure to answer as a listing read now
// would: for code that looks for many names in a few folders, nearly all in vain or in another
// letter case (a drawing file's companions are looked for under fourteen names each; delivered media
// read on Linux may show every name in lower case while their lists name them in upper case).
//
// A listing is kept only under a guarantee. On a local file system the kernel watches the folder
// from before its names are read, and any name made, removed or renamed there, the folder's own
// removal or rename, or its volume's unmounting (a disc or stick changed at the same path) drops
// the listing. Where no watch can see every change (a network share, a user-space file system, a
// build without the Linux calls), a listing is kept only for the walk that read it (`ListingWalk`),
// only while the folder's stamp, device included, stays as the file system itself gives it now (not
// as the kernel cached it) and its times were older than the coarsest tick when it was read, and
// never when its times are missing. Where a folder's times may stay when a name goes (a user-space
// file system, an SMB share), each name such a listing answers is looked for on the disk first,
// and it gives no settled names. Without the Linux calls, a network share or a user-space file
// system keeps no listing at all. A listing kept without a watch is dropped when the file layer
// writes into the folder and whenever the user answers a question (the disk may have changed while
// it stood); every listing is dropped when the user is asked to change a medium. A listing whose
// read overlapped such a drop is not kept.
#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace dt::fs {

// The names in a native folder from its kept listing, read now when none is kept; none for a folder
// still changing (the times of its last change less than the coarsest tick ago) with no listing
// kept, for one that cannot be kept now, one whose listing could not tell a name gone, or one not
// there, whose names are then best looked at one by one. Either none or exactly the folder's names.
std::optional<QSet<QString>> SettledNames(const QString &nativeFolder);

// The names in a native folder as they are now, from a listing of its own; none for a folder not
// there or not readable. For a walk that fills a folder itself and keeps count of the names it adds.
std::optional<QSet<QString>> FolderNames(const QString &nativeFolder);

// The name under which a native folder holds `name` without regard to letter case (as
// QString::compare without case sensitivity tells it); of several, the first in code-unit order.
// None when the folder holds no such name or cannot be read. Answers from the folder's kept listing,
// else from one read now (and kept where it may be).
std::optional<QString> NameInAnyCase(const QString &nativeFolder, const QString &name);

// A walk over files (a check, an import, an export, a photo reading) for its length: the listings
// that only a walk may keep are kept while one is open and dropped when the last one ends.
class ListingWalk
{
public:
    ListingWalk();
    ~ListingWalk();
    ListingWalk(const ListingWalk &) = delete;
    ListingWalk &operator=(const ListingWalk &) = delete;
};

// Drops every kept listing: called whenever the user is asked to put in another disc or medium or
// to choose the folder to read from again, since what the same path shows next may be another
// volume with the same stamp.
void ForgetKeptListings();

// Drops the listings kept without a watch: called after every question the user answers, since the
// disk may have been changed while it stood.
void ForgetUnwatchedListings();

// How many times the kept listings were dropped for a question or a medium. A walk that keeps
// listings of its own takes this before it reads a folder and reads it anew once the count moved:
// a read that overlapped the drop is no better than one before it.
quint64 ListingsForgotten();

} // namespace dt::fs
