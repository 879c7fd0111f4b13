// The drawing picker (図面選択): every ordering and completion drawing of the project in one list,
// the chosen one returned by its type and id. Also the list layout both drawing-link dialogs share.
#pragma once

#include "photo/MeetLinkRules.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::photo {

// The five columns (種類, No, 図面名, 図面ファイル名, オリジナルファイル名) in report style.
void SetUpDrawingList(QTreeWidget *list);
// An item keyed "K" + link key with the drawing icon and the five texts.
QTreeWidgetItem *AddDrawingItem(QTreeWidget *list, const DrawingLinkRow &row);
// The link key of an item (its key without the leading "K").
QString DrawingItemLinkKey(const QTreeWidgetItem *item);
// Opens the item's drawing file with its registered program; nothing when the file is not there.
void OpenDrawingItemFile(const QTreeWidgetItem *item, QWidget *owner);

class frmMeetDrawLinkSelect : public QDialog
{
    Q_OBJECT

public:
    explicit frmMeetDrawLinkSelect(QWidget *parent = nullptr);
    // Cancel and the close box: hidden, nothing kept.
    void reject() override;

    bool Edit() const { return edit_; }
    std::int32_t SelZumenType() const { return selZumenType_; }
    std::int32_t SelZumenID() const { return selZumenId_; }
    // The chosen drawing's name and file as its row showed them.
    const QString &SelZumenName() const { return selName_; }
    const QString &SelFileName() const { return selFileName_; }

    QTreeWidget *list() const { return list_; }
    QPushButton *selectButton() const { return cmdSelect_; }
    void Choose(); // 選択(&S)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool edit_ = false;
    std::int32_t selZumenType_ = 0;
    std::int32_t selZumenId_ = 0;
    QString selName_, selFileName_;
    QTreeWidget *list_ = nullptr;
    QPushButton *cmdSelect_ = nullptr;
};

} // namespace dt::photo
