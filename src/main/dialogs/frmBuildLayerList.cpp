// No record is kept of a layer list: a slot is registered exactly when its file is in the project
// folder, so the dialog reads the disk again after every change.
#include "dialogs/frmBuildLayerList.h"

#include "categories/CategoryRecords.h"
#include "categories/mdlBuildLayerList.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "dialogs/DialogSupport.h"
#include "platform/fs/FileOps.h"
#include "platform/ui/MessageSeam.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt {

namespace {

// Both slots run through the same functions: slot 0 is the list of the drawing files, slot 1 that
// of the original files, and "slot != 0" picks the path and name. The constructor builds one row
// of controls for each slot, and the clicks pass the slot number to the handlers. Delete and open
// test the file on disk at the click, and refresh derives the text, its colour and the enabled
// buttons from the disk again. Closing only hides the dialog, which keeps its controls for the
// next showing.
struct SlotTexts
{
    const char16_t *frame, *select, *remove, *open;
};
// The position in the table is the slot number. The access keys share one window with the template
// button (T) and the close button (C), so S, D, O and E, L, P must stay distinct from those and
// from each other.
constexpr SlotTexts kSlots[2] = {
    {u"◎図面ファイルのレイヤリスト", u"選択(&S)", u"削除(&D)", u"開く(&O)"},
    {u"◎図面オリジナルファイルのレイヤリスト", u"選択(&E)", u"削除(&L)", u"開く(&P)"},
};

} // namespace

LayerListSlot ReadLayerListSlot(int slot)
{
    const QString path = GetLayerListFilePath(slot != 0);
    if (FileExists(path))
        return {true, GetFileNamePart(path)};
    return {false, QStringLiteral("(未登録)")};
}

bool RegisterLayerListFile(int slot, const QString &source)
{
    // The folder has to exist before the copy; when it cannot be made, nothing is copied.
    if (!CreateFolderPath(GetLayerListFolder()))
        return false;
    // The source's own name is dropped, since a slot is recognised only by its fixed file name.
    // This function does not ask before replacing a file; cmdSelect_Click does that first.
    return fs::CopyFileOver(NativePath(source), NativePath(GetLayerListFilePath(slot != 0)));
}

QString LayerListTemplateName(int photoRule)
{
    return photoRule == 8 ? QStringLiteral("LyrLstBF.xlt") : QStringLiteral("LyrLstB.xlt");
}

frmBuildLayerList::frmBuildLayerList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuildLayerList"));
    setWindowTitle(QStringLiteral("レイヤリスト"));
    auto *outer = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto *frame = new QGroupBox(QString::fromUtf16(kSlots[i].frame), this);
        auto *row = new QHBoxLayout(frame);
        txt_[std::size_t(i)] = new QLineEdit(frame);
        txt_[std::size_t(i)]->setReadOnly(true);
        txt_[std::size_t(i)]->setMaxLength(254);
        select_[std::size_t(i)] = new QPushButton(QString::fromUtf16(kSlots[i].select), frame);
        delete_[std::size_t(i)] = new QPushButton(QString::fromUtf16(kSlots[i].remove), frame);
        open_[std::size_t(i)] = new QPushButton(QString::fromUtf16(kSlots[i].open), frame);
        row->addWidget(txt_[std::size_t(i)], 1);
        for (QPushButton *b : {select_[std::size_t(i)], delete_[std::size_t(i)], open_[std::size_t(i)]}) {
            // Qt makes push buttons in a dialog auto-default, so Enter could press one of them.
            // With this off here and on the template button, the close button is the one left for
            // Enter.
            b->setAutoDefault(false);
            row->addWidget(b);
        }
        // The slot number is captured by value; a reference would point to a loop variable that is
        // gone when the click comes.
        connect(select_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelect_Click(i); });
        connect(delete_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
        connect(open_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOpen_Click(i); });
        outer->addWidget(frame);
    }
    auto *buttons = new QHBoxLayout;
    auto *cmdTemplate = new QPushButton(QStringLiteral("レイヤリストのテンプレートファイルを開く(&T)"), this);
    auto *cmdClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdTemplate->setAutoDefault(false);
    buttons->addWidget(cmdTemplate);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    connect(cmdTemplate, &QPushButton::clicked, this, &frmBuildLayerList::cmdTemplate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
    MakeFixedDialog(this);
    // Runs after the loop because refresh uses the text box and the buttons of the slot.
    refresh(0);
    refresh(1);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmBuildLayerList::refresh(int slot)
{
    const LayerListSlot s = ReadLayerListSlot(slot);
    QLineEdit *t = txt_[std::size_t(slot)];
    t->setText(s.text);
    QPalette p = t->palette();
    // The colours come from the dialog's palette, not from the box's own, which an earlier refresh
    // has already changed. The text for an unregistered slot is greyed, so it does not look like a
    // file name.
    p.setColor(QPalette::Text, s.registered ? palette().color(QPalette::WindowText) : palette().color(QPalette::Disabled, QPalette::Text));
    t->setPalette(p);
    // Select is left enabled in both states, as it is the way to fill an empty slot.
    delete_[std::size_t(slot)]->setEnabled(s.registered);
    open_[std::size_t(slot)]->setEnabled(s.registered);
}

void frmBuildLayerList::notFound(const QString &text)
{
    ui::MsgBox(text, GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
}

void frmBuildLayerList::cmdSelect_Click(int slot)
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.fileName = GetLayerListFileName(slot != 0);
    request.filter = QStringLiteral("PDF ファイル (*.pdf);;すべてのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(this, request);
    if (chosen.isEmpty())
        return;
    // The question comes only after a file was chosen and only when the slot is taken; any answer
    // but OK leaves the registered file alone.
    if (ReadLayerListSlot(slot).registered &&
        ui::MsgBox(QStringLiteral("登録されているファイルを上書きしてもよろしいですか？"), windowTitle(), ui::Icon::Warning,
                   ui::Buttons::OkCancel, 0, this) != ui::Answer::Ok)
        return;
    RegisterLayerListFile(slot, chosen.first());
    refresh(slot);
}

void frmBuildLayerList::cmdDelete_Click(int slot)
{
    const QString path = GetLayerListFilePath(slot != 0);
    // The button was enabled by the last refresh, and the file may have gone since, so it is
    // looked for again before the question.
    if (!FileExists(path)) {
        notFound(QStringLiteral("ファイル '") + GetLayerListFileName(slot != 0) + QStringLiteral("' が見つかりません。"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("登録されているファイルを削除してもよろしいですか？"), windowTitle(), ui::Icon::Warning,
                   ui::Buttons::OkCancel, 0, this) != ui::Answer::Ok)
        return;
    ui::SeamFeedback overThis(this);
    RecycleFiles(overThis, {path});
    // The slot is read from the disk, not assumed empty: if the file is still there, it stays
    // shown as registered.
    refresh(slot);
}

void frmBuildLayerList::cmdOpen_Click(int slot)
{
    const QString path = GetLayerListFilePath(slot != 0);
    if (FileExists(path))
        OpenDialogFile(path, this);
    else
        notFound(QStringLiteral("ファイル '") + GetLayerListFileName(slot != 0) + QStringLiteral("' が見つかりません。"));
}

void frmBuildLayerList::cmdTemplate_Click()
{
    // The photo rule is read at each click, so a change made while the dialog exists is followed.
    const QString name = LayerListTemplateName(GetPhotoRule());
    const QString path = GetAppPath() + QStringLiteral("\\Doc\\") + name;
    if (FileExists(path))
        OpenDialogFile(path, this);
    else
        notFound(QStringLiteral("テンプレートファイル '") + name + QStringLiteral("' が見つかりません。"));
}

void frmBuildLayerList::closeEvent(QCloseEvent *event)
{
    // QDialog's own closeEvent would call reject, which here opens the template; ignoring the
    // event and hiding keeps the window's close button to closing.
    event->ignore();
    hide();
}

// Escape runs the template button, as the dialog's cancel button.
void frmBuildLayerList::reject() { cmdTemplate_Click(); }

} // namespace dt
