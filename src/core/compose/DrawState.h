#pragma once

#include <cstdint>

// How the composition turns millimetres into device units. The run keeps one
// for the preview (Session::drawState); printing and export draw with a
// printer-mode copy of it that carries the device's metrics. Every canvas
// carries the state it is drawn with.
struct DrawState
{
    enum Mode : std::uint8_t { Screen = 0, Printer = 1 };

    std::uint8_t DrawMode = Screen;     // any value other than 0 and 1 makes every primitive a no-op
    float ZoomFactor = 1.5f;
    float PixelsPerMmX = 0.0f;          // set by forScreen() from ZoomFactor and the screen dpi
    float PixelsPerMmY = 0.0f;
    float PrintCorrectionX = 0.0f;      // mm, printer mode only
    float PrintCorrectionY = 0.0f;
    int PrinterDpiX = 0;
    int PrinterDpiY = 0;
    double PrinterOffsetLeft = 0.0;     // inches from the paper's physical edge to the printable origin
    double PrinterOffsetTop = 0.0;
    int TextCentreX = 0;                // whole mm; recomputed whenever the layout is applied
    int ScreenPixelsPerInch = 96;       // logical dpi of the screen the preview is shown on

    // The start-up state for a screen of the given dpi.
    static DrawState forScreen(int screenPixelsPerInch = 96);
};

// Converts a millimetre coordinate to printer device units (printer mode only).
int MmToPrinterX(const DrawState &state, double xMm);
int MmToPrinterY(const DrawState &state, double yMm);
