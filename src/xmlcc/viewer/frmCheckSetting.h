// The per-document check settings windows (frmCheckINDEX_C03 ... frmCheckBUILD01) as one window that
// the form's table of items builds: a title line with the applied guideline, the tabs with one
// column of boxes each, the tab reset, OK and Cancel. Every rule lives in CheckSettingModel; the
// window shows it and hands it the user's clicks.
#pragma once

#include "xmlcc/settings/CheckSettingModel.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dt::xmlcc::viewer {

class frmSetFileTypes;

class frmCheckSetting : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckSetting(SettingsForm form, QWidget *owner = nullptr);

    // Set before LoadCheckSetting (the civil drawings' kind, the building document kind).
    void setIsDrawingS(bool orderingDrawings);
    void setBuildType(std::int32_t kind);
    std::int32_t BuildType() const { return model_.BuildType(); }
    void LoadCheckSetting(std::int32_t code);
    std::int32_t StandardType() const { return model_.StandardType(); }
    // True once the window was closed with OK.
    bool Edit() const { return edit_; }

    const CheckSettingModel &Model() const { return model_; }
    // The check box of a value name (nullptr when the window has none).
    QCheckBox *Box(const QString &name) const;

    QLineEdit *txtStandardTypeName = nullptr;
    QTabWidget *tabMain = nullptr;
    QComboBox *cboNumber = nullptr;
    QLineEdit *txtFileType = nullptr;
    QPushButton *cmdFileType = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Shows the permitted file types window modally (exec unless a test replaces it).
    std::function<void(frmSetFileTypes &)> runFileTypes;

private:
    void showModel();
    void resetTab();
    void changeFileTypes();

    CheckSettingModel model_;
    // One widget per item of the form's table (the box, the format choice or the file-type field),
    // and the labels that go with it.
    std::vector<QWidget *> items_;
    std::vector<std::vector<QWidget *>> companions_;
    bool guard_ = false;
    bool edit_ = false;
};

} // namespace dt::xmlcc::viewer
