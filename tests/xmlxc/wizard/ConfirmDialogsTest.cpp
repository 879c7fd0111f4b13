// The export's and the building check's message dialogs: which answer each button gives, what
// closing the window answers, and, with DT_SCREENSHOT_DIR set, how they look. These dialogs and the
// import's disc prompt, as shown, leave no paragraph's last one or two characters on a line of their own,
// and the disc prompt splits no button name, no path's name and no sentence's last word.
#include "xmlxc/wizard/frmConfirm.h"
#include "xmlxc/wizard/frmConfirmIgnore.h"
#include "xmlxc/wizard/frmReplaceDiskEx.h"
#include "exchange/mdlXMLBuild.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// The paragraphs of the shown dialog's message whose last line, as the label draws its text, holds
// only one or two characters: without those two the paragraph takes fewer lines.
QStringList CutParagraphs(const QDialog &dialog, const QString &message)
{
    const QLabel *label = nullptr;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        if (l->text() == message)
            label = l;
    EXPECT_NE(label, nullptr) << "no label shows the message";
    EXPECT_TRUE(label && label->isVisible());
    if (!label)
        return {};
    const QFontMetrics metrics(label->font());
    const QRect area(0, 0, label->contentsRect().width(), 100000);
    const auto height = [&](const QString &text) { return metrics.boundingRect(area, Qt::TextWordWrap, text).height(); };
    QStringList cut;
    for (QString paragraph : message.split(u'\n')) {
        paragraph = paragraph.trimmed();
        if (paragraph.size() > 2 && height(paragraph) > height(paragraph.chopped(2)))
            cut << QStringLiteral("%1 (%2 px)").arg(paragraph).arg(area.width());
    }
    return cut;
}

// Shows the dialog with the message and tells the paragraphs it cuts; it stays within the screen.
template <typename Dialog> QStringList ShownCut(const QString &message)
{
    Dialog dialog;
    dialog.setMessage(message);
    dialog.show();
    QStringList cut = CutParagraphs(dialog, message);
    EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
    dialog.hide();
    return cut;
}

TEST(ConfirmDialogs, EachButtonAnswersItsIndexAndClosingAnswersTheLastOne)
{
    struct Case
    {
        int type;
        QStringList captions; // index 0 first
    };
    const Case cases[] = {
        {0, {"すべて無視(&Y)", "無視(&I)", "再試行(&R)", "中止(&A)"}},
        {1, {"無視(&I)", "中止(&A)"}},
        {2, {"すべて無視(&Y)", "無視(&I)", "中止(&A)"}},
    };
    for (const Case &c : cases) {
        frmConfirm dialog;
        dialog.setBtnType(c.type);
        const int last = int(c.captions.size()) - 1;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dialog.button(i)->isVisibleTo(&dialog), i <= last) << c.type << i;
            if (i > last)
                continue;
            EXPECT_EQ(dialog.button(i)->text(), c.captions[i]) << c.type;
            EXPECT_EQ(dialog.button(i)->isDefault(), i == last) << c.type << i;
            dialog.button(i)->click();
            EXPECT_EQ(dialog.Button(), i) << c.type;
        }
        static_cast<QDialog &>(dialog).reject(); // Escape and the close box
        EXPECT_EQ(dialog.Button(), last) << c.type;
    }
}

TEST(ConfirmDialogs, TheBuildingCheckIgnoresByDefaultAndStopsWhenClosed)
{
    frmConfirmIgnore dialog;
    dialog.setMessage(QStringLiteral("問題"));
    EXPECT_EQ(dialog.Message(), QStringLiteral("問題"));
    EXPECT_TRUE(dialog.button(1)->isDefault());
    for (const auto &[answer, caption] : {std::pair{1, "無視(&I)"}, {2, "すべて無視(&L)"}, {0, "中断(&A)"}}) {
        EXPECT_EQ(dialog.button(answer)->text(), QString::fromUtf8(caption));
        dialog.button(answer)->click();
        EXPECT_EQ(dialog.Button(), answer);
    }
    dialog.button(2)->click();
    static_cast<QDialog &>(dialog).reject();
    EXPECT_EQ(dialog.Button(), 0);
}

TEST(ConfirmDialogs, NoParagraphEndsOnALineOfOneOrTwoCharacters)
{
    // The building check's messages: a kind without a title, and missing files whose names have every
    // length up to forty characters, so that at the dialogs' first width some end one or two
    // characters into a new line.
    QStringList building;
    for (int kind = 1; kind <= 10; ++kind)
        if (const QString title = GetBuildKindTitle(kind); !title.isEmpty())
            building << u'\'' + title + QStringLiteral("' に標題がありません。\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。");
    building << QStringLiteral("'完成図' に標題がありません。\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。");
    QStringList export_, discs;
    const QString name = QStringLiteral("設計図面ABCDEFGHIJ平面図立面図断面図詳細図KLMNOPQRST配置図");
    for (int length = 1; length <= 40; ++length) {
        building << QStringLiteral("完成図の '") + name.left(length) +
                        QStringLiteral("' に登録されている図面ファイルが見つかりません。\r\nウィザードを中断し、図面ファイルを登録してください。");
        export_ << QStringLiteral("ファイル「") + name.left(length) + QStringLiteral(".P21」が見つかりません。\n無視して出力を続けますか？");
        discs << QStringLiteral("ファイル '/PLAN/") + name.left(length) +
                     QStringLiteral(".PDF' が見つかりません。\nメディアを交換するかまたは場所を指定し [続行] を選択して下さい。\n"
                                    "このファイルを読み込まない場合は [無視] を選択してください。");
    }
    QStringList cut;
    for (const QString &message : building)
        cut << ShownCut<frmConfirmIgnore>(message);
    for (const QString &message : export_)
        cut << ShownCut<frmConfirm>(message);
    for (const QString &message : discs)
        cut << ShownCut<frmReplaceDiskEx>(message);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The import's disc prompts as they are shown, for files of every name length up to forty characters,
// below a folder whose name holds a space, and for every disc number, and the first of them on dialogs up to a hundred pixels wider than their own
// width, as a desktop with other fonts lays them out: no button name in brackets is split over two
// lines ("[続" / "行]"), no paragraph ends on the end of a word ("…見つかりま" / "せん。"), no path
// breaks inside a name, at its space ("…/提出 " / "データ/…") or elsewhere.
TEST(ConfirmDialogs, TheDiscPromptsBreakNoWord)
{
    QStringList messages;
    const QString name = QStringLiteral("設計図面ABCDEFGHIJ平面図立面図断面図詳細図KLMNOPQRST配置図");
    for (int length = 1; length <= 40; ++length)
        messages << QStringLiteral("ファイル 'PLAN/ORG/") + name.left(length) +
                        QStringLiteral(".PDF' が見つかりません。\nメディアを交換するかまたは場所を指定し [続行] を選択して下さい。\n"
                                       "このファイルを読み込まない場合は [無視] を選択してください。");
    // A folder whose name holds a space, at every place along the lines.
    for (int length = 1; length <= 40; ++length)
        messages << QStringLiteral("ファイル '/home/u/提出 データ/") + name.left(length) +
                        QStringLiteral("/DRAWING/A.P21' が見つかりません。\nメディアを交換するかまたは場所を指定し [続行] を選択して下さい。");
    for (int disc = 1; disc <= 12; ++disc)
        messages << QStringLiteral("'%1 枚目' のディスクを挿入し [続行] をクリックしてください。\n読み込み元が異なる場合は場所を指定してください。")
                        .arg(disc);
    QStringList broken;
    const auto show = [&](const QString &message, int wider) {
        frmReplaceDiskEx dialog;
        dialog.setMessage(message);
        dialog.adjustSize();
        dialog.resize(dialog.width() + wider, dialog.height());
        dialog.show();
        QLabel *shown = nullptr;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->text() == message)
                shown = label;
        ASSERT_NE(shown, nullptr) << "no label shows the message";
        broken << test::BrokenWords(shown);
        EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
        dialog.hide();
    };
    for (const QString &message : messages)
        show(message, 0);
    for (int wider = 1; wider <= 100; ++wider)
        for (const QString &message : {messages.first(), messages.last()})
            show(message, wider);
    broken.removeDuplicates();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

TEST(ConfirmDialogs, TheDialogsCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    const QString problem = QStringLiteral("ファイル「D0PL001Z.P21」が見つかりません。\n無視して出力を続けますか？");
    for (int type = 0; type <= 2; ++type) {
        frmConfirm dialog;
        dialog.setBtnType(type);
        dialog.setImageIcon(type == 1 ? 1 : 2);
        dialog.setMessage(problem);
        test::Photograph(&dialog, QStringLiteral("confirm-%1").arg(type));
    }
    frmConfirmIgnore ignore;
    ignore.setMessage(problem);
    // The picture is set as the dialog is shown; a timer closes it once it is on the screen.
    for (int icon : {1, 3, 5}) {
        QTimer::singleShot(0, &ignore, [&, icon] {
            test::Photograph(&ignore, QStringLiteral("confirm-ignore-%1").arg(icon));
            ignore.button(1)->click();
        });
        EXPECT_EQ(ignore.ShowMessage(icon), 1);
    }
    // The messages that broke before their last characters on a Japanese desktop.
    frmConfirmIgnore untitled;
    untitled.setMessage(QStringLiteral("'施工計画書' に標題がありません。\r\nフォルダは作成されますが、XML ファイル、DTD ファイルは作成されません。"));
    QTimer::singleShot(0, &untitled, [&] {
        test::Photograph(&untitled, QStringLiteral("confirm-ignore-untitled"));
        untitled.button(1)->click();
    });
    untitled.ShowMessage(3);
    frmReplaceDiskEx disc;
    disc.setMessage(QStringLiteral("ファイル '/PLAN/PLAN.XML' が見つかりません。\nメディアを交換するかまたは場所を指定し [続行] を選択して下さい。\n"
                                   "このファイルを読み込まない場合は [無視] を選択してください。"));
    disc.setPath(QStringLiteral("/media/cdrom"));
    test::Photograph(&disc, QStringLiteral("replace-disk"));
}

} // namespace
