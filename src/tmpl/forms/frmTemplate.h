// The template window: the category tree of the store on the left (each node's template count in blue
// after its caption), the selected category's templates on the right. In management mode the user
// adds, opens and deletes templates; in selection mode the user chooses one to start a new file from,
// or asks for an ordinary file instead. Every closing command hides the window and leaves its result
// in Edit, Refer and FileName for the component that showed it.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::tmpl {

class frmTemplate : public QDialog
{
    Q_OBJECT

public:
    explicit frmTemplate(QWidget *parent = nullptr);
    ~frmTemplate() override;

    // 0 management, 1 selection: which buttons show and what the cancel button says.
    int DialogMode() const { return dialogMode_; }
    void setDialogMode(int mode);
    // The construction and design-work codes; a new value builds the tree again.
    std::int32_t StdTypeC() const { return stdTypeC_; }
    void setStdTypeC(std::int32_t code);
    std::int32_t StdTypeD() const { return stdTypeD_; }
    void setStdTypeD(std::int32_t code);
    // Selects the first node whose key is exactly the given one; else the selection stays.
    void SetSelectFolder(const QString &key);

    bool Edit() const { return edit_; }
    bool Refer() const { return refer_; }
    QString FileName() const { return fileName_; }

    // Rebuilds the tree for the current codes and counts its nodes.
    void BuildTemplateCategoryTree();

    // The commands, as the buttons and the popup menu run them.
    void OpenSelected();      // selection mode: the chosen template
    void ReferOther();        // another file
    void CloseWindow();       // close or cancel
    void AddTemplate();       // a file chosen in the open dialog into the selected category
    void EditSelected();      // the selected template opened with its program
    void DeleteSelected();    // the selected template into the trash
    void ShowProperties();    // the selected template's properties

    // Lists at once what the deferred listing would list: the selected category, then every queued
    // row. For callers that must see the list filled before they go on (and for tests).
    Q_INVOKABLE void FlushListing();

    QTreeWidget *tvwFolder() const { return tvwFolder_; }
    QTreeWidget *lvwFileList() const { return lvwFileList_; }
    QMenu *mnuPopup() const { return mnuPopup_; }
    QPushButton *button(const QString &name) const;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void buildMenu();
    void nodeClicked();
    void onSelectFolderTimer();
    void ListTemplateFiles(const QString &folder);
    void onAddFilesTimer();
    void onEqualWidthTimer();
    void queueFile(const QString &path);
    void updateButtons(bool enabled);
    bool HasSelectedTemplate() const;
    QString GetSelectedTemplatePath() const;
    void UpdateTemplateCount(QTreeWidgetItem *node);
    void sortByColumn(int column);
    void showListMenu(const QPoint &pos);
    void showTreeMenu(const QPoint &pos);
    void HideTemplateWindow(int result);

    int dialogMode_ = -1;
    std::int32_t stdTypeC_ = 0;
    std::int32_t stdTypeD_ = 0;
    bool edit_ = false;
    bool refer_ = false;
    QString fileName_;
    int sizeWidth_ = 0;
    bool firstActivation_ = false;
    bool listing_ = false;
    bool arrowHeld_ = false;
    QStringList fileQueue_;
    QList<Qt::SortOrder> nextOrder_;
    QList<bool> columnClicked_;

    QLabel *lblFolder_ = nullptr;
    QTreeWidget *tvwFolder_ = nullptr;
    QLabel *lblFileList_ = nullptr;
    QTreeWidget *lvwFileList_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdEdit_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdRefer_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QTimer *tmrSelectFolder_ = nullptr;
    QTimer *tmrAddFiles_ = nullptr;
    QTimer *tmrSetEaqualStrLen_ = nullptr;
    QMenu *mnuPopup_ = nullptr;
    QAction *mnuOpen_ = nullptr, *mnuEdit_ = nullptr, *mnuSep1_ = nullptr, *mnuRefer_ = nullptr, *mnuAdd_ = nullptr,
            *mnuSep2_ = nullptr, *mnuDelete_ = nullptr, *mnuSep3_ = nullptr, *mnuProperty_ = nullptr;
};

} // namespace dt::tmpl
