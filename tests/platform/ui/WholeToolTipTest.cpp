// A name's tip as Qt shows it: on one line as wide as the name while the width allows, else on lines
// no wider than it, broken where a message box breaks its lines; always as written, markup or not.
#include "platform/ui/WholeToolTip.h"

#include "platform/ui/MessageBoxLines.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// The lines of a tip as it reads them, the breaks it was given and the ones of its rich form alike.
QStringList TipLines(const QString &tip)
{
    return test::ToolTipShows(tip).replace(QChar::LineSeparator, u'\n').split(u'\n');
}

TEST(WholeToolTip, ANameThatFitsIsOneLineAndOneTooWideBreaksAsAMessageBoxDoes)
{
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const QString markup = QStringLiteral("A<img src=x>B 桜川線 試行工事 第三版");
    const QString plain = QStringLiteral("令和8年度 一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事 第1工区");
    const QString path = QStringLiteral("/home/user/Documents/工事データ/一級河川鳴瀬川水系吉田川/堤防強化 及び 河道掘削工事/index.dt");
    const struct
    {
        QString text;
        int width;     // pixels
        bool rich;     // Qt is to take the tip as rich text
        int least = 1; // lines at the least
    } cases[] = {
        {markup, metrics.horizontalAdvance(markup), true},
        {plain, metrics.horizontalAdvance(plain), false},
        {QStringLiteral("<b>工事</b>\n二行目"), 400, true},
        {plain, metrics.horizontalAdvance(plain) / 2, false, 2},
        {markup + u' ' + plain, metrics.horizontalAdvance(plain) / 2, true, 2},
        {path, metrics.horizontalAdvance(path) / 2, false, 2},
    };
    for (const auto &c : cases) {
        const QString tip = ui::WholeToolTip(c.text, font, c.width);
        const std::string at = c.text.toStdString() + " at " + std::to_string(c.width);
        EXPECT_EQ(Qt::mightBeRichText(tip), c.rich) << at;
        const QStringList lines = TipLines(tip);
        EXPECT_EQ(lines.join(QString()), QString(c.text).remove(u'\n')) << at;
        EXPECT_GE(lines.size(), c.least + c.text.count(u'\n')) << at;
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), c.width) << at << ": " << line.toStdString();
        if (c.least > 1) {
            EXPECT_GE(lines.last().trimmed().size(), ui::kLeastLastLine) << at;
        }
    }
}

// Shown by Qt: the tip label holds the lines it was given, as wide as the widest of them.
TEST(WholeToolTip, QtShowsTheTipOnItsOwnLinesAsWideAsTheyNeed)
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    const QString markup = QStringLiteral("A<img src=x>B 桜川線 試行工事 第三版");
    const QString wide = QStringLiteral("<i>") + QStringLiteral("一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事 ").repeated(12);
    for (const QString &name : {markup, wide}) {
        QToolTip::showText(owner.mapToGlobal(QPoint(10, 10)), ui::WholeToolTip(name, &owner), &owner);
        QLabel *tip = test::ShownToolTip();
        ASSERT_NE(tip, nullptr) << name.toStdString();
        const QList<QStringList> shown = test::ShownLines(tip);
        QStringList lines;
        for (const QStringList &paragraph : shown)
            for (const QString &line : paragraph)
                lines << QString(line).remove(QChar::LineSeparator);
        const QFontMetrics metrics(tip->font());
        const int screen = owner.screen()->geometry().width();
        if (name == markup) {
            EXPECT_EQ(lines, QStringList{markup});
            EXPECT_GE(tip->contentsRect().width(), metrics.horizontalAdvance(markup));
        } else {
            EXPECT_GE(lines.size(), 2);
            EXPECT_GE(lines.last().trimmed().size(), ui::kLeastLastLine);
            EXPECT_EQ(lines.join(QString()), wide);
            int widest = 0;
            for (const QString &line : lines)
                widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
            EXPECT_GT(widest, screen * 2 / 3 - 20);
        }
        EXPECT_LE(tip->width(), screen);
        QToolTip::hideText();
    }
}

} // namespace
