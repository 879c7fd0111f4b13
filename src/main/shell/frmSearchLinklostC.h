// The list of broken links: one row per missing or unregistered file with its kind, number, name and
// file name. "ジャンプ" or a double click brings the record into view; the window stays open beside
// the main window and is hidden, not closed, so the next search fills it again.
#pragma once

#include "shell/SearchResults.h"

#include <QWidget>

class QLabel;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class frmSearchLinklostC : public QWidget
{
    Q_OBJECT

public:
    explicit frmSearchLinklostC(QWidget *owner);

    const SearchResults &Lists() const { return lists_; }
    // Fills the list; the kind labels follow the project's index standard.
    void setLists(const SearchResults &lists, int indexRule);

    QTreeWidget *lvwList() const { return lvwList_; }
    QToolButton *cmdJump() const { return cmdJump_; }
    QToolButton *cmdClose() const { return cmdClose_; }

    void cmdJump_Click();
    void cmdClose_Click();

signals:
    void Jump(const QString &categoryKey, const QString &id, const QString &name);
    void HideForm();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rowDoubleClicked(QTreeWidgetItem *row);

    SearchResults lists_;
    QToolButton *cmdClose_ = nullptr;
    QToolButton *cmdJump_ = nullptr;
    QTreeWidget *lvwList_ = nullptr;
    QLabel *lblNote_ = nullptr;
    QStatusBar *sbrStatus_ = nullptr;
};

} // namespace dt
