// A font description as the photo import keeps it for the three columns of a photo's managed-value
// table (item, design value, measured value). Only a record: nothing here draws with it.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

class CFont
{
public:
    bool Bold() const { return bold_; }
    void setBold(bool v) { bold_ = v; }
    std::int16_t Charset() const { return charset_; }
    void setCharset(std::int16_t v) { charset_ = v; }
    bool Italic() const { return italic_; }
    void setItalic(bool v) { italic_ = v; }
    QString Name() const { return name_; }
    void setName(const QString &v) { name_ = v; }
    // Points, kept to four decimal places.
    double Size() const { return size_; }
    void setSize(double v) { size_ = double(qRound64(v * 10000.0)) / 10000.0; }
    bool Strikethrough() const { return strikethrough_; }
    void setStrikethrough(bool v) { strikethrough_ = v; }
    bool Underline() const { return underline_; }
    void setUnderline(bool v) { underline_ = v; }
    std::int16_t Weight() const { return weight_; }
    void setWeight(std::int16_t v) { weight_ = v; }
    // An RGB colour, red in the low byte.
    std::int32_t Color() const { return color_; }
    void setColor(std::int32_t v) { color_ = v; }

private:
    bool bold_ = false;
    std::int16_t charset_ = 0;
    bool italic_ = false;
    QString name_ = QStringLiteral("ＭＳ ゴシック");
    double size_ = 10.0;
    bool strikethrough_ = false;
    bool underline_ = false;
    std::int16_t weight_ = 400;
    std::int32_t color_ = 0;
};

} // namespace dt
