// The grid asks its model only for the cells it paints, and the model makes a thumbnail only
// then, through the bounded cache: a meeting that names thousands of photos opens at once.
#include "photo/frmMeetPhotoLinkList.h"

#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "database/mdlDTDB.h"
#include "photo/MeetLinkRules.h"
#include "photo/PhotoDialogSupport.h"
#include "photo/ThumbnailCache.h"
#include "photo/frmMeetPhotoLinkSelect.h"
#include "photo/frmPicInfo.h"
#include "photo/mdlPhotoDB.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace dt::photo {

// The listed numbers three to a cell row; a cell's thumbnail is made when it is first painted.
class ThumbnailModel : public QAbstractTableModel
{
public:
    // The list is held by reference and belongs to the dialog. An add or remove therefore changes
    // rowCount at once, without any signal to the view, and must be followed by the dialog's
    // rebuild(), which resets the model.
    ThumbnailModel(const CString &serials, QObject *parent) : QAbstractTableModel(parent), serials_(serials) {}

    void reset(const QString &picFolder)
    {
        // The reset makes the view count its rows again and also drops its current cell, which is
        // why rebuild() saves that cell first. The thumbnail cache is left as it is.
        beginResetModel();
        picFolder_ = picFolder;
        endResetModel();
    }
    void setBox(QSize box)
    {
        if (box == box_)
            return;
        box_ = box;
        // A new box size changes just the pictures, so only that role is announced. An empty table
        // has no corner cells to name, hence the row test.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, kThumbColumns - 1), {Qt::DecorationRole});
    }
    int loaded() const { return cache_.Loaded(); }
    int serialAt(const QModelIndex &index) const
    {
        // Positions count from 1 and 0 means no photo. With four photos, row 1 column 0 is
        // position 4, while columns 1 and 2 of that row lie past the end and give serial 0.
        const int position = index.isValid() ? PositionOfCell({index.row(), index.column()}, serials_.Count()) : 0;
        return position > 0 ? serials_.Item(position).toInt() : 0;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A partly filled row counts as a row: four photos need two. A valid parent gets 0 because
        // the table has no child levels.
        return parent.isValid() ? 0 : ThumbRowsFor(serials_.Count());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kThumbColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int serial = serialAt(index);
        // The unused cells at the end of the last row answer nothing for any role, so they are
        // painted blank.
        if (serial == 0)
            return {};
        switch (role) {
        case Qt::DisplayRole: return QString::number(serial);
        case Qt::UserRole: return serial;
        case Qt::DecorationRole: {
            // Without a folder or with an empty box there is nothing to decode. The cell then
            // shows its number alone, as it does when the thumbnail comes back null.
            if (picFolder_.isEmpty() || box_.isEmpty())
                return {};
            const QString path = ThumbnailPath(picFolder_, serial);
            const QImage image = cache_.Thumbnail(NativePath(path), box_);
            return image.isNull() ? QVariant() : QVariant::fromValue(image);
        }
        default: return {};
        }
    }

private:
    const CString &serials_;
    QString picFolder_;
    QSize box_;
    // Mutable because data() is const and yet fills the cache while the view paints.
    mutable ThumbnailCache cache_;
};

namespace {

// The picture centred, the number centred at the bottom; the current cell in the highlight colours
// while the grid has the focus, in the button-face colours without it.
class ThumbnailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QWidget *view = option.widget;
        // The cast holds as long as this delegate is installed on a QTableView, as the dialog
        // does. The current cell is compared here because the grid runs without selection, so the
        // option's selected state would not mark it.
        const bool current = view && static_cast<const QTableView *>(view)->currentIndex() == index;
        const bool focused = view && view->hasFocus();
        QColor back = option.palette.color(QPalette::Base), fore = option.palette.color(QPalette::Text);
        if (current) {
            back = option.palette.color(focused ? QPalette::Highlight : QPalette::Button);
            fore = option.palette.color(focused ? QPalette::HighlightedText : QPalette::ButtonText);
        }
        // The base class paint is not called, so the background has to be filled here before the
        // picture and the number go on top.
        painter->fillRect(option.rect, back);
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        const QString text = index.data(Qt::DisplayRole).toString();
        const int textHeight = option.fontMetrics.height();
        if (!image.isNull()) {
            // The bottom text line is kept free for the number. In a cell 100 pixels high with a
            // 15 pixel font the picture area is 85 high, and an image 60 high starts at 42 - 30 =
            // 12.
            const QRect area = option.rect.adjusted(0, 0, 0, -textHeight);
            const QPoint at(area.center().x() - image.width() / 2, area.center().y() - image.height() / 2);
            painter->drawImage(at, image);
        }
        painter->setPen(fore);
        painter->drawText(option.rect.adjusted(2, 0, -2, -2), int(Qt::AlignHCenter | Qt::AlignBottom), text);
    }
};

} // namespace

frmMeetPhotoLinkList::frmMeetPhotoLinkList(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("関連資料/シリアル番号"));

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("関連写真一覧(&L):"), this);
    left->addWidget(label);
    grid_ = new QTableView(this);
    // The model gets a reference to the serials_ member, not a copy. Later changes must alter that
    // same object, as setSerialNoString does by assigning to it.
    model_ = new ThumbnailModel(serials_, grid_);
    grid_->setModel(model_);
    grid_->setItemDelegate(new ThumbnailDelegate(grid_));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // There is no selection to follow: the current cell alone says which photo the buttons act on.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFixedSize(TwipsToPixelsX(6450), TwipsToPixelsY(4290));
    grid_->installEventFilter(this);
    label->setBuddy(grid_);
    left->addWidget(grid_);
    layout->addLayout(left);

    auto *buttons = new QVBoxLayout;
    cmdAdd_ = new QPushButton(QStringLiteral("追加(&A)..."), this);
    cmdDelete_ = new QPushButton(QStringLiteral("削除(&D)..."), this);
    cmdInfo_ = new QPushButton(QStringLiteral("写真情報(&P)..."), this);
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *b : {cmdAdd_, cmdDelete_, cmdInfo_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    for (QPushButton *b : {cmdAdd_, cmdDelete_, cmdInfo_, cmdOk_, cmdCancel_})
        b->setAutoDefault(false);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized. The cell sizes worked
    // out in rebuild() rely on the fixed grid.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmMeetPhotoLinkList::AddPhoto);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMeetPhotoLinkList::RemovePhoto);
    connect(cmdInfo_, &QPushButton::clicked, this, &frmMeetPhotoLinkList::ShowPhotoInfo);
    connect(cmdOk_, &QPushButton::clicked, this, &frmMeetPhotoLinkList::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMeetPhotoLinkList::reject);
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (cmdInfo_->isEnabled() && cmdInfo_->isVisible())
            ShowPhotoInfo();
    });
    // Connected after setModel, which gives the view a new selection model. The repaint is needed
    // because the delegate colours the current cell itself.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        setButtons();
        grid_->viewport()->update();
    });

    cmdDelete_->setEnabled(false);
    cmdInfo_->setEnabled(false);
    CenterFormInWorkArea(this, 2, 2.8);
    // Comes last because it needs the grid's size and, through setButtons, the finished buttons.
    rebuild();
}

frmMeetPhotoLinkList::~frmMeetPhotoLinkList() = default;

QPushButton *frmMeetPhotoLinkList::button(const QString &name) const
{
    if (name == QLatin1String("add"))
        return cmdAdd_;
    if (name == QLatin1String("delete"))
        return cmdDelete_;
    if (name == QLatin1String("info"))
        return cmdInfo_;
    if (name == QLatin1String("ok"))
        return cmdOk_;
    // An unknown name gives null, so the caller has to test the pointer.
    return name == QLatin1String("cancel") ? cmdCancel_ : nullptr;
}

void frmMeetPhotoLinkList::setSerialNoString(const QString &text)
{
    serials_ = ParseSerialList(text);
    rebuild();
}

QString frmMeetPhotoLinkList::SerialNoString() const { return JoinSerialList(serials_); }

int frmMeetPhotoLinkList::ThumbnailsLoaded() const { return model_->loaded(); }

void frmMeetPhotoLinkList::rebuild()
{
    // Taken before the reset, which clears the current cell.
    const QModelIndex before = grid_->currentIndex();
    model_->reset(GetPhotoPicFolder());
    // Part of the width is held back from the columns. At 96 dpi the grid is 430 by 286 pixels, so
    // a cell is (430 - 30) / 3 = 133 wide and (286 - 6) / 2 = 140 high. The lower limit of 1 keeps
    // the sizes positive.
    const int cellWidth = std::max((grid_->width() - TwipsToPixelsX(450)) / kThumbColumns, 1);
    const int cellHeight = std::max((grid_->height() - TwipsToPixelsY(90)) / 2, 1);
    for (int c = 0; c < kThumbColumns; ++c)
        grid_->setColumnWidth(c, cellWidth);
    grid_->verticalHeader()->setDefaultSectionSize(cellHeight);
    // The thumbnail is smaller than its cell and leaves room for the number. A cell of 133 by 140
    // with a 15 pixel font gives a box of 119 by 112 - 15 = 97.
    model_->setBox(QSize(int(cellWidth * 0.9), int(cellHeight * 0.8) - grid_->fontMetrics().height()));
    if (before.isValid())
        grid_->setCurrentIndex(model_->index(std::min(before.row(), model_->rowCount() - 1), before.column()));
    else if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    // Called outright because the current cell may not have changed, or there may be none, and
    // then no signal arrives.
    setButtons();
}

int frmMeetPhotoLinkList::CurrentPosition() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? PositionOfCell({current.row(), current.column()}, serials_.Count()) : 0;
}

void frmMeetPhotoLinkList::setCurrentPosition(int position)
{
    // Turns the 1-based position back into a cell: position 4 is row 1, column 0. Painting is held
    // off while the grid moves there, so it is redrawn once. The viewer's Move signal lands here
    // too and keeps the grid on the photo being viewed.
    const GridCell cell = CellOfPosition(position);
    grid_->setUpdatesEnabled(false);
    grid_->setCurrentIndex(model_->index(cell.row, cell.column));
    grid_->setUpdatesEnabled(true);
    setButtons();
}

void frmMeetPhotoLinkList::setButtons()
{
    // An unused cell in the last row can be current, so a valid index is not enough; the cell must
    // hold a serial.
    const bool onPhoto = model_->serialAt(grid_->currentIndex()) > 0;
    cmdDelete_->setEnabled(onPhoto);
    cmdInfo_->setEnabled(onPhoto);
}

void frmMeetPhotoLinkList::AddPhoto()
{
    PointerHourglass hourglass;
    frmMeetPhotoLinkSelect picker(this);
    picker.setDataFileName(GetPhotoDBPath());
    {
        // The inner scope gives the normal pointer back while the user works in the picker, and
        // the hourglass returns for the work that follows.
        PointerDefault pointer;
        RunModal(&picker);
    }
    if (!picker.Edit())
        return;
    const int before = serials_.Count();
    serials_.Add(QString::number(picker.SelSerialNo()));
    // The count tells whether the number was taken. If it did not grow, the list is unchanged and
    // the grid and its current cell stay as they are.
    if (serials_.Count() != before) {
        rebuild();
        // The new number was added at the end, so its position equals the count.
        setCurrentPosition(serials_.Count());
    }
}

void frmMeetPhotoLinkList::RemovePhoto()
{
    // The button state is the gate for direct calls as well, since the method is public.
    if (!cmdDelete_->isEnabled())
        return;
    const int serial = model_->serialAt(grid_->currentIndex());
    if (serial <= 0)
        return;
    PointerHourglass hourglass;
    // Removal goes by the number's text, not by position. The serial was read first because the
    // cell holds another photo, or none, once the list has changed.
    serials_.Remove(QString::number(serial));
    rebuild();
}

void frmMeetPhotoLinkList::ShowPhotoInfo()
{
    if (!cmdInfo_->isEnabled())
        return;
    const int position = CurrentPosition();
    if (position == 0)
        return;
    // Tested before the viewer is built, so a refusal leaves no viewer behind and the user sees
    // only the message.
    if (PhotoApplicationBusy()) {
        WarnInDialog(this, kPhotoAppBusyMessage);
        return;
    }
    PointerHourglass hourglass;
    frmPicInfo viewer(this);
    viewer.setOwnerForm(this);
    viewer.setDataFileName(GetPhotoDBPath());
    // The viewer gets a pointer to the live list and a 1-based position in it. The list must not
    // change while the viewer is up, and the modal run keeps the user away from Add and Delete.
    viewer.setStockKeys(&serials_);
    viewer.setPicInfoKey(position);
    connect(&viewer, &frmPicInfo::Move, this, &frmMeetPhotoLinkList::setCurrentPosition);
    // Declared last and so destroyed first: the hourglass is back while the viewer is torn down.
    PointerDefault pointer;
    RunModal(&viewer);
}

void frmMeetPhotoLinkList::Ok()
{
    // Nothing is stored here. The caller sees Edit() and fetches the text with SerialNoString().
    edit_ = true;
    hide();
}

void frmMeetPhotoLinkList::reject()
{
    // Numbers added or removed so far stay in serials_. The caller drops them by not reading the
    // list when Edit() is false.
    edit_ = false;
    hide();
}

bool frmMeetPhotoLinkList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ShiftModifier)) {
            if (key->key() == Qt::Key_Delete) {
                // The same rule as for a click: a disabled button makes the key do nothing. The
                // key is still swallowed, so the table does not act on it.
                if (cmdDelete_->isEnabled() && cmdDelete_->isVisible())
                    RemovePhoto();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (cmdInfo_->isEnabled() && cmdInfo_->isVisible())
                    ShowPhotoInfo();
                return true;
            }
        }
    }
    // The current cell's colours depend on the focus, so both changes need a repaint. The event is
    // not consumed and the grid still handles it.
    if (watched == grid_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        grid_->viewport()->update();
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::photo
