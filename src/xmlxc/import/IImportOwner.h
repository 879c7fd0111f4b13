// What the import driver asks of the window that started it and of the user while files are copied:
// progress and status, the cancel request, and the prompts for a medium, a failed copy and a stop.
// The wizard answers with its windows; tests answer from a script.
#pragma once

#include <QString>

namespace dt {

class IImportOwner
{
public:
    virtual ~IImportOwner() = default;
    virtual void UpdateProgress(float percent) = 0;
    // An empty text leaves its line as it is.
    virtual void UpdateStatus(const QString &status1, const QString &status2) = 0;
    // False at once when no cancel was requested; else the request is cleared and the user asked.
    virtual bool QuestionCancel() = 0;
    virtual bool Canceled() const = 0;
    virtual void setCanceled(bool canceled) = 0;
    virtual void setLogText(const QString &text) = 0;
};

// Answers of the copy-failure window, numbered as its buttons.
enum class CopyFailureAnswer { IgnoreAll = 0, Ignore = 1, Retry = 2, Stop = 3 };

// What the user did in the medium prompt, and the location given with 続行.
struct DiskPromptAnswer
{
    enum Kind { Continue, Ignore, Cancel } kind = Cancel;
    QString path;
};

class IImportPrompts
{
public:
    virtual ~IImportPrompts() = default;
    virtual CopyFailureAnswer CopyFailed(const QString &message) = 0;
    // True: the user confirmed the stop.
    virtual bool ConfirmStop(const QString &title, const QString &message) = 0;
    virtual DiskPromptAnswer AskForMedium(const QString &message, const QString &path) = 0;
    // True: go on with a medium whose index file does not fit.
    virtual bool AcceptMismatchedIndex(const QString &message) = 0;
};

} // namespace dt
