// The links are stored only on OK, through the meeting module, which replaces the record's rows
// of tMEET_REFERRER_DRAW in one transaction; a save that fails keeps the stored links and this
// dialog open with what the user chose. One refused because another program changed the record or
// a drawing shown here closes the dialog: what it shows is stale.
#include "photo/frmMeetDrawLinkList.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "photo/PhotoDialogSupport.h"
#include "photo/frmMeetDrawLinkSelect.h"
#include "platform/ui/MessageSeam.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt::photo {

frmMeetDrawLinkList::frmMeetDrawLinkList(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("関連資料/図面ファイル名"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *label = new QLabel(QStringLiteral("関連図面一覧(&L):"), this);
    list_ = new QTreeWidget(this);
    SetUpDrawingList(list_);
    label->setBuddy(list_);
    left->addWidget(label);
    left->addWidget(list_);
    layout->addLayout(left, 1);
    auto *buttons = new QVBoxLayout;
    cmdAdd_ = new QPushButton(QStringLiteral("追加(&A)..."), this);
    cmdDelete_ = new QPushButton(QStringLiteral("削除(&D)..."), this);
    cmdShow_ = new QPushButton(QStringLiteral("表示(&P)..."), this);
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *b : {cmdAdd_, cmdDelete_, cmdShow_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    // QDialog makes its push buttons auto-default, and Enter would then click one of them. Enter
    // belongs to the list here, where eventFilter uses it to show the drawing.
    for (QPushButton *b : {cmdAdd_, cmdDelete_, cmdShow_, cmdOk_, cmdCancel_})
        b->setAutoDefault(false);
    layout->addLayout(buttons);

    connect(cmdAdd_, &QPushButton::clicked, this, &frmMeetDrawLinkList::AddDrawing);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMeetDrawLinkList::RemoveDrawing);
    connect(cmdShow_, &QPushButton::clicked, this, &frmMeetDrawLinkList::ShowDrawing);
    connect(cmdOk_, &QPushButton::clicked, this, &frmMeetDrawLinkList::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMeetDrawLinkList::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &frmMeetDrawLinkList::setButtons);
    // A double click follows the same condition as the button, so it cannot show a drawing while
    // the button is disabled or hidden.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdShow_->isEnabled() && cmdShow_->isVisible())
            ShowDrawing();
    });
    // The filter sees the list's keys before the tree widget does, which would otherwise handle
    // Enter itself.
    list_->installEventFilter(this);
    setButtons();
    CenterFormInWorkArea(this, 2, 2.8);
}

// The buttons by a fixed name; an unknown name gives nullptr.
QPushButton *frmMeetDrawLinkList::button(const QString &name) const
{
    if (name == QLatin1String("add"))
        return cmdAdd_;
    if (name == QLatin1String("delete"))
        return cmdDelete_;
    if (name == QLatin1String("show"))
        return cmdShow_;
    if (name == QLatin1String("ok"))
        return cmdOk_;
    return name == QLatin1String("cancel") ? cmdCancel_ : nullptr;
}

// Starts the dialog for a record and must come before it is shown. shown_ holds what the save
// later checks against the stored state, and links_ is the working copy that Add and Delete
// change; neither is written to the project before OK.
void frmMeetDrawLinkList::setMeetID(std::int32_t meetid)
{
    meetId_ = meetid;
    shown_ = ShownMeetForLinks(meetid);
    links_ = GetMeetDrawLinks(meetid).value_or(CString());
    fill();
}

// Rebuilds the whole list from links_. Since keys without a drawing get no row, a row's index can
// differ from its position in links_; rows are therefore matched by link key, not by index.
void frmMeetDrawLinkList::fill()
{
    list_->clear();
    // A key whose drawing is gone is not shown but stays in the list and is stored again.
    // A drawing is noted as first shown: the save checks that its key still names that drawing.
    for (int i = 1; i <= links_.Count(); ++i)
        if (const auto row = ReadLinkedDrawing(links_.Item(i))) {
            AddDrawingItem(list_, *row);
            // try_emplace leaves an earlier note alone. Every Add and Delete fills the list again,
            // and renewing the note each time would hide a change made to the drawing since it was
            // first shown.
            shown_.drawings.try_emplace(row->linkKey, row->name, row->fileName);
        }
    setButtons();
}

void frmMeetDrawLinkList::setButtons()
{
    const QTreeWidgetItem *item = list_->currentItem();
    // A tree can have a current item that is not selected, so both are tested, here and in the
    // actions.
    const bool selected = item && item->isSelected();
    cmdDelete_->setEnabled(selected);
    cmdShow_->setEnabled(selected);
}

void frmMeetDrawLinkList::AddDrawing()
{
    frmMeetDrawLinkSelect picker(this);
    // The picker opens 300 twips right of and below this window's corner, which is 20 pixels at 96
    // dpi, so this dialog's caption stays in sight.
    const QPoint corner = frameGeometry().topLeft();
    picker.move(corner + QPoint(TwipsToPixelsX(300), TwipsToPixelsY(300)));
    RunModal(&picker);
    if (!picker.Edit())
        return;
    const int before = links_.Count();
    const QString key = MakeDrawLinkKey(picker.SelZumenType(), picker.SelZumenID());
    links_.Add(key);
    // The list does not take a key it already holds, so an unchanged count means the drawing was
    // linked before and nothing needs redrawing.
    if (links_.Count() != before) {
        // The note is replaced here because the user has just chosen the drawing by the name and
        // file in the picker; an older note may remain from a link removed earlier. It must be set
        // before fill(), whose try_emplace then keeps it.
        shown_.drawings.insert_or_assign(key, std::pair(picker.SelZumenName(), picker.SelFileName()));
        fill();
    }
}

void frmMeetDrawLinkList::RemoveDrawing()
{
    QTreeWidgetItem *item = list_->currentItem();
    if (!item || !item->isSelected())
        return;
    // The key is read from the item first, as fill() clears the list and deletes the item. The
    // drawing's note in shown_ stays, and the stored links do not change until OK.
    links_.Remove(DrawingItemLinkKey(item));
    fill();
}

void frmMeetDrawLinkList::ShowDrawing()
{
    QTreeWidgetItem *item = list_->currentItem();
    if (item && item->isSelected())
        OpenDrawingItemFile(item, this);
}

void frmMeetDrawLinkList::Ok()
{
    // Only a stored result sets edit_, which the grid reads after the dialog closes to decide
    // whether to renew its cell. Hiding the dialog ends its modal loop, so the failed case, which
    // does not hide it, leaves the user's choices in place.
    switch (SaveShownMeetDrawLinks(ui::Seam(), shown_, links_)) {
    case DrawLinksSave::Saved:
        edit_ = true;
        hide();
        return;
    case DrawLinksSave::Changed:
        // The user has been told; what this dialog shows is no longer the project's.
        edit_ = false;
        hide();
        return;
    case DrawLinksSave::Failed:
        WarnInDialog(this, QStringLiteral("関連図面を保存できませんでした。登録されていた関連図面はそのまま残っています。"
                                          "[キャンセル] で閉じてから、打合せ簿を選択し直して、もう一度操作して下さい。"));
        return;
    }
}

// Cancel, Escape and the window's close box all arrive here. There is nothing to undo, because the
// changes were made to links_ alone.
void frmMeetDrawLinkList::reject()
{
    edit_ = false;
    hide();
}

bool frmMeetDrawLinkList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys pressed with Shift go on to the normal handling.
        if (!(key->modifiers() & Qt::ShiftModifier)) {
            if (key->key() == Qt::Key_Delete) {
                if (cmdDelete_->isEnabled() && cmdDelete_->isVisible())
                    RemoveDrawing();
                // The key is consumed even when the button is disabled, so it does not travel on
                // to the tree or the dialog; the same holds for Enter below.
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (cmdShow_->isEnabled() && cmdShow_->isVisible())
                    ShowDrawing();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::photo
