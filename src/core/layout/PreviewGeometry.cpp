#include "core/layout/PreviewGeometry.h"

#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "core/layout/Layout.h"

namespace PreviewGeometry {

QSize fitPanel(QSize clientSize, QSize panelOffset, int pageWidth, int pageHeight)
{
    // Both ratios are single precision, so equal ratios really compare equal.
    const float boxRatio = float(clientSize.width()) / float(clientSize.height());
    const float pageRatio = float(pageWidth) / float(pageHeight);
    if (boxRatio >= pageRatio) {
        const int height = clientSize.height() - 2 * panelOffset.height() - 10;
        return {roundHalfEven(height * double(pageRatio)), height};
    }
    const int width = clientSize.width() - 2 * panelOffset.width() - 10;
    return {width, roundHalfEven(width / double(pageRatio))};
}

float SetPreviewScale(int pageHeightMm, int panelHeightPx)
{
    DrawState &s = drawState();
    s.PixelsPerMmY = float(double(panelHeightPx) / double(pageHeightMm));
    s.PixelsPerMmX = s.PixelsPerMmY;
    s.ZoomFactor = float(25.4 * double(s.PixelsPerMmY) / double(s.ScreenPixelsPerInch));
    return s.ZoomFactor;
}

QSize sheetSize(int pageWidth, int pageHeight)
{
    const DrawState &s = drawState();
    return {roundHalfEven(pageWidth * double(s.PixelsPerMmX)),
            roundHalfEven(pageHeight * double(s.PixelsPerMmY))};
}

int dpaFontPointSize()
{
    return roundHalfEven(double(drawState().ZoomFactor) * 12);
}

QSize dpaBoxSize()
{
    const double zoom = drawState().ZoomFactor;
    return {roundHalfEven(zoom * 370), roundHalfEven(zoom * 105)};
}

QString zoomText()
{
    return QStringLiteral("Масштаб %1%").arg(roundHalfEven(double(drawState().ZoomFactor) * 100));
}

void ReScaleLines(Layout &layout)
{
    for (TImgLine *line : layout.FrontLines())
        line->ReScale();
    for (TImgLine *line : layout.BackLines())
        line->ReScale();
}

} // namespace PreviewGeometry
