/*
 * Derives the preview's pixel sizes from the page size in millimetres. fitPanel sizes the panel,
 * and SetPreviewScale turns the panel height into pixels per millimetre and a zoom relative to the
 * screen's resolution. The remaining functions scale from the resulting drawing state.
 */
#include "core/layout/PreviewGeometry.h"

#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"

namespace PreviewGeometry {

QSize fitPanel(QSize clientSize, QSize panelOffset, int pageWidth, int pageHeight)
{
    // Both ratios are single precision, so equal ratios really compare equal.
    const float boxRatio = float(clientSize.width()) / float(clientSize.height());
    const float pageRatio = float(pageWidth) / float(pageHeight);
    // For example, a client area of 1000×600, an offset of (8, 8) and a 210×148 page give 1.667 ≥
    // 1.419, so the height is 600 − 16 − 10 = 574 and the width is round(574 × 1.419) = 814.
    if (boxRatio >= pageRatio) {
        const int height = clientSize.height() - 2 * panelOffset.height() - 10;
        return {roundHalfEven(height * double(pageRatio)), height};
    }
    const int width = clientSize.width() - 2 * panelOffset.width() - 10;
    return {width, roundHalfEven(width / double(pageRatio))};
}

float SetPreviewScale(DrawState &s, int pageHeightMm, int panelHeightPx)
{
    s.PixelsPerMmY = float(double(panelHeightPx) / double(pageHeightMm));
    s.PixelsPerMmX = s.PixelsPerMmY;
    // 574 px over 148 mm is 3.878 px/mm; at 96 dpi that gives 25.4 × 3.878 / 96 ≈ 1.026, shown as
    // "Масштаб 103%".
    s.ZoomFactor = float(25.4 * double(s.PixelsPerMmY) / double(s.ScreenPixelsPerInch));
    return s.ZoomFactor;
}

QSize sheetSize(const DrawState &s, int pageWidth, int pageHeight)
{
    return {roundHalfEven(pageWidth * double(s.PixelsPerMmX)),
            roundHalfEven(pageHeight * double(s.PixelsPerMmY))};
}

int dpaFontPointSize(const DrawState &s)
{
    return roundHalfEven(double(s.ZoomFactor) * 12);
}

QSize dpaBoxSize(const DrawState &s)
{
    const double zoom = s.ZoomFactor;
    return {roundHalfEven(zoom * 370), roundHalfEven(zoom * 105)};
}

QString zoomText(const DrawState &s)
{
    return QStringLiteral("Масштаб %1%").arg(roundHalfEven(double(s.ZoomFactor) * 100));
}

} // namespace PreviewGeometry
