// What the canvas draws over the page while it is edited: the grabs of the selected elements and
// the grey rubber band, frame, circle or line of a drag in progress.
#pragma once

class QPainter;

namespace dt::label {

class CanvasController;

// Draws onto a painter over the canvas's pixels (canvas twips divided by the screen's twips per pixel).
void DrawCanvasOverlays(QPainter &painter, const CanvasController &canvas);

} // namespace dt::label
