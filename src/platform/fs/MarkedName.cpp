// The four letters are FNV-1a over a salt and the eight drawn ones, in base 36; the salt of a marked
// name is the mark itself, so that one mark's names are never taken for another's.
#include "platform/fs/MarkedName.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>

namespace dt::fs {

namespace {

constexpr int kDrawnLetters = 8;
constexpr int kCheckLetters = 4;
static_assert(kDrawnLetters + kCheckLetters == kMarkedLetters);
const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

QByteArray saltOf(QStringView mark)
{
    return QByteArrayLiteral("Dovetrace work name ") + mark.toUtf8();
}

quint32 fnv1a(QByteArrayView bytes, quint32 hash = 2166136261u)
{
    for (const char c : bytes)
        hash = (hash ^ quint8(c)) * 16777619u;
    return hash;
}

int nameBytes(QStringView name)
{
    return int(QFile::encodeName(name.toString()).size());
}

bool isLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
}

} // namespace

QString detail::CheckLetters(QByteArrayView salt, QStringView drawn)
{
    quint32 hash = fnv1a(drawn.toLatin1(), fnv1a(salt));
    QString letters(kCheckLetters, u'0');
    hash %= 36u * 36u * 36u * 36u;
    for (int i = kCheckLetters - 1; i >= 0; --i, hash /= 36)
        letters[i] = QLatin1Char(kDigits[hash % 36]);
    return letters;
}

QString detail::DrawnLetters()
{
    QString drawn(kDrawnLetters, u'0');
    for (QChar &c : drawn)
        c = QLatin1Char(kDigits[QRandomGenerator::system()->bounded(36)]);
    return drawn;
}

QString NewMarkedName(QStringView mark)
{
    const QString drawn = detail::DrawnLetters();
    return mark.toString() + drawn + detail::CheckLetters(saltOf(mark), drawn);
}

bool IsMarkedName(QStringView name, QStringView mark)
{
    if (name.size() != mark.size() + kDrawnLetters + kCheckLetters || !name.startsWith(mark))
        return false;
    const QStringView letters = name.sliced(mark.size());
    for (const QChar c : letters)
        if (!isLetterOrDigit(c))
            return false;
    return letters.sliced(kDrawnLetters) == detail::CheckLetters(saltOf(mark), letters.first(kDrawnLetters));
}

QString MakeMarkedFolder(const QString &parent, QStringView mark)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = parent + u'/' + NewMarkedName(mark);
        if (QDir().mkdir(path))
            return path;
        const QFileInfo there(path);
        if (!there.exists() && !there.isSymLink())
            break; // not a name drawn twice: the folder takes no new folder
    }
    return QString();
}

QString WorkName(QStringView name, QStringView tag, int reserve)
{
    const int room = kNameBytesMax - nameBytes(tag) - reserve;
    if (nameBytes(name) <= room)
        return name.toString() + tag.toString();
    // Over the whole name, so that the letters tell apart names the cut makes alike.
    const quint32 hash = fnv1a(QFile::encodeName(name.toString()));
    const QString letters = u'~' + QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
    // Cut between characters as the user sees them: never inside a character's bytes, a surrogate
    // pair or a letter with its combining marks.
    const int keep = room - nameBytes(letters);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name.toString());
    qsizetype cut = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0 && nameBytes(name.first(next)) <= keep;
         next = characters.toNextBoundary())
        cut = next;
    return name.first(cut).toString() + letters + tag.toString();
}

} // namespace dt::fs
