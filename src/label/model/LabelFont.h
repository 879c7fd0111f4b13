// The fonts of the layout model: CFont, the font a label or data box carries and the layout file
// keeps, CStdFont, the description from which the page renderer makes a device font, and the faces
// shown and drawn for the Windows font names that layouts carry.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace dt::label {

// The font of a label or data box. Flags are kept as the file holds them (0 no, anything else yes).
class CFont
{
public:
    const QString &Name() const { return name_; }
    void setName(const QString &v) { name_ = v; }
    // Points.
    float SIZE() const { return size_; }
    void setSIZE(float v) { size_ = v; }
    std::int16_t Bold() const { return bold_; }
    void setBold(std::int16_t v) { bold_ = v; }
    std::int16_t Italic() const { return italic_; }
    void setItalic(std::int16_t v) { italic_ = v; }
    std::int16_t Underline() const { return underline_; }
    void setUnderline(std::int16_t v) { underline_ = v; }
    // RGB, red in the low byte.
    std::int32_t Color() const { return color_; }
    void setColor(std::int32_t v) { color_ = v; }

    friend bool operator==(const CFont &, const CFont &) = default;

private:
    QString name_ = QStringLiteral("ＭＳ 明朝");
    float size_ = 14.0f;
    std::int16_t bold_ = 0, italic_ = 0, underline_ = 0;
    std::int32_t color_ = 0;
};

// A font description: name, size in points (kept to four decimals, as a currency value), weight,
// character set and the style flags. Bold and Weight follow each other: bold means weight 700,
// regular 400, and a weight above 550 counts as bold. Every change of a stored value is announced
// by FontChanged with the property's name; setting an equal value announces nothing.
class CStdFont : public QObject
{
    Q_OBJECT
public:
    explicit CStdFont(QObject *parent = nullptr) : QObject(parent) {}

    const QString &Name() const { return name_; }
    void setName(const QString &v);
    double Size() const { return size_; }
    void setSize(double v);
    bool Bold() const { return bold_; }
    void setBold(bool v);
    bool Italic() const { return italic_; }
    void setItalic(bool v);
    bool Underline() const { return underline_; }
    void setUnderline(bool v);
    bool Strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool v);
    std::int16_t Charset() const { return charset_; }
    void setCharset(std::int16_t v);
    std::int16_t Weight() const { return weight_; }
    void setWeight(std::int16_t v);

signals:
    void FontChanged(const QString &PropertyName);

private:
    QString name_ = QStringLiteral("ＭＳ ゴシック");
    double size_ = 10.0;
    bool bold_ = false, italic_ = false, underline_ = false, strikethrough_ = false;
    std::int16_t charset_ = 1;
    std::int16_t weight_ = 400;
};

// Layouts are shared with Windows installs and name Windows' Japanese faces (ＭＳ 明朝 …), which this
// platform lacks: each is shown and drawn with the IPA face installed in its place, while the layout
// keeps the name it holds. The face drawn for a stored name (the name itself when it has no stand-in),
// and the name a face chosen in the designer is stored under (the first Windows name it stands for),
// whichever of its names the face is chosen by.
QString DrawnFaceName(const QString &storedName);
QString StoredFaceName(const QString &face);
// The entry of the font lists (the toolbar's font box, the property window's font row) for the face a
// stored name is drawn with, named as the user's locale names it ("IPA明朝" under a Japanese locale,
// "IPAMincho" in C); the drawn name itself when that face is not installed.
QString ShownFaceName(const QString &storedName);

} // namespace dt::label
