#include "core/compose/DrawState.h"

#include "core/compose/Rounding.h"

DrawState &drawState()
{
    static DrawState state = [] {
        DrawState s;
        s.PixelsPerMmX = s.PixelsPerMmY = s.ZoomFactor * s.ScreenPixelsPerInch / 25.4f;
        return s;
    }();
    return state;
}

void resetDrawState(int screenPixelsPerInch)
{
    DrawState s;
    s.ScreenPixelsPerInch = screenPixelsPerInch;
    s.PixelsPerMmX = s.PixelsPerMmY = s.ZoomFactor * float(screenPixelsPerInch) / 25.4f;
    drawState() = s;
}

int MmToPrinterX(double xMm)
{
    const DrawState &s = drawState();
    return roundHalfEven((xMm / 25.4 - s.PrinterOffsetLeft) * s.PrinterDpiX);
}

int MmToPrinterY(double yMm)
{
    const DrawState &s = drawState();
    return roundHalfEven((yMm / 25.4 - s.PrinterOffsetTop) * s.PrinterDpiY);
}

DrawModeScope::DrawModeScope(std::uint8_t mode)
    : m_previous(drawState().DrawMode)
{
    drawState().DrawMode = mode;
}

DrawModeScope::~DrawModeScope()
{
    drawState().DrawMode = m_previous;
}
