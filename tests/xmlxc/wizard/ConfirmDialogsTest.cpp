// The export's and the building check's message dialogs: which answer each button gives, what
// closing the window answers, and, with DT_SCREENSHOT_DIR set, how they look.
#include "xmlxc/wizard/frmConfirm.h"
#include "xmlxc/wizard/frmConfirmIgnore.h"
#include "support/Screenshots.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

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
}

} // namespace
