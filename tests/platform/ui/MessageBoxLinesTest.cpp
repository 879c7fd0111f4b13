// The message boxes of the program's Qt answerer as the user reads them: no paragraph leaves its last
// one or two characters on a line of their own, whatever its length; the lines are read from the text
// the shown box lays out.
#include "platform/ui/MessageBoxLines.h"
#include "platform/ui/MessageSeam.h"

#include "support/ModalAnswers.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// The lines of each paragraph of a shown box's text, as its label lays them out.
QList<QStringList> ShownLines(QMessageBox *box)
{
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr);
    // Drawn as on the screen, which lays the text out at the label's width (a box not painted yet still
    // holds the layout of the sizes Qt tried for it).
    if (label)
        label->grab();
    const QTextDocument *text = label ? label->findChild<QTextDocument *>() : nullptr;
    EXPECT_NE(text, nullptr) << "the label lays out no text of its own";
    QList<QStringList> paragraphs;
    for (QTextBlock block = text ? text->firstBlock() : QTextBlock(); block.isValid(); block = block.next()) {
        QStringList lines;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        paragraphs << lines;
    }
    return paragraphs;
}

// Each `text` asked through the Qt answerer; the paragraphs whose last line is cut short, each with the
// text's length.
QStringList ShortLastLines(const QStringList &texts)
{
    test::ModalAnswers modals;
    QStringList cut;
    ui::QtAnswerer qt;
    for (const QString &text : texts) {
        modals.then([&](QWidget *shown) {
            auto *box = qobject_cast<QMessageBox *>(shown);
            ASSERT_NE(box, nullptr);
            for (const QStringList &lines : ShownLines(box))
                if (lines.size() > 1 && lines.last().trimmed().size() < ui::kLeastLastLine)
                    cut << QStringLiteral("%1: %2").arg(text.size()).arg(lines.join(QStringLiteral(" / ")));
            box->accept();
        });
        qt.message(nullptr, {text, QStringLiteral("提出データを作成する前に・・・"), ui::Icon::Warning, ui::Buttons::Ok, 0});
    }
    EXPECT_TRUE(modals.done());
    return cut;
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

} // namespace
