/*
 * Draws one side of a blank in printer draw mode with a Times New Roman base font: first the front
 * or back imitation when asked (back when BackSide is set), then the session's data on top.
 */
#include "PrintedSide.h"

#include "app/Session.h"
#include "compose/BlankImitation.h"
#include "compose/Canvas.h"
#include "compose/Composer.h"
#include "compose/DrawState.h"

#include <QFont>

void drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation)
{
    const DrawModeScope printerMode(DrawState::Printer);
    canvas.setFont(QFont(QStringLiteral("Times New Roman")));
    if (withBlankImitation) {
        const BlankImitation blank(session);
        if (session.options.BackSide)
            blank.drawBackImitation(canvas);
        else
            blank.drawFrontImitation(canvas);
    }
    Composer(session).RedrawData(canvas);
}
