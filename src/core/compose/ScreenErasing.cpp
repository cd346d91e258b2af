#include "core/compose/ScreenErasing.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"

#include <cmath>

namespace {

bool onScreen(const Canvas &canvas)
{
    return canvas.drawState().DrawMode == DrawState::Screen;
}

double pixelsX(const Canvas &canvas, double mm)
{
    return mm * double(canvas.drawState().PixelsPerMmX);
}

double pixelsY(const Canvas &canvas, double mm)
{
    return mm * double(canvas.drawState().PixelsPerMmY);
}

// Texts sit between whole pixels and the painter puts their baseline on the
// nearest one, half a pixel from where the cell says, with the blur of the
// glyphs' edges beyond: the rectangle takes every pixel the cell touches and
// one more row above and below.
void eraseCell(Canvas &canvas, double left, double right, double bottom, double height)
{
    canvas.eraseRect(int(std::floor(left)), int(std::floor(bottom - height)) - 1, int(std::ceil(right)),
                     int(std::ceil(bottom)) + 1);
}

void eraseText(Canvas &canvas, double left, const QString &text, double yMm)
{
    const QString slack = text + QStringLiteral("  ");
    eraseCell(canvas, left, left + canvas.textWidthF(slack), pixelsY(canvas, yMm), canvas.textHeightF(slack));
}

} // namespace

void EraseBand(Canvas &canvas, int x1Mm, int x2Mm, double yMm)
{
    if (!onScreen(canvas))
        return;
    eraseCell(canvas, pixelsX(canvas, x1Mm), pixelsX(canvas, x2Mm), pixelsY(canvas, yMm),
              canvas.textHeightF(QStringLiteral("l")));
}

void EraseTextLeft(Canvas &canvas, int xMm, const QString &text, double yMm)
{
    if (!onScreen(canvas))
        return;
    eraseText(canvas, pixelsX(canvas, xMm), text, yMm);
}

void EraseTextCentred(Canvas &canvas, int centreXMm, const QString &text, double yMm)
{
    if (!onScreen(canvas))
        return;
    const double width = canvas.textWidthF(text + QStringLiteral("  "));
    eraseText(canvas, pixelsX(canvas, centreXMm) - width / 2, text, yMm);
}
