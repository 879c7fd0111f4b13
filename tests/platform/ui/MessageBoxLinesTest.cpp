// The message boxes of the program's Qt answerer as the user reads them: no paragraph leaves its last
// one or two characters on a line of their own, whatever its length; the lines are read from the text
// the shown box lays out. The width a text's lines are kept at, wider or narrower.
#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/MessageSeam.h"

#include "support/ModalAnswers.h"
#include "support/RealMessageBoxes.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each `text` asked through the Qt answerer under `title`, with what `look` finds in the label that
// shows it added to the list returned.
QStringList FoundInShownLabels(const QStringList &texts, const QString &title, const std::function<QStringList(const QString &, QLabel *)> &look)
{
    test::ModalAnswers modals;
    QStringList found;
    ui::QtAnswerer qt;
    for (const QString &text : texts) {
        modals.then([&](QWidget *shown) {
            auto *box = qobject_cast<QMessageBox *>(shown);
            ASSERT_NE(box, nullptr);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            found << look(text, label);
            box->accept();
        });
        qt.message(nullptr, {text, title, ui::Icon::Warning, ui::Buttons::Ok, 0});
    }
    EXPECT_TRUE(modals.done());
    return found;
}

// The paragraphs of each of `texts` whose last line is cut short, each with the text's length.
QStringList ShortLastLines(const QStringList &texts)
{
    return FoundInShownLabels(texts, QStringLiteral("提出データを作成する前に・・・"), [](const QString &text, QLabel *label) {
        QStringList cut;
        EXPECT_NE(label->findChild<QTextDocument *>(), nullptr) << "the label lays out no text of its own";
        for (const QStringList &lines : test::ShownLines(label))
            if (lines.size() > 1 && lines.last().trimmed().size() < ui::kLeastLastLine)
                cut << QStringLiteral("%1: %2").arg(text.size()).arg(lines.join(QStringLiteral(" / ")));
        return cut;
    });
}

TEST(MessageBoxLines, NoParagraphEndsOnALineOfOneOrTwoCharacters)
{
    // Sentences of every length over three lines: at Qt's own width some of them end one or two
    // characters into a new line.
    const QString sentence = QStringLiteral("現在選択されている要領・基準(案)に沿った提出データを作成できるかどうかを確認するためにデータチェックを行います");
    QStringList texts;
    for (qsizetype length = 40; length <= 110; ++length)
        texts << sentence.repeated(2).left(length) + QStringLiteral("。");
    texts << QStringLiteral("まだデータチェックが行なわれていません。データチェックを開始しますか？\n\n"
                            "※現在選択されている要領・基準(案)に沿った提出データを作成できるかチェックします。　");
    const QStringList cut = ShortLastLines(texts);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// A path in a message box breaks only after one of its separators: not inside a name, nor at the space
// of a folder's name ("…/提出 " / "データ/…"), quoted or standing among the words of a sentence, for
// names of every length that move each break along the lines.
TEST(MessageBoxLines, APathBreaksOnlyAfterItsSeparators)
{
    const QString folder = QStringLiteral("国道1号線改良工事第二工区提出データ控え令和八年度分");
    const char *const forms[] = {
        "ファイル '/home/u/提出 データ/%1/DRAWING/A.P21' が見つかりません。",
        "図面ファイルを /home/u/提出 データ/%1/DRAWING/平面図 その1.P21 に保存しました。ファイルを開くプログラムが見つかりません。",
        "「C:\\工事 データ\\%1 控え\\提出ファイル一覧.xlsx」を作成しました。開くプログラムを選んでください。",
    };
    QStringList texts;
    for (const char *form : forms)
        for (qsizetype length = 1; length <= folder.size(); ++length)
            texts << QString::fromUtf8(form).arg(folder.left(length));
    QStringList broken = FoundInShownLabels(texts, QStringLiteral("読み込み"),
                                            [](const QString &, QLabel *label) { return test::BrokenWords(label); });
    broken.removeDuplicates();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

// A path keeps only itself whole: a scale or a date written with "/" later in the sentence, or a word
// written with one ("最適化/修復"), is no part of it, and the box is about as wide as for the same text
// with ":" in their place, while the path still breaks only after one of its separators: also where
// its last folder's name holds spaces, up to the quote that closes it or the end of the text, for
// names of every length that move the breaks.
TEST(MessageBoxLines, OnlyThePathItselfIsKeptWhole)
{
    const QString folder = QStringLiteral("国道1号線改良工事第二工区提出データ控え令和八年度分");
    const struct
    {
        const char *path; // {name}: a part of the folder's name above
        const char *form;
    } cases[] = {
        {"/home/u/提出 データ/{name}/DRAWING/A.P21", "図面ファイル %1 を縮尺 1/500 で印刷しました。用紙の大きさを確認してください。"},
        {"/home/u/提出 データ/{name}/DRAWING/A.P21", "図面ファイル %1 は 2024/04/01 に保存されたものです。最新のファイルに置き換えてから提出データを作成してください。"},
        {"/home/u/提出 データ/{name}/DRAWING/A.P21", "図面ファイル %1に縮尺1/500の図面を2024/04/01に保存しました。"},
        {"/home/u/提出 データ/{name}", "フォルダ /home/u/提出 データ/%1 の図面は 2024/04/01 から 2024/04/30 までに保存されたものです。"},
        {"/root/Documents/提出データ/とても長い名前の{name} 第二版 最終 テスト", "'%1' は存在しません。\r\n\r\n新しくフォルダを作成しますか?"},
        {"/home/u/取込/{name} 取込 50% %1 #2 O'Brien x=y &amp；全角", "'%1' は存在しません。新しくフォルダを作成しますか？"},
        {"/home/u/工事/{name} x;DATABASE=y &amp; 1", "バックアップを作成しました。\n保存先: %1"},
        {"/home/u/{name}/試験工事 読取専用 データ", "フォルダー「%1」は読み取り専用のため、データの最適化/修復を行なえません。"
                                                    "フォルダーに書き込みできるようにしてから、もう一度操作してください。"},
    };
    struct Shown
    {
        QString text;
        int width;
        QStringList split;
    };
    QList<Shown> shown;
    const auto show = [&](const QString &text, const QString &path) {
        ui::QtAnswerer qt;
        test::ModalAnswers modals;
        modals.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            const int width = test::SettledWidth(box);
            shown << Shown{text, width, test::PathBrokenInside(test::ShownLines(label), path)};
            box->accept();
        });
        qt.message(nullptr, {text, QStringLiteral("印刷"), ui::Icon::Information, ui::Buttons::Ok, 0});
        EXPECT_TRUE(modals.done());
    };
    for (const auto &c : cases)
        for (qsizetype length = 1; length <= folder.size(); length += 2) {
            const QString path = QString::fromUtf8(c.path).replace(QStringLiteral("{name}"), folder.left(length));
            const QString text = QString::fromUtf8(c.form).arg(path);
            const qsizetype after = text.indexOf(path) + path.size();
            show(text, path);
            show(text.left(after) + text.mid(after).replace(u'/', u':'), path);
        }
    ASSERT_EQ(shown.size() % 2, 0);
    for (qsizetype i = 0; i < shown.size(); i += 2) {
        const Shown &slash = shown[i], &colon = shown[i + 1];
        EXPECT_NEAR(slash.width, colon.width, colon.width / 20) << slash.text.toStdString();
        EXPECT_TRUE(slash.split.isEmpty()) << slash.split.join(u'\n').toStdString();
        EXPECT_TRUE(colon.split.isEmpty()) << colon.split.join(u'\n').toStdString();
    }
}

// A message quotes names as they are written: one that looks like markup is not drawn as rich text.
TEST(MessageBoxLines, AMessageShowsANameThatLooksLikeMarkupAsWritten)
{
    const QString text = QStringLiteral("工事 '<b>工事</b>' の図面 '<img src=x>' が見つかりません。");
    test::ModalAnswers modals;
    modals.then([&](QWidget *shown) {
        auto *box = qobject_cast<QMessageBox *>(shown);
        ASSERT_NE(box, nullptr);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        label->grab();
        const QTextDocument *drawn = label->findChild<QTextDocument *>();
        ASSERT_NE(drawn, nullptr) << "the label lays out no text of its own";
        EXPECT_EQ(drawn->toPlainText(), text);
        box->accept();
    });
    ui::QtAnswerer qt;
    qt.message(nullptr, {text, QStringLiteral("読み込み"), ui::Icon::Warning, ui::Buttons::Ok, 0});
    EXPECT_TRUE(modals.done());
}

TEST(MessageBoxLines, TheWidthIsTheNarrowestThatKeepsTheLastLines)
{
    const QFont font = QApplication::font();
    const QString text = QStringLiteral("あいうえおかきくけこさしすせそ。\nたちつてと");
    const int em = QFontMetrics(font).horizontalAdvance(u'あ');
    // Fifteen characters a line leaves "。" alone on the second; one character more keeps it.
    const int width = ui::WidthKeepingLastLines(text, font, 15 * em, 40 * em);
    EXPECT_GT(width, 15 * em);
    EXPECT_LE(width, 16 * em + 1);
    // Nothing to widen: the width stays; no width up to the limit helps: the width stays as well.
    EXPECT_EQ(ui::WidthKeepingLastLines(text, font, 20 * em, 40 * em), 20 * em);
    EXPECT_EQ(ui::WidthKeepingLastLines(text, font, 15 * em, 15 * em), 15 * em);
}

TEST(MessageBoxLines, ALastLineKeepsMoreThanTheEndOfAWordWiderOrNarrower)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int em = metrics.horizontalAdvance(u'あ');
    // "せん。" alone is the end of "ません" and a full stop: the paragraph takes one line, as wide as
    // it is, rather than end so.
    const QString sentence = QStringLiteral("あいうえおかきくけこさしすせそみつかりません。");
    const int width = ui::WidthKeepingLastLines(sentence, font, metrics.horizontalAdvance(sentence.chopped(3)), 40 * em);
    EXPECT_NEAR(width, metrics.horizontalAdvance(sentence), 1);
    // A label whose width is set for it wraps narrower: fourteen characters a line would leave "そ。",
    // thirteen "せそ。", twelve keep "すせそ。".
    const QString shorter = QStringLiteral("あいうえおかきくけこさしすせそ。");
    const int narrower = ui::WidthKeepingLastLines(shorter, font, 14 * em, 10 * em);
    EXPECT_GE(narrower, 12 * em);
    EXPECT_LT(narrower, 13 * em);
}

} // namespace
