// Note texts of the converter, worded exactly as the notice window has always shown them.
#include "strlib/mdlStringReplace.h"

#include <initializer_list>

namespace dt::strlib {

namespace {

// Sums the sizes of the pieces first, so that the text grows at most once per call by the reserve.
// The pieces are views and must not point into the text itself, because the reserve can move its
// buffer.
void AppendJoined(QString &text, std::initializer_list<QStringView> pieces)
{
    qsizetype size = text.size();
    for (QStringView p : pieces)
        size += p.size();
    // Reserving double leaves room for the next notes of the same call: a need of 40 characters
    // reserves 80.
    if (text.capacity() < size)
        text.reserve(size * 2);
    for (QStringView p : pieces)
        text += p;
}

QString Join(std::initializer_list<QStringView> pieces)
{
    QString text;
    AppendJoined(text, pieces);
    return text;
}

} // namespace

QString MakeCutMessage(QStringView character)
{
    return Join({u"無効な文字 '", character, u"' はカットされました。"});
}

QString MakeConvertedMessage(QStringView from, QStringView to)
{
    return Join({u"文字 '", from, u"' は '", to, u"' に変換されました。"});
}

// Repeats the wording of MakeConvertedMessage behind a CR LF, so the two must be changed together.
void AppendConvertedNote(QString &notes, QStringView from, QStringView to)
{
    AppendJoined(notes, {u"\r\n文字 '", from, u"' は '", to, u"' に変換されました。"});
}

void AppendCutNote(QString &notes, QStringView character)
{
    AppendJoined(notes, {u"\r\n無効な文字 '", character, u"' はカットされました。"});
}

QString MakeEncodedMessage(QStringView character)
{
    return Join({u"文字 '", character, u"' は実体参照に変換されました。"});
}

QString MakeDecodedMessage(QStringView reference)
{
    return Join({u"実体参照 '", reference, u"' は文字に変換されました。"});
}

QString MakeTooLongMessage(int limit)
{
    // The temporary number string lives until the full expression ends, so its view stays valid
    // while Join copies it.
    return Join({u"文字列が長すぎるため ", QString::number(limit), u" バイトでカットされました。"});
}

QString MakeDateFormatMessage()
{
    return QStringLiteral("書式が正しくありません。日付の書式は 'CCYY-MM-DD' 方式 (西暦年月日) で記入します。");
}

QString StripLeadingCrLf(const QString &text)
{
    // Later separators stay: "\r\nA\r\nB" becomes "A\r\nB".
    return text.startsWith(u"\r\n") ? text.mid(2) : text;
}

} // namespace dt::strlib
