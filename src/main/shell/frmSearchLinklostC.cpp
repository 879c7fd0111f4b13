// The broken-link list window. Its rows come from BrokenLinkRows; each keeps the category key it
// jumps to, and the jump hands the row's number on as the record's id.
#include "shell/frmSearchLinklostC.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "shell/mdlLinkSearch.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace dt {

namespace {

// Lists broken links and turns the chosen row into a Jump signal. setLists keeps a copy of the
// search results and rebuilds the rows from it, hiding each row's category key under this role in
// column 0. The button and the double click both go through cmdJump_Click, which reads that key
// and the number back from the row. The child widgets are in no layout: resizeEvent places them,
// with distances given in twips.
constexpr int kKeyRole = Qt::UserRole + 1;

// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and a width of 1500 comes to 100
// pixels.
int Px(double twips) { return TwipsToPixelsX(twips); }
int Py(double twips) { return TwipsToPixelsY(twips); }

QToolButton *NewButton(QWidget *parent, const QString &text, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmSearchLinklostC::frmSearchLinklostC(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearchLinklostC"));
    setWindowTitle(QStringLiteral("リンク切れファイル一覧"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    cmdClose_ = NewButton(this, QStringLiteral("閉じる"), "cmdClose");
    cmdClose_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdJump_ = NewButton(this, QStringLiteral("ジャンプ"), "cmdJump");
    cmdJump_->setToolTip(QStringLiteral("選択しているファイルの場所にジャンプします"));

    lvwList_ = new QTreeWidget(this);
    lvwList_->setObjectName(QStringLiteral("lvwList"));
    lvwList_->setRootIsDecorated(false);
    lvwList_->setUniformRowHeights(true);
    lvwList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList_->setAllColumnsShowFocus(true);
    lvwList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwList_->setFrameShape(QFrame::NoFrame);
    lvwList_->setToolTip(QStringLiteral("ファイル名をダブルクリックすると該当箇所にジャンプします"));
    lvwList_->setHeaderLabels({QStringLiteral("種類"), QStringLiteral("No"), QStringLiteral("名称"), QStringLiteral("ファイル名")});
    // In the order of the header labels above; a new column needs an entry here and a higher loop
    // limit.
    const int widths[] = {1500, 630, 2580, 2460};
    for (int i = 0; i < 4; ++i)
        lvwList_->header()->resizeSection(i, Px(widths[i]));

    lblNote_ = new QLabel(QStringLiteral("標題やオリジナルファイル情報に関連付けられたファイルが見つからないデータの一覧です。"), this);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    sbrStatus_ = new QStatusBar(this);

    connect(cmdClose_, &QToolButton::clicked, this, &frmSearchLinklostC::cmdClose_Click);
    connect(cmdJump_, &QToolButton::clicked, this, &frmSearchLinklostC::cmdJump_Click);
    connect(lvwList_, &QTreeWidget::itemDoubleClicked, this, &frmSearchLinklostC::rowDoubleClicked);

    // Stays behind the creation of the child widgets, because resizeEvent uses their pointers
    // without a check.
    resize(Px(7700), Py(4800));
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmSearchLinklostC::setLists(const SearchResults &lists, int indexRule)
{
    lists_ = lists;
    // Deletes the old rows and the selection with them, so a jump does nothing until the user
    // selects a row of the new list.
    lvwList_->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const BrokenLinkRow &r : BrokenLinkRows(lists_, indexRule)) {
        // Constructing the item with the tree as parent appends it and gives the tree ownership,
        // so it is not deleted here.
        auto *row = new QTreeWidgetItem(lvwList_, {r.kind, r.number, r.name, r.fileName});
        row->setIcon(0, icon);
        row->setData(0, kKeyRole, r.categoryKey);
    }
    sbrStatus_->showMessage(QStringLiteral("%1 件").arg(lists_.Count()));
}

void frmSearchLinklostC::cmdJump_Click()
{
    QTreeWidgetItem *row = lvwList_->currentItem();
    // The current item can be unselected, for instance after a Ctrl+click on it, so both are
    // checked before jumping.
    if (!row || !row->isSelected())
        return;
    // Column 1 is the "No" column filled by setLists; moving the columns means changing this index
    // too. The name argument is left empty.
    emit Jump(row->data(0, kKeyRole).toString(), row->text(1), QString());
}

// cmdJump_Click works on the list's current item and not on the row passed in, so the two have to
// be the same before it is called.
void frmSearchLinklostC::rowDoubleClicked(QTreeWidgetItem *row)
{
    // Only a row: a double click on the empty part of the list jumps nowhere.
    if (row && row == lvwList_->currentItem())
        cmdJump_Click();
}

void frmSearchLinklostC::cmdClose_Click()
{
    hide();
    // Sent after hiding, so a directly connected slot already finds the window hidden.
    emit HideForm();
}

void frmSearchLinklostC::closeEvent(QCloseEvent *event)
{
    // Without this the window system's close request would be accepted; here it ends as the same
    // hide and signal as the button.
    event->ignore();
    cmdClose_Click();
}

void frmSearchLinklostC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int statusHeight = sbrStatus_->sizeHint().height();
    const int w = width();
    // The height above the status bar; the list and the note are measured from it.
    const int h = height() - statusHeight;
    cmdClose_->setGeometry(Px(135), Py(120), Px(990), cmdClose_->sizeHint().height());
    // Starts where the close button ends: 135 + 990 = 1125.
    cmdJump_->setGeometry(Px(1125), Py(120), Px(1095), cmdJump_->sizeHint().height());
    // At 96 dpi, with h at 300 pixels, the list starts at 31 and is 300 - 72 = 228 high, ending at
    // 259; the note starts at 300 - 34 = 266. The limits to 0 keep a very small window from giving
    // negative sizes.
    lvwList_->setGeometry(Px(135), Py(465), std::max(0, w - Px(270)), std::max(0, h - Py(1080)));
    lblNote_->setGeometry(Px(135), std::max(0, h - Py(510)), std::max(0, w - Px(360)), lblNote_->sizeHint().height());
    sbrStatus_->setGeometry(0, height() - statusHeight, w, statusHeight);
}

} // namespace dt
