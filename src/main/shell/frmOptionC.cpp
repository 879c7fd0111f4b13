// The pages are laid out by Qt layouts; every control carries its name as object name, so that the
// wiring is found the same way by the code and by the tests.
#include "shell/frmOptionC.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basShell.h"
#include "common/mdlDTHelp.h"
#include "platform/shell/FolderBrowser.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dt {

namespace {

// Creates a check box captioned for its page, gives it its object name and appends it to the given
// layout. The name is Latin-1 and must match the string later passed to check(), because that
// lookup is how the rest of the dialog reaches the box. The page owns the box, so no caller
// deletes it.
QCheckBox *Box(QWidget *page, QLayout *layout, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, page);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// Unlike Box, this leaves placement to the caller: Row puts the field beside its label, while
// numberBox hands it back so that it can sit next to an up-down.
QLineEdit *Line(QWidget *page, const char *name)
{
    auto *line = new QLineEdit(page);
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A labelled row: the label, the box and an optional button.
void Row(QVBoxLayout *layout, QWidget *page, const QString &label, QLineEdit *box, QPushButton *button = nullptr)
{
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(label, page);
    // The buddy link makes the label's mnemonic work for the box: Alt+A on "(&A)" moves the focus
    // into the field, which has no caption of its own.
    caption->setBuddy(box);
    row->addWidget(caption);
    // Stretch 1 gives spare width to the text field, so label and button keep their natural size
    // when the dialog is widened.
    row->addWidget(box, 1);
    if (button)
        row->addWidget(button);
    layout->addLayout(row);
}

} // namespace

// The order matters. The controls must exist before fillControls looks them up by name, the model
// is loaded before its values are shown, and the dependent states are worked out from those
// values. pageSelected is called by hand because the tab signal is connected only after the pages
// have been added, so the initial page raises no call.
frmOptionC::frmOptionC(bool dataOpen, QWidget *parent) : QDialog(parent), model_(dataOpen)
{
    setObjectName(QStringLiteral("frmOptionC"));
    setWindowTitle(QStringLiteral("オプション"));
    buildPages();
    Ignoring([&] { model_.Load(); });
    fillControls();
    applyDependentStates();
    pageSelected();
    CenterFormInWorkArea(this, 2, 2.8);
}

// Builds the widgets once, page by page, and then connects them. The object names given here are
// the keys that fillControls, readControls and applyDependentStates use; renaming a control means
// changing it there too, or the lookup returns null and is dereferenced.
void frmOptionC::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    atbMain_ = new QTabWidget(this);
    atbMain_->setObjectName(QStringLiteral("atbMain"));
    layout->addWidget(atbMain_);

    // The key serves as the page's object name and also selects its caption. SelectedTabKey reads
    // it back, and it decides whether the page has a reset and which page the model resets. Tabs
    // appear in the order of these calls.
    const auto page = [this](const char *key) {
        auto *w = new QWidget(atbMain_);
        w->setObjectName(QString::fromLatin1(key));
        atbMain_->addTab(w, OptionPageCaption(QString::fromLatin1(key)));
        return w;
    };
    // Returns both the group box and its inner layout, since Box needs the first as parent and the
    // second for placement.
    const auto group = [](QWidget *p, QVBoxLayout *pageLayout, const QString &title) {
        auto *g = new QGroupBox(title, p);
        auto *l = new QVBoxLayout(g);
        pageLayout->addWidget(g);
        return std::pair{g, l};
    };

    // 全般
    QWidget *common = page("Common");
    auto *cl = new QVBoxLayout(common);
    auto [gInput, lInput] = group(common, cl, QStringLiteral("入力"));
    Box(gInput, lInput, "chkAutoConvert", QStringLiteral("データ入力後に内容が要領・基準(案)に適合するように自動変換する(&A) (推奨)"));
    Box(gInput, lInput, "chkAutoConvertCurrentOff", QStringLiteral("現在開いている工事データではデータ入力後の自動変換を行なわない(&C)"));
    Box(gInput, lInput, "chkAutoConvertNoMessage", QStringLiteral("自動変換したときのメッセージを表示しない(&V)"));
    auto [gShow, lShow] = group(common, cl, QStringLiteral("表示"));
    Box(gShow, lShow, "chkShowFirstOpen", QStringLiteral("起動時に工事選択ダイアログを表示する(&U)"));
    Box(gShow, lShow, "chkSelectPhotoEditor", QStringLiteral("写真管理に使用できる Lumenark が複数ある場合は選択する(&P)"));
    Box(gShow, lShow, "chkSortOrderMessage", QStringLiteral("標題の並び順確定に関するメッセージを表示する(&S)"));
    auto [gOut, lOut] = group(common, cl, QStringLiteral("出力"));
    Box(gOut, lOut, "chkPreDataCheck", QStringLiteral("提出データを作成する前に 要領・基準(案)に適合しているかデータチェックする(&D) (推奨)"));
    cl->addStretch();

    // 表示: only its heading.
    QWidget *view = page("View");
    auto *vl = new QVBoxLayout(view);
    group(view, vl, QStringLiteral("表示"));
    vl->addStretch();

    // バックアップ
    QWidget *backup = page("Backup");
    auto *bl = new QVBoxLayout(backup);
    Box(backup, bl, "chkBackup", QStringLiteral("次の間隔で工事データの自動バックアップを行なう(&B)"));
    // numberBox creates the field and its up-down together but places neither. The row below adds
    // the field directly and fetches the up-down by name, so numberBox has to run first.
    QLineEdit *interval = numberBox("txtBackupInterval", "udBackupInterval", kBackupIntervalRange, 3, backup);
    {
        auto *row = new QHBoxLayout;
        row->addWidget(interval);
        row->addWidget(upDown("udBackupInterval"));
        auto *minutes = new QLabel(QStringLiteral("分ごと(&N)"), backup);
        // This label is named, unlike those made by Row, because applyDependentStates has to find
        // it and grey it together with the number it describes.
        minutes->setObjectName(QStringLiteral("lblBackupInterval"));
        minutes->setBuddy(interval);
        row->addWidget(minutes);
        row->addStretch();
        bl->addLayout(row);
    }
    Box(backup, bl, "chkBackupCurrentOff", QStringLiteral("現在開いている工事データでは自動バックアップを行なわない(&C)"));
    QLineEdit *place = Line(backup, "txtBackupPlace");
    QPushButton *placeButton = Button(backup, "cmdBackupPlace", QStringLiteral("選択(&Ｆ)..."));
    Row(bl, backup, QStringLiteral("データの保存先(&A):"), place, placeButton);
    QPushButton *start = Button(backup, "cmdStartBackup", QStringLiteral("今すぐバックアップを作成する(&S)"));
    bl->addWidget(start, 0, Qt::AlignLeft);
    bl->addStretch();
    connect(placeButton, &QPushButton::clicked, this, [this, place] { browseFolder(place); });
    // The dialog makes no backup itself; it emits the signal and leaves the work to whatever is
    // connected to it.
    connect(start, &QPushButton::clicked, this, [this] { emit StartBackup(); });

    // ウィルスチェック
    QWidget *virus = page("VirusCheck");
    auto *xl = new QVBoxLayout(virus);
    QLineEdit *command = Line(virus, "txtVirusCheckCommand");
    QPushButton *commandButton = Button(virus, "cmdVirusCheckCommand", QStringLiteral("参照(&E)..."));
    Row(xl, virus, QStringLiteral("実行ファイル(&C):"), command, commandButton);
    Row(xl, virus, QStringLiteral("引数(&A):"), Line(virus, "txtVirusCheckOption"));
    QLineEdit *path = Line(virus, "txtVirusCheckPath");
    QPushButton *pathButton = Button(virus, "cmdVirusCheckPath", QStringLiteral("参照(&F)..."));
    Row(xl, virus, QStringLiteral("初期ディレクトリ(&I):"), path, pathButton);
    xl->addStretch();
    connect(commandButton, &QPushButton::clicked, this, [this] { browseCommand(); });
    connect(pathButton, &QPushButton::clicked, this, [this, path] { browseFolder(path); });

    // メール
    QWidget *mail = page("Mail");
    auto *ml = new QVBoxLayout(mail);
    Box(mail, ml, "chkAttachmentSize", QStringLiteral("添付ファイルが次のサイズ以上になる場合にはメッセージを表示する(&M)"));
    QLineEdit *size = numberBox("txtAttachmentSize", "udAttachmentSize", kAttachmentSizeRange, 4, mail);
    {
        auto *row = new QHBoxLayout;
        row->addWidget(size);
        row->addWidget(upDown("udAttachmentSize"));
        auto *kb = new QLabel(QStringLiteral("KB 以上(&U)"), mail);
        kb->setObjectName(QStringLiteral("lblAttachmentSize"));
        kb->setBuddy(size);
        row->addWidget(kb);
        row->addStretch();
        ml->addLayout(row);
    }
    Box(mail, ml, "chkStandardMailTo", QStringLiteral("発注者-担当者をメール送信の標準の宛先にする(&T)"));
    ml->addStretch();

    // Buttons under the pages.
    auto *buttons = new QHBoxLayout;
    cmdReset_ = Button(this, "cmdReset", QStringLiteral("リセット(&R)..."));
    QPushButton *help = Button(this, "cmdHelp", QStringLiteral("ヘルプ(&H)"));
    QPushButton *ok = Button(this, "cmdOK", QStringLiteral("OK"));
    QPushButton *cancel = Button(this, "cmdCancel", QStringLiteral("キャンセル"));
    // Makes Enter act as OK when no other button takes the key.
    ok->setDefault(true);
    buttons->addWidget(cmdReset_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(cmdReset_, &QPushButton::clicked, this, &frmOptionC::cmdReset_Click);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, 300); });
    connect(ok, &QPushButton::clicked, this, &frmOptionC::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmOptionC::cmdCancel_Click);
    // Connected last, since pageSelected uses cmdReset_ and adding the first tab already changes
    // the current page. Connected before the tabs were added, the slot would run while the button
    // does not yet exist.
    connect(atbMain_, &QTabWidget::currentChanged, this, &frmOptionC::pageSelected);

    // A click on a box that others depend on re-applies the dependent states.
    for (const char *name : {"chkAutoConvert", "chkAutoConvertCurrentOff", "chkBackup", "chkAttachmentSize"}) {
        // clicked is raised by the user but not by setChecked. With toggled, fillControls would
        // trigger readControls halfway through and overwrite model values not yet shown with the
        // old state of the controls.
        connect(check(name), &QCheckBox::clicked, this, [this] {
            // The enabled states are computed from the model, so the new tick has to reach it
            // first.
            readControls();
            applyDependentStates();
        });
    }
}

// Pairs a text field with a narrow spin box that works as its up-down. Typing moves the spin box,
// stepping the spin box rewrites the text, and leaving the field replaces the text with the spin
// box value. The spin box holds the range, so the final text lies within low and high.
QLineEdit *frmOptionC::numberBox(const char *name, const char *upDownName, const NumberRange &range, int maxLength,
                                 QWidget *page)
{
    QLineEdit *box = Line(page, name);
    // Caps the number of characters, for text set by code as well as typed: three for the backup
    // interval, four for the attachment size.
    box->setMaxLength(maxLength);
    // Digits only: other keys are dropped.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setMaximumWidth(60);
    auto *ud = new QSpinBox(page);
    ud->setObjectName(QString::fromLatin1(upDownName));
    ud->setRange(range.low, range.high);
    ud->setSingleStep(range.step);
    ud->setMaximumWidth(22);
    connect(box, &QLineEdit::textChanged, this, [ud, range](const QString &text) {
        // The up-down follows what is typed; the text stays as typed.
        if (const auto number = LimitedNumber(text, range)) {
            // Without the block, valueChanged would write the text back while the user is still
            // typing: a "015" read as 15 would turn into "15" under the cursor. The block ends
            // with this scope, so steps made with the arrows still reach the text.
            const QSignalBlocker block(ud);
            ud->setValue(*number);
        }
    });
    // The setText call raises textChanged, which sets the spin box to the number again with its
    // signals blocked, so the two connections do not chase each other.
    connect(ud, &QSpinBox::valueChanged, this, [box](int value) { box->setText(QString::number(value)); });
    // Tidies the text once editing ends: "015" read as 15 becomes "15". If the text gave no
    // number, the spin box still has its earlier value and that value comes back. The validator
    // also accepts an empty text, so this runs for an emptied field too.
    connect(box, &QLineEdit::editingFinished, this, [box, ud] { box->setText(QString::number(ud->value())); });
    return box;
}

// The four lookups search all descendants of the dialog, so controls nested in pages and group
// boxes are found. They return null for an unknown name or a different widget type, and the
// callers here do not test for that.
QCheckBox *frmOptionC::check(const char *name) const { return findChild<QCheckBox *>(QString::fromLatin1(name)); }
QLineEdit *frmOptionC::text(const char *name) const { return findChild<QLineEdit *>(QString::fromLatin1(name)); }
QSpinBox *frmOptionC::upDown(const char *name) const { return findChild<QSpinBox *>(QString::fromLatin1(name)); }
QPushButton *frmOptionC::button(const char *name) const { return findChild<QPushButton *>(QString::fromLatin1(name)); }

// Copies the whole model into the controls, on all pages, so edits not yet read back are lost;
// cmdReset_Click therefore calls readControls first. Setting the two number texts also moves their
// up-downs through the textChanged connection.
void frmOptionC::fillControls()
{
    filling_ = true;
    const OptionValues &v = model_.values();
    // Any nonzero value shows as ticked, while readControls writes back only 0 or 1: a loaded 2
    // becomes 1 once the controls are read.
    const auto tick = [this](const char *name, int value) { check(name)->setChecked(value != 0); };
    tick("chkAutoConvert", v.autoConvert);
    tick("chkAutoConvertCurrentOff", v.autoConvertCurrentOff);
    tick("chkAutoConvertNoMessage", v.autoConvertNoMessage);
    tick("chkShowFirstOpen", v.showFirstOpen);
    tick("chkSelectPhotoEditor", v.selectPhotoEditor);
    tick("chkSortOrderMessage", v.sortOrderMessage);
    tick("chkPreDataCheck", v.preDataCheck);
    tick("chkBackup", v.backup);
    text("txtBackupInterval")->setText(v.backupInterval);
    tick("chkBackupCurrentOff", v.backupCurrentOff);
    text("txtBackupPlace")->setText(v.backupFolder);
    text("txtVirusCheckCommand")->setText(v.virusCheckCommand);
    text("txtVirusCheckOption")->setText(v.virusCheckOption);
    text("txtVirusCheckPath")->setText(v.virusCheckPath);
    tick("chkAttachmentSize", v.attachmentMessage);
    text("txtAttachmentSize")->setText(v.attachmentSize);
    tick("chkStandardMailTo", v.standardMailTo);
    filling_ = false;
}

// The counterpart of fillControls: a new option needs a line in both. It changes only the values
// in the model; saving is left to cmdOK_Click. Disabled controls are read as well, so an option
// that is greyed out keeps its tick or text.
void frmOptionC::readControls()
{
    OptionValues &v = model_.values();
    const auto ticked = [this](const char *name) { return check(name)->isChecked() ? 1 : 0; };
    v.autoConvert = ticked("chkAutoConvert");
    v.autoConvertCurrentOff = ticked("chkAutoConvertCurrentOff");
    v.autoConvertNoMessage = ticked("chkAutoConvertNoMessage");
    v.showFirstOpen = ticked("chkShowFirstOpen");
    v.selectPhotoEditor = ticked("chkSelectPhotoEditor");
    v.sortOrderMessage = ticked("chkSortOrderMessage");
    v.preDataCheck = ticked("chkPreDataCheck");
    v.backup = ticked("chkBackup");
    v.backupInterval = text("txtBackupInterval")->text();
    v.backupCurrentOff = ticked("chkBackupCurrentOff");
    v.backupFolder = text("txtBackupPlace")->text();
    v.virusCheckCommand = text("txtVirusCheckCommand")->text();
    v.virusCheckOption = text("txtVirusCheckOption")->text();
    v.virusCheckPath = text("txtVirusCheckPath")->text();
    v.attachmentMessage = ticked("chkAttachmentSize");
    v.attachmentSize = text("txtAttachmentSize")->text();
    v.standardMailTo = ticked("chkStandardMailTo");
}

// Greys controls according to the model, not the controls, so callers must have brought the model
// up to date by Load, readControls or ResetPage. Only the enabled state changes; ticks and texts
// stay.
void frmOptionC::applyDependentStates()
{
    check("chkAutoConvertCurrentOff")->setEnabled(model_.AutoConvertCurrentOffEnabled());
    check("chkAutoConvertNoMessage")->setEnabled(model_.AutoConvertNoMessageEnabled());
    const bool interval = model_.BackupIntervalEnabled();
    // Field, up-down and label are switched as one set, cast to QWidget so that the three types
    // fit in one list.
    for (QWidget *w : {static_cast<QWidget *>(text("txtBackupInterval")), static_cast<QWidget *>(upDown("udBackupInterval")),
                       static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("lblBackupInterval")))})
        w->setEnabled(interval);
    check("chkBackupCurrentOff")->setEnabled(model_.BackupCurrentOffEnabled());
    button("cmdStartBackup")->setEnabled(model_.StartBackupEnabled());
    const bool size = model_.AttachmentSizeEnabled();
    for (QWidget *w : {static_cast<QWidget *>(text("txtAttachmentSize")), static_cast<QWidget *>(upDown("udAttachmentSize")),
                       static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("lblAttachmentSize")))})
        w->setEnabled(size);
}

// Gives the key set by buildPages, or an empty string when there is no current page.
QString frmOptionC::SelectedTabKey() const
{
    const QWidget *page = atbMain_->currentWidget();
    return page ? page->objectName() : QString();
}

// An unknown key leaves the current page as it is. A real change of page raises currentChanged, so
// pageSelected updates the reset button without a call here.
void frmOptionC::setSelectedTabKey(const QString &key)
{
    for (int i = 0; i < atbMain_->count(); ++i) {
        if (atbMain_->widget(i)->objectName() == key) {
            atbMain_->setCurrentIndex(i);
            return;
        }
    }
}

void frmOptionC::pageSelected() { cmdReset_->setVisible(OptionPageHasReset(SelectedTabKey())); }

void frmOptionC::cmdReset_Click()
{
    const QString key = SelectedTabKey();
    // pageSelected hides the button on pages without a reset; this test keeps the same rule if the
    // slot is reached another way.
    if (!OptionPageHasReset(key))
        return;
    if (ui::MsgBox(OptionPageCaption(key) + QStringLiteral("の設定を初期値に戻します。\nよろしいですか？"), QStringLiteral("オプション"),
                   ui::Icon::Information, ui::Buttons::YesNo, 0, this) != ui::Answer::Yes)
        return;
    // The order protects unsaved edits: the controls go into the model, the chosen page is reset
    // there, and then everything is shown again. Without this first step, fillControls would put
    // older model values over edits made on the other pages.
    readControls();
    model_.ResetPage(key);
    fillControls();
    applyDependentStates();
}

// Store writes what the model holds, so the controls are read first. edit_ is set before the
// dialog closes, so that it is already true when a waiting caller resumes.
void frmOptionC::cmdOK_Click()
{
    readControls();
    model_.Store();
    edit_ = true;
    hide();
    accept();
}

// Nothing is stored here. The model is not rolled back either: values that readControls took over
// on an earlier click stay in this dialog's model_.
void frmOptionC::cmdCancel_Click()
{
    edit_ = false;
    hide();
    reject();
}

// Shared by the backup folder and the virus check folder. A cancelled choice comes back empty and
// leaves the field untouched.
void frmOptionC::browseFolder(QLineEdit *box)
{
    std::unique_ptr<shell::CSHBF> browser = CreateFolderBrowser();
    // Blanks around the text are removed before the trailing backslash, since a blank after it
    // would hide it. An empty or nonexistent folder is not passed on, and the browser then opens
    // with its own defaults.
    const QString start = RemoveTrailingBackslash(box->text().trimmed());
    if (!start.isEmpty() && IsExistingFolder(start)) {
        browser->setRootID(-1);
        browser->setPath(start);
    }
    // Adds to the flags the browser already has instead of replacing them. Addition is right only
    // while 64 is not yet among them.
    browser->setFlags(browser->Flags() + 64);
    const QString chosen = browser->Show(this);
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void frmOptionC::browseCommand()
{
    QLineEdit *box = text("txtVirusCheckCommand");
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.filter = QStringLiteral("実行ファイル (*.exe *.com *.pif *.bat *.cmd);;すべてのファイル (*)");
    if (FileExists(box->text())) {
        // An existing file is offered as the starting choice together with its folder; otherwise
        // both stay unset in the request.
        request.fileName = box->text();
        request.folder = QFileInfo(NativePath(box->text())).absolutePath();
    }
    const ui::FileAnswer chosen = ui::answerer().file(this, request);
    // Only the first chosen file is used. Qt writes paths with forward slashes, so on Windows
    // "C:/Tools/scan.exe" is entered as "C:\Tools\scan.exe".
    if (!chosen.isEmpty())
        box->setText(QDir::toNativeSeparators(chosen.first()));
}

} // namespace dt
