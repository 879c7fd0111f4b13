// Moves of the designer's selection: edge limits, arrow keys, move bar, undo record and the
// numeric setters of the position fields and the property window.
#include "label/model/MoveControl.h"

#include "platform/fs/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace dt::label {

namespace {

// Moves and resizes the selected elements of a page, in twips rounded to whole numbers. An arrow
// key goes through ArrowKeyMove to MoveControl, which asks MoveRefused before it shifts anything;
// the resulting LastMove can be stored by WriteUndoRecord and read back by ReadUndoRecord. Typed
// positions and sizes take a separate path through PlaceBoxes and PlaceLines, which work on the
// page's selection directly. On both paths the limits are tested before the first element changes,
// so a refusal leaves the selection as it was.
std::int32_t Twips(double v) { return std::int32_t(std::nearbyint(v)); }

// The selected box kinds and lines of a page.
std::vector<BoxElement *> SelectedBoxes(CDesignPage &page)
{
    // The pointers are borrowed from the page's lists, so they are for immediate use, before any
    // element is removed.
    std::vector<BoxElement *> boxes;
    auto take = [&](const auto &list) {
        for (const auto &e : list)
            if (e && e->Selected())
                boxes.push_back(e.get());
    };
    take(page.Labels());
    take(page.Datas());
    take(page.Squares());
    take(page.Pics());
    take(page.Cirs());
    return boxes;
}

std::vector<CLinePrintStyle *> SelectedLines(CDesignPage &page)
{
    std::vector<CLinePrintStyle *> lines;
    for (const auto &e : page.Lines())
        if (e && e->Selected())
            lines.push_back(e.get());
    return lines;
}

// Checks every selected box first and changes them only when none refuses.
bool PlaceBoxes(CDesignPage &page, std::int32_t v, const std::function<bool(const BoxElement &)> &refused,
                const std::function<void(BoxElement &)> &change)
{
    // The minimum of 50 applies to whatever v stands for, a position or a size: a width of 49 is
    // refused just like a left edge of 49.
    if (v < 50)
        return false;
    const auto boxes = SelectedBoxes(page);
    // A separate pass, so that one box that does not fit keeps the others from being changed. With
    // nothing selected both loops are empty and the result is true.
    for (const BoxElement *box : boxes)
        if (refused(*box))
            return false;
    for (BoxElement *box : boxes)
        change(*box);
    return true;
}

bool PlaceLines(CDesignPage &page, float v, std::int32_t limit, void (CLinePrintStyle::*set)(std::int32_t))
{
    // One test serves the whole selection, because every line receives the same v. With a limit of
    // 11906 the accepted range is 50 to 11856.
    if (v < 50 || v > limit - 50)
        return false;
    for (CLinePrintStyle *line : SelectedLines(page))
        (line->*set)(Twips(v));
    return true;
}

} // namespace

bool MoveRefused(const dwRECT &cRgn, float xMove, float yMove, float xMovemax, float yMovemax, float zoom,
                 bool keyboard, std::int32_t lDirect)
{
    // The region is in unzoomed twips, while the moves and maxima are already zoomed, so the
    // region and the margin are scaled here. At zoom 0.5 the margin is 45.
    const float z = zoom, margin = 90 * z;
    const float left = float(cRgn.Left) * z + xMove, top = float(cRgn.Top) * z + yMove;
    const float right = float(cRgn.Right) * z + xMove, bottom = float(cRgn.Bottom) * z + yMove;
    if (keyboard) {
        // Only the edge in the direction of travel is tested, so a selection already too near one
        // edge can still be moved away from it with the keys.
        switch (lDirect) {
        case kMoveLeft:
            return margin > left;
        case kMoveUp:
            return margin > top;
        case kMoveRight:
            // The margin counts on both sides of the comparison here: at zoom 1 with xMovemax
            // 10000, a key move may bring the right edge to 9820, while the test for other moves
            // below allows 9910.
            return right + margin > xMovemax - margin;
        case kMoveDown:
            return bottom + margin > yMovemax - margin;
        default:
            return true;
        }
    }
    return margin > left || right > xMovemax - margin || margin > top || bottom > yMovemax - margin;
}

bool MoveControl(CHandles &handles, const dwRECT &cRgn, float xMove, float yMove, float xMovemax, float yMovemax,
                 float zoom, bool keyboard, std::int32_t lDirect)
{
    // The test uses the region given by the caller, not each element, so cRgn must enclose the
    // whole selection.
    if (MoveRefused(cRgn, xMove, yMove, xMovemax, yMovemax, zoom, keyboard, lDirect))
        return false;
    // The displacement comes in zoomed units and the elements are stored unzoomed. zoom must not
    // be zero.
    const float dx = xMove / zoom, dy = yMove / zoom;
    for (const auto &handle : handles) {
        const auto &element = handle ? handle->source() : nullptr;
        if (!element || !element->Selected())
            continue;
        // A line has two free ends and both must shift; a box shifts its corner and keeps its
        // width and height.
        if (auto *line = dynamic_cast<CLinePrintStyle *>(element.get()))
            line->Move(Twips(line->X1() + dx), Twips(line->Y1() + dy), Twips(line->x2() + dx), Twips(line->y2() + dy));
        else if (auto *box = dynamic_cast<BoxElement *>(element.get()))
            box->Move(Twips(box->Left() + dx), Twips(box->Top() + dy), box->Width(), box->Height());
        handle->SetGrabPos();
    }
    return true;
}

float KeyMoveStep(const std::array<float, 3> &steps, bool shift, bool ctrl)
{
    // Shift and Ctrl together fall through to a step of 0. ArrowKeyMove then still runs the edge
    // test and, when it passes, reports a move of zero.
    if (!shift && !ctrl)
        return steps[0];
    if (shift && !ctrl)
        return steps[1];
    if (ctrl && !shift)
        return steps[2];
    return 0;
}

std::optional<LastMove> ArrowKeyMove(CHandles &handles, const dwRECT &selRgn, int keyCode, bool shift, bool ctrl,
                                     const std::array<float, 3> &steps, float xMovemax, float yMovemax, float zoom)
{
    struct Arrow
    {
        int Key, dx, dy;
        MoveDirection Direction;
    };
    static constexpr Arrow kArrows[] = {
        {37, -1, 0, kMoveLeft}, {38, 0, -1, kMoveUp}, {39, 1, 0, kMoveRight}, {40, 0, 1, kMoveDown}};
    const float s = KeyMoveStep(steps, shift, ctrl);
    for (const Arrow &arrow : kArrows) {
        if (arrow.Key != keyCode)
            continue;
        // The step is multiplied by the zoom because MoveControl divides by it again, so a key
        // press moves the same distance on the page at every zoom.
        if (!MoveControl(handles, selRgn, arrow.dx * s * zoom, arrow.dy * s * zoom, xMovemax, yMovemax, zoom, true,
                         arrow.Direction))
            return std::nullopt;
        // The record holds the rounded step, 57 for a step of 56.7. Its region starts as the one
        // before the move and is then shifted by the same rounded amounts.
        LastMove move{Twips(arrow.dx * s), Twips(arrow.dy * s), selRgn};
        move.Region.OffsetRect(move.dx, move.dy);
        return move;
    }
    return std::nullopt;
}

MoveBarDistance ReadMoveBarDistance(const QString &text)
{
    // Every part of the pattern is optional, so it matches any text, if need be with nothing:
    // "12.5mm" gives 12.5, while "-3" gives an empty number and so 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[0-9]*\\.?[0-9]*"));
    const QString number = leadingNumber.match(text).captured(0).trimmed();
    double v = 0;
    // A lone "." has no digit and stays 0; without this test its failed conversion would make it
    // 99.99.
    if (number.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        bool ok = false;
        v = number.toDouble(&ok);
        // Reached when the digits are too many for a double, which counts as too large and not as
        // an error.
        if (!ok || !std::isfinite(v))
            v = 99.99;
    }
    if (v >= 100)
        v = 99.99;
    return {v, QString::number(v, 'f', 2)};
}

dwPoint MoveBarDisplacement(int image, double millimetres)
{
    // Millimetres become twips at 56.7 each, so 10 mm gives 567. Y grows downwards, which makes
    // image 0 the move up, with the negative sign.
    const std::int32_t d = Twips(millimetres * 56.7);
    switch (image) {
    case 0:
        return {0, -d};
    case 1:
        return {0, d};
    case 2:
        return {-d, 0};
    case 3:
        return {d, 0};
    default:
        return {};
    }
}

// Code 8 is the backspace character, which must pass for the field to be editable. A second point
// is accepted too; ReadMoveBarDistance stops at it, so "1.2.3" reads as 1.2.
bool MoveBarAccepts(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c.unicode() == 8; }

QString WriteUndoRecord(const QString &folder, const QString &operation, const LastMove &move)
{
    const QString path = QDir(folder).filePath(kUndoFileName);
    // The old record goes first, so that a write that fails afterwards does not leave an earlier
    // move to be taken for this one.
    QFile::remove(path);
    fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // ReadUndoRecord finds the values by their position, so the order here must match it. The
    // operation has to be Latin-1 text without a line break, or it would not read back the same.
    const QStringList lines{operation,
                            QString::number(move.dx),
                            QString::number(move.dy),
                            QString::number(move.Region.Left),
                            QString::number(move.Region.Top),
                            QString::number(move.Region.Right),
                            QString::number(move.Region.Bottom)};
    for (const QString &line : lines)
        file.write((line + QStringLiteral("\r\n")).toLatin1());
    // The path is handed out only once the commit has succeeded; an empty string means there is no
    // new record.
    return file.commit() ? path : QString();
}

std::optional<UndoRecord> ReadUndoRecord(const QString &path)
{
    // Only a file is a record: a pipe in its place would keep the reading waiting for a writer.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096)
        return std::nullopt;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // The break after the last line yields an eighth, empty entry, so the test is for at least
    // seven.
    if (lines.size() < 7)
        return std::nullopt;
    std::array<std::int32_t, 6> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        numbers[i] = lines[qsizetype(i + 1)].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A move is undone by its opposite, which the most negative number has not.
    constexpr std::int32_t kNoOpposite = std::numeric_limits<std::int32_t>::min();
    if (numbers[0] == kNoOpposite || numbers[1] == kNoOpposite)
        return std::nullopt;
    return UndoRecord{lines[0], {numbers[0], numbers[1], {numbers[2], numbers[3], numbers[4], numbers[5]}}};
}

bool SetSelectionLeft(CDesignPage &page, std::int32_t v, const CSize &pageSize)
{
    // Each box is tested with its own width: on a page 11906 wide, a box of width 1000 can have
    // its left edge at 10856 at most.
    return PlaceBoxes(
        page, v, [&](const BoxElement &b) { return v + b.Width() > pageSize.cx - 50; },
        [&](BoxElement &b) {
            // The right edge is set while the width still comes from the old edges. A box from 100
            // to 400 moved to 200 gets right 500, then left 200, and stays 300 wide.
            b.setRight(v + b.Width());
            b.setLeft(v);
        });
}

bool SetSelectionTop(CDesignPage &page, std::int32_t v, const CSize &pageSize)
{
    return PlaceBoxes(
        page, v, [&](const BoxElement &b) { return v + b.Height() > pageSize.cy - 50; },
        [&](BoxElement &b) {
            // The bottom goes first for the same reason as the right edge in SetSelectionLeft.
            b.setBottom(v + b.Height());
            b.setTop(v);
        });
}

bool SetSelectionWidth(CDesignPage &page, std::int32_t v, const CSize &pageSize)
{
    // The left edge stays put, so the box furthest to the right decides how wide the whole
    // selection may become.
    return PlaceBoxes(
        page, v, [&](const BoxElement &b) { return b.Left() + v > pageSize.cx - 50; },
        [&](BoxElement &b) { b.setRight(b.Left() + v); });
}

bool SetSelectionHeight(CDesignPage &page, std::int32_t v, const CSize &pageSize)
{
    // The top edge stays, and the lowest box sets the limit.
    return PlaceBoxes(
        page, v, [&](const BoxElement &b) { return b.Top() + v > pageSize.cy - 50; },
        [&](BoxElement &b) { b.setBottom(b.Top() + v); });
}

// Every selected line gets the same coordinate, which aligns these ends; the other end stays. The
// X setters are limited by the page's width, the Y setters by its height.
bool SetLineX1(CDesignPage &page, float v, const CSize &pageSize) { return PlaceLines(page, v, pageSize.cx, &CLinePrintStyle::setX1); }
bool SetLineY1(CDesignPage &page, float v, const CSize &pageSize) { return PlaceLines(page, v, pageSize.cy, &CLinePrintStyle::setY1); }
bool SetLineX2(CDesignPage &page, float v, const CSize &pageSize) { return PlaceLines(page, v, pageSize.cx, &CLinePrintStyle::setX2); }
bool SetLineY2(CDesignPage &page, float v, const CSize &pageSize) { return PlaceLines(page, v, pageSize.cy, &CLinePrintStyle::setY2); }

} // namespace dt::label
