// The one seam through which every message box and file or folder dialog of the system is asked.
// The application installs the Qt answerer; tests install ScriptedAnswerer, which answers from a
// script and records every question. Core code (the database layer, the categories, the drivers,
// the check engine) never includes this header: it is handed a Feedback, which the window layer
// answers here through SeamFeedback.
// It is a shared library, so the program and every component it loads ask through the same seam.
#pragma once

#include "platform/ui/Feedback.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace dt::ui {

// The starting folder that opens a file dialog on the computer's drives (the system's own name for
// them), where a delivered medium is first looked for.
inline const QString kComputerFolder = QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");

struct FileRequest
{
    enum Kind { Open, OpenMany, Save, Folder } kind = Open;
    QString title;
    QString folder;     // starting folder; empty (or gone): the folder of the file chosen last
    QString fileName;   // proposed name
    QString filter;     // Qt filter text, "図面 (*.p21 *.sfc);;すべて (*)"
    QString prompt;     // an instruction too long for the title, shown in the dialog above its lists
};

// Empty list: the user cancelled.
using FileAnswer = QStringList;

class Answerer
{
public:
    virtual ~Answerer() = default;
    virtual Answer message(QWidget *owner, const MessageRequest &request) = 0;
    virtual FileAnswer file(QWidget *owner, const FileRequest &request) = 0;
};

// The answerer in force; the Qt dialogs unless one was installed.
Answerer &answerer();
// Installs an answerer (nullptr restores the Qt dialogs). The caller keeps ownership.
void setAnswerer(Answerer *answerer);

// The window that owns the questions asked without an owner of their own (the main window once it
// registers itself); nullptr while none is registered or after it is gone.
void SetOwnerWindow(QWidget *owner);
QWidget *OwnerWindow();

// Shorthand for the common case. A box asked without an owner is owned by the owner window, so that
// a component's message stays over the main window as the user's own questions do.
Answer MsgBox(const QString &text, const QString &title, Icon icon = Icon::None,
              Buttons buttons = Buttons::Ok, int defaultButton = 0, QWidget *owner = nullptr);

// The window layer's answer to core code: each message is asked through the answerer in force over
// the given window (the owner window while none is given or once it is gone), as MsgBox asks.
class SeamFeedback : public Feedback
{
public:
    explicit SeamFeedback(QWidget *owner = nullptr);
    ~SeamFeedback() override;
    Answer ask(const MessageRequest &request) override;

private:
    QPointer<QWidget> owner_;
};

// The feedback that asks over the owner window, for those who hand core code its feedback without a
// window of their own (the program's start, tests).
Feedback &Seam();

// Qt dialogs. A file dialog asked without a folder opens in the folder of the file chosen last in any
// file dialog of the program, however it was reached there (a double-click, a path typed into the
// name box); before the first choice, in the home folder.
class QtAnswerer : public Answerer
{
public:
    Answer message(QWidget *owner, const MessageRequest &request) override;
    FileAnswer file(QWidget *owner, const FileRequest &request) override;
};

// Test double: answers from queues (default Ok / cancelled file dialog when a queue is empty)
// and records what was asked. Installs itself for its lifetime.
class ScriptedAnswerer : public Answerer
{
public:
    ScriptedAnswerer();
    ~ScriptedAnswerer() override;

    ScriptedAnswerer &answer(Answer a) { messageAnswers.append(a); return *this; }
    ScriptedAnswerer &choose(const QStringList &files) { fileAnswers.append(files); return *this; }

    Answer message(QWidget *owner, const MessageRequest &request) override;
    FileAnswer file(QWidget *owner, const FileRequest &request) override;

    QList<Answer> messageAnswers;
    QList<FileAnswer> fileAnswers;
    QList<MessageRequest> messages;  // every message asked, in order
    QList<QPointer<QWidget>> messageOwners; // the window each of them was asked over, in the same order
    QList<FileRequest> fileRequests; // every file dialog asked, in order
    // Runs while a message stands, before it is answered: what a user does with the question on screen.
    std::function<void(const MessageRequest &)> whileAsked;

private:
    Answerer *previous_ = nullptr;
};

} // namespace dt::ui
