#pragma once

#include <QSize>
#include <QString>

struct DrawState;

// The preview's scale: fitted once per run from the space the window gives
// the sheet, then fixed. Everything on the preview is sized from it.
namespace PreviewGeometry {

// The panel size that fits a page of pageWidth x pageHeight mm into a
// client area of clientSize pixels, the panel sitting at panelOffset
// (its left and top offsets inside the area). Leaves 2 x offset + 10 pixels
// spare along the limiting side.
QSize fitPanel(QSize clientSize, QSize panelOffset, int pageWidth, int pageHeight);

// Writes the drawing state's scale from the panel height (also when the
// width was the limit) and returns ZoomFactor.
float SetPreviewScale(DrawState &state, int pageHeightMm, int panelHeightPx);

// The sheet in pixels at the current scale.
QSize sheetSize(const DrawState &state, int pageWidth, int pageHeight);

// The attestation input box, which scales with the zoom.
int dpaFontPointSize(const DrawState &state);
QSize dpaBoxSize(const DrawState &state);

// "Масштаб 105%"
QString zoomText(const DrawState &state);

} // namespace PreviewGeometry
