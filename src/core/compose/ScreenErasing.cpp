#include "core/compose/ScreenErasing.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

namespace {

bool onScreen(const Canvas &canvas)
{
    return canvas.drawState().DrawMode == DrawState::Screen;
}

int pixelsX(const Canvas &canvas, double mm)
{
    return roundHalfEven(mm * double(canvas.drawState().PixelsPerMmX));
}

int pixelsY(const Canvas &canvas, double mm)
{
    return roundHalfEven(mm * double(canvas.drawState().PixelsPerMmY));
}

void eraseText(Canvas &canvas, int left, const QString &text, double yMm)
{
    const QString slack = text + QStringLiteral("  ");
    const int bottom = pixelsY(canvas, yMm);
    canvas.eraseRect(left, bottom - canvas.textHeight(slack), left + canvas.textWidth(slack), bottom);
}

} // namespace

void EraseBand(Canvas &canvas, int x1Mm, int x2Mm, double yMm)
{
    if (!onScreen(canvas))
        return;
    const int bottom = pixelsY(canvas, yMm);
    canvas.eraseRect(pixelsX(canvas, x1Mm), bottom - canvas.textHeight(QStringLiteral("l")), pixelsX(canvas, x2Mm), bottom);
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
    const int width = canvas.textWidth(text + QStringLiteral("  "));
    const int left = roundHalfEven(centreXMm * double(canvas.drawState().PixelsPerMmX) - width / 2);
    eraseText(canvas, left, text, yMm);
}
