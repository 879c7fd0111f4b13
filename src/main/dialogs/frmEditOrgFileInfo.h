// The original-file information dialogs ("オリジナルファイル情報"): the attributes the guideline asks of
// an original file, for one file. frmEditOrgFileInfo (civil categories under index standards 1 and
// 2: software and contents), frmEditOrgFileInfo2 (the other standards: with the Japanese file name),
// frmEditOrgFileInfoOthrs (other documents: also the serial number and the reserve lines) and
// frmEditOrgFileInfoReport1 (building works: the software alone). They read and write no table:
// the category module fills them and stores what they give back.
#pragma once

#include "dialogs/frmFieldDialog.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dt {

struct OrgFileInfo;

class frmOrgFileInfoBase : public frmFieldDialog
{
    Q_OBJECT

public:
    QString FileName() const { return fileName_; }
    void setFileName(const QString &path);
    QString Software() const;
    void setSoftware(const QString &text);
    QString Contents() const;
    void setContents(const QString &text);
    QString FileTitleJP() const;
    void setFileTitleJP(const QString &text);
    // Empties the combo (list and text) and offers the lines of the list, trimmed, empty ones left out.
    void SetComboSoftware(const QString &lines);
    void SetComboContents(const QString &lines);

    QLineEdit *txtFileTitle() const { return txtFileTitle_; }
    QComboBox *cboSoftware() const { return cboSoftware_; }
    QComboBox *cboContents() const { return cboContents_; }
    QComboBox *cboFileTitleJP() const { return cboFileTitleJP_; }
    QPushButton *cmdOpen() const { return cmdOpen_; }
    QPushButton *cmdProperty() const { return cmdProperty_; }

    void cmdOpen_Click();
    void cmdProperty_Click();

protected:
    struct Fields
    {
        bool titleJP = false, contents = false, trimSoftware = true, limitCombos = true;
        int softwareBytes = 254, contentsBytes = 254;
        QString softwareLabel = QStringLiteral("作成ソフトバージョン情報(&V):");
    };
    frmOrgFileInfoBase(const Fields &fields, long helpId, QWidget *parent);
    // Where a dialog's own rows go (after the standard ones).
    int nextRow() const { return nextRow_; }
    // True when the file exists; else the user is told which file is missing.
    bool checkFileExists();

    QComboBox *cboContents_ = nullptr;

private:
    Fields fields_;
    QString fileName_;
    int nextRow_ = 0;
    QLineEdit *txtFileTitle_ = nullptr;
    QComboBox *cboSoftware_ = nullptr;
    QComboBox *cboFileTitleJP_ = nullptr;
    QPushButton *cmdOpen_ = nullptr;
    QPushButton *cmdProperty_ = nullptr;
};

class frmEditOrgFileInfo : public frmOrgFileInfoBase
{
    Q_OBJECT

public:
    explicit frmEditOrgFileInfo(QWidget *parent = nullptr);
    // The table code of the original-file table (18, 24, 35, 39): meetings and others take 128 bytes
    // of contents, the others 254.
    std::int32_t EditType() const { return editType_; }
    void setEditType(std::int32_t code);

private:
    std::int32_t editType_ = 0;
};

class frmEditOrgFileInfo2 : public frmOrgFileInfoBase
{
    Q_OBJECT

public:
    explicit frmEditOrgFileInfo2(QWidget *parent = nullptr);
};

class frmEditOrgFileInfoOthrs : public frmOrgFileInfoBase
{
    Q_OBJECT

public:
    explicit frmEditOrgFileInfoOthrs(QWidget *parent = nullptr);
    QString SerialNo() const;
    void setSerialNo(const QString &text);
    // Lines joined with CR LF.
    QString Reserve() const;
    void setReserve(const QString &text);
    QPlainTextEdit *txtReserve() const { return txtReserve_; }

protected:
    QString leaveConversion(QWidget *field, const QString &text) override;

private:
    QLineEdit *txtSerialNo_ = nullptr;
    QPlainTextEdit *txtReserve_ = nullptr;
};

class frmEditOrgFileInfoReport1 : public frmOrgFileInfoBase
{
    Q_OBJECT

public:
    explicit frmEditOrgFileInfoReport1(QWidget *parent = nullptr);

protected:
    bool checkValues() override;
};

// The reserve lines left: the trimmed text's lines each converted (wide characters and half-width
// letters and digits, 254 bytes), joined again with CR LF; `notes` gets the notes of the changed lines.
QString ConvertReserveLines(const QString &text, QString *notes);

// The dialog the category modules show for an original file (the kind they ask for); true when the
// user confirmed with OK, the values then written back into info.
bool ShowOrgFileInfoDialog(OrgFileInfo &info, QWidget *owner);
// The building-works dialog (the software alone).
bool ShowBuildOrgFileInfoDialog(OrgFileInfo &info, QWidget *owner);

} // namespace dt
