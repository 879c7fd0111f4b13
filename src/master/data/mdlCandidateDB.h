// The candidate tables the candidate-list windows read and rewrite: one table per list, in one of
// three shapes. Table names come from the windows' descriptor tables, never from the user; every
// name the user typed goes in as a bound value.
#pragma once

#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dt::master {

// OnePart: ID, Name, viewno. TwoPart: ID, Name1 (the name), Name2 (its note), viewno. PhotoFolder:
// code (the display order and the key), Folder (the name), FolderKana (its reading).
enum class ListShape { OnePart, TwoPart, PhotoFolder };

// One row as the windows hold it: the key "K" and the row's ID (a photo folder row's code), and the
// caption: the name, or for a two-part row the first part, a TAB and the second part.
struct CandidateRow
{
    QString key;
    QString caption;
};

// The first part of a two-part caption (before its first TAB; the whole caption without one) and
// the second (after it; empty without one).
QString CaptionFirstPart(const QString &caption);
QString CaptionSecondPart(const QString &caption);
QString JoinCaption(const QString &first, const QString &second);

// The table's rows in display order. A Null name reads as an empty text; a two-part row keeps the
// part that is present when the other is Null. Raises the engine's fault (a missing table too).
QList<CandidateRow> ReadCandidateRows(const dao::DatabasePtr &db, const QString &table, ListShape shape);

// Whether the database holds the table.
bool CandidateTableExists(const dao::DatabasePtr &db, const QString &table);

// Replaces every row of the table by the captions in order, with display order 1 to n (the
// database gives the rows new IDs), as one transaction of the database's workspace: a fault rolls
// the table back to what it held and is raised.
void RewriteCandidateTable(const dao::DatabasePtr &db, const QString &table, ListShape shape,
                           const QStringList &captions);

} // namespace dt::master
