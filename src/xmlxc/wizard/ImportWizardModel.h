// The rules of the import wizard, without a window: the check of the chosen index file and of the
// target folder, the confirmation text, the run of the civil or building-works import driver as its
// owner, the finish text, and what becomes of the new project afterwards. The pages and the way
// between them are those of every import wizard. The form frmImportXML only shows this model and
// hands it the user's input.
#pragma once

#include "exchange/StandardVersion.h"
#include "xmlxc/wizard/ImportWizardFlow.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportWizardModel : public ImportWizardFlow
{
    Q_OBJECT

public:
    static QString Caption() { return QStringLiteral("提出データ読み込みウィザード"); }

    explicit ImportWizardModel(QObject *parent = nullptr);
    ~ImportWizardModel() override;

    QString WizardCaption() const override { return Caption(); }
    QString closeQuestion() const override;
    bool nextEnabled() const override;

    // ---- The index file ----------------------------------------------------------------------
    QString indexPath() const { return indexPath_; }
    // The typed or chosen path of the index file; an accepted choice empties the target.
    void setIndexPath(const QString &path) { indexPath_ = path; }
    // A file chosen in the dialog: taken when it passes the check. The dialog next opens in its folder
    // (the first time on the computer's drives).
    bool chooseIndexFile(const QString &path);
    QString dialogFolder() const { return dialogFolder_; }
    // False, with the warning, when the file is missing or no index file; else the XML labels are
    // filled from what the detection read.
    bool ValidateIndexFile(const QString &path);
    QString kojiNumber, kojiName, beginDate, endDate, softwareName;

    // ---- The target folder -------------------------------------------------------------------
    // An emptied target forgets what was shown of its drive.
    void setSaveTo(const QString &folder) override;
    QString ProposeSaveFolder() { return proposeSaveFolder(kojiName); }
    void ShowSaveFolderMedia(const QString &path) override;
    QString freeSpace;

    QString ConfirmText() const override;

    // ---- The run -----------------------------------------------------------------------------
    void RunImport(IImportPrompts &prompts) override;
    bool failed() const { return errorMark_; }
    QString LogText() const { return logText_; }

    // What the component reads after the wizard closed: the new project when the import finished,
    // else empty.
    QString ThisFile() const override;
    // A failed or stopped import leaves nothing of its own behind: what it made in the target folder
    // goes by its record, the folder too when the import or this wizard's target page made it and
    // nothing else is in it. The user was told on the finish page.
    void DiscardFailedImport();

    // ---- The owner of the driver -------------------------------------------------------------
    bool QuestionCancel() override;
    void setLogText(const QString &text) override { logText_ = text; }

protected:
    bool leave(Page from) override;

private:
    QString indexPath_, dialogFolder_;
    std::unique_ptr<StandardVersion> detection_;
    bool errorMark_ = false;
    bool cutMark_ = false;
    bool started_ = false;
    QString logText_;
};

} // namespace dt
