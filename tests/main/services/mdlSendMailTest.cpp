// The mail of selected records: its subject by the selected node, and what the desktop's composer
// is handed.
#include <gtest/gtest.h>

#include "services/mdlSendMail.h"

using namespace dt;

TEST(SelectionMail, TheSubjectNamesTheCategoryOfTheNodeInTheGuidelinesWords)
{
    const struct
    {
        // An item's node such as dirmeet12 takes the subject of its category, even below a
        // subfolder like meet_kyogi, while spec has its own words although it stands under
        // drawings. Guidelines 7 and 11 say 図 where 2 and 1 say 図面. The root and the photo node
        // give no subject.
        const char *key;
        const char *parent;
        int indexC;
        const char *subject;
    } cases[] = {
        {"drawings", "root", 2, "発注図面情報を送ります"},
        {"drawings", "root", 7, "発注図情報を送ります"},
        {"drawingf", "root", 1, "完成図面情報を送ります"},
        {"drawingf", "root", 11, "完成図情報を送ります"},
        {"spec", "drawings", 2, "特記仕様書情報を送ります"},
        {"meet_kyogi", "meet", 6, "打合せ簿情報を送ります"},
        {"dirmeet12", "meet_kyogi", 6, "打合せ簿情報を送ります"},
        {"dirplan3", "plan", 6, "施工計画書情報を送ります"},
        {"othrs_folder2", "othrs", 6, "その他資料情報を送ります"},
        {"dirfacility1", "facility", 7, "設備図書情報を送ります"},
        {"b_maint", "root", 14, "保全に関する資料情報を送ります"},
        {"dirb_drawf1", "b_drawf", 14, "完成図情報を送ります"},
        {"root", "", 2, ""},
        {"photo", "root", 2, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectionMailSubject(QString::fromUtf8(c.key), QString::fromUtf8(c.parent), c.indexC),
                  QString::fromUtf8(c.subject))
            << c.key;
}

TEST(SelectionMail, TheComposerGetsEveryTextAsAnArgumentOfItsOwn)
{
    MailDraft draft;
    draft.subject = QStringLiteral("打合せ簿情報を送ります");
    // Quotes, semicolons and line ends must reach the composer unchanged, as one list element and
    // without any escaping.
    draft.body = QStringLiteral("\r\n工事名称: a; rm -rf ~ `x`\r\n");
    draft.attachments = {QStringLiteral("/p/MEET/ORG/a b.pdf"), QStringLiteral("/p/--help.pdf")};
    draft.recipientAddress = QStringLiteral("sato@example.jp");
    // Each attachment gets an --attach of its own, and the address comes last without an option
    // name.
    EXPECT_EQ(MailProgramArguments(draft),
              QStringList({"--utf8", "--subject", draft.subject, "--body", draft.body, "--attach", "/p/MEET/ORG/a b.pdf",
                           "--attach", "/p/--help.pdf", "sato@example.jp"}));
    // An address that would read as an option is not passed.
    draft.recipientAddress = QStringLiteral("--help");
    // contains compares whole elements, so the attachment /p/--help.pdf, still in the list, does
    // not match.
    EXPECT_FALSE(MailProgramArguments(draft).contains(QStringLiteral("--help")));
}
