// The support question mail: its subject and body line by line, and the mail link it opens.
#include <gtest/gtest.h>

#include "platform/shell/Desktop.h"
#include "services/mdlQuestionMail.h"
#include "support/QtPrinters.h"

#include <QUrlQuery>

using namespace dt;

TEST(QuestionMail, TheBodyDescribesTheSystemAndEndsWithTheClosingLineWithoutALineEnd)
{
    SupportMailFacts facts;
    facts.product = QStringLiteral("Tiverlo Dovetrace 3.0");
    facts.revision = 12;
    facts.system = QStringLiteral("Debian GNU/Linux 12 (bookworm) ");
    facts.printers = {{QStringLiteral("office"), QStringLiteral("複合機 3F"), false},
                      {QStringLiteral("plotter"), QStringLiteral("plotter"), true},
                      {QStringLiteral("pdf"), QString(), false}};
    EXPECT_EQ(SupportMailSubject(facts), QStringLiteral("お問い合わせ 【Tiverlo Dovetrace 3.0】"));
    EXPECT_EQ(SupportMailBody(facts),
              QStringLiteral("［お問い合わせ内容］\r\n※こちらにご記入ください\r\n\r\n\r\n\r\n［システム情報］\r\n"
                             "　ソフトウェア： Tiverlo Dovetrace 3.0 (.12)\r\n"
                             "　OSの種類：　　 Debian GNU/Linux 12 (bookworm) \r\n"
                             "　プリンタ名：\r\n"
                             "    複合機 3F, office\r\n"
                             "    plotter ◎\r\n"
                             "    pdf\r\n"
                             "\r\n※お客様の情報はサポートおよびシステムの改善のために使用させていただきます。"));

    // Without printers the printer line still ends.
    facts.printers.clear();
    EXPECT_TRUE(SupportMailBody(facts).contains(QStringLiteral("　プリンタ名：\r\n\r\n※お客様")));
}

TEST(QuestionMail, TheMailIsOpenedAsALinkWithItsSubjectAndBody)
{
    shell::RecordingDesktop desktop;
    SendQuestionMail(nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl link = desktop.opened[0];
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(link);
    const SupportMailFacts facts = CollectSupportMailFacts();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), SupportMailSubject(facts));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), SupportMailBody(facts));
    EXPECT_FALSE(GetOSDescription().trimmed().isEmpty());
}
