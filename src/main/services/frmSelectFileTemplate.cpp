// The template chooser: a one-column list of the registered templates of one kind, the create and
// cancel buttons. Closing from the title bar is a cancel.
#include "services/frmSelectFileTemplate.h"

#include "common/basMSComctlLib.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "services/mdlFileTemplate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dt {

// Shows one list of templates to pick from and keeps the outcome for the caller. LoadData has to
// fill the window before it is shown; each row carries its template's full path as a tag. create()
// copies the chosen row's path and accepts, while the cancel button, Escape and the close box all
// arrive at the rejected signal, which clears the outcome. The caller reads Edit() and
// FileTemplate() once the window has closed.
frmSelectFileTemplate::frmSelectFileTemplate(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectFileTemplate"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lstList = new QTreeWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    lstList->setRootIsDecorated(false);
    lstList->setColumnCount(1);
    lstList->setHeaderLabels({QStringLiteral("名前")});
    lstList->setFrameShape(QFrame::NoFrame);
    MakeListViewHeaderFlat(lstList);
    cmdOK = new QPushButton(QStringLiteral("作成(&C)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lstList, 1);
    layout->addLayout(buttons);
    setFixedSize(TwipsToPixelsX(6000), TwipsToPixelsY(4140));

    connect(cmdOK, &QPushButton::clicked, this, &frmSelectFileTemplate::create);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectFileTemplate::cancel);
    // The title bar's close box and Escape end the window as the cancel button does.
    connect(this, &QDialog::rejected, this, [this] {
        // Clears what an earlier create() left, so a window shown again and then cancelled does
        // not hand back the old path.
        edit_ = false;
        fileTemplate_.clear();
    });
    connect(lstList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdOK->isEnabled())
            create();
    });
    CenterFormInWorkArea(this, 2, 2.8);
}

std::int32_t frmSelectFileTemplate::LoadData(std::int32_t listType)
{
    const FileTemplateList shown = LoadFileTemplateList(listType);
    setWindowTitle(shown.caption);
    lblTitle->setText(shown.title);
    lstList->clear();
    for (const LabelTemplateInfo &record : shown.rows) {
        // The list as parent appends the row and owns it, so the clear() above deletes the rows of
        // an earlier load.
        auto *row = new QTreeWidgetItem(lstList, {record.name});
        SetItemTag(row, record.fullPath);
    }
    // Goes by the row count, not the selection, which is why create() still checks for a selected
    // row.
    cmdOK->setEnabled(lstList->topLevelItemCount() > 0);
    return 0;
}

void frmSelectFileTemplate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lstList->setColumnWidth(0, TwipsToPixelsX(GetListViewInnerWidth(lstList)));
}

void frmSelectFileTemplate::create()
{
    const QList<QTreeWidgetItem *> selected = lstList->selectedItems();
    if (selected.isEmpty())
        return;
    // Both results are set before accept(), so they are in place when the window ends; accept()
    // raises no rejected signal that would clear them.
    edit_ = true;
    fileTemplate_ = ItemTag(selected.first());
    accept();
}

void frmSelectFileTemplate::cancel()
{
    reject();
}

} // namespace dt
