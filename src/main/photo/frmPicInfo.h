// The photo information viewer (写真情報): one photo of photo.dt with every attribute, its
// reference drawings on tabs, zoom and fit, and steps through the photo list its opener hands it.
// It opens photo.dt read-only and writes nothing but its own layout to the settings.
#pragma once

#include "common/CString.h"
#include "exchange/CPicInfo2.h"
#include "photo/frmPicInfoModel.h"
#include "platform/dao/Dao.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::photo {

class PictureDisplay;

class frmPicInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmPicInfo(QWidget *parent = nullptr);
    // Escape and the close box: the user's close.
    void reject() override;
    ~frmPicInfo() override;

    // The opening form; the add tool is offered only when it is the photo picker.
    QWidget *OwnerForm() const { return ownerForm_; }
    void setOwnerForm(QWidget *owner);
    // The photo ids to browse; the viewer works on the caller's list (no copy).
    CString *StockKeys() const { return stockKeys_; }
    void setStockKeys(CString *keys);
    int PicInfoKey() const { return picInfoKey_; }
    // Shows the photo at that 1-based position.
    void setPicInfoKey(int position);
    bool PicAdd() const { return picAdd_; }
    QString DataFileName() const { return dataFileName_; }
    void setDataFileName(const QString &path);

    // The tools by their keys ("IDM_MOVE_NEXT" …), and what the window shows, for its opener and tests.
    QAction *tool(const QString &key) const;
    const CPicInfo2 &Record() const { return *record_; }
    QString StatusText() const;
    QString NoteText() const;
    QTabBar *tabs() const { return tabs_; }
    PictureDisplay *display() const { return display_; }
    QTreeWidget *photoList() const { return photoList_; }
    QTableWidget *drawingList() const { return drawingList_; }
    // The value shown in row `row` (0 … 28) of the photo list.
    QString PhotoListValue(int row) const;
    double ZoomFactor() const { return zoom_; }
    int SplitterPosition() const; // twips
    // A move tool's step (also when it leaves the position as it is): shows the photo, says Move.
    void Step(MoveTool tool);
    // The user's close: clears the display, saves the layout, hides (as the close box does).
    void CloseByUser();

signals:
    void Move(int position);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTools();
    void buildLists();
    void restoreLayout();
    void saveLayout();
    void placeSplitter(double twips);
    void showPhoto();
    void fillPhotoList();
    void refreshWindow();
    void showTab();
    void clearDisplay();
    void showPicture();
    void zoomBy(double factor);

    QWidget *ownerForm_ = nullptr;
    CString ownKeys_;
    CString *stockKeys_ = &ownKeys_;
    int picInfoKey_ = 0;
    bool picAdd_ = false;
    QString dataFileName_;
    dao::DatabasePtr db_;
    std::unique_ptr<CPicInfo2> record_;
    double zoom_ = 1.0;
    double lastWidth_ = 0; // twips, for the splitter on resize
    bool loading_ = false;

    QToolBar *leftTools_ = nullptr;
    QToolBar *rightTools_ = nullptr;
    QHash<QString, QAction *> tools_;
    QTabBar *tabs_ = nullptr;
    PictureDisplay *display_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QStackedWidget *rightPane_ = nullptr;
    QTreeWidget *photoList_ = nullptr;
    std::vector<QTreeWidgetItem *> rows_; // the 29 rows in list order
    QTableWidget *drawingList_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *note_ = nullptr;
};

} // namespace dt::photo
