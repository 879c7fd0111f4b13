// Mail of the selected records: the folder tree's selection and the document list's selected rows
// become one message with the project's name in its text and the records' files attached, handed
// to the desktop's mail program for the user to check, complete and send.
#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

namespace dt {

struct MailDraft
{
    QString recipientName;
    QString recipientAddress; // empty: the message has no recipient
    QString subject;
    QString body;
    QStringList attachments; // native paths of existing files
    qint64 attachedBytes = 0;
};

// The subject of the category a node stands for (empty for the root, the photo folder and any
// node of no category): "<category>情報を送ります".
QString SelectionMailSubject(const QString &nodeKey, const QString &parentKey, int indexC);

// Composes the mail of the tree's selected node and the list's selected rows; false when no node
// is selected. Each record gives a block: an empty line, its name, then a line for each of its
// files that exists (only those are attached).
bool ComposeSelectionMail(QTreeWidget *tree, QTreeWidget *docList, MailDraft &draft);

// The arguments of the desktop's mail composer (xdg-email) for a draft.
QStringList MailProgramArguments(const MailDraft &draft);

// FILE_SENDMAIL: composes, asks before large attachments (Options\MailToMessage, MailToAttach in KB)
// and hands the mail over; true when it was handed to the mail program.
bool SendSelectionMail(QTreeWidget *tree, QTreeWidget *docList);

} // namespace dt
