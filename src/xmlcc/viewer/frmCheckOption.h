// The check option windows "データチェック設定": frmCheckOptionC for civil works and
// frmCheckOptionB for building works. Both show one row per delivery file over CheckOptionModel,
// which holds every rule; the windows differ in their rows and standard groups only.
#pragma once

#include "xmlcc/settings/CheckOptionModel.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dt::xmlcc::viewer {

class frmCheckSetting;

class frmCheckOption : public QDialog
{
    Q_OBJECT

public:
    std::int32_t StandardTypeIndexC() const { return indexC_; }
    void setStandardTypeIndexC(std::int32_t code);
    std::int32_t StandardTypeDrawingS() const { return drawingS_; }
    void setStandardTypeDrawingS(std::int32_t code);
    std::int32_t StandardTypeDrawingF() const { return drawingF_; }
    void setStandardTypeDrawingF(std::int32_t code);
    std::int32_t StandardTypePhoto() const { return photo_; }
    void setStandardTypePhoto(std::int32_t code);
    // True when the user chose a standard of the other family and the window closed for it.
    bool Restart() const { return restart_; }

    const CheckOptionModel &Model() const { return model_; }

    QCheckBox *chkSelectAll = nullptr;
    QCheckBox *chkEveryCheck = nullptr;
    QPushButton *cmdStandardSelect = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    std::vector<QLabel *> lblRule;
    std::vector<QCheckBox *> chkCheck, chkRule;
    std::vector<QPushButton *> cmdUserSetting;

    // Shows a row's settings window modally (exec unless a test replaces it).
    std::function<void(frmCheckSetting &)> runUserSetting;

signals:
    // The receiver lets the user choose the applied standards and answers the codes in force;
    // IndexC left at 0 means no answer.
    void SelectStandard(int *IndexC, int *DrawingS, int *DrawingF, int *Photo);

protected:
    explicit frmCheckOption(bool building, QWidget *owner);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Group
    {
        const char *caption;
        int firstRow, lastRow;
        QLabel *title = nullptr;
    };
    void showModel();
    void standardSelect();
    // The row's settings window: it writes its own values on OK; this window's stay as they are.
    void openUserSetting(int row);
    void setTitle(int group, const QString &title);

    CheckOptionModel model_;
    std::vector<Group> groups_;
    std::int32_t indexC_ = 0, drawingS_ = 0, drawingF_ = 0, photo_ = 0;
    bool restart_ = false;
    bool guard_ = false;
};

class frmCheckOptionC : public frmCheckOption
{
    Q_OBJECT
public:
    explicit frmCheckOptionC(QWidget *owner = nullptr) : frmCheckOption(false, owner) {}
};

class frmCheckOptionB : public frmCheckOption
{
    Q_OBJECT
public:
    explicit frmCheckOptionB(QWidget *owner = nullptr) : frmCheckOption(true, owner) {}
};

} // namespace dt::xmlcc::viewer
