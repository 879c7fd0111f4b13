// Mail of the selected records: the folder tree's selection and the document list's selected rows
// become one message with the project's name and each record's attribute lines in its text and the
// records' files attached, handed to the desktop's mail program for the user to check and send.
#pragma once

#include <QString>
#include <QStringList>

namespace dt {

// What the user selected: the tree's node (and its parent) and the keys of the list's selected
// rows, top to bottom.
struct MailSelection
{
    QString nodeKey; // empty: no node is selected
    QString parentKey;
    QStringList rowKeys;
};

struct MailDraft
{
    QString recipientName;
    QString recipientAddress; // empty: the message has no recipient
    QString subject;
    QString body;             // lines ended by CR LF
    QStringList attachments;  // native paths of existing files, in the order attached
    qint64 attachedBytes = 0;
    QStringList refusedFiles; // stored names that would lead out of their folder: not attached
    int unreadRecords = 0;    // reads of records or files that failed: their lines are missing
};

// The subject of the category a node stands for (empty for the root, the photo folder and any
// node of no category): "<category>情報を送ります".
QString SelectionMailSubject(const QString &nodeKey, const QString &parentKey, int indexC);

// Composes the mail of the selection; false when no node is selected. Each record gives its
// category's block: an empty line, its attribute lines, and for each of its files that exists the
// file's lines (only those files are attached). Meetings of the 03 family ask whether their related
// drawings and photos go with them.
bool ComposeSelectionMail(const MailSelection &selection, MailDraft &draft);

// The arguments of the desktop's mail composer (xdg-email) for a draft.
QStringList MailProgramArguments(const MailDraft &draft);

// FILE_SENDMAIL: composes, asks whether to go on when a file was refused or a record could not be
// read, asks before large attachments (Options\MailToMessage, MailToAttach in KB) and hands the mail
// over; true when it was handed to the mail program.
bool SendSelectionMail(const MailSelection &selection);

} // namespace dt
