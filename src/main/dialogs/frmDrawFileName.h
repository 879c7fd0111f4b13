// The drawing file-name popup of the detail grid: the life cycle, reference character, drawing type
// and revision are picked or typed, the number and extension come from the drawing, and OK hands
// the composed name back through Click. The button beside the type opens the drawing-kind picker.
#pragma once

#include "common/PopupWindow.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace dt {

class frmDrawFileName : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmDrawFileName(QWidget *owner = nullptr);

    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType) { folderType_ = folderType; }
    // Fills the type list with the drawing types of the folder's drawing standard.
    void InitCboDrawType();
    QString FileExt() const { return fileExt_; }
    void setFileExt(const QString &ext) { fileExt_ = ext; }
    QString Number() const { return number_; }
    void setNumber(const QString &number) { number_ = number; }
    // Let: the fields from the name; get: the name composed by the last OK.
    QString FileName() const { return fileName_; }
    void setFileName(const QString &name);

    QComboBox *cboLifeCycle() const { return cboLifeCycle_; }
    QComboBox *cboReference() const { return cboReference_; }
    QComboBox *cboType() const { return cboType_; }
    QComboBox *cboRevision() const { return cboRevision_; }
    QLabel *lblFileName() const { return lblFileName_; }
    QLabel *lblNumber() const { return lblNumber_; }

    // The name the fields make now (what the preview shows).
    QString ComposedName() const;
    void cmdOK_Click();
    void rbnRevision_Click();
    void rbnType_Click();

signals:
    void Click(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void firstActivation() override;

private:
    std::int32_t standardCode() const;
    void leaveBox(QComboBox *box);
    void refreshPreview();

    std::int32_t folderType_ = 0;
    QString fileExt_, number_, fileName_;
    QComboBox *cboLifeCycle_ = nullptr;
    QComboBox *cboReference_ = nullptr;
    QComboBox *cboType_ = nullptr;
    QComboBox *cboRevision_ = nullptr;
    QLabel *lblNumber_ = nullptr;
    QLabel *lblFileExt_ = nullptr;
    QLabel *lblFileName_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QTimer *timer_ = nullptr;
};

} // namespace dt
