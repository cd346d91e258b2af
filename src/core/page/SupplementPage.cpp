/*
 * Builds the margin-free page of a supplement blank and fills a drawing state with a device's
 * printer metrics.
 */
#include "core/page/SupplementPage.h"

#include "core/compose/DrawState.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>

QPageSize supplementPageSize(int pageWidthMm, int pageHeightMm)
{
    // Example: 210 x 148 becomes a 148 x 210 size, and supplementOrientation makes it landscape.
    const int shortSide = std::min(pageWidthMm, pageHeightMm);
    const int longSide = std::max(pageWidthMm, pageHeightMm);
    // ExactMatch: a blank a millimetre off A5 must not be snapped to A5.
    return QPageSize(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

QPageLayout::Orientation supplementOrientation(int pageWidthMm, int pageHeightMm)
{
    // A square page counts as landscape.
    return pageWidthMm >= pageHeightMm ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout supplementPageLayout(int pageWidthMm, int pageHeightMm)
{
    return QPageLayout(supplementPageSize(pageWidthMm, pageHeightMm),
                       supplementOrientation(pageWidthMm, pageHeightMm), QMarginsF(),
                       QPageLayout::Millimeter);
}

void usePrinterMetrics(DrawState &s, int dpiX, int dpiY, QPointF printableOffsetDevice)
{
    s.PrinterDpiX = dpiX;
    s.PrinterDpiY = dpiY;
    // Device units divided by dots per inch give inches: 100 units at 600 dpi is about 0.167. A
    // zero resolution leaves the offset at zero instead of dividing by it.
    s.PrinterOffsetLeft = dpiX > 0 ? printableOffsetDevice.x() / dpiX : 0.0;
    s.PrinterOffsetTop = dpiY > 0 ? printableOffsetDevice.y() / dpiY : 0.0;
}
