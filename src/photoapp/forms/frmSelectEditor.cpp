// The rows carry their full paths in their tags; the window only shows and reads them.
#include "photoapp/forms/frmSelectEditor.h"

#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "photoapp/launcher/mdlPhotoApps.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt::photoapp {

// Builds a fixed-size dialog that offers each candidate path as a row and leaves the answer in its
// widgets and in edit_. The caller runs exec, checks Edit first, and only then reads AppExe and
// DefaultValue; closing merely hides the window, so these still work afterwards. OK and a double
// click end in the same handler, which sets edit_, while Cancel goes through reject, which clears
// it.
frmSelectEditor::frmSelectEditor(const QStringList &candidates, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectEditor"));
    setWindowTitle(QStringLiteral("アプリケーションの選択"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto *lblInfo1 = new QLabel(QStringLiteral("写真管理に使用するアプリケーションを選択して下さい。"), this);
    lvwAppList_ = new QTreeWidget(this);
    lvwAppList_->setObjectName(QStringLiteral("lvwAppList"));
    lvwAppList_->setHeaderHidden(true);
    lvwAppList_->setRootIsDecorated(false);
    lvwAppList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwAppList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwAppList_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString &path : candidates) {
        // The row shows only the display name, so two copies of one version in different folders
        // look alike; the tag is what tells them apart.
        auto *row = new QTreeWidgetItem(lvwAppList_, {PhotoAppDisplayName(path)});
        SetItemTag(row, path);
    }
    // The selection is made before itemSelectionChanged is connected, so the state of OK has to be
    // set by hand further down.
    if (lvwAppList_->topLevelItemCount() > 0)
        lvwAppList_->setCurrentItem(lvwAppList_->topLevelItem(0));
    chkDefaultValue_ = new QCheckBox(QStringLiteral("今後、この選択画面を表示しない(&I)"), this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdOK_->setEnabled(!lvwAppList_->selectedItems().isEmpty());
    auto *cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->addWidget(lblInfo1);
    right->addWidget(lvwAppList_, 1);
    right->addWidget(chkDefaultValue_);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    // The size in twips is a lower limit: at 1440 to the inch, 5970 is 398 pixels at 96 dots per
    // inch. Where fonts need more room, the size hint wins, and the result is then frozen.
    resize(QSize(TwipsToPixelsX(5970), TwipsToPixelsY(2805)).expandedTo(sizeHint()));
    setFixedSize(size());

    connect(lvwAppList_, &QTreeWidget::itemSelectionChanged, this,
            [this] { cmdOK_->setEnabled(!lvwAppList_->selectedItems().isEmpty()); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        // Must be set before done, which ends exec and lets the caller read Edit.
        edit_ = true;
        done(QDialog::Accepted);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectEditor::reject);
    connect(lvwAppList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Going through the button keeps one path for accepting, with the same condition that a
        // row is selected.
        if (cmdOK_->isEnabled())
            cmdOK_->click();
    });
    CenterFormInWorkArea(this, 2, 2.8);
}

QString frmSelectEditor::AppExe() const
{
    // chooseApplication takes an empty result as a cancelled choice.
    const QList<QTreeWidgetItem *> selected = lvwAppList_->selectedItems();
    return selected.isEmpty() ? QString() : ItemTag(selected.first());
}

bool frmSelectEditor::DefaultValue() const { return chkDefaultValue_->isChecked(); }

void frmSelectEditor::reject()
{
    // QDialog also calls reject for Escape and the window's close button, so these count as
    // Cancel.
    edit_ = false;
    done(QDialog::Rejected);
}

} // namespace dt::photoapp
