#include "core/compose/ScreenErasing.h"

#include "core/compose/Canvas.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

namespace {

bool onScreen()
{
    return drawState().DrawMode == DrawState::Screen;
}

int pixelsX(double mm)
{
    return roundHalfEven(mm * double(drawState().PixelsPerMmX));
}

int pixelsY(double mm)
{
    return roundHalfEven(mm * double(drawState().PixelsPerMmY));
}

void eraseText(Canvas &canvas, int left, const QString &text, double yMm)
{
    const QString slack = text + QStringLiteral("  ");
    const int bottom = pixelsY(yMm);
    canvas.eraseRect(left, bottom - canvas.textHeight(slack), left + canvas.textWidth(slack), bottom);
}

} // namespace

void EraseBand(Canvas &canvas, int x1Mm, int x2Mm, double yMm)
{
    if (!onScreen())
        return;
    const int bottom = pixelsY(yMm);
    canvas.eraseRect(pixelsX(x1Mm), bottom - canvas.textHeight(QStringLiteral("l")), pixelsX(x2Mm), bottom);
}

void EraseTextLeft(Canvas &canvas, int xMm, const QString &text, double yMm)
{
    if (!onScreen())
        return;
    eraseText(canvas, pixelsX(xMm), text, yMm);
}

void EraseTextCentred(Canvas &canvas, int centreXMm, const QString &text, double yMm)
{
    if (!onScreen())
        return;
    const int width = canvas.textWidth(text + QStringLiteral("  "));
    const int left = roundHalfEven(centreXMm * double(drawState().PixelsPerMmX) - width / 2);
    eraseText(canvas, left, text, yMm);
}
