// The photos linked to a meeting record (関連資料/シリアル番号): their thumbnails three to a row,
// adding through the photo picker, removing, and the viewer on the listed photos. The list lives in
// memory only: the caller puts the returned text into the grid cell, whose save stores the links.
#pragma once

#include "common/CString.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace dt::photo {

class ThumbnailModel;

class frmMeetPhotoLinkList : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeetPhotoLinkList(QWidget *parent = nullptr);
    // Cancel and the close box: hidden, nothing kept.
    void reject() override;
    ~frmMeetPhotoLinkList() override;

    bool Edit() const { return edit_; }
    // Read from the cell text (junk, zeros and repeats dropped); the grid is rebuilt.
    void setSerialNoString(const QString &text);
    // The listed numbers joined by ", ".
    QString SerialNoString() const;

    QTableView *grid() const { return grid_; }
    QPushButton *button(const QString &name) const; // "add", "delete", "info", "ok", "cancel"
    // The 1-based position of the current cell (0 when it holds no photo).
    int CurrentPosition() const;
    void setCurrentPosition(int position);
    // Files decoded for thumbnails so far (thumbnails are made only for cells that are painted).
    int ThumbnailsLoaded() const;

    void AddPhoto();      // 追加(&A)...
    void RemovePhoto();   // 削除(&D)...
    void ShowPhotoInfo(); // 写真情報(&P)...
    void Ok();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void setButtons();

    bool edit_ = false;
    CString serials_;
    QTableView *grid_ = nullptr;
    ThumbnailModel *model_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdInfo_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt::photo
