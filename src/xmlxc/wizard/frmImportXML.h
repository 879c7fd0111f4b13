// The import wizard window ("提出データ読み込みウィザード"): six pages over the rules of
// ImportWizardModel. The window shows the model, hands it what the user enters, and runs the
// import on the progress page with itself showing the driver's progress and prompts.
#pragma once

#include "xmlxc/wizard/ImportWizardModel.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace dt {

class frmImportXML : public QDialog
{
    Q_OBJECT

public:
    explicit frmImportXML(QWidget *parent = nullptr);
    ~frmImportXML() override;

    ImportWizardModel &model() { return model_; }
    // The prompts the run uses (windows over the wizard unless a test sets its own).
    void setPrompts(IImportPrompts *prompts) { prompts_ = prompts; }

    QPushButton *backButton() const { return back_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *cancelButton() const { return cancel_; }
    QLineEdit *indexBox() const { return index_; }
    QPushButton *selectButton() const { return select_; }
    QLineEdit *saveToBox() const { return saveTo_; }
    QPlainTextEdit *finishBox() const { return finish_; }
    QCheckBox *openThisFileBox() const { return openThisFile_; }

protected:
    void reject() override;

private:
    void build();
    void refresh();
    void onNext();
    void onCancel();
    void run();
    QWidget *headerPage(const QString &heading, const QString &subHeading, QWidget *body);

    ImportWizardModel model_;
    IImportPrompts *prompts_ = nullptr;
    std::unique_ptr<IImportPrompts> windowPrompts_;
    QStackedWidget *pages_ = nullptr;
    QPushButton *back_ = nullptr, *next_ = nullptr, *cancel_ = nullptr;
    QLineEdit *index_ = nullptr, *saveTo_ = nullptr;
    QPushButton *select_ = nullptr;
    QLabel *kojiNo_ = nullptr, *kojiName_ = nullptr, *begin_ = nullptr, *end_ = nullptr, *software_ = nullptr;
    QLabel *mediaKind_ = nullptr, *freeSpace_ = nullptr;
    QPlainTextEdit *confirm_ = nullptr, *finish_ = nullptr;
    QLabel *status1_ = nullptr, *status2_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QCheckBox *openThisFile_ = nullptr;
    bool closing_ = false;
};

} // namespace dt
