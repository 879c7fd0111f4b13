// The folder-selection dialog component (CSHBF) that the exchange wizards and the shell use:
// set the prompt, the start folder and flags, call Show, read the chosen folder. The dialog
// itself is asked through the message seam, so tests answer it from a script.
#pragma once

#include <QString>

class QWidget;

namespace dt::shell {

class CSHBF
{
public:
    // -1: start at Path rather than at the user's home.
    int RootID() const { return rootId_; }
    void setRootID(int id) { rootId_ = id; }
    // The start folder before Show; the chosen folder (empty when cancelled) after it.
    QString Path() const { return path_; }
    void setPath(const QString &path) { path_ = path; }
    // Kept for the callers that combine bits into it; the Qt dialog always offers a new-folder
    // button and an edit box, which the bits ask for.
    int Flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }
    // The prompt: what the user is to choose. It is the dialog's title unless a caption is given, when
    // the dialog shows it inside, above its folders.
    QString Title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }
    // A short title for a prompt too long to stand in the dialog's title bar.
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption) { caption_ = caption; }

    // Shows the dialog over the owner; the chosen folder (native form), empty when cancelled.
    QString Show(QWidget *owner);

private:
    int rootId_ = 0;
    QString path_;
    int flags_ = 0;
    QString title_;
    QString caption_;
};

} // namespace dt::shell
