/*
 * Builds the preview's start-up drawing state and maps millimetre coordinates to printer device
 * units, counted from the printer's printable origin.
 */
#include "core/compose/DrawState.h"

#include "core/compose/Rounding.h"

DrawState DrawState::forScreen(int screenPixelsPerInch)
{
    DrawState s;
    s.ScreenPixelsPerInch = screenPixelsPerInch;
    s.PixelsPerMmX = s.PixelsPerMmY = s.ZoomFactor * float(screenPixelsPerInch) / 25.4f;
    return s;
}

int MmToPrinterX(const DrawState &s, double xMm)
{
    // Millimetres become inches, the unprintable offset is taken off and the rest is scaled by the
    // dpi: 25.4 mm with a 0.25-inch offset at 600 dpi gives (1 − 0.25) × 600 = 450.
    return roundHalfEven((xMm / 25.4 - s.PrinterOffsetLeft) * s.PrinterDpiX);
}

int MmToPrinterY(const DrawState &s, double yMm)
{
    return roundHalfEven((yMm / 25.4 - s.PrinterOffsetTop) * s.PrinterDpiY);
}
