// What the windows of the two import wizards share: the stack of pages over the back, next and
// cancel buttons, the target folder's row with its folder browser, the progress page's status
// lines and bar, and the way the buttons and the close box follow the page of the model. Each
// window builds its own pages and shows its own fields.
#pragma once

#include "xmlxc/wizard/ImportWizardFlow.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace dt {

class ImportWizardFrame : public QDialog
{
    Q_OBJECT

public:
    ~ImportWizardFrame() override;

    // The prompts the run uses (windows over the wizard unless a test sets its own).
    void setPrompts(IImportPrompts *prompts) { prompts_ = prompts; }

    QPushButton *backButton() const { return back_; }
    QPushButton *nextButton() const { return next_; }
    QPushButton *cancelButton() const { return cancel_; }
    QLineEdit *saveToBox() const { return saveTo_; }
    QPlainTextEdit *finishBox() const { return finish_; }
    QCheckBox *openThisFileBox() const { return openThisFile_; }

protected:
    // The flow is the derived window's model: kept, not used, until the window is built.
    ImportWizardFrame(ImportWizardFlow &flow, QWidget *parent);

    static QLabel *WrappedText(QWidget *parent, const QString &text = QString());
    static QLabel *BoldText(QWidget *parent, const QString &text = QString());
    // The label, box and choose button of the target folder, added to the page.
    void addSaveToRow(QVBoxLayout *page, QWidget *parent);
    // The two status lines and the bar of the progress page.
    void addProgress(QVBoxLayout *page, QWidget *parent);
    // Lays the pages over the button row at the given height and wires the buttons; the pages,
    // the confirm and finish boxes and the media label must be built.
    void finishLayout(int height);

    // Shows the page and the buttons; each window adds its own fields.
    virtual void refresh();
    void reject() override;

    QStackedWidget *pages_ = nullptr;
    QPushButton *chooseSave_ = nullptr;
    QLineEdit *saveTo_ = nullptr;
    QLabel *mediaKind_ = nullptr;
    QPlainTextEdit *confirm_ = nullptr, *finish_ = nullptr;
    QCheckBox *openThisFile_ = nullptr;

private:
    void onNext();
    void onCancel();

    ImportWizardFlow &flow_;
    IImportPrompts *prompts_ = nullptr;
    std::unique_ptr<IImportPrompts> windowPrompts_;
    QPushButton *back_ = nullptr, *next_ = nullptr, *cancel_ = nullptr;
    QLabel *status1_ = nullptr, *status2_ = nullptr;
    QProgressBar *progress_ = nullptr;
    bool closing_ = false;
};

} // namespace dt
