#pragma once

#include "core/compose/CompositionFindings.h"

#include <QColor>

class Canvas;

// The frames of a proofreading copy round texts that would spoil a blank.
inline const QColor FitFrameColour{220, 0, 0};
struct Session;

// The shown side of the selected graduate as it goes to paper, drawn on a
// printer-like canvas whose drawing state is in printer mode with the
// device's resolution and printable-area offset; element fonts keep their
// point sizes. With the blank imitation, the blank's grey texts and rules go under
// the data and every text that would spoil a blank is framed in red (a
// proofreading copy); the layout lines never print.
// Returns what the drawing found; it starts from the session's findings, or
// from the given ones when pages follow each other.
CompositionFindings drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation = false);
CompositionFindings drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation,
                                    const CompositionFindings &previous);
