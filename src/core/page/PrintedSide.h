#pragma once

class Canvas;
struct Session;

// The shown side of the selected graduate as it goes to paper, drawn on a
// printer-like canvas whose resolution and printable-area offset are already
// in the drawing state. The drawing mode is the printer's for exactly the
// length of the call, whatever happens in it; element fonts keep their point
// sizes. With the blank imitation, the blank's grey texts and rules go under
// the data (a proofreading copy); the layout lines never print.
void drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation = false);
