// The font description's setters: each stores, keeps bold and weight in step, and announces a change;
// and the table of the Windows faces with the installed faces that stand in for them.
#include "label/model/LabelFont.h"

#include "common/FontFamilies.h"

#include <cmath>

namespace dt::label {

namespace {

struct FaceStandIn
{
    const char16_t *WindowsName;
    const char16_t *Face;
};

// The first name of each face is the one a face chosen in the designer is stored under.
constexpr FaceStandIn kFaceStandIns[] = {
    {u"ＭＳ 明朝", u"IPAMincho"},      {u"MS Mincho", u"IPAMincho"},   {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"MS PMincho", u"IPAPMincho"},    {u"ＭＳ ゴシック", u"IPAGothic"}, {u"MS Gothic", u"IPAGothic"},
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"}, {u"MS PGothic", u"IPAPGothic"}, {u"MS UI Gothic", u"IPAPGothic"},
};

} // namespace

QString DrawnFaceName(const QString &storedName)
{
    for (const FaceStandIn &s : kFaceStandIns)
        if (storedName == QStringView(s.WindowsName))
            return QString::fromUtf16(s.Face);
    return storedName;
}

QString StoredFaceName(const QString &face)
{
    for (const FaceStandIn &s : kFaceStandIns)
        if (IsSameFontFamily(face, QString::fromUtf16(s.Face)))
            return QString::fromUtf16(s.WindowsName);
    return face;
}

QString ShownFaceName(const QString &storedName)
{
    const QString drawn = DrawnFaceName(storedName);
    const QString listed = ListedFontFamily(drawn);
    return listed.isEmpty() ? drawn : listed;
}

void CStdFont::setName(const QString &v)
{
    if (v == name_)
        return;
    name_ = v;
    emit FontChanged(QStringLiteral("Name"));
}

void CStdFont::setSize(double v)
{
    const double kept = std::round(v * 10000.0) / 10000.0;
    if (kept == size_)
        return;
    size_ = kept;
    emit FontChanged(QStringLiteral("Size"));
}

void CStdFont::setBold(bool v)
{
    const std::int16_t weight = v ? 700 : 400;
    if (v == bold_ && weight == weight_)
        return;
    bold_ = v;
    weight_ = weight;
    emit FontChanged(QStringLiteral("Bold"));
}

void CStdFont::setItalic(bool v)
{
    if (v == italic_)
        return;
    italic_ = v;
    emit FontChanged(QStringLiteral("Italic"));
}

void CStdFont::setUnderline(bool v)
{
    if (v == underline_)
        return;
    underline_ = v;
    emit FontChanged(QStringLiteral("Underline"));
}

void CStdFont::setStrikethrough(bool v)
{
    if (v == strikethrough_)
        return;
    strikethrough_ = v;
    emit FontChanged(QStringLiteral("Strikethrough"));
}

void CStdFont::setCharset(std::int16_t v)
{
    if (v == charset_)
        return;
    charset_ = v;
    emit FontChanged(QStringLiteral("Charset"));
}

void CStdFont::setWeight(std::int16_t v)
{
    if (v == weight_)
        return;
    weight_ = v;
    bold_ = v > 550;
    emit FontChanged(QStringLiteral("Weight"));
}

} // namespace dt::label
