// The six element kinds a page of a label layout holds: free-text labels, data boxes (which print
// an item of the label data), lines, rectangles and ellipses, pictures, and arcs. Positions and
// sizes are twips; colours are RGB values with red in the low byte; angles are radians. Flags keep
// the value they were given (0 no, anything else yes), as the layout file stores them.
#pragma once

#include "label/model/LabelFont.h"
#include "label/model/LabelPicture.h"
#include "label/model/LayoutGeometry.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace dt::label {

// The kinds as the designer numbers them (its insert tools and the current element's kind).
enum class ElementKind { Label = 1, Data = 2, Line = 3, Square = 4, Picture = 7, Arc = 8 };

// `prt`: 0 printed, 1 (any non-zero value) shown only in the designer.
inline constexpr std::int32_t kPrinted = 0;
inline constexpr std::int32_t kNotPrinted = 1;

// What every element has.
class LayoutElement
{
public:
    virtual ~LayoutElement() = default;
    virtual ElementKind Kind() const = 0;

    std::int32_t prt() const { return prt_; }
    void setPrt(std::int32_t v) { prt_ = v; }
    bool IsPrinted() const { return prt_ == kPrinted; }
    std::int32_t BorderColor() const { return borderColor_; }
    void setBorderColor(std::int32_t v) { borderColor_ = v; }
    // The designer's selection mark; never saved.
    bool Selected() const { return selected_; }
    void setSelected(bool v) { selected_ = v; }

private:
    std::int32_t prt_ = 0;
    std::int32_t borderColor_ = 0;
    bool selected_ = false;
};

// An element placed by its bounding rectangle: labels, data boxes, rectangles, pictures and arcs.
class BoxElement : public LayoutElement
{
public:
    std::int32_t Left() const { return left_; }
    void setLeft(std::int32_t v) { left_ = v; }
    std::int32_t Top() const { return top_; }
    void setTop(std::int32_t v) { top_ = v; }
    std::int32_t Right() const { return right_; }
    void setRight(std::int32_t v) { right_ = v; }
    std::int32_t Bottom() const { return bottom_; }
    void setBottom(std::int32_t v) { bottom_ = v; }
    // Width sets Right from Left, Height sets Bottom from Top.
    std::int32_t Width() const { return right_ - left_; }
    void setWidth(std::int32_t v) { right_ = left_ + v; }
    std::int32_t Height() const { return bottom_ - top_; }
    void setHeight(std::int32_t v) { bottom_ = top_ + v; }
    // Left always, Top when given, Width and Height only when given and greater than 0.
    void Move(std::int32_t l, std::optional<std::int32_t> t = std::nullopt, std::optional<std::int32_t> w = std::nullopt,
              std::optional<std::int32_t> h = std::nullopt);

private:
    std::int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Alignment (文字配置) of a label or data box: 0-2 top, 3-5 middle, 6-8 bottom; left, centre, right.
// Border (境界線) of a label or data box.
enum BoxBorderStyle : std::int32_t {
    kBorderNone = 0,         // 透明
    kBorderFrame = 1,        // 実線
    kBorderUnderline = 2,    // 下線(実線)
    kBorderDotted = 3,       // 下線(点線)
    kBorderDoubleLine = 4,   // 下線(二重線)
};

// What a label and a data box share: the text's font, alignment and box border.
class TextBoxElement : public BoxElement
{
public:
    const CFont &Font() const { return font_; }
    CFont &Font() { return font_; }
    std::int32_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int32_t v) { borderStyle_ = v; }
    // Line pitch in twips; 0 until the property window sets it; not used in drawing.
    std::int32_t RowHeight() const { return rowHeight_; }
    void setRowHeight(std::int32_t v) { rowHeight_ = v; }
    // 自動折返し
    std::int16_t WordWrap() const { return wordWrap_; }
    void setWordWrap(std::int16_t v) { wordWrap_ = v; }
    std::int32_t Align() const { return align_; }
    void setAlign(std::int32_t v) { align_ = v; }
    // 均等割付
    std::int16_t Equal() const { return equal_; }
    void setEqual(std::int16_t v) { equal_ = v; }
    // A label's printed text; a data box keeps and saves its text but prints the label data.
    const QString &Text() const { return text_; }
    void setText(const QString &v) { text_ = v; }

private:
    CFont font_;
    std::int32_t borderStyle_ = 0, rowHeight_ = 0, align_ = 0;
    std::int16_t wordWrap_ = 0, equal_ = 0;
    QString text_;
};

class CLabelPrintStyle : public TextBoxElement
{
public:
    CLabelPrintStyle() { setText(QStringLiteral("ﾗﾍﾞﾙ0")); }
    ElementKind Kind() const override { return ElementKind::Label; }
};

class CDataPrintStyle : public TextBoxElement
{
public:
    ElementKind Kind() const override { return ElementKind::Data; }
    // The data group (0 工事件名等, 1 発注者/請負者, 2 ディスクラベル, 3 予備) and the item in it.
    std::int32_t shNo() const { return shNo_; }
    void setShNo(std::int32_t v) { shNo_ = v; }
    std::int32_t dtNo() const { return dtNo_; }
    void setDtNo(std::int32_t v) { dtNo_ = v; }
    // The first row shown of a multi-row item, from 1.
    std::int32_t StartRow() const { return startRow_; }
    void setStartRow(std::int32_t v) { startRow_ = v; }

private:
    std::int32_t shNo_ = 0, dtNo_ = 0, startRow_ = 0;
};

// Line kinds (線種) of lines, rectangles, ellipses and arcs; rectangles also kLineNone.
enum LineStyle : std::int32_t {
    kLineSolid = 0,     // 実線
    kLineDash = 1,      // 鎖線
    kLineDot = 2,       // 点線
    kLineDashDot = 3,   // 一点鎖線
    kLineDashDotDot = 4, // 二点鎖線
    kLineNone = 5,      // 実線なし
};

class CLinePrintStyle : public LayoutElement
{
public:
    ElementKind Kind() const override { return ElementKind::Line; }
    const CPoint &Pos1() const { return pos1_; }
    CPoint &Pos1() { return pos1_; }
    const CPoint &Pos2() const { return pos2_; }
    CPoint &Pos2() { return pos2_; }
    std::int32_t X1() const { return pos1_.X; }
    void setX1(std::int32_t v) { pos1_.X = v; }
    std::int32_t Y1() const { return pos1_.y; }
    void setY1(std::int32_t v) { pos1_.y = v; }
    std::int32_t x2() const { return pos2_.X; }
    void setX2(std::int32_t v) { pos2_.X = v; }
    std::int32_t y2() const { return pos2_.y; }
    void setY2(std::int32_t v) { pos2_.y = v; }
    // The line's box, one twip larger than its ends on every side; read only.
    std::int32_t Left() const;
    std::int32_t Top() const;
    std::int32_t Width() const;
    std::int32_t Height() const;
    // X1 always, each further coordinate when given.
    void Move(std::int32_t x1, std::optional<std::int32_t> y1 = std::nullopt, std::optional<std::int32_t> x2 = std::nullopt,
              std::optional<std::int32_t> y2 = std::nullopt);
    std::int32_t BorderWidth() const { return borderWidth_; }
    void setBorderWidth(std::int32_t v) { borderWidth_ = v; }
    std::int32_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int32_t v) { borderStyle_ = v; }

private:
    CPoint pos1_{0, 0}, pos2_{1000, 0};
    std::int32_t borderWidth_ = 1, borderStyle_ = 0;
};

// Fill patterns (パターン) of rectangles, ellipses and arcs.
enum FillPattern : std::int32_t {
    kFillSolid = 0,      // 塗りつぶし
    kFillNone = 1,       // 透明
    kFillHorizontal = 2, // 横線
    kFillVertical = 3,   // 縦線
    kFillDownward = 4,   // 斜線 (左上 - 右下)
    kFillUpward = 5,     // 斜線 (左下 - 右上)
    kFillCross = 6,      // クロス
    kFillDiagCross = 7,  // 網かけ
};

class CSquarePrintStyle : public BoxElement
{
public:
    ElementKind Kind() const override { return ElementKind::Square; }
    std::int32_t Pattern() const { return pattern_; }
    void setPattern(std::int32_t v) { pattern_ = v; }
    std::uint8_t BorderWidth() const { return borderWidth_; }
    void setBorderWidth(std::uint8_t v) { borderWidth_ = v; }
    // 0 四角形 (rectangle), 1 楕円 (ellipse).
    std::int16_t Shape() const { return shape_; }
    void setShape(std::int16_t v) { shape_ = v; }
    bool IsEllipse() const { return shape_ != 0; }
    std::uint8_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::uint8_t v) { borderStyle_ = v; }

private:
    std::int32_t pattern_ = 0;
    std::uint8_t borderWidth_ = 1, borderStyle_ = 0;
    std::int16_t shape_ = 0;
};

// How a picture element scales its picture (縮尺設定).
enum PictureZoom : std::int32_t {
    kPictureActualSize = 0, // 原寸
    kPictureStretch = 1,    // コントロールに合わせる
    kPictureKeepAspect = 2, // 縦横比一定
};

class CPicPrintStyle : public BoxElement
{
public:
    ElementKind Kind() const override { return ElementKind::Picture; }
    // 0 透明, 1 実線.
    std::int32_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::int32_t v) { borderStyle_ = v; }
    const std::shared_ptr<LabelPicture> &Pic() const { return pic_; }
    void setPic(std::shared_ptr<LabelPicture> v) { pic_ = std::move(v); }
    std::int32_t PicZoom() const { return picZoom_; }
    void setPicZoom(std::int32_t v) { picZoom_ = v; }

private:
    std::int32_t borderStyle_ = 0, picZoom_ = 0;
    std::shared_ptr<LabelPicture> pic_;
};

class CCirPrintStyle : public BoxElement
{
public:
    ElementKind Kind() const override { return ElementKind::Arc; }
    // Kept and saved; arcs are never filled.
    std::int32_t Pattern() const { return pattern_; }
    void setPattern(std::int32_t v) { pattern_ = v; }
    // Radius, twips; the centre is (Left + rd, Top + rd).
    std::int32_t rd() const { return rd_; }
    void setRd(std::int32_t v) { rd_ = v; }
    // Start and end angle, radians, 0 pointing right.
    float StAn() const { return stAn_; }
    void setStAn(float v) { stAn_ = v; }
    float EdAn() const { return edAn_; }
    void setEdAn(float v) { edAn_ = v; }
    std::uint8_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(std::uint8_t v) { borderStyle_ = v; }
    std::uint8_t BorderWidth() const { return borderWidth_; }
    void setBorderWidth(std::uint8_t v) { borderWidth_ = v; }

private:
    std::int32_t pattern_ = 0, rd_ = 0;
    float stAn_ = 0, edAn_ = 0;
    std::uint8_t borderStyle_ = 0, borderWidth_ = 1;
};

// An arc's angle as it is stored: degrees turned into radians with 3.14 in place of pi, as the
// layouts were always written, in single precision.
float ArcAngleStored(double degrees);
// The degrees of a stored angle. Single precision reads a whole turn back a little beyond it (360
// degrees as 360.000012), which the drawing would take for a turn and a sliver; an angle stored as a
// whole number of turns reads as exactly that, so that an arc entered from 0 to 360 degrees stays a
// circle. Every other angle reads as it is stored.
double ArcAngleDegrees(float stored);

} // namespace dt::label
