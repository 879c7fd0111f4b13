// The column settings window of the civil result window "列の設定": the record grid's columns with
// their order, visibility and width, or the error list's two widths. SetColsModel holds the rules.
#pragma once

#include "xmlcc/view/SetColsModel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace dt::xmlcc::viewer {

class frmSetColsC : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetColsC(QWidget *owner = nullptr);

    // Record mode for a record category's entries, width mode for the error list's two widths.
    void InitRecordList(int recordCategory, const view::StandardCodes &codes, const QStringList &entries,
                        const QString &caption);
    void InitWidthList(const QStringList &widths, const QString &caption);

    bool Edit() const { return edit_; }
    QStringList ListData() const { return model_.ListData(); }
    const view::SetColsModel &Model() const { return model_; }

    QTreeWidget *lvwList = nullptr;
    QPushButton *cmdUp = nullptr, *cmdDown = nullptr, *cmdShow = nullptr, *cmdHide = nullptr;
    QLineEdit *txtWidth = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void showItems();
    view::SetColsModel model_;

private:
    void itemClicked();
    void setShown(bool shown, bool warn);

    bool edit_ = false;
    bool filling_ = false;
};

} // namespace dt::xmlcc::viewer
