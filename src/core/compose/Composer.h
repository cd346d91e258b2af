#pragma once

#include "core/compose/CompositionFindings.h"

#include <QPoint>
#include <QSize>

class Canvas;
struct Session;

// The entry points of the composition. Each takes the canvas it draws on; the
// canvas's drawing mode (screen or printer) decides the units, so the same
// calls serve the preview layers, a printer and a PDF writer. The data
// drawings return what they found; they leave the options and the layout's
// data-driven bars alone (ApplyFindings puts them in force).
class Composer
{
public:
    explicit Composer(Session &session);

    // The preview from scratch: the data layer cleared, the blank redrawn
    // and, on the front spread, the school name put on the data layer.
    CompositionFindings PreparePreview(Canvas &blankLayer, Canvas &dataLayer);
    // The grey blank of the shown side and the bars' visibility.
    void DrawBlank(Canvas &blankLayer);
    // The selected graduate's data of the shown side. On the screen the
    // layer is cleared first; a printer canvas is drawn on as it is. The
    // drawing starts from what the last one found: the session's findings,
    // or the given ones.
    CompositionFindings RedrawData(Canvas &target);
    CompositionFindings RedrawData(Canvas &target, const CompositionFindings &previous);

    // Sizes the preview needs, in pixels at the current preview scale.
    QSize previewSheetSize() const;
    QPoint dpaMemoTopLeft() const;

private:
    void clearSheet(Canvas &layer) const;

    Session &m_session;
};
