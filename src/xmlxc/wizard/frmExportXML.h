// The export wizard window ("提出データ作成ウィザード"): nine pages over the rules of
// ExportWizardModel. The window shows the model, hands it what the user enters, and runs the
// export on the progress page with itself showing the driver's progress.
#pragma once

#include "xmlxc/wizard/ExportWizardModel.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace dt {

class frmExportXML : public QDialog
{
    Q_OBJECT

public:
    explicit frmExportXML(QWidget *parent = nullptr);

    ExportWizardModel &model() { return model_; }
    // Loads the project handed over; false when the wizard cannot start.
    bool Initialize();
    // The page by the model's page; the page-entered rules run first.
    void showPage(ExportWizardModel::Page page);

    QPushButton *backButton() const { return back_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *cancelButton() const { return cancel_; }
    QLineEdit *saveToBox() const { return saveTo_; }
    QCheckBox *kindBox(int index) const { return kindBoxes_[std::size_t(index)]; }
    QCheckBox *buildingKindBox(int index) const { return buildingBoxes_[std::size_t(index)]; }
    QCheckBox *folderOpenBox() const { return folderOpen_; }
    QPlainTextEdit *finishBox() const { return finish_; }
    // How the finish page opens the target (the desktop by default; tests record it).
    void setFolderOpener(std::function<void(const QString &)> opener) { opener_ = std::move(opener); }

protected:
    void reject() override;

private:
    void build();
    void refresh();
    void onNext();
    void onBack();
    void run();
    QWidget *headerPage(const QString &heading, const QString &subHeading, QWidget *body);

    ExportWizardModel model_;
    QStackedWidget *pages_ = nullptr;
    QPushButton *back_ = nullptr, *next_ = nullptr, *cancel_ = nullptr;
    // Project page.
    QRadioButton *optCurrent_ = nullptr, *optChosen_ = nullptr;
    QLineEdit *projectFile_ = nullptr;
    QPushButton *chooseProject_ = nullptr;
    QLabel *projectName_ = nullptr, *placeLabel_ = nullptr, *place_ = nullptr, *begin_ = nullptr, *end_ = nullptr;
    // Kinds page.
    std::array<QCheckBox *, ExportWizardModel::KindCount> kindBoxes_{};
    // The building boxes 0 (INDEX_C) to 10.
    std::array<QCheckBox *, 11> buildingBoxes_{};
    QCheckBox *styleSheet_ = nullptr, *styleSheetEx_ = nullptr;
    QLabel *styleNote_ = nullptr;
    // Save target page.
    QLineEdit *saveTo_ = nullptr, *mediaInfo_ = nullptr;
    QLabel *mediaType_ = nullptr, *freeSpace_ = nullptr, *needed_ = nullptr, *mediaInfoLabel_ = nullptr;
    QCheckBox *photo04_ = nullptr;
    QPushButton *photo04Notice_ = nullptr; // pnlInfoPhoto04DTD
    // Division page.
    QRadioButton *noDivide_ = nullptr, *divide_ = nullptr;
    QComboBox *presets_ = nullptr;
    QPushButton *divideSettings_ = nullptr;
    QLabel *neededDivide_ = nullptr;
    // Confirmation, progress and finish pages.
    QPlainTextEdit *confirm_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *status1_ = nullptr, *status2_ = nullptr;
    QPlainTextEdit *finish_ = nullptr;
    QCheckBox *folderOpen_ = nullptr;
    std::function<void(const QString &)> opener_;
    bool running_ = false;
    bool closing_ = false;
};

} // namespace dt
