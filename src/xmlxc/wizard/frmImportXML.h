// The import wizard window ("提出データ読み込みウィザード"): six pages over the rules of
// ImportWizardModel. The window shows the model, hands it what the user enters, and runs the
// import on the progress page with itself showing the driver's progress and prompts.
#pragma once

#include "xmlxc/wizard/ImportWizardFrame.h"
#include "xmlxc/wizard/ImportWizardModel.h"

namespace dt {

class frmImportXML : public ImportWizardFrame
{
    Q_OBJECT

public:
    explicit frmImportXML(QWidget *parent = nullptr);
    ~frmImportXML() override;

    ImportWizardModel &model() { return model_; }

    QLineEdit *indexBox() const { return index_; }
    QPushButton *selectButton() const { return select_; }

protected:
    void refresh() override;

private:
    void build();
    QWidget *headerPage(const QString &heading, const QString &subHeading, QWidget *body);

    ImportWizardModel model_;
    QLineEdit *index_ = nullptr;
    QPushButton *select_ = nullptr;
    QLabel *kojiNo_ = nullptr, *kojiName_ = nullptr, *begin_ = nullptr, *end_ = nullptr, *software_ = nullptr;
    QLabel *freeSpace_ = nullptr;
};

} // namespace dt
