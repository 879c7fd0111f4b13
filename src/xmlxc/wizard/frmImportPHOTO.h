// The photo import wizard window ("写真提出データ読み込みウィザード" or "Lumenark データ読み込み
// ウィザード"): six pages over the rules of PhotoImportWizardModel. The window shows the model, hands
// it what the user enters and runs the reading on the progress page.
#pragma once

#include "xmlxc/wizard/ImportWizardFrame.h"
#include "xmlxc/wizard/PhotoImportWizardModel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dt {

class frmImportPHOTO : public ImportWizardFrame
{
    Q_OBJECT

public:
    explicit frmImportPHOTO(QWidget *parent = nullptr);
    ~frmImportPHOTO() override;

    PhotoImportWizardModel &model() { return model_; }
    void setCurrentKojiFile(const QString &path);
    void setReadType(int type);
    QLineEdit *sourceBox() const { return source_; }
    QPushButton *selectButton() const { return select_; }
    // The value of the source frame's line i (工事番号, 工事名称, ...).
    QLabel *valueLabel(int i) const { return values_[i]; }
    QRadioButton *optionButton(int option) const { return options_[option]; }
    QLabel *spaceNeededLabel() const { return spaceNeeded_; }

protected:
    void refresh() override;

private:
    void build();
    void setTexts();
    void selectSource();

    PhotoImportWizardModel model_;
    QLabel *welcomeHeading_ = nullptr, *welcomeText_ = nullptr;
    QLabel *sourceHeading_ = nullptr, *sourceText1_ = nullptr, *sourceText2_ = nullptr;
    QLineEdit *source_ = nullptr;
    QPushButton *select_ = nullptr;
    QGroupBox *sourceFrame_ = nullptr;
    QLabel *valueCaptions_[4] = {}, *values_[4] = {};
    QLabel *saveText_ = nullptr;
    QRadioButton *options_[3] = {};
    QLabel *spaceNeeded_ = nullptr;
    QCheckBox *importKoji_ = nullptr;
    QLabel *confirmHeading_ = nullptr, *confirmText_ = nullptr;
    QLabel *progressHeading_ = nullptr, *progressText1_ = nullptr, *progressText2_ = nullptr, *finishHeading_ = nullptr;
};

} // namespace dt
