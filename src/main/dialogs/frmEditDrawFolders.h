// The sub-folders of a drawing folder (発注図 or 完成図): the list frmEditDrawFolders and the item
// dialog frmEditDrawFolder, whose name and description come in pairs from the folder's candidates.
#pragma once

#include "dialogs/frmFieldDialog.h"
#include "dialogs/frmSubList.h"

#include <cstdint>

class QComboBox;

namespace dt {

class frmEditDrawFolder : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmEditDrawFolder(QWidget *parent = nullptr);

    std::int32_t FolderType() const { return folderType_; }
    // A different folder type offers that folder's candidates.
    void setFolderType(std::int32_t folderType);
    QString SubFolderName() const;
    void setSubFolderName(const QString &name);
    QString SubFolderNote() const;
    void setSubFolderNote(const QString &note);

    QComboBox *cboName() const { return cboName_; }
    QComboBox *cboNote() const { return cboNote_; }

protected:
    bool checkValues() override;
    void accepted() override;
    bool okAllowed() const override;

private:
    void fillCandidates();

    std::int32_t folderType_ = 0;
    QComboBox *cboName_ = nullptr;
    QComboBox *cboNote_ = nullptr;
};

class frmEditDrawFolders : public frmSubList
{
    Q_OBJECT

public:
    explicit frmEditDrawFolders(QWidget *parent = nullptr);

    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType);

protected:
    frmFieldDialog *createItemDialog() override;
    void prepareItem(frmFieldDialog *item, const SubListRow *row) override;
    QStringList itemColumns(frmFieldDialog *item, const SubListRow *row) override;

private:
    std::int32_t folderType_ = 0;
};

} // namespace dt
