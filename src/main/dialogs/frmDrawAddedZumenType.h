// The added drawing type of one drawing (a two-character mark and its summary, for a drawing type
// the drawing standard does not define): chosen from or added to the folder's candidate pairs. The
// grid stores the result in the drawing.
#pragma once

#include "dialogs/frmFieldDialog.h"

#include <cstdint>

class QComboBox;

namespace dt {

class frmDrawAddedZumenType : public frmFieldDialog
{
    Q_OBJECT

public:
    explicit frmDrawAddedZumenType(QWidget *parent = nullptr);

    std::int32_t FolderType() const { return folderType_; }
    void setFolderType(std::int32_t folderType);
    // The trimmed mark with two blanks, cut to two characters.
    QString AddedZumenTypeMark() const;
    void setAddedZumenTypeMark(const QString &mark);
    QString AddedZumenTypeSummary() const;
    void setAddedZumenTypeSummary(const QString &summary);

    QComboBox *cboMark() const { return cboMark_; }
    QComboBox *cboSummary() const { return cboSummary_; }

protected:
    bool checkValues() override;
    void accepted() override;
    bool okAllowed() const override;

private:
    std::int32_t folderType_ = 0;
    QComboBox *cboMark_ = nullptr;
    QComboBox *cboSummary_ = nullptr;
};

} // namespace dt
