#pragma once

#include <cstdint>

// The process-wide drawing state shared by the preview and the printer.
// One instance lives for the whole run; see drawState().
struct DrawState
{
    enum Mode : std::uint8_t { Screen = 0, Printer = 1 };

    std::uint8_t DrawMode = Screen;     // any value other than 0 and 1 makes every primitive a no-op
    float ZoomFactor = 1.5f;
    float PixelsPerMmX = 0.0f;          // set by resetDrawState() from ZoomFactor and the screen dpi
    float PixelsPerMmY = 0.0f;
    float PrintCorrectionX = 0.0f;      // mm, printer mode only
    float PrintCorrectionY = 0.0f;
    int PrinterDpiX = 0;
    int PrinterDpiY = 0;
    double PrinterOffsetLeft = 0.0;     // inches from the paper's physical edge to the printable origin
    double PrinterOffsetTop = 0.0;
    int TextCentreX = 0;                // whole mm; recomputed whenever the layout is applied
    int ScreenPixelsPerInch = 96;       // logical dpi of the screen the preview is shown on
};

DrawState &drawState();

// Puts the drawing state back to its start-up values for a screen of the given dpi.
void resetDrawState(int screenPixelsPerInch = 96);

// Converts a millimetre coordinate to printer device units (printer mode only).
int MmToPrinterX(double xMm);
int MmToPrinterY(double yMm);

// RAII switch of DrawMode: whatever happens while drawing, the previous mode comes back.
class DrawModeScope
{
public:
    explicit DrawModeScope(std::uint8_t mode);
    ~DrawModeScope();
    DrawModeScope(const DrawModeScope &) = delete;
    DrawModeScope &operator=(const DrawModeScope &) = delete;

private:
    std::uint8_t m_previous;
};
