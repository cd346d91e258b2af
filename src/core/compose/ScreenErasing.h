#pragma once

#include <QString>

class Canvas;

// Rubbing out a text on the preview without redrawing the rest of it. Each
// does nothing unless the drawing goes to the screen; the band's height is
// that of the canvas's current font.

// From x1 to x2 mm, up from the baseline y.
void EraseBand(Canvas &canvas, int x1Mm, int x2Mm, double yMm);
// The text (with two spaces of slack) written left-aligned at x.
void EraseTextLeft(Canvas &canvas, int xMm, const QString &text, double yMm);
// The text (with two spaces of slack) centred on x.
void EraseTextCentred(Canvas &canvas, int centreXMm, const QString &text, double yMm);
