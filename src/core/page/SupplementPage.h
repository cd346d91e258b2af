#pragma once

#include <QPageLayout>
#include <QPointF>

// The supplement blank as a page for printers and PDF writers.
//
// The page is PageWidth x PageHeight millimetres as printed: landscape when
// the width is the long side. Qt 6.4 turns a custom QPageSize given as
// 210 x 148 with landscape orientation into a portrait 148 x 210 page, so the
// size is always given short side first and the orientation says which way
// round it is printed.
QPageSize supplementPageSize(int pageWidthMm, int pageHeightMm);
QPageLayout::Orientation supplementOrientation(int pageWidthMm, int pageHeightMm);
// The page with no margins: positions are measured from the paper's corner.
QPageLayout supplementPageLayout(int pageWidthMm, int pageHeightMm);

struct DrawState;

// Puts a device's resolution and the offset of its printable area from the
// paper's top-left corner (in device units) into a printer-mode drawing
// state, so that a millimetre position lands at that distance from the
// paper's edge.
void usePrinterMetrics(DrawState &state, int dpiX, int dpiY, QPointF printableOffsetDevice);
