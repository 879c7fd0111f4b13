// The rules of the import wizard, without a window: the pages and the way between them, the check
// of the chosen index file and of the target folder, the proposed target, the confirmation text,
// the run of the civil or building-works import driver as its owner, the finish text, and what
// becomes of the new project afterwards. The form frmImportXML only shows this model and hands it
// the user's input.
#pragma once

#include "exchange/StandardVersion.h"
#include "xmlxc/import/IImportOwner.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportWizardModel : public QObject, public IImportOwner
{
    Q_OBJECT

public:
    enum class Page { Welcome, IndexFile, SaveTo, Confirm, Progress, Finish };

    static QString Caption() { return QStringLiteral("提出データ読み込みウィザード"); }

    explicit ImportWizardModel(QObject *parent = nullptr);
    ~ImportWizardModel() override;

    // ---- Pages -------------------------------------------------------------------------------
    Page page() const { return page_; }
    // The next page, or the same one when a check keeps the user here.
    Page next();
    Page back();
    bool backVisible() const;
    bool nextVisible() const;
    bool nextEnabled() const;
    QString cancelCaption() const;

    // ---- The index file ----------------------------------------------------------------------
    QString indexPath() const { return indexPath_; }
    // The typed or chosen path of the index file; an accepted choice empties the target.
    void setIndexPath(const QString &path) { indexPath_ = path; }
    // A file chosen in the dialog: taken when it passes the check. The dialog next opens in its folder.
    bool chooseIndexFile(const QString &path);
    QString dialogFolder() const { return dialogFolder_; }
    // False, with the warning, when the file is missing or no index file; else the XML labels are
    // filled from what the detection read.
    bool ValidateIndexFile(const QString &path);
    QString kojiNumber, kojiName, beginDate, endDate, softwareName;

    // ---- The target folder -------------------------------------------------------------------
    QString saveTo() const { return saveTo_; }
    void setSaveTo(const QString &folder);
    // The folder below the last project folder (or the projects root) named after the project.
    QString ProposeSaveFolder();
    bool ValidateSaveFolder(const QString &path);
    void ShowSaveFolderMedia(const QString &path);
    QString mediaKind, freeSpace;

    QString ConfirmText() const;

    // ---- The run -----------------------------------------------------------------------------
    // Runs the driver with the prompts the window (or a test) answers; then the finish page.
    void RunImport(IImportPrompts &prompts);
    bool failed() const { return errorMark_; }
    QString finishText() const { return finishText_; }
    QString FolderSaveTo() const { return folderSaveTo_; }
    QString LogText() const { return logText_; }

    // What the component reads after the wizard closed: the new project when the import finished,
    // else empty.
    QString ThisFile() const;
    // A failed or stopped import leaves nothing behind: what it made in the target folder (the
    // folder too, when the import made it) goes to the trash. The user was told on the finish page.
    void DiscardFailedImport();

    // ---- Buttons -----------------------------------------------------------------------------
    // 完了 on the last page: the finished mark and the user's choice to open the project.
    void finish(bool openThisFile);
    bool finished() const { return finished_; }
    // キャンセル on the progress page: a cancel request the driver turns into a question.
    void requestCancel() { canceled_ = true; }
    // Whether closing now needs the user's confirmation.
    bool closeNeedsConfirmation() const { return !finished_; }

    // ---- The owner of the driver -------------------------------------------------------------
    void UpdateProgress(float percent) override;
    void UpdateStatus(const QString &status1, const QString &status2) override;
    bool QuestionCancel() override;
    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }
    void setLogText(const QString &text) override { logText_ = text; }
    int progress() const { return progress_; }
    QString status1() const { return status1_; }
    QString status2() const { return status2_; }

signals:
    // Progress or status changed while the driver runs: the window repaints.
    void progressChanged();

private:
    void enter(Page page);
    bool leave(Page from);

    Page page_ = Page::Welcome;
    QString indexPath_, saveTo_, dialogFolder_;
    std::unique_ptr<StandardVersion> detection_;
    bool canceled_ = false;
    bool finished_ = false;
    bool errorMark_ = false;
    bool cutMark_ = false;
    bool started_ = false;
    QString folderSaveTo_, logText_, finishText_;
    // What the target folder held before the run, and whether it was there at all.
    bool targetExisted_ = false;
    QStringList targetEntries_;
    int progress_ = 0;
    QString status1_, status2_;
};

} // namespace dt
