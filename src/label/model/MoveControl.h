// Moving the selected elements of the designer's page: the edge limits every move keeps, the arrow
// keys' steps, the move bar's distance, the undo record a move leaves, and the setters that place
// the selection by number. Page twips for elements, canvas twips (times the zoom) for moves.
#pragma once

#include "label/gdi/dwGeometry.h"
#include "label/model/CHandle.h"
#include "label/model/LayoutSheets.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace dt::label {

// The direction of a keyboard move.
enum MoveDirection : std::int32_t { kMoveLeft = 1, kMoveUp = 2, kMoveRight = 3, kMoveDown = 4 };

// Whether a move by (xMove, yMove) canvas twips of the selection region (page twips) would bring it
// too close to a page edge (xMovemax, yMovemax: the canvas size). A keyboard move tests only the
// edge it moves towards and keeps 180 from the right and bottom; other moves keep 90 everywhere.
bool MoveRefused(const dwRECT &cRgn, float xMove, float yMove, float xMovemax, float yMovemax, float zoom,
                 bool keyboard = false, std::int32_t lDirect = 0);
// Moves every selected element of the handles by (xMove, yMove) / zoom and replaces their grabs;
// false, and nothing moved, when the move is refused.
bool MoveControl(CHandles &handles, const dwRECT &cRgn, float xMove, float yMove, float xMovemax, float yMovemax,
                 float zoom, bool keyboard = false, std::int32_t lDirect = 0);

// The last move: its displacement and the selection region after it, page twips.
struct LastMove
{
    std::int32_t dx = 0, dy = 0;
    dwRECT Region;
    friend bool operator==(const LastMove &, const LastMove &) = default;
};

// The arrow-key step (twips) for the modifiers: plain, Shift alone, Ctrl alone; 0 for any other mix.
float KeyMoveStep(const std::array<float, 3> &steps, bool shift, bool ctrl);
// The arrow key (37 left, 38 up, 39 right, 40 down) moves the selection by one step; the last move
// when it moved (the region offset by the rounded step), nothing for another key or a refused move,
// which is not recorded.
std::optional<LastMove> ArrowKeyMove(CHandles &handles, const dwRECT &selRgn, int keyCode, bool shift, bool ctrl,
                                     const std::array<float, 3> &steps, float xMovemax, float yMovemax, float zoom);

// The move bar's distance from its text: the number at the start (0 when there is none), 99.99 for
// 100 or more; and the text it then shows ("0.00").
struct MoveBarDistance
{
    double Millimetres = 0;
    QString Shown;
};
MoveBarDistance ReadMoveBarDistance(const QString &text);
// The displacement (page twips) of the move bar's image: 0 up, 1 down, 2 left, 3 right.
dwPoint MoveBarDisplacement(int image, double millimetres);
// The characters the move bar's text takes: digits, "." and Backspace.
bool MoveBarAccepts(QChar c);

// The undo record of a move ("move", "del", "cut", "paste", "pos"): seven CR LF lines in `folder`
// as "Undo.und", replacing any earlier one; the path written, empty when it could not be.
inline const QString kUndoFileName = QStringLiteral("Undo.und");
QString WriteUndoRecord(const QString &folder, const QString &operation, const LastMove &move);
// The record of the file; nothing when it is missing, no regular file or no record that can be undone.
struct UndoRecord
{
    QString Operation;
    LastMove Move;
};
std::optional<UndoRecord> ReadUndoRecord(const QString &path);

// Numeric placement of the page's selected elements within the sheet (page size): each refuses (false,
// nothing changed) when any selected element would come closer than 50 to an edge or v < 50. The box
// setters leave lines alone, the line setters boxes.
bool SetSelectionLeft(CDesignPage &page, std::int32_t v, const CSize &pageSize);
bool SetSelectionTop(CDesignPage &page, std::int32_t v, const CSize &pageSize);
bool SetSelectionWidth(CDesignPage &page, std::int32_t v, const CSize &pageSize);
bool SetSelectionHeight(CDesignPage &page, std::int32_t v, const CSize &pageSize);
bool SetLineX1(CDesignPage &page, float v, const CSize &pageSize);
bool SetLineY1(CDesignPage &page, float v, const CSize &pageSize);
bool SetLineX2(CDesignPage &page, float v, const CSize &pageSize);
bool SetLineY2(CDesignPage &page, float v, const CSize &pageSize);

} // namespace dt::label
