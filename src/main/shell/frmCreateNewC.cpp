// The new-project dialog. Each failed step leaves the dialog open with what the user typed, so
// that only the wrong part needs correcting; the creation itself runs after the click returned.
#include "shell/frmCreateNewC.h"

#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basMoveForm.h"
#include "common/basShell.h"
#include "common/basStandardCtrl.h"
#include "common/mdlDTHelp.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "platform/ui/MessageSeam.h"
#include "platform/ui/PlainToolTip.h"
#include "shell/frmCreateNewCModel.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

namespace {

// QLineEdit applies these limits to text set by the program as well, so converted and derived
// names are cut to them too.
constexpr int kNameMaxChars = 127;
constexpr int kFolderMaxChars = 255;
constexpr long kHelpTopic = 301;

} // namespace

frmCreateNewC::frmCreateNewC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreateNewC"));
    setWindowTitle(QStringLiteral("新規作成"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *header = new QLabel(QStringLiteral("新しいデータの作成"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto *lblCreate = new QLabel(QStringLiteral("工事の名称及びデータの作成先を指定します"), this);

    txtName_ = new QLineEdit(this);
    txtName_->setMaxLength(kNameMaxChars);
    auto *lblName = new QLabel(QStringLiteral("工事名称(&N):"), this);
    lblName->setBuddy(txtName_);
    txtFolder_ = new QLineEdit(this);
    txtFolder_->setMaxLength(kFolderMaxChars);
    auto *lblFolder = new QLabel(QStringLiteral("フォルダ名(&F):"), this);
    lblFolder->setBuddy(txtFolder_);
    txtSaveTo_ = new QLineEdit(this);
    txtSaveTo_->setReadOnly(true);
    auto *lblSaveTo = new QLabel(QStringLiteral("作成場所 :"), this);
    auto *cmdSaveTo = new QPushButton(QStringLiteral("選択(&S)..."), this);
    // Push buttons in a dialog are auto-default and would take Enter while focused. With this off
    // here and on the help and cancel buttons, Enter goes to cmdCreate_.
    cmdSaveTo->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(txtName_, 0, 1, 1, 2);
    grid->addWidget(lblFolder, 1, 0);
    grid->addWidget(txtFolder_, 1, 1, 1, 2);
    grid->addWidget(lblSaveTo, 2, 0);
    grid->addWidget(txtSaveTo_, 2, 1);
    grid->addWidget(cmdSaveTo, 2, 2);
    grid->setColumnStretch(1, 1);

    auto *cmdHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    cmdHelp->setAutoDefault(false);
    cmdCreate_ = new QPushButton(QStringLiteral("新規作成(&C)"), this);
    cmdCreate_->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCreate_);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lblCreate);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    tmrCreate_ = new QTimer(this);
    // Starting a running timer begins its 100 ms again, so two quick clicks lead to one creation.
    tmrCreate_->setSingleShot(true);
    tmrCreate_->setInterval(100);
    connect(tmrCreate_, &QTimer::timeout, this, &frmCreateNewC::tmrCreate_Timer);

    // Typed characters a folder name cannot hold never reach the box; pasted ones are cleaned by
    // the conversion when the box is left.
    AttachKeyFilter(txtFolder_, [](QLineEdit *, int &keyCode) { keyCode = FilterFileNameKey(keyCode, false); });
    txtName_->installEventFilter(this);
    txtFolder_->installEventFilter(this);
    connect(txtName_, &QLineEdit::textChanged, this, &frmCreateNewC::txtName_Change);
    connect(txtFolder_, &QLineEdit::textChanged, this, &frmCreateNewC::txtFolder_Change);
    connect(cmdCreate_, &QPushButton::clicked, this, &frmCreateNewC::cmdCreate_Click);
    connect(cmdSaveTo, &QPushButton::clicked, this, &frmCreateNewC::cmdSaveTo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, kHelpTopic); });

    // Comes after the boxes and connections exist, because it writes txtSaveTo_. It also gives
    // saveTo_ the value that txtName_Change needs for the folder name's length limit.
    setCreationPlace(GetDataRootFolder(true));
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmCreateNewC::setCreationPlace(const QString &folder)
{
    saveTo_ = folder;
    refreshSaveTo();
}

void frmCreateNewC::refreshSaveTo()
{
    // While no folder name is given, the joined path ends in the separator after the creation
    // place.
    const QString text = DisplayPath(saveTo_ + QLatin1Char('\\') + folderName_);
    txtSaveTo_->setText(text);
    txtSaveTo_->setToolTip(ui::PlainToolTip(text));
}

void frmCreateNewC::txtName_Change()
{
    // The old name must be read before name_ is overwritten: the folder box still follows if it
    // holds exactly what the old name gives. Typing that derived text back by hand therefore makes
    // it follow again.
    const QString previous = name_;
    name_ = txtName_->text();
    // The folder follows the name until the user types a folder name of their own.
    const int limit = FolderNameLimit(saveTo_);
    if (txtFolder_->text() == DeriveFolderName(previous, limit))
        txtFolder_->setText(DeriveFolderName(name_, limit));
}

void frmCreateNewC::txtFolder_Change()
{
    // Only the stored name is trimmed, not the box: " abc " is kept as "abc", and a box of blanks
    // counts as empty when the project is created.
    folderName_ = txtFolder_->text().trimmed();
    refreshSaveTo();
}

bool frmCreateNewC::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Deferred until the event that brought the focus is done; a mouse click would otherwise
        // set the cursor afterwards and undo the selection. With box as context the call is
        // dropped if the box is gone by then.
        QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    } else if (box && event->type() == QEvent::FocusOut) {
        // A changed text comes back through textChanged, so name_, folderName_ and the shown path
        // follow the conversion without further calls here.
        if (box == txtName_)
            txtName_->setText(ConvertProjectName(txtName_->text()));
        else if (box == txtFolder_)
            txtFolder_->setText(ConvertFolderName(txtFolder_->text()));
    }
    return QDialog::eventFilter(watched, event);
}

void frmCreateNewC::warn(const QString &text)
{
    ui::MsgBox(text, windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
}

void frmCreateNewC::cmdSaveTo_Click()
{
    auto browser = CreateFolderBrowser();
    browser->setTitle(QStringLiteral("データを作成するフォルダを選択してください"));
    browser->setFlags(65);
    browser->setRootID(-1);
    browser->setPath(NativePath(AddTrailingBackslash(saveTo_)));
    QString chosen = browser->Show(this);
    // Only the part before the first NUL character counts as the path.
    const int nul = chosen.indexOf(QChar(0));
    if (nul >= 0)
        chosen.truncate(nul);
    // The separator is added again wherever the folder name is joined on, so "D:\" is kept as "D:"
    // and gives "D:\name". A lone "/" stays, since removing it would leave nothing.
    if (chosen.endsWith(u'\\') || (chosen.endsWith(u'/') && chosen.size() > 1))
        chosen.chop(1);
    // With no choice made, the former creation place stays.
    if (chosen.isEmpty())
        return;
    // Tested before setCreationPlace, so a refused drive leaves the former place and the shown
    // path untouched.
    if (!IsDriveReady(chosen)) {
        warn(QStringLiteral("指定したドライブの準備ができていません"));
        return;
    }
    setCreationPlace(chosen);
}

void frmCreateNewC::cmdCreate_Click()
{
    tmrCreate_->start();
}

void frmCreateNewC::tmrCreate_Timer()
{
    tmrCreate_->stop();
    // Needed although leaving a box converts it too: Enter creates the project while the focus is
    // still in the box, whose text has not been converted yet.
    const QString name = ConvertProjectName(txtName_->text());
    if (name != txtName_->text())
        ShowConversionNotice(nullptr, false);
    txtName_->setText(name);
    // Read only after the name was set back, because that can change the folder box through
    // txtName_Change. Both setText calls also bring name_ and folderName_ up to date, and the
    // checks below use those fields, not the boxes.
    const QString folder = ConvertFolderName(txtFolder_->text());
    if (folder != txtFolder_->text())
        ShowConversionNotice(nullptr, false);
    txtFolder_->setText(folder);

    if (name_.isEmpty()) {
        warn(QStringLiteral("工事名を入力してください。"));
        txtName_->setFocus();
        return;
    }
    if (folderName_.isEmpty()) {
        warn(QStringLiteral("フォルダ名を入力してください。"));
        txtFolder_->setFocus();
        return;
    }
    // The folder is made inside the creation place, never beside or below another folder: a
    // pasted name that the conversion could not clean is refused.
    if (!IsNameInsideFolder(folderName_, false)) {
        warn(QStringLiteral("フォルダ名に使用できない文字が含まれています。別の名前に変更してください。"));
        txtFolder_->setFocus();
        return;
    }
    // Asked before the write test so that a read-only place gets its own message instead of the
    // general one.
    if (IsReadOnlyFile(saveTo_)) {
        warn(QStringLiteral("作成場所は読み取り専用です。書き込み可能な場所を選択してください。"));
        return;
    }
    if (!IsFolderWritable(saveTo_)) {
        warn(QStringLiteral("指定された作成場所にデータの書き込みを行なうことができませんでした。\r\n"
                            "データを作成可能な場所を選択してください。"));
        return;
    }
    const QString target = saveTo_ + QLatin1Char('\\') + folderName_;
    // An existing target is refused before CreateProjectDB runs, so a new project is not written
    // into a folder already in use.
    if (PathExists(target)) {
        warn(QStringLiteral("フォルダ名は既に使用されています。別の名前に変更してください。"));
        return;
    }
    {
        // The block ends the hourglass object's life before the dialog closes, and the early
        // returns end it as well.
        PointerHourglass hourglass;
        if (!CreateProjectDB(target)) {
            warn(QStringLiteral("新しい工事ファイルの作成に失敗しました。\r\n\r\n"
                                "ファイルが足りないか、作成先にファイルの書き込みができません。"));
            return;
        }
        if (!WriteNewProjectRecord(target, name_))
            return;
    }
    // The results are set only once both the database and its record are written, and before
    // accept() returns control to the caller. A failed attempt leaves folderPath_ and create_
    // unchanged.
    folderPath_ = target;
    create_ = true;
    hide();
    accept();
}

void frmCreateNewC::closeEvent(QCloseEvent *event)
{
    // Cleared before the base handler, which rejects the dialog, so closing the window does not
    // read as a creation.
    create_ = false;
    QDialog::closeEvent(event);
}

} // namespace dt
