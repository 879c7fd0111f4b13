// The task menu: create a project, open one from a projects folder or the recent list, delete a
// project, import delivered data or export the open project, and the topic and link pages. The
// menu only chooses; ShowTaskMenu of the project operations carries the choice out.
#pragma once

#include "shell/frmSelectTaskModel.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class TaskLinkLabel;

// A value of the summary frame on one line as wide as the frame gives it, cut with "…" where it is
// longer and whole under the pointer, as the lists show their names: a long name never widens the menu.
class SummaryValueLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SummaryValueLabel(QWidget *parent = nullptr);
    void setValue(const QString &value);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showElided();

    QString value_;
};

class frmSelectTask : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectTask(QWidget *parent = nullptr);
    // Remembers the page shown last and the folder of the path box.
    ~frmSelectTask() override;

    // The pressed page (0 to 6), -1 before any page was pressed. Setting it presses that page.
    int ViewIndex() const { return viewIndex_; }
    void setViewIndex(int page);
    int SelTask() const { return selTask_; }
    QString SelPathName() const { return selPathName_; }

    // Controls, for tests of the wiring.
    QComboBox *cboPath() const { return cboPath_; }
    QTreeWidget *lvwList() const { return lvwList_; }
    QTreeWidget *lvwRecent() const { return lvwRecent_; }
    QTextBrowser *webTopics() const { return webTopics_; }
    QLabel *summaryLabel(int index) const { return lblData_.value(index); }
    QLabel *description() const { return lblDescription_; }
    TaskLinkLabel *link(int page, int index) const;
    QToolButton *pageButton(int page) const { return rbnView_.value(page); }
    // The topic page shown, -1 when none.
    int currentTopic() const { return currentTopic_; }

    void scmdOpen_Click();
    void scmdDelete_Click();
    void scmdFolder_Click();
    void scmdCancel_Click();
    void cboPath_Enter();
    void rbnTopics_Click(int index);
    void FillProjectList();
    void FillRecentProjectList();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages();
    void setupList(QTreeWidget *list);
    void fillPathBox();
    void showSummary(QTreeWidgetItem *row);
    void linkClicked(int page, int link);
    void linkHovered(int page, int link, bool over);
    void loadTopic(int number);
    QTreeWidgetItem *addProjectRow(QTreeWidget *list, const QString &folder, const ProjectSummary &summary,
                                   const QString &tag);
    // A row for the project folder: its summary, or a marked row when its database cannot be read.
    void addListedProject(QTreeWidget *list, const QString &project, const QString &tag);
    // The folder in the path box, without trailing separators.
    QString typedFolder() const;
    // True while the project list shows the folder in the path box.
    bool listShowsTypedFolder() const;
    // Lists the typed folder when it exists and is not listed yet.
    void listTypedFolder();
    QTreeWidget *activeList() const;
    void focusPageControl();

    int viewIndex_ = -1;
    int selTask_ = 0;
    QString selPathName_;
    QString lastFill_; // the listed folder, as the path box shows it
    bool filling_ = false;
    int currentTopic_ = -1;
    bool activated_ = false;

    QList<QToolButton *> rbnView_;
    QStackedWidget *pages_ = nullptr;
    QList<QList<TaskLinkLabel *>> links_;
    QComboBox *cboPath_ = nullptr;
    QTreeWidget *lvwList_ = nullptr;
    QTreeWidget *lvwRecent_ = nullptr;
    QGroupBox *fraData_ = nullptr;
    QList<SummaryValueLabel *> lblData_;
    QLabel *lblDescription_ = nullptr;
    QPushButton *scmdOpen_ = nullptr;
    QPushButton *scmdDelete_ = nullptr;
    QPushButton *scmdCancel_ = nullptr;
    QTextBrowser *webTopics_ = nullptr;
    QTextBrowser *webLink_ = nullptr;
};

// A link of the task menu: blue text that turns crimson and underlined under the pointer.
class TaskLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TaskLinkLabel(const QString &text, QWidget *parent = nullptr);
    void setHover(bool over);

signals:
    void clicked();
    void hovered(bool over);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace dt
