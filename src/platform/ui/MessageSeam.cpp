// Message and file-dialog seam: the Qt answerer and the scripted test double.
#include "platform/ui/MessageSeam.h"

#include "platform/fs/FolderListing.h"
#include "platform/ui/FileDialogTexts.h"
#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/UserAnswered.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace dt::ui {

namespace {
QtAnswerer g_qt;
Answerer *g_current = nullptr;
QPointer<QWidget> g_owner;
// Kept by the program, not by Qt's dialog: Qt remembers the folder last shown, which a path typed into
// the name box never shows and a cancelled dialog or a folder choice changes.
QString g_lastFileFolder;

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QList<std::pair<QMessageBox::StandardButton, Answer>> buttonSet(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return {{QMessageBox::Ok, Answer::Ok}};
    case Buttons::OkCancel: return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel: return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

// What closing the box without a button means: Cancel where offered, else the last button.
Answer escapeAnswer(Buttons b)
{
    const auto set = buttonSet(b);
    for (const auto &p : set)
        if (p.second == Answer::Cancel)
            return Answer::Cancel;
    return set.size() == 1 ? set.front().second : (b == Buttons::YesNo ? Answer::No : Answer::Ignore);
}

// The folder a file dialog opens in: the one asked for while it is there, else the folder of the file
// chosen last, else the home folder.
QString startingFolder(const FileRequest &r)
{
    if (!r.folder.isEmpty() && QFileInfo(r.folder).isDir())
        return r.folder;
    if (!g_lastFileFolder.isEmpty() && QFileInfo(g_lastFileFolder).isDir())
        return g_lastFileFolder;
    return QDir::homePath();
}
} // namespace

void UserAnswered()
{
    // The user may have changed the disk, pulled out a stick or changed a share while the question
    // stood: what was kept of a folder without a watch to tell of it is read anew.
    fs::ForgetUnwatchedListings();
}

Answerer &answerer() { return g_current ? *g_current : g_qt; }
void setAnswerer(Answerer *a) { g_current = a; }

void SetOwnerWindow(QWidget *owner) { g_owner = owner; }
QWidget *OwnerWindow() { return g_owner.data(); }

Answer MsgBox(const QString &text, const QString &title, Icon icon, Buttons buttons, int defaultButton, QWidget *owner)
{
    return answerer().message(owner ? owner : OwnerWindow(), MessageRequest{text, title, icon, buttons, defaultButton});
}

SeamFeedback::SeamFeedback(QWidget *owner) : owner_(owner) {}
SeamFeedback::~SeamFeedback() = default;

Answer SeamFeedback::ask(const MessageRequest &request)
{
    return answerer().message(owner_ ? owner_.data() : OwnerWindow(), request);
}

Feedback &Seam()
{
    static SeamFeedback seam;
    return seam;
}

Answer QtAnswerer::message(QWidget *owner, const MessageRequest &r)
{
    LineKeepingMessageBox box(qtIcon(r.icon), r.title, r.text, QMessageBox::NoButton, owner);
    const auto set = buttonSet(r.buttons);
    QList<QPushButton *> pushed;
    for (const auto &p : set)
        pushed.append(box.addButton(p.first));
    if (r.defaultButton >= 0 && r.defaultButton < pushed.size())
        box.setDefaultButton(pushed[r.defaultButton]);
    QPushButton *help = r.helpTopic > 0 ? box.addButton(QMessageBox::Help) : nullptr;
    box.exec();
    UserAnswered();
    for (int i = 0; i < pushed.size(); ++i)
        if (box.clickedButton() == pushed[i])
            return set[i].second;
    if (help && box.clickedButton() == help)
        return Answer::Help;
    return escapeAnswer(r.buttons);
}

FileAnswer QtAnswerer::file(QWidget *owner, const FileRequest &r)
{
    JapaneseFileDialog dialog(owner, r.title, startingFolder(r), r.kind == FileRequest::Folder ? QString() : r.filter);
    // The computer's drives: what Qt's dialog shows for no folder at all.
    if (r.folder == kComputerFolder)
        dialog.setDirectory(QString());
    switch (r.kind) {
    case FileRequest::Open: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case FileRequest::OpenMany: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    case FileRequest::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!r.fileName.isEmpty() && r.kind != FileRequest::Folder)
        dialog.selectFile(r.fileName);
    if (!r.prompt.isEmpty())
        dialog.setPrompt(r.prompt);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    UserAnswered();
    if (!accepted)
        return {};
    FileAnswer chosen;
    for (const QString &f : dialog.selectedFiles())
        if (!f.isEmpty())
            chosen << f;
    if (r.kind != FileRequest::Folder && !chosen.isEmpty())
        g_lastFileFolder = QFileInfo(chosen.front()).absolutePath();
    return r.kind == FileRequest::OpenMany ? chosen : chosen.mid(0, 1);
}

ScriptedAnswerer::ScriptedAnswerer() : previous_(g_current) { g_current = this; }
ScriptedAnswerer::~ScriptedAnswerer() { g_current = previous_; }

Answer ScriptedAnswerer::message(QWidget *owner, const MessageRequest &r)
{
    messages.append(r);
    messageOwners.append(owner);
    if (whileAsked)
        whileAsked(r);
    UserAnswered();
    return messageAnswers.isEmpty() ? Answer::Ok : messageAnswers.takeFirst();
}

FileAnswer ScriptedAnswerer::file(QWidget *, const FileRequest &r)
{
    fileRequests.append(r);
    UserAnswered();
    return fileAnswers.isEmpty() ? FileAnswer{} : fileAnswers.takeFirst();
}

} // namespace dt::ui
