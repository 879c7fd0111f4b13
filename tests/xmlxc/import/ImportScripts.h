// The import's owner and prompts answered from a script: progress and status recorded, a cancel
// request asked for once, and the medium prompts answered from a queue (無視 when it is empty).
#pragma once

#include <functional>

#include "xmlxc/import/IImportOwner.h"

#include <QList>
#include <QStringList>

namespace dt::test {

struct ScriptedOwner : IImportOwner
{
    void UpdateProgress(float percent) override { progress << percent; }
    void UpdateStatus(const QString &, const QString &status2) override { statuses << status2; }
    bool QuestionCancel() override
    {
        // A pressed cancel button (the user's or the driver's) turns into the question.
        if (!cancelRequested && !canceled)
            return false;
        cancelRequested = canceled = false;
        ++cancelQuestions;
        return confirmCancel;
    }
    bool Canceled() const override { return canceled; }
    void setCanceled(bool value) override { canceled = value; }
    void setLogText(const QString &) override {}
    QList<float> progress;
    QStringList statuses;
    bool canceled = false;
    bool cancelRequested = false; // the user clicked the cancel button
    bool confirmCancel = true;    // and answers the question so
    int cancelQuestions = 0;
};

struct ScriptedPrompts : IImportPrompts
{
    CopyFailureAnswer CopyFailed(const QString &message) override
    {
        asked << message;
        return CopyFailureAnswer::Ignore;
    }
    bool ConfirmStop(const QString &, const QString &) override { return true; }
    DiskPromptAnswer AskForMedium(const QString &message, const QString &path) override
    {
        asked << message;
        promptPaths << path;
        if (onMedium)
            onMedium(); // the user changes the disc

        if (media.isEmpty())
            return {DiskPromptAnswer::Ignore, QString()};
        return media.takeFirst();
    }
    bool AcceptMismatchedIndex(const QString &) override { return true; }
    QStringList asked;
    QStringList promptPaths; // the location each medium prompt showed
    QList<DiskPromptAnswer> media;
    std::function<void()> onMedium;
};

// For the benchmarks: an owner that shows nothing and never cancels, and prompts that answer the
// medium prompt as given and stop at a failed copy.
struct QuietOwner : IImportOwner
{
    void UpdateProgress(float) override {}
    void UpdateStatus(const QString &, const QString &) override {}
    bool QuestionCancel() override { return false; }
    bool Canceled() const override { return false; }
    void setCanceled(bool) override {}
    void setLogText(const QString &) override {}
};

struct QuietPrompts : IImportPrompts
{
    explicit QuietPrompts(DiskPromptAnswer::Kind medium) : medium(medium) {}
    CopyFailureAnswer CopyFailed(const QString &) override { return CopyFailureAnswer::Stop; }
    bool ConfirmStop(const QString &, const QString &) override { return true; }
    DiskPromptAnswer AskForMedium(const QString &, const QString &) override { return {medium, QString()}; }
    bool AcceptMismatchedIndex(const QString &) override { return false; }
    DiskPromptAnswer::Kind medium;
};

} // namespace dt::test
