// The import wizard's window: its pages, and the wiring of its boxes and buttons to the model. Every
// rule (checks, proposed folder, run, finish text) is the model's.
#include "xmlxc/wizard/frmImportXML.h"

#include "platform/ui/LineKeepingTextBox.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dt {

// Lays out six pages over the import model and moves values between the two: signals from the path
// box and the select button go into the model, and refresh brings the model's answers back. A path
// can arrive by typing, by Enter or from the file dialog; typing only stores it and updates the
// Next button, whereas the other two redraw the whole window. The pages must exist before refresh
// runs, because it writes to labels that build creates. The wording is fixed here, so no later
// pass over the texts is needed.
frmImportXML::frmImportXML(QWidget *parent) : ImportWizardFrame(model_, parent)
{
    setWindowTitle(ImportWizardModel::Caption());
    build();
    refresh();
}

frmImportXML::~frmImportXML() = default;

// Wraps a finished body in a page with its heading on top. The body changes its parent from pages_
// to the new page when the layout takes it, so deleting the page deletes the body too. The caller
// still has to add the returned page to the stack.
QWidget *frmImportXML::headerPage(const QString &heading, const QString &subHeading, QWidget *body)
{
    auto *page = new QWidget(pages_);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(BoldText(page, heading));
    // The welcome and finish pages pass no subheading; without this test they would carry an empty
    // label and its spacing.
    if (!subHeading.isEmpty())
        layout->addWidget(WrappedText(page, subHeading));
    // The stretch of 1 gives the body all spare height and keeps the heading at the top.
    layout->addWidget(body, 1);
    return page;
}

// Each block fills a body first and then adds it through headerPage, so the stack order is
// welcome, index file, save target, confirmation, progress, finish. Swapping blocks changes the
// page indexes.
void frmImportXML::build()
{
    auto *welcome = new QWidget(pages_);
    auto *w = new QVBoxLayout(welcome);
    w->addWidget(WrappedText(welcome, QStringLiteral("このウィザードに従って、工事完成図書電子納品要領（案）に準拠して作成、提出されたXMLデータを読み込みましょう。")));
    w->addStretch();
    w->addWidget(WrappedText(welcome, QStringLiteral("続行するには、[次へ] をクリックしてください。")));
    pages_->addWidget(headerPage(QStringLiteral("提出データの読み込みウィザードを始めます。"), QString(), welcome));

    auto *indexBody = new QWidget(pages_);
    auto *ib = new QVBoxLayout(indexBody);
    ib->addWidget(WrappedText(indexBody, QStringLiteral("提出されたメディアを挿入してください。メディアが複数ある場合は1枚目を挿入してください。"
                                                        "［選択(S)...]をクリックして、提出メディアの中のINDEX_C.XMLを選択して［開く］をクリックしてください。")));
    auto *indexLabel = new QLabel(QStringLiteral("選択されたINDEX_C.XML(&F):"), indexBody);
    index_ = new QLineEdit(indexBody);
    indexLabel->setBuddy(index_);
    auto *select = select_ = new QPushButton(QStringLiteral("選択(&S)..."), indexBody);
    auto *indexRow = new QHBoxLayout;
    // Only the path box stretches, so a wider window shows more of the path while the button keeps
    // its size.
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
    // The delivery's own texts, as they are written.
    for (QLabel *value : {kojiNo_, kojiName_, begin_, end_, software_})
        value->setTextFormat(Qt::PlainText);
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
    sb->addWidget(WrappedText(saveBody, QStringLiteral("読み込んできた電子納品データから作成されるデータをどこへ保存するか指定してください。"
                                                       "保存先にはすべてのデータを読み込むための十分な空き容量が必要です。")));
    addSaveToRow(sb, saveBody);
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
    confirm_ = new ui::LineKeepingTextBox(confirmBody);
    confirm_->setReadOnly(true);
    cb->addWidget(confirm_, 1);
    cb->addWidget(WrappedText(confirmBody, QStringLiteral("続行するには、[次へ] をクリックしてください。")));
    pages_->addWidget(headerPage(QStringLiteral("提出データの読み込み開始"), QStringLiteral("以下の内容の提出データを読み込みます。"),
                                 confirmBody));

    auto *progressBody = new QWidget(pages_);
    auto *pb = new QVBoxLayout(progressBody);
    pb->addWidget(WrappedText(progressBody, QStringLiteral("提出データを読み込んでいます。中断する場合は、[キャンセル] をクリックしてください。")));
    addProgress(pb, progressBody);
    pages_->addWidget(headerPage(QStringLiteral("提出データを読込んでいます"),
                                 QStringLiteral("提出データを読み込んでいます。作業が終わるまでしばらくお待ちください。"), progressBody));

    auto *finishBody = new QWidget(pages_);
    auto *fb = new QVBoxLayout(finishBody);
    auto *finishLabel = new QLabel(QStringLiteral("詳細(&D):"), finishBody);
    fb->addWidget(finishLabel);
    finish_ = new QPlainTextEdit(finishBody);
    finishLabel->setBuddy(finish_);
    finish_->setReadOnly(true);
    fb->addWidget(finish_, 1);
    openThisFile_ = new QCheckBox(QStringLiteral("読み込んだデータを開く(&O)"), finishBody);
    openThisFile_->setChecked(true);
    fb->addWidget(openThisFile_);
    fb->addWidget(WrappedText(finishBody, QStringLiteral("ウィザードを閉じるには、[完了] をクリックしてください。")));
    pages_->addWidget(headerPage(QStringLiteral("提出データ読み込みウィザードを完了しました"), QString(), finishBody));

    finishLayout(335);

    // textEdited reports the user's typing but not setText, so refresh can write the box without
    // coming back here. The project labels keep their last values during typing, since only the
    // Next button is brought up to date.
    connect(index_, &QLineEdit::textEdited, this, [this](const QString &text) {
        model_.setIndexPath(text);
        nextButton()->setEnabled(model_.nextEnabled());
    });
    // Enter has the typed file checked at once, and the full refresh then shows the project values
    // the model holds after the check.
    connect(index_, &QLineEdit::returnPressed, this, [this] {
        model_.ValidateIndexFile(index_->text());
        refresh();
    });
    connect(select, &QPushButton::clicked, this, [this] {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Open;
        request.title = QStringLiteral("提出データの選択");
        request.folder = model_.dialogFolder();
        // Entries are separated by ";;" and the patterns inside one pair of brackets by a space.
        // The first entry therefore lists both index file names together, and the next two narrow
        // the list to one of them.
        request.filter = QStringLiteral("提出データ (INDEX_C.XML INDEX_EC.XML);;土木工事用 提出データ　(INDEX_C.XML);;"
                                        "電気通信設備用 提出データ　(INDEX_EC.XML);;すべてのファイル (*)");
        const ui::FileAnswer answer = ui::answerer().file(this, request);
        // A cancelled dialog gives an empty answer, for which first() would have no element to
        // return. The model then stays as it was, and the refresh below merely repeats the current
        // state.
        if (!answer.isEmpty())
            model_.chooseIndexFile(answer.first());
        refresh();
    });
}

void frmImportXML::refresh()
{
    ImportWizardFrame::refresh();
    // Writing the same text again would send the cursor to the end of the box. The comparison
    // keeps its place when the model has left the path unchanged, for instance after Enter in the
    // middle of a path.
    if (index_->text() != model_.indexPath())
        index_->setText(model_.indexPath());
    kojiNo_->setText(model_.kojiNumber);
    kojiName_->setText(model_.kojiName);
    begin_->setText(model_.beginDate);
    end_->setText(model_.endDate);
    software_->setText(model_.softwareName);
    freeSpace_->setText(model_.freeSpace);
}

} // namespace dt
