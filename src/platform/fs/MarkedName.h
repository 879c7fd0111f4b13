// Names of the work files and folders our programs make beside a user's files while they work: a
// mark, eight letters or digits drawn at random and four more that follow from the mark and the
// eight by a fixed rule. A later run recognises what a stopped one left by the name alone, and a
// user's file or folder that copies the form matches by chance about once in 1.7 million.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace dt::fs {

// The mark followed by twelve letters and digits (lower case).
QString NewMarkedName(QStringView mark);
// Whether a name is the mark followed by twelve letters as NewMarkedName makes them.
bool IsMarkedName(QStringView name, QStringView mark);
// A new folder of a marked name in the folder `parent`; empty when none can be made there.
QString MakeMarkedFolder(const QString &parent, QStringView mark);

// The most bytes a file system takes in one name (in its own encoding, which on Windows counts
// UTF-16 units: never more than the UTF-8 bytes measured here).
constexpr int kNameBytesMax = 255;
// The letters NewMarkedName puts after a mark.
constexpr int kMarkedLetters = 12;
// A work name made of a user's file or folder name and a tag of ours: `name` + `tag` where that and
// `reserve` bytes more fit in one name. A name too long for it gives its beginning, cut between
// characters, then "~" and eight letters that follow from the whole name, then `tag`: still
// recognisable to the user, and two long names that begin alike keep work names of their own.
QString WorkName(QStringView name, QStringView tag, int reserve = 0);

namespace detail {
// The four letters that follow from a salt and eight drawn letters.
QString CheckLetters(QByteArrayView salt, QStringView drawn);
// Eight letters or digits drawn at random.
QString DrawnLetters();
} // namespace detail

} // namespace dt::fs
