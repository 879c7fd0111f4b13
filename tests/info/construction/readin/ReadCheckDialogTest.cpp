// The read check list windows offscreen: their captions and texts, an item with and without data,
// the user's ticks, OK, Cancel and the close box; photographs of both variants.
#include "info/construction/readin/frmCorinsC.h"
#include "info/construction/readin/frmTecris.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Qt's findChildren searches the whole widget tree, so captions and item values inside nested
// frames are collected too. The order of the result is not relied on: callers only ask whether it
// contains a text.
QStringList labelTexts(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

TEST(ReadCheckDialog, ShowsTheItemsOfEachVariantWithTheirTexts)
{
    frmCorinsC corins;
    EXPECT_EQ(corins.windowTitle(), "読み込み確認");
    // This asserts rather than expects because the lines below index up to 19, and the loop
    // further down reads all 20 items.
    ASSERT_EQ(corins.chkTitle.size(), 20);
    EXPECT_EQ(corins.chkTitle[0]->text(), "河川-路線名等(&R):");
    EXPECT_EQ(corins.chkTitle[8]->text(), "工種/工法型式 &5 :");
    EXPECT_EQ(corins.chkTitle[19]->text(), "工事実績システムバージョン番号(&V):");
    const QStringList texts = labelTexts(corins);
    for (const char *t : {"項 目 名", "内　　　　　　　　　容", "システム名 :", "バージョン :",
                          "読み込むデータにチェックをつけて下さい。（読み込みデータが無いものは空白になります）"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(corins.cmdOK->text(), "OK");
    EXPECT_TRUE(corins.cmdOK->isDefault());
    EXPECT_EQ(corins.cmdCancel->text(), "キャンセル");
    // Loaded: every value empty, every item unticked and enabled, Edit false.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(corins.lblDetails[i]->text().isEmpty());
        EXPECT_EQ(corins.Check(i), 0);
        EXPECT_TRUE(corins.chkTitle[i]->isEnabled());
    }
    EXPECT_FALSE(corins.Edit());
    // The fixed frame: no minimise or maximise box.
    EXPECT_FALSE(corins.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    frmTecris tecris;
    EXPECT_EQ(tecris.windowTitle(), "読み込み確認");
    ASSERT_EQ(tecris.chkTitle.size(), 21);
    EXPECT_EQ(tecris.chkTitle[0]->text(), "業務実績システム登録番号(&T) :");
    EXPECT_EQ(tecris.chkTitle[20]->text(), "業務実績システムバージョン番号(&V) :");
    // The first variant shows this caption and the second must not, while the instruction line
    // checked next is common to both.
    EXPECT_FALSE(labelTexts(tecris).contains("システム名 :"));
    EXPECT_TRUE(labelTexts(tecris).contains("読み込むデータにチェックをつけて下さい。（読み込みデータが無いものは空白になります）"));
}

TEST(ReadCheckDialog, AValueTicksItsItemAndABlankOneShowsThatThereIsNone)
{
    frmCorinsC list;
    // The blanks around the value matter: the label and Data() must both give them back untrimmed.
    list.setData(1, QStringLiteral(" 国道１号改良工事 "));
    // A value of blanks only counts as no data. The label then shows the notice, but Data()
    // answers an empty string, neither the blanks nor the notice, and the item is unticked and
    // disabled so the user cannot choose it.
    list.setData(2, QStringLiteral("   "));
    EXPECT_EQ(list.lblDetails[1]->text(), " 国道１号改良工事 ");
    EXPECT_EQ(list.Data(1), " 国道１号改良工事 ");
    EXPECT_EQ(list.Check(1), 1);
    EXPECT_TRUE(list.chkTitle[1]->isChecked());
    EXPECT_TRUE(list.chkTitle[1]->isEnabled());
    // A value of the read file that looks like markup shows as written, on the item and on pointing.
    const QString markup = QStringLiteral("<b>国道</b> & <img src=x>");
    list.setData(3, markup);
    EXPECT_EQ(list.lblDetails[3]->text(), markup);
    // QLabel's default format guesses whether a text is markup, so without plain text this value
    // would be rendered instead of shown.
    EXPECT_EQ(list.lblDetails[3]->textFormat(), Qt::PlainText);
    EXPECT_EQ(ToolTipShows(list.lblDetails[3]->toolTip()).toStdString(), markup.toStdString());
    EXPECT_EQ(list.lblDetails[2]->text(), "(読み込みデータがありません)");
    EXPECT_EQ(list.Data(2), "");
    EXPECT_EQ(list.Check(2), 0);
    EXPECT_FALSE(list.chkTitle[2]->isEnabled());
    // The user clears a tick.
    list.chkTitle[1]->click();
    // Check() follows the box as it stands now, not the tick that setData gave: it was 1 above and
    // is 0 after the click.
    EXPECT_EQ(list.Check(1), 0);
    list.setSystemName(QStringLiteral("CORINS"));
    list.setSystemVersion(QStringLiteral("6.0"));
    list.setSystemNameLabel(QString());
    EXPECT_EQ(list.SystemName(), "CORINS");
    EXPECT_EQ(list.SystemVersion(), "6.0");
    EXPECT_TRUE(list.SystemNameLabel().isEmpty());
    EXPECT_EQ(list.SystemVersionLabel(), "バージョン :");
    // The name must reach a label of the window, not just come back from the getter.
    EXPECT_TRUE(labelTexts(list).contains("CORINS"));
}

TEST(ReadCheckDialog, OnlyOkSetsEdit)
{
    enum class End { Ok, Cancel, CloseBox };
    for (const End end : {End::Ok, End::Cancel, End::CloseBox}) {
        frmTecris list;
        // One item with a value is ticked by setData, which is what makes Chosen() hold one entry
        // after OK.
        list.setData(2, QStringLiteral("業務名"));
        ModalAnswers answers;
        // The answer is registered before exec(), which blocks until the dialog ends. The lambda
        // runs inside that call and takes its own copy of the way to end.
        answers.then([end](QWidget *w) {
            auto *dialog = qobject_cast<frmTecris *>(w);
            ASSERT_NE(dialog, nullptr);
            if (end == End::Ok)
                dialog->cmdOK->click();
            else if (end == End::Cancel)
                dialog->cmdCancel->click();
            else
                dialog->close();
        });
        list.exec();
        EXPECT_TRUE(answers.done());
        EXPECT_EQ(list.Edit(), end == End::Ok) << int(end);
        // After Cancel or the close box nothing counts as chosen, although item 2 was never
        // unticked.
        EXPECT_EQ(list.List().Chosen().size(), end == End::Ok ? 1 : 0);
    }
}

TEST(ReadCheckDialogScreenshots, BothVariants)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmCorinsC corins;
    corins.setSystemName(QStringLiteral("CORINS"));
    corins.setSystemVersion(QStringLiteral("6.0"));
    // The index is the item number and the loop reads 20 entries, so a new item needs a value
    // here. Items 5 to 8 are left empty.
    const char *values[] = {"一般国道１号", "国道１号改良工事", "道路", "土木一式工事", "道路改良 道路土工", "", "", "", "",
                            "13101 千代田区", "13102 中央区", "2005/04/01", "2007/03/02", "千代田区, 中央区", "10103001",
                            "国土交通省", "関東地方整備局", "東京国道事務所", "鳩尾建設株式会社", "6.0"};
    for (int i = 0; i < 20; ++i)
        corins.setData(i, QString::fromUtf8(values[i]));
    Photograph(&corins, QStringLiteral("frmCorinsC"));
    frmCorinsC tecrisInConstruction;
    tecrisInConstruction.setSystemNameLabel(QString());
    tecrisInConstruction.setSystemVersionLabel(QString());
    // Only item 1 gets a value, so this picture shows a nearly empty list with both system
    // captions blanked.
    for (int i = 0; i < 20; ++i)
        tecrisInConstruction.setData(i, i == 1 ? QStringLiteral("○○川護岸詳細設計業務") : QString());
    Photograph(&tecrisInConstruction, QStringLiteral("frmCorinsC-tecris"));
    frmTecris tecris;
    // Every fourth item is empty, namely 3, 7, 11, 15 and 19, so filled and empty rows appear side
    // by side.
    for (int i = 0; i < 21; ++i)
        tecris.setData(i, i % 4 == 3 ? QString() : QStringLiteral("値 %1").arg(i));
    Photograph(&tecris, QStringLiteral("frmTecris"));
}

} // namespace
