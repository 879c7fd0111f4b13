// The pages are plain Qt layouts in one stacked widget; every rule lives in the model, and after
// each user action the window shows the model again. The run happens inside the page change to the
// progress page; the window cannot be closed under the running driver.
#include "xmlxc/wizard/frmExportXML.h"

#include "common/mdlAppCommon.h"
#include "common/basFileIO.h"
#include "common/basShell.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/PlainToolTip.h"
#include "xmlxc/wizard/frmConfirm.h"
#include "xmlxc/wizard/frmConfirmIgnore.h"
#include "xmlxc/wizard/frmExportDivide.h"
#include "xmlxc/wizard/WizardButtons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

using Page = ExportWizardModel::Page;

// Runs the export wizard's window over model_. build makes the pages once and wires them; the
// handlers put a user's action into the model, and refresh copies the model to the widgets. onNext
// and onBack leave the choice of page to the model, and onNext queues run when the progress page
// is reached. The export then reports through the callbacks set here, while running_ tells reject
// that closing must wait.
frmExportXML::frmExportXML(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ExportWizardModel::Caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(580, 400);
    model_.confirmDialog = [this](int type, const QString &message) { return frmConfirm::Ask(this, type, message); };
    model_.ignoreDialog = [this](const QString &message, int icon) { return frmConfirmIgnore::Ask(this, message, icon); };
    // progress_ is read when the callback runs, not when it is set, so the callbacks may be given
    // before build makes the bar and the labels.
    model_.showProgress = [this](int value) { progress_->setValue(value); };
    model_.showStatus = [this](const QString &a, const QString &b) {
        // An empty text leaves its label as it stands, so one line can change while the other
        // stays.
        if (!a.isEmpty())
            status1_->setText(a);
        if (!b.isEmpty())
            status2_->setText(b);
        // repaint draws at once. A queued update would wait until events are handled again, and
        // the export runs on this same thread.
        repaint();
    };
    opener_ = [this](const QString &folder) { OpenMadeFile(folder, QStringLiteral("提出データ"), ExportWizardModel::Caption, this); };
    // The widgets must exist before showPage, because refresh uses their pointers without testing
    // them.
    build();
    showPage(Page::Introduction);
}

// Puts a page's heading and optional subheading over its body. The layout makes the body a child
// of the page, and the stacked widget takes the page when build adds it, so nothing has to be
// deleted by hand.
QWidget *frmExportXML::headerPage(const QString &heading, const QString &subHeading, QWidget *body)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The heading is shown as rich text for the bold type, so angle brackets and ampersands in it
    // must be escaped to appear as themselves.
    auto *title = new QLabel(QStringLiteral("<b>") + heading.toHtmlEscaped() + QStringLiteral("</b>"));
    layout->addWidget(title);
    if (!subHeading.isEmpty()) {
        auto *sub = new QLabel(subHeading);
        sub->setWordWrap(true);
        layout->addWidget(sub);
    }
    layout->addWidget(body, 1);
    return page;
}

// Adds the pages in the order of the Page values, because refresh uses int(page) as the index in
// the stack. A page added or moved here needs the same change in the enum, or the window shows one
// page while the model stands on another.
void frmExportXML::build()
{
    pages_ = new QStackedWidget(this);
    auto wrapped = [](const QString &text) {
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        return label;
    };
    // The select-all and clear-all buttons under a page's kind boxes.
    const auto addSelectButtons = [this](QVBoxLayout *page, void (ExportWizardModel::*includeAll)(bool)) {
        // The page names its own model method through the member pointer: includeAll for the civil
        // kinds, includeAllBuilding for the building kinds.
        auto *buttons = new QHBoxLayout;
        auto *all = new QPushButton(QStringLiteral("すべて選択(&E)"));
        auto *none = new QPushButton(QStringLiteral("すべて解除(&R)"));
        buttons->addWidget(all);
        buttons->addWidget(none);
        buttons->addStretch();
        page->addLayout(buttons);
        // One handler serves both buttons, with true for all and false for none. The value is
        // copied into the lambda, since the pairs of the loop are gone by the time of a click.
        for (const auto &[button, on] : {std::pair{all, true}, std::pair{none, false}})
            connect(button, &QPushButton::clicked, this, [this, includeAll, on = on] {
                (model_.*includeAll)(on);
                refresh();
            });
    };

    // Introduction.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->addWidget(wrapped(QStringLiteral("このウィザードを使用して、工事完成図書電子納品要領(案)に準拠した提出用のデータを作成しましょう。")));
        l->addStretch();
        l->addWidget(wrapped(QStringLiteral("続行するには、[次へ] をクリックしてください。")));
        pages_->addWidget(headerPage(QStringLiteral("提出データ作成ウィザードを開始します"), QString(), body));
    }
    // Project.
    {
        const QString title = GetAppTitle();
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->addWidget(wrapped(QStringLiteral("提出する ") + title +
                             QStringLiteral(" データを選んでください。作成するデータが編集中でない場合は、[選択] をクリックして工事データを選んでください。")));
        // Both radio buttons become children of the same page body, so Qt keeps them exclusive:
        // checking one clears the other, and refresh needs to check only the chosen one.
        optCurrent_ = new QRadioButton(QStringLiteral("現在、編集中の工事データを選択する(&T)"));
        optChosen_ = new QRadioButton(QStringLiteral("提出する工事データを選択する(&U)"));
        l->addWidget(optCurrent_);
        l->addWidget(optChosen_);
        auto *row = new QHBoxLayout;
        projectFile_ = new QLineEdit;
        projectFile_->setReadOnly(true);
        chooseProject_ = new QPushButton(QStringLiteral("選択(&S)..."));
        row->addWidget(new QLabel(QStringLiteral("工事データ:")));
        row->addWidget(projectFile_, 1);
        row->addWidget(chooseProject_);
        l->addLayout(row);
        auto *info = new QGroupBox(QStringLiteral("工事情報"));
        auto *form = new QFormLayout(info);
        projectName_ = new QLabel;
        placeLabel_ = new QLabel(QStringLiteral("路線水系名:"));
        place_ = new QLabel;
        begin_ = new QLabel;
        end_ = new QLabel;
        // The project's own texts, as they are written.
        for (QLabel *value : {projectName_, place_, begin_, end_})
            value->setTextFormat(Qt::PlainText);
        form->addRow(QStringLiteral("工事名称:"), projectName_);
        form->addRow(placeLabel_, place_);
        auto *period = new QHBoxLayout;
        period->addWidget(new QLabel(QStringLiteral("開始日:")));
        period->addWidget(begin_);
        period->addWidget(new QLabel(QStringLiteral("終了日:")));
        period->addWidget(end_);
        period->addStretch();
        form->addRow(QStringLiteral("工      期"), period);
        l->addWidget(info);
        pages_->addWidget(headerPage(QStringLiteral("提出する工事データの選択"),
                                     QStringLiteral("どの ") + title + QStringLiteral(" データを提出するのか選んでください。"), body));
        // clicked is sent for the user's action but not for setChecked, so the refresh that
        // follows cannot call back into the model. The check boxes below rely on the same.
        connect(optCurrent_, &QRadioButton::clicked, this, [this] {
            model_.selectProjectOption(0);
            refresh();
        });
        connect(optChosen_, &QRadioButton::clicked, this, [this] {
            model_.selectProjectOption(1);
            refresh();
        });
        connect(chooseProject_, &QPushButton::clicked, this, [this] {
            ui::FileRequest request;
            request.kind = ui::FileRequest::Open;
            request.title = QStringLiteral("工事データの選択");
            request.filter = QStringLiteral("Dovetrace ファイル (index.dt)");
            const ui::FileAnswer answer = ui::answerer().file(this, request);
            // An empty answer leaves the model's project as it was; the refresh then shows the
            // same state again.
            if (!answer.isEmpty())
                model_.chooseProjectFile(answer.first());
            refresh();
        });
    }
    // Civil kinds.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->addWidget(wrapped(QStringLiteral("作成する提出データに含める管理項目の種類を選択してください。 ")));
        auto *grid = new QHBoxLayout;
        auto *left = new QVBoxLayout, *right = new QVBoxLayout;
        for (int i = 0; i < ExportWizardModel::KindCount; ++i) {
            // The box gets no caption here, for refresh writes kindCaption(i) each time.
            kindBoxes_[std::size_t(i)] = new QCheckBox;
            (i < 5 ? left : right)->addWidget(kindBoxes_[std::size_t(i)]);
            // The click goes to the model first and the boxes are then written from it. If the
            // model settles on another state than the clicked one, or changes other kinds too, the
            // window shows that.
            connect(kindBoxes_[std::size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
                model_.setKind(i, on);
                refresh();
            });
        }
        grid->addLayout(left);
        grid->addLayout(right);
        l->addLayout(grid);
        addSelectButtons(l, &ExportWizardModel::includeAll);
        styleSheet_ = new QCheckBox(QStringLiteral("提出データを見やすくするためのスタイルシートを含める(&Y)"));
        styleSheetEx_ = new QCheckBox(QStringLiteral("スタイルシートをより便利にするための拡張機能を含める(&Z)"));
        styleNote_ = new QLabel(QStringLiteral("※スタイルシートは平成16年6月以降の要領・基準(案)に含めることができます。"));
        l->addWidget(styleSheet_);
        l->addWidget(styleSheetEx_);
        l->addWidget(styleNote_);
        pages_->addWidget(headerPage(QStringLiteral("提出データに含める管理項目の種類を選択"),
                                     QStringLiteral("どの管理項目の提出データを作成するのか指定します。"), body));
        connect(styleSheet_, &QCheckBox::clicked, this, [this](bool on) {
            model_.setStyleSheet(on);
            refresh();
        });
        // No refresh is needed: the box already shows its new state, and the model holds the same
        // value for the next one.
        connect(styleSheetEx_, &QCheckBox::clicked, this, [this](bool on) { model_.styleSheetEx.checked = on; });
    }
    // Building kinds (the photo box is never shown).
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        auto *grid = new QHBoxLayout;
        auto *left = new QVBoxLayout, *right = new QVBoxLayout;
        for (int i = 0; i < int(buildingBoxes_.size()); ++i) {
            // These captions depend on the index alone and are set once, unlike those of the civil
            // kinds.
            buildingBoxes_[std::size_t(i)] = new QCheckBox(ExportWizardModel::buildingKindCaption(i));
            (i < 6 ? left : right)->addWidget(buildingBoxes_[std::size_t(i)]);
            connect(buildingBoxes_[std::size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
                model_.setBuildingKind(i, on);
                refresh();
            });
        }
        // The stretch keeps the boxes of the right column at the top when the left column is
        // taller.
        right->addStretch();
        grid->addLayout(left);
        grid->addLayout(right);
        l->addLayout(grid);
        addSelectButtons(l, &ExportWizardModel::includeAllBuilding);
        l->addStretch();
        pages_->addWidget(headerPage(QStringLiteral("提出データに含める管理項目の種類を選択"),
                                     QStringLiteral("どの管理項目の提出データを作成するのか指定します。"), body));
    }
    // Save target.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        // A line may break after a hyphen; the word joiner (drawn as nothing) keeps "CD-R" whole.
        l->addWidget(wrapped(QStringLiteral("提出データの保存先を指定して下さい。保存先のドライブまたはフォルダは空である必要があります。"
                                            "CD-\u2060R メディアなど直接保存できないメディアで提出する場合には、保存先にハードディスク ドライブを指定してください。"
                                            "データを分割して保存することが可能です。")));
        auto *row = new QHBoxLayout;
        saveTo_ = new QLineEdit;
        auto *choose = new QPushButton(QStringLiteral("選択(&S)..."));
        auto *label = new QLabel(QStringLiteral("保存先(&T):"));
        // A label's Alt key needs a buddy to act on: with it, Alt+T moves the focus to the target
        // box.
        label->setBuddy(saveTo_);
        row->addWidget(label);
        row->addWidget(saveTo_, 1);
        row->addWidget(choose);
        l->addLayout(row);
        auto *media = new QGroupBox(QStringLiteral("メディア情報"));
        auto *form = new QFormLayout(media);
        mediaType_ = new QLabel;
        freeSpace_ = new QLabel;
        needed_ = new QLabel;
        mediaInfo_ = new QLineEdit;
        mediaInfoLabel_ = new QLabel(QStringLiteral("媒体情報予備(&R):"));
        mediaInfoLabel_->setBuddy(mediaInfo_);
        form->addRow(QStringLiteral("メディアの種類:"), mediaType_);
        form->addRow(QStringLiteral("空き容量:"), freeSpace_);
        form->addRow(QStringLiteral("必要な容量:"), needed_);
        form->addRow(mediaInfoLabel_, mediaInfo_);
        l->addWidget(media);
        photo04_ = new QCheckBox(QStringLiteral("PHOTO04.DTDファイルで出力する(&D)"));
        l->addWidget(photo04_);
        // A panel that reads like a note and opens the notice on a click.
        photo04Notice_ = new QPushButton(QStringLiteral("※（お読みください）PHOTO04.DTDファイルの出力について"));
        photo04Notice_->setObjectName(QStringLiteral("pnlInfoPhoto04DTD"));
        photo04Notice_->setFlat(true);
        photo04Notice_->setCursor(Qt::PointingHandCursor);
        photo04Notice_->setStyleSheet(QStringLiteral("text-align: left; color: palette(link);"));
        l->addWidget(photo04Notice_, 0, Qt::AlignLeft);
        pages_->addWidget(headerPage(QStringLiteral("提出データの保存先の選択"),
                                     QStringLiteral("作成したデータをどこへ保存するか選んでください。"), body));
        // textEdited is sent for typing but not for setText, so refresh can write this box without
        // starting the handler again.
        connect(saveTo_, &QLineEdit::textEdited, this, [this](const QString &text) {
            model_.saveToText = text;
            // With no target there is no medium to describe, so its type and free space are
            // cleared along with the text.
            if (text.isEmpty())
                model_.mediaTypeText.clear(), model_.freeSpaceText.clear();
            refresh();
        });
        connect(saveTo_, &QLineEdit::returnPressed, this, &frmExportXML::onNext);
        // The text reaches the model only when editing ends, not at each key; onNext therefore
        // fetches it once more.
        connect(mediaInfo_, &QLineEdit::editingFinished, this, [this] { model_.mediaInfoText = mediaInfo_->text(); });
        connect(photo04_, &QCheckBox::clicked, this, [this](bool on) { model_.photo04Checked = on; });
        connect(photo04Notice_, &QPushButton::clicked, this, [this] { model_.ShowPhoto04Notice(); });
        connect(choose, &QPushButton::clicked, this, [this] {
            ui::FileRequest request;
            request.kind = ui::FileRequest::Folder;
            request.title = QStringLiteral("提出データの保存先を選択してください。");
            request.folder = model_.saveToText;
            const ui::FileAnswer answer = ui::answerer().file(this, request);
            // An empty list and an empty path both count as no choice and leave the old target
            // standing.
            if (!answer.isEmpty() && !answer.first().isEmpty()) {
                model_.saveToText = answer.first();
                // Setting the path from here sends no signal of the box, so the drive's details
                // are asked for directly, before refresh shows path and details together.
                model_.ShowTargetDriveInfo(answer.first());
                refresh();
            }
        });
    }
    // Division.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->addWidget(wrapped(QStringLiteral("保存先にハードディスク ドライブが指定されている場合は、データを分割して保存することができます。"
                                            "分割する場合にはその分割方法も指定してください。MOなどのメディアを保存先に指定した場合は自動的に分割されます。")));
        noDivide_ = new QRadioButton(QStringLiteral("データを分割しない(&E)"));
        divide_ = new QRadioButton(QStringLiteral("データを分割して保存する(&Y)"));
        l->addWidget(noDivide_);
        l->addWidget(divide_);
        auto *row = new QHBoxLayout;
        presets_ = new QComboBox;
        // The entries stand in the order of Presets(), so the row picked in the list is the index
        // that selectPreset takes and presetIndex gives back.
        for (const auto &preset : ExportWizardModel::Presets())
            presets_->addItem(QString::fromUtf16(preset.name));
        presets_->setMaxVisibleItems(15);
        divideSettings_ = new QPushButton(QStringLiteral("高度な設定(&S)..."));
        auto *presetLabel = new QLabel(QStringLiteral("分割方法(&D):"));
        presetLabel->setBuddy(presets_);
        row->addWidget(presetLabel);
        row->addWidget(presets_, 1);
        row->addWidget(divideSettings_);
        l->addLayout(row);
        auto *needRow = new QHBoxLayout;
        neededDivide_ = new QLabel;
        needRow->addWidget(new QLabel(QStringLiteral("必要な容量:")));
        needRow->addWidget(neededDivide_, 1);
        l->addLayout(needRow);
        l->addStretch();
        pages_->addWidget(headerPage(QStringLiteral("提出するデータの分割保存"),
                                     QStringLiteral("データを分割して保存するのか選んでください。"), body));
        connect(noDivide_, &QRadioButton::clicked, this, [this] {
            model_.divideOption = 0;
            refresh();
        });
        connect(divide_, &QRadioButton::clicked, this, [this] {
            model_.divideOption = 1;
            // Turning division on selects the current preset again, just as if the user had picked
            // it from the list.
            model_.selectPreset(model_.presetIndex());
            refresh();
        });
        // activated is sent only when the user picks an entry, so the setCurrentIndex in refresh
        // does not select a preset a second time.
        connect(presets_, &QComboBox::activated, this, [this](int index) {
            model_.selectPreset(index);
            refresh();
        });
        connect(divideSettings_, &QPushButton::clicked, this, [this] {
            frmExportDivide dialog(this);
            // The dialog starts from the model's present sizes, so pressing OK without a change
            // gives them back, brought into the range of its boxes.
            dialog.setDiskSize(model_.divisionSize);
            dialog.setSectorSize(model_.sectorSize);
            dialog.exec();
            // Edit turns true only in the dialog's accept. After a cancel both sizes in the model
            // stay as they were.
            if (dialog.Edit()) {
                model_.divisionSize = dialog.DiskSize();
                model_.sectorSize = dialog.SectorSize();
            }
            next_->setFocus();
        });
    }
    // Confirmation.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->addWidget(new QLabel(QStringLiteral("次の設定で提出データを作成します。")));
        confirm_ = new QPlainTextEdit;
        confirm_->setReadOnly(true);
        l->addWidget(confirm_, 1);
        l->addWidget(new QLabel(QStringLiteral("続行するには、[次へ] をクリックしてください。")));
        pages_->addWidget(headerPage(QStringLiteral("提出データの作成開始"), QString(), body));
    }
    // Progress.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        status1_ = new QLabel;
        status2_ = new QLabel;
        // The progress names the files it writes.
        status1_->setTextFormat(Qt::PlainText);
        status2_->setTextFormat(Qt::PlainText);
        progress_ = new QProgressBar;
        // showProgress passes its number straight to the bar, which ignores a value outside 0 to
        // 100 and keeps the last one.
        progress_->setRange(0, 100);
        l->addWidget(status1_);
        l->addWidget(status2_);
        l->addWidget(progress_);
        l->addStretch();
        pages_->addWidget(headerPage(QStringLiteral("提出データの作成"), QString(), body));
    }
    // Finish.
    {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        auto *label = new QLabel(QStringLiteral("詳細(&D):"));
        finish_ = new QPlainTextEdit;
        finish_->setReadOnly(true);
        // A line of the log is one line, however long: the box scrolls sideways instead.
        finish_->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The buddy lets Alt+D move the focus into the log, where the keys can scroll it.
        label->setBuddy(finish_);
        folderOpen_ = new QCheckBox(QStringLiteral("ウィザードを閉じた後に提出データの作成先を開く(&O)"));
        l->addWidget(label);
        l->addWidget(finish_, 1);
        l->addWidget(folderOpen_);
        l->addWidget(new QLabel(QStringLiteral("ウィザードを閉じるには、[完了] をクリックしてください。")));
        pages_->addWidget(headerPage(QStringLiteral("提出データ作成ウィザードを終了しました"), QString(), body));
        connect(folderOpen_, &QCheckBox::clicked, this, [this](bool on) { model_.folderOpen = on; });
    }

    const WizardButtons buttons = LayOutWizard(this, pages_);
    back_ = buttons.back;
    next_ = buttons.next;
    cancel_ = buttons.cancel;
    next_->setDefault(true);
    connect(next_, &QPushButton::clicked, this, &frmExportXML::onNext);
    connect(back_, &QPushButton::clicked, this, &frmExportXML::onBack);
    // Escape and the close box of a QDialog also end in reject, so all three ways out follow the
    // same rules.
    connect(cancel_, &QPushButton::clicked, this, &frmExportXML::reject);
}

// XMLExport sets the model's paths before this call and shows the window only when it returns
// true. The widgets are refreshed in either case, so they match whatever state the model ended in.
bool frmExportXML::Initialize()
{
    const bool ok = model_.Initialize();
    refresh();
    return ok;
}

// Writes the model to the widgets of all pages, hidden ones included, so a handler need not know
// what its change affects. It can follow any action: the signals for clicks, picks and typing that
// the pages listen to are not sent for changes made by code. A new widget that shows model state
// needs its line here.
void frmExportXML::refresh()
{
    const Page page = model_.page();
    pages_->setCurrentIndex(int(page));
    // The progress and finish pages have neither back nor next. Only the cancel button stays, to
    // stop the run on the one and to close the wizard on the other.
    const bool steps = page != Page::Progress && page != Page::Finish;
    back_->setVisible(steps && page != Page::Introduction);
    next_->setVisible(steps);
    next_->setEnabled(model_.nextEnabled());
    // On the last page the same button reads 完了. Its click still goes to reject, which tells the
    // two meanings apart by the page.
    cancel_->setText(page == Page::Finish ? QStringLiteral("完了(&F)") : QStringLiteral("キャンセル"));

    optCurrent_->setEnabled(model_.projectOptionEnabled(0));
    optChosen_->setEnabled(model_.projectOptionEnabled(1));
    (model_.projectOption() == 0 ? optCurrent_ : optChosen_)->setChecked(true);
    // A project can be picked only under the second option; with the project being edited the
    // button is off.
    chooseProject_->setEnabled(model_.projectOption() == 1);
    projectFile_->setText(DisplayPath(model_.selectedProjectFile()));
    // The tip carries the same text as the box, so a path too long for the box can still be read
    // whole.
    projectFile_->setToolTip(ui::PlainToolTip(projectFile_->text()));
    projectName_->setText(model_.projectName);
    placeLabel_->setText(model_.placeLabel);
    place_->setText(model_.placeText);
    begin_->setText(model_.beginText);
    end_->setText(model_.endText);

    for (int i = 0; i < ExportWizardModel::KindCount; ++i) {
        QCheckBox *box = kindBoxes_[std::size_t(i)];
        box->setText(model_.kindCaption(i));
        box->setChecked(model_.kinds[std::size_t(i)].checked);
        box->setEnabled(model_.kinds[std::size_t(i)].enabled);
    }
    for (int i = 0; i < int(buildingBoxes_.size()); ++i) {
        buildingBoxes_[std::size_t(i)]->setChecked(model_.buildingKinds[std::size_t(i)].checked);
        buildingBoxes_[std::size_t(i)]->setEnabled(model_.buildingKinds[std::size_t(i)].enabled);
    }
    styleSheet_->setChecked(model_.styleSheet.checked);
    styleSheet_->setEnabled(model_.styleSheet.enabled);
    styleSheetEx_->setChecked(model_.styleSheetEx.checked);
    styleSheetEx_->setEnabled(model_.styleSheetEx.enabled);
    styleNote_->setVisible(model_.styleSheetNoteVisible);

    // setText moves the cursor to the end. While the user types, the model already holds the same
    // text, so skipping the call lets a correction in the middle of the path go on undisturbed.
    if (saveTo_->text() != model_.saveToText)
        saveTo_->setText(model_.saveToText);
    mediaType_->setText(model_.mediaTypeText);
    freeSpace_->setText(model_.freeSpaceText);
    needed_->setText(model_.neededSizeText);
    neededDivide_->setText(model_.neededSizeText);
    const bool mediaInfo = model_.MediaInfoUsed();
    mediaInfoLabel_->setVisible(mediaInfo);
    mediaInfo_->setVisible(mediaInfo);
    mediaInfo_->setEnabled(mediaInfo);
    // A text that was typed but not yet handed to the model would be overwritten here, which is
    // why onNext stores it before refreshing.
    if (mediaInfo_->text() != model_.mediaInfoText)
        mediaInfo_->setText(model_.mediaInfoText);
    photo04_->setVisible(model_.photo04Visible);
    photo04_->setChecked(model_.photo04Checked);
    photo04Notice_->setVisible(model_.photo04Visible);

    divide_->setEnabled(model_.divideEnabled);
    (model_.divideOption == 0 ? noDivide_ : divide_)->setChecked(true);
    presets_->setEnabled(model_.divideOption == 1);
    presets_->setCurrentIndex(model_.presetIndex());
    // The settings open only for the last entry, the one frmExportDivide also falls back to when a
    // size is changed by hand. In a list of six entries that is index 5; any other index keeps the
    // button off.
    divideSettings_->setEnabled(model_.divideOption == 1 && model_.presetIndex() == int(ExportWizardModel::Presets().size()) - 1);
    // The summary is made anew at each refresh, so on the confirmation page it reflects the
    // choices of all earlier pages, also after going back and changing one.
    confirm_->setPlainText(model_.confirmText());
    folderOpen_->setChecked(model_.folderOpen);
    // After a run that stopped there is no delivery to open.
    folderOpen_->setVisible(model_.Delivered());
    finish_->setPlainText(model_.finishText());
}

// Enters the given page directly, as the constructor does for the first one. The buttons go
// through the model's next and back instead, which choose the page themselves.
void frmExportXML::showPage(Page page)
{
    model_.enterPage(page);
    refresh();
}

// The page returned by next decides only whether the export starts; what the window shows comes
// from model_.page() in refresh.
void frmExportXML::onNext()
{
    // Next can be pressed by its Alt key while the field still has the focus, and then
    // editingFinished has not been sent. Without this line the refresh below would put the old
    // text back over the typed one.
    if (model_.page() == Page::SaveTo)
        model_.mediaInfoText = mediaInfo_->text();
    // Override cursors are stacked, so each one set needs one restore; a return added between the
    // two calls would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Page page = model_.next();
    QApplication::restoreOverrideCursor();
    refresh();
    // The zero timer starts the export from the event loop, so the click is finished and the
    // progress page is already the current one when the long call begins.
    if (page == Page::Progress)
        QTimer::singleShot(0, this, &frmExportXML::run);
}

void frmExportXML::onBack()
{
    model_.back();
    refresh();
    // Back itself disappears on the first page, so next takes the focus and Enter goes on from
    // there. A hidden or disabled button could not use the focus, hence both tests.
    if (next_->isVisible() && next_->isEnabled())
        next_->setFocus();
}

// Holds the thread until RunExport returns, whether the export finished or stopped. running_ must
// cover the whole call, because reject relies on it to keep the window open; the last refresh
// shows the page and the log the model ended with.
void frmExportXML::run()
{
    running_ = true;
    model_.RunExport();
    running_ = false;
    refresh();
}

// Decides by state what leaving means: a request to cancel during the export, the normal end on
// the finish page, a question anywhere else. running_ is tested first, so the window stays open
// while RunExport is still on the stack, whatever page the model has reached.
void frmExportXML::reject()
{
    if (running_) {
        // The driver still holds the window as its owner: the cancel is asked at its next step.
        model_.setCanceled(true);
        return;
    }
    if (model_.page() == Page::Finish) {
        // The model's Finish comes before the dialog closes, since opener_ uses this window as its
        // owner.
        model_.Finish(opener_);
        QDialog::accept();
        return;
    }
    const QString question = ExportWizardModel::Caption + QStringLiteral("は完了していません。\r\n作成を中止しますか？");
    // Only Yes closes the wizard. Any other answer returns to the same page with all entries kept.
    if (ui::MsgBox(question, ExportWizardModel::Caption, ui::Icon::Information, ui::Buttons::YesNo, 1) == ui::Answer::Yes)
        QDialog::reject();
}

} // namespace dt
