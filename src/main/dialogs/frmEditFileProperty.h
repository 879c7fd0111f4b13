// The program's own property sheet of a data file: its name, type, folder, size and size on disk, and
// its time stamps, of which the last-write and last-access times can be changed (a row is changed
// once its check box is on). ShowFilePropertyDialog shows it for the file commands and the
// original-file dialogs.
#pragma once

#include "dialogs/FilePropertyRules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dt {

class frmEditFileProperty : public QDialog
{
    Q_OBJECT

public:
    explicit frmEditFileProperty(QWidget *parent = nullptr);

    QString FileName() const { return fileName_; }
    // Fills the dialog from the file.
    void setFileName(const QString &path);
    // True when the time stamps were written.
    bool Edit() const { return edit_; }

    QCheckBox *chkChange(int row) const { return chk_[std::size_t(row)]; }
    QLineEdit *box(int row, int field) const { return boxes_[std::size_t(row)][std::size_t(field)]; }
    QLineEdit *txtFileSize() const { return txtFileSize_; }
    QLineEdit *txtFileDiskSize() const { return txtFileDiskSize_; }
    QLineEdit *txtFileType() const { return txtFileType_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    // A box left or confirmed with Enter: false when its value was refused (the user told).
    bool ValidateBox(int row, int field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void enableRow(int row, bool on);

    QString fileName_;
    bool edit_ = false;
    FileSheetFacts facts_;
    std::array<QCheckBox *, kFileTimeRows> chk_{};
    std::array<std::array<QLineEdit *, kFileTimeFields>, kFileTimeRows> boxes_{};
    std::array<std::array<QLabel *, kFileTimeFields>, kFileTimeRows> units_{};
    std::array<std::array<int, kFileTimeFields>, kFileTimeRows> spinner_{};
    QLineEdit *txtFileName_ = nullptr;
    QLineEdit *txtFileType_ = nullptr;
    QLineEdit *txtPath_ = nullptr;
    QLineEdit *txtFileSize_ = nullptr;
    QLineEdit *txtFileDiskSize_ = nullptr;
};

// Shows the dialog for the file modally over the owner; true when the time stamps were written.
bool ShowFilePropertyDialogFor(const QString &path, QWidget *owner);

} // namespace dt
