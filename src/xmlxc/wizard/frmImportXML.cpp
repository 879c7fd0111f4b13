// The import wizard's window: its pages, and the wiring of its boxes and buttons to the model. Every
// rule (checks, proposed folder, run, finish text) is the model's.
#include "xmlxc/wizard/frmImportXML.h"

#include "common/basShell.h"
#include "common/mdlAppCommon.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/wizard/frmReplaceDiskEx.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dt {

namespace {

QLabel *Text(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmImportXML::frmImportXML(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ImportWizardModel::Caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    windowPrompts_ = std::make_unique<WindowImportPrompts>(this);
    prompts_ = windowPrompts_.get();
    build();
    connect(&model_, &ImportWizardModel::progressChanged, this, [this] {
        progress_->setValue(model_.progress());
        status1_->setText(model_.status1());
        status2_->setText(model_.status2());
    });
    refresh();
}

frmImportXML::~frmImportXML() = default;

QWidget *frmImportXML::headerPage(const QString &heading, const QString &subHeading, QWidget *body)
{
    auto *page = new QWidget(pages_);
    auto *layout = new QVBoxLayout(page);
    auto *title = Text(heading, page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    if (!subHeading.isEmpty())
        layout->addWidget(Text(subHeading, page));
    layout->addWidget(body, 1);
    return page;
}

void frmImportXML::build()
{
    pages_ = new QStackedWidget(this);

    auto *welcome = new QWidget(pages_);
    auto *w = new QVBoxLayout(welcome);
    w->addWidget(Text(QStringLiteral("このウィザードに従って、工事完成図書電子納品要領（案）に準拠して作成、提出されたXMLデータを読み込みましょう。"), welcome));
    w->addStretch();
    w->addWidget(Text(QStringLiteral("続行するには、[次へ] をクリックしてください。"), welcome));
    pages_->addWidget(headerPage(QStringLiteral("提出データの読み込みウィザードを始めます。"), QString(), welcome));

    auto *indexBody = new QWidget(pages_);
    auto *ib = new QVBoxLayout(indexBody);
    ib->addWidget(Text(QStringLiteral("提出されたメディアを挿入してください。メディアが複数ある場合は1枚目を挿入してください。"
                                      "［選択(S)...]をクリックして、提出メディアの中のINDEX_C.XMLを選択して［開く］をクリックしてください。"),
                       indexBody));
    auto *indexLabel = new QLabel(QStringLiteral("選択されたINDEX_C.XML(&F):"), indexBody);
    index_ = new QLineEdit(indexBody);
    indexLabel->setBuddy(index_);
    auto *select = select_ = new QPushButton(QStringLiteral("選択(&S)..."), indexBody);
    auto *indexRow = new QHBoxLayout;
    indexRow->addWidget(index_, 1);
    indexRow->addWidget(select);
    ib->addWidget(indexLabel);
    ib->addLayout(indexRow);
    auto *xmlInfo = new QGroupBox(QStringLiteral("XML情報"), indexBody);
    auto *xf = new QFormLayout(xmlInfo);
    kojiNo_ = new QLabel(xmlInfo);
    kojiName_ = new QLabel(xmlInfo);
    begin_ = new QLabel(xmlInfo);
    end_ = new QLabel(xmlInfo);
    software_ = new QLabel(xmlInfo);
    xf->addRow(QStringLiteral("工事番号:"), kojiNo_);
    xf->addRow(QStringLiteral("工事名称:"), kojiName_);
    xf->addRow(QStringLiteral("工期開始日:"), begin_);
    xf->addRow(QStringLiteral("工期終了日:"), end_);
    xf->addRow(QStringLiteral("ソフトウェア名:"), software_);
    ib->addWidget(xmlInfo);
    pages_->addWidget(headerPage(QStringLiteral("メディアを挿入して、INDEX_C.XMLを選択してください。"),
                                 QStringLiteral("提出メディアを挿入して、工事の情報が記録されたINDEX_C.XMLを選択してください。"), indexBody));

    auto *saveBody = new QWidget(pages_);
    auto *sb = new QVBoxLayout(saveBody);
    sb->addWidget(Text(QStringLiteral("読み込んできた電子納品データから作成されるデータをどこへ保存するか指定してください。"
                                      "保存先にはすべてのデータを読み込むための十分な空き容量が必要です。"),
                       saveBody));
    auto *saveLabel = new QLabel(QStringLiteral("保存先(&T):"), saveBody);
    saveTo_ = new QLineEdit(saveBody);
    saveLabel->setBuddy(saveTo_);
    auto *chooseSave = new QPushButton(QStringLiteral("選択(&S)..."), saveBody);
    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(saveTo_, 1);
    saveRow->addWidget(chooseSave);
    sb->addWidget(saveLabel);
    sb->addLayout(saveRow);
    auto *mediaInfo = new QGroupBox(QStringLiteral("メディア情報"), saveBody);
    auto *mf = new QFormLayout(mediaInfo);
    mediaKind_ = new QLabel(mediaInfo);
    freeSpace_ = new QLabel(mediaInfo);
    mf->addRow(QStringLiteral("メディアの種類:"), mediaKind_);
    mf->addRow(QStringLiteral("空き容量:"), freeSpace_);
    sb->addWidget(mediaInfo);
    pages_->addWidget(headerPage(QStringLiteral("データの保存先を選択してください。"),
                                 QStringLiteral("読み込んだデータをどこに保存するか選択してください。"), saveBody));

    auto *confirmBody = new QWidget(pages_);
    auto *cb = new QVBoxLayout(confirmBody);
    confirm_ = new QPlainTextEdit(confirmBody);
    confirm_->setReadOnly(true);
    cb->addWidget(confirm_, 1);
    cb->addWidget(Text(QStringLiteral("続行するには、[次へ] をクリックしてください。"), confirmBody));
    pages_->addWidget(headerPage(QStringLiteral("提出データの読み込み開始"), QStringLiteral("以下の内容の提出データを読み込みます。"),
                                 confirmBody));

    auto *progressBody = new QWidget(pages_);
    auto *pb = new QVBoxLayout(progressBody);
    pb->addWidget(Text(QStringLiteral("提出データを読み込んでいます。中断する場合は、[キャンセル] をクリックしてください。"), progressBody));
    status1_ = new QLabel(progressBody);
    status2_ = new QLabel(progressBody);
    progress_ = new QProgressBar(progressBody);
    progress_->setRange(0, 100);
    pb->addWidget(status1_);
    pb->addWidget(status2_);
    pb->addWidget(progress_);
    pb->addStretch();
    pages_->addWidget(headerPage(QStringLiteral("提出データを読込んでいます"),
                                 QStringLiteral("提出データを読み込んでいます。作業が終わるまでしばらくお待ちください。"), progressBody));

    auto *finishBody = new QWidget(pages_);
    auto *fb = new QVBoxLayout(finishBody);
    fb->addWidget(new QLabel(QStringLiteral("詳細(&D):"), finishBody));
    finish_ = new QPlainTextEdit(finishBody);
    finish_->setReadOnly(true);
    fb->addWidget(finish_, 1);
    openThisFile_ = new QCheckBox(QStringLiteral("読み込んだデータを開く(&O)"), finishBody);
    openThisFile_->setChecked(true);
    fb->addWidget(openThisFile_);
    fb->addWidget(Text(QStringLiteral("ウィザードを閉じるには、[完了] をクリックしてください。"), finishBody));
    pages_->addWidget(headerPage(QStringLiteral("提出データ読み込みウィザードを完了しました"), QString(), finishBody));

    back_ = new QPushButton(QStringLiteral("< 戻る(&B)"), this);
    next_ = new QPushButton(QStringLiteral("次へ(&N) >"), this);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(578, 335);

    connect(next_, &QPushButton::clicked, this, &frmImportXML::onNext);
    connect(back_, &QPushButton::clicked, this, [this] {
        model_.back();
        refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, &frmImportXML::onCancel);
    connect(index_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.setIndexPath(text);
        next_->setEnabled(model_.nextEnabled());
    });
    connect(index_, &QLineEdit::returnPressed, this, [this] {
        model_.ValidateIndexFile(index_->text());
        refresh();
    });
    connect(saveTo_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.setSaveTo(text);
        refresh();
    });
    connect(saveTo_, &QLineEdit::returnPressed, this, [this] {
        model_.ShowSaveFolderMedia(saveTo_->text());
        refresh();
    });
    connect(select, &QPushButton::clicked, this, [this] {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Open;
        request.title = QStringLiteral("提出データの選択");
        request.folder = model_.dialogFolder();
        request.filter = QStringLiteral("提出データ (INDEX_C.XML INDEX_EC.XML);;土木工事用 提出データ　(INDEX_C.XML);;"
                                        "電気通信設備用 提出データ　(INDEX_EC.XML);;すべてのファイル (*)");
        const ui::FileAnswer answer = ui::answerer().file(this, request);
        if (!answer.isEmpty())
            model_.chooseIndexFile(answer.first());
        refresh();
    });
    connect(chooseSave, &QPushButton::clicked, this, [this] {
        auto browser = CreateFolderBrowser();
        if (!browser)
            return;
        browser->setTitle(GetAppTitle() + QStringLiteral(" データの保存先を選択してください。"));
        browser->setFlags(65);
        browser->setRootID(-1);
        browser->setPath(saveTo_->text());
        const QString chosen = browser->Show(this);
        if (!chosen.isEmpty()) {
            model_.setSaveTo(chosen);
            model_.ShowSaveFolderMedia(chosen);
        }
        refresh();
    });
}

void frmImportXML::refresh()
{
    pages_->setCurrentIndex(int(model_.page()));
    back_->setVisible(model_.backVisible());
    next_->setVisible(model_.nextVisible());
    next_->setEnabled(model_.nextEnabled());
    cancel_->setText(model_.cancelCaption());
    if (index_->text() != model_.indexPath())
        index_->setText(model_.indexPath());
    if (saveTo_->text() != model_.saveTo())
        saveTo_->setText(model_.saveTo());
    kojiNo_->setText(model_.kojiNumber);
    kojiName_->setText(model_.kojiName);
    begin_->setText(model_.beginDate);
    end_->setText(model_.endDate);
    software_->setText(model_.softwareName);
    mediaKind_->setText(model_.mediaKind);
    freeSpace_->setText(model_.freeSpace);
    if (model_.page() == ImportWizardModel::Page::Confirm)
        confirm_->setPlainText(model_.ConfirmText());
    if (model_.page() == ImportWizardModel::Page::Finish)
        finish_->setPlainText(model_.finishText());
}

void frmImportXML::onNext()
{
    const auto before = model_.page();
    const auto after = model_.next();
    refresh();
    if (before == ImportWizardModel::Page::Confirm && after == ImportWizardModel::Page::Progress)
        run();
}

void frmImportXML::run()
{
    model_.RunImport(*prompts_);
    refresh();
}

void frmImportXML::onCancel()
{
    switch (model_.page()) {
    case ImportWizardModel::Page::Finish:
        model_.finish(openThisFile_->isChecked());
        closing_ = true;
        accept();
        break;
    case ImportWizardModel::Page::Progress:
        model_.requestCancel();
        break;
    default:
        reject();
        break;
    }
}

void frmImportXML::reject()
{
    if (model_.page() == ImportWizardModel::Page::Progress) {
        model_.requestCancel();
        return;
    }
    if (!closing_ && model_.closeNeedsConfirmation() && isVisible()
        && ui::MsgBox(QStringLiteral("提出データの読み込みは完了していません。\n作業を中止しますか？"), ImportWizardModel::Caption(),
                      ui::Icon::Information, ui::Buttons::YesNo, 1, this)
               != ui::Answer::Yes)
        return;
    QDialog::reject();
}

} // namespace dt
