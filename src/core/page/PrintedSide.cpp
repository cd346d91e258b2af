#include "core/page/PrintedSide.h"

#include "core/session/Session.h"
#include "core/compose/BlankImitation.h"
#include "core/compose/Canvas.h"
#include "core/compose/Composer.h"

#include <QFont>

void drawPrintedSide(Session &session, Canvas &canvas, bool withBlankImitation)
{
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
