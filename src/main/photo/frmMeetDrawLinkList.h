// The drawings linked to a meeting record (関連資料/図面ファイル名): adding through the drawing
// picker, removing, opening a drawing's file. The list is kept in memory and stored, in one
// transaction, only when the user presses OK.
#pragma once

#include "categories/mdlRuleMeet.h"
#include "common/CString.h"

#include <QDialog>
#include <cstdint>

class QPushButton;
class QTreeWidget;

namespace dt::photo {

class frmMeetDrawLinkList : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeetDrawLinkList(QWidget *parent = nullptr);
    // Cancel and the close box: hidden, nothing kept.
    void reject() override;

    bool Edit() const { return edit_; }
    std::int32_t MeetID() const { return meetId_; }
    // Loads the record's links and fills the list.
    void setMeetID(std::int32_t meetid);
    const CString &LinkKeys() const { return links_; }

    QTreeWidget *list() const { return list_; }
    QPushButton *button(const QString &name) const; // "add", "delete", "show", "ok", "cancel"
    void AddDrawing();    // 追加(&A)...
    void RemoveDrawing(); // 削除(&D)...
    void ShowDrawing();   // 表示(&P)...
    void Ok();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void setButtons();

    bool edit_ = false;
    std::int32_t meetId_ = 0;
    CString links_;
    ShownDrawLinks shown_; // the record and the drawings as this dialog showed them
    QTreeWidget *list_ = nullptr;
    QPushButton *cmdAdd_ = nullptr;
    QPushButton *cmdDelete_ = nullptr;
    QPushButton *cmdShow_ = nullptr;
    QPushButton *cmdOk_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt::photo
