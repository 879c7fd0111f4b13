// What the kill-and-reopen runs change and what they check afterwards: the tables that hold records
// and files (one shelf each), the log a program keeps of what it was told, and the bytes every
// source file carries so that a file found in the project tells whose it is.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace dt::crash {

// One table whose rows the programs make, name files in or delete. A named shelf knows its rows
// by their name (a token); a shelf of files knows them by the token inside their bytes and, when
// its rows belong to a record, by the name of that record written beside it.
struct Shelf
{
    QString key;         // as the logs name it
    QString table;
    QString idField;
    QString nameField;   // empty: rows without a name of their own
    QString fileField;   // empty: rows without a file
    QString folder;      // native, of the open project; empty without files
    QString parentTable; // the records the rows belong to; empty for records
    QString parentLink;  // the field of the row naming its record
    QString parentId, parentName;
    bool companions = false; // a drawing file's images of its base name stay with it
};

// The shelves of the open project (the folders depend on it).
std::vector<Shelf> ProjectShelves();
const Shelf *FindShelf(const std::vector<Shelf> &shelves, const QString &key);

// Tokens as the project stores them may be converted to full-width letters and digits.
QString Folded(const QString &text);

// The bytes of a source file: its token, then the name of the record it is for (or nothing), then
// padding so that copies take a moment. A replacing file carries "@" and the name of the record
// it replaces the file of ("@?" when unknown) in place of its token.
QByteArray SourceBytes(const QString &token, const QString &owner, int padding);
struct FileHead
{
    QString token, owner;
};
FileHead ReadHead(const QString &path);

// The log of one program: a line before each change and one after it was reported done, written
// straight through to the system, so a kill loses none of it. Lines are a kind letter, a shelf
// and the tokens, separated by spaces:
//   a/A shelf token [owner]   an add begun / reported done
//   r/R shelf token           a replace begun / reported done
//   d - name                  a delete asked about, possibly done (a record's name or a file's token)
//   l meetings meeting drawing  a link about to be saved
//   x - changed               a change refused because another program changed its record
//   b - busy                  a change refused because another program held the project
//   o - token                 a step begun
class Log
{
public:
    explicit Log(const QString &path);
    void note(char kind, const QString &shelf, const QStringList &tokens);

private:
    QFile file_;
};

} // namespace dt::crash
