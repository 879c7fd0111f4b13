// The photo import wizard's window: its pages with the texts of the reading type, and the wiring of
// its boxes and buttons to the model. Every rule (checks, proposed target, run, finish text) is the
// model's.
#include "xmlxc/wizard/frmImportPHOTO.h"

#include "common/basFileIO.h"
#include "common/basShell.h"
#include "platform/ui/LineKeepingTextBox.h"
#include "platform/ui/MessageSeam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dt {

// Builds six stacked pages once, then keeps them in step with model_ in two separate passes:
// setTexts writes the wording that depends on the read type, and refresh copies the model's
// current state into the boxes. User actions run the other way, from a widget's signal into a
// model setter, and a new source or save option is followed by refresh so that its consequences
// show. The constructor must call build first, because both passes dereference labels and boxes
// that are null until then. A change of read type needs both passes, while a change of state needs
// only refresh.
frmImportPHOTO::frmImportPHOTO(QWidget *parent) : ImportWizardFrame(model_, parent)
{
    build();
    setTexts();
    refresh();
}

frmImportPHOTO::~frmImportPHOTO() = default;

void frmImportPHOTO::setCurrentKojiFile(const QString &path)
{
    model_.setCurrentKojiFile(path);
    refresh();
}

// Switches a window that is already built; 0 and 1 are the two values that setTexts and
// selectSource tell apart. The pages stay, and only their wording and state are rewritten.
void frmImportPHOTO::setReadType(int type)
{
    if (type == model_.ReadType())
        return;
    // The model changes first because setTexts reads ReadType, Kind and Caption from it. In the
    // other order the window would keep the wording of the previous type.
    model_.setReadType(type);
    setTexts();
    refresh();
}

// The order of the page calls is the order in the stack: welcome, source, save target,
// confirmation, progress, finish. Moving a block renumbers the pages behind it. Labels created
// here without text get theirs from setTexts.
void frmImportPHOTO::build()
{
    // Widgets start as children of pages_ and move to w when its layout takes them, since a Qt
    // layout reparents what is added to it. Only w goes through the stack's addWidget, so the
    // loose children do not become pages of their own.
    const auto page = [this](QLabel *heading) {
        auto *w = new QWidget(pages_);
        auto *layout = new QVBoxLayout(w);
        layout->addWidget(heading);
        pages_->addWidget(w);
        return layout;
    };

    auto *welcome = page(welcomeHeading_ = BoldText(pages_));
    welcome->addWidget(welcomeText_ = WrappedText(pages_));
    welcome->addStretch();
    welcome->addWidget(WrappedText(pages_, QStringLiteral("続行するには、[次へ] をクリックしてください。")));

    auto *source = page(sourceHeading_ = BoldText(pages_));
    source->addWidget(sourceText1_ = WrappedText(pages_));
    source->addWidget(sourceText2_ = WrappedText(pages_));
    auto *sourceLabel = new QLabel(QStringLiteral("読込元(&F):"), pages_);
    source_ = new QLineEdit(pages_);
    source_->setReadOnly(true);
    // A label cannot take the focus itself, so its &F shortcut works only through this buddy.
    sourceLabel->setBuddy(source_);
    select_ = new QPushButton(QStringLiteral("選択(&S)..."), pages_);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(select_);
    source->addWidget(sourceLabel);
    source->addLayout(sourceRow);
    sourceFrame_ = new QGroupBox(pages_);
    auto *frame = new QFormLayout(sourceFrame_);
    for (int i = 0; i < 4; ++i) {
        valueCaptions_[i] = new QLabel(sourceFrame_);
        values_[i] = new QLabel(sourceFrame_);
        // The default format guesses, and a value such as "<b>A</b>" would be shown as a bold A.
        // Plain text shows the characters as they stand.
        values_[i]->setTextFormat(Qt::PlainText);
        frame->addRow(valueCaptions_[i], values_[i]);
    }
    source->addWidget(sourceFrame_);

    // The heading reads the same for both read types, so no member keeps it and setTexts does not
    // touch it.
    auto *save = page(WrappedText(pages_, QStringLiteral("データの保存先を選択してください。")));
    save->addWidget(WrappedText(pages_, QStringLiteral("読み込んだデータをどこに保存するか選択してください。")));
    save->addWidget(saveText_ = WrappedText(pages_));
    auto *group = new QButtonGroup(this);
    const char16_t *optionTexts[] = {u"現在、編集中の工事の写真データを置き換える(&R)", u"現在、編集中の工事の写真データに追加する(&A)",
                                     u"新しい工事を作成して追加する(&C)"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf16(optionTexts[i]), pages_);
        // The loop index becomes the button id, which idClicked later hands to setOption and
        // refresh compares with option(). The order of optionTexts is therefore tied to the
        // model's numbers: 0 replaces, 1 adds, 2 creates a new project.
        group->addButton(options_[i], i);
        save->addWidget(options_[i]);
    }
    addSaveToRow(save, pages_);
    auto *media = new QGroupBox(QStringLiteral("メディア情報"), pages_);
    auto *mediaForm = new QFormLayout(media);
    mediaForm->addRow(QStringLiteral("メディアの種類:"), mediaKind_ = new QLabel(media));
    mediaForm->addRow(QStringLiteral("必要な空き容量:"), spaceNeeded_ = new QLabel(media));
    save->addWidget(media);
    save->addWidget(importKoji_ = new QCheckBox(pages_));

    auto *confirm = page(confirmHeading_ = BoldText(pages_));
    confirm->addWidget(confirmText_ = WrappedText(pages_));
    confirm_ = new ui::LineKeepingTextBox(pages_);
    confirm_->setReadOnly(true);
    confirm->addWidget(confirm_, 1);
    confirm->addWidget(WrappedText(pages_, QStringLiteral("続行するには、[次へ] をクリックしてください。")));

    auto *progress = page(progressHeading_ = BoldText(pages_));
    progress->addWidget(progressText1_ = WrappedText(pages_));
    progress->addWidget(progressText2_ = WrappedText(pages_));
    addProgress(progress, pages_);

    auto *finish = page(finishHeading_ = BoldText(pages_));
    auto *finishLabel = new QLabel(QStringLiteral("詳細(&D):"), pages_);
    finish->addWidget(finishLabel);
    finish_ = new QPlainTextEdit(pages_);
    finishLabel->setBuddy(finish_);
    finish_->setReadOnly(true);
    finish->addWidget(finish_, 1);
    finish->addWidget(openThisFile_ = new QCheckBox(QStringLiteral("読み込んだデータを開く(&O)"), pages_));
    finish->addWidget(WrappedText(pages_, QStringLiteral("ウィザードを閉じるには、[完了] をクリックしてください。")));

    finishLayout(380);

    connect(select_, &QPushButton::clicked, this, &frmImportPHOTO::selectSource);
    // idClicked comes from clicks and not from setChecked, so the refresh called here can set the
    // buttons without starting this handler again.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        model_.setOption(id);
        refresh();
    });
    // Unlike idClicked, toggled also fires when refresh sets the box. The handler then only hands
    // the model the value it has just supplied, and as it does not call refresh, no loop arises.
    connect(importKoji_, &QCheckBox::toggled, this, [this](bool on) { model_.setImportKojiChecked(on); });
    connect(openThisFile_, &QCheckBox::toggled, this, [this](bool on) { model_.setOpenThisFile(on); });
}

void frmImportPHOTO::setTexts()
{
    const bool lumenark = model_.ReadType() == 1;
    const QString kind = model_.Kind();
    setWindowTitle(model_.Caption());
    welcomeHeading_->setText(kind + QStringLiteral("の読み込みウィザードを始めます。"));
    welcomeText_->setText(lumenark ? QStringLiteral("このウィザードを使うと、Lumenark で作成した写真データを読み込むことができます。")
                                   : QStringLiteral("このウィザードを使うと、デジタル写真管理情報基準（案）や『工事写真の撮り方』に準拠して作成、"
                                                    "提出されたデータを読み込むことができます。"));
    sourceHeading_->setText(lumenark ? QStringLiteral("読み込むLumenarkデータを選択してください。") : QStringLiteral("読み込むデータの選択"));
    sourceText1_->setText(lumenark ? QStringLiteral("Lumenark で作成したPhoto.lkgを選択してください。")
                                   : QStringLiteral("提出データの保存されているドライブまたはフォルダを選択してください。"));
    sourceText2_->setText(lumenark ? QStringLiteral("［選択(S)...]をクリックして、Lumenark で作成したPhoto.lkgを選択して［開く］をクリックしてください。")
                                   : QStringLiteral("INDEX_C など XML ファイルのあるドライブまたはフォルダ、『工事写真の撮り方』に沿った営繕工事写真の場合は、"
                                                    "工事名称の付いているルートフォルダを選択してください。複数のディスクに保存されている場合は 1 枚目のデータを選択してください。"));
    sourceFrame_->setTitle(lumenark ? QStringLiteral("工事情報") : QStringLiteral("XML情報"));
    const char16_t *captions0[] = {u"工事番号:", u"工事名称:", u"ソフトウェア名:", u"媒体情報予備:"};
    const char16_t *captions1[] = {u"工事番号:", u"工事名称:", u"工事開始日:", u"工事終了日:"};
    for (int i = 0; i < 4; ++i)
        valueCaptions_[i]->setText(QString::fromUtf16(lumenark ? captions1[i] : captions0[i]));
    saveText_->setText(QStringLiteral("読み込んできた") + kind
                       + QStringLiteral("から作成されるデータをどこへ保存するか指定してください。保存先にはすべてのデータを読み込むための十分な空き容量が必要です。"));
    importKoji_->setText(lumenark ? QStringLiteral("Lumenarkデータに工事情報がある場合には読み込む(&K)")
                                  : QStringLiteral("PHOTO.XMLに工事情報がある場合には読み込む(&K)"));
    confirmHeading_->setText(kind + QStringLiteral("の読み込み開始"));
    confirmText_->setText(QStringLiteral("以下の内容の") + kind + QStringLiteral("を読み込みます。"));
    progressHeading_->setText(kind + QStringLiteral("を読み込んでいます"));
    progressText1_->setText(kind + QStringLiteral("を読み込んでいます。作業が終るまでしばらくお待ちください。"));
    progressText2_->setText(kind + QStringLiteral("を読み込んでいます。中断する場合は、[キャンセル] をクリックしてください。"));
    finishHeading_->setText(kind + QStringLiteral("読み込みウィザードを完了しました"));
}

void frmImportPHOTO::refresh()
{
    ImportWizardFrame::refresh();
    // Setting the text again would reset the cursor and selection, so an unchanged path is left
    // alone.
    if (source_->text() != model_.source())
        source_->setText(model_.source());
    for (int i = 0; i < 4; ++i)
        values_[i]->setText(model_.values[i]);
    for (int i = 0; i < 3; ++i) {
        options_[i]->setEnabled(model_.optionEnabled(i));
        // The group is exclusive, so unchecking its checked button has no effect; checking another
        // one releases it. Going from option 0 to 2, the pass for 0 changes nothing and the pass
        // for 2 moves the mark.
        options_[i]->setChecked(model_.option() == i);
    }
    saveTo_->setEnabled(model_.saveToEnabled());
    chooseSave_->setEnabled(model_.saveToEnabled());
    spaceNeeded_->setText(model_.spaceNeeded);
    importKoji_->setVisible(model_.importKojiVisible());
    importKoji_->setEnabled(model_.importKojiEnabled());
    importKoji_->setChecked(model_.importKojiChecked());
    openThisFile_->setEnabled(model_.openThisFileEnabled());
    openThisFile_->setChecked(model_.openThisFileChecked());
}

// Type 0 asks for a folder, the other type for a single file. Either way the choice goes to the
// model, and refresh then shows what the model made of it.
void frmImportPHOTO::selectSource()
{
    if (model_.ReadType() == 0) {
        auto browser = CreateFolderBrowser();
        if (!browser)
            return;
        QString start = model_.source().trimmed();
        // Trailing separators go one at a time, so "/data//" becomes "/data". A lone "/" is kept
        // because it is the root, while a lone backslash is cut to nothing and leads to the
        // fallback below.
        while (start.endsWith(u'\\') || (start.size() > 1 && start.endsWith(u'/')))
            start.chop(1);
        if (start.isEmpty() || !IsExistingFolder(start))
            start = GetSpecialFolderPath(5);
        // The instruction is far longer than a title bar: the dialog shows it above its folders.
        browser->setCaption(QStringLiteral("読込元の選択"));
        browser->setTitle(QStringLiteral("INDEX_C や INDEX_D など XML ファイルのあるフォルダ、または『工事写真の撮り方』に沿った営繕工事写真の場合は、"
                                         "工事名称の付いているルートフォルダを選択してください。"));
        browser->setFlags(577);
        browser->setRootID(-1);
        browser->setPath(start);
        const QString chosen = browser->Show(this);
        // An empty path means nothing was chosen, and the model keeps its previous source.
        if (!chosen.isEmpty())
            model_.chooseDeliveredSource(chosen);
    } else {
        ui::FileRequest request;
        request.kind = ui::FileRequest::Open;
        request.title = QStringLiteral("Photo.lkgの選択");
        request.folder = model_.dialogFolder();
        request.fileName = QStringLiteral("Photo.lkg");
        request.filter = QStringLiteral("Photo.lkg ファイル (Photo.lkg)");
        const ui::FileAnswer answer = ui::answerer().file(this, request);
        if (!answer.isEmpty())
            model_.chooseLumenarkFile(answer.first());
    }
    refresh();
}

} // namespace dt
