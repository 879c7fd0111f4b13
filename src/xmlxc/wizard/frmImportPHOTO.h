// The photo import wizard window ("写真提出データ読み込みウィザード" or "Lumenark データ読み込み
// ウィザード"): six pages over the rules of PhotoImportWizardModel. The window shows the model, hands
// it what the user enters and runs the reading on the progress page.
#pragma once

#include "xmlxc/wizard/PhotoImportWizardModel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace dt {

class frmImportPHOTO : public QDialog
{
    Q_OBJECT

public:
    explicit frmImportPHOTO(QWidget *parent = nullptr);
    ~frmImportPHOTO() override;

    PhotoImportWizardModel &model() { return model_; }
    void setCurrentKojiFile(const QString &path);
    void setReadType(int type);
    // The prompts the reading uses (windows over the wizard unless a test sets its own).
    void setPrompts(IImportPrompts *prompts) { prompts_ = prompts; }

    QPushButton *nextButton() const { return next_; }
    QPushButton *cancelButton() const { return cancel_; }
    QLineEdit *sourceBox() const { return source_; }
    QLineEdit *saveToBox() const { return saveTo_; }
    QRadioButton *optionButton(int option) const { return options_[option]; }
    QPlainTextEdit *finishBox() const { return finish_; }

protected:
    void reject() override;

private:
    void build();
    void setTexts();
    void refresh();
    void onNext();
    void onCancel();
    void selectSource();

    PhotoImportWizardModel model_;
    IImportPrompts *prompts_ = nullptr;
    std::unique_ptr<IImportPrompts> windowPrompts_;
    QStackedWidget *pages_ = nullptr;
    QPushButton *back_ = nullptr, *next_ = nullptr, *cancel_ = nullptr;
    QLabel *welcomeHeading_ = nullptr, *welcomeText_ = nullptr;
    QLabel *sourceHeading_ = nullptr, *sourceText1_ = nullptr, *sourceText2_ = nullptr;
    QLineEdit *source_ = nullptr, *saveTo_ = nullptr;
    QGroupBox *sourceFrame_ = nullptr;
    QLabel *valueCaptions_[4] = {}, *values_[4] = {};
    QLabel *saveText_ = nullptr;
    QRadioButton *options_[3] = {};
    QPushButton *chooseSave_ = nullptr;
    QLabel *mediaKind_ = nullptr, *spaceNeeded_ = nullptr;
    QCheckBox *importKoji_ = nullptr, *openThisFile_ = nullptr;
    QLabel *confirmHeading_ = nullptr, *confirmText_ = nullptr;
    QPlainTextEdit *confirm_ = nullptr, *finish_ = nullptr;
    QLabel *progressHeading_ = nullptr, *progressText1_ = nullptr, *progressText2_ = nullptr, *finishHeading_ = nullptr;
    QLabel *status1_ = nullptr, *status2_ = nullptr;
    QProgressBar *progress_ = nullptr;
    bool closing_ = false;
};

} // namespace dt
