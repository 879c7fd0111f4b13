// Work names beside a user's file or folder of a long name: each fits in a name with the letters and
// the room its maker adds, the file system takes it, the user's name is cut between characters, and
// two long names that begin alike keep work names of their own.
#include "platform/fs/MarkedName.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

int Bytes(const QString &text) { return int(QFile::encodeName(text).size()); }

// Whether `at` lies between two characters of `text` as the user sees them.
bool IsCharacterBoundary(const QString &text, qsizetype at)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(at);
    return characters.isAtBoundary();
}

TEST(WorkName, AShortNameKeepsItsWholeNameBeforeTheTag)
{
    EXPECT_EQ(fs::WorkName(u"工事A", u".~dtpartial-", fs::kMarkedLetters), QStringLiteral("工事A.~dtpartial-"));
    const QString fits(255 - 12 - 12, u'a');
    EXPECT_EQ(fs::WorkName(fits, u".~dtpartial-", fs::kMarkedLetters), fits + QStringLiteral(".~dtpartial-"));
}

TEST(WorkName, ALongNameIsCutBetweenCharactersAndTheWorkNameFits)
{
    // Characters of one to four bytes, a surrogate pair and a letter with a combining mark, each
    // repeated past a name's length from each offset, so that the cut falls at every place of them.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("工"), QStringLiteral("𠮷"),
                              QStringLiteral("か\u3099")};
    const struct
    {
        const char *tag;
        int reserve;
    } tags[] = {{".~dtpartial-", fs::kMarkedLetters}, {".~dtold-", fs::kMarkedLetters}, {".~dtbackup.lock", 7}};
    const QString parent = test::NewScratchFolder(QStringLiteral("names"));
    for (const QString &piece : pieces) {
        for (int lead = 0; lead < 4; ++lead) {
            QString name(lead, u'x');
            while (Bytes(name + piece) <= fs::kNameBytesMax)
                name += piece;
            for (const auto &t : tags) {
                const QString tag = QString::fromLatin1(t.tag);
                SCOPED_TRACE((piece + u' ' + QString::number(lead) + u' ' + tag).toStdString());
                const QString work = fs::WorkName(name, tag, t.reserve);
                EXPECT_LE(Bytes(work) + t.reserve, fs::kNameBytesMax);
                // Nearly all the room goes to the user's name: at most one character less than fits.
                EXPECT_GE(Bytes(work) + t.reserve, fs::kNameBytesMax - Bytes(piece) + 1);
                ASSERT_TRUE(work.endsWith(tag));
                const qsizetype cut = work.lastIndexOf(u'~', -tag.size() - 1);
                ASSERT_GT(cut, 0);
                EXPECT_TRUE(name.startsWith(work.first(cut)));
                EXPECT_TRUE(IsCharacterBoundary(name, cut)) << cut;
                // The file system takes it with the room its maker adds.
                const QString full = work + QString(t.reserve, u'z');
                EXPECT_TRUE(QDir(parent).mkdir(full)) << full.toStdString();
                QDir(parent).rmdir(full);
            }
        }
    }
}

TEST(WorkName, LongNamesThatBeginAlikeKeepWorkNamesOfTheirOwn)
{
    const QString common(84, u'工');
    const QStringList names = {common + u'A', common + u'B', common + QStringLiteral("ab"), common};
    QStringList works;
    for (const QString &name : names) {
        const QString work = fs::WorkName(name, u".~dtpartial-", fs::kMarkedLetters);
        EXPECT_FALSE(works.contains(work)) << work.toStdString();
        EXPECT_EQ(fs::WorkName(name, u".~dtpartial-", fs::kMarkedLetters), work); // the same each time
        works << work;
    }
}

} // namespace
