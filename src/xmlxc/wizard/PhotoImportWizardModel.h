// The rules of the photo import wizard, without a window: its two reading types (delivered photo
// data, the photo application's data file), the pages and the way between them, the check of the
// source and of the target, the proposed target, the space needed, the confirmation, the run of the
// reading as its owner and the finish text. The pages and the way between them are those of every
// import wizard. The form frmImportPHOTO only shows this model.
#pragma once

#include "exchange/StandardVersion.h"
#include "xmlxc/wizard/ImportWizardFlow.h"

#include <QString>
#include <memory>

namespace dt {

class PhotoImportWizardModel : public ImportWizardFlow
{
    Q_OBJECT

public:
    // The three ways the photos go, as the options are numbered.
    enum Option { ReplacePhotos = 0, AddPhotos = 1, NewProject = 2 };

    explicit PhotoImportWizardModel(QObject *parent = nullptr);
    ~PhotoImportWizardModel() override;

    // ---- Reading type and texts ------------------------------------------------------------------
    int ReadType() const { return readType_; }
    void setReadType(int type) { readType_ = type == 1 ? 1 : 0; }
    // "写真提出データ" / "Lumenark データ" in the page texts, without the blank in questions and logs.
    QString Kind() const;
    QString LogKind() const;
    QString Caption() const { return Kind() + QStringLiteral("読み込みウィザード"); }
    QString WizardCaption() const override { return Caption(); }
    QString closeQuestion() const override;

    // ---- The open project ------------------------------------------------------------------------
    QString CurrentKojiFile() const { return currentKojiFile_; }
    // A project file that exists selects option 0 and enables options 0 and 1; else option 2 only.
    void setCurrentKojiFile(const QString &path);
    bool optionEnabled(int option) const { return option == NewProject || projectOpen_; }
    int option() const { return option_; }
    void setOption(int option);
    bool saveToEnabled() const { return option_ == NewProject; }
    bool openThisFileEnabled() const { return option_ == NewProject && openThisFileOffered(); }
    bool openThisFileChecked() const { return openThisFile_ && openThisFileOffered(); }
    void setOpenThisFile(bool checked) { openThisFile_ = checked; }
    bool importKojiVisible() const { return importKojiVisible_; }
    bool importKojiEnabled() const { return importKojiEnabled_; }
    bool importKojiChecked() const { return importKojiChecked_; }
    void setImportKojiChecked(bool checked) { importKojiChecked_ = checked; }

    bool nextEnabled() const override;

    // ---- The source ------------------------------------------------------------------------------
    QString source() const { return source_; }
    void setSource(const QString &path) { source_ = path; }
    // The folder the folder browser answered (type 0): taken whatever the check says, replaced by
    // the folder of the detected PHOTO.XML when it is a civil delivery.
    void chooseDeliveredSource(const QString &answer);
    // The file the Open dialog answered (type 1): taken when it passes the check.
    void chooseLumenarkFile(const QString &path);
    QString dialogFolder() const { return dialogFolder_; }
    bool ValidateDeliveredPhotoSource(const QString &path);
    bool ValidateLumenarkFile(const QString &path);
    // The four values of the source frame.
    QString values[4];

    // ---- The target ------------------------------------------------------------------------------
    QString ProposeSaveFolder() { return proposeSaveFolder(values[1]); }
    // Shows the drive and the space the reading needs, with a warning when it lacks room.
    void ShowSaveFolderMedia(const QString &path) override;
    QString spaceNeeded;
    // What the reading needs on the target, in bytes.
    qint64 SpaceNeeded() const;

    QString ConfirmText() const override;

    // ---- The run ---------------------------------------------------------------------------------
    void RunImport(IImportPrompts &prompts) override;
    bool failed() const { return failed_; }
    QString CreateLog() const { return createLog_; }
    // The project the main program opens afterwards: the target of a reading that finished; empty
    // when none ran, it failed (the project was left as it was) or the user stopped it.
    QString ThisFile() const override;

    // ---- Owner of the reading --------------------------------------------------------------------
    bool QuestionCancel() override;
    void setLogText(const QString &text) override { createLog_ = text; }

protected:
    bool leave(Page from) override;

private:
    // The last source checked is a building photo folder (no XML, photos in classification folders).
    bool buildingSource() const;
    void RunDeliveredPhotoImport(IImportPrompts &prompts);
    void RunLumenarkImport();
    void addLogLine(const QString &line);
    QString projectFolder() const;

    int readType_ = 0;
    QString currentKojiFile_;
    bool projectOpen_ = false;
    int option_ = NewProject;
    bool openThisFile_ = true;
    bool importKojiVisible_ = true, importKojiEnabled_ = true, importKojiChecked_ = true;
    QString source_, dialogFolder_;
    std::unique_ptr<StandardVersion> detection_;
    bool failed_ = false, cutString_ = false, started_ = false;
    QString createLog_;
};

} // namespace dt
