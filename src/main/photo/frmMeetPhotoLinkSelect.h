// The photo picker (写真選択): the photo folder tree of photo.dt on the left, the photos of the
// chosen folder on the right, the main attributes of the current photo below, and the viewer on
// the list with its add tool. Returns the record id of the chosen photo; writes nothing.
#pragma once

#include "common/CString.h"
#include "photo/mdlPhotoDB.h"
#include "platform/dao/Dao.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::photo {

class PhotoListModel;

class frmMeetPhotoLinkSelect : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeetPhotoLinkSelect(QWidget *parent = nullptr);
    // Cancel and the close box: hidden, nothing kept.
    void reject() override;
    ~frmMeetPhotoLinkSelect() override;

    bool Edit() const { return edit_; }
    std::int32_t SelSerialNo() const { return selSerialNo_; }
    QString DataFileName() const { return dataFileName_; }
    // A new path opens the photo database and builds the folder tree, the root selected.
    void setDataFileName(const QString &path);

    QTreeWidget *folderTree() const { return tree_; }
    QTableView *photoList() const { return list_; }
    QPushButton *selectButton() const { return cmdSelect_; }
    QPushButton *detailButton() const { return cmdDetail_; }
    // The four values of the frame 写真情報 (title, place, date, managed value).
    QStringList FrameValues() const;
    // A folder node clicked: the list is filled once the folder timer fires.
    void ClickFolder(QTreeWidgetItem *node);
    // Fills the list now for the last folder clicked (what the timer does).
    void FillPendingFolder();
    // The data row made current (from 0); the frame and buttons follow.
    void setCurrentPhotoRow(int row);
    int currentPhotoRow() const;
    void Choose();       // 選択(&S)
    void ShowDetails();  // 詳細表示(&D)...
    void ExpandTree();   // the expand button
    void CollapseTree(); // the collapse button

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTree();
    void fillPhotos(std::int32_t folderId);
    void currentRowChanged();

    bool edit_ = false;
    std::int32_t selSerialNo_ = 0;
    QString dataFileName_;
    dao::DatabasePtr db_;
    QString pendingKey_;
    CString viewerKeys_;

    QTreeWidget *tree_ = nullptr;
    QTableView *list_ = nullptr;
    PhotoListModel *model_ = nullptr;
    QTimer *folderTimer_ = nullptr;
    std::vector<QLabel *> values_;
    QPushButton *cmdSelect_ = nullptr;
    QPushButton *cmdDetail_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt::photo
