// What the delivery and the photo import wizards share without a window: the walk through welcome,
// source, target, confirmation, run and finish with each wizard's checks on leaving a page, the
// proposed and checked target, the owner's side of the run (progress, status, a cancel request) and
// the finish button. Each wizard's model adds its source, its run and its texts.
#pragma once

#include "platform/fs/MadeRecord.h"
#include "xmlxc/import/IImportOwner.h"

#include <QObject>
#include <QString>

namespace dt {

class ImportWizardFlow : public QObject, public IImportOwner
{
    Q_OBJECT

public:
    // The second page chooses the source; for a delivery that is its index file.
    enum class Page { Welcome, Source, IndexFile = Source, SaveTo, Confirm, Progress, Finish };

    ~ImportWizardFlow() override;

    // The caption of the wizard's window and of its messages.
    virtual QString WizardCaption() const = 0;
    // Asked before an unfinished wizard closes.
    virtual QString closeQuestion() const = 0;

    // ---- Pages -------------------------------------------------------------------------------
    Page page() const { return page_; }
    // The next page, or the same one when a check keeps the user here.
    Page next();
    Page back();
    bool backVisible() const;
    bool nextVisible() const;
    virtual bool nextEnabled() const = 0;
    QString cancelCaption() const;

    // ---- The target folder -------------------------------------------------------------------
    QString saveTo() const { return saveTo_; }
    virtual void setSaveTo(const QString &folder) { saveTo_ = folder; }
    // The check of the target page; a folder it makes is noted as this wizard's.
    bool ValidateSaveFolder(const QString &path);
    // Fills what the target page shows of the folder's drive.
    virtual void ShowSaveFolderMedia(const QString &path) = 0;
    QString mediaKind;

    // What the confirmation page lists before the run.
    virtual QString ConfirmText() const = 0;

    // ---- The run -----------------------------------------------------------------------------
    // Runs the import with the prompts the window (or a test) answers; then the finish page.
    virtual void RunImport(IImportPrompts &prompts) = 0;
    QString finishText() const { return finishText_; }
    QString FolderSaveTo() const { return folderSaveTo_; }
    // The project the main program opens once the wizard has closed; empty when none ran, it failed
    // or the user stopped it.
    virtual QString ThisFile() const = 0;
    // Whether the finish page offers to open what was read: a run that failed or was stopped left
    // nothing to open.
    bool openThisFileOffered() const { return page_ != Page::Finish || !ThisFile().isEmpty(); }

    // ---- Buttons -----------------------------------------------------------------------------
    // 完了 on the last page: the finished mark and the user's choice to open the project.
    void finish(bool openThisFile);
    bool finished() const { return finished_; }
    // キャンセル on the progress page: a cancel request the run turns into a question.
    void requestCancel() { canceled_ = true; }
    // Whether closing now needs the user's confirmation.
    bool closeNeedsConfirmation() const { return !finished_; }

    // ---- The owner of the run ----------------------------------------------------------------
    void UpdateProgress(float percent) override;
    void UpdateStatus(const QString &status1, const QString &status2) override;
    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }
    int progress() const { return progress_; }
    QString status1() const { return status1_; }
    QString status2() const { return status2_; }

signals:
    // Progress or status changed while the run goes: the window repaints.
    void progressChanged();

protected:
    explicit ImportWizardFlow(QObject *parent);

    // The checks made on leaving a page forward; false keeps the user on it.
    virtual bool leave(Page from) = 0;
    // Proposes the folder below the last project folder (or the projects root) named after the
    // project, the first such name not taken, and shows its drive.
    QString proposeSaveFolder(const QString &kojiName);
    // The finish page's text of a run of `kind` ("提出データ", "データ") with its log.
    static QString FinishText(const QString &kind, bool failed, bool cut, const QString &log);
    // As a run begins: its record starts empty, and holds the target when this wizard's target check
    // made it and it is empty still. A folder that was there before, or that holds anything, is never
    // the wizard's.
    void NoteRunTarget(const QString &target);
    // After a run that failed or was stopped: what the run made goes by its record, the target too
    // when the wizard made it and nothing else is in it, so that the next wizard proposes its name
    // again. What the user or another program put there meanwhile stays, with the folders holding it.
    void TakeBackRun();

    // What the run made in the target, in the order made; the driver notes into it.
    fs::MadeRecord made_;

    Page page_ = Page::Welcome;
    QString saveTo_, folderSaveTo_, finishText_;
    bool canceled_ = false;

private:
    bool finished_ = false;
    QString madeSaveFolder_;
    int progress_ = 0;
    QString status1_, status2_;
};

} // namespace dt
